// Measures the time from starting a Windows program to its first painted window: the program is
// created, and the clock stops when its thread first waits for input with nothing left to do,
// which comes after the first WM_PAINT of its window has run (WaitForInputIdle). On the way, the
// window events that the system raises for every window made tell when the program's window was
// made and when its first and last controls were, so that the steps are printed side by side. The
// window is then closed and the next program started. The programs take turns, round after round,
// so that they meet the same conditions; the figures are printed, nothing is asserted.
//
// Usage: vantrel_win32_startup_bench rounds program.exe [program.exe ...]

#include "bench/win32_bench_processes.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace {

// The steps of a start that the benchmark sees from outside, by the accessibility events that
// the system raises for every window made: the program's top-level window made, its first control
// made, its last control made (the window built), and the first idle wait after its first paint.
constexpr int stepCount = 4;
constexpr const char* stepNames[stepCount] = {"window made", "first control", "window built",
                                              "painted"};

struct Start {
    double steps[stepCount] = {};
    HWND window = nullptr;
};

LARGE_INTEGER frequency{};
LARGE_INTEGER begin{};
DWORD watchedProcess = 0;
Start* watched = nullptr;

double since() {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart - begin.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

void CALLBACK windowEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG, DWORD, DWORD) {
    DWORD process = 0;
    if (watched == nullptr || event != EVENT_OBJECT_CREATE || object != OBJID_WINDOW ||
        hwnd == nullptr || GetWindowThreadProcessId(hwnd, &process) == 0 ||
        process != watchedProcess) {
        return;
    }
    const HWND parent = GetAncestor(hwnd, GA_PARENT);
    wchar_t className[8] = {};
    GetClassNameW(hwnd, className, 8);
    // The system's own input method window comes first; it is not the program's.
    if (watched->window == nullptr && parent == GetDesktopWindow() &&
        std::wstring_view(className) != L"IME") {
        watched->window = hwnd;
        watched->steps[0] = since();
    } else if (watched->window != nullptr && parent == watched->window) {
        if (watched->steps[1] == 0) {
            watched->steps[1] = since();
        }
        watched->steps[2] = since();
    }
}

// Starts the program and returns the milliseconds to each step, or nothing.
bool startOnce(const std::wstring& program, Start& start) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + program + L"\"";
    start = Start{};
    watched = &start;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&begin);
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_SUSPENDED, nullptr, nullptr, &startup, &process)) {
        watched = nullptr;
        return false;
    }
    watchedProcess = process.dwProcessId;
    ResumeThread(process.hThread);
    // The events come as messages to this thread, which takes them in while it waits.
    DWORD idle = WAIT_TIMEOUT;
    const double deadline = since() + 20000;
    while (idle == WAIT_TIMEOUT && since() < deadline) {
        MSG msg{};
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
        }
        idle = WaitForInputIdle(process.hProcess, 1);
    }
    start.steps[3] = since();
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&msg);
    }
    watched = nullptr;

    const HWND window = vantrel::bench::visibleWindowOf(process.dwProcessId, 200);
    if (window != nullptr) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return idle == 0;
}

double median(std::vector<double> t) {
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s rounds program.exe [program.exe ...]\n", argv[0]);
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    std::vector<std::wstring> programs;
    std::vector<std::string> names;
    for (int i = 2; i < argc; ++i) {
        programs.push_back(vantrel::bench::wideArgument(argv[i]));
        std::string name = argv[i];
        names.push_back(name.substr(name.find_last_of("/\\") + 1));
    }
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE, nullptr, windowEvent, 0, 0,
                        WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    // One start of each first, unmeasured, so that every program meets warm caches.
    Start start;
    for (const std::wstring& program : programs) {
        startOnce(program, start);
    }
    std::vector<std::array<std::vector<double>, stepCount>> times(programs.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            if (startOnce(programs[p], start)) {
                for (int s = 0; s < stepCount; ++s) {
                    times[p][s].push_back(start.steps[s]);
                }
            }
        }
    }
    UnhookWinEvent(hook);

    std::printf("start to first painted window, %d rounds, milliseconds\n", rounds);
    std::printf("%-40s %8s %8s %8s %8s\n", "program", "median", "min", "mean", "max");
    std::vector<double> medians;
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::vector<double> t = times[p][stepCount - 1];
        if (t.empty()) {
            std::printf("%-40s failed to start\n", names[p].c_str());
            return 1;
        }
        std::sort(t.begin(), t.end());
        const double mean =
            std::accumulate(t.begin(), t.end(), 0.0) / static_cast<double>(t.size());
        medians.push_back(median(t));
        std::printf("%-40s %8.1f %8.1f %8.1f %8.1f\n", names[p].c_str(), medians.back(), t.front(),
                    mean, t.back());
    }
    for (std::size_t p = 1; p < programs.size(); ++p) {
        std::printf("median ratio %s / %s: %.3f\n", names[0].c_str(), names[p].c_str(),
                    medians[0] / medians[p]);
    }
    // The steps, seen by the window events.
    std::printf("\nthe steps (medians, ms after the process was made):\n%-14s", "step");
    for (const std::string& name : names) {
        std::printf(" %30s", name.c_str());
    }
    std::printf(" %11s\n", "difference");
    for (int s = 0; s < stepCount; ++s) {
        std::printf("%-14s", stepNames[s]);
        for (std::size_t p = 0; p < programs.size(); ++p) {
            std::printf(" %27.1f ms", median(times[p][s]));
        }
        std::printf(" %+8.1f ms\n", median(times[0][s]) - median(times[1][s]));
    }
    return 0;
}
