// The clipboard through the real Qt window on the offscreen platform: COPY puts the display as
// the focus return left it, PASTE takes any text unchecked and whole, up to the display's limit.
#include "tests/support/qt_test_main.h"
#include "tests/support/qt_window_fixture.h"
#include "window/layout.h"
#include "window/qt/qt_text.h"
#include "window/qt/qt_window.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

using vantrel::Button;

// Most tests here follow one path: setClipboard fills the clipboard, Command21 (PASTE) writes it
// into the display, and the assertions read it back through shown() or w().text(). PASTE keeps the
// focus at its own button, so the display holds the text as pasted until something gives the focus
// back. That return tidies the text, which is why many tests look twice, once before it and once
// after. Command20 (COPY) returns the focus before it copies, so the clipboard receives the tidied
// text. Slots ending in _data supply the rows for the slot of the same name.
class QtClipboard : public vantrel::testing_session::QtWindowFixture {
    Q_OBJECT

private slots:
    // The copied column is the display after the focus return: 007 loses its leading zeros, and
    // 2E5 is replaced by the overflow word, which is then what COPY puts on the clipboard.
    void copy_puts_the_normalised_display_on_the_clipboard_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("copied");
        QTest::newRow("12 stays 12") << QStringLiteral("12") << QStringLiteral("12");
        QTest::newRow("007 becomes 7") << QStringLiteral("007") << QStringLiteral("7");
        QTest::newRow("2E5 locks") << QStringLiteral("2E5") << QStringLiteral("OVERLFLOW");
    }
    void copy_puts_the_normalised_display_on_the_clipboard() {
        QFETCH(QString, pasted);
        QFETCH(QString, copied);
        setClipboard(pasted);
        click(Button::Command21);
        QCOMPARE(shown(), pasted);
        // The focus is still on PASTE, so the display has not been tidied yet; the COPY click
        // below is what triggers it.
        QCOMPARE(focusWidget(), &w().button(Button::Command21));
        // Replaces the pasted text, because in the row where 12 stays 12 the clipboard would
        // otherwise hold the expected value even if COPY wrote nothing.
        setClipboard(QStringLiteral("something else"));
        click(Button::Command20);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QCOMPARE(shown(), copied);
    }

    void paste_puts_the_clipboard_text_into_the_display_unchecked_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("afterFocusReturn");
        QTest::newRow("text with a point stays")
            << QStringLiteral("12.5abc") << QStringLiteral("12.5abc");
        QTest::newRow("letters read as 0") << QStringLiteral("abc") << QStringLiteral("0");
        // The 21 characters all arrive on PASTE; the focus return then keeps the first 15, ten
        // digits, the point and four decimals.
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
        // A click into the display takes the focus from the PASTE button, so the tidying runs
        // without any calculator button being pressed.
        QTest::mouseClick(w().display().viewport(), Qt::LeftButton);
        QCOMPARE(shown(), afterFocusReturn);
    }

    // Plays 7, +, PASTE of 5, =. The pasted 5 must replace the 7 still shown and count as the new
    // operand, giving 7 + 5 = 12.
    void paste_makes_the_clipboard_text_the_second_operand() {
        click(Button::Command7);
        click(Button::Command15);
        setClipboard(QStringLiteral("5"));
        click(Button::Command21);
        click(Button::Command19);
        QCOMPARE(shown(), QStringLiteral("12"));
    }

    // Covers two cases that must both leave the 9 alone: a clipboard with nothing on it, and one
    // that holds data but no text.
    void paste_without_text_on_the_clipboard_leaves_the_display() {
        click(Button::Command9);
        QGuiApplication::clipboard()->clear();
        click(Button::Command21);
        QCOMPARE(shown(), QStringLiteral("9"));
        auto* image = new QMimeData;
        image->setData(QStringLiteral("image/png"), QByteArray("not text"));
        // The clipboard takes ownership of the QMimeData, so the test must not delete it.
        QGuiApplication::clipboard()->setMimeData(image);
        click(Button::Command21);
        QCOMPARE(shown(), QStringLiteral("9"));
    }

    // Tries the keyboard, the middle button and PASTE in turn on a cleared clipboard; the typed 42
    // has to survive all three.
    void paste_with_no_clipboard_owner_does_not_crash() {
        type("42");
        QGuiApplication::clipboard()->clear();
        key(Qt::Key_V, Qt::ControlModifier);
        QTest::mouseClick(w().display().viewport(), Qt::MiddleButton);
        click(Button::Command21);
        QCOMPARE(shown(), QStringLiteral("42"));
    }

    void pasted_text_keeps_every_character_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("expected");
        // Together the two halves encode U+1D7D8: 0x35 from the high one and 0x3D8 from the low
        // one give 0xD7D8 above 0x10000. The later rows use one half alone, which is no valid
        // character and is expected as U+FFFD.
        const QChar high(0xD835);
        const QChar low(0xDFD8);
        QTest::newRow("character beyond the BMP")
            << (QStringLiteral("1") + high + low) << (QStringLiteral("1") + high + low);
        QTest::newRow("unpaired high surrogate")
            << (QStringLiteral("1") + high + QStringLiteral("2")) << QStringLiteral("1\uFFFD2");
        QTest::newRow("unpaired low surrogate at the end")
            << (QStringLiteral("12") + low) << QStringLiteral("12\uFFFD");
        QTest::newRow("no-break space and right-to-left mark")
            << QStringLiteral("1\u00A02\u200F") << QStringLiteral("1\u00A02\u200F");
        QTest::newRow("NUL and control characters")
            << QStringLiteral("1") + QChar(0) + QStringLiteral("\x01\x7f")
            << QStringLiteral("1") + QChar(0) + QStringLiteral("\x01\x7f");
        // U+FEFF at the start is no byte order mark here but a character of the text.
        QTest::newRow("leading zero-width no-break space")
            << QStringLiteral("\uFEFF-77") << QStringLiteral("\uFEFF-77");
    }
    void pasted_text_keeps_every_character() {
        QFETCH(QString, clipboard);
        QFETCH(QString, expected);
        setClipboard(clipboard);
        click(Button::Command21);
        QCOMPARE(vantrel::textToQString(w().text()), expected);
        // The box holds what the program reads (none of these texts breaks a line).
        QCOMPARE(w().display().document()->toRawText(), expected);
        // COPY returns the focus first, so the text is cut to at most 15 before it reaches the
        // clipboard, whatever was pasted.
        click(Button::Command20);
        QCOMPARE(QGuiApplication::clipboard()->text().size() <= 15, true);
    }

    // U+1F600 takes two UTF-16 units but is one character, so these rows tell a limit counted in
    // characters from one counted in units, which could also split a pair.
    void long_paste_keeps_its_first_characters_whole_data() {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("beyond the BMP") << QString::fromUcs4(U"\U0001F600");
        QTest::newRow("mixed") << QString::fromUcs4(U"7\U0001F600");
        // The \U escape takes exactly eight hex digits, so the two sevens after it are characters
        // of their own.
        QTest::newRow("mixed, odd start") << QString::fromUcs4(U"\U0001F60077");
    }
    void long_paste_keeps_its_first_characters_whole() {
        QFETCH(QString, pattern);
        const std::u32string codePoints = pattern.toStdU32String();
        vantrel::Text expected;
        // Repeats the pattern to at least twice the limit, so that PASTE has to cut in every row.
        while (expected.size() < 2 * vantrel::layout::displayMaxLength) {
            expected += codePoints;
        }
        setClipboard(QString::fromStdU32String(expected));
        // The clipboard already has the long text; only the expectation is shortened, counted in
        // code points.
        expected.resize(vantrel::layout::displayMaxLength);
        click(Button::Command21);
        QCOMPARE(w().text(), expected);
    }

    // The columns follow one text through three stages: after PASTE, after COPY, and after adding
    // 1. For example 1,234.5 loses its comma at once and ends as 1235.5, while 1,234 stays as
    // pasted, is tidied to 1 by the focus return and ends as 2.
    void paste_mends_a_trailing_line_break_and_digit_grouping_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("plusOne");
        QTest::newRow("line feed dropped") << QStringLiteral("1.5\n") << QStringLiteral("1.5")
                                           << QStringLiteral("1.5") << QStringLiteral("2.5");
        QTest::newRow("CR LF dropped") << QStringLiteral("1.5\r\n") << QStringLiteral("1.5")
                                       << QStringLiteral("1.5") << QStringLiteral("2.5");
        QTest::newRow("only the last break dropped")
            << QStringLiteral("1.5\n2\n") << QStringLiteral("1.5\n2") << QStringLiteral("1.5\n2")
            << QStringLiteral("2.5");
        QTest::newRow("comma groups with a fraction")
            << QStringLiteral("1,234.5") << QStringLiteral("1234.5") << QStringLiteral("1234.5")
            << QStringLiteral("1235.5");
        // U+2212 becomes an ASCII minus and the U+202F separators go, along with the line feed, so
        // the sum is -1234567 + 1 = -1234566.
        QTest::newRow("narrow no-break space groups and minus sign")
            << QStringLiteral("\u22121\u202F234\u202F567\n") << QStringLiteral("-1234567")
            << QStringLiteral("-1234567") << QStringLiteral("-1234566");
        QTest::newRow("one comma stays") << QStringLiteral("1,234") << QStringLiteral("1,234")
                                         << QStringLiteral("1") << QStringLiteral("2");
        // The point keeps this text from being tidied, so COPY gets it whole, but the sum reads
        // only up to the comma: 1.234 + 1 = 2.234.
        QTest::newRow("comma decimal stays")
            << QStringLiteral("1.234,5") << QStringLiteral("1.234,5") << QStringLiteral("1.234,5")
            << QStringLiteral("2.234");
    }
    void paste_mends_a_trailing_line_break_and_digit_grouping() {
        QFETCH(QString, clipboard);
        QFETCH(QString, pasted);
        QFETCH(QString, copied);
        QFETCH(QString, plusOne);
        setClipboard(clipboard);
        click(Button::Command21);
        QCOMPARE(shown(), pasted);
        // The first line is the one in view.
        QCOMPARE(w().display().textCursor().blockNumber(), 0);
        // cursorRect is in viewport coordinates, so a top of at least 0 and a bottom within the
        // height mean that the line has not scrolled out of view.
        QCOMPARE(w().display().cursorRect().top() >= 0, true);
        QCOMPARE(w().display().cursorRect().bottom() <= w().display().viewport()->height(), true);
        click(Button::Command20);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        // Adds 1 with the buttons +, 1 and =, which shows what number the program reads from the
        // text left in the display.
        click(Button::Command15);
        click(Button::Command1);
        click(Button::Command19);
        QCOMPARE(shown(), plusOne);
    }
};

// The class has Q_OBJECT in a .cpp file, so the moc output has to be included below, after the
// class definition.
VANTREL_QT_TEST(QtClipboard);
#include "clipboard_test.moc"
