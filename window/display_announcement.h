#pragma once

#include "engine/text.h"

namespace vantrel {

// One action of the user as a screen reader perceives it: a click (or its chord), or one key event
// of the display, with the focus returns that it raises inside it; and the display's text before
// and after it.
struct DisplayChange {
    Text before;
    Text after;
    // The display's GotFocus ran: the focus arrived at the display from another control.
    bool focusArrived = false;
    // The display held the focus as the action began: a button clicked then takes the focus only
    // for its Click, which gives it back before a screen reader can follow it away (the Qt window
    // does not tell them of it), so that to a screen reader the focus never left the display and
    // its return reads nothing out.
    bool displayHeldFocus = false;
    // The text box inserts the character that the user typed.
    bool characterTyped = false;
    // The action is a key event of the display's Enter key.
    bool enterKey = false;
};

// The screen readers that hear the window, as far as they differ in what they speak by
// themselves (docs/accessibility.md tells which reader does what).
enum class ScreenReader {
    // Speaks a change of the display by itself only on the focus's arrival and a typed character.
    HearsAnnouncements,
    // Speaks Enter's result by itself too.
    Orca43,
};

// Whether the window must announce the display's new text for a screen reader to hear it once:
// every change but those that it speaks by itself (the focus's arrival at the display from a
// control where it rested before the action, which reads the display out, and a typed
// character, whose key it echoes; for Orca 43 also Enter's result). An empty display has nothing
// to tell.
inline bool needsAnnouncement(const DisplayChange& change, ScreenReader reader) {
    if (reader == ScreenReader::Orca43 && change.enterKey) {
        return false;
    }
    const bool readOnArrival = change.focusArrived && !change.displayHeldFocus;
    return change.after != change.before && !change.after.empty() && !readOnArrival &&
           !change.characterTyped;
}

} // namespace vantrel
