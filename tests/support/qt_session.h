#pragma once

#include "tests/support/session_checks.h"
#include "window/qt/qt_window.h"

#include <QString>
#include <cstddef>
#include <optional>
#include <string>

namespace vantrel::testing_session {

// A user at the real Qt window: mouse clicks on the widgets and keys through the window's
// keyboard input, as the platform would deliver them, each event told apart as the headless
// sessions tell theirs (did the focus come back to the display, was "PASTE" clicked), and the
// window's rules checked after it.
class QtSession {
public:
    explicit QtSession(QtWindow& window) : window_(window) {}

    EventOutcome click(Button button);
    // Clicks into the display where the caret would go after `caret` characters, or at its middle.
    EventOutcome clickDisplay(std::optional<std::size_t> caret = std::nullopt);
    // A key pressed, held for `repeats` auto-repeats, and released.
    EventOutcome key(Qt::Key key, const QString& text,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier, int repeats = 0);
    EventOutcome type(const char* keys);
    EventOutcome tab(bool backwards = false);
    // Another program puts `text` on the clipboard, then the user clicks "PASTE".
    EventOutcome paste(const QString& text);
    void clearClipboard();

    // The window's rules after the event with this outcome; the first one broken, if any.
    std::optional<std::string> check(const EventOutcome& outcome);
    std::array<bool, buttonCount> enabledMarks() const;

    QtWindow& window() { return window_; }

private:
    bool focusedButtonIs(Button button) const;

    QtWindow& window_;
    SessionChecker checker_;
};

} // namespace vantrel::testing_session
