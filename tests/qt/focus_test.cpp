// The focus in the real Qt window on the offscreen platform: Tab follows the tab order past
// disabled buttons, a button takes the focus as it is clicked and not while it is held, and the
// display's focus handler runs when the focus comes back to it, even in an inactive window, and
// only then.
#include "tests/support/qt_test_main.h"
#include "tests/support/qt_window_fixture.h"
#include "window/qt/qt_window.h"

#include <QApplication>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>
#include <cstdlib>

using vantrel::Button;

class QtFocus : public vantrel::testing_session::QtWindowFixture {
    Q_OBJECT

private slots:
    void tab_moves_the_focus_along_the_tab_order() {
        QCOMPARE(focusWidget(), &w().display());
        for (Button b : vantrel::allButtons) {
            key(Qt::Key_Tab);
            QVERIFY2(focusWidget() == &w().button(b),
                     qPrintable(QStringLiteral("Tab to Command%1").arg(vantrel::buttonNumber(b))));
        }
        w().setDisplayText(U"007");
        key(Qt::Key_Tab);
        QCOMPARE(focusWidget(), &w().display());
        QCOMPARE(shown(), QStringLiteral("7"));
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusWidget(), &w().button(Button::Command22));
    }

    void tab_passes_over_locked_buttons() {
        type("1e");
        w().setDisplayText(U"1e5");
        click(Button::Command20);
        QVERIFY(allLocked());
        key(Qt::Key_Tab);
        QCOMPARE(focusWidget(), &w().button(Button::Command13));
        key(Qt::Key_Tab);
        QCOMPARE(focusWidget(), &w().button(Button::Command22));
        key(Qt::Key_Tab);
        QCOMPARE(focusWidget(), &w().display());
    }

    // A held button leaves the focus where it was until the click, whose Click then takes it and
    // gives it back; a press that leaves the button before its release clicks nothing and moves
    // no focus.
    void a_held_button_takes_the_focus_only_as_it_is_clicked() {
        QPushButton& seven = w().button(Button::Command7);
        QTest::mousePress(&seven, Qt::LeftButton);
        QVERIFY(seven.isDown());
        QCOMPARE(focusWidget(), &w().display());
        QTest::mouseRelease(&seven, Qt::LeftButton);
        QCOMPARE(shown(), QStringLiteral("7"));
        QCOMPARE(focusWidget(), &w().display());
        QPushButton& paste = w().button(Button::Command21);
        QTest::mousePress(&paste, Qt::LeftButton);
        QTest::mouseRelease(&paste, Qt::LeftButton, {}, QPoint(-20, -20));
        QCOMPARE(shown(), QStringLiteral("7"));
        QCOMPARE(focusWidget(), &w().display());
        // PASTE keeps the focus that its Click gave it.
        click(Button::Command21);
        QCOMPARE(focusWidget(), &paste);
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

    // The window made active again gives the focus back to the button that held it, as the core
    // decides for every window.
    void activated_again_gives_the_focus_back_to_the_button_that_held_it() {
        click(Button::Command21); // "PASTE" keeps the focus at its button
        QCOMPARE(QApplication::focusWidget(), &w().button(Button::Command21));
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        QCOMPARE(QApplication::focusWidget(), &w().button(Button::Command21));
        QVERIFY(!w().displayHasFocus());
    }

    // As the window first shows, active or not, the display takes the focus and its GotFocus runs
    // (the created display's "0", CR, LF is tidied to "0"); activated later, the window gives the
    // focus back as the record says and raises GotFocus only for an arrival from another control:
    // a "007" written meanwhile stays, whether the display kept the focus or a button took it.
    // Qt activates a window that it shows only when the platform tells it, after the show: the
    // window is inactive as it first shows, and that activation is the later one.
    void first_show_gives_the_display_the_focus_active_or_not_data() {
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("toButton");
        QTest::newRow("shown active") << true << false;
        QTest::newRow("shown inactive") << false << false;
        QTest::newRow("shown inactive, then PASTE pressed") << false << true;
    }
    void first_show_gives_the_display_the_focus_active_or_not() {
        QFETCH(bool, active);
        QFETCH(bool, toButton);
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        vantrel::QtWindow window;
        window.show();
        if (active) {
            QVERIFY(QTest::qWaitForWindowActive(&window));
        } else {
            QVERIFY(!window.isActiveWindow());
        }
        QVERIFY(window.displayHasFocus());
        QCOMPARE(window.focusWidget(), &window.display());
        QCOMPARE(window.display().toPlainText(), QStringLiteral("0"));

        window.setDisplayText(U"007");
        if (toButton) {
            QTest::mouseClick(&window.button(Button::Command21), Qt::LeftButton);
        }
        if (active) {
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            window.activateWindow();
        }
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWidget* const expected =
            toButton ? static_cast<QWidget*>(&window.button(Button::Command21)) : &window.display();
        QCOMPARE(QApplication::focusWidget(), expected);
        QCOMPARE(window.displayHasFocus(), !toButton);
        QCOMPARE(window.display().toPlainText(), QStringLiteral("007"));
    }

    void focus_return_while_the_display_holds_the_focus_raises_nothing() {
        w().setDisplayText(U"007");
        w().setDisplayFocus();
        QCOMPARE(shown(), QStringLiteral("007"));
        w().activateWindow();
        QCOMPARE(shown(), QStringLiteral("007"));
    }

    // Tab and Shift+Tab show the focus on the button that takes it: its style option carries the
    // focus and the keyboard's focus change, and the button is drawn otherwise than unfocused.
    void tab_shows_the_focus_on_the_focused_button_data() {
        QTest::addColumn<int>("tabs"); // negative: Shift+Tab
        QTest::addColumn<int>("focused");
        QTest::newRow("Tab to 1") << 1 << 1;
        QTest::newRow("Tab to 7") << 7 << 7;
        QTest::newRow("Shift+Tab to EXIT") << -1 << 22;
        QTest::newRow("Shift+Tab to PASTE") << -2 << 21;
    }
    void tab_shows_the_focus_on_the_focused_button() {
        QFETCH(int, tabs);
        QFETCH(int, focused);
        QPushButton& b = w().button(vantrel::buttonFromNumber(focused));
        const QImage unfocused = b.grab().toImage();
        for (int n = 0; n < std::abs(tabs); ++n) {
            if (tabs > 0) {
                key(Qt::Key_Tab);
            } else {
                key(Qt::Key_Backtab, Qt::ShiftModifier);
            }
        }
        QCOMPARE(focusWidget(), &b);
        QStyleOptionButton option;
        option.initFrom(&b);
        QVERIFY(option.state.testFlag(QStyle::State_HasFocus));
        QVERIFY(option.state.testFlag(QStyle::State_KeyboardFocusChange));
        QVERIFY(b.grab().toImage() != unfocused);
        // A click moves the focus back to the display; the button is drawn as before.
        click(Button::Command13);
        QCOMPARE(focusWidget(), &w().display());
        QCOMPARE(b.grab().toImage(), unfocused);
    }
};

VANTREL_QT_TEST(QtFocus);
#include "focus_test.moc"
