// What the real Qt window announces to a screen reader on the offscreen platform: the display's
// new text after each action that the screen reader would not hear it from by itself, as a polite
// announcement of the display; nothing where the focus returns to the display or a typed
// character is echoed. Qt carries announcements from 6.8 on.
#include "tests/support/qt_test_main.h"
#include "tests/support/qt_window_fixture.h"

#include <QAccessible>
#include <QStringList>
#include <QTest>

using vantrel::Button;

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
namespace {

// What the window announces while a row's action runs, in order: Qt hands its accessibility
// events to a plain function, so the record is the file's, cleared for each row.
struct Announcement {
    QString message;
    QObject* object;
    QAccessible::AnnouncementPoliteness politeness;
};
QList<Announcement> announced;

void recordAnnouncement(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Announcement) {
        const auto* announcement = static_cast<QAccessibleAnnouncementEvent*>(event);
        announced.append({announcement->message(), event->object(), announcement->politeness()});
    }
}

} // namespace
#endif

class QtAnnouncement : public vantrel::testing_session::QtWindowFixture {
    Q_OBJECT

private slots:
    void announces_what_a_screen_reader_would_not_hear_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("announcements");
        // An action: "type:KEYS", "key:Esc", "click:N" for Command N, "paste:TEXT".
        QTest::newRow("Enter's result") << "12+3"
                                        << "key:Enter" << QStringList{"15"};
        QTest::newRow("an operator key's result") << "12+3"
                                                  << "type:+" << QStringList{"15"};
        QTest::newRow("Esc after a result") << "7*6\r"
                                            << "key:Esc" << QStringList{"0"};
        QTest::newRow("a typed digit is echoed") << "12"
                                                 << "type:5" << QStringList{};
        QTest::newRow("PASTE") << ""
                               << "paste:3.5" << QStringList{"3.5"};
        QTest::newRow("the point button") << "2"
                                          << "click:12" << QStringList{"2."};
        QTest::newRow("= returns the focus") << "7*6"
                                             << "click:19" << QStringList{};
    }
    void announces_what_a_screen_reader_would_not_hear() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QFETCH(QString, before);
        QFETCH(QString, action);
        QFETCH(QStringList, announcements);
        type(before.toLatin1().constData());
        announced.clear();
        const QAccessible::UpdateHandler previous =
            QAccessible::installUpdateHandler(recordAnnouncement);
        const QString argument = action.section(u':', 1);
        if (action.startsWith(u"type:")) {
            type(argument.toLatin1().constData());
        } else if (action == u"key:Enter") {
            key(Qt::Key_Return);
        } else if (action == u"key:Esc") {
            key(Qt::Key_Escape);
        } else if (action.startsWith(u"paste:")) {
            setClipboard(argument);
            click(Button::Command21);
        } else {
            click(vantrel::buttonFromNumber(argument.toInt()));
        }
        QAccessible::installUpdateHandler(previous);
        QStringList messages;
        for (const Announcement& a : announced) {
            messages.append(a.message);
            QCOMPARE(a.object, &w().display());
            QCOMPARE(a.politeness, QAccessible::AnnouncementPoliteness::Polite);
        }
        QCOMPARE(messages, announcements);
#else
        QSKIP("Qt before 6.8 cannot announce a text");
#endif
    }
};

VANTREL_QT_TEST(QtAnnouncement);
#include "announcement_test.moc"
