// Start-up of the calculator against the bare Qt window, on the X server of $DISPLAY (run it under
// cmake/xvfb-run.sh): for each run, the time from exec to the first painted frame (the middle of
// the text box showing the text box's colour) and the resident memory once it has settled. Runs
// alternate A B A B; the first pair warms the caches and is not counted. Prints every run, the
// medians and the ratios calculator / floor.
//
// usage: vantrel_startup_benchmark CALCULATOR BARE_WINDOW [COUNTED_PAIRS]
#include "window/layout.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace layout = vantrel::layout;

struct Program {
    std::string name;
    std::string path;
    unsigned long textBoxPixel; // 0xRRGGBB once painted
    std::vector<double> startupMs;
    std::vector<double> residentKiB;
};

struct Run {
    double mappedMs = 0;
    double startupMs = 0;
    double residentKiB = 0;
};

struct Frame {
    double mappedMs = 0;
    double paintedMs = 0;
};

long residentKiB(pid_t pid) {
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Waits for the program's top-level window to be mapped, then for the middle of its text box to
// show the text box's colour.
std::optional<Frame> waitForFirstFrame(Display* x, const Program& program,
                                       Clock::time_point start) {
    const Window root = DefaultRootWindow(x);
    const int px =
        (layout::displayRect.left + layout::displayRect.width / 2) / layout::twipsPerPixel;
    const int py =
        (layout::displayRect.top + layout::displayRect.height / 2) / layout::twipsPerPixel;
    const auto deadline = start + std::chrono::seconds(20);
    Window window = 0;
    Frame frame;
    const auto since = [&] {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    while (Clock::now() < deadline) {
        while (window == 0 && XPending(x) > 0) {
            XEvent event;
            XNextEvent(x, &event);
            if (event.type == MapNotify && event.xmap.event == root) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(x, event.xmap.window, &attributes) &&
                    attributes.width * layout::twipsPerPixel == layout::clientWidth) {
                    window = event.xmap.window;
                    frame.mappedMs = since();
                }
            }
        }
        if (window != 0) {
            XImage* image = XGetImage(x, window, px, py, 1, 1, AllPlanes, ZPixmap);
            if (image != nullptr) {
                const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
                XDestroyImage(image);
                if (pixel == program.textBoxPixel) {
                    frame.paintedMs = since();
                    return frame;
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return std::nullopt;
}

// Resident memory once three readings 100 ms apart agree within 16 KiB.
long settledResidentKiB(pid_t pid) {
    long previous = residentKiB(pid);
    int agreeing = 0;
    for (int i = 0; i < 50 && agreeing < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const long now = residentKiB(pid);
        agreeing = std::labs(now - previous) <= 16 ? agreeing + 1 : 0;
        previous = now;
    }
    return previous;
}

std::optional<Run> runOnce(Display* x, const Program& program) {
    XSync(x, True); // drop the events of earlier runs
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program.path.c_str(), program.path.c_str(), static_cast<char*>(nullptr));
        std::perror("exec");
        std::_Exit(127);
    }
    const auto frame = waitForFirstFrame(x, program, start);
    std::optional<Run> run;
    if (frame) {
        run = Run{frame->mappedMs, frame->paintedMs, static_cast<double>(settledResidentKiB(pid))};
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

unsigned long rgb(const layout::Rgb& c) {
    return (static_cast<unsigned long>(c.red) << 16) | (static_cast<unsigned long>(c.green) << 8) |
           c.blue;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s CALCULATOR BARE_WINDOW [COUNTED_PAIRS]\n", argv[0]);
        return 2;
    }
    const int pairs = argc > 3 ? std::atoi(argv[3]) : 15;
    Display* x = XOpenDisplay(nullptr);
    if (x == nullptr) {
        std::fprintf(stderr, "no X display; run under cmake/xvfb-run.sh\n");
        return 2;
    }
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    // The calculator's display is drawn in its own colour, the bare text box in the style's white.
    std::vector<Program> programs = {
        {"calculator", argv[1], rgb(layout::displayBackground), {}, {}},
        {"bare Qt window", argv[2], 0xFFFFFF, {}, {}},
    };
    std::printf("run  %-15s %12s %12s %12s\n", "program", "mapped", "first paint", "resident");
    for (int pair = 0; pair <= pairs; ++pair) {
        for (Program& program : programs) {
            const auto run = runOnce(x, program);
            if (!run) {
                std::fprintf(stderr, "%s showed no frame\n", program.name.c_str());
                return 1;
            }
            std::printf("%-4s %-15s %9.1f ms %9.1f ms %8.0f KiB\n",
                        pair == 0 ? "warm" : std::to_string(pair).c_str(), program.name.c_str(),
                        run->mappedMs, run->startupMs, run->residentKiB);
            if (pair > 0) {
                program.startupMs.push_back(run->startupMs);
                program.residentKiB.push_back(run->residentKiB);
            }
        }
    }
    XCloseDisplay(x);
    const Program& a = programs[0];
    const Program& b = programs[1];
    std::printf("\nmedians over %d runs each, interleaved:\n", pairs);
    for (const Program& p : programs) {
        std::printf("  %-15s first paint %7.1f ms, resident %7.0f KiB\n", p.name.c_str(),
                    median(p.startupMs), median(p.residentKiB));
    }
    std::printf("ratios calculator / bare Qt window: first paint %.3f, resident memory %.3f\n",
                median(a.startupMs) / median(b.startupMs),
                median(a.residentKiB) / median(b.residentKiB));
    return 0;
}
