// Marks the steps of a Qt Widgets program's start, preloaded (LD_PRELOAD) into the calculator and
// into the bare Qt window alike, so that neither carries any code for it: `main` entered, the
// application made, the window built (its show() called), shown (show() returned), exposed (the
// first exposure of a top-level window), painted (the first paint into the backing store ended)
// and flushed (the first flush of the backing store to the window system returned). Each mark is
// the monotonic clock's time in nanoseconds; once the last one is taken, all are written at once,
// one "step nanoseconds" line each, to the file that VANTREL_STARTUP_MARKS names.
//
// Calls from the program into Qt, and from Qt Widgets into Qt GUI, go through the dynamic linker,
// so that the definitions below take them first and pass them on to Qt's own.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>

namespace {

enum Step { Main, ApplicationMade, WindowBuilt, Shown, Exposed, Painted, Flushed, stepCount };
constexpr std::array<const char*, stepCount> stepNames{"main",    "application", "built",  "shown",
                                                       "exposed", "painted",     "flushed"};
std::array<long long, stepCount> marks{};

void mark(Step step) {
    if (marks[step] != 0) {
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    marks[step] = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    if (step != Flushed) {
        return;
    }
    const char* path = std::getenv("VANTREL_STARTUP_MARKS");
    if (path == nullptr) {
        return;
    }
    if (std::FILE* out = std::fopen(path, "w")) {
        for (int s = 0; s < stepCount; ++s) {
            std::fprintf(out, "%s %lld\n", stepNames[s], marks[s]);
        }
        std::fclose(out);
    }
}

template <typename Function>
Function next(const char* symbol) {
    void* found = dlsym(RTLD_NEXT, symbol);
    if (found == nullptr) {
        std::fprintf(stderr, "startup marks: %s not found\n", symbol);
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

// The first exposure of a top-level window that leaves it exposed.
class ExposureWatch final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window != nullptr && window->isTopLevel()) {
                mark(Exposed);
            }
        }
        return false;
    }
};

using MainFunction = int (*)(int, char**, char**);
MainFunction programMain = nullptr;

int markedMain(int argc, char** argv, char** environment) {
    mark(Main);
    return programMain(argc, argv, environment);
}

} // namespace

// The mangled names are those of the functions that the definitions stand in for.
extern "C" {

int markedLibcStartMain(MainFunction main, int argc, char** argv, void (*init)(), void (*fini)(),
                        void (*rtldFini)(), void* stackEnd) __asm__("__libc_start_main");
int markedLibcStartMain(MainFunction main, int argc, char** argv, void (*init)(), void (*fini)(),
                        void (*rtldFini)(), void* stackEnd) {
    using Start = int (*)(MainFunction, int, char**, void (*)(), void (*)(), void (*)(), void*);
    programMain = main;
    return next<Start>("__libc_start_main")(markedMain, argc, argv, init, fini, rtldFini, stackEnd);
}

void markedApplication(QApplication* self, int& argc, char** argv,
                       int flags) __asm__("_ZN12QApplicationC1ERiPPci");
void markedApplication(QApplication* self, int& argc, char** argv, int flags) {
    using Constructor = void (*)(QApplication*, int&, char**, int);
    next<Constructor>("_ZN12QApplicationC1ERiPPci")(self, argc, argv, flags);
    mark(ApplicationMade);
    self->installEventFilter(new ExposureWatch);
}

void markedShow(QWidget* self) __asm__("_ZN7QWidget4showEv");
void markedShow(QWidget* self) {
    using Show = void (*)(QWidget*);
    static const Show show = next<Show>("_ZN7QWidget4showEv");
    const bool first = self->isWindow() && marks[WindowBuilt] == 0;
    if (first) {
        mark(WindowBuilt);
    }
    show(self);
    if (first) {
        mark(Shown);
    }
}

void markedEndPaint(void* self) __asm__("_ZN13QBackingStore8endPaintEv");
void markedEndPaint(void* self) {
    using EndPaint = void (*)(void*);
    static const EndPaint endPaint = next<EndPaint>("_ZN13QBackingStore8endPaintEv");
    endPaint(self);
    mark(Painted);
}

void markedFlush(void* self, const void* region, void* window, const void* offset) __asm__(
    "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint");
void markedFlush(void* self, const void* region, void* window, const void* offset) {
    using Flush = void (*)(void*, const void*, void*, const void*);
    static const Flush flush = next<Flush>("_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint");
    flush(self, region, window, offset);
    if (marks[Painted] != 0) {
        mark(Flushed);
    }
}

} // extern "C"
