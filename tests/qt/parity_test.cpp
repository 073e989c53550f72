// The real window against the headless model of the toolkit's rules: the fuzz seeds, played on
// both as a user would, must leave the same display, marks, focus and engine state after every
// event.
#include "tests/support/qt_test_main.h"
#include "tests/support/seed_corpus.h"
#include "tests/support/session_checks.h"
#include "tests/support/session_script.h"
#include "window/headless/headless_window.h"
#include "window/layout.h"
#include "window/qt/qt_keys.h"
#include "window/qt/qt_text.h"
#include "window/qt/qt_window.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <algorithm>
#include <memory>
#include <random>
#include <sstream>

using namespace vantrel;
using namespace vantrel::testing_session;

namespace {

// The Qt key that sends a virtual-key code, with the keypad modifier for the keypad's keys.
std::pair<Qt::Key, Qt::KeyboardModifiers> qtKey(std::int16_t code) {
    if (code >= vk::key0 && code <= vk::key0 + 9) {
        return {Qt::Key(Qt::Key_0 + (code - vk::key0)), Qt::NoModifier};
    }
    if (code >= vk::keyA && code <= vk::keyA + 25) {
        return {Qt::Key(Qt::Key_A + (code - vk::keyA)), Qt::NoModifier};
    }
    if (code >= vk::numpad0 && code <= vk::numpad0 + 9) {
        return {Qt::Key(Qt::Key_0 + (code - vk::numpad0)), Qt::KeypadModifier};
    }
    const std::array<std::tuple<std::int16_t, Qt::Key, bool>, 24> keys = {{
        {vk::multiply, Qt::Key_Asterisk, true},
        {vk::add, Qt::Key_Plus, true},
        {vk::subtract, Qt::Key_Minus, true},
        {vk::decimal, Qt::Key_Period, true},
        {vk::divide, Qt::Key_Slash, true},
        {vk::back, Qt::Key_Backspace, false},
        {vk::tab, Qt::Key_Tab, false},
        {vk::enter, Qt::Key_Return, false},
        {vk::shift, Qt::Key_Shift, false},
        {vk::control, Qt::Key_Control, false},
        {vk::menu, Qt::Key_Alt, false},
        {vk::escape, Qt::Key_Escape, false},
        {vk::space, Qt::Key_Space, false},
        {vk::end, Qt::Key_End, false},
        {vk::home, Qt::Key_Home, false},
        {vk::left, Qt::Key_Left, false},
        {vk::up, Qt::Key_Up, false},
        {vk::right, Qt::Key_Right, false},
        {vk::down, Qt::Key_Down, false},
        {vk::del, Qt::Key_Delete, false},
        {vk::oemPlus, Qt::Key_Equal, false},
        {vk::oemComma, Qt::Key_Comma, false},
        {vk::oemMinus, Qt::Key_Minus, false},
        {vk::oemPeriod, Qt::Key_Period, false},
    }};
    for (const auto& [vkCode, key, keypad] : keys) {
        if (vkCode == code) {
            return {key, keypad ? Qt::KeypadModifier : Qt::NoModifier};
        }
    }
    return {Qt::Key_unknown, Qt::NoModifier};
}

// The text as the text box keeps it: one line feed for each line break.
QString asTextBoxKeepsIt(const Text& text) {
    QString s = textToQString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar(u'\r'), QChar(u'\n'));
    s.replace(QChar::ParagraphSeparator, QChar(u'\n'));
    return s;
}

// What an event is, for a failure's message.
QString describe(const SessionEvent& event) {
    return std::visit(
        [](const auto& e) -> QString {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, ClickButton>) {
                return QStringLiteral("click Command%1").arg(buttonNumber(e.button));
            } else if constexpr (std::is_same_v<E, ClickDisplay>) {
                return QStringLiteral("click the display, caret %1")
                    .arg(e.caret ? int(*e.caret) : -1);
            } else if constexpr (std::is_same_v<E, PressKey>) {
                return QStringLiteral("key %1, character %2, %3 repeats, modifier %4")
                    .arg(e.keystroke.keyCode)
                    .arg(e.keystroke.charCode ? int(*e.keystroke.charCode) : -1)
                    .arg(e.repeats)
                    .arg(e.modifier ? int(*e.modifier) : -1);
            } else if constexpr (std::is_same_v<E, PressTab>) {
                return QStringLiteral("Tab");
            } else if constexpr (std::is_same_v<E, Paste>) {
                return QStringLiteral("paste '%1'").arg(textToQString(e.text).left(40));
            } else {
                return QStringLiteral("clipboard available %1, holds text %2")
                    .arg(e.available)
                    .arg(e.holdsText);
            }
        },
        event);
}

} // namespace

class QtParity : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QtWindow> qt_;

    void sendKey(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers,
                 const QString& text, bool autoRepeat) {
        QKeyEvent event(type, key, modifiers, text, autoRepeat);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    }

    void playKey(const PressKey& press) {
        const auto [key, modifiers] = qtKey(press.keystroke.keyCode);
        if (key == Qt::Key_Tab) {
            QTest::keyClick(qt_->windowHandle(), Qt::Key_Tab);
            return;
        }
        if (press.modifier) {
            sendKey(QEvent::KeyPress, qtKey(*press.modifier).first, {}, {}, false);
        }
        QString text;
        if (press.keystroke.charCode) {
            text =
                QChar(static_cast<char16_t>(static_cast<std::uint16_t>(*press.keystroke.charCode)));
        }
        Qt::KeyboardModifiers held = modifiers;
        if (press.modifier) {
            const std::array<std::pair<std::int16_t, Qt::KeyboardModifier>, 3> chordKeys = {{
                {vk::shift, Qt::ShiftModifier},
                {vk::control, Qt::ControlModifier},
                {vk::menu, Qt::AltModifier},
            }};
            for (const auto& [code, modifier] : chordKeys) {
                if (code == *press.modifier) {
                    held |= modifier;
                }
            }
        }
        // The model's keystrokes pair any key with any character. Qt's key event must type the
        // same character: without Ctrl and Alt if the chord would type another, and as a key
        // without a name if the named key types another (a text box key types none).
        Qt::Key sent = key;
        const auto types = [&] {
            return typedCharacters(QKeyEvent(QEvent::KeyPress, sent, held, text)) == text;
        };
        if (!types()) {
            held &= ~(Qt::ControlModifier | Qt::AltModifier);
        }
        if (!types()) {
            sent = Qt::Key_unknown;
        }
        for (int n = 0; n <= press.repeats; ++n) {
            sendKey(QEvent::KeyPress, sent, held, text, n > 0);
            if (n < press.repeats) {
                sendKey(QEvent::KeyRelease, sent, held, text, true);
            }
        }
        sendKey(QEvent::KeyRelease, sent, held, text, false);
        if (press.modifier) {
            sendKey(QEvent::KeyRelease, qtKey(*press.modifier).first, {}, {}, false);
        }
    }

    void clickDisplay(std::optional<std::size_t> caret) {
        QtDisplayBox& d = qt_->display();
        // Right of the text, which is aligned to the right: the caret goes to the end.
        QTest::mouseClick(d.viewport(), Qt::LeftButton, {}, QPoint(d.viewport()->width() - 2, 8));
        if (caret) {
            const std::size_t at = std::min(*caret, qt_->text().size());
            QTextCursor cursor = d.textCursor();
            const QString before = textToQString(qt_->text().substr(0, at));
            cursor.setPosition(int(before.size()));
            QTest::mouseClick(d.viewport(), Qt::LeftButton, {}, d.cursorRect(cursor).center());
        }
    }

    void play(const SessionEvent& event) {
        std::visit(
            [&](const auto& e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, ClickButton>) {
                    QTest::mouseClick(&qt_->button(e.button), Qt::LeftButton);
                } else if constexpr (std::is_same_v<E, ClickDisplay>) {
                    clickDisplay(e.caret);
                } else if constexpr (std::is_same_v<E, PressKey>) {
                    playKey(e);
                } else if constexpr (std::is_same_v<E, PressTab>) {
                    QTest::keyClick(qt_->windowHandle(), Qt::Key_Tab);
                } else if constexpr (std::is_same_v<E, Paste>) {
                    QGuiApplication::clipboard()->setText(textToQString(e.text));
                    QTest::mouseClick(&qt_->button(Button::Command21), Qt::LeftButton);
                } else if constexpr (std::is_same_v<E, SetClipboard>) {
                    if (!e.holdsText) {
                        QGuiApplication::clipboard()->clear();
                    }
                }
            },
            event);
    }

    QString differences(const HeadlessWindow& model) {
        QStringList found;
        if (asTextBoxKeepsIt(model.display()) != asTextBoxKeepsIt(qt_->text())) {
            found << QStringLiteral("display '%1', model '%2'")
                         .arg(textToQString(qt_->text()), textToQString(model.display()));
        }
        for (Button b : allButtons) {
            if (model.enabled(b) != qt_->button(b).isEnabled()) {
                found << QStringLiteral("Command%1 enabled").arg(buttonNumber(b));
            }
            if (model.isDefault(b) != qt_->button(b).isDefault()) {
                found << QStringLiteral("Command%1 default").arg(buttonNumber(b));
            }
        }
        if (model.unloaded() != qt_->unloaded()) {
            found << QStringLiteral("unloaded");
        } else if (!model.unloaded()) {
            const Button* modelButton = std::get_if<Button>(&model.focus());
            QWidget* expected =
                modelButton ? static_cast<QWidget*>(&qt_->button(*modelButton)) : &qt_->display();
            if (QApplication::focusWidget() != expected) {
                found << QStringLiteral("focus");
            }
        }
        if (!sameEngineState(model.state(), qt_->state())) {
            found << QStringLiteral("engine state");
        }
        return found.join(QStringLiteral("; "));
    }

    // Why a session cannot be played alike on this platform, or nullptr.
    static const char* unplayable(const std::vector<SessionEvent>& session) {
        for (const SessionEvent& event : session) {
            if (const auto* clipboard = std::get_if<SetClipboard>(&event);
                clipboard && !clipboard->available) {
                return "a failing clipboard cannot be made on this platform";
            }
        }
        return nullptr;
    }

    void playAlike(const std::vector<SessionEvent>& session) {
        QGuiApplication::clipboard()->clear();
        HeadlessWindow model;
        qt_ = std::make_unique<QtWindow>();
        qt_->show();
        QVERIFY(QTest::qWaitForWindowActive(qt_.get()));
        QCOMPARE(differences(model), QString());
        int step = 0;
        for (const SessionEvent& event : session) {
            ++step;
            testing_session::play(model, event);
            play(event);
            const QString found = differences(model);
            QVERIFY2(
                found.isEmpty(),
                qPrintable(
                    QStringLiteral("event %1 (%2): %3").arg(step).arg(describe(event), found)));
            if (model.unloaded()) {
                break;
            }
        }
        qt_.reset();
    }

private slots:
    void seed_plays_alike_on_the_model_and_the_window_data() {
        QTest::addColumn<QString>("seed");
        for (const std::string& name : seedNames()) {
            QTest::newRow(name.c_str()) << QString::fromStdString(name);
        }
    }

    void seed_plays_alike_on_the_model_and_the_window() {
        QFETCH(QString, seed);
        const std::vector<SessionEvent> session = decodeSession(seedBytes(seed.toStdString()));
        if (const char* reason = unplayable(session)) {
            QSKIP(reason);
        }
        playAlike(session);
    }

    void random_sessions_play_alike_on_the_model_and_the_window() {
        std::mt19937 random(20261222);
        std::uniform_int_distribution<int> byte(0, 255);
        int played = 0;
        for (int n = 0; n < 300; ++n) {
            std::vector<std::uint8_t> bytes(96);
            std::generate(bytes.begin(), bytes.end(), [&] { return std::uint8_t(byte(random)); });
            const std::vector<SessionEvent> session = decodeSession(bytes);
            if (unplayable(session) != nullptr) {
                continue;
            }
            playAlike(session);
            if (QTest::currentTestFailed()) {
                qWarning("random session %d", n);
                return;
            }
            ++played;
        }
        QVERIFY(played > 100);
    }
};
VANTREL_QT_TEST(QtParity);
#include "parity_test.moc"
