/*
 * Sends user actions to the Qt window as Qt events and reports, for each one, whether the focus
 * left the display and came back and whether "PASTE" was clicked. The methods sample the focus and
 * the button's enabled state before sending events, because the handlers can change both, and read
 * the focus again afterwards. The outcome then goes to check(), which passes it on with the
 * window's state, text and enabled marks. The checker remembers pastes between calls, so outcomes
 * have to be checked in the order of their events.
 */
#include "tests/support/qt_session.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

namespace vantrel::testing_session {

EventOutcome QtSession::click(Button button) {
    // A click on an enabled button counts as leaving the display even if the display holds the
    // focus now. With a disabled button, a focus that merely stayed in the display is not reported
    // as returned.
    const bool leftDisplay = !window_.displayHasFocus() || window_.button(button).isEnabled();
    const bool pasted = button == Button::Command21 && window_.button(button).isEnabled();
    QTest::mouseClick(&window_.button(button), Qt::LeftButton);
    return {leftDisplay && window_.displayHasFocus(), pasted};
}

EventOutcome QtSession::clickDisplay(std::optional<std::size_t> caret) {
    const bool leftDisplay = !window_.displayHasFocus();
    QtDisplayBox& display = window_.display();
    QPoint at = display.viewport()->rect().center();
    if (caret) {
        QTextCursor cursor = display.textCursor();
        // characterCount() includes the final paragraph separator, so the last valid position is
        // one less: in "123" a caret of 9 becomes 3, and in an empty display 0.
        cursor.setPosition(
            std::min(static_cast<int>(*caret), display.document()->characterCount() - 1));
        at = display.cursorRect(cursor).center();
    }
    QTest::mouseClick(display.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return {leftDisplay && window_.displayHasFocus(), false};
}

EventOutcome QtSession::key(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers,
                            int repeats) {
    bool leftDisplay = !window_.displayHasFocus() || key == Qt::Key_Tab || key == Qt::Key_Backtab;
    const bool pasted = key == Qt::Key_Space && focusedButtonIs(Button::Command21);
    QWindow* handle = window_.windowHandle();
    ::qt_handleKeyEvent(handle, QEvent::KeyPress, key, modifiers, text, false);
    // With repeats = 2 the window gets press, release, press, release, press, release; only the
    // first press and the last release are not marked as auto-repeats.
    for (int n = 0; n < repeats; ++n) {
        // X11 reports a held key as release and press pairs marked as auto-repeats.
        ::qt_handleKeyEvent(handle, QEvent::KeyRelease, key, modifiers, text, true);
        ::qt_handleKeyEvent(handle, QEvent::KeyPress, key, modifiers, text, true);
    }
    ::qt_handleKeyEvent(handle, QEvent::KeyRelease, key, modifiers, text, false);
    // Only a chord (with Ctrl), Tab and the space bar on a button end with the focus's return.
    const bool keyAfterFocusReturn = key != Qt::Key_Space && key != Qt::Key_Tab &&
                                     key != Qt::Key_Backtab &&
                                     !modifiers.testFlag(Qt::ControlModifier);
    return {leftDisplay && window_.displayHasFocus(), pasted, keyAfterFocusReturn};
}

EventOutcome QtSession::type(const char* keys) {
    EventOutcome last;
    for (; *keys != '\0'; ++keys) {
        last = key(static_cast<Qt::Key>(QTest::asciiToKey(*keys)), QString(QLatin1Char(*keys)));
    }
    // Only the last key's outcome is returned, so a caller that needs a check after each key has
    // to send them singly.
    return last;
}

EventOutcome QtSession::tab(bool backwards) {
    return backwards ? key(Qt::Key_Backtab, QString(), Qt::ShiftModifier)
                     : key(Qt::Key_Tab, QStringLiteral("\t"));
}

EventOutcome QtSession::paste(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    return click(Button::Command21);
}

void QtSession::clearClipboard() {
    QGuiApplication::clipboard()->clear();
}

std::array<bool, buttonCount> QtSession::enabledMarks() const {
    std::array<bool, buttonCount> marks{};
    for (Button b : allButtons) {
        marks[buttonIndex(b)] = window_.button(b).isEnabled();
    }
    return marks;
}

std::optional<std::string> QtSession::check(const EventOutcome& outcome) {
    return checker_.check(window_.state(), window_.text(), enabledMarks(), outcome);
}

bool QtSession::focusedButtonIs(Button button) const {
    // The space bar clicks a button only while it is enabled, so a disabled "PASTE" with the focus
    // does not count as a paste.
    return !window_.displayHasFocus() && window_.focusWidget() == &window_.button(button) &&
           window_.button(button).isEnabled();
}

} // namespace vantrel::testing_session
