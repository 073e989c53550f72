// Key events as no keyboard of ours sends them, through the real Qt window: a key that only moves
// the caret or deletes forward must not type a text that its event happens to carry, or the
// display would take characters that the keystroke filter never saw.
#include "tests/support/qt_test_main.h"
#include "tests/support/qt_window_fixture.h"

#include <QApplication>
#include <QTest>

Q_DECLARE_METATYPE(Qt::Key)

class QtHostileKeys : public vantrel::testing_session::QtWindowFixture {
    Q_OBJECT

private slots:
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
        user().type("12");
        QCOMPARE(w().display().toPlainText(), QStringLiteral("12"));
        const auto outcome = user().key(key, QStringLiteral("x9"), modifiers);
        QCOMPARE(w().display().toPlainText(), QStringLiteral("12"));
        const auto broken = user().check(outcome);
        QVERIFY2(!broken, broken.value_or("").c_str());
        // The keystroke filter still takes what the keyboard types.
        user().type("3");
        QVERIFY(w().display().toPlainText().contains(QLatin1Char('3')));
    }
};

VANTREL_QT_TEST(QtHostileKeys);
#include "hostile_keys_test.moc"
