// The real Qt window as it opens, on the offscreen platform: every control where the layout table
// puts it, with its caption, font, colours and accessible name, and the shapes drawn beneath them.
#include "tests/support/qt_test_main.h"
#include "tests/support/qt_window_fixture.h"
#include "window/layout.h"
#include "window/qt/qt_window.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <cstddef>

namespace layout = vantrel::layout;

// QTest::addColumn and QFETCH carry a table entry by value through Qt's meta-type system, so both
// structs must be declared to it before the data slots use them.
Q_DECLARE_METATYPE(vantrel::layout::ButtonLayout)
Q_DECLARE_METATYPE(vantrel::layout::ShapeLayout)

namespace {

// The table is in twips. Each of the four numbers is divided on its own and integer division drops
// the remainder, so with 15 twips to the pixel a left of 100 gives 6, not 7. The window must round
// the same way for the geometry comparisons to hold.
QRect pixels(const layout::Rect& r) {
    return {r.left / layout::twipsPerPixel, r.top / layout::twipsPerPixel,
            r.width / layout::twipsPerPixel, r.height / layout::twipsPerPixel};
}

QColor colour(const layout::Rgb& rgb) {
    return {rgb.red, rgb.green, rgb.blue};
}

// The colour of a grabbed image at a logical pixel, whatever the scale factor.
QColor logicalPixel(const QImage& image, int x, int y) {
    // grab() returns device pixels. At scale 2 the logical point (10, 20) is read at (20, 40); a
    // fractional product is cut towards zero.
    const qreal scale = image.devicePixelRatio();
    return image.pixelColor(int(x * scale), int(y * scale));
}

// The font of the layout table: Arial (or its metric twin, Liberation Sans), bold, at that size.
void checkFont(const QFont& font, double points) {
    // family() gives back the name that was asked for, while QFontInfo below gives the face the
    // system really chose. The request must be Arial everywhere; the face may be its substitute. A
    // failed check returns from this helper alone, so the calling test is marked failed but runs
    // on.
    QCOMPARE(font.family(), QStringLiteral("Arial"));
    QCOMPARE(font.pointSizeF(), points);
    QVERIFY(font.bold());
    const QString face = QFontInfo(font).family();
    QVERIFY2(face == QStringLiteral("Arial") || face == QStringLiteral("Liberation Sans"),
             qPrintable(face));
}

} // namespace

// QtTest runs a slot ending in _data first to fill the table, then the slot of the same name once
// for each row. The expected values come from the layout table, converted by pixels() and
// colour(), and are held against both the widgets' properties and the pixels of a grabbed image,
// since a property can be right while the painting is not.
class QtLayout : public vantrel::testing_session::QtWindowFixture {
    Q_OBJECT

private slots:
    void start_shows_zero_with_the_caret_after_it() {
        QCOMPARE(shown(), QStringLiteral("0"));
        QCOMPARE(w().text(), vantrel::Text(U"0"));
        // Position 1 is just behind the single "0".
        QCOMPARE(w().display().textCursor().position(), 1);
        QCOMPARE(focusWidget(), &w().display());
        QVERIFY(allEnabled());
        // The window uses the default mark to highlight a button, so none may carry it before a
        // key is pressed.
        for (QPushButton* b : w().findChildren<QPushButton*>()) {
            QVERIFY2(!b->isDefault(), qPrintable(b->text()));
        }
    }

    void window_matches_the_layout_table() {
        QCOMPARE(w().windowTitle(), QStringLiteral("Vantrel"));
        const QSize client = pixels({0, 0, layout::clientWidth, layout::clientHeight}).size();
        QCOMPARE(w().size(), client);
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(w().minimumSize(), w().maximumSize());
        QVERIFY(!w().windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(w().windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(w().windowFlags().testFlag(Qt::WindowCloseButtonHint));
        checkFont(w().font(), layout::windowFontPoints);
        const QImage image = w().grab().toImage();
        QCOMPARE(logicalPixel(image, 1, 1), colour(layout::background));
        // Two pixels in from the far corner, so that together with (1, 1) the background is seen
        // to reach across the whole client area.
        QCOMPARE(logicalPixel(image, client.width() - 2, client.height() - 2),
                 colour(layout::background));
    }

    void display_matches_the_layout_table() {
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
        // The palette is the colour asked for; this is the colour painted. The text is aligned to
        // the right, so at the start x = 10 at half height is clear of the "0".
        QCOMPARE(logicalPixel(image, 10, d.height() / 2), colour(layout::displayBackground));
    }

    void buttons_match_the_layout_table_data() {
        QTest::addColumn<layout::ButtonLayout>("entry");
        for (const layout::ButtonLayout& entry : layout::buttons) {
            // The row name joins the button's number and caption, so a failure names the control.
            const QByteArray name = "Command" +
                                    QByteArray::number(vantrel::buttonNumber(entry.button)) +
                                    " \"" + entry.caption + '"';
            QTest::newRow(name.constData()) << entry;
        }
    }
    void buttons_match_the_layout_table() {
        QFETCH(layout::ButtonLayout, entry);
        QPushButton& b = w().button(entry.button);
        QCOMPARE(b.geometry(), pixels(entry.rect));
        QCOMPARE(b.text(), QString::fromLatin1(entry.caption));
        checkFont(b.font(), entry.fontPoints);
        QCOMPARE(b.accessibleName(), QString::fromLatin1(entry.accessibleName));
        QVERIFY(b.isEnabled());
        QVERIFY(!b.isDefault());
        // The layout table gives buttons no colours, so a button must keep the palette the
        // application hands to its widget class.
        QCOMPARE(b.palette(), QApplication::palette(&b));
    }

    void shapes_are_drawn_as_the_layout_table_says_data() {
        QTest::addColumn<layout::ShapeLayout>("shape");
        for (std::size_t i = 0; i < layout::shapes.size(); ++i) {
            // Names count from 1: shapes[0] is reported as Shape1.
            const QByteArray name = "Shape" + QByteArray::number(int(i) + 1);
            QTest::newRow(name.constData()) << layout::shapes[i];
        }
    }
    void shapes_are_drawn_as_the_layout_table_says() {
        QFETCH(layout::ShapeLayout, shape);
        const QRect r = pixels(shape.rect);
        const int b = shape.borderPixels;
        // The grab paints the child widgets as well, so the points sampled below must lie where no
        // control covers the shape.
        const QImage image = w().grab().toImage();
        // Each side of the border, its full width, then what lies inside.
        for (int i = 0; i < b; ++i) {
            // QRect::right() is left + width - 1, the last column inside the rectangle. With left
            // 10, width 20 and a border of 2, the loop reads columns 10 and 11 on one side and 29
            // and 28 on the other.
            QCOMPARE(logicalPixel(image, r.left() + i, r.center().y()), colour(shape.border));
            QCOMPARE(logicalPixel(image, r.right() - i, r.center().y()), colour(shape.border));
            QCOMPARE(logicalPixel(image, r.center().x() + 1, r.top() + i), colour(shape.border));
            QCOMPARE(logicalPixel(image, r.center().x() + 1, r.bottom() - i), colour(shape.border));
        }
        // A shape without a fill must let the window's background show through. The first pixel
        // inside the border's corner tells the two cases apart, and the pixel diagonally outside
        // shows that the border does not spill over.
        const QColor inside = shape.filled ? colour(shape.fill) : colour(layout::background);
        QCOMPARE(logicalPixel(image, r.left() + b, r.top() + b), inside);
        QCOMPARE(logicalPixel(image, r.left() - 1, r.top() - 1), colour(layout::background));
    }

    // What a screen reader is told: the window's role, and each button's key, which does not repeat
    // the button's name.
    void screen_reader_hears_the_window_and_each_button_s_key_data() {
        // The number is the button's Command number, which differs from its digit for 0: Command10
        // carries the key 0.
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        QTest::newRow("7") << 7 << QStringLiteral("key 7");
        QTest::newRow("0") << 10 << QStringLiteral("key 0");
        QTest::newRow("sign change has no key") << 11 << QString();
        QTest::newRow("point") << 12 << QStringLiteral("key .");
        QTest::newRow("clear") << 13 << QStringLiteral("key Esc");
        QTest::newRow("subtract") << 14 << QStringLiteral("key -");
        QTest::newRow("add") << 15 << QStringLiteral("key +");
        QTest::newRow("back") << 16 << QStringLiteral("key Backspace");
        QTest::newRow("divide") << 17 << QStringLiteral("key /");
        QTest::newRow("multiply") << 18 << QStringLiteral("key *");
        QTest::newRow("equals") << 19 << QStringLiteral("key Enter");
        QTest::newRow("copy") << 20 << QStringLiteral("keys Ctrl+C or Ctrl+Insert");
        QTest::newRow("paste") << 21 << QStringLiteral("keys Ctrl+V or Shift+Insert");
        QTest::newRow("exit") << 22 << QStringLiteral("key Ctrl+Q");
    }
    void screen_reader_hears_the_window_and_each_button_s_key() {
        QFETCH(int, number);
        QFETCH(QString, description);
        // QAccessible keeps ownership of the interfaces it returns, so the test does not delete
        // them.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&w());
        QVERIFY(window != nullptr);
        QCOMPARE(window->role(), QAccessible::Window);
        QAccessibleInterface* b =
            QAccessible::queryAccessibleInterface(&w().button(vantrel::buttonFromNumber(number)));
        QVERIFY(b != nullptr);
        QCOMPARE(b->role(), QAccessible::Button);
        QCOMPARE(b->text(QAccessible::Description), description);
    }
};

VANTREL_QT_TEST(QtLayout);
#include "layout_test.moc"
