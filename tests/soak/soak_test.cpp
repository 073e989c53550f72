// One million random events through the real Qt widgets on the offscreen platform: clicks on the
// buttons and into the display, keys of every kind with modifiers and auto-repeat, Tab, pastes of
// numbers and of junk, and an emptied clipboard. The window's rules are checked after every event,
// and the process's resident memory must not grow by more than 1 MiB from the start of the run to
// its end. A warm-up of random events first fills Qt's caches (glyphs, fonts, layouts), which
// grow once and then stay; and the heap gives its free pages back before each reading, so that
// the high-water mark of a large paste, freed again, is not taken for growth.
#include "tests/support/qt_session.h"
#include "tests/support/qt_test_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <array>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <random>
#include <unistd.h>

using vantrel::Button;
using vantrel::QtWindow;
using vantrel::testing_session::EventOutcome;
using vantrel::testing_session::QtSession;

namespace {

constexpr long warmUpEvents = 100'000;
constexpr long soakEvents = 1'000'000;
constexpr long memoryGrowthLimit = 1024 * 1024;
// Paints and deferred deletions run when the event loop gets to them, as between a user's events.
constexpr long eventsBetweenLoopRuns = 32;

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The resident memory as it is, and once the heap has given its free pages back to the system, so
// that a heap that freed what it took does not count as growth.
struct Resident {
    long raw;
    long trimmed;
};

Resident measureResident() {
    QCoreApplication::processEvents();
    const long raw = residentBytes();
    malloc_trim(0);
    return {raw, residentBytes()};
}

struct KeyStroke {
    Qt::Key key;
    const char16_t* text;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// The keys drawn, each with the text it types; some several times, for weight.
const std::array<KeyStroke, 48> keys = {{
    {Qt::Key_0, u"0"},
    {Qt::Key_1, u"1"},
    {Qt::Key_2, u"2"},
    {Qt::Key_3, u"3"},
    {Qt::Key_4, u"4"},
    {Qt::Key_5, u"5"},
    {Qt::Key_6, u"6"},
    {Qt::Key_7, u"7"},
    {Qt::Key_8, u"8"},
    {Qt::Key_9, u"9"},
    {Qt::Key_0, u"0", Qt::KeypadModifier},
    {Qt::Key_5, u"5", Qt::KeypadModifier},
    {Qt::Key_9, u"9", Qt::KeypadModifier},
    {Qt::Key_Period, u"."},
    {Qt::Key_Period, u".", Qt::KeypadModifier},
    {Qt::Key_Plus, u"+"},
    {Qt::Key_Plus, u"+", Qt::KeypadModifier},
    {Qt::Key_Minus, u"-"},
    {Qt::Key_Minus, u"-", Qt::KeypadModifier},
    {Qt::Key_Asterisk, u"*"},
    {Qt::Key_Asterisk, u"*", Qt::KeypadModifier},
    {Qt::Key_Slash, u"/"},
    {Qt::Key_Slash, u"/", Qt::KeypadModifier},
    {Qt::Key_Return, u"\r"},
    {Qt::Key_Enter, u"\r", Qt::KeypadModifier},
    {Qt::Key_Escape, u"\x1b"},
    {Qt::Key_Backspace, u"\b"},
    {Qt::Key_Backspace, u"\b"},
    {Qt::Key_Delete, u"\x7f"},
    {Qt::Key_Delete, u"\x7f"},
    {Qt::Key_Left, u""},
    {Qt::Key_Right, u""},
    {Qt::Key_Home, u""},
    {Qt::Key_End, u""},
    {Qt::Key_Up, u""},
    {Qt::Key_Down, u""},
    {Qt::Key_PageUp, u""},
    {Qt::Key_E, u"e"},
    {Qt::Key_E, u"E", Qt::ShiftModifier},
    {Qt::Key_A, u"a"},
    {Qt::Key_V, u"v"},
    {Qt::Key_Space, u" "},
    {Qt::Key_Comma, u","},
    {Qt::Key_Equal, u"="},
    {Qt::Key_F4, u""},
    {Qt::Key_Shift, u""},
    {Qt::Key_Control, u""},
    {Qt::Key_Insert, u""},
}};

class RandomUser {
public:
    explicit RandomUser(std::uint32_t seed) : random_(seed) {}

    // Plays one random event on the session and tells what it was, for a report.
    EventOutcome act(QtSession& session, QString& what) {
        const int roll = uniform(0, 99);
        if (roll < 35) {
            // Any button but "EXIT", which would end the session.
            const Button b = vantrel::buttonFromNumber(uniform(1, vantrel::buttonCount - 1));
            what = QStringLiteral("click Command%1").arg(vantrel::buttonNumber(b));
            return session.click(b);
        }
        if (roll < 40) {
            const int caret = uniform(-1, 20);
            what = QStringLiteral("click into the display at %1").arg(caret);
            return session.clickDisplay(caret < 0 ? std::nullopt
                                                  : std::optional<std::size_t>(caret));
        }
        if (roll < 85) {
            return key(session, what);
        }
        if (roll < 88) {
            const bool backwards = uniform(0, 3) == 0;
            what = backwards ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab");
            return session.tab(backwards);
        }
        if (roll < 99) {
            const QString text = pasteText();
            what =
                QStringLiteral("paste of %1 UTF-16 units: %2").arg(text.size()).arg(text.left(40));
            return session.paste(text);
        }
        what = QStringLiteral("the clipboard emptied");
        session.clearClipboard();
        return {};
    }

private:
    int uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    EventOutcome key(QtSession& session, QString& what) {
        KeyStroke stroke = keys[static_cast<std::size_t>(uniform(0, keys.size() - 1))];
        QtWindow& window = session.window();
        if (stroke.key == Qt::Key_Space &&
            window.focusWidget() == &window.button(Button::Command22)) {
            // Space would click "EXIT" and end the session; the user moves on instead.
            stroke = {Qt::Key_Tab, u"\t"};
        }
        QString text = QString::fromUtf16(stroke.text);
        if (uniform(0, 99) == 0) {
            // A character that no key of this table types, from anywhere in UTF-16.
            text = QString(QChar(static_cast<char16_t>(uniform(0, 0xFFFF))));
        }
        Qt::KeyboardModifiers modifiers = stroke.modifiers;
        const int chord = uniform(0, 19);
        if (chord == 0) {
            modifiers |= Qt::ControlModifier;
        } else if (chord == 1) {
            modifiers |= Qt::AltModifier;
        } else if (chord == 2) {
            modifiers |= Qt::ShiftModifier;
        }
        const int repeats = uniform(0, 19) == 0 ? uniform(1, 6) : 0;
        what = QStringLiteral("key %1 text U+%2 modifiers %3 repeats %4")
                   .arg(stroke.key, 0, 16)
                   .arg(text.isEmpty() ? 0 : text.at(0).unicode(), 4, 16, QLatin1Char('0'))
                   .arg(modifiers.toInt(), 0, 16)
                   .arg(repeats);
        return session.key(stroke.key, text, modifiers, repeats);
    }

    QString pasteText() {
        const int kind = uniform(0, 9999);
        int length = uniform(0, 24);
        if (kind == 0) {
            length = 64 * 1024;
        } else if (kind < 20) {
            length = uniform(100, 2000);
        }
        static constexpr char16_t numberish[] = u"0123456789012345.-+eE ";
        // Junk from a fixed pool, so that the fonts it needs are all loaded during the warm-up:
        // controls, NUL, line ends, direction marks, Arabic and CJK, an emoji and lone surrogates.
        static const QString junkPool =
            QStringLiteral("0123456789.-+eExyzNaN,;#\t\r\n\u0000\u0007\u007f"
                           "\u200e\u200f\u202e\u0663\u4e00\ufffd\ufeff") +
            QString::fromUcs4(U"\U0001F600") + QChar(0xD800) + QChar(0xDFFF);
        QString text;
        text.reserve(length);
        const bool junk = kind % 2 == 1;
        for (int i = 0; i < length; ++i) {
            if (junk) {
                text += junkPool.at(uniform(0, static_cast<int>(junkPool.size()) - 1));
            } else {
                text += QChar(numberish[uniform(0, std::size(numberish) - 2)]);
            }
        }
        return text;
    }

    std::mt19937 random_;
};

} // namespace

class QtSoak : public QObject {
    Q_OBJECT

private slots:
    void a_million_random_events_keep_every_rule_and_no_memory() {
        const auto seed =
            static_cast<std::uint32_t>(qEnvironmentVariableIntValue("VANTREL_SOAK_SEED"));
        QtWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QtSession session(window);
        RandomUser user(seed);
        QString what;
        const long before = residentBytes();
        Resident start{};
        QElapsedTimer timer;
        timer.start();
        for (long n = 1; n <= warmUpEvents + soakEvents; ++n) {
            const EventOutcome outcome = user.act(session, what);
            QVERIFY2(!window.unloaded(), qPrintable(what));
            if (const auto broken = session.check(outcome)) {
                QFAIL(qPrintable(QStringLiteral("seed %1, event %2 (%3): %4")
                                     .arg(seed)
                                     .arg(n)
                                     .arg(what, QString::fromStdString(*broken))));
            }
            if (n % eventsBetweenLoopRuns == 0) {
                QCoreApplication::processEvents();
            }
            if (n == warmUpEvents) {
                start = measureResident();
                std::printf(
                    "%ld KiB resident when the window opened; after %ld warm-up events (%.1f s) "
                    "%ld KiB, %ld KiB with the free heap pages returned\n",
                    before / 1024, warmUpEvents, timer.elapsed() / 1e3, start.raw / 1024,
                    start.trimmed / 1024);
                timer.restart();
            }
        }
        const double seconds = timer.elapsed() / 1e3;
        const Resident end = measureResident();
        std::printf(
            "after %ld events (%.1f s, %.1f us each): resident %ld KiB at the start, %ld KiB "
            "at the end (%+ld KiB); with the free heap pages returned %ld KiB and %ld KiB "
            "(%+ld KiB)\n",
            soakEvents, seconds, seconds * 1e6 / soakEvents, start.raw / 1024, end.raw / 1024,
            (end.raw - start.raw) / 1024, start.trimmed / 1024, end.trimmed / 1024,
            (end.trimmed - start.trimmed) / 1024);
        QVERIFY2(end.trimmed - start.trimmed <= memoryGrowthLimit,
                 "resident memory grew by more than 1 MiB");
    }
};

VANTREL_QT_TEST(QtSoak);
#include "soak_test.moc"
