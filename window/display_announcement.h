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
    // for its Click, which gives it back at once.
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
    // Speaks Enter's result by itself too; but follows the focus only where it still is as Orca
    // asks, so a focus that a clicked button takes for its Click alone and gives back to the
    // display is not followed, and its return reads nothing out.
    Orca43,
};

// Whether the window must announce the display's new text for a screen reader to hear it once:
// every change but those that it speaks by itself (the focus's arrival at the display, which
// reads the display out, for Orca 43 only from a control where the focus rested before the
// action; and a typed character, whose key it echoes; for Orca 43 also Enter's result). An empty
// display has nothing to tell.
inline bool needsAnnouncement(const DisplayChange& change, ScreenReader reader) {
    if (reader == ScreenReader::Orca43 && change.enterKey) {
        return false;
    }
    const bool readOnArrival =
        change.focusArrived && !(reader == ScreenReader::Orca43 && change.displayHeldFocus);
    return change.after != change.before && !change.after.empty() && !readOnArrival &&
           !change.characterTyped;
}

} // namespace vantrel
