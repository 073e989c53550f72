#pragma once

#include "tests/support/qt_session.h"
#include "window/qt/qt_window.h"

#include <QObject>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <memory>

namespace vantrel::testing_session {

// The base of the Qt test classes that drive one window. Before each test function, and each row
// of its table, it clears the clipboard and opens a new window, shown and active, with a user at
// it; after it, the window is gone.
class QtWindowFixture : public QObject {
    Q_OBJECT

protected:
    QtWindow& w() { return *window_; }
    // A user at the window, whose events report what they did and whose rules can be checked.
    QtSession& user() { return *session_; }

    QString shown() const;
    QWidget* focusWidget() const;
    void click(Button b);
    void clickAll(std::initializer_list<Button> buttons);
    // Keys as the keyboard sends them to the window's focus.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void type(const char* keys);
    void setClipboard(const QString& text);
    // Only "c" and "EXIT" are enabled.
    bool allLocked() const;
    bool allEnabled() const;

private slots:
    void init();
    void cleanup();

private:
    std::unique_ptr<QtWindow> window_;
    std::unique_ptr<QtSession> session_;
};

} // namespace vantrel::testing_session
