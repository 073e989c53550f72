// The real window against the headless model of the toolkit's rules: the fuzz seeds, the parity
// sessions and random sessions, played on both as a user would, must leave the same display,
// clipboard, marks, focus and engine state after every event.
#include "tests/support/parity.h"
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
#include <QMimeData>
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
    // Digit codes are consecutive in both numberings, so the offset from key0 carries over: key0 +
    // 7 gives Key_0 + 7, which is Key_7. The letters below work the same way.
    if (code >= vk::key0 && code <= vk::key0 + 9) {
        return {Qt::Key(Qt::Key_0 + (code - vk::key0)), Qt::NoModifier};
    }
    if (code >= vk::keyA && code <= vk::keyA + 25) {
        return {Qt::Key(Qt::Key_A + (code - vk::keyA)), Qt::NoModifier};
    }
    // Qt has no keys of its own for the keypad's digits. numpad0 + 5 gives Key_5, as the main
    // row's 5 does, and the keypad modifier alone tells the two apart.
    if (code >= vk::numpad0 && code <= vk::numpad0 + 9) {
        return {Qt::Key(Qt::Key_0 + (code - vk::numpad0)), Qt::KeypadModifier};
    }
    // The flag marks the keypad's keys. Key_Minus stands in two rows, with the flag for subtract
    // and without it for oemMinus. Keep the array's size equal to the number of rows: a larger
    // size compiles and leaves zeroed entries that would match code 0.
    const std::array<std::tuple<std::int16_t, Qt::Key, bool>, 25> keys = {{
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
        {vk::insert, Qt::Key_Insert, false},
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
    // A code outside the table goes out as a key without a name; the character it types travels
    // separately, as the event's text.
    return {Qt::Key_unknown, Qt::NoModifier};
}

// The text as the text box keeps it: one line feed for each line break.
QString asTextBoxKeepsIt(const Text& text) {
    QString s = textToQString(text);
    // The pair has to go first. If lone carriage returns were replaced before it, "1\r\n2" would
    // end up with two line feeds instead of one.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar(u'\r'), QChar(u'\n'));
    s.replace(QChar::ParagraphSeparator, QChar(u'\n'));
    return s;
}

// The clipboard's text, or none, as UTF-16 units, which is what the clipboard holds: the model's
// lone surrogate is one unit.
std::optional<QString> clipboardText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    // No text is kept apart from an empty text, because differences() compares the optionals and
    // counts the two as unlike.
    if (data == nullptr || !data->hasText()) {
        return std::nullopt;
    }
    return data->text();
}

} // namespace

// Each session gets a new QtWindow and a new HeadlessWindow. play() turns an event into Qt input
// for the real window, and differences() then compares the two windows.
class QtParity : public QObject {
    Q_OBJECT

private:
    // playAlike fills this before the first event. clickDisplay, play and differences dereference
    // it without a check, so they may run only while it is set.
    std::unique_ptr<QtWindow> qt_;

    // Delivers one key event straight to the widget that has the focus at that moment. The focus
    // is looked up anew for every event, since a press may move it and the release then belongs to
    // the new widget.
    void sendKey(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers,
                 const QString& text, bool autoRepeat) {
        // A chord that closes the window leaves no control for the rest of the keystroke.
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr) {
            return;
        }
        // sendEvent returns after the widget has handled the event, so the event can live on the
        // stack.
        QKeyEvent event(type, key, modifiers, text, autoRepeat);
        QApplication::sendEvent(focus, &event);
    }

    // Plays a whole keystroke in the order of a hand on the keyboard: modifier down, key down with
    // its repeats, key up, modifier up.
    void playKey(const PressKey& press) {
        const auto [key, modifiers] = qtKey(press.keystroke.keyCode);
        if (press.modifier) {
            sendKey(QEvent::KeyPress, qtKey(*press.modifier).first, {}, {}, false);
        }
        QString text;
        if (press.keystroke.charCode) {
            text =
                QChar(static_cast<char16_t>(static_cast<std::uint16_t>(*press.keystroke.charCode)));
        }
        // Starts from the key's own modifiers, so a keypad key in a Ctrl chord carries both the
        // keypad and the Ctrl flag.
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
        // Captures by reference: the two calls below test the key and modifiers as they stand by
        // then, not as they were here.
        const auto types = [&] {
            return typedCharacters(QKeyEvent(QEvent::KeyPress, sent, held, text)) == text;
        };
        if (key == Qt::Key_Tab) {
            // Qt names Shift+Tab Backtab; what Tab types is never typed.
            sent = held.testFlag(Qt::ShiftModifier) ? Qt::Key_Backtab : Qt::Key_Tab;
        } else if (!types()) {
            // Shift and the keypad flag stay; only Ctrl and Alt are taken off.
            held &= ~(Qt::ControlModifier | Qt::AltModifier);
        }
        // Asked again because the modifiers may have changed. The key gives up its name only if
        // dropping Ctrl and Alt was not enough, so a named key keeps its identity where it can.
        if (!types() && key != Qt::Key_Tab) {
            sent = Qt::Key_unknown;
        }
        // The first press is not marked as a repeat, the later ones are, and a release marked as a
        // repeat stands between two presses. With repeats = 2 this sends three presses and two
        // such releases; the third release, after the loop, is the real one.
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
            // A caret beyond the text counts as its end. The cursor counts UTF-16 units and Text
            // counts characters, so the text before the caret is converted and measured: after a
            // single emoji the caret is 1 in Text but 2 in the cursor.
            const std::size_t at = std::min(*caret, qt_->text().size());
            QTextCursor cursor = d.textCursor();
            const QString before = textToQString(qt_->text().substr(0, at));
            cursor.setPosition(int(before.size()));
            // The cursor is a copy and moving it leaves the box alone. It serves to find the pixel
            // to click, so that the box's caret moves by the mouse, as a user would move it.
            QTest::mouseClick(d.viewport(), Qt::LeftButton, {}, d.cursorRect(cursor).center());
        }
    }

    // Picks the branch by the event's type at compile time. An event type without a branch here
    // compiles and does nothing, so a new one needs its own branch.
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
                    // Sent to the window rather than to the focused widget, so Qt itself routes
                    // the key and moves the focus.
                    QTest::keyClick(qt_->windowHandle(), Qt::Key_Tab);
                } else if constexpr (std::is_same_v<E, Paste>) {
                    // The clipboard has to be filled before the click that pastes from it.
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

    // Gathers every mismatch instead of stopping at the first, so one report shows how far the
    // windows have drifted apart. The result is empty when they agree.
    std::string differences(const HeadlessWindow& model) {
        QStringList found;
        const std::optional<QString> clipboard = clipboardText();
        const std::optional<QString> modelClipboard =
            model.clipboard() ? std::optional(textToQString(*model.clipboard())) : std::nullopt;
        if (clipboard != modelClipboard) {
            // Both texts go into one arg() call, which fills the places in a single pass; a "%2"
            // inside a pasted text is therefore not taken for a place. The cut to 40 units keeps a
            // long paste out of the report.
            found << QStringLiteral("clipboard '%1', model '%2'")
                         .arg(clipboard.value_or(QStringLiteral("(none)")).left(40),
                              modelClipboard.value_or(QStringLiteral("(none)")).left(40));
        }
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
        // The focus is compared while both windows are open. Once both have unloaded there is none
        // to compare, and if just one has, that is the difference reported.
        if (model.unloaded() != qt_->unloaded()) {
            found << QStringLiteral("unloaded");
        } else if (!model.unloaded()) {
            // The model's focus is either a button or the display, so anything but a button means
            // the display box.
            const Button* modelButton = std::get_if<Button>(&model.focus());
            QWidget* expected =
                modelButton ? static_cast<QWidget*>(&qt_->button(*modelButton)) : &qt_->display();
            if (QApplication::focusWidget() != expected) {
                found << QStringLiteral("focus");
            }
        }
        // Compared even when the displays agree, so that a hidden drift is reported at the event
        // that caused it and not later, when it first shows.
        if (!sameEngineState(model.state(), qt_->state())) {
            found << QStringLiteral("engine state");
        }
        return found.join(QStringLiteral("; ")).toStdString();
    }

    void playAlike(const std::vector<SessionEvent>& session) {
        // The clipboard belongs to the application and outlives the window; text left by the
        // session before would count as a difference at once.
        QGuiApplication::clipboard()->clear();
        HeadlessWindow model;
        qt_ = std::make_unique<QtWindow>();
        qt_->show();
        // Until the window is active no widget has the focus, and sendKey would drop the keys.
        QVERIFY(QTest::qWaitForWindowActive(qt_.get()));
        const std::optional<std::string> failed = testing_session::playAlike(
            session, model, [this](const SessionEvent& event) { play(event); },
            [this](const HeadlessWindow& m) { return differences(m); });
        // Closed before the check, because QVERIFY2 returns from here on failure and the window
        // would otherwise stay open into the next session.
        qt_.reset();
        QVERIFY2(!failed, failed ? failed->c_str() : "");
    }

private slots:
    // Qt Test pairs this with the slot of the same name without "_data" and runs that slot once
    // for each row, so the two must be renamed together.
    void seed_plays_alike_on_the_model_and_the_window_data() {
        QTest::addColumn<QString>("seed");
        for (const std::string& name : seedNames()) {
            QTest::newRow(name.c_str()) << QString::fromStdString(name);
        }
    }

    void seed_plays_alike_on_the_model_and_the_window() {
        QFETCH(QString, seed);
        const std::vector<SessionEvent> session = decodeSession(seedBytes(seed.toStdString()));
        // A non-null reason means that the session cannot be played here. QSKIP leaves the slot
        // for this row, and the other seeds still run.
        if (const char* reason = unplayable(session, WindowSystem::Linux)) {
            QSKIP(reason);
        }
        playAlike(session);
    }

    void session_plays_alike_on_the_model_and_the_window_data() {
        QTest::addColumn<int>("index");
        const auto sessions = paritySessions();
        for (std::size_t i = 0; i < sessions.size(); ++i) {
            // The row holds just an index, and the test calls paritySessions() again to look it
            // up. That function must therefore give the same sessions in the same order on each
            // call.
            QTest::newRow(sessions[i].first.c_str()) << int(i);
        }
    }

    void session_plays_alike_on_the_model_and_the_window() {
        QFETCH(int, index);
        playAlike(paritySessions()[std::size_t(index)].second);
    }

    void random_sessions_play_alike_on_the_model_and_the_window() {
        // The fixed seed gives the same sessions on each run of a build, so the number printed on
        // failure is enough to find the session again.
        std::mt19937 random(20261222);
        int played = 0;
        for (int n = 0; n < 300; ++n) {
            const std::vector<SessionEvent> session = randomSession(random);
            if (unplayable(session, WindowSystem::Linux) != nullptr) {
                continue;
            }
            playAlike(session);
            // A failed QVERIFY inside playAlike returns from playAlike alone. Without this
            // question the loop would go on after the failure.
            if (QTest::currentTestFailed()) {
                qWarning("random session %d", n);
                return;
            }
            ++played;
        }
        // Keeps the test from passing on nothing: if too many sessions were unplayable, fewer than
        // 101 of the 300 would have been compared.
        QVERIFY(played > 100);
    }
};
VANTREL_QT_TEST(QtParity);
#include "parity_test.moc"
