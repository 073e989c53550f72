// Stands in for a screen reader on the accessibility bus: it turns the screen reader flag on,
// listens for the text-changed events of every program and prints each one as its kind and text.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <cstdio>

class TextChangedListener : public QObject {
    Q_OBJECT

public slots:
    void textChanged(const QDBusMessage& message) {
        // The arguments: the kind ("insert" or "delete"), start, length, the text.
        const QList<QVariant> arguments = message.arguments();
        const QString text = arguments.value(3).value<QDBusVariant>().variant().toString();
        std::printf("%s '%s'\n", qPrintable(arguments.value(0).toString()), qPrintable(text));
        std::fflush(stdout);
    }
};

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QDBusConnection session = QDBusConnection::sessionBus();
    QDBusInterface status(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                          QStringLiteral("org.freedesktop.DBus.Properties"), session);
    status.call(QStringLiteral("Set"), QStringLiteral("org.a11y.Status"),
                QStringLiteral("ScreenReaderEnabled"), QVariant::fromValue(QDBusVariant(true)));
    QDBusInterface bus(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                       QStringLiteral("org.a11y.Bus"), session);
    const QDBusReply<QString> address = bus.call(QStringLiteral("GetAddress"));
    if (!address.isValid()) {
        std::fprintf(stderr, "no accessibility bus: %s\n", qPrintable(address.error().message()));
        return 1;
    }
    QDBusConnection a11y = QDBusConnection::connectToBus(address.value(), QStringLiteral("a11y"));
    TextChangedListener listener;
    a11y.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                 QStringLiteral("TextChanged"), &listener, SLOT(textChanged(QDBusMessage)));
    QDBusMessage registration = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
    registration << QStringLiteral("object:text-changed") << QStringList() << QString();
    const QDBusMessage registered = a11y.call(registration);
    if (registered.type() == QDBusMessage::ErrorMessage) {
        std::fprintf(stderr, "cannot listen: %s\n", qPrintable(registered.errorMessage()));
        return 1;
    }
    std::printf("listening\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

#include "accessibility_listener.moc"
