// Key events as no keyboard of ours sends them, through the real Qt window: a key that only moves
// the caret or deletes forward must not type a text that its event happens to carry, or the
// display would take characters that the keystroke filter never saw.
#include "tests/support/qt_session.h"

#include <QApplication>
#include <QTest>
#include <memory>

using vantrel::QtWindow;
using vantrel::testing_session::QtSession;

Q_DECLARE_METATYPE(Qt::Key)

class HostileKeysTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QtWindow> window_;
    std::unique_ptr<QtSession> session_;

private slots:
    void init() {
        window_ = std::make_unique<QtWindow>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        session_ = std::make_unique<QtSession>(*window_);
    }

    void cleanup() {
        session_.reset();
        window_.reset();
    }

    void text_box_keys_type_no_text_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Left") << Qt::Key_Left << Qt::KeyboardModifiers();
        QTest::newRow("Alt+Left") << Qt::Key_Left << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("Right") << Qt::Key_Right << Qt::KeyboardModifiers();
        QTest::newRow("Home") << Qt::Key_Home << Qt::KeyboardModifiers();
        QTest::newRow("Shift+End") << Qt::Key_End << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("Up") << Qt::Key_Up << Qt::KeyboardModifiers();
        QTest::newRow("PageDown") << Qt::Key_PageDown << Qt::KeyboardModifiers();
        QTest::newRow("Delete at the end") << Qt::Key_Delete << Qt::KeyboardModifiers();
        QTest::newRow("Alt+Delete") << Qt::Key_Delete << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("Alt+Home") << Qt::Key_Home << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("Ctrl+Alt+Right") << Qt::Key_Right << (Qt::ControlModifier | Qt::AltModifier);
        QTest::newRow("Meta+Up") << Qt::Key_Up << Qt::KeyboardModifiers(Qt::MetaModifier);
    }

    void text_box_keys_type_no_text() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        session_->type("12");
        QCOMPARE(window_->display().toPlainText(), QStringLiteral("12"));
        const auto outcome = session_->key(key, QStringLiteral("x9"), modifiers);
        QCOMPARE(window_->display().toPlainText(), QStringLiteral("12"));
        const auto broken = session_->check(outcome);
        QVERIFY2(!broken, broken.value_or("").c_str());
        // The keystroke filter still takes what the keyboard types.
        session_->type("3");
        QVERIFY(window_->display().toPlainText().contains(QLatin1Char('3')));
    }
};

QTEST_MAIN(HostileKeysTest)
#include "hostile_keys_test.moc"
