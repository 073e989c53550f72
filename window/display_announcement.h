#pragma once

#include "engine/text.h"

namespace vantrel {

// One action of the user as a screen reader perceives it: a click, a command, or one key event
// of the display, with the focus returns that it raises inside it; and the display's text before
// and after it.
struct DisplayChange {
    Text before;
    Text after;
    // The display's GotFocus ran: the focus arrived at the display from another control.
    bool focusArrived = false;
    // The text box inserts the character that the user typed.
    bool characterTyped = false;
};

// Whether the window must announce the display's new text for a screen reader to hear it once.
// Orca 43 and 48 (and Windows' screen readers) speak a change of the display by themselves in
// two cases: when the focus arrives at the display they read it out, new text and all, and when
// the text box inserts a typed character they echo its key. Every other change goes unspoken by
// Orca 48: Enter's result, an operator key's, the "0" of Esc, Backspace's rewrite, a paste by
// button or chord, the point, the division message and the overflow check on a key's release,
// since its display and the typed key are not a cause it speaks a new text for, or the display
// is not where the focus is. So these are announced. Orca 43 speaks Enter's result by itself
// but hears no announcement, so each is heard once by both. An empty display has nothing to
// tell.
inline bool needsAnnouncement(const DisplayChange& change) {
    return change.after != change.before && !change.after.empty() && !change.focusArrived &&
           !change.characterTyped;
}

} // namespace vantrel
