// Keys through the real Qt window on the offscreen platform: the keyboard's events reach the
// form with their Windows codes and characters, and the keypad's keys highlight their buttons.
#include "display/virtual_key_codes.h"
#include "tests/support/qt_test_main.h"
#include "tests/support/qt_window_fixture.h"
#include "window/layout.h"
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

// Feeds synthetic key events to the calculator window and checks what follows: display text,
// highlighted button, focus, clipboard and state. Events sent to the window handle take Qt's
// normal route to whatever holds the focus, while hand-built events go straight to the display,
// because they carry details such as auto-repeat, scan code or key symbol. Two tests skip delivery
// and ask the conversion functions directly for an event's Windows code and characters. A slot
// ending in _data supplies the rows for the slot of the same name, and its column names and types
// must match the QFETCH lines there.
Q_DECLARE_METATYPE(std::optional<vantrel::Button>)

class QtKeyboard : public vantrel::testing_session::QtWindowFixture {
    Q_OBJECT

private slots:
    // Mixes clicks and keys in one sum, 7 + 5 = 12. After the plus button the typed 5 replaces the
    // 7 instead of making 75, because an operator starts a new entry. The last check expects the
    // same of the result, with startNewEntry left at 1.
    void typical_sequence_adds_seven_and_five() {
        click(Button::Command7);
        QCOMPARE(shown(), QStringLiteral("7"));
        click(Button::Command15);
        type("5");
        QCOMPARE(shown(), QStringLiteral("5"));
        // Press and release are sent apart so that the state between them can be checked. The
        // result 12 is already there on the press, while the highlight, which is the button's
        // default property, lasts until the release.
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
        // The column is optional because many keys highlight nothing. Such rows pass the empty
        // value, and the metatype declaration above the class is what lets Qt Test store this type
        // in a column.
        QTest::addColumn<std::optional<Button>>("highlighted");
        const std::optional<Button> none;
        QTest::newRow("keypad 0") << int(Qt::Key_0) << true << std::optional(Button::Command10);
        QTest::newRow("keypad 5") << int(Qt::Key_5) << true << std::optional(Button::Command5);
        QTest::newRow("keypad 9") << int(Qt::Key_9) << true << std::optional(Button::Command9);
        QTest::newRow("keypad point")
            << int(Qt::Key_Period) << true << std::optional(Button::Command12);
        QTest::newRow("keypad comma of a comma layout")
            << int(Qt::Key_Comma) << true << std::optional(Button::Command12);
        // The same Qt key as the row before, without the keypad modifier. The pair shows that the
        // modifier decides the highlight for a comma, as it does for 5, plus and asterisk further
        // down.
        QTest::newRow("main comma highlights nothing") << int(Qt::Key_Comma) << false << none;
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
        // Return, Esc and Backspace highlight a button without the keypad modifier, unlike the
        // digits and operators. Return shares Command19 with the keypad's Enter.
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
        // Checks every button, so a second highlight fails as well as a missing one. An empty
        // optional equals no button, so the same comparison covers the rows that expect none: for
        // keypad 5 it is true at Command5 alone, for the letter A it is false throughout.
        for (Button b : vantrel::allButtons) {
            QCOMPARE(w().button(b).isDefault(), highlighted == b);
        }
        QTest::keyRelease(w().windowHandle(), k, modifiers);
        for (QPushButton* b : w().findChildren<QPushButton*>()) {
            QVERIFY(!b->isDefault());
        }
    }

    // A held key arrives as one real press, then pairs of release and press marked as auto-repeat,
    // then one real release. One press and three repeats type four characters, 7777. The repeated
    // releases must not end the highlight, or the button would flicker while the key is down.
    void held_key_repeats_its_character_and_releases_once() {
        vantrel::QtDisplayBox& d = w().display();
        // The events are built by hand because QTest::keyPress has no argument for the auto-repeat
        // flag.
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

    // The release has to find the button that its press highlighted, although it names another
    // key. Were it matched by its Qt key, Key_Clear would not lead back to Command5 and the button
    // would stay highlighted.
    void key_release_ends_the_highlight_of_its_press() {
        // Keypad 5 pressed with Num Lock on is Key_5; released after Num Lock went off, the same
        // key reads as Key_Clear.
        vantrel::QtDisplayBox& d = w().display();
        // The scan code is what the two events share to identify the physical key, so it must be
        // the same value in both.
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

    // Runs the overflow check in two ways: by giving the display the focus and by releasing a key.
    // The size of the number is not what trips it, since 3e2 is just 300 and another test here
    // shows 12345 without a lock.
    void key_release_runs_the_overflow_check() {
        setClipboard(QStringLiteral("3e2"));
        click(Button::Command21);
        // PASTE keeps the focus after its click, so clicking into the display is a real change of
        // focus. The click goes to the viewport because that is the child widget of a Qt scroll
        // area that receives the mouse.
        QTest::mouseClick(w().display().viewport(), Qt::LeftButton);
        QCOMPARE(shown(), QStringLiteral("OVERLFLOW"));
        key(Qt::Key_Escape);
        // The text is set directly, so no keystroke has led to a check yet. Shift types no
        // character, which leaves its release as the sole cause of the lock: the press still shows
        // 1e5.
        w().setDisplayText(U"1e5");
        QTest::keyPress(w().windowHandle(), Qt::Key_Shift);
        QCOMPARE(shown(), QStringLiteral("1e5"));
        QTest::keyRelease(w().windowHandle(), Qt::Key_Shift);
        QCOMPARE(shown(), QStringLiteral("OVERLFLOW"));
        QVERIFY(allLocked());
    }

    // The highlight uses Qt's default property, and in a Qt dialog Enter presses the default
    // button. Keypad 1 is therefore still held down, with Command1 highlighted, while Return is
    // typed, and the display must keep its single 1.
    void enter_typed_while_a_button_is_highlighted_clicks_no_button() {
        QTest::keyPress(w().windowHandle(), Qt::Key_1, Qt::KeypadModifier);
        QVERIFY(w().button(Button::Command1).isDefault());
        key(Qt::Key_Return);
        QCOMPARE(shown(), QStringLiteral("1"));
        QTest::keyRelease(w().windowHandle(), Qt::Key_1, Qt::KeypadModifier);
    }

    // Follows the caret through the edits: Home and Delete turn 12345 into 2345, two steps right
    // put the caret behind 23, and the 9 typed there gives 23945. A digit thus goes in at the
    // caret and not at the end.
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
        // Shift+Left selects the final 5, so that Shift+Delete, a usual cut shortcut in Qt text
        // widgets, would have something to cut. Neither the display nor the clipboard may change.
        key(Qt::Key_Left, Qt::ShiftModifier);
        key(Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(shown(), QStringLiteral("23945"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    }

    // Text from an input method comes without key events, so it needs its own way through the
    // filter. While it is being composed, the form's text stays 0; the commit is what counts.
    void input_method_commits_pass_the_keystroke_filter() {
        QInputMethodEvent composing(QStringLiteral("4"), {});
        QApplication::sendEvent(&w().display(), &composing);
        QCOMPARE(w().text(), vantrel::Text(U"0"));
        QInputMethodEvent commit;
        // The committed string is handled character by character: 4 is typed, x is refused, 2
        // makes 42 and + becomes a pending addition. Typing 1 and Enter then gives 43, which
        // proves that the plus acted as an operator.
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
        // Modifiers travel as int, since the column is an int and the test turns them back into Qt
        // flags.
        const int keypad = Qt::KeypadModifier;
        const int ctrl = Qt::ControlModifier;
        // A digit's key sends the digit's character code, a letter's key its capital's.
        QTest::newRow("main 7") << int(Qt::Key_7) << 0 << "7" << int('7') << "7";
        QTest::newRow("keypad 7") << int(Qt::Key_7) << keypad << "7" << vk::numpad0 + 7 << "7";
        // With Num Lock off the key reads as Home. The keypad modifier is still set, but the
        // expected code is that of Home and not a numpad digit.
        QTest::newRow("keypad 7, Num Lock off")
            << int(Qt::Key_Home) << keypad << "" << int(vk::home) << "";
        QTest::newRow("main Enter") << int(Qt::Key_Return) << 0 << "\r" << int(vk::enter) << "\r";
        QTest::newRow("keypad Enter")
            << int(Qt::Key_Enter) << keypad << "\r" << int(vk::enter) << "\r";
        QTest::newRow("main plus, shifted")
            << int(Qt::Key_Plus) << int(Qt::ShiftModifier) << "+" << int(vk::oemPlus) << "+";
        QTest::newRow("keypad plus") << int(Qt::Key_Plus) << keypad << "+" << int(vk::add) << "+";
        // The code belongs to the physical key, here the 8 that gives an asterisk with Shift,
        // while the typed character stays the asterisk. The keypad's asterisk has a key and a code
        // of its own.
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
        // The event does carry a character, 0x7f, and it has to be dropped. Passed on, Delete
        // would count as typing.
        QTest::newRow("Delete types nothing")
            << int(Qt::Key_Delete) << 0 << "\x7f" << int(vk::del) << "";
        // The event's text is a plain v, so the control character has to be worked out from the
        // key: V is 86, and 86 - 64 = 22, or 0x16. In the next row Enter's 13 becomes 10 under
        // Ctrl.
        QTest::newRow("Ctrl+V is code 22") << int(Qt::Key_V) << ctrl << "v" << int('V') << "\x16";
        QTest::newRow("Ctrl+Enter is code 10")
            << int(Qt::Key_Return) << ctrl << "\r" << int(vk::enter) << "\n";
        QTest::newRow("Ctrl+5 types nothing") << int(Qt::Key_5) << ctrl << "5" << int('5') << "";
        QTest::newRow("Alt+5 types nothing")
            << int(Qt::Key_5) << int(Qt::AltModifier) << "5" << int('5') << "";
        // AltGr is needed to type characters on many layouts, so its text is kept, whereas plain
        // Alt in the row above drops the 5.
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
        // The event is never sent. Both functions work from the event alone, so the result does
        // not depend on focus, lock or display.
        const QKeyEvent event(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers), text);
        QCOMPARE(int(vantrel::virtualKeyCode(event)), virtualKey);
        QCOMPARE(vantrel::typedCharacters(event), typed);
    }

    // Qt 6.4 on Wayland gives keypad keys no keypad modifier; their key symbol names them there, as
    // it does on X11.
    void keypad_keys_are_known_by_their_key_symbol_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<uint>("keySymbol");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("virtualKey");
        // The Qt key and the text are the same as in the row "main 7" below; the symbol alone
        // tells them apart, 0xFFB7 giving numpad0 + 7 and 0x37 giving the code of the character 7.
        QTest::newRow("KP_7") << int(Qt::Key_7) << 0xFFB7u << "7" << vk::numpad0 + 7;
        QTest::newRow("KP_Separator") << int(Qt::Key_Comma) << 0xFFACu << "," << int(vk::separator);
        QTest::newRow("KP_Decimal") << int(Qt::Key_Period) << 0xFFAEu << "." << int(vk::decimal);
        QTest::newRow("KP_Enter") << int(Qt::Key_Enter) << 0xFF8Du << "\r" << int(vk::enter);
        QTest::newRow("KP_Add") << int(Qt::Key_Plus) << 0xFFABu << "+" << int(vk::add);
        QTest::newRow("KP_Divide") << int(Qt::Key_Slash) << 0xFFAFu << "/" << int(vk::divide);
        QTest::newRow("KP_Home") << int(Qt::Key_Home) << 0xFF95u << "" << int(vk::home);
        QTest::newRow("main 7") << int(Qt::Key_7) << 0x37u << "7" << int('7');
        QTest::newRow("main comma") << int(Qt::Key_Comma) << 0x2Cu << "," << int(vk::oemComma);
    }
    void keypad_keys_are_known_by_their_key_symbol() {
        QFETCH(int, qtKey);
        QFETCH(uint, keySymbol);
        QFETCH(QString, text);
        QFETCH(int, virtualKey);
        // The arguments after the modifiers are scan code, native virtual key, which holds the key
        // symbol here, and native modifiers. With NoModifier and a scan code of 0, the symbol is
        // the one sign of the keypad.
        const QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier, 0, keySymbol, 0, text);
        QCOMPARE(int(vantrel::virtualKeyCode(event)), virtualKey);
    }

    void keypad_keys_without_the_keypad_modifier_type_and_highlight() {
        vantrel::QtDisplayBox& d = w().display();
        constexpr quint32 keypad5ScanCode = 84;
        // This local helper hides the fixture's key() inside the method. Its events all carry the
        // same scan code, so each key is released before the next one is pressed.
        const auto key = [&](QEvent::Type type, Qt::Key qtKey, quint32 keySymbol,
                             const QString& text) {
            QKeyEvent event(type, qtKey, Qt::NoModifier, keypad5ScanCode, keySymbol, 0, text);
            QApplication::sendEvent(&d, &event);
        };
        const auto tap = [&](Qt::Key qtKey, quint32 keySymbol, const QString& text) {
            key(QEvent::KeyPress, qtKey, keySymbol, text);
            key(QEvent::KeyRelease, qtKey, keySymbol, text);
        };
        tap(Qt::Key_1, 0xFFB1, QStringLiteral("1"));
        // The keypad's comma must arrive as a decimal point although the event's text is a comma
        // and no modifier marks it. The final 1.5 depends on it; a refused comma would leave 15.
        tap(Qt::Key_Comma, 0xFFAC, QStringLiteral(","));
        key(QEvent::KeyPress, Qt::Key_5, 0xFFB5, QStringLiteral("5"));
        QVERIFY(w().button(Button::Command5).isDefault());
        key(QEvent::KeyRelease, Qt::Key_5, 0xFFB5, QStringLiteral("5"));
        QVERIFY(!w().button(Button::Command5).isDefault());
        QCOMPARE(shown(), QStringLiteral("1.5"));
    }

    // X11 names the keypad's decimal key KP_Decimal where it types "." and KP_Separator where it
    // types "," (a German layout); Qt gives both the keypad modifier.
    void keypad_decimal_key_types_a_point_whatever_the_layout_data() {
        QTest::addColumn<QString>("keys"); // k: the keypad's decimal key, typing ","
        QTest::addColumn<QString>("display");
        // Traced: 1, point and 5 give 1.5, plus and 1 follow, and Enter shows 2.5. In the row
        // after the next, 1k5k2 drops its second point and goes on with the 2, giving 1.52.
        QTest::newRow("1 , 5 + 1 Enter") << QStringLiteral("1k5+1=") << QStringLiteral("2.5");
        QTest::newRow("point first") << QStringLiteral("k5") << QStringLiteral("0.5");
        QTest::newRow("second point is refused")
            << QStringLiteral("1k5k2") << QStringLiteral("1.52");
        QTest::newRow("main comma stays refused") << QStringLiteral("1,5") << QStringLiteral("15");
    }
    void keypad_decimal_key_types_a_point_whatever_the_layout() {
        QFETCH(QString, keys);
        QFETCH(QString, display);
        for (const QChar c : keys) {
            vantrel::QtDisplayBox& d = w().display();
            const auto send = [&](Qt::Key key, Qt::KeyboardModifiers modifiers,
                                  const QString& text) {
                QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
                QApplication::sendEvent(&d, &press);
                QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
                QApplication::sendEvent(&d, &release);
            };
            if (c == u'k') {
                send(Qt::Key_Comma, Qt::KeypadModifier, QStringLiteral(","));
            } else if (c == u'=') {
                send(Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
            } else if (c == u'+') {
                send(Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+"));
            } else if (c == u',') {
                send(Qt::Key_Comma, Qt::NoModifier, QStringLiteral(","));
            } else {
                // Qt numbers its digit keys in sequence, so 5 becomes Key_0 + 5. A character that
                // is neither a digit nor handled above would give -1 here and so a wrong key; rows
                // must keep to digits, k, =, + and the comma.
                send(Qt::Key(Qt::Key_0 + c.digitValue()), Qt::KeypadModifier, QString(c));
            }
        }
        QCOMPARE(shown(), display);
    }

    // A key that the display takes, typed while a button holds the focus, first gives the focus
    // to the display (its GotFocus normalises it), then acts as typed there; the space bar
    // presses the button, Tab walks on and a letter stays with the button.
    void key_on_a_button_goes_to_the_display_data() {
        QTest::addColumn<QString>("before"); // clicks by caption; "P": PASTE "pasted"; "T": Tab
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("focus"); // "display" or the caption of the focused button
        QTest::newRow("digit after the point button")
            << QStringLiteral("1.") << QString() << QStringLiteral("5") << QStringLiteral("1.5")
            << QStringLiteral("display");
        QTest::newRow("operation after a paste")
            << QStringLiteral("P") << QStringLiteral("40") << QStringLiteral("+2\r")
            << QStringLiteral("42") << QStringLiteral("display");
        // The order matters: taking the focus first turns 007 into 7, then the 5 is added, giving
        // 75. Typing before the normalisation would add the 5 to 007 instead.
        QTest::newRow("pasted text is normalised first")
            << QStringLiteral("P") << QStringLiteral("007") << QStringLiteral("5")
            << QStringLiteral("75") << QStringLiteral("display");
        QTest::newRow("digit and Enter on a tabbed button")
            << QStringLiteral("T") << QString() << QStringLiteral("5\r") << QStringLiteral("5")
            << QStringLiteral("display");
        QTest::newRow("chain finished on a tabbed button")
            << QStringLiteral("7+T") << QString() << QStringLiteral("5\r") << QStringLiteral("12")
            << QStringLiteral("display");
        QTest::newRow("Backspace after a paste")
            << QStringLiteral("P") << QStringLiteral("123") << QStringLiteral("\b")
            << QStringLiteral("12") << QStringLiteral("display");
        // Two Tabs reach the button 2, and the space bar clicks it, so a 2 appears instead of the
        // space going to the display.
        QTest::newRow("space presses the button")
            << QStringLiteral("TT") << QString() << QStringLiteral(" ") << QStringLiteral("2")
            << QStringLiteral("display");
        // The unchanged 007 is the proof that the focus never moved, since the display would have
        // normalised it to 7.
        QTest::newRow("a letter stays with the button")
            << QStringLiteral("P") << QStringLiteral("007") << QStringLiteral("a")
            << QStringLiteral("007") << QStringLiteral("PASTE");
    }
    void key_on_a_button_goes_to_the_display() {
        QFETCH(QString, before);
        QFETCH(QString, pasted);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, focus);
        // The clipboard is filled before the clicks, because PASTE reads it when it is clicked.
        setClipboard(pasted);
        for (const QChar c : before) {
            if (c == u'P') {
                click(Button::Command21);
            } else if (c == u'T') {
                key(Qt::Key_Tab);
            } else {
                for (const vantrel::layout::ButtonLayout& entry : vantrel::layout::buttons) {
                    if (QString::fromLatin1(entry.caption) == QString(c)) {
                        click(entry.button);
                    }
                }
            }
        }
        // A precondition of the test: if the display already had the focus, the keys would land
        // there anyway and the handover would go untested.
        QVERIFY(focusWidget() != &w().display());
        type(keys.toLatin1().constData());
        // The fetched column hides the fixture's shown() in this method, so the text is read from
        // the display itself.
        QCOMPARE(w().display().toPlainText(), shown);
        const auto* focusedButton = qobject_cast<const QPushButton*>(focusWidget());
        QCOMPARE(focusWidget() == &w().display() ? QStringLiteral("display")
                 : focusedButton                 ? focusedButton->text()
                                                 : QStringLiteral("other"),
                 focus);
    }

    void tab_walks_on_from_a_button() {
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        QCOMPARE(focusWidget(), &w().button(Button::Command2));
    }

    // The press starts on a button, and the display must take the focus before the key acts. The
    // release then goes to the display as well, which ends the highlight there.
    void keypad_key_on_a_button_highlights_its_button_from_the_display() {
        key(Qt::Key_Tab);
        QTest::keyPress(w().windowHandle(), Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(focusWidget(), &w().display());
        QVERIFY(w().button(Button::Command15).isDefault());
        QTest::keyRelease(w().windowHandle(), Qt::Key_Plus, Qt::KeypadModifier);
        QVERIFY(!w().button(Button::Command15).isDefault());
    }

    // Each chord runs what clicking its button runs, only while the button is enabled, without
    // the button taking the focus: COPY gives the focus to the display, PASTE leaves it where it
    // was; its character never reaches the keystroke filter.
    void chords_run_copy_paste_and_exit_data() {
        QTest::addColumn<QString>("before"); // typed keys; "P": click PASTE; "T": Tab; "L": lock
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("focus"); // "display" or the caption of the focused button
        QTest::addColumn<QString>("typedAfter");
        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        // The clipboard starts as 3.5, so a copy shows up as 12 in it, and a chord that does
        // nothing leaves 3.5. The last column is the display after one more 3, for example 12
        // becoming 123.
        QTest::newRow("Ctrl+C copies")
            << QStringLiteral("12") << int(Qt::Key_C) << ctrl << QStringLiteral("12")
            << QStringLiteral("12") << QStringLiteral("display") << QStringLiteral("123");
        QTest::newRow("Ctrl+Insert copies")
            << QStringLiteral("12") << int(Qt::Key_Insert) << ctrl << QStringLiteral("12")
            << QStringLiteral("12") << QStringLiteral("display") << QStringLiteral("123");
        QTest::newRow("Ctrl+V pastes, typing goes on")
            << QStringLiteral("12") << int(Qt::Key_V) << ctrl << QStringLiteral("3.5")
            << QStringLiteral("3.5") << QStringLiteral("display") << QStringLiteral("3.53");
        QTest::newRow("Shift+Insert pastes")
            << QStringLiteral("12") << int(Qt::Key_Insert) << shift << QStringLiteral("3.5")
            << QStringLiteral("3.5") << QStringLiteral("display") << QStringLiteral("3.53");
        QTest::newRow("Ctrl+V on 0 pastes")
            << QStringLiteral("") << int(Qt::Key_V) << ctrl << QStringLiteral("3.5")
            << QStringLiteral("3.5") << QStringLiteral("display") << QStringLiteral("3.53");
        // Compare with the next row: from the same start, Ctrl+V leaves the focus on PASTE while
        // Ctrl+C moves it to the display.
        QTest::newRow("Ctrl+V after a paste keeps the focus on PASTE")
            << QStringLiteral("P") << int(Qt::Key_V) << ctrl << QStringLiteral("3.5")
            << QStringLiteral("3.5") << QStringLiteral("PASTE") << QStringLiteral("3.53");
        QTest::newRow("Ctrl+C after a paste copies as COPY does")
            << QStringLiteral("P") << int(Qt::Key_C) << ctrl << QStringLiteral("3.5")
            << QStringLiteral("3.5") << QStringLiteral("display") << QStringLiteral("3.53");
        QTest::newRow("Ctrl+V with a button focused")
            << QStringLiteral("12T") << int(Qt::Key_V) << ctrl << QStringLiteral("3.5")
            << QStringLiteral("3.5") << QStringLiteral("1") << QStringLiteral("3.53");
        QTest::newRow("Ctrl+C with a button focused gives the display the focus, as COPY does")
            << QStringLiteral("12T") << int(Qt::Key_C) << ctrl << QStringLiteral("12")
            << QStringLiteral("12") << QStringLiteral("display") << QStringLiteral("123");
        QTest::newRow("Shift+Insert with a button focused")
            << QStringLiteral("12T") << int(Qt::Key_Insert) << shift << QStringLiteral("3.5")
            << QStringLiteral("3.5") << QStringLiteral("1") << QStringLiteral("3.53");
        // The windows take the chords of their one table, not every key that a platform binds.
        QTest::newRow("F16, a Copy key of some platforms, is no chord")
            << QStringLiteral("12") << int(Qt::Key_F16) << 0 << QStringLiteral("12")
            << QStringLiteral("3.5") << QStringLiteral("display") << QStringLiteral("123");
        QTest::newRow("F18, a Paste key of some platforms, is no chord")
            << QStringLiteral("12") << int(Qt::Key_F18) << 0 << QStringLiteral("12")
            << QStringLiteral("3.5") << QStringLiteral("display") << QStringLiteral("123");
        // The modifiers have to match exactly; an extra Shift makes Ctrl+V an ordinary key that
        // neither pastes nor types.
        QTest::newRow("Ctrl+Shift+V is no chord")
            << QStringLiteral("12") << int(Qt::Key_V) << (ctrl | shift) << QStringLiteral("12")
            << QStringLiteral("3.5") << QStringLiteral("display") << QStringLiteral("123");
        QTest::newRow("Ctrl+C while locked does nothing")
            << QStringLiteral("L") << int(Qt::Key_C) << ctrl << QStringLiteral("OVERLFLOW")
            << QStringLiteral("3.5") << QStringLiteral("display") << QStringLiteral("OVERLFLOW");
        QTest::newRow("Ctrl+V while locked does nothing")
            << QStringLiteral("L") << int(Qt::Key_V) << ctrl << QStringLiteral("OVERLFLOW")
            << QStringLiteral("3.5") << QStringLiteral("display") << QStringLiteral("OVERLFLOW");
    }
    void chords_run_copy_paste_and_exit() {
        QFETCH(QString, before);
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(QString, shown);
        QFETCH(QString, clipboard);
        QFETCH(QString, focus);
        QFETCH(QString, typedAfter);
        setClipboard(QStringLiteral("3.5"));
        for (const QChar c : before) {
            if (c == u'P') {
                click(Button::Command21);
            } else if (c == u'T') {
                key(Qt::Key_Tab);
            } else if (c == u'L') {
                // The product, 9999999800000001, has 16 digits and brings on the overflow lock.
                type("99999999*99999999\r");
            } else {
                type(QString(c).toLatin1().constData());
            }
        }
        key(Qt::Key(qtKey), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w().display().toPlainText(), shown);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        const QWidget* focused = focusWidget();
        const auto* focusedButton = qobject_cast<const QPushButton*>(focused);
        QCOMPARE(focused == &w().display() ? QStringLiteral("display")
                 : focusedButton           ? focusedButton->text()
                                           : QStringLiteral("other"),
                 focus);
        // One more digit shows that typing goes on properly after the chord. Where a button still
        // has the focus, this also relies on the handover to the display: 3.5 becomes 3.53 with
        // PASTE focused. Under the lock the digit is refused.
        type("3");
        QCOMPARE(w().display().toPlainText(), typedAfter);
    }

    void quit_chord_ends_the_program_in_any_state_data() {
        QTest::addColumn<QString>("before");
        QTest::newRow("at start") << QStringLiteral("");
        QTest::newRow("locked") << QStringLiteral("99999999*99999999\r");
    }
    // Ctrl+Q has to work under the overflow lock too, where Ctrl+C and Ctrl+V do nothing. Both the
    // form's unloaded state and the hidden window are checked.
    void quit_chord_ends_the_program_in_any_state() {
        QFETCH(QString, before);
        type(before.toLatin1().constData());
        key(Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(w().unloaded());
        QVERIFY(!w().isVisible());
    }
};

// The moc output is included after this because the class with Q_OBJECT is defined in a .cpp file,
// and the generated code needs the full class definition before it.
VANTREL_QT_TEST(QtKeyboard);
#include "keyboard_test.moc"
