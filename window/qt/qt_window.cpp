#include "window/qt/qt_window.h"

#include "window/accessible_description.h"
#include "window/layout.h"
#include "window/qt/qt_keys.h"
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include "window/qt/qt_notification.h"
#endif
#include "window/qt/qt_text.h"
#include "window/qt/qt_wayland_clipboard.h"
#include "window/qt/qt_x11_clipboard.h"
#include "window/window_state.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace vantrel {
namespace {

// The longest the window waits for another program to hand over the clipboard's text: on X11 the
// owner is asked what it offers, then for the text; on Wayland the offer comes with the focus and
// only the text is waited for.
constexpr std::chrono::milliseconds clipboardReadBound{2000};
constexpr std::chrono::milliseconds waylandClipboardReadBound{1000};

// Qt's logical pixels are those of a screen of 96 dots per inch; its high-DPI scaling does the
// rest.
constexpr int logicalDpi = 96;

int pixels(int twips) {
    return layout::twipsToPixels(twips, logicalDpi);
}

QRect pixels(const layout::Rect& twips) {
    return {pixels(twips.left), pixels(twips.top), pixels(twips.width), pixels(twips.height)};
}

QColor colour(const layout::Rgb& rgb) {
    return {rgb.red, rgb.green, rgb.blue};
}

QFont arialBold(double points) {
    QFont font(QString::fromLatin1(layout::fontFace));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// A push button that the keyboard works only by the space bar: its default mark is only a
// highlight (Enter never clicks it, but goes to the display), and arrow keys do not move the focus
// away from it.
class KeypadButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Space) {
            event->ignore();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

// Announces the window as a window, not as the plain container that a QWidget is taken for.
QAccessibleInterface* windowAccessible(const QString&, QObject* object) {
    if (auto* window = dynamic_cast<QtWindow*>(object)) {
        return new QAccessibleWidget(window, QAccessible::Window);
    }
    return nullptr;
}

// The screen reader that hears the window: Qt before 6.8 cannot announce a text, and its
// release's Orca 43 is told by a notification.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
constexpr ScreenReader screenReader = ScreenReader::HearsAnnouncements;
#else
constexpr ScreenReader screenReader = ScreenReader::Orca43;
#endif

} // namespace

QtWindow::QtWindow()
    : fixedSize_(pixels(layout::clientWidth), pixels(layout::clientHeight)),
      core_(*this, WindowSystem::Linux, screenReader) {
    QAccessible::installFactory(windowAccessible);
    QAccessible::installUpdateHandler(&QtWindow::tellScreenReaders);
    setWindowTitle(QString::fromLatin1(layout::caption));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(fixedSize_);
    setFont(arialBold(layout::windowFontPoints));
    createControls();
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // Before the window is shown, so that the device is there when the keyboard focus comes.
        waylandClipboard_ = WaylandClipboard::create(waylandClipboardReadBound);
    }
    core_.load();
}

QtWindow::~QtWindow() = default;

void QtWindow::createControls() {
    // The display box lays its empty text out as it is made, in the application's font, which
    // would be loaded for that alone: the application lends it the window's meanwhile.
    const QFont applicationFont = QApplication::font();
    QApplication::setFont(font());
    display_ = new QtDisplayBox(core_, arialBold(layout::displayFontPoints), this);
    QApplication::setFont(applicationFont);
    display_->setGeometry(pixels(layout::displayRect));
    QPalette palette = display_->palette();
    palette.setColor(QPalette::Base, colour(layout::displayBackground));
    palette.setColor(QPalette::Text, colour(layout::displayForeground));
    display_->setPalette(palette);
    display_->setAccessibleName(QString::fromLatin1(layout::displayAccessibleName));
    display_->setText(initialDisplayText);
    display_->installEventFilter(this);

    for (const layout::ButtonLayout& entry : layout::buttons) {
        auto* button = new KeypadButton(QString::fromLatin1(entry.caption), this);
        button->setGeometry(pixels(entry.rect));
        button->setFont(arialBold(entry.fontPoints));
        button->setAccessibleName(QString::fromLatin1(entry.accessibleName));
        button->setAccessibleDescription(QString::fromStdString(
            vantrel::accessibleDescription(entry.button, WindowSystem::Linux)));
        button->setAutoDefault(false);
        // A click gives the button the focus as it runs its Click (buttonActivated), not the
        // press before it, so that a Click that gives the focus back leaves it on the button
        // only while the click runs (screen readers are not told of it: keptQuiet).
        button->setFocusPolicy(Qt::TabFocus);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, b = entry.button] {
            clickRunning_ = true;
            core_.buttonActivated(b);
            clickRunning_ = false;
            if (QWidget* focused = QApplication::focusWidget(); focused && focused != display_) {
                QAccessibleEvent told(focused, QAccessible::Focus);
                QAccessible::updateAccessibility(&told);
            }
        });
        buttons_[buttonIndex(entry.button)] = button;
    }
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    notification_ = new QtNotification(this);
#endif
}

void QtWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colour(layout::background));
    for (const layout::ShapeLayout& shape : layout::shapes) {
        const QRect r = pixels(shape.rect);
        const int b = shape.borderPixels;
        if (shape.filled) {
            painter.fillRect(r.adjusted(b, b, -b, -b), colour(shape.fill));
        }
        // The border lies inside the shape's rectangle.
        const QColor border = colour(shape.border);
        painter.fillRect(QRect(r.left(), r.top(), r.width(), b), border);
        painter.fillRect(QRect(r.left(), r.bottom() - b + 1, r.width(), b), border);
        painter.fillRect(QRect(r.left(), r.top() + b, b, r.height() - 2 * b), border);
        painter.fillRect(QRect(r.right() - b + 1, r.top() + b, b, r.height() - 2 * b), border);
    }
}

void QtWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    paintWhole();
    // The native window exists from the first show on; installed again, the filter stays one.
    windowHandle()->installEventFilter(this);
    core_.shown();
}

// A window state or an activation: Qt's own decorations on Wayland offer a maximize whatever the
// window's flags say, and a compositor may ask for one, so such a state is set back at once, after
// Qt has done with the event; and Qt gives the focus back to its own last focus widget, which the
// display does not count as an arrival, so where it goes is the core's to say.
void QtWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        core_.activated();
        return;
    }
    if (event->type() != QEvent::WindowStateChange) {
        return;
    }
    const Qt::WindowStates states = windowState();
    const WindowState kept = keptState(WindowState{states.testFlag(Qt::WindowMinimized),
                                                   states.testFlag(Qt::WindowMaximized),
                                                   states.testFlag(Qt::WindowFullScreen)});
    Qt::WindowStates wanted = states & ~(Qt::WindowMaximized | Qt::WindowFullScreen);
    wanted.setFlag(Qt::WindowMaximized, kept.maximized);
    wanted.setFlag(Qt::WindowFullScreen, kept.fullScreen);
    if (wanted != states) {
        QTimer::singleShot(0, this, [this, wanted] {
            setWindowState(wanted);
            paintWhole();
        });
    }
}

void QtWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A compositor may give the window another size than the one it asks for (xdg-shell lets
    // the window keep its own outside the maximized and full-screen states): it takes its own
    // again.
    if (size() != fixedSize_) {
        QTimer::singleShot(0, this, [this] {
            if (size() != fixedSize_) {
                resize(fixedSize_);
            }
            paintWhole();
        });
    }
}

// Qt's Wayland backing store takes a fresh, blank buffer when the decoration's margins change
// (after a maximize is set back, for one) or the scale does, and paints into it only what is
// marked dirty; the widgets' size being the same, Qt marks nothing of its own, and an opaque
// child (the display's viewport) is left out of its parent's repaint. So every widget of the
// window is marked, whichever of them is opaque.
void QtWindow::paintWhole() {
    update();
    for (QWidget* child : findChildren<QWidget*>()) {
        child->update();
    }
}

void QtWindow::closeEvent(QCloseEvent* event) {
    // Nothing is asked and nothing is saved, whatever state the keypad is in.
    core_.unloading();
    event->accept();
}

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
    // Each exposure of the window paints it whole: a change of scale or of screen comes with
    // one, a new buffer being needed.
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        paintWhole();
    }
    if (event->type() == QEvent::KeyPress && (watched == display_ || buttonOf(watched))) {
        return routeKey(*static_cast<QKeyEvent*>(event));
    }
    if (const std::optional<Button> b = buttonOf(watched)) {
        if (event->type() == QEvent::FocusIn && isFocusArrival(*static_cast<QFocusEvent*>(event))) {
            core_.focusArrived(*b);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A key that the core hands the display is typed there, also when a button held the focus (the
// core has given the display the focus); a key that it leaves to a button goes on to the button,
// whose space bar clicks it.
bool QtWindow::routeKey(QKeyEvent& key) {
    const QString typed = typedCharacters(key);
    const char16_t character = typed.isEmpty() ? 0 : typed.front().unicode();
    KeyModifiers held = heldModifiers(key);
    // Qt names Shift+Tab Backtab.
    held.shift = held.shift || key.key() == Qt::Key_Backtab;
    switch (core_.key(virtualKeyCode(key), character, held)) {
    case KeyRoute::Taken:
        key.accept();
        return true;
    case KeyRoute::ToDisplay:
        display_->typeKey(key);
        return true;
    case KeyRoute::ToButton:
        break;
    }
    return false;
}

std::optional<Button> QtWindow::buttonOf(const QObject* object) const {
    for (Button b : allButtons) {
        if (object == buttons_[buttonIndex(b)]) {
            return b;
        }
    }
    return std::nullopt;
}

void QtWindow::focusControl(const FocusRecord::Control& to, FocusMove move) {
    const Qt::FocusReason reason = move == FocusMove::TabForward    ? Qt::TabFocusReason
                                   : move == FocusMove::TabBackward ? Qt::BacktabFocusReason
                                                                    : Qt::OtherFocusReason;
    if (const Button* b = std::get_if<Button>(&to)) {
        button(*b).setFocus(reason);
    } else {
        display_->setFocus(reason);
    }
}

void QtWindow::setEnabled(Button b, bool enabled) {
    button(b).setEnabled(enabled);
}

void QtWindow::setDefault(Button b, bool isDefault) {
    button(b).setDefault(isDefault);
}

bool QtWindow::clearClipboard() {
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    return true;
}

bool QtWindow::putClipboardText(const Text& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString plain = textToQString(text);
    clipboard->setText(plain, QClipboard::Clipboard);
    // The clipboard holds the text only if this program now owns it.
    const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
    return data != nullptr && data->hasText() && data->text() == plain;
}

void QtWindow::announce(const Text& text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Carried over AT-SPI as the display's announcement.
    QAccessibleAnnouncementEvent event(display_, textToQString(text));
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
#else
    notification_->tell(text);
#endif
}

std::optional<Text> QtWindow::clipboardText(std::size_t maxUnits) {
    // The rest of a long text is not converted; from another program's owner, no more is read
    // than those units take in UTF-8.
    const std::optional<QString> text = clipboardQString(2 * maxUnits);
    if (!text) {
        return std::nullopt;
    }
    return textFromQString(QStringView(*text).left(static_cast<qsizetype>(maxUnits)));
}

std::optional<QString> QtWindow::clipboardQString(std::size_t maxBytes) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !clipboard->ownsClipboard()) {
        // Another program's clipboard, read so that a failed transfer is told from an empty text
        // and an owner that does not answer holds the window for one bounded wait.
        return readX11ClipboardText(clipboardReadBound, maxBytes);
    }
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
        !clipboard->ownsClipboard()) {
        // Read from the offer itself, so that an owner that stalls, or writes part of its text and
        // stalls, leaves the display as it was, where Qt's read would empty it.
        if (waylandClipboard_ == nullptr) {
            return std::nullopt;
        }
        return waylandClipboard_->text(waylandClipboardReadBound, maxBytes);
    }
    // With no owner of the clipboard Qt gives no data at all; a clipboard without text is a
    // failed read, which leaves the display as it is.
    const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
    if (data == nullptr || !data->hasText()) {
        return std::nullopt;
    }
    return data->text();
}

void QtWindow::tellScreenReaders(QAccessibleEvent* event) {
    const auto* widget = qobject_cast<const QWidget*>(event->object());
    const auto* window =
        widget != nullptr ? dynamic_cast<const QtWindow*>(widget->window()) : nullptr;
    if (window != nullptr && window->keptQuiet(*event)) {
        return;
    }
    if (QPlatformAccessibility* bridge =
            QGuiApplicationPrivate::platformIntegration()->accessibility()) {
        bridge->notifyAccessibilityUpdate(event);
    }
}

bool QtWindow::keptQuiet(const QAccessibleEvent& event) const {
    if (!clickRunning_) {
        return false;
    }
    return (event.type() == QAccessible::TextCaretMoved && event.object() == display_) ||
           (event.type() == QAccessible::Focus && event.object() != display_);
}

} // namespace vantrel
