/*
 * Gives each test function a fresh window and drives it with QTest events. QTest calls init()
 * before and cleanup() after each function, and the helpers between them work on the window that
 * init() made.
 */
#include "tests/support/qt_window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

namespace vantrel::testing_session {

void QtWindowFixture::init() {
    QGuiApplication::clipboard()->clear();
    window_ = std::make_unique<QtWindow>();
    window_->show();
    // On failure QVERIFY returns from init() at once, leaving session_ empty.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    session_ = std::make_unique<QtSession>(*window_);
}

void QtWindowFixture::cleanup() {
    // The session holds a reference to the window, so it goes first.
    session_.reset();
    window_.reset();
}

QString QtWindowFixture::shown() const {
    return window_->display().toPlainText();
}

QWidget* QtWindowFixture::focusWidget() const {
    return QApplication::focusWidget();
}

void QtWindowFixture::click(Button b) {
    QTest::mouseClick(&w().button(b), Qt::LeftButton);
}

void QtWindowFixture::clickAll(std::initializer_list<Button> buttons) {
    for (Button b : buttons) {
        click(b);
    }
}

void QtWindowFixture::key(Qt::Key k, Qt::KeyboardModifiers modifiers) {
    // The event goes to the native window, not to a chosen widget, so Qt routes it to whichever
    // widget has the focus.
    QTest::keyClick(w().windowHandle(), k, modifiers);
}

void QtWindowFixture::type(const char* keys) {
    for (; *keys != '\0'; ++keys) {
        QTest::keyClick(w().windowHandle(), *keys);
    }
}

void QtWindowFixture::setClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

bool QtWindowFixture::allLocked() const {
    for (Button b : allButtons) {
        const bool staysEnabled = b == Button::Command13 || b == Button::Command22;
        // Fails both for a button that should be locked and is enabled, and for "c" or "EXIT"
        // being disabled.
        if (window_->button(b).isEnabled() != staysEnabled) {
            return false;
        }
    }
    return true;
}

bool QtWindowFixture::allEnabled() const {
    for (QPushButton* b : window_->findChildren<QPushButton*>()) {
        if (!b->isEnabled()) {
            return false;
        }
    }
    return true;
}

} // namespace vantrel::testing_session
