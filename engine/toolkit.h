#pragma once

#include "engine/button.h"
#include "engine/text.h"

#include <cstddef>
#include <optional>

namespace vantrel {

// What the program needs of the window toolkit. The engine, the display handlers and the form
// reach the window through this interface alone (window/README.md tells how events flow).
//
// The events that answer it (Load, a button's Click, the display's GotFocus, KeyDown, KeyPress
// and KeyUp) come one at a time on the one thread. KeyDown and KeyPress take their codes by
// reference: a key code set to 0 by KeyDown stops the text box's own handling of the key (caret
// movement, forward deletion), a character code set to 0 by KeyPress stops its insertion. Two
// rules bind every window:
//  - setDisplayFocus() gives the display the focus; when another control held it, the window
//    runs the display's GotFocus to its end before returning, and when the display already held
//    it, nothing is raised.
//  - a Click reaches the form only for an enabled button, which has taken the focus first.
class Toolkit {
public:
    virtual ~Toolkit() = default;

    // The display Text1.
    virtual Text text() const = 0;
    virtual void setText(const Text& text) = 0;
    // Puts the caret after the first `position` characters, with nothing selected.
    virtual void setSelStart(std::size_t position) = 0;
    virtual void setDisplayFocus() = 0;

    // The buttons Command1 to Command22.
    virtual void setEnabled(Button button, bool enabled) = 0;
    virtual void setDefault(Button button, bool isDefault) = 0;

    // The system's text clipboard. Each operation reports whether it succeeded; reading a
    // clipboard that holds no text fails.
    virtual bool clearClipboard() = 0;
    virtual bool putClipboardText(const Text& text) = 0;
    virtual std::optional<Text> clipboardText() = 0;

    // Closes the window, which ends the program.
    virtual void unload() = 0;

    // Tells a screen reader, politely, the display's new text, which it would not hear by
    // itself (window/display_announcement.h). A window whose platform cannot carry an
    // announcement does nothing.
    virtual void announce(const Text& text) = 0;
};

} // namespace vantrel
