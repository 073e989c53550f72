#pragma once

#include "display/virtual_key_codes.h"
#include "window/vantrel_form.h"
#include "window/window_core.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// A key as the keyboard delivers it: its virtual-key code and, for a key that types a character,
// that character's code.
struct Keystroke {
    std::int16_t keyCode = 0;
    std::optional<std::int16_t> charCode;
};

// The key of the main keyboard, or of the numeric keypad, that types c.
Keystroke mainKey(char c);
Keystroke keypadKey(char c);

// The window as a toolkit would run it, without a screen: the display's text and caret, the
// clipboard, and how the keyboard and the mouse reach the controls, over the window core that
// holds the program's rules. Tests drive it as a user would and read what a user sees.
class HeadlessWindow final : private WindowControls {
public:
    using DisplayFocus = FocusRecord::DisplayFocus;
    using Control = FocusRecord::Control;

    // Creates the window, raises its Load, shows it and gives the display the focus. It takes the
    // chords of `system`.
    explicit HeadlessWindow(WindowSystem system = WindowSystem::Linux);

    // What the user does.
    void click(Button button);
    void clickDisplay(std::optional<std::size_t> caretAt = std::nullopt);
    // One keystroke; a held key is pressed `repeats` more times before its release. Shift, Ctrl
    // (vk::control) and Alt (vk::menu) stay held from their press to their release.
    void key(const Keystroke& keystroke, int repeats = 0);
    // The two halves of a keystroke, for a test that looks at the window while the key is held.
    void press(const Keystroke& keystroke, int repeats = 0);
    void release(std::int16_t keyCode);
    // A keystroke with a modifier key held: the modifier goes down first and comes up last, so
    // Ctrl+V is chord(vk::control, {'V', 22}) and Shift+Tab chord(vk::shift, {vk::tab, 9}).
    void chord(std::int16_t modifierKey, const Keystroke& keystroke, int repeats = 0);
    // Each character is one keystroke; "\n" is Enter, "\x1b" Esc and "\b" Backspace.
    void type(std::string_view keys);
    void typeOnKeypad(std::string_view keys);
    void pressEnter() { key({vk::enter, 13}); }
    void pressEsc() { key({vk::escape, 27}); }
    void pressBackspace() { key({vk::back, 8}); }
    // Tab and Shift+Tab.
    void tab(bool forward = true);
    void close();

    // The system's clipboard, as other programs leave it.
    void setClipboard(std::optional<Text> text) { clipboard_ = std::move(text); }
    const std::optional<Text>& clipboard() const { return clipboard_; }
    void setClipboardAvailable(bool available) { clipboardAvailable_ = available; }

    // What the user sees.
    const Text& display() const { return text_; }
    std::string displayUtf8() const { return textToUtf8(text_); }
    std::size_t caret() const { return caret_; }
    const Control& focus() const { return core_.focus(); }
    bool displayHasFocus() const { return core_.displayHasFocus(); }
    bool enabled(Button b) const { return core_.enabled(b); }
    bool isDefault(Button b) const { return core_.isDefault(b); }
    bool unloaded() const { return core_.unloaded(); }
    const EngineState& state() const { return core_.state(); }
    // What the window has announced to a screen reader, oldest first.
    const std::vector<Text>& announcements() const { return announcements_; }

private:
    void textBoxKey(std::int16_t keyCode);
    void typeIntoDisplay(const Keystroke& keystroke);
    void hold(std::int16_t keyCode, bool down);

    // WindowControls: the record of the focus and the marks is the core's; there is nothing to
    // move or draw.
    Text text() const override { return text_; }
    void setText(const Text& text, bool) override { text_ = text; }
    void setSelStart(std::size_t position) override;
    void focusControl(const Control&, FocusMove) override {}
    void setEnabled(Button, bool) override {}
    void setDefault(Button, bool) override {}
    bool clearClipboard() override;
    bool putClipboardText(const Text& text) override;
    std::optional<Text> clipboardText(std::size_t maxUnits) override;
    void unload() override {}
    void announce(const Text& text) override { announcements_.push_back(text); }

    KeyModifiers held_;
    Text text_ = initialDisplayText;
    std::size_t caret_ = 0;
    std::optional<Text> clipboard_;
    bool clipboardAvailable_ = true;
    std::vector<Text> announcements_;
    WindowCore core_;
};

} // namespace vantrel
