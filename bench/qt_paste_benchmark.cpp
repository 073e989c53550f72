// A paste in the Qt window as a user meets it, on the X server in DISPLAY: another program (xclip)
// holds a run of digits on the clipboard, Ctrl+V is pressed in the display, and the clock runs
// until the window answers again: the paste's handler has run and the events it left, the
// repaint among them, are done. Each run is a process of its own, so that its peak resident
// memory is the paste's. Prints the figures; asserts nothing.
//
// Usage: vantrel_qt_paste_benchmark [rounds]   (on an X server: cmake/xvfb-run.sh)
//        vantrel_qt_paste_benchmark --run N     (one run with N digits on the clipboard; internal)
#include "window/layout.h"
#include "window/qt/qt_display_box.h"
#include "window/qt/qt_window.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The process's peak resident memory, in KiB.
long peakResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

// Prints "milliseconds peak-KiB length" for one paste of the clipboard's text.
int runOnce(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    vantrel::QtWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(&window.display(), Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    std::printf("%.3f %ld %zu\n", ms, peakResidentKiB(), window.text().size());
    return 0;
}

struct Figures {
    double ms = -1;
    long peakKiB = -1;
    std::size_t length = 0;
};

Figures runChild(const QString& self, std::size_t size) {
    Figures figures;
    QProcess child;
    child.start(self, {QStringLiteral("--run"), QString::number(size)});
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
        child.kill();
        child.waitForFinished();
        return figures;
    }
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() == 3) {
        figures.ms = fields[0].toDouble();
        figures.peakKiB = fields[1].toLong();
        figures.length = fields[2].toULong();
    }
    return figures;
}

// A fresh xclip holds the file's text on the clipboard, until another program takes it: one that
// a paste left in the middle of a long transfer would answer the next paste too late.
void holdClipboard(const QString& file) {
    QProcess owner;
    owner.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                          QStringLiteral("-i"), file});
    owner.waitForFinished(30000);
    // It holds the clipboard once it answers which types it offers.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QProcess targets;
        targets.start(QStringLiteral("xclip"),
                      {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                       QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("TARGETS")});
        targets.waitForFinished(5000);
        if (targets.exitCode() == 0 && targets.readAllStandardOutput().contains("UTF8_STRING")) {
            return;
        }
        QThread::msleep(100);
    }
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && qstrcmp(argv[1], "--run") == 0) {
        return runOnce(argc, argv);
    }
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const QString self = QCoreApplication::applicationFilePath();
    constexpr std::size_t held = vantrel::layout::displayMaxLength;
    const std::size_t sizes[] = {1000, 10000, held, 100000, std::size_t{50} * 1024 * 1024};

    std::printf(
        "Ctrl+V until the window answers again, %d runs each, each in a process of its own; "
        "the clipboard held by xclip\n",
        rounds);
    std::printf("%-12s %12s %12s %14s %10s\n", "clipboard", "median", "max", "peak memory",
                "display");
    for (const std::size_t size : sizes) {
        QTemporaryFile digits;
        if (!digits.open()) {
            return 1;
        }
        const QByteArray block(1024 * 1024, '7');
        for (std::size_t written = 0; written < size;) {
            const std::size_t now = std::min<std::size_t>(block.size(), size - written);
            digits.write(block.constData(), static_cast<qint64>(now));
            written += now;
        }
        digits.flush();
        std::vector<double> times;
        long peak = 0;
        std::size_t length = 0;
        for (int round = 0; round < rounds; ++round) {
            holdClipboard(digits.fileName());
            const Figures figures = runChild(self, size);
            if (figures.ms >= 0) {
                times.push_back(figures.ms);
                peak = std::max(peak, figures.peakKiB);
                length = figures.length;
            }
        }
        if (times.empty()) {
            std::printf("%-12zu failed\n", size);
            continue;
        }
        std::printf("%-12zu %9.1f ms %9.1f ms %10.1f MiB %10zu\n", size, median(times),
                    *std::max_element(times.begin(), times.end()),
                    static_cast<double>(peak) / 1024.0, length);
        std::fflush(stdout);
    }
    return 0;
}
