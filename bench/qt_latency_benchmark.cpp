// The real Qt window in-process on the offscreen platform: the time from a key event to the
// display's new text, and from a button click to it, p50 and p99 over 10,000 each; and the cost
// of a paste and of the focus return that follows it as the pasted text grows from 1 KiB to
// 50 MiB. The event loop runs between events, untimed, so that each event meets a painted window.
#include "window/layout.h"
#include "window/qt/qt_window.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

using vantrel::Button;
using vantrel::QtWindow;

namespace {

constexpr int samples = 10'000;

// Digits, operators, Enter, Backspace and Esc in turn: each changes the display. Each key types
// the text that QTest's table gives it, as the platform's keyboard would.
constexpr std::array<Qt::Key, 15> keyCycle = {
    Qt::Key_1,     Qt::Key_2,      Qt::Key_Plus,  Qt::Key_3, Qt::Key_Asterisk,
    Qt::Key_4,     Qt::Key_Return, Qt::Key_5,     Qt::Key_6, Qt::Key_Backspace,
    Qt::Key_Minus, Qt::Key_7,      Qt::Key_Slash, Qt::Key_8, Qt::Key_Escape,
};

constexpr std::array<Button, 16> clickCycle = {
    Button::Command1,  Button::Command2,  Button::Command15, Button::Command3,
    Button::Command18, Button::Command4,  Button::Command19, Button::Command16,
    Button::Command5,  Button::Command14, Button::Command6,  Button::Command17,
    Button::Command7,  Button::Command19, Button::Command11, Button::Command13,
};

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

double median(std::vector<double> values) {
    return percentile(std::move(values), 0.5);
}

void report(const char* what, const std::vector<double>& us) {
    std::printf("%-10s p50 %7.1f us   p99 %7.1f us   max %8.1f us   (%zu samples)\n", what,
                percentile(us, 0.5), percentile(us, 0.99), *std::max_element(us.begin(), us.end()),
                us.size());
}

// A user at the window: a mouse click on a button or into the display, a key through the window's
// keyboard input as the platform delivers it.
class User {
public:
    explicit User(QtWindow& window) : window_(window) {}
    void click(Button button) { QTest::mouseClick(&window_.button(button), Qt::LeftButton); }
    void clickDisplay() { QTest::mouseClick(window_.display().viewport(), Qt::LeftButton); }
    void key(Qt::Key key) { QTest::keyClick(window_.windowHandle(), key); }

private:
    QtWindow& window_;
};

template <typename Step>
std::vector<double> timed(QtWindow& window, Step step) {
    std::vector<double> us;
    us.reserve(samples);
    QElapsedTimer timer;
    for (int n = 0; n < samples; ++n) {
        const vantrel::Text before = window.text();
        timer.start();
        step(n);
        const vantrel::Text after = window.text();
        us.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e3);
        if (after == before && n == 0) {
            std::fprintf(stderr, "the first event left the display unchanged\n");
        }
        QCoreApplication::processEvents();
    }
    return us;
}

void pasteCost(User& session) {
    constexpr qsizetype kib = 1024;
    constexpr int repetitions = 5;
    std::printf("\npaste of digits and its focus return (median of %d):\n", repetitions);
    std::printf("%12s %12s %14s %12s %14s\n", "size", "paste", "focus return", "together",
                "per MiB");
    for (const qsizetype size : {kib, 1024 * kib, 10 * 1024 * kib, 50 * 1024 * kib}) {
        const QString digits(size, QLatin1Char('7'));
        std::vector<double> paste;
        std::vector<double> focus;
        std::vector<double> both;
        for (int r = 0; r < repetitions; ++r) {
            session.click(Button::Command13);
            QCoreApplication::processEvents();
            QGuiApplication::clipboard()->setText(digits);
            QElapsedTimer timer;
            timer.start();
            session.click(Button::Command21);
            const double pasted = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            timer.restart();
            session.clickDisplay();
            const double returned = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            paste.push_back(pasted);
            focus.push_back(returned);
            both.push_back(pasted + returned);
            QCoreApplication::processEvents();
        }
        const double mib = static_cast<double>(size) / (1024.0 * kib);
        std::printf("%9lld KiB %9.2f ms %11.2f ms %9.2f ms %11.2f ms\n",
                    static_cast<long long>(size / kib), median(paste), median(focus), median(both),
                    median(both) / mib);
    }
    std::printf(
        "(the display holds at most %zu characters, as a platform text box does; the rest of a "
        "paste is not even converted)\n",
        vantrel::layout::displayMaxLength);
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QtWindow window;
    window.show();
    if (!QTest::qWaitForWindowActive(&window)) {
        std::fprintf(stderr, "the window did not become active\n");
        return 1;
    }
    User session(window);
    std::printf("in-process, platform %s, %d events each\n",
                qPrintable(QGuiApplication::platformName()), samples);
    const auto keys = timed(window, [&](int n) {
        session.key(keyCycle[static_cast<std::size_t>(n) % keyCycle.size()]);
    });
    report("keystroke", keys);
    session.click(Button::Command13);
    const auto clicks = timed(window, [&](int n) {
        session.click(clickCycle[static_cast<std::size_t>(n) % clickCycle.size()]);
    });
    report("click", clicks);
    pasteCost(session);
    return 0;
}
