// Start-up of the calculator against the bare Qt window, on the X server of $DISPLAY (run it under
// cmake/xvfb-run.sh): for each run, the time from exec to the first painted frame (the middle of
// the text box showing the text box's colour), and once it has settled the resident memory, the
// shared libraries mapped and the threads running. Each round runs the calculator, the bare
// window, then each again with the start's steps marked from inside (startup_marks.cpp,
// preloaded into both): `main` entered, the application made, the window built, shown, exposed,
// painted and flushed. The first round warms the caches and is not counted. Prints every run, the
// medians, the ratios calculator / floor, and the steps side by side.
//
// usage: vantrel_startup_benchmark CALCULATOR BARE_WINDOW [COUNTED_ROUNDS]
#include "window/layout.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace layout = vantrel::layout;

// The steps that startup_marks.cpp marks, in their order, and the first frame seen from outside.
constexpr std::array<const char*, 7> markedSteps{"main",    "application", "built",  "shown",
                                                 "exposed", "painted",     "flushed"};
constexpr std::size_t stepCount = markedSteps.size() + 1;
constexpr std::array<const char*, stepCount> stepLabels{
    "main entered", "application made", "window built", "shown",
    "exposed",      "painted",          "flushed",      "on the screen"};

struct Program {
    std::string name;
    std::string path;
    unsigned long textBoxPixel; // 0xRRGGBB once painted
    std::vector<double> startupMs;
    std::vector<double> residentKiB;
    std::vector<double> libraries;
    std::vector<double> threads;
    std::array<std::vector<double>, stepCount> stepMs;
};

struct Run {
    double mappedMs = 0;
    double startupMs = 0;
    double residentKiB = 0;
    int libraries = 0;
    int threads = 0;
    std::array<double, stepCount> stepMs{};
};

struct Frame {
    double mappedMs = 0;
    double paintedMs = 0;
};

std::string procPath(pid_t pid, const char* entry) {
    return "/proc/" + std::to_string(pid) + "/" + entry;
}

long residentKiB(pid_t pid) {
    std::ifstream statm(procPath(pid, "statm"));
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The shared libraries that the process maps, each counted once.
int mappedLibraries(pid_t pid) {
    std::ifstream maps(procPath(pid, "maps"));
    std::set<std::string> files;
    std::string line;
    while (std::getline(maps, line)) {
        const std::size_t slash = line.find('/');
        if (slash != std::string::npos && line.find(".so", slash) != std::string::npos) {
            files.insert(line.substr(slash));
        }
    }
    return static_cast<int>(files.size());
}

int runningThreads(pid_t pid) {
    std::error_code error;
    int count = 0;
    for (std::filesystem::directory_iterator it(procPath(pid, "task"), error), end;
         !error && it != end; it.increment(error)) {
        ++count;
    }
    return count;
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

// The marks that the preloaded library wrote, in milliseconds after `start`; nothing when they
// did not come within 2 s of the first frame.
std::optional<std::array<double, markedSteps.size()>> readMarks(const std::string& path,
                                                                Clock::time_point start) {
    const long long startNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
    for (int attempt = 0; attempt < 200; ++attempt) {
        std::ifstream in(path);
        std::array<double, markedSteps.size()> ms{};
        std::size_t read = 0;
        std::string name;
        long long ns = 0;
        while (read < ms.size() && in >> name >> ns && name == markedSteps[read] && ns != 0) {
            ms[read++] = static_cast<double>(ns - startNs) / 1e6;
        }
        if (read == ms.size()) {
            return ms;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

// One start of the program; with `marksFile`, its steps marked into that file instead of its
// memory, libraries and threads measured.
std::optional<Run> runOnce(Display* x, const Program& program,
                           const std::optional<std::string>& marksFile) {
    XSync(x, True); // drop the events of earlier runs
    if (marksFile) {
        std::filesystem::remove(*marksFile);
    }
    // The monotonic clock is the one that the marks are taken on.
    static_assert(std::is_same_v<Clock, std::chrono::steady_clock>);
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (marksFile) {
            setenv("LD_PRELOAD", VANTREL_STARTUP_MARKS_LIBRARY, 1);
            setenv("VANTREL_STARTUP_MARKS", marksFile->c_str(), 1);
        }
        execl(program.path.c_str(), program.path.c_str(), static_cast<char*>(nullptr));
        std::perror("exec");
        std::_Exit(127);
    }
    const auto frame = waitForFirstFrame(x, program, start);
    // Every run, marked or not, is left to settle before it is ended, so that each start follows
    // a program that has come to rest, whichever it was.
    const long resident = frame ? settledResidentKiB(pid) : 0;
    std::optional<Run> run;
    if (frame && marksFile) {
        if (const auto marks = readMarks(*marksFile, start)) {
            run = Run{};
            std::copy(marks->begin(), marks->end(), run->stepMs.begin());
            run->stepMs.back() = frame->paintedMs;
            run->startupMs = frame->paintedMs;
        } else {
            std::fprintf(stderr, "%s wrote no marks\n", program.name.c_str());
        }
    } else if (frame) {
        run = Run{frame->mappedMs, frame->paintedMs, static_cast<double>(resident), 0, 0, {}};
        run->libraries = mappedLibraries(pid);
        run->threads = runningThreads(pid);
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

std::string stepsLine(const Run& run) {
    std::ostringstream line;
    line.precision(1);
    line << std::fixed;
    for (std::size_t s = 0; s < stepCount; ++s) {
        line << (s == 0 ? "" : " ") << run.stepMs[s];
    }
    return line.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s CALCULATOR BARE_WINDOW [COUNTED_ROUNDS]\n", argv[0]);
        return 2;
    }
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 41;
    Display* x = XOpenDisplay(nullptr);
    if (x == nullptr) {
        std::fprintf(stderr, "no X display; run under cmake/xvfb-run.sh\n");
        return 2;
    }
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    char marksTemplate[] = "/tmp/vantrel-startup-marks-XXXXXX";
    if (mkdtemp(marksTemplate) == nullptr) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::filesystem::path marksDirectory(marksTemplate);
    const std::string marksFile = marksDirectory / "marks";
    // The calculator's display is drawn in its own colour, the bare text box in white.
    std::vector<Program> programs = {
        {"calculator", argv[1], rgb(layout::displayBackground), {}, {}, {}, {}, {}},
        {"bare Qt window", argv[2], 0xFFFFFF, {}, {}, {}, {}, {}},
    };
    std::printf("run  %-15s %10s %12s %12s %5s %7s\n", "program", "mapped", "first paint",
                "resident", "libs", "threads");
    std::printf("     %-15s marked steps, ms after exec:", "");
    for (const char* label : stepLabels) {
        std::printf(" %s,", label);
    }
    std::printf("\n");
    int failed = 0;
    for (int round = 0; round <= rounds && failed == 0; ++round) {
        const std::string name = round == 0 ? "warm" : std::to_string(round);
        for (const bool marked : {false, true}) {
            for (Program& program : programs) {
                const auto run =
                    runOnce(x, program, marked ? std::optional(marksFile) : std::nullopt);
                if (!run) {
                    std::fprintf(stderr, "%s showed no frame\n", program.name.c_str());
                    failed = 1;
                    break;
                }
                if (marked) {
                    std::printf("%-4s %-15s marked: %s\n", name.c_str(), program.name.c_str(),
                                stepsLine(*run).c_str());
                } else {
                    std::printf("%-4s %-15s %7.1f ms %9.1f ms %8.0f KiB %5d %7d\n", name.c_str(),
                                program.name.c_str(), run->mappedMs, run->startupMs,
                                run->residentKiB, run->libraries, run->threads);
                }
                if (round == 0) {
                    continue;
                }
                if (marked) {
                    for (std::size_t s = 0; s < stepCount; ++s) {
                        program.stepMs[s].push_back(run->stepMs[s]);
                    }
                } else {
                    program.startupMs.push_back(run->startupMs);
                    program.residentKiB.push_back(run->residentKiB);
                    program.libraries.push_back(run->libraries);
                    program.threads.push_back(run->threads);
                }
            }
        }
    }
    XCloseDisplay(x);
    std::filesystem::remove_all(marksDirectory);
    if (failed != 0) {
        return 1;
    }
    const Program& a = programs[0];
    const Program& b = programs[1];
    std::printf("\nmedians over %d rounds, interleaved:\n", rounds);
    for (const Program& p : programs) {
        std::printf("  %-15s first paint %7.1f ms, resident %7.0f KiB, %3.0f libraries, "
                    "%2.0f threads\n",
                    p.name.c_str(), median(p.startupMs), median(p.residentKiB), median(p.libraries),
                    median(p.threads));
    }
    std::printf("ratios calculator / bare Qt window: first paint %.3f, resident memory %.3f\n",
                median(a.startupMs) / median(b.startupMs),
                median(a.residentKiB) / median(b.residentKiB));
    std::printf("\nthe steps, marked from inside (medians, ms after exec; the preload itself "
                "costs both alike):\n");
    std::printf("  %-17s %11s %11s %11s %11s\n", "step", "calculator", "bare window", "difference",
                "this step");
    double previous = 0;
    for (std::size_t s = 0; s < stepCount; ++s) {
        const double difference = median(a.stepMs[s]) - median(b.stepMs[s]);
        std::printf("  %-17s %8.1f ms %8.1f ms %+8.1f ms %+8.1f ms\n", stepLabels[s],
                    median(a.stepMs[s]), median(b.stepMs[s]), difference, difference - previous);
        previous = difference;
    }
    return 0;
}
