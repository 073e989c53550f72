// The overflow lock and the program's end in the real Qt window on the offscreen platform: the
// lock takes only "c", Esc and "EXIT", and EXIT or the title bar's close ends the program even
// while it holds.
#include "tests/support/qt_test_main.h"
#include "tests/support/qt_window_fixture.h"
#include "window/qt/qt_window.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using vantrel::Button;

class QtLockAndExit : public vantrel::testing_session::QtWindowFixture {
    Q_OBJECT

private slots:
    void overflow_locks_the_keypad_until_cleared_data() {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("c button") << false;
        QTest::newRow("Esc key") << true;
    }
    void overflow_locks_the_keypad_until_cleared() {
        QFETCH(bool, byEsc);
        type("99999999*99999999\r");
        QCOMPARE(shown(), QStringLiteral("OVERLFLOW"));
        QVERIFY(allLocked());
        click(Button::Command1);
        QCOMPARE(shown(), QStringLiteral("OVERLFLOW"));
        type("5+");
        key(Qt::Key_Home);
        key(Qt::Key_Delete);
        QCOMPARE(shown(), QStringLiteral("OVERLFLOW"));
        if (byEsc) {
            key(Qt::Key_Escape);
        } else {
            click(Button::Command13);
        }
        QCOMPARE(shown(), QStringLiteral("0"));
        QVERIFY(allEnabled());
        click(Button::Command4);
        QCOMPARE(shown(), QStringLiteral("4"));
    }

    void exit_and_close_end_the_program_while_locked_data() {
        QTest::addColumn<bool>("byExitButton");
        QTest::newRow("EXIT button") << true;
        QTest::newRow("title bar close") << false;
    }
    void exit_and_close_end_the_program_while_locked() {
        QFETCH(bool, byExitButton);
        type("1");
        w().setDisplayText(U"1e5");
        click(Button::Command20);
        QVERIFY(allLocked());
        // The program's event loop ends with its only window; should it not, the fail-safe
        // ends it with 1.
        QTimer::singleShot(0, this, [&] {
            if (byExitButton) {
                click(Button::Command22);
            } else {
                w().windowHandle()->close();
            }
        });
        QTimer failSafe;
        failSafe.setSingleShot(true);
        connect(&failSafe, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        failSafe.start(5000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!w().isVisible());
        QVERIFY(w().unloaded());
        click(Button::Command13);
        QCOMPARE(shown(), QStringLiteral("OVERLFLOW"));
    }
};

VANTREL_QT_TEST(QtLockAndExit);
#include "lock_and_exit_test.moc"
