// What the real Qt window tells a screen reader on the offscreen platform: the display's new text
// after each action that the screen reader would not hear it from by itself; nothing where a
// typed character is echoed. A click gives its button the focus only for its Click, of which
// screen readers are not told: the click's new text is announced. Qt carries it from 6.8 on as a
// polite announcement of the display; before 6.8 its screen reader, Orca 43, is told by a
// notification that becomes showing with the text, except for what Enter writes, which Orca 43
// speaks by itself.
#include "tests/support/qt_test_main.h"
#include "tests/support/qt_window_fixture.h"

#include <QAccessible>
#include <QStringList>
#include <QTest>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include "window/qt/qt_notification.h"

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#endif

using vantrel::Button;

namespace {

// What the window tells while a row's action runs, in order: Qt hands its accessibility events
// to a plain function, so the record is the file's, cleared for each row.
struct Told {
    QString message;
    QObject* object;
};
QList<Told> told;

void recordTelling(QAccessibleEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        const auto* announcement = static_cast<QAccessibleAnnouncementEvent*>(event);
        QCOMPARE(announcement->politeness(), QAccessible::AnnouncementPoliteness::Polite);
        told.append({announcement->message(), event->object()});
    }
#else
    // A notification becoming showing, as a screen reader finds it then.
    if (event->type() == QAccessible::ObjectShow) {
        QAccessibleInterface* accessible = event->accessibleInterface();
        QCOMPARE(accessible->role(), QAccessible::Notification);
        QVERIFY(!accessible->state().invisible);
        told.append({accessible->text(QAccessible::Name), event->object()});
    }
#endif
}

} // namespace

class QtAnnouncement : public vantrel::testing_session::QtWindowFixture {
    Q_OBJECT

private slots:
    void tells_what_a_screen_reader_would_not_hear_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("announcements");
        QTest::addColumn<QStringList>("notifications");
        // An action: "type:KEYS", "key:Esc", "click:N" for Command N, "paste:TEXT".
        QTest::newRow("Enter's result") << "12+3"
                                        << "key:Enter" << QStringList{"15"} << QStringList{};
        QTest::newRow("Enter's message")
            << "8/0"
            << "key:Enter" << QStringList{"CANNOT DIVIDE BY ZERO"} << QStringList{};
        QTest::newRow("an operator key's result")
            << "12+3"
            << "type:+" << QStringList{"15"} << QStringList{"15"};
        QTest::newRow("Esc after a result") << "7*6\r"
                                            << "key:Esc" << QStringList{"0"} << QStringList{"0"};
        QTest::newRow("Esc after the message") << "8/0\r"
                                               << "key:Esc" << QStringList{"0"} << QStringList{"0"};
        QTest::newRow("a typed digit is echoed") << "12"
                                                 << "type:5" << QStringList{} << QStringList{};
        QTest::newRow("PASTE") << ""
                               << "paste:3.5" << QStringList{"3.5"} << QStringList{"3.5"};
        QTest::newRow("the point button") << "2"
                                          << "click:12" << QStringList{"2."} << QStringList{"2."};
        QTest::newRow("= after a typed entry")
            << "7*6"
            << "click:19" << QStringList{"42"} << QStringList{"42"};
        QTest::newRow("X, which changes nothing") << "7"
                                                  << "click:18" << QStringList{} << QStringList{};
    }
    void tells_what_a_screen_reader_would_not_hear() {
        QFETCH(QString, before);
        QFETCH(QString, action);
        type(before.toLatin1().constData());
        told.clear();
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        // Qt hands events on only while a screen reader is there, as far as it knows.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
#endif
        const QAccessible::UpdateHandler previous =
            QAccessible::installUpdateHandler(recordTelling);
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
        for (const Told& t : told) {
            messages.append(t.message);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            QCOMPARE(t.object, &w().display());
#else
            QVERIFY(qobject_cast<QWidget*>(t.object) != nullptr);
            QCOMPARE(static_cast<QWidget*>(t.object)->parentWidget(), &w());
#endif
        }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QFETCH(QStringList, announcements);
        QCOMPARE(messages, announcements);
#else
        QFETCH(QStringList, notifications);
        QCOMPARE(messages, notifications);
#endif
    }

    // The notification is seen by screen readers only: it never shows on the screen, takes no
    // focus and leaves Tab's way through the buttons as it is.
    void the_notification_is_for_screen_readers_only() {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        QList<vantrel::QtNotification*> notifications;
        for (QWidget* child : w().findChildren<QWidget*>()) {
            if (auto* n = dynamic_cast<vantrel::QtNotification*>(child)) {
                notifications.append(n);
            }
        }
        QCOMPARE(notifications.size(), 1);
        const vantrel::QtNotification& notification = *notifications.front();
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(notifications.front());
        QCOMPARE(accessible->role(), QAccessible::Notification);
        QVERIFY(accessible->state().invisible);
        QCOMPARE(accessible->text(QAccessible::Name), QString());
        type("7");
        click(Button::Command12);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("7."));
        QVERIFY(!accessible->state().invisible);
        QVERIFY(!notification.isVisible());
        QCOMPARE(notification.focusPolicy(), Qt::NoFocus);
        // Tab walks from the display through every button and back, never to the notification.
        w().setDisplayFocus();
        for (int i = 0; i <= vantrel::buttonCount; ++i) {
            key(Qt::Key_Tab);
            QVERIFY(focusWidget() != &notification);
        }
        QCOMPARE(focusWidget(), &w().display());
#else
        QSKIP("Qt 6.8 announces: the window has no notification");
#endif
    }

    // The window holds a notification only where Qt cannot announce.
    void a_notification_only_before_qt_6_8() {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&w());
        int notifications = 0;
        for (int i = 0; i < window->childCount(); ++i) {
            if (window->child(i)->role() == QAccessible::Notification) {
                ++notifications;
            }
        }
        QCOMPARE(notifications, QT_VERSION < QT_VERSION_CHECK(6, 8, 0) ? 1 : 0);
    }
};

VANTREL_QT_TEST(QtAnnouncement);
#include "announcement_test.moc"
