// The focus in the real Qt window on the offscreen platform: Tab follows the tab order past
// disabled buttons, and the display's focus handler runs when the focus comes back to it, even in
// an inactive window, and only then.
#include "tests/support/qt_test_main.h"
#include "tests/support/qt_window_fixture.h"
#include "window/qt/qt_window.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using vantrel::Button;

class QtFocus : public vantrel::testing_session::QtWindowFixture {
    Q_OBJECT

private slots:
    void tab_moves_the_focus_along_the_tab_order() {
        QCOMPARE(focusWidget(), &w().display());
        for (Button b : vantrel::allButtons) {
            key(Qt::Key_Tab);
            QCOMPARE(focusWidget(), &w().button(b));
        }
        w().setText(U"007");
        key(Qt::Key_Tab);
        QCOMPARE(focusWidget(), &w().display());
        QCOMPARE(shown(), QStringLiteral("7"));
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusWidget(), &w().button(Button::Command22));
    }

    void tab_passes_over_locked_buttons() {
        type("1e");
        w().setText(U"1e5");
        click(Button::Command20);
        QVERIFY(allLocked());
        key(Qt::Key_Tab);
        QCOMPARE(focusWidget(), &w().button(Button::Command13));
        key(Qt::Key_Tab);
        QCOMPARE(focusWidget(), &w().button(Button::Command22));
        key(Qt::Key_Tab);
        QCOMPARE(focusWidget(), &w().display());
    }

    void focus_return_runs_in_an_inactive_window_data() {
        QTest::addColumn<bool>("clickDisplay");
        QTest::newRow("sign change button") << false;
        QTest::newRow("click into the display") << true;
    }
    void focus_return_runs_in_an_inactive_window() {
        QFETCH(bool, clickDisplay);
        setClipboard(QStringLiteral("007"));
        click(Button::Command21);
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!w().isActiveWindow());
        if (clickDisplay) {
            QTest::mouseClick(w().display().viewport(), Qt::LeftButton);
            QCOMPARE(shown(), QStringLiteral("7"));
        } else {
            click(Button::Command11);
            QCOMPARE(shown(), QStringLiteral("-7"));
        }
        QVERIFY(w().displayHasFocus());
    }

    void focus_return_while_the_display_holds_the_focus_raises_nothing() {
        w().setText(U"007");
        w().setDisplayFocus();
        QCOMPARE(shown(), QStringLiteral("007"));
        w().activateWindow();
        QCOMPARE(shown(), QStringLiteral("007"));
    }
};

VANTREL_QT_TEST(QtFocus);
#include "focus_test.moc"
