// Stands in for a screen reader on the accessibility bus: it turns the screen reader flag on,
// listens for the focus, text-changed and announcement events of every program, and for
// notifications becoming showing, and prints each one as its kind and text.
//
// With --tree it prints instead, for every program on the bus, each accessible object's role,
// name and description, one a line ("role 'name' 'description'"), and ends.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <cstdio>

// The slots take the whole message, because stateChanged needs its sender and path to ask for
// more. Their names are repeated as text in main's connect calls and are matched at run time, so a
// renamed slot still compiles but no longer connects.
class TextChangedListener : public QObject {
    Q_OBJECT

public slots:
    // The focus arriving at an object: "focus" and the object's role and name; a notification
    // becoming showing: "notification" and its name.
    void stateChanged(const QDBusMessage& message) {
        // value() gives an empty variant for an argument that is not there, so a short message
        // fails the test below instead of reading past the list.
        const QList<QVariant> arguments = message.arguments();
        const QString state = arguments.value(0).toString();
        // The second argument is 1 when the state is gained and 0 when it is lost. When the focus
        // moves from one object to another, only the arrival is printed.
        if ((state != QLatin1String("focused") && state != QLatin1String("showing")) ||
            arguments.value(1).toInt() != 1) {
            return;
        }
        // Fetches the connection that main opened under this name; the two names must stay the
        // same.
        QDBusConnection a11y(QStringLiteral("a11y"));
        // The signal does not carry the role and the name used below, so the object that sent it
        // is asked for them. Each call blocks until the reply is there.
        const auto get = [&](const QString& interface, const QString& method,
                             const QList<QVariant>& args) {
            QDBusMessage m = QDBusMessage::createMethodCall(message.service(), message.path(),
                                                            interface, method);
            m.setArguments(args);
            return a11y.call(m).arguments().value(0);
        };
        const QString role =
            get(QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetRoleName"), {})
                .toString();
        // Properties.Get wraps its value in a D-Bus variant, which has to be opened before the
        // string can be read. GetRoleName above answers with a bare string.
        const QString name =
            get(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                {QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("Name")})
                .value<QDBusVariant>()
                .variant()
                .toString();
        if (state == QLatin1String("focused")) {
            std::printf("focus %s '%s'\n", qPrintable(role), qPrintable(name));
        } else if (role == QLatin1String("notification")) {
            // Objects of every role report that they are showing, and the role is known only after
            // asking, so the others are dropped here.
            std::printf("notification '%s'\n", qPrintable(name));
        }
        // Output to a pipe is buffered in blocks; without the flush a program reading it would see
        // the line much later.
        std::fflush(stdout);
    }

    void textChanged(const QDBusMessage& message) {
        // The arguments: the kind ("insert" or "delete"), start, length, the text.
        const QList<QVariant> arguments = message.arguments();
        // The text comes wrapped in a variant, unlike the kind. Typing a 5 could print: insert
        // '5'.
        const QString text = arguments.value(3).value<QDBusVariant>().variant().toString();
        std::printf("%s '%s'\n", qPrintable(arguments.value(0).toString()), qPrintable(text));
        std::fflush(stdout);
    }

    // A text announced to the screen reader: "announce", its politeness (1 polite, 2 assertive)
    // and the text.
    void announcement(const QDBusMessage& message) {
        const QList<QVariant> arguments = message.arguments();
        // The text has the same place and wrapping as in textChanged, while the politeness is the
        // second argument. A polite 42 prints: announce 1 '42'.
        const QString text = arguments.value(3).value<QDBusVariant>().variant().toString();
        std::printf("announce %d '%s'\n", arguments.value(1).toInt(), qPrintable(text));
        std::fflush(stdout);
    }
};

// Walks the accessible objects below (service, path) and prints each one.
void printTree(QDBusConnection& a11y, const QString& service, const QString& path, int depth) {
    // The walk does not remember where it has been, so this limit is what ends it if objects list
    // each other as children. The root has depth 0, which lets 21 levels be printed.
    if (depth > 20) {
        return;
    }
    const auto call = [&](const QString& interface, const QString& method,
                          const QList<QVariant>& arguments = {}) {
        QDBusMessage m = QDBusMessage::createMethodCall(service, path, interface, method);
        m.setArguments(arguments);
        return a11y.call(m);
    };
    const auto property = [&](const QString& name) {
        const QDBusMessage reply =
            call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                 {QStringLiteral("org.a11y.atspi.Accessible"), name});
        // If the reply holds no variant, this gives an empty string and the object is still
        // printed.
        return reply.arguments().value(0).value<QDBusVariant>().variant().toString();
    };
    const QString accessible = QStringLiteral("org.a11y.atspi.Accessible");
    const QString role =
        call(accessible, QStringLiteral("GetRoleName")).arguments().value(0).toString();
    // Printed before the children are visited, so a parent's line stands above those of its
    // descendants.
    std::printf("%s '%s' '%s'\n", qPrintable(role), qPrintable(property(QStringLiteral("Name"))),
                qPrintable(property(QStringLiteral("Description"))));
    const QDBusMessage children = call(accessible, QStringLiteral("GetChildren"));
    // Each child is a pair of bus name and object path. The bus name matters because a child may
    // live in another program, as the programs below the registry's root do.
    const QDBusArgument list = children.arguments().value(0).value<QDBusArgument>();
    // The reply is read strictly in sequence: the array is opened, then each structure is opened,
    // read and closed. The recursion makes its own calls and does not move this list's position.
    list.beginArray();
    while (!list.atEnd()) {
        QString childService;
        QDBusObjectPath childPath;
        list.beginStructure();
        list >> childService >> childPath;
        list.endStructure();
        // Called after the structure is closed, with the child's own service rather than the
        // parent's.
        printTree(a11y, childService, childPath.path(), depth + 1);
    }
    list.endArray();
}

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QDBusConnection session = QDBusConnection::sessionBus();
    QDBusInterface status(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                          QStringLiteral("org.freedesktop.DBus.Properties"), session);
    // Set expects a variant as its last argument, hence the QDBusVariant around the bool; a bare
    // bool would give the call another signature. This runs before the mode is chosen, so the flag
    // is on for the tree as well.
    status.call(QStringLiteral("Set"), QStringLiteral("org.a11y.Status"),
                QStringLiteral("ScreenReaderEnabled"), QVariant::fromValue(QDBusVariant(true)));
    QDBusInterface bus(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                       QStringLiteral("org.a11y.Bus"), session);
    // The accessibility bus is separate from the session bus, which serves here just to find its
    // address.
    const QDBusReply<QString> address = bus.call(QStringLiteral("GetAddress"));
    if (!address.isValid()) {
        std::fprintf(stderr, "no accessibility bus: %s\n", qPrintable(address.error().message()));
        return 1;
    }
    QDBusConnection a11y = QDBusConnection::connectToBus(address.value(), QStringLiteral("a11y"));
    // The tree is read with blocking calls, so this mode needs neither the registrations nor the
    // event loop.
    if (app.arguments().contains(QStringLiteral("--tree"))) {
        printTree(a11y, QStringLiteral("org.a11y.atspi.Registry"),
                  QStringLiteral("/org/a11y/atspi/accessible/root"), 0);
        return 0;
    }
    // Lives on main's stack and so lasts as long as the event loop that calls its slots.
    TextChangedListener listener;
    // The empty service and path match signals from any program and any object. The slots are
    // connected before the events are registered, so nothing sent after registration is missed.
    a11y.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                 QStringLiteral("TextChanged"), &listener, SLOT(textChanged(QDBusMessage)));
    a11y.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                 QStringLiteral("StateChanged"), &listener, SLOT(stateChanged(QDBusMessage)));
    a11y.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                 QStringLiteral("Announcement"), &listener, SLOT(announcement(QDBusMessage)));
    // Connecting only filters what arrives. The registry must also be told which events are
    // wanted, since programs may leave out those nobody has registered for.
    QDBusMessage registration = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
    registration << QStringLiteral("object:text-changed") << QStringList() << QString();
    QDBusMessage focusRegistration = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
    // Registered by state, so the registry is asked for two kinds of state change instead of all
    // of them. Both reach the same slot, stateChanged, which tells them apart.
    focusRegistration << QStringLiteral("object:state-changed:focused") << QStringList()
                      << QString();
    a11y.call(focusRegistration);
    QDBusMessage showingRegistration = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
    showingRegistration << QStringLiteral("object:state-changed:showing") << QStringList()
                        << QString();
    a11y.call(showingRegistration);
    QDBusMessage announcementRegistration = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
    announcementRegistration << QStringLiteral("object:announcement") << QStringList() << QString();
    a11y.call(announcementRegistration);
    // Blocks like the calls before it, so all four registrations have been answered by the time
    // "listening" is printed.
    const QDBusMessage registered = a11y.call(registration);
    if (registered.type() == QDBusMessage::ErrorMessage) {
        std::fprintf(stderr, "cannot listen: %s\n", qPrintable(registered.errorMessage()));
        return 1;
    }
    // Tells a program that started this one that events will be heard from now on; the failures
    // above return before it. The flush matters here too, or that program would wait for a line
    // still in the buffer.
    std::printf("listening\n");
    std::fflush(stdout);
    // The slots run from inside this loop. Nothing here ends it, so the process listens until it
    // is stopped from outside.
    return QCoreApplication::exec();
}

#include "accessibility_listener.moc"
