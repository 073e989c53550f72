// The real Qt window on a Wayland compositor, pasting from a clipboard owner that hands over its
// text well and badly: PASTE either puts the text that the owner wrote to its end into the
// display or leaves the display as it was, and the window is held for no more than one bounded
// wait, in which one text type is asked for.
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

class QtWaylandClipboardTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QtWindow> window_;

    QtWindow& w() { return *window_; }
    void click(Button b) { QTest::mouseClick(&w().button(b), Qt::LeftButton); }

    // Starts the owner and waits until it holds the clipboard and the window has been told so.
    static bool startOwner(QProcess& owner, const QStringList& arguments) {
        owner.start(QStringLiteral(VANTREL_WAYLAND_CLIPBOARD_OWNER), arguments);
        if (!owner.waitForReadyRead(10000) || owner.readLine().trimmed() != "ready") {
            return false;
        }
        QTest::qWait(200);
        return true;
    }

private slots:
    void init() {
        QVERIFY(QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
        window_ = std::make_unique<QtWindow>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        // The compositor gives the clipboard only to the window that has the keyboard focus.
        QTRY_COMPARE(QGuiApplication::focusWindow(), window_->windowHandle());
    }

    void cleanup() { window_.reset(); }

    void paste_keeps_the_display_unless_the_owner_ends_its_text_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("shown");
        QTest::newRow("owner never writes")
            << QStringLiteral("stall") << QStringLiteral("3.5") << QStringLiteral("123");
        QTest::newRow("owner writes part of its text, then stalls")
            << QStringLiteral("partial") << QStringLiteral("3.5678") << QStringLiteral("123");
        QTest::newRow("owner writes after 1.5 s")
            << QStringLiteral("slow") << QStringLiteral("3.5") << QStringLiteral("123");
        QTest::newRow("owner writes a byte every 200 ms and never ends")
            << QStringLiteral("trickle") << QStringLiteral("3.5") << QStringLiteral("123");
        QTest::newRow("owner offers only an image")
            << QStringLiteral("image") << QString() << QStringLiteral("123");
        QTest::newRow("owner hands over a text")
            << QStringLiteral("text") << QStringLiteral("3.5") << QStringLiteral("3.5");
        QTest::newRow("owner offers only text/plain")
            << QStringLiteral("plain") << QStringLiteral("3.5") << QStringLiteral("3.5");
        QTest::newRow("owner closes with no bytes: an empty text")
            << QStringLiteral("empty") << QString() << QString();
        // Nothing tells a text cut short by its owner's end from a whole one.
        QTest::newRow("owner writes part of its text and ends: that part")
            << QStringLiteral("die") << QStringLiteral("3.5678") << QStringLiteral("3.5");
        QTest::newRow("owner hands over a grouped number and a line break")
            << QStringLiteral("text") << QStringLiteral("1,234.5\n") << QStringLiteral("1234.5");
        QTest::newRow("owner hands over a text that begins with U+FEFF")
            << QStringLiteral("text") << QStringLiteral("\uFEFF5") << QStringLiteral("\uFEFF5");
        QTest::newRow("owner hands over UTF-8")
            << QStringLiteral("text") << QStringLiteral("\u00BD \u2212 1.5")
            << QStringLiteral("\u00BD \u2212 1.5");
    }
    void paste_keeps_the_display_unless_the_owner_ends_its_text() {
        QFETCH(QString, mode);
        QFETCH(QString, offered);
        QFETCH(QString, shown);
        for (const Button b : {Button::Command1, Button::Command2, Button::Command3}) {
            click(b);
        }
        QCOMPARE(w().display().toPlainText(), QStringLiteral("123"));

        QProcess owner;
        QVERIFY(startOwner(owner, {mode, offered}));
        QElapsedTimer held;
        held.start();
        click(Button::Command21);
        const qint64 milliseconds = held.elapsed();
        qInfo("PASTE held the window for %lld ms", milliseconds);
        QCOMPARE(w().display().toPlainText(), shown);
        // One wait of 1 s, with room for a busy machine; Qt's own read waits 1 s for each of two
        // text types, and for ever for an owner that writes a little now and then.
        QVERIFY2(milliseconds < 2000, qPrintable(QString::number(milliseconds)));

        QTest::qWait(100);
        const QByteArray asked = owner.readAll();
        if (mode != QLatin1String("image")) {
            QCOMPARE(asked.count("asked "), 1);
        }
        owner.kill();
        owner.waitForFinished();
    }

    // After a failed read the owner is asked again: a paste that failed once is not remembered
    // as an empty text.
    void paste_after_a_stalled_one_keeps_the_display() {
        click(Button::Command4);
        QProcess owner;
        QVERIFY(startOwner(owner, {QStringLiteral("stall"), QStringLiteral("3.5")}));
        click(Button::Command21);
        click(Button::Command21);
        QCOMPARE(w().display().toPlainText(), QStringLiteral("4"));
        QTest::qWait(100);
        QCOMPARE(owner.readAll().count("asked "), 2);
        owner.kill();
        owner.waitForFinished();
    }

    void paste_of_a_long_text_keeps_what_the_display_holds() {
        QProcess owner;
        QVERIFY(startOwner(owner, {QStringLiteral("text"), QString(100000, QChar(u'7'))}));
        click(Button::Command21);
        owner.kill();
        owner.waitForFinished();
        QCOMPARE(w().text(), vantrel::Text(vantrel::layout::displayMaxLength, U'7'));
    }
};

QTEST_MAIN(QtWaylandClipboardTest)
#include "qt_wayland_clipboard_test.moc"
