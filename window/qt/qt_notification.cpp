#include "window/qt/qt_notification.h"

#include "window/qt/qt_text.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace vantrel {
namespace {

// The notification as screen readers find it: its role, its text as its name, and showing while
// it tells one, though the widget itself stays hidden.
class NotificationAccessible final : public QAccessibleWidget {
public:
    explicit NotificationAccessible(QtNotification* notification)
        : QAccessibleWidget(notification, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? notification().message() : QString();
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = !notification().showing();
        return state;
    }

private:
    const QtNotification& notification() const {
        return *static_cast<const QtNotification*>(widget());
    }
};

QAccessibleInterface* notificationAccessible(const QString&, QObject* object) {
    if (auto* notification = dynamic_cast<QtNotification*>(object)) {
        return new NotificationAccessible(notification);
    }
    return nullptr;
}

} // namespace

QtNotification::QtNotification(QWidget* window) : QWidget(window) {
    QAccessible::installFactory(notificationAccessible);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void QtNotification::tell(const Text& text) {
    // A notification that shows already is hidden first, so that each text becomes showing.
    if (showing_) {
        showing_ = false;
        QAccessibleEvent hidden(this, QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&hidden);
    }
    message_ = textToQString(text);
    showing_ = true;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace vantrel
