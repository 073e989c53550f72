// The real Qt window, driven through its widgets on the offscreen platform: the controls must
// deliver the events the form expects and look as the layout table says.
#include "tests/support/qt_test_main.h"
#include "tests/support/qt_window_fixture.h"
#include "window/layout.h"
#include "window/qt/qt_keys.h"
#include "window/qt/qt_text.h"
#include "window/qt/qt_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QImage>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

using vantrel::Button;
using vantrel::QtWindow;
namespace layout = vantrel::layout;

Q_DECLARE_METATYPE(vantrel::Button)

namespace {

// The 15 is the number of twips to a pixel: 4530 twips are 302 pixels. Each value is cut to a
// whole pixel on its own.
QRect pixels(const layout::Rect& r) {
    return {r.left / 15, r.top / 15, r.width / 15, r.height / 15};
}

QColor colour(const layout::Rgb& rgb) {
    return {rgb.red, rgb.green, rgb.blue};
}

// The colour of a grabbed image at a logical pixel, whatever the scale factor.
QColor logicalPixel(const QImage& image, int x, int y) {
    // With a scale of 1.5 the logical point (3, 3) lands on 4.5 and is read at device pixel 4.
    const qreal scale = image.devicePixelRatio();
    return image.pixelColor(int(x * scale), int(y * scale));
}

} // namespace

// Input goes in as a user's would, through button clicks, key events at the window or events sent
// to the display, and the outcome is read from the text shown, the default marks, the focus and
// the engine state. Two behaviours recur: the display's text is normalised or checked when the
// focus returns to it, and a held key marks its button as the default. Text written with setText()
// or pasted stays as it is until such an event.
class QtWindowTest : public vantrel::testing_session::QtWindowFixture {
    Q_OBJECT

private slots:
    void start_shows_zero_with_the_caret_after_it() {
        QCOMPARE(shown(), QStringLiteral("0"));
        QCOMPARE(w().text(), vantrel::Text(U"0"));
        // The caret must stand behind the "0", at position 1.
        QCOMPARE(w().display().textCursor().position(), 1);
        QCOMPARE(focusWidget(), &w().display());
        QVERIFY(allEnabled());
        for (QPushButton* b : w().findChildren<QPushButton*>()) {
            QVERIFY2(!b->isDefault(), qPrintable(b->text()));
        }
    }

    void typical_sequence_adds_seven_and_five() {
        click(Button::Command7);
        QCOMPARE(shown(), QStringLiteral("7"));
        click(Button::Command15);
        // The digit after the plus starts the second operand, so the display shows "5" and not
        // "75".
        type("5");
        QCOMPARE(shown(), QStringLiteral("5"));
        // Press and release are sent apart to look at the window while the key is down: the sum is
        // there at the press, and the highlight lasts until the release. The event enters at the
        // window and Qt hands it to the focus widget.
        QTest::keyPress(w().windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(shown(), QStringLiteral("12"));
        QVERIFY(w().button(Button::Command19).isDefault());
        QTest::keyRelease(w().windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!w().button(Button::Command19).isDefault());
        // After a result the next digit begins a new number instead of being added behind the
        // "12".
        QCOMPARE(w().state().startNewEntry, 1);
    }

    void overflow_locks_the_keypad_until_cleared_data() {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("c button") << false;
        QTest::newRow("Esc key") << true;
    }
    void overflow_locks_the_keypad_until_cleared() {
        QFETCH(bool, byEsc);
        // The product is 9999999800000001, sixteen digits long. The carriage return plays Enter
        // and asks for the result.
        type("99999999*99999999\r");
        QCOMPARE(shown(), QStringLiteral("OVERLFLOW"));
        QVERIFY(allLocked());
        click(Button::Command1);
        QCOMPARE(shown(), QStringLiteral("OVERLFLOW"));
        // The lock must hold on each route: a button, typed characters, and the caret and delete
        // keys, which type no character.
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
        // A working digit button shows that the engine itself is unlocked, and that "4" replaces
        // the "0" rather than following it.
        click(Button::Command4);
        QCOMPARE(shown(), QStringLiteral("4"));
    }

    void division_by_zero_shows_its_message_whole_data() {
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("buttons 5 / 0 +") << false;
        QTest::newRow("keys 8 / 0 Enter") << true;
    }
    void division_by_zero_shows_its_message_whole() {
        QFETCH(bool, byKeys);
        if (byKeys) {
            type("8/0\r");
        } else {
            // The buttons are 5, divide, 0 and plus. The division is carried out when the next
            // operator arrives, as it is by Enter in the other row.
            clickAll({Button::Command5, Button::Command17, Button::Command10, Button::Command15});
        }
        QCOMPARE(shown(), QStringLiteral("CANNOT DIVIDE BY ZERO"));
        // Unlike an overflow, a division by zero does not lock the keypad.
        QVERIFY(allEnabled());
        // Readable whole: a smaller font, one line, nothing beyond the box's width.
        vantrel::QtDisplayBox& d = w().display();
        // The message has 21 characters, more than the display font can show on one line, so the
        // box has to step down to a smaller size.
        QVERIFY(d.font().pointSizeF() < layout::displayFontPoints);
        QCOMPARE(d.document()->firstBlock().layout()->lineCount(), 1);
        const qreal width = QFontMetricsF(d.font()).horizontalAdvance(shown());
        // The document keeps its margin on both sides of the text, so the room for a line is the
        // viewport's width less twice that margin.
        QVERIFY(width <= d.viewport()->width() - 2 * d.document()->documentMargin());
        click(Button::Command3);
        QCOMPARE(shown(), QStringLiteral("3"));
        // The smaller font belongs to the message alone; the next number must get the full size
        // back.
        QCOMPARE(d.font().pointSizeF(), layout::displayFontPoints);
    }

    // Fifteen characters is the length to which a long paste is cut when the focus returns, so
    // numbers of that length have to fit at the full font size.
    void numbers_of_fifteen_characters_keep_the_display_font_data() {
        QTest::addColumn<QString>("number");
        QTest::newRow("fifteen eights") << QStringLiteral("888888888888888");
        QTest::newRow("negative with a point") << QStringLiteral("-8888888888888.");
        QTest::newRow("fourteen zeros and a point") << QStringLiteral("0.0000000000008");
    }
    void numbers_of_fifteen_characters_keep_the_display_font() {
        QFETCH(QString, number);
        w().setText(vantrel::textFromQString(number));
        QCOMPARE(shown(), number);
        QCOMPARE(w().display().font().pointSizeF(), layout::displayFontPoints);
        QCOMPARE(w().display().document()->firstBlock().layout()->lineCount(), 1);
    }

    void copy_puts_the_normalised_display_on_the_clipboard_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("copied");
        QTest::newRow("12 stays 12") << QStringLiteral("12") << QStringLiteral("12");
        QTest::newRow("007 becomes 7") << QStringLiteral("007") << QStringLiteral("7");
        // The "E" makes the copy button's check lock the keypad, so what reaches the clipboard is
        // the word then shown, not "2E5".
        QTest::newRow("2E5 locks") << QStringLiteral("2E5") << QStringLiteral("OVERLFLOW");
    }
    void copy_puts_the_normalised_display_on_the_clipboard() {
        QFETCH(QString, pasted);
        QFETCH(QString, copied);
        setClipboard(pasted);
        click(Button::Command21);
        // The paste itself changes nothing: "007" is shown as it came. The copy button does the
        // normalising, first in the display and then on the clipboard.
        QCOMPARE(shown(), pasted);
        // The focus stays on the paste button, so the display's focus handling has not yet run and
        // cannot be what turns "007" into "7".
        QCOMPARE(focusWidget(), &w().button(Button::Command21));
        // Replaces the pasted text, so that the comparison below can only succeed if the copy
        // button wrote to the clipboard.
        setClipboard(QStringLiteral("something else"));
        click(Button::Command20);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QCOMPARE(shown(), copied);
    }

    // The second column is the display once the focus is back. "abc" has no number in it and reads
    // as 0, "12.5abc" and the two lines stay whole, and the long number is cut to its first
    // fifteen characters, point included.
    void paste_puts_the_clipboard_text_into_the_display_unchecked_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("afterFocusReturn");
        QTest::newRow("text with a point stays")
            << QStringLiteral("12.5abc") << QStringLiteral("12.5abc");
        QTest::newRow("letters read as 0") << QStringLiteral("abc") << QStringLiteral("0");
        QTest::newRow("long text is cut when the focus returns")
            << QStringLiteral("1234567890.1234567890") << QStringLiteral("1234567890.1234");
        QTest::newRow("several lines") << QStringLiteral("1.5\n2") << QStringLiteral("1.5\n2");
    }
    void paste_puts_the_clipboard_text_into_the_display_unchecked() {
        QFETCH(QString, clipboard);
        QFETCH(QString, afterFocusReturn);
        setClipboard(clipboard);
        click(Button::Command21);
        QCOMPARE(shown(), clipboard);
        // The click moves the focus from the paste button to the display, and that is what sets
        // off the rewriting.
        QTest::mouseClick(w().display().viewport(), Qt::LeftButton);
        QCOMPARE(shown(), afterFocusReturn);
    }

    // Pasted text must count as an entry although no digit was typed: 7 + 5 gives 12, just as with
    // the 5 key.
    void paste_makes_the_clipboard_text_the_second_operand() {
        click(Button::Command7);
        click(Button::Command15);
        setClipboard(QStringLiteral("5"));
        click(Button::Command21);
        click(Button::Command19);
        QCOMPARE(shown(), QStringLiteral("12"));
    }

    void paste_without_text_on_the_clipboard_leaves_the_display() {
        click(Button::Command9);
        QGuiApplication::clipboard()->clear();
        click(Button::Command21);
        QCOMPARE(shown(), QStringLiteral("9"));
        // The clipboard now holds something, but no text, which is a different case from an empty
        // one. setMimeData() takes ownership of the object, so it is not deleted here.
        auto* image = new QMimeData;
        image->setData(QStringLiteral("image/png"), QByteArray("not text"));
        QGuiApplication::clipboard()->setMimeData(image);
        click(Button::Command21);
        QCOMPARE(shown(), QStringLiteral("9"));
    }

    void pasted_text_keeps_every_character_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("expected");
        // The two halves together are U+1D7D8: 0x10000 + 0x35 * 0x400 + 0x3D8.
        const QChar high(0xD835);
        const QChar low(0xDFD8);
        QTest::newRow("character beyond the BMP")
            << (QStringLiteral("1") + high + low) << (QStringLiteral("1") + high + low);
        // Half a pair is no character of its own and cannot be held as a code point, so it comes
        // back as U+FFFD. The characters around it must be untouched.
        QTest::newRow("unpaired high surrogate")
            << (QStringLiteral("1") + high + QStringLiteral("2")) << QStringLiteral("1\uFFFD2");
        QTest::newRow("unpaired low surrogate at the end")
            << (QStringLiteral("12") + low) << QStringLiteral("12\uFFFD");
        QTest::newRow("no-break space and right-to-left mark")
            << QStringLiteral("1\u00A02\u200F") << QStringLiteral("1\u00A02\u200F");
        // The NUL sits between other characters, so any step that treats the text as ending at a
        // zero would lose the rest.
        QTest::newRow("NUL and control characters")
            << QStringLiteral("1") + QChar(0) + QStringLiteral("\x01\x7f")
            << QStringLiteral("1") + QChar(0) + QStringLiteral("\x01\x7f");
    }
    void pasted_text_keeps_every_character() {
        QFETCH(QString, clipboard);
        QFETCH(QString, expected);
        setClipboard(clipboard);
        click(Button::Command21);
        // Read through text(), the form's own view of the display, and turned back to UTF-16 for
        // the comparison.
        QCOMPARE(vantrel::textToQString(w().text()), expected);
        click(Button::Command20);
        QCOMPARE(QGuiApplication::clipboard()->text().size() <= 15, true);
    }

    void written_text_reads_back_exactly() {
        // Three kinds of line break and one character outside the BMP. The text box keeps a single
        // form of line break, so the window has to remember how each was written to give back the
        // same text.
        const vantrel::Text written = U"1\r\n2\r3\u2028\U0001D7D8";
        w().setText(written);
        QCOMPARE(w().text(), written);
        w().setSelStart(written.size());
        // characterCount() includes the closing paragraph separator that a document always has, so
        // the last caret position is one less. setSelStart() counts the form's characters and must
        // still arrive at that end.
        QCOMPARE(w().display().textCursor().position(),
                 w().display().document()->characterCount() - 1);
    }

    void display_holds_at_most_its_character_limit() {
        setClipboard(QString(40000, QChar(u'7')));
        click(Button::Command21);
        // The limit applies to the paste itself. The cut to fifteen characters comes later, when
        // the focus returns.
        QCOMPARE(w().text().size(), vantrel::layout::displayMaxLength);
        QTest::mouseClick(w().display().viewport(), Qt::LeftButton);
        QCOMPARE(shown(), QStringLiteral("777777777777777"));
    }

    void long_paste_keeps_its_first_characters_whole_data() {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("beyond the BMP") << QString::fromUcs4(U"\U0001F600");
        QTest::newRow("mixed") << QString::fromUcs4(U"7\U0001F600");
        // The \U escape takes exactly eight digits, so this pattern is one character beyond the
        // BMP followed by two sevens.
        QTest::newRow("mixed, odd start") << QString::fromUcs4(U"\U0001F60077");
    }

    // The limit counts code points. Such a character takes two UTF-16 units, so a cut made by
    // units would keep too few characters or split a pair; the three patterns place the pairs
    // differently around the cut.
    void long_paste_keeps_its_first_characters_whole() {
        QFETCH(QString, pattern);
        const std::u32string codePoints = pattern.toStdU32String();
        vantrel::Text expected;
        // Twice the limit guarantees that something must be cut. The same string then shrinks to
        // the limit and serves as the expected text.
        while (expected.size() < 2 * vantrel::layout::displayMaxLength) {
            expected += codePoints;
        }
        setClipboard(QString::fromStdU32String(expected));
        expected.resize(vantrel::layout::displayMaxLength);
        click(Button::Command21);
        QCOMPARE(w().text(), expected);
    }

    // For digits and operators the keypad modifier decides: keypad 5 marks Command5, the 5 of the
    // main block nothing. Enter, Esc and Backspace mark their buttons without it.
    void keypad_key_highlights_its_button_while_held_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<int>("highlighted"); // 0: none
        QTest::newRow("keypad 0") << int(Qt::Key_0) << true << 10;
        QTest::newRow("keypad 5") << int(Qt::Key_5) << true << 5;
        QTest::newRow("keypad 9") << int(Qt::Key_9) << true << 9;
        QTest::newRow("keypad point") << int(Qt::Key_Period) << true << 12;
        QTest::newRow("keypad plus") << int(Qt::Key_Plus) << true << 15;
        QTest::newRow("keypad minus") << int(Qt::Key_Minus) << true << 14;
        QTest::newRow("keypad times") << int(Qt::Key_Asterisk) << true << 18;
        QTest::newRow("keypad divide") << int(Qt::Key_Slash) << true << 17;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true << 19;
        QTest::newRow("Enter") << int(Qt::Key_Return) << false << 19;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << false << 13;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << false << 16;
        QTest::newRow("main 5 highlights nothing") << int(Qt::Key_5) << false << 0;
        QTest::newRow("main plus highlights nothing") << int(Qt::Key_Plus) << false << 0;
        QTest::newRow("main asterisk highlights nothing") << int(Qt::Key_Asterisk) << false << 0;
        QTest::newRow("letter highlights nothing") << int(Qt::Key_A) << false << 0;
    }
    void keypad_key_highlights_its_button_while_held() {
        QFETCH(int, qtKey);
        QFETCH(bool, keypad);
        QFETCH(int, highlighted);
        const auto k = static_cast<Qt::Key>(qtKey);
        const Qt::KeyboardModifiers modifiers = keypad ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyPress(w().windowHandle(), k, modifiers);
        for (int n = 1; n <= vantrel::buttonCount; ++n) {
            // Going through all the buttons checks that no second one is marked. Buttons are
            // numbered from 1, so an expected 0 matches none and demands that each be unmarked.
            QCOMPARE(w().button(vantrel::buttonFromNumber(n)).isDefault(), n == highlighted);
        }
        QTest::keyRelease(w().windowHandle(), k, modifiers);
        for (QPushButton* b : w().findChildren<QPushButton*>()) {
            QVERIFY(!b->isDefault());
        }
    }

    // A held key arrives as pairs of release and press with the auto-repeat flag set. Each press
    // types its character, so one press and three repeats give "7777", but a repeat's release must
    // not end the highlight.
    void held_key_repeats_its_character_and_releases_once() {
        vantrel::QtDisplayBox& d = w().display();
        const auto send = [&](QEvent::Type type, bool autoRepeat) {
            // Built by hand and sent straight to the display, so that the auto-repeat flag can be
            // set.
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
        // The Qt key differs from the one pressed, so only the scan code, the same in both events,
        // connects the release with Command5. A window that matched by key would leave the button
        // highlighted.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Clear, Qt::KeypadModifier, keypad5ScanCode, 0,
                          0);
        QApplication::sendEvent(&d, &release);
        QVERIFY(!w().button(Button::Command5).isDefault());
    }

    void key_release_runs_the_overflow_check() {
        // First the known route: the focus returning to the display finds the "e" and locks. Esc
        // then clears the lock for the second part.
        setClipboard(QStringLiteral("3e2"));
        click(Button::Command21);
        QTest::mouseClick(w().display().viewport(), Qt::LeftButton);
        QCOMPARE(shown(), QStringLiteral("OVERLFLOW"));
        key(Qt::Key_Escape);
        w().setText(U"1e5");
        // Shift types nothing, so neither a character nor the focus can cause the check. The text
        // is unchanged after the press and locked after the release, which leaves the release as
        // the trigger.
        QTest::keyPress(w().windowHandle(), Qt::Key_Shift);
        QCOMPARE(shown(), QStringLiteral("1e5"));
        QTest::keyRelease(w().windowHandle(), Qt::Key_Shift);
        QCOMPARE(shown(), QStringLiteral("OVERLFLOW"));
        QVERIFY(allLocked());
    }

    void enter_typed_while_a_button_is_highlighted_clicks_no_button() {
        QTest::keyPress(w().windowHandle(), Qt::Key_1, Qt::KeypadModifier);
        QVERIFY(w().button(Button::Command1).isDefault());
        // A dialog would let Enter click its default button, here Command1, and the display would
        // read "11". Enter must instead reach the display, where it leaves the lone "1" as it is.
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
        // Two steps right in "2345" put the caret behind the 3, so the 9 goes in the middle and
        // gives "23945".
        key(Qt::Key_Right);
        key(Qt::Key_Right);
        type("9");
        QCOMPARE(shown(), QStringLiteral("23945"));
        key(Qt::Key_End);
        // Shift+Left selects the 5. In an ordinary text box Shift+Delete would cut it, so both the
        // display and the clipboard are checked to be unchanged.
        key(Qt::Key_Left, Qt::ShiftModifier);
        key(Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(shown(), QStringLiteral("23945"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    }

    // A text box brings its own ways of changing its text: pasting, dropping, undoing and a
    // context menu. The form knows nothing of these, so each must leave the display alone.
    void no_other_route_changes_the_display_data() {
        QTest::addColumn<int>("route");
        QTest::newRow("Ctrl+V") << 0;
        QTest::newRow("Shift+Insert") << 1;
        QTest::newRow("middle click") << 2;
        QTest::newRow("drop") << 3;
        QTest::newRow("Ctrl+Z after typing") << 4;
        QTest::newRow("context menu") << 5;
        QTest::newRow("Ctrl with a digit") << 6;
        QTest::newRow("Alt with a digit") << 7;
    }
    void no_other_route_changes_the_display() {
        QFETCH(int, route);
        type("42");
        // The clipboard differs from the display, so a route that did paste would show up as 99.
        setClipboard(QStringLiteral("99"));
        QWidget* viewport = w().display().viewport();
        switch (route) {
        case 0:
            key(Qt::Key_V, Qt::ControlModifier);
            break;
        case 1:
            key(Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case 2:
            QTest::mouseClick(viewport, Qt::MiddleButton);
            break;
        // The drag enters before it drops, as with a real mouse. The data can live on the stack
        // because sendEvent() returns only after the event has been handled.
        case 3: {
            QMimeData data;
            data.setText(QStringLiteral("99"));
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &enter);
            QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &drop);
            break;
        }
        case 4:
            key(Qt::Key_Z, Qt::ControlModifier);
            break;
        case 5: {
            QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5),
                                   viewport->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(viewport, &menu);
            // The standard menu would offer undo and paste, so it must not open at all.
            QVERIFY(QApplication::activePopupWidget() == nullptr);
            break;
        }
        // A digit with Ctrl or Alt held types nothing; taken as a plain key it would give 425.
        case 6:
            key(Qt::Key_5, Qt::ControlModifier);
            break;
        case 7:
            key(Qt::Key_5, Qt::AltModifier);
            break;
        }
        QCOMPARE(shown(), QStringLiteral("42"));
    }

    void paste_with_no_clipboard_owner_does_not_crash() {
        type("42");
        // With nothing to offer, the clipboard is then asked by a shortcut, a middle click and the
        // paste button, and the 42 has to survive all three.
        QGuiApplication::clipboard()->clear();
        key(Qt::Key_V, Qt::ControlModifier);
        QTest::mouseClick(w().display().viewport(), Qt::MiddleButton);
        click(Button::Command21);
        QCOMPARE(shown(), QStringLiteral("42"));
    }

    void input_method_commits_pass_the_keystroke_filter() {
        // Text still being composed is not yet input, so the form must go on seeing "0".
        QInputMethodEvent composing(QStringLiteral("4"), {});
        QApplication::sendEvent(&w().display(), &composing);
        QCOMPARE(w().text(), vantrel::Text(U"0"));
        QInputMethodEvent commit;
        // Each committed character is treated as if it had been typed: 4 and 2 form the number,
        // the x is dropped and the plus works as the operator. Enter after a 1 then gives 42 + 1 =
        // 43.
        commit.setCommitString(QStringLiteral("4x2+"));
        QApplication::sendEvent(&w().display(), &commit);
        QCOMPARE(shown(), QStringLiteral("42"));
        QCOMPARE(w().state().pendingAdd, 1);
        type("1\r");
        QCOMPARE(shown(), QStringLiteral("43"));
    }

    void tab_moves_the_focus_along_the_tab_order() {
        QCOMPARE(focusWidget(), &w().display());
        // Starting from the display, Tab visits the buttons by number, and one more step leads
        // back to the display.
        for (int n = 1; n <= vantrel::buttonCount; ++n) {
            key(Qt::Key_Tab);
            QCOMPARE(focusWidget(), &w().button(vantrel::buttonFromNumber(n)));
        }
        // Written while the last button has the focus. The Tab into the display then runs its
        // focus handling, which turns "007" into "7".
        w().setText(U"007");
        key(Qt::Key_Tab);
        QCOMPARE(focusWidget(), &w().display());
        QCOMPARE(shown(), QStringLiteral("7"));
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift held.
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusWidget(), &w().button(Button::Command22));
    }

    void tab_passes_over_locked_buttons() {
        type("1e");
        w().setText(U"1e5");
        // The copy button reads the display, meets the "e" and locks the keypad.
        click(Button::Command20);
        QVERIFY(allLocked());
        // Under the lock just Command13 and Command22 take the focus besides the display, so three
        // steps close the circle.
        key(Qt::Key_Tab);
        QCOMPARE(focusWidget(), &w().button(Button::Command13));
        key(Qt::Key_Tab);
        QCOMPARE(focusWidget(), &w().button(Button::Command22));
        key(Qt::Key_Tab);
        QCOMPARE(focusWidget(), &w().display());
    }

    // Qt's own focus events follow the active window. The form expects the display's focus
    // handling to run as well when its window is not the active one, so the window has to raise it
    // there itself.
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
            // The pasted "007" is read as 7 before its sign is changed.
            QCOMPARE(shown(), QStringLiteral("-7"));
        }
        // The window's own record is asked, because no widget of an inactive window is Qt's focus
        // widget.
        QVERIFY(w().displayHasFocus());
    }

    // The handling belongs to the gain of the focus. Setting it where it already is, or activating
    // the window again, must not rewrite "007" to "7".
    void focus_return_while_the_display_holds_the_focus_raises_nothing() {
        w().setText(U"007");
        w().setDisplayFocus();
        QCOMPARE(shown(), QStringLiteral("007"));
        w().activateWindow();
        QCOMPARE(shown(), QStringLiteral("007"));
    }

    // The first three columns make up the Qt event, the last two are what the form is to receive:
    // a Windows virtual-key code for the key and the character it types, empty if none.
    void keys_arrive_with_windows_codes_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("virtualKey");
        QTest::addColumn<QString>("typed");
        const int keypad = Qt::KeypadModifier;
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("main 7") << int(Qt::Key_7) << 0 << "7" << 0x37 << "7";
        QTest::newRow("keypad 7") << int(Qt::Key_7) << keypad << "7" << 0x67 << "7";
        // With Num Lock off Qt names the key by its other function, so it arrives as Home and
        // types nothing.
        QTest::newRow("keypad 7, Num Lock off") << int(Qt::Key_Home) << keypad << "" << 0x24 << "";
        QTest::newRow("main Enter") << int(Qt::Key_Return) << 0 << "\r" << 0x0D << "\r";
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << "\r" << 0x0D << "\r";
        QTest::newRow("main plus, shifted")
            << int(Qt::Key_Plus) << int(Qt::ShiftModifier) << "+" << 0xBB << "+";
        QTest::newRow("keypad plus") << int(Qt::Key_Plus) << keypad << "+" << 0x6B << "+";
        // The code names the key and not the character: a shifted 8 is still 0x38, while the
        // keypad's asterisk has a code of its own.
        QTest::newRow("main asterisk, shifted 8")
            << int(Qt::Key_Asterisk) << int(Qt::ShiftModifier) << "*" << 0x38 << "*";
        QTest::newRow("keypad asterisk") << int(Qt::Key_Asterisk) << keypad << "*" << 0x6A << "*";
        QTest::newRow("main slash") << int(Qt::Key_Slash) << 0 << "/" << 0xBF << "/";
        QTest::newRow("keypad slash") << int(Qt::Key_Slash) << keypad << "/" << 0x6F << "/";
        QTest::newRow("main period") << int(Qt::Key_Period) << 0 << "." << 0xBE << ".";
        QTest::newRow("keypad decimal") << int(Qt::Key_Period) << keypad << "." << 0x6E << ".";
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << "\x1b" << 0x1B << "\x1b";
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << "\b" << 0x08 << "\b";
        // Qt attaches the character 0x7F to Delete. On Windows the key sends no character, so the
        // text has to be dropped.
        QTest::newRow("Delete types nothing") << int(Qt::Key_Delete) << 0 << "\x7f" << 0x2E << "";
        // Ctrl with a letter types the letter's place in the alphabet: V is 0x56, less 0x40 that
        // is 0x16, or 22.
        QTest::newRow("Ctrl+V is code 22") << int(Qt::Key_V) << ctrl << "v" << 0x56 << "\x16";
        QTest::newRow("Ctrl+Enter is code 10")
            << int(Qt::Key_Return) << ctrl << "\r" << 0x0D << "\n";
        QTest::newRow("Ctrl+5 types nothing") << int(Qt::Key_5) << ctrl << "5" << 0x35 << "";
        QTest::newRow("Alt+5 types nothing")
            << int(Qt::Key_5) << int(Qt::AltModifier) << "5" << 0x35 << "";
        // AltGr characters must get through although Ctrl and Alt chords are held back. The code
        // is that of the 2 key, where "@" sits on the US layout.
        QTest::newRow("AltGr character")
            << int(Qt::Key_At) << int(Qt::GroupSwitchModifier) << "@" << 0x32 << "@";
        QTest::newRow("F5") << int(Qt::Key_F5) << 0 << "" << 0x74 << "";
        QTest::newRow("Shift alone")
            << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << "" << 0x10 << "";
    }
    void keys_arrive_with_windows_codes() {
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(int, virtualKey);
        QFETCH(QString, typed);
        // The event is never sent. Both functions work from the event alone, so the window plays
        // no part here.
        const QKeyEvent event(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers), text);
        QCOMPARE(int(vantrel::virtualKeyCode(event)), virtualKey);
        QCOMPARE(vantrel::typedCharacters(event), typed);
    }

    // One table serves four kinds of control. The index points into layout::buttons or
    // layout::shapes according to the kind and is unused for the window and the display.
    void controls_match_the_layout_table_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("index");
        QTest::newRow("window Vantrel") << QStringLiteral("window") << 0;
        QTest::newRow("display Text1") << QStringLiteral("display") << 0;
        for (std::size_t i = 0; i < layout::buttons.size(); ++i) {
            const layout::ButtonLayout& entry = layout::buttons[i];
            const QByteArray name = "Command" +
                                    QByteArray::number(vantrel::buttonNumber(entry.button)) +
                                    " \"" + entry.caption + '"';
            QTest::newRow(name.constData()) << QStringLiteral("button") << int(i);
        }
        for (std::size_t i = 0; i < layout::shapes.size(); ++i) {
            const QByteArray name = "Shape" + QByteArray::number(int(i) + 1);
            QTest::newRow(name.constData()) << QStringLiteral("shape") << int(i);
        }
    }
    void controls_match_the_layout_table() {
        QFETCH(QString, kind);
        QFETCH(int, index);
        // A check that fails inside the lambda returns from the lambda alone; the row is marked
        // failed and the checks after the call still run.
        const auto checkFont = [](const QFont& font, double points) {
            QCOMPARE(font.family(), QStringLiteral("Arial"));
            QCOMPARE(font.pointSizeF(), points);
            QVERIFY(font.bold());
            const QString face = QFontInfo(font).family();
            QVERIFY2(face == QStringLiteral("Arial") || face == QStringLiteral("Liberation Sans"),
                     qPrintable(face));
        };
        if (kind == QStringLiteral("window")) {
            QCOMPARE(w().windowTitle(), QStringLiteral("Vantrel"));
            // Written out as numbers, so this holds the window to a fixed size and not merely to
            // whatever the table says.
            QCOMPARE(w().size(), QSize(302, 329));
            QCOMPARE(w().minimumSize(), w().maximumSize());
            QVERIFY(!w().windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
            QVERIFY(w().windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
            QVERIFY(w().windowFlags().testFlag(Qt::WindowCloseButtonHint));
            checkFont(w().font(), layout::windowFontPoints);
            const QImage image = w().grab().toImage();
            QCOMPARE(logicalPixel(image, 1, 1), colour(layout::background));
            // Two pixels in from the far corner of 302 by 329.
            QCOMPARE(logicalPixel(image, 300, 327), colour(layout::background));
        } else if (kind == QStringLiteral("display")) {
            vantrel::QtDisplayBox& d = w().display();
            QCOMPARE(d.geometry(), pixels(layout::displayRect));
            QCOMPARE(d.palette().color(QPalette::Base), colour(layout::displayBackground));
            QCOMPARE(d.palette().color(QPalette::Text), colour(layout::displayForeground));
            checkFont(d.font(), layout::displayFontPoints);
            QCOMPARE(d.accessibleName(), QString::fromLatin1(layout::displayAccessibleName));
            QCOMPARE(d.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            QCOMPARE(d.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            QCOMPARE(d.document()->defaultTextOption().alignment(), Qt::AlignRight);
            const QImage image = d.grab().toImage();
            // The text is aligned to the right, so the left end at half height shows the painted
            // background and no digit.
            QCOMPARE(logicalPixel(image, 10, d.height() / 2), colour(layout::displayBackground));
        } else if (kind == QStringLiteral("button")) {
            const layout::ButtonLayout& entry = layout::buttons[std::size_t(index)];
            QPushButton& b = w().button(entry.button);
            QCOMPARE(b.geometry(), pixels(entry.rect));
            QCOMPARE(b.text(), QString::fromLatin1(entry.caption));
            checkFont(b.font(), entry.fontPoints);
            QCOMPARE(b.accessibleName(), QString::fromLatin1(entry.accessibleName));
            QVERIFY(b.isEnabled());
            QVERIFY(!b.isDefault());
            // Buttons have no colours in the table and must keep the application's palette for
            // their class.
            QCOMPARE(b.palette(), QApplication::palette(&b));
        } else {
            const layout::ShapeLayout& shape = layout::shapes[std::size_t(index)];
            const QRect r = pixels(shape.rect);
            const int b = shape.borderPixels;
            const QImage image = w().grab().toImage();
            // Each side of the border, its full width, then what lies inside.
            for (int i = 0; i < b; ++i) {
                QCOMPARE(logicalPixel(image, r.left() + i, r.center().y()), colour(shape.border));
                // right() and bottom() are the last pixels inside the rectangle, so counting back
                // from them stays on the border.
                QCOMPARE(logicalPixel(image, r.right() - i, r.center().y()), colour(shape.border));
                QCOMPARE(logicalPixel(image, r.center().x() + 1, r.top() + i),
                         colour(shape.border));
                QCOMPARE(logicalPixel(image, r.center().x() + 1, r.bottom() - i),
                         colour(shape.border));
            }
            // An unfilled shape lets the background show through. The pixel diagonally outside the
            // corner must be background in either case.
            const QColor inside = shape.filled ? colour(shape.fill) : colour(layout::background);
            QCOMPARE(logicalPixel(image, r.left() + b, r.top() + b), inside);
            QCOMPARE(logicalPixel(image, r.left() - 1, r.top() - 1), colour(layout::background));
        }
    }

    void exit_and_close_end_the_program_while_locked_data() {
        QTest::addColumn<bool>("byExitButton");
        QTest::newRow("EXIT button") << true;
        QTest::newRow("title bar close") << false;
    }
    void exit_and_close_end_the_program_while_locked() {
        QFETCH(bool, byExitButton);
        type("1");
        w().setText(U"1e5");
        // The copy button's check finds the "e" in the text written above and sets the lock.
        click(Button::Command20);
        QVERIFY(allLocked());
        // The program's event loop ends with its only window; should it not, the fail-safe
        // ends it with 1.
        QTimer::singleShot(0, this, [&] {
            if (byExitButton) {
                click(Button::Command22);
            } else {
                // Closing the native window handle takes the same way as the title bar, past the
                // form's own buttons.
                w().windowHandle()->close();
            }
        });
        QTimer failSafe;
        failSafe.setSingleShot(true);
        connect(&failSafe, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        failSafe.start(5000);
        // exec() returns 0 when the last window closes; the fail-safe would make it 1 after five
        // seconds, so the result tells the two apart.
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!w().isVisible());
        QVERIFY(w().unloaded());
        // Command13 clears the lock in an open window. After the end it must do nothing, so the
        // display keeps its last text.
        click(Button::Command13);
        QCOMPARE(shown(), QStringLiteral("OVERLFLOW"));
    }
};

// The class is declared in a source file and not in a header, so the moc output for its Q_OBJECT
// has to be included here, after the class.
VANTREL_QT_TEST(QtWindowTest);
#include "window_test.moc"
