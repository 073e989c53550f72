#pragma once

#include "engine/text.h"

#include <QString>
#include <QWidget>

namespace vantrel {

// Tells a screen reader a text where Qt cannot announce one (before Qt 6.8): an accessible object
// of the notification role, a child of the window that is never shown on the screen and takes no
// focus, which screen readers find "showing" with the text as its name each time it tells one.
// Orca speaks a notification that becomes showing ("notification TEXT"), whichever control holds
// the focus. Until the first text it is not showing and has no name.
class QtNotification final : public QWidget {
public:
    explicit QtNotification(QWidget* window);

    void tell(const Text& text);

    const QString& message() const { return message_; }
    bool showing() const { return showing_; }

private:
    QString message_;
    bool showing_ = false;
};

} // namespace vantrel
