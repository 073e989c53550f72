// Keys through the real Qt window on the offscreen platform: the keyboard's events reach the
// form with their Windows codes and characters, and the keypad's keys highlight their buttons.
#include "display/virtual_key_codes.h"
#include "tests/support/qt_test_main.h"
#include "tests/support/qt_window_fixture.h"
#include "window/qt/qt_keys.h"
#include "window/qt/qt_window.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QTest>
#include <optional>

using vantrel::Button;
namespace vk = vantrel::vk;

Q_DECLARE_METATYPE(std::optional<vantrel::Button>)

class QtKeyboard : public vantrel::testing_session::QtWindowFixture {
    Q_OBJECT

private slots:
    void typical_sequence_adds_seven_and_five() {
        click(Button::Command7);
        QCOMPARE(shown(), QStringLiteral("7"));
        click(Button::Command15);
        type("5");
        QCOMPARE(shown(), QStringLiteral("5"));
        QTest::keyPress(w().windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(shown(), QStringLiteral("12"));
        QVERIFY(w().button(Button::Command19).isDefault());
        QTest::keyRelease(w().windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!w().button(Button::Command19).isDefault());
        QCOMPARE(w().state().startNewEntry, 1);
    }

    void keypad_key_highlights_its_button_while_held_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<std::optional<Button>>("highlighted");
        const std::optional<Button> none;
        QTest::newRow("keypad 0") << int(Qt::Key_0) << true << std::optional(Button::Command10);
        QTest::newRow("keypad 5") << int(Qt::Key_5) << true << std::optional(Button::Command5);
        QTest::newRow("keypad 9") << int(Qt::Key_9) << true << std::optional(Button::Command9);
        QTest::newRow("keypad point")
            << int(Qt::Key_Period) << true << std::optional(Button::Command12);
        QTest::newRow("keypad plus")
            << int(Qt::Key_Plus) << true << std::optional(Button::Command15);
        QTest::newRow("keypad minus")
            << int(Qt::Key_Minus) << true << std::optional(Button::Command14);
        QTest::newRow("keypad times")
            << int(Qt::Key_Asterisk) << true << std::optional(Button::Command18);
        QTest::newRow("keypad divide")
            << int(Qt::Key_Slash) << true << std::optional(Button::Command17);
        QTest::newRow("keypad Enter")
            << int(Qt::Key_Enter) << true << std::optional(Button::Command19);
        QTest::newRow("Enter") << int(Qt::Key_Return) << false << std::optional(Button::Command19);
        QTest::newRow("Esc") << int(Qt::Key_Escape) << false << std::optional(Button::Command13);
        QTest::newRow("Backspace")
            << int(Qt::Key_Backspace) << false << std::optional(Button::Command16);
        QTest::newRow("main 5 highlights nothing") << int(Qt::Key_5) << false << none;
        QTest::newRow("main plus highlights nothing") << int(Qt::Key_Plus) << false << none;
        QTest::newRow("main asterisk highlights nothing") << int(Qt::Key_Asterisk) << false << none;
        QTest::newRow("letter highlights nothing") << int(Qt::Key_A) << false << none;
    }
    void keypad_key_highlights_its_button_while_held() {
        QFETCH(int, qtKey);
        QFETCH(bool, keypad);
        QFETCH(std::optional<Button>, highlighted);
        const auto k = static_cast<Qt::Key>(qtKey);
        const Qt::KeyboardModifiers modifiers = keypad ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyPress(w().windowHandle(), k, modifiers);
        for (Button b : vantrel::allButtons) {
            QCOMPARE(w().button(b).isDefault(), highlighted == b);
        }
        QTest::keyRelease(w().windowHandle(), k, modifiers);
        for (QPushButton* b : w().findChildren<QPushButton*>()) {
            QVERIFY(!b->isDefault());
        }
    }

    void held_key_repeats_its_character_and_releases_once() {
        vantrel::QtDisplayBox& d = w().display();
        const auto send = [&](QEvent::Type type, bool autoRepeat) {
            QKeyEvent event(type, Qt::Key_7, Qt::KeypadModifier, QStringLiteral("7"), autoRepeat);
            QApplication::sendEvent(&d, &event);
        };
        send(QEvent::KeyPress, false);
        for (int repeat = 0; repeat < 3; ++repeat) {
            send(QEvent::KeyRelease, true);
            QVERIFY(w().button(Button::Command7).isDefault());
            send(QEvent::KeyPress, true);
        }
        QCOMPARE(shown(), QStringLiteral("7777"));
        QVERIFY(w().button(Button::Command7).isDefault());
        send(QEvent::KeyRelease, false);
        QVERIFY(!w().button(Button::Command7).isDefault());
    }

    void key_release_ends_the_highlight_of_its_press() {
        // Keypad 5 pressed with Num Lock on is Key_5; released after Num Lock went off, the same
        // key reads as Key_Clear.
        vantrel::QtDisplayBox& d = w().display();
        constexpr quint32 keypad5ScanCode = 84;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier, keypad5ScanCode, 0, 0,
                        QStringLiteral("5"));
        QApplication::sendEvent(&d, &press);
        QVERIFY(w().button(Button::Command5).isDefault());
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Clear, Qt::KeypadModifier, keypad5ScanCode, 0,
                          0);
        QApplication::sendEvent(&d, &release);
        QVERIFY(!w().button(Button::Command5).isDefault());
    }

    void key_release_runs_the_overflow_check() {
        setClipboard(QStringLiteral("3e2"));
        click(Button::Command21);
        QTest::mouseClick(w().display().viewport(), Qt::LeftButton);
        QCOMPARE(shown(), QStringLiteral("OVERLFLOW"));
        key(Qt::Key_Escape);
        w().setText(U"1e5");
        QTest::keyPress(w().windowHandle(), Qt::Key_Shift);
        QCOMPARE(shown(), QStringLiteral("1e5"));
        QTest::keyRelease(w().windowHandle(), Qt::Key_Shift);
        QCOMPARE(shown(), QStringLiteral("OVERLFLOW"));
        QVERIFY(allLocked());
    }

    void enter_typed_while_a_button_is_highlighted_clicks_no_button() {
        QTest::keyPress(w().windowHandle(), Qt::Key_1, Qt::KeypadModifier);
        QVERIFY(w().button(Button::Command1).isDefault());
        key(Qt::Key_Return);
        QCOMPARE(shown(), QStringLiteral("1"));
        QTest::keyRelease(w().windowHandle(), Qt::Key_1, Qt::KeypadModifier);
    }

    void keys_that_type_nothing_move_the_caret_and_delete_forward() {
        type("12345");
        key(Qt::Key_Home);
        QCOMPARE(w().display().textCursor().position(), 0);
        key(Qt::Key_Delete);
        QCOMPARE(shown(), QStringLiteral("2345"));
        key(Qt::Key_Right);
        key(Qt::Key_Right);
        type("9");
        QCOMPARE(shown(), QStringLiteral("23945"));
        key(Qt::Key_End);
        key(Qt::Key_Left, Qt::ShiftModifier);
        key(Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(shown(), QStringLiteral("23945"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    }

    void input_method_commits_pass_the_keystroke_filter() {
        QInputMethodEvent composing(QStringLiteral("4"), {});
        QApplication::sendEvent(&w().display(), &composing);
        QCOMPARE(w().text(), vantrel::Text(U"0"));
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("4x2+"));
        QApplication::sendEvent(&w().display(), &commit);
        QCOMPARE(shown(), QStringLiteral("42"));
        QCOMPARE(w().state().pendingAdd, 1);
        type("1\r");
        QCOMPARE(shown(), QStringLiteral("43"));
    }

    void keys_arrive_with_windows_codes_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("virtualKey");
        QTest::addColumn<QString>("typed");
        const int keypad = Qt::KeypadModifier;
        const int ctrl = Qt::ControlModifier;
        // A digit's key sends the digit's character code, a letter's key its capital's.
        QTest::newRow("main 7") << int(Qt::Key_7) << 0 << "7" << int('7') << "7";
        QTest::newRow("keypad 7") << int(Qt::Key_7) << keypad << "7" << vk::numpad0 + 7 << "7";
        QTest::newRow("keypad 7, Num Lock off")
            << int(Qt::Key_Home) << keypad << "" << int(vk::home) << "";
        QTest::newRow("main Enter") << int(Qt::Key_Return) << 0 << "\r" << int(vk::enter) << "\r";
        QTest::newRow("keypad Enter")
            << int(Qt::Key_Enter) << keypad << "\r" << int(vk::enter) << "\r";
        QTest::newRow("main plus, shifted")
            << int(Qt::Key_Plus) << int(Qt::ShiftModifier) << "+" << int(vk::oemPlus) << "+";
        QTest::newRow("keypad plus") << int(Qt::Key_Plus) << keypad << "+" << int(vk::add) << "+";
        QTest::newRow("main asterisk, shifted 8")
            << int(Qt::Key_Asterisk) << int(Qt::ShiftModifier) << "*" << int('8') << "*";
        QTest::newRow("keypad asterisk")
            << int(Qt::Key_Asterisk) << keypad << "*" << int(vk::multiply) << "*";
        QTest::newRow("main slash") << int(Qt::Key_Slash) << 0 << "/" << int(vk::oem2) << "/";
        QTest::newRow("keypad slash")
            << int(Qt::Key_Slash) << keypad << "/" << int(vk::divide) << "/";
        QTest::newRow("main period")
            << int(Qt::Key_Period) << 0 << "." << int(vk::oemPeriod) << ".";
        QTest::newRow("keypad decimal")
            << int(Qt::Key_Period) << keypad << "." << int(vk::decimal) << ".";
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << "\x1b" << int(vk::escape) << "\x1b";
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << "\b" << int(vk::back) << "\b";
        QTest::newRow("Delete types nothing")
            << int(Qt::Key_Delete) << 0 << "\x7f" << int(vk::del) << "";
        QTest::newRow("Ctrl+V is code 22") << int(Qt::Key_V) << ctrl << "v" << int('V') << "\x16";
        QTest::newRow("Ctrl+Enter is code 10")
            << int(Qt::Key_Return) << ctrl << "\r" << int(vk::enter) << "\n";
        QTest::newRow("Ctrl+5 types nothing") << int(Qt::Key_5) << ctrl << "5" << int('5') << "";
        QTest::newRow("Alt+5 types nothing")
            << int(Qt::Key_5) << int(Qt::AltModifier) << "5" << int('5') << "";
        QTest::newRow("AltGr character")
            << int(Qt::Key_At) << int(Qt::GroupSwitchModifier) << "@" << int('2') << "@";
        QTest::newRow("F5") << int(Qt::Key_F5) << 0 << "" << vk::f1 + 4 << "";
        QTest::newRow("Shift alone")
            << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << "" << int(vk::shift) << "";
    }
    void keys_arrive_with_windows_codes() {
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(int, virtualKey);
        QFETCH(QString, typed);
        const QKeyEvent event(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers), text);
        QCOMPARE(int(vantrel::virtualKeyCode(event)), virtualKey);
        QCOMPARE(vantrel::typedCharacters(event), typed);
    }
};

VANTREL_QT_TEST(QtKeyboard);
#include "keyboard_test.moc"
