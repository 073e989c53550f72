#pragma once

#include "engine/toolkit.h"
#include "window/focus_record.h"
#include "window/qt/qt_display_box.h"
#include "window/vantrel_form.h"

#include <QWidget>
#include <array>

class QPushButton;

namespace vantrel {

// The window Vantrel on Qt Widgets: the display, the 22 buttons and the four shapes of the layout
// table, bound to the form.
//
// Events flow from Qt to the form one at a time: a button's clicked() becomes the form's click,
// the display's key events its KeyDown, KeyPress and KeyUp, and the focus arriving at the display
// its GotFocus. The window keeps its own record of the control that holds the focus rather than
// asking Qt, which moves the focus of a window that is not active only when it is activated: so
// setDisplayFocus() runs GotFocus to its end inside the call, exactly as the record's rule says,
// whether the window is active or not.
class QtWindow final : public QWidget, public Toolkit, private QtDisplayBoxOwner {
public:
    // Creates the window with its controls and raises its Load; the display takes the focus when
    // the window is first shown.
    QtWindow();

    QtDisplayBox& display() { return *display_; }
    QPushButton& button(Button b) { return *buttons_[buttonIndex(b)]; }
    const EngineState& state() const { return form_.state(); }
    bool displayHasFocus() const { return record_.displayHasFocus(); }
    bool unloaded() const { return form_.closed(); }

    // Toolkit
    Text text() const override { return display_->text(); }
    void setText(const Text& text) override;
    void setSelStart(std::size_t position) override { display_->setCaret(position); }
    void setDisplayFocus() override { moveFocus(FocusRecord::DisplayFocus{}); }
    void setEnabled(Button button, bool enabled) override;
    void setDefault(Button button, bool isDefault) override;
    bool clearClipboard() override;
    bool putClipboardText(const Text& text) override;
    std::optional<Text> clipboardText() override;
    void unload() override;
    void announce(const Text& text) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Keys that a button holding the focus passes on.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    // A focus moved by Tab or Shift+Tab is marked as moved by the keyboard, which the style then
    // shows on the button that takes it; a focus moved by the program or the mouse is not.
    void moveFocus(const FocusRecord::Control& to, Qt::FocusReason reason = Qt::OtherFocusReason);
    void buttonClicked(Button button);

    // QtDisplayBoxOwner
    void displayKeyDown(std::int16_t& keyCode) override;
    void displayKeyPress(std::int16_t& keyAscii) override;
    void displayKeyUp(std::int16_t keyCode) override;
    void displayCommandKey(Button button) override { command(button); }
    void command(Button button);
    void displayFocusArrives() override { moveFocus(FocusRecord::DisplayFocus{}); }

    QtDisplayBox* display_ = nullptr;
    std::array<QPushButton*, buttonCount> buttons_{};
    FocusRecord record_;
    bool opened_ = false;
    VantrelForm form_;
};

} // namespace vantrel
