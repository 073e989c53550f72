#pragma once

#include "engine/toolkit.h"
#include "window/chords.h"
#include "window/focus_record.h"
#include "window/vantrel_form.h"

#include <array>
#include <cstdint>
#include <optional>

namespace vantrel {

// What an adapter does with a key that it has reported to the core (WindowCore::key).
enum class KeyRoute {
    // The core has done what the key does: no control sees the key, nor the character it types.
    Taken,
    // The adapter delivers the key to the display as if it had been typed there: its KeyDown, the
    // character's KeyPress, and its release's KeyUp (WindowCore::keyDown, keyPress, keyUp).
    ToDisplay,
    // The button that holds the focus keeps the key: its space bar clicks it, any other is lost.
    ToButton,
};

// Why the focus moves: by the program (or a click), or along the tab order by Tab or Shift+Tab,
// which a window may show differently.
enum class FocusMove { Program, TabForward, TabBackward };

// The acts that the window core asks of a toolkit's controls. Each does what it says on the
// toolkit and nothing more: no rule of the program is decided here. The toolkit may report what
// an act did, as it reports the user's doing (moving its focus reports the arrival, closing the
// window its close); the core then finds it recorded already. An act has the Toolkit's name where
// it is the Toolkit's act, carried out on the controls; focusControl moves the focus to any
// control, where the Toolkit only gives it to the display (window/README.md).
class WindowControls {
public:
    virtual Text text() const = 0;
    // Replaces the display's text by one that differs from it and that the display can hold
    // (window/display_length.h). With `emptyFirst` the display is emptied before it takes the
    // font that the new text needs, if that differs from its own, so that the old text is not
    // laid out again in it.
    virtual void setText(const Text& text, bool emptyFirst) = 0;
    // Puts the caret after the first `position` characters, with nothing selected.
    virtual void setSelStart(std::size_t position) = 0;
    virtual void focusControl(const FocusRecord::Control& to, FocusMove move) = 0;
    virtual void setEnabled(Button button, bool enabled) = 0;
    virtual void setDefault(Button button, bool isDefault) = 0;
    virtual bool clearClipboard() = 0;
    virtual bool putClipboardText(const Text& text) = 0;
    // Reads no more than the first `maxUnits` UTF-16 units of the clipboard's text.
    virtual std::optional<Text> clipboardText(std::size_t maxUnits) = 0;
    // Closes the window; the toolkit may report it back as unloading().
    virtual void unload() = 0;
    // Tells a screen reader the text, politely, where the toolkit can carry an announcement.
    virtual void announce(const Text& text) = 0;

protected:
    ~WindowControls() = default;
};

// The window's rules, written once for every window: it implements Toolkit for the form, keeps
// the record of the focus and of the default mark and each button's enabled mark, and decides
// which of the toolkit's events reach the form.
//
// An adapter creates its controls with initialDisplayText, then a core over them, raises load()
// once, and reports its toolkit's events by the calls below, one at a time on the one thread; the
// core decides, raises the form's events, and carries out the acts through WindowControls. So a
// click on "+" is buttonActivated(Command15): the core passes over a disabled button, moves the
// focus to the button, and runs its Click; the engine then writes the display through setText()
// and returns the focus with setDisplayFocus(), which, as the focus arrives from another control,
// runs the display's GotFocus to its end before it returns. A key is key() first, which says where
// it goes (window/README.md tells the rest).
class WindowCore final : private Toolkit {
public:
    using Control = FocusRecord::Control;
    using DisplayFocus = FocusRecord::DisplayFocus;

    // The window runs on `system`, which decides its chords; its announcements are heard by
    // `reader`.
    WindowCore(WindowControls& controls, WindowSystem system,
               ScreenReader reader = ScreenReader::HearsAnnouncements);

    // Raises the form's Load; the display takes the focus when the window first shows.
    void load() { form_.load(); }
    // The window shows: the first time, the display takes the focus, raising its GotFocus; a later
    // show (after the window was hidden) changes nothing, the record keeping its control.
    void shown();
    // The window has become active again (or its frame took the focus): the focus returns to the
    // button that the record names while it is enabled, and otherwise to the display, whose
    // arrival from a disabled button raises its GotFocus. A return to the control that the record
    // names raises nothing: the window only becomes active again. An activation before the window
    // first shows does nothing: the first show gives the focus.
    void activated();

    // A button is activated (clicked, or worked by its space bar): an enabled button takes the
    // focus, then its Click runs; a disabled one does nothing.
    void buttonActivated(Button button);
    // The toolkit has moved its focus to a control: the record follows, to an enabled button or
    // to the display, whose arrival from another control raises its GotFocus.
    void focusArrived(const Control& at);
    // A control is to take the focus now, as a mouse press gives it, the toolkit's own focus
    // moved along with the record.
    void focusPressed(const Control& control);
    // A key pressed (or repeated by its being held) with `held`, wherever the focus is, before any
    // control sees it, with the character that it types (0 for none); says what the adapter then
    // does with it. The core decides in this order:
    //  - Tab walks the tab order, backwards with Shift, passing over disabled buttons: Taken;
    //  - a key chord (window/chords.h) runs what its button's Click runs while the button is
    //    enabled, wherever the focus is, without giving the button the focus first (so COPY gives
    //    the focus to the display, raising its GotFocus when a button held it; PASTE and EXIT
    //    leave it where it is): Taken, so that its character (Ctrl+V types 22) is never typed;
    //  - a key that the display takes (a digit, ".", an operator, Enter, Backspace, Esc, any key
    //    of the numeric keypad) while a button holds the focus first gives the focus to the
    //    display, as a click into it does, raising its GotFocus: ToDisplay; any other key on a
    //    button, the space bar among them: ToButton;
    //  - any key while the display holds the focus: ToDisplay.
    KeyRoute key(std::int16_t keyCode, char16_t character, KeyModifiers held);
    // The display's three key events. `key` names the key that typed the character, 0 where the
    // toolkit does not tell (an input method's text). Tab's release raises no KeyUp.
    void keyDown(std::int16_t& keyCode);
    void keyPress(std::int16_t key, std::int16_t& keyAscii);
    void keyUp(std::int16_t keyCode);
    // The window is unloading, by EXIT (unload()) or by its close box: no event reaches the form
    // any more.
    void unloading() { form_.unloading(); }

    // The program's write of the display (Toolkit::setText), which a window's test also makes to
    // start from a display of its own: no more than the display holds, the caret before it.
    void setText(const Text& text) override;

    const EngineState& state() const { return form_.state(); }
    bool unloaded() const { return form_.unloaded(); }
    const Control& focus() const { return record_.focus(); }
    bool displayHasFocus() const { return record_.displayHasFocus(); }
    std::optional<Button> focusedButton() const { return record_.focusedButton(); }
    bool enabled(Button button) const { return enabled_[buttonIndex(button)]; }
    bool isDefault(Button button) const { return record_.isDefault(button); }

private:
    // Toolkit, for the form alone: the core hands it itself as the form's toolkit. These acts
    // carry a rule of the window's: the display's length and long text, the focus record and
    // its GotFocus, the enabled and default marks, the clipboard's read bound, the unloading.
    void setDisplayFocus() override { moveFocus(DisplayFocus{}); }
    void setEnabled(Button button, bool enabled) override;
    void setDefault(Button button, bool isDefault) override;
    std::optional<Text> clipboardText() override;
    void unload() override;
    // These carry none: the controls do them as the form asks.
    Text text() const override { return controls_.text(); }
    void setSelStart(std::size_t position) override { controls_.setSelStart(position); }
    bool clearClipboard() override { return controls_.clearClipboard(); }
    bool putClipboardText(const Text& text) override { return controls_.putClipboardText(text); }
    void announce(const Text& text) override { controls_.announce(text); }

    void moveFocus(const Control& to, FocusMove move = FocusMove::Program);
    // The record names no control until the window first shows.
    bool hasShown() const { return !std::holds_alternative<std::monostate>(record_.focus()); }
    void tab(bool forward);
    void chord(Button button);

    WindowControls& controls_;
    const WindowSystem system_;
    FocusRecord record_;
    std::array<bool, buttonCount> enabled_;
    VantrelForm form_;
};

} // namespace vantrel
