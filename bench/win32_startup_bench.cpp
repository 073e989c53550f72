// Measures the time from starting a Windows program to its first painted window: the program is
// created, and the clock stops when its thread first waits for input with nothing left to do,
// which comes after the first WM_PAINT of its window has run (WaitForInputIdle). The window is
// then closed and the next program started. The programs take turns, round after round, so that
// they meet the same conditions; the figures are printed, nothing is asserted.
//
// Usage: vantrel_win32_startup_bench rounds program.exe [program.exe ...]

#include "bench/win32_bench_processes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// Starts the program and returns the milliseconds to its first idle wait, or a negative value.
double startOnce(const std::wstring& program) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + program + L"\"";
    LARGE_INTEGER frequency{};
    LARGE_INTEGER begin{};
    LARGE_INTEGER end{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&begin);
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        return -1;
    }
    const DWORD idle = WaitForInputIdle(process.hProcess, 20000);
    QueryPerformanceCounter(&end);

    const HWND window = vantrel::bench::visibleWindowOf(process.dwProcessId, 200);
    if (window != nullptr) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (idle != 0) {
        return -1;
    }
    return 1000.0 * static_cast<double>(end.QuadPart - begin.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s rounds program.exe [program.exe ...]\n", argv[0]);
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    std::vector<std::wstring> programs;
    for (int i = 2; i < argc; ++i) {
        programs.push_back(vantrel::bench::wideArgument(argv[i]));
    }
    // One start of each first, unmeasured, so that every program meets warm caches.
    for (const std::wstring& program : programs) {
        startOnce(program);
    }
    std::vector<std::vector<double>> times(programs.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const double ms = startOnce(programs[p]);
            if (ms >= 0) {
                times[p].push_back(ms);
            }
        }
    }

    std::printf("start to first painted window, %d rounds, milliseconds\n", rounds);
    std::printf("%-40s %8s %8s %8s %8s\n", "program", "median", "min", "mean", "max");
    std::vector<double> medians;
    std::vector<std::string> names;
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::string name = argv[p + 2];
        name = name.substr(name.find_last_of("/\\") + 1);
        names.push_back(name);
        std::vector<double>& t = times[p];
        if (t.empty()) {
            std::printf("%-40s failed to start\n", name.c_str());
            medians.push_back(0);
            continue;
        }
        std::sort(t.begin(), t.end());
        const double median = t[t.size() / 2];
        const double mean =
            std::accumulate(t.begin(), t.end(), 0.0) / static_cast<double>(t.size());
        medians.push_back(median);
        std::printf("%-40s %8.1f %8.1f %8.1f %8.1f\n", name.c_str(), median, t.front(), mean,
                    t.back());
    }
    for (std::size_t p = 1; p < programs.size(); ++p) {
        if (medians[p] > 0) {
            std::printf("median ratio %s / %s: %.3f\n", names[0].c_str(), names[p].c_str(),
                        medians[0] / medians[p]);
        }
    }
    return 0;
}
