// The real Qt window's display on the offscreen platform: a text too wide is shown whole in a
// smaller font, the text reads back as it was written up to the display's limit, and no route of
// the text box's own changes it.
#include "tests/support/qt_test_main.h"
#include "tests/support/qt_window_fixture.h"
#include "window/layout.h"
#include "window/qt/qt_text.h"
#include "window/qt/qt_window.h"

#include <QApplication>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>

using vantrel::Button;
namespace layout = vantrel::layout;

// A way of changing a text box's text that the display does not offer, played on its viewport.
using Route = std::function<void(QWidget* viewport)>;
// QTest keeps a row's values in QVariants, so the type has to be a known metatype before addColumn
// and QFETCH can use it.
Q_DECLARE_METATYPE(Route)

class QtDisplay : public vantrel::testing_session::QtWindowFixture {
    Q_OBJECT

private slots:
    // The division is finished in one row by a further operator and in the other by Enter, so both
    // ways of evaluating have to give the message.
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
            // The row's name spells these out: 5, /, 0, and then +, which evaluates the pending
            // 5/0.
            clickAll({Button::Command5, Button::Command17, Button::Command10, Button::Command15});
        }
        QCOMPARE(shown(), QStringLiteral("CANNOT DIVIDE BY ZERO"));
        // The message locks no button, so the click on 3 below can begin a new entry.
        QVERIFY(allEnabled());
        // Readable whole: a smaller font, one line, nothing beyond the box's width.
        vantrel::QtDisplayBox& d = w().display();
        QVERIFY(d.font().pointSizeF() < layout::displayFontPoints);
        QCOMPARE(d.document()->firstBlock().layout()->lineCount(), 1);
        const qreal width = QFontMetricsF(d.font()).horizontalAdvance(shown());
        // The document keeps its margin on both sides of the text, so the room for the line is the
        // viewport's width less two margins.
        QVERIFY(width <= d.viewport()->width() - 2 * d.document()->documentMargin());
        // The digit replaces the message instead of being added to it, and the short text gets the
        // full font size back.
        click(Button::Command3);
        QCOMPARE(shown(), QStringLiteral("3"));
        QCOMPARE(d.font().pointSizeF(), layout::displayFontPoints);
    }

    void numbers_of_fifteen_characters_keep_the_display_font_data() {
        QTest::addColumn<QString>("number");
        QTest::newRow("fifteen eights") << QStringLiteral("888888888888888");
        QTest::newRow("negative with a point") << QStringLiteral("-8888888888888.");
        QTest::newRow("fourteen zeros and a point") << QStringLiteral("0.0000000000008");
    }
    void numbers_of_fifteen_characters_keep_the_display_font() {
        QFETCH(QString, number);
        w().setDisplayText(vantrel::textFromQString(number));
        QCOMPARE(shown(), number);
        QCOMPARE(w().display().font().pointSizeF(), layout::displayFontPoints);
        QCOMPARE(w().display().document()->firstBlock().layout()->lineCount(), 1);
    }

    void written_text_reads_back_exactly() {
        // Line ends of three kinds (CR LF, a lone CR, U+2028) and a digit beyond U+FFFF, which a
        // QString holds as two UTF-16 units: each could be changed or miscounted on its way
        // through the document.
        const vantrel::Text written = U"1\r\n2\r3\u2028\U0001D7D8";
        w().setDisplayText(written);
        QCOMPARE(w().text(), written);
        w().setSelStart(written.size());
        // characterCount includes the document's closing paragraph separator, so the last cursor
        // position is one less. The end counted in the written text's characters must land there,
        // though the document counts in UTF-16 units.
        QCOMPARE(w().display().textCursor().position(),
                 w().display().document()->characterCount() - 1);
    }

    void display_holds_at_most_its_character_limit() {
        setClipboard(QString(40000, QChar(u'7')));
        click(Button::Command21);
        QCOMPARE(w().text().size(), vantrel::layout::displayMaxLength);
        // PASTE has kept the focus, so this click brings it back to the display, whose focus
        // handler cuts the long number to fifteen digits.
        QTest::mouseClick(w().display().viewport(), Qt::LeftButton);
        QCOMPARE(shown(), QStringLiteral("777777777777777"));
    }

    void no_other_route_changes_the_display_data() {
        QTest::addColumn<Route>("route");
        QTest::newRow("middle click")
            << Route([](QWidget* viewport) { QTest::mouseClick(viewport, Qt::MiddleButton); });
        // The drop follows a drag enter, as in a real drag. sendEvent returns only after delivery,
        // so the local data outlives both events.
        QTest::newRow("drop") << Route([](QWidget* viewport) {
            QMimeData data;
            data.setText(QStringLiteral("99"));
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &enter);
            QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &drop);
        });
        QTest::newRow("Ctrl+Z after typing")
            << Route([this](QWidget*) { key(Qt::Key_Z, Qt::ControlModifier); });
        QTest::newRow("context menu") << Route([](QWidget* viewport) {
            QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5),
                                   viewport->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(viewport, &menu);
        });
        QTest::newRow("Ctrl with a digit")
            << Route([this](QWidget*) { key(Qt::Key_5, Qt::ControlModifier); });
        QTest::newRow("Alt with a digit")
            << Route([this](QWidget*) { key(Qt::Key_5, Qt::AltModifier); });
    }
    void no_other_route_changes_the_display() {
        QFETCH(Route, route);
        type("42");
        // Differs from the typed 42, so that a route that pastes shows in the text.
        setClipboard(QStringLiteral("99"));
        route(w().display().viewport());
        // An opened context menu would leave the text as it is, so it is looked for by itself.
        QVERIFY(QApplication::activePopupWidget() == nullptr);
        QCOMPARE(shown(), QStringLiteral("42"));
    }
};

VANTREL_QT_TEST(QtDisplay);
#include "display_test.moc"
