// The real Qt window on an X server, pasting from clipboard owners that behave well and badly:
// whatever the owner does, PASTE either puts its text into the display or leaves the display as
// it was, and the window is held for no more than one bounded wait.
#include "window/layout.h"
#include "window/qt/qt_text.h"
#include "window/qt/qt_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <memory>

using vantrel::Button;
using vantrel::QtWindow;

class QtX11ClipboardTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QtWindow> window_;

    QtWindow& w() { return *window_; }
    void click(Button b) { QTest::mouseClick(&w().button(b), Qt::LeftButton); }

private slots:
    void init() {
        // On another platform plugin the paste would not reach an X11 owner at all. A failure here
        // makes Qt Test skip the test body for that row.
        QVERIFY(QGuiApplication::platformName() == QLatin1String("xcb"));
        window_ = std::make_unique<QtWindow>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    // Runs after every row, also after a failed comparison, so no display text carries over to the
    // next row.
    void cleanup() { window_.reset(); }

    void paste_keeps_the_display_unless_the_owner_hands_over_text_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("shown");
        QTest::newRow("owner refuses the conversion")
            << QStringLiteral("refuse") << QStringLiteral("3.5") << QStringLiteral("12");
        QTest::newRow("owner dies during the transfer")
            << QStringLiteral("die") << QString(5000, QChar(u'5')) << QStringLiteral("12");
        QTest::newRow("owner never answers")
            << QStringLiteral("stall") << QString() << QStringLiteral("12");
        QTest::newRow("owner lists its targets, then never answers")
            << QStringLiteral("stall-data") << QStringLiteral("3.5") << QStringLiteral("12");
        QTest::newRow("owner offers only an image")
            << QStringLiteral("image") << QString() << QStringLiteral("12");
        QTest::newRow("owner hands over a text")
            << QStringLiteral("text") << QStringLiteral("3.5") << QStringLiteral("3.5");
        QTest::newRow("owner hands over an empty text")
            << QStringLiteral("text") << QString() << QString();
        QTest::newRow("owner hands over a grouped number and a line break")
            << QStringLiteral("text") << QStringLiteral("1,234.5\n") << QStringLiteral("1234.5");
        QTest::newRow("owner hands over a text that begins with U+FEFF")
            << QStringLiteral("text") << QStringLiteral("\uFEFF5") << QStringLiteral("\uFEFF5");
        QTest::newRow("owner hands over Latin-1 only")
            << QStringLiteral("latin1") << QStringLiteral("\u00BD 1.5")
            << QStringLiteral("\u00BD 1.5");
        QTest::newRow("owner hands over the text in pieces")
            << QStringLiteral("incr") << (QStringLiteral("0.") + QString(2998, QChar(u'5')))
            << (QStringLiteral("0.") + QString(2998, QChar(u'5')));
    }
    void paste_keeps_the_display_unless_the_owner_hands_over_text() {
        QFETCH(QString, mode);
        QFETCH(QString, offered);
        QFETCH(QString, shown);
        click(Button::Command1);
        click(Button::Command2);
        QCOMPARE(w().display().toPlainText(), QStringLiteral("12"));

        QProcess owner;
        owner.start(QStringLiteral(VANTREL_X11_CLIPBOARD_OWNER), {mode, offered});
        QVERIFY(owner.waitForReadyRead(10000));
        QCOMPARE(owner.readLine().trimmed(), QByteArray("ready"));

        QElapsedTimer held;
        held.start();
        click(Button::Command21);
        const qint64 milliseconds = held.elapsed();
        qInfo("PASTE held the window for %lld ms", milliseconds);
        owner.kill();
        owner.waitForFinished();

        QCOMPARE(w().display().toPlainText(), shown);
        // One wait of at most 2 s, with room for a busy machine; Qt's own read waits 5 s and more.
        QVERIFY2(milliseconds < 3000, qPrintable(QString::number(milliseconds)));
    }

    void paste_of_a_long_text_in_pieces_keeps_what_the_display_holds() {
        QProcess owner;
        owner.start(QStringLiteral(VANTREL_X11_CLIPBOARD_OWNER),
                    {QStringLiteral("incr"), QStringLiteral("7"), QStringLiteral("200000")});
        QVERIFY(owner.waitForReadyRead(10000));
        click(Button::Command21);
        owner.kill();
        owner.waitForFinished();
        // Of the 200,000 characters offered, the first displayMaxLength stay and the rest are cut
        // off; the paste is not refused.
        QCOMPARE(w().text(), vantrel::Text(vantrel::layout::displayMaxLength, U'7'));
    }

    void paste_after_copy_reads_the_window_s_own_clipboard() {
        click(Button::Command4);
        click(Button::Command2);
        click(Button::Command20);
        click(Button::Command13);
        QElapsedTimer held;
        held.start();
        click(Button::Command21);
        QCOMPARE(w().display().toPlainText(), QStringLiteral("42"));
        // This process is both owner and requestor here. The limit lies below the 2 s wait, so a
        // paste that sat out that wait for its own answer would fail.
        QVERIFY2(held.elapsed() < 1000, qPrintable(QString::number(held.elapsed())));
    }
};

QTEST_MAIN(QtX11ClipboardTest)
#include "qt_x11_clipboard_test.moc"
