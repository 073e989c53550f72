/*
 * Simulates the keyboard, mouse, text box and clipboard around core_, which decides where each key
 * goes. Characters become keystrokes in mainKey or keypadKey; press then asks the core for a route
 * and types into the display, activates the focused button or does nothing. The core acts back on
 * the window through the WindowControls overrides, which share text_, caret_ and clipboard_ with
 * the typing code. A press needs its release, because a modifier stays set in held_ until then.
 */
#include "window/headless/headless_window.h"

#include <algorithm>

namespace vantrel {

Keystroke mainKey(char c) {
    // Going through unsigned char keeps bytes above 127 positive: 0xE9 gives 233 even where char
    // is signed, not -23.
    const auto code = static_cast<std::int16_t>(static_cast<unsigned char>(c));
    if (c >= '0' && c <= '9') {
        return {code, code};
    }
    // The key code is the capital letter in both cases, so 'c' gives {67, 99} and 'C' gives {67,
    // 67}. Only the character tells them apart; no Shift press is simulated.
    if (c >= 'a' && c <= 'z') {
        return {static_cast<std::int16_t>(c - 'a' + 'A'), code};
    }
    if (c >= 'A' && c <= 'Z') {
        return {code, code};
    }
    switch (c) {
    case '\n':
        // Enter types a carriage return, 13, whereas code holds 10 for '\n'.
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
    case '=':
        return {vk::oemPlus, code};
    case '-':
        return {vk::oemMinus, code};
    case '*':
        // '*' shares the key of the digit 8, so only its character separates the two.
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
        // '7' gives numpad0 + 7 with character 55. mainKey('7') has the same character, so a
        // handler can tell the two keys apart only by key code.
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
        return mainKey(c);
    }
}

// core_ is declared last in the class, so the text, caret and clipboard are already initialized
// when load calls back into this window.
HeadlessWindow::HeadlessWindow(WindowSystem system) : core_(*this, system) {
    core_.load();
    core_.shown();
}

void HeadlessWindow::click(Button button) {
    core_.buttonActivated(button);
}

void HeadlessWindow::clickDisplay(std::optional<std::size_t> caretAt) {
    core_.focusPressed(DisplayFocus{});
    // The caret is placed after the focus press, so that the clicked position wins over one the
    // core may set while handling the focus. Positions past the end become the end.
    if (caretAt) {
        caret_ = std::min(*caretAt, text_.size());
    }
}

void HeadlessWindow::key(const Keystroke& keystroke, int repeats) {
    press(keystroke, repeats);
    release(keystroke.keyCode);
}

void HeadlessWindow::press(const Keystroke& keystroke, int repeats) {
    hold(keystroke.keyCode, true);
    const auto character = static_cast<char16_t>(keystroke.charCode.value_or(0));
    // Runs repeats + 1 times, the first press included. The route is asked for anew on each pass,
    // since the pass before may have moved the focus.
    for (int n = 0; n <= repeats; ++n) {
        // Read before core_.key, which may move the focus: a space activates the button that was
        // focused as this pass began.
        const std::optional<Button> focused = core_.focusedButton();
        switch (core_.key(keystroke.keyCode, character, held_)) {
        case KeyRoute::Taken:
            break;
        case KeyRoute::ToDisplay:
            typeIntoDisplay(keystroke);
            break;
        case KeyRoute::ToButton:
            // The button takes its activation by the space bar, once however long it is held;
            // every other key is lost.
            if (keystroke.keyCode == vk::space && focused) {
                click(*focused);
                return;
            }
            break;
        }
    }
}

void HeadlessWindow::typeIntoDisplay(const Keystroke& keystroke) {
    std::int16_t keyCode = keystroke.keyCode;
    // The text box below acts on keyCode as it stands after this call, while keyPress is given the
    // code that was pressed.
    core_.keyDown(keyCode);
    if (!keystroke.charCode) {
        textBoxKey(keyCode);
        return;
    }
    std::int16_t keyAscii = *keystroke.charCode;
    core_.keyPress(keystroke.keyCode, keyAscii);
    // A character code of 0 after keyPress inserts nothing. The cast through uint16_t stops sign
    // extension: -1 becomes 0xFFFF, not 0xFFFFFFFF.
    if (keyAscii != 0) {
        const auto c = static_cast<char32_t>(static_cast<std::uint16_t>(keyAscii));
        // setText replaces the text without moving the caret, which may thus lie past a shorter
        // text's end, where insert would throw.
        caret_ = std::min(caret_, text_.size());
        text_.insert(caret_, 1, c);
        ++caret_;
    }
}

void HeadlessWindow::release(std::int16_t keyCode) {
    // The modifier state is cleared even when a button has the focus. The display hears the key
    // come up only if it holds the focus now, wherever the press went.
    hold(keyCode, false);
    if (displayHasFocus()) {
        core_.keyUp(keyCode);
    }
}

void HeadlessWindow::chord(std::int16_t modifierKey, const Keystroke& keystroke, int repeats) {
    // The modifier must be in held_ before the main key is routed; otherwise the core would see
    // Ctrl+V as a plain V.
    press(Keystroke{modifierKey, std::nullopt});
    key(keystroke, repeats);
    release(modifierKey);
}

void HeadlessWindow::hold(std::int16_t keyCode, bool down) {
    switch (keyCode) {
    case vk::shift:
        held_.shift = down;
        break;
    case vk::control:
        held_.control = down;
        break;
    case vk::menu:
        held_.alt = down;
        break;
    default:
        break;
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

void HeadlessWindow::tab(bool forward) {
    if (forward) {
        key({vk::tab, 9});
    } else {
        chord(vk::shift, {vk::tab, 9});
    }
}

void HeadlessWindow::close() {
    core_.unloading();
}

void HeadlessWindow::textBoxKey(std::int16_t keyCode) {
    switch (keyCode) {
    case vk::left:
        // The caret is unsigned, so subtracting at 0 would wrap to a huge position.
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

void HeadlessWindow::setSelStart(std::size_t position) {
    caret_ = std::min(position, text_.size());
}

bool HeadlessWindow::clearClipboard() {
    // An unavailable clipboard keeps its contents; the false result tells the core that nothing
    // was cleared.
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

// As a platform's clipboard is read: no more than the first `maxUnits` UTF-16 units, a character
// beyond the BMP taking two.
std::optional<Text> HeadlessWindow::clipboardText(std::size_t maxUnits) {
    if (!clipboardAvailable_ || !clipboard_) {
        return std::nullopt;
    }
    std::size_t units = 0;
    std::size_t kept = 0;
    // Stops before a character that would not fit whole. For 'A', U+1F600, 'B' and maxUnits 3, the
    // units run 1, 3 and then 4, so two characters are kept; with maxUnits 2 only 'A' is.
    while (kept < clipboard_->size() &&
           units + ((*clipboard_)[kept] > 0xFFFF ? 2 : 1) <= maxUnits) {
        units += (*clipboard_)[kept] > 0xFFFF ? 2 : 1;
        ++kept;
    }
    return clipboard_->substr(0, kept);
}

} // namespace vantrel
