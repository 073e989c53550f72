// Whatever another program leaves on the clipboard, "PASTE" takes it into the real Qt window and
// the window goes on working: each paste is followed by a focus return, a digit, an operator and
// equals, the window's rules are checked after every step, and the next click is answered. The
// time of the paste and of the focus return that cuts it is printed, not asserted.
#include "tests/support/qt_test_main.h"
#include "tests/support/qt_window_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

using vantrel::Button;
using vantrel::testing_session::EventOutcome;

namespace {

constexpr qsizetype mebibyte = 1024 * 1024;

// `pattern` repeated to `length` UTF-16 units (the whole pattern once when length is 0).
QString repeated(const QString& pattern, qsizetype length) {
    // Length 0 has to be answered before the loop, which ends only because each round makes the
    // text longer. An empty pattern with a non-zero length would never leave it, so the "empty"
    // row passes 0.
    if (length == 0) {
        return pattern;
    }
    QString text;
    text.reserve(length);
    while (text.size() + pattern.size() <= length) {
        text += pattern;
    }
    // Fills the remainder with the start of the pattern. "1234567890" to 400 units takes 40 rounds
    // and leaves nothing to add; the 14-unit junk pattern to 50 MiB takes 3744914 rounds and
    // leaves 4 units. The cut counts UTF-16 units, so another length could split a surrogate pair.
    text += pattern.left(length - text.size());
    return text;
}

} // namespace

class QtHostileClipboard : public vantrel::testing_session::QtWindowFixture {
    Q_OBJECT

private:
    // Passes the outcome of one user action to the fixture's rule check, which yields a message
    // only when a rule is broken. QVERIFY2 returns from this helper and not from the slot that
    // called it, so the slot goes on to its next step after a failure.
    void step(const EventOutcome& outcome, const char* what) {
        const auto broken = user().check(outcome);
        QVERIFY2(!broken, qPrintable(QStringLiteral("after %1: %2")
                                         .arg(QLatin1String(what),
                                              QString::fromStdString(broken.value_or("")))));
    }

private slots:
    // Qt Test runs this first, then the slot of the same name once per row. Where digits and
    // foreign characters are mixed, the expected text is the run of digits before the first
    // foreign character.
    void paste_then_focus_digit_operator_equals_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<QString>("afterFocusReturn");
        QTest::addColumn<QString>("afterEquals");

        const QString overflow = QStringLiteral("OVERLFLOW");
        const QString junk = QStringLiteral("7x\t\u200F") + QString::fromUcs4(U"\U0001F600") +
                             QStringLiteral("-") + QChar(0) + QStringLiteral("\r\n,+#") +
                             QChar(0xDC00);
        // The cast is needed because a value must have exactly its column's type, and a plain 0
        // would be an int. The quoted texts need none: Qt Test stores a const char* as a QString.
        QTest::newRow("empty") << QString() << qsizetype(0) << "0"
                               << "7";
        QTest::newRow("blanks only") << QStringLiteral("  \t  ") << qsizetype(0) << "0"
                                     << "7";
        QTest::newRow("minus") << QStringLiteral("-") << qsizetype(0) << "0"
                               << "7";
        // Unlike the lone minus, a lone point survives the focus return, yet the row still ends at
        // 7.
        QTest::newRow("point") << QStringLiteral(".") << qsizetype(0) << "."
                               << "7";
        QTest::newRow("huge exponent")
            << QStringLiteral("1e999") << qsizetype(0) << overflow << overflow;
        // The value is close to zero, but the row expects the same lock as for 1e999.
        QTest::newRow("tiny exponent")
            << QStringLiteral("-1e-999") << qsizetype(0) << overflow << overflow;
        // The first 15 digits stay. The digit clicked afterwards changes nothing, so both expected
        // texts are equal.
        QTest::newRow("400 digits")
            << QStringLiteral("1234567890") << qsizetype(400) << "123456789012345"
            << "123456789012345";
        QTest::newRow("NaN") << QStringLiteral("NaN") << qsizetype(0) << "0"
                             << "7";
        QTest::newRow("inf") << QStringLiteral("inf") << qsizetype(0) << "0"
                             << "7";
        QTest::newRow("NUL characters")
            << QStringLiteral("4") + QChar(0) + QChar(0) + QStringLiteral("2") << qsizetype(0)
            << "4"
            << "47";
        QTest::newRow("CR LF") << QStringLiteral("12\r\n") << qsizetype(0) << "12"
                               << "127";
        QTest::newRow("lone CR") << QStringLiteral("3\r4") << qsizetype(0) << "3"
                                 << "37";
        // The mark stands before the first digit, so nothing is read and 0 remains; in the next
        // row a digit comes first and is kept.
        QTest::newRow("right-to-left marks")
            << QStringLiteral("\u200F56\u200F") << qsizetype(0) << "0"
            << "7";
        QTest::newRow("right-to-left after a digit")
            << QStringLiteral("5\u202E6") << qsizetype(0) << "5"
            << "57";
        QTest::newRow("emoji and other non-BMP")
            << QString::fromUcs4(U"9\U0001F600\U0001D7D8\U00010000") << qsizetype(0) << "9"
            << "97";
        QTest::newRow("unpaired surrogate")
            << QStringLiteral("4") + QChar(0xD800) + QStringLiteral("5") << qsizetype(0) << "4"
            << "47";
        QTest::newRow("1 MiB of digits") << QStringLiteral("9") << mebibyte << "999999999999999"
                                         << "999999999999999";
        QTest::newRow("50 MiB of digits")
            << QStringLiteral("9") << 50 * mebibyte << "999999999999999"
            << "999999999999999";
        QTest::newRow("50 MiB of mixed junk") << junk << 50 * mebibyte << "7"
                                              << "77";
    }

    void paste_then_focus_digit_operator_equals() {
        QFETCH(QString, pattern);
        QFETCH(qsizetype, length);
        QFETCH(QString, afterFocusReturn);
        QFETCH(QString, afterEquals);
        const QString text = repeated(pattern, length);

        QElapsedTimer timer;
        timer.start();
        step(user().paste(text), "the paste");
        // Both times include the rule check that step() makes after the action.
        const qint64 pasteNs = timer.nsecsElapsed();
        timer.restart();
        step(user().clickDisplay(), "the focus return");
        const qint64 focusNs = timer.nsecsElapsed();
        qInfo("%s: %lld UTF-16 units; paste %.3f ms, focus return %.3f ms; the display holds %zu "
              "characters",
              QTest::currentDataTag(), static_cast<long long>(text.size()), pasteNs / 1e6,
              focusNs / 1e6, w().text().size());
        QCOMPARE(w().display().toPlainText(), afterFocusReturn);

        // Follows the row's text through a whole sum: "4" becomes "47" with the digit, and the
        // operator and equals with no second number leave 47. In the overflow rows the display
        // stays locked through all three clicks.
        step(user().click(Button::Command7), "the digit");
        step(user().click(Button::Command15), "the operator");
        step(user().click(Button::Command19), "equals");
        QCOMPARE(w().display().toPlainText(), afterEquals);

        // The program answers the next clicks.
        step(user().click(Button::Command13), "clear");
        QCOMPARE(w().display().toPlainText(), QStringLiteral("0"));
        step(user().click(Button::Command4), "a digit after clear");
        QCOMPARE(w().display().toPlainText(), QStringLiteral("4"));
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file; without
// it the class's meta-object code would be missing at link time.
VANTREL_QT_TEST(QtHostileClipboard);
#include "hostile_clipboard_test.moc"
