/*
 * Plays the part of a toolkit for form_: it turns simulated clicks and keys into the form's events
 * and carries out what the form asks of its controls. Unlike the text and caret, focus changes all
 * pass through moveFocus, which updates record_ and raises gotFocus on an arrival at the display.
 * A key goes to the tab order, to a focused button or to the display, where the form's keyDown and
 * keyPress run before the character is inserted. Releasing it may then raise keyUp.
 */
#include "window/headless_window.h"

#include "window/keypad_decimal.h"
#include "window/tab_order.h"

#include <algorithm>

namespace vantrel {

Keystroke mainKey(char c) {
    // The detour through unsigned char avoids negative codes for bytes above 127, which a signed
    // char would give.
    const auto code = static_cast<std::int16_t>(static_cast<unsigned char>(c));
    if (c >= '0' && c <= '9') {
        return {code, code};
    }
    // Both cases of a letter share the capital's key code: 'v' gives {86, 118}, 'V' gives {86,
    // 86}.
    if (c >= 'a' && c <= 'z') {
        return {static_cast<std::int16_t>(c - 'a' + 'A'), code};
    }
    if (c >= 'A' && c <= 'Z') {
        return {code, code};
    }
    switch (c) {
    case '\n':
        return {vk::enter, 13};
    case '\x1b':
        return {vk::escape, 27};
    case '\b':
        return {vk::back, 8};
    case ' ':
        return {vk::space, code};
    case '.':
        return {vk::oemPeriod, code};
    case ',':
        return {vk::oemComma, code};
    case '+':
    // '+' and '=' are one key here, told apart by the character alone.
    case '=':
        return {vk::oemPlus, code};
    case '-':
        return {vk::oemMinus, code};
    case '*':
        return {static_cast<std::int16_t>('8'), code};
    case '/':
        return {vk::oem2, code};
    default:
        return {vk::packet, code};
    }
}

Keystroke keypadKey(char c) {
    const auto code = static_cast<std::int16_t>(static_cast<unsigned char>(c));
    if (c >= '0' && c <= '9') {
        return {static_cast<std::int16_t>(vk::numpad0 + (c - '0')), code};
    }
    switch (c) {
    case '.':
        return {vk::decimal, code};
    case '+':
        return {vk::add, code};
    case '-':
        return {vk::subtract, code};
    case '*':
        return {vk::multiply, code};
    case '/':
        return {vk::divide, code};
    default:
        // Characters with no keypad case, such as letters and '\n', get their main keyboard key.
        return mainKey(c);
    }
}

HeadlessWindow::HeadlessWindow() : form_(*this) {
    // All buttons start enabled before load runs, so that any the form disables there stay
    // disabled.
    enabled_.fill(true);
    form_.load();
    // The record starts with no focus, so this counts as an arrival and raises gotFocus, after
    // load has finished.
    moveFocus(DisplayFocus{});
}

void HeadlessWindow::click(Button button) {
    if (!enabled(button)) {
        return;
    }
    // The button takes the focus before its click runs. If the click hands the focus to the
    // display, that is then an arrival from another control and raises gotFocus; in the reverse
    // order the focus would end on the button.
    moveFocus(button);
    form_.click(button);
}

void HeadlessWindow::chord(Button button) {
    // A chord runs the button's command without moving the focus to it, and does nothing for a
    // disabled button.
    if (enabled(button)) {
        form_.command(button);
    }
}

void HeadlessWindow::clickDisplay(std::optional<std::size_t> caretAt) {
    // The focus moves first, so a caret set during gotFocus does not override the clicked
    // position.
    moveFocus(DisplayFocus{});
    if (caretAt) {
        caret_ = std::min(*caretAt, text_.size());
    }
}

void HeadlessWindow::key(const Keystroke& keystroke, int repeats) {
    press(keystroke, repeats);
    release(keystroke.keyCode);
}

void HeadlessWindow::press(const Keystroke& keystroke, int repeats) {
    // Tab is handled before the focus is looked at, so it works from the display and from a button
    // alike. It moves one stop whatever repeats says, and the form's key handlers do not see it.
    if (keystroke.keyCode == vk::tab) {
        tab();
        return;
    }
    if (const std::optional<Button> button = record_.focusedButton()) {
        // A focused button takes only its activation by the space bar.
        if (keystroke.keyCode == vk::space) {
            // One click however many repeats there are; click itself ignores a disabled button. If
            // the click moves the focus to the display, the later release of the space bar raises
            // keyUp there.
            click(*button);
        }
        return;
    }
    for (int n = 0; n <= repeats; ++n) {
        std::int16_t keyCode = handlerKeyCode(keystroke.keyCode);
        form_.keyDown(keyCode);
        // A key without a character, such as an arrow, goes to the text box and raises no
        // keyPress.
        if (!keystroke.charCode) {
            textBoxKey(keyCode);
            continue;
        }
        // handlerCharacter is given the key code as pressed, not the one that handlerKeyCode
        // returned for keyDown.
        auto keyAscii = static_cast<std::int16_t>(
            handlerCharacter(keystroke.keyCode, static_cast<char16_t>(*keystroke.charCode)));
        form_.keyPress(keyAscii);
        // Only a nonzero code left after keyPress is inserted. Widening through uint16_t keeps
        // codes above 0x7FFF from being sign-extended.
        if (keyAscii != 0) {
            const auto c = static_cast<char32_t>(static_cast<std::uint16_t>(keyAscii));
            caret_ = std::min(caret_, text_.size());
            text_.insert(caret_, 1, c);
            ++caret_;
        }
    }
}

void HeadlessWindow::release(std::int16_t keyCode) {
    // Tab is excluded because its press may have just brought the focus to the display, which
    // would then get a keyUp without a keyDown.
    if (displayHasFocus() && keyCode != vk::tab) {
        form_.keyUp(handlerKeyCode(keyCode));
    }
}

void HeadlessWindow::type(std::string_view keys) {
    for (char c : keys) {
        key(mainKey(c));
    }
}

void HeadlessWindow::typeOnKeypad(std::string_view keys) {
    for (char c : keys) {
        key(keypadKey(c));
    }
}

void HeadlessWindow::tab() {
    // The search starts at the focused button, or at the display when there is none, and skips
    // disabled buttons. No further stop means wrapping to the display; if the focus is there
    // already, gotFocus is not raised again.
    const std::optional<Button> to =
        nextTabStop(record_.focusedButton(), true, [this](Button b) { return enabled(b); });
    if (to) {
        moveFocus(*to);
    } else {
        moveFocus(DisplayFocus{});
    }
}

void HeadlessWindow::close() {
    unload();
}

void HeadlessWindow::textBoxKey(std::int16_t keyCode) {
    switch (keyCode) {
    case vk::left:
        caret_ = caret_ > 0 ? caret_ - 1 : 0;
        break;
    case vk::right:
        caret_ = std::min(caret_ + 1, text_.size());
        break;
    case vk::home:
        caret_ = 0;
        break;
    case vk::end:
        caret_ = text_.size();
        break;
    case vk::del:
        if (caret_ < text_.size()) {
            text_.erase(caret_, 1);
        }
        break;
    default:
        break;
    }
}

void HeadlessWindow::moveFocus(const Control& to) {
    // The record changes before gotFocus runs, so a setDisplayFocus call from inside that handler
    // is no new arrival and cannot recurse.
    if (record_.moveFocus(to)) {
        form_.gotFocus();
    }
}

void HeadlessWindow::setText(const Text& text) {
    text_ = text;
    // Each new text puts the caret at the start, so a caller wanting it elsewhere must call
    // setSelStart after setText, not before.
    caret_ = 0;
}

void HeadlessWindow::setSelStart(std::size_t position) {
    // Clamped to the end: position 10 in a text of 4 characters gives 4.
    caret_ = std::min(position, text_.size());
}

void HeadlessWindow::setDisplayFocus() {
    moveFocus(DisplayFocus{});
}

void HeadlessWindow::setEnabled(Button button, bool isEnabled) {
    // Disabling the focused button leaves the focus on it; click then refuses its activation, and
    // Tab can still move on from it.
    enabled_[buttonIndex(button)] = isEnabled;
}

void HeadlessWindow::setDefault(Button button, bool isDefault) {
    // The record holds the one mark; there is no button to draw.
    record_.setDefault(button, isDefault);
}

bool HeadlessWindow::clearClipboard() {
    if (!clipboardAvailable_) {
        return false;
    }
    clipboard_.reset();
    return true;
}

bool HeadlessWindow::putClipboardText(const Text& text) {
    if (!clipboardAvailable_) {
        return false;
    }
    clipboard_ = text;
    return true;
}

std::optional<Text> HeadlessWindow::clipboardText() {
    // An unavailable clipboard reads the same as one holding no text: both give nullopt, while an
    // empty text comes back as a value.
    if (!clipboardAvailable_) {
        return std::nullopt;
    }
    return clipboard_;
}

} // namespace vantrel
