#include "window/window_core.h"

#include "display/accepted_characters.h"
#include "display/keypad_decimal.h"
#include "display/virtual_key_codes.h"
#include "window/display_length.h"
#include "window/tab_order.h"

namespace vantrel {
namespace {

bool isNumericKeypadKey(std::int16_t keyCode) {
    return (keyCode >= vk::numpad0 && keyCode <= vk::numpad0 + 9) ||
           (keyCode >= vk::multiply && keyCode <= vk::divide);
}

// The keys that the display takes from a button: those whose characters its keystroke filter
// accepts, NUL aside, and the keys of the numeric keypad, whatever the layout makes them type.
bool displayTakes(std::int16_t keyCode, char16_t character) {
    if (isNumericKeypadKey(keyCode)) {
        return true;
    }
    return isAcceptedCharacter(character);
}

} // namespace

WindowCore::WindowCore(WindowControls& controls, WindowSystem system, ScreenReader reader)
    : controls_(controls), system_(system), form_(*this, reader) {
    enabled_.fill(true);
}

void WindowCore::buttonActivated(Button button) {
    if (!enabled(button)) {
        return;
    }
    const bool displayHeldFocus = record_.displayHasFocus();
    moveFocus(button);
    form_.click(button, displayHeldFocus);
}

void WindowCore::focusArrived(const Control& at) {
    if (const Button* button = std::get_if<Button>(&at); button && !enabled(*button)) {
        return;
    }
    if (record_.moveFocus(at)) {
        form_.gotFocus();
    }
}

void WindowCore::focusPressed(const Control& control) {
    if (const Button* button = std::get_if<Button>(&control); button && !enabled(*button)) {
        return;
    }
    moveFocus(control);
}

void WindowCore::shown() {
    if (!hasShown()) {
        moveFocus(DisplayFocus{});
    }
}

void WindowCore::activated() {
    if (!hasShown()) {
        return;
    }
    if (const std::optional<Button> held = record_.focusedButton(); held && enabled(*held)) {
        controls_.focusControl(*held, FocusMove::Program);
    } else {
        moveFocus(DisplayFocus{});
    }
}

void WindowCore::tab(bool forward) {
    const std::optional<Button> to =
        nextTabStop(record_.focusedButton(), forward, [this](Button b) { return enabled(b); });
    const FocusMove move = forward ? FocusMove::TabForward : FocusMove::TabBackward;
    if (to) {
        moveFocus(*to, move);
    } else {
        moveFocus(DisplayFocus{}, move);
    }
}

void WindowCore::chord(Button button) {
    if (enabled(button)) {
        form_.click(button, record_.displayHasFocus());
    }
}

KeyRoute WindowCore::key(std::int16_t keyCode, char16_t character, KeyModifiers held) {
    if (keyCode == vk::tab) {
        tab(!held.shift);
        return KeyRoute::Taken;
    }
    if (const std::optional<Button> button = chordButton(keyCode, held, system_)) {
        chord(*button);
        return KeyRoute::Taken;
    }
    if (!record_.focusedButton()) {
        return KeyRoute::ToDisplay;
    }
    if (!displayTakes(keyCode, character)) {
        return KeyRoute::ToButton;
    }
    moveFocus(DisplayFocus{});
    return KeyRoute::ToDisplay;
}

void WindowCore::keyDown(std::int16_t& keyCode) {
    keyCode = handlerKeyCode(keyCode);
    form_.keyDown(keyCode);
}

void WindowCore::keyPress(std::int16_t key, std::int16_t& keyAscii) {
    keyAscii = static_cast<std::int16_t>(handlerCharacter(key, static_cast<char16_t>(keyAscii)));
    form_.keyPress(keyAscii);
}

void WindowCore::keyUp(std::int16_t keyCode) {
    // Tab moves the focus and is no key of the display's: its release, which reaches the display
    // that it moved the focus to, raises no KeyUp.
    if (keyCode == vk::tab) {
        return;
    }
    form_.keyUp(handlerKeyCode(keyCode));
}

// The record moves first, so that the arrival that the toolkit may report while it moves its
// own focus finds the display there already; the display's GotFocus then runs once, after the
// toolkit's focus has moved.
void WindowCore::moveFocus(const Control& to, FocusMove move) {
    const bool arrives = record_.moveFocus(to);
    controls_.focusControl(to, move);
    if (arrives) {
        form_.gotFocus();
    }
}

void WindowCore::setText(const Text& text) {
    const Text held = textHeldByDisplay(text);
    const Text old = controls_.text();
    // Writing the text that the display holds already is no change, and tells a screen reader
    // nothing. Laying out a long text costs much more than measuring it: a long old text is
    // emptied before the display takes another font, so that only the new text is laid out.
    if (held != old) {
        controls_.setText(held, old.size() > longDisplayText);
    }
    controls_.setSelStart(0);
}

// The rest of a long text is never looked at (window/display_length.h).
std::optional<Text> WindowCore::clipboardText() {
    return controls_.clipboardText(pastedUnitsRead);
}

void WindowCore::setEnabled(Button button, bool isEnabled) {
    enabled_[buttonIndex(button)] = isEnabled;
    controls_.setEnabled(button, isEnabled);
}

void WindowCore::setDefault(Button button, bool isDefault) {
    // One button bears the mark: the one that held it loses it.
    if (const std::optional<Button> displaced = record_.setDefault(button, isDefault)) {
        controls_.setDefault(*displaced, false);
    }
    controls_.setDefault(button, isDefault);
}

// The close that this makes may be reported back as unloading() too, which then changes nothing.
void WindowCore::unload() {
    unloading();
    controls_.unload();
}

} // namespace vantrel
