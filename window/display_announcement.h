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
    // The action is a key event of the display's Enter key.
    bool enterKey = false;
};

// The screen readers that hear the window, as far as they differ in what they speak by
// themselves. Orca 43 (Debian 12's) takes no announcement, which Orca has from 45.2 on, and
// Qt before 6.8 sends none: a window built so tells it by a notification, which Orca 43 speaks.
// Unlike Orca 48, Orca 43 speaks by itself what the focused text box gains while Return is the
// last key pressed (it takes it for text that the program completed), so it hears Enter's result
// without being told.
enum class ScreenReader {
    // Orca 48 and later, and Windows' screen readers: they hear announcements.
    HearsAnnouncements,
    // Orca 43, told by notifications.
    Orca43,
};

// Whether the window must announce the display's new text for a screen reader to hear it once.
// Orca 43 and 48 (and Windows' screen readers) speak a change of the display by themselves in
// two cases: when the focus arrives at the display they read it out, new text and all, and when
// the text box inserts a typed character they echo its key. Every other change goes unspoken by
// Orca 48: Enter's result, an operator key's, the "0" of Esc, Backspace's rewrite, a paste by
// button or chord, the point, the division message and the overflow check on a key's release,
// since its display and the typed key are not a cause it speaks a new text for, or the display
// is not where the focus is. So these are announced; to Orca 43, all but Enter's, which it
// speaks by itself. An empty display has nothing to tell.
inline bool needsAnnouncement(const DisplayChange& change, ScreenReader reader) {
    if (reader == ScreenReader::Orca43 && change.enterKey) {
        return false;
    }
    return change.after != change.before && !change.after.empty() && !change.focusArrived &&
           !change.characterTyped;
}

} // namespace vantrel
