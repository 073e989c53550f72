#pragma once

#include "window/qt/qt_display_box.h"
#include "window/window_core.h"

#include <QSize>
#include <QWidget>
#include <array>
#include <memory>

class QAccessibleEvent;
class QPushButton;

namespace vantrel {

class WaylandClipboard;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
class QtNotification;
#endif

// The window Vantrel on Qt Widgets: the display, the 22 buttons and the four shapes of the layout
// table, over the window core (window/README.md tells how Qt's events reach it).
//
// Qt moves the focus of a window that is not active only when it is activated; the core keeps
// its own record of the focus rather than asking Qt, so a focus return to the display runs
// GotFocus to its end inside the call, whether the window is active or not.
class QtWindow final : public QWidget, private WindowControls {
public:
    // Creates the window with its controls and raises its Load; the display takes the focus when
    // the window is first shown.
    QtWindow();
    ~QtWindow() override;
    QtWindow(const QtWindow&) = delete;
    QtWindow& operator=(const QtWindow&) = delete;

    QtDisplayBox& display() { return *display_; }
    QPushButton& button(Button b) { return *buttons_[buttonIndex(b)]; }
    const EngineState& state() const { return core_.state(); }
    bool displayHasFocus() const { return core_.displayHasFocus(); }
    bool unloaded() const { return core_.unloaded(); }

    // The display box, for a test: its text; a text written into it as the program writes it,
    // through the core; the focus given to it as a click gives it.
    Text text() const override { return display_->text(); }
    void setDisplayText(const Text& text) { core_.setText(text); }
    // The core's setSelStart() only passes the caret on to the display box, as this does.
    void setSelStart(std::size_t position) override { display_->setCaret(position); }
    void setDisplayFocus() { core_.focusPressed(FocusRecord::DisplayFocus{}); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The window's activation goes to the core; a maximized or full-screen state, and a size
    // other than the layout's, are set back.
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Tab is the core's (WindowCore::key): Qt's own walk of its focus chain is refused.
    bool focusNextPrevChild(bool) override { return true; }
    // Every key pressed on the display or a button goes to the core first (routeKey).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    // Marks the window and every widget in it for painting.
    void paintWhole();
    std::optional<Button> buttonOf(const QObject* object) const;
    // Reports the key to the core and carries out its route; true when no control is to see it
    // any more.
    bool routeKey(QKeyEvent& key);
    // Hands Qt's accessibility events on to its platform's bridge to screen readers, but those
    // that a click of the event's window keeps quiet (keptQuiet).
    static void tellScreenReaders(QAccessibleEvent* event);
    // While a button's click runs, screen readers are told neither of the display's caret moves
    // nor of the focus that the clicked button takes for its Click: the window announces the
    // click's new text (window/display_announcement.h), and that is heard once only if a screen
    // reader neither follows the passing focus (Orca follows it or not, as its events reach it in
    // time, and reads the display out on the return) nor reads the display's line as its caret
    // moves after a click (which Orca does if it has seen the click, and the accessibility bus,
    // looking at the pointer from time to time, misses a click let go soon enough). A focus that
    // stays on the button is told once the click is done.
    bool keptQuiet(const QAccessibleEvent& event) const;

    // WindowControls
    void setText(const Text& text, bool emptyFirst) override {
        display_->setText(text, emptyFirst);
    }
    // A focus moved by Tab or Shift+Tab is marked as moved by the keyboard, which the style then
    // shows on the button that takes it; a focus moved by the program or the mouse is not.
    void focusControl(const FocusRecord::Control& to, FocusMove move) override;
    void setEnabled(Button b, bool enabled) override;
    void setDefault(Button b, bool isDefault) override;
    bool clearClipboard() override;
    bool putClipboardText(const Text& text) override;
    std::optional<Text> clipboardText(std::size_t maxUnits) override;
    // The clipboard's text, of which no more than `maxBytes` are read from another program.
    std::optional<QString> clipboardQString(std::size_t maxBytes);
    void unload() override { close(); }
    void announce(const Text& text) override;

    // The layout's size of the client area.
    const QSize fixedSize_;
    QtDisplayBox* display_ = nullptr;
    std::array<QPushButton*, buttonCount> buttons_{};
    // A button's click is running (keptQuiet).
    bool clickRunning_ = false;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QtNotification* notification_ = nullptr;
#endif
    // The Wayland clipboard's reader, on Wayland.
    std::unique_ptr<WaylandClipboard> waylandClipboard_;
    WindowCore core_;
};

} // namespace vantrel
