// Measures a paste as a user meets it: with the clipboard holding a run of digits, Ctrl+V is
// typed into a freshly started program, and the clock runs until the window answers again: its
// display holds the text (read from outside, which the window answers only between messages) and
// what the paste left to paint has been painted. Each run starts the program afresh, so that its
// peak working set is the paste's. The programs take turns at each size; the figures are printed,
// nothing is asserted.
//
// Usage: vantrel_win32_paste_bench [--sizes=N,N,...] rounds timeout-seconds "program.exe
// [arguments]" ...
//   The first program is the one measured, the others its floors; a floor does not read the
//   clipboard, and is told with --length=N how many characters to write, as many as the
//   display keeps of the clipboard's. The clipboard holds
//   1,000, 10,000, 32,767, 100,000 and 50 MiB digits in turn, or the sizes given.

#include "bench/win32_bench_processes.h"
#include "window/layout.h"
#include "window/win32/win32_control_ids.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <windows.h>
// The process's memory counters, after the types that <windows.h> declares.
#include <psapi.h>

namespace {

double nowMs() {
    static LARGE_INTEGER frequency{};
    if (frequency.QuadPart == 0) {
        QueryPerformanceFrequency(&frequency);
    }
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Puts `length` digits on the clipboard, owned by `owner`.
bool putDigits(HWND owner, std::size_t length) {
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (length + 1) * sizeof(wchar_t));
    if (memory == nullptr) {
        return false;
    }
    auto* text = static_cast<wchar_t*>(GlobalLock(memory));
    std::fill_n(text, length, L'7');
    text[length] = L'\0';
    GlobalUnlock(memory);
    if (!OpenClipboard(owner)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    const bool put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!put) {
        GlobalFree(memory);
    }
    return put;
}

void typeCtrlV() {
    INPUT keys[4] = {};
    const WORD codes[4] = {VK_CONTROL, 'V', 'V', VK_CONTROL};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = codes[i];
        keys[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(4, keys, sizeof(INPUT));
}

struct Run {
    double ms = -1; // negative: no answer within the timeout
    double peakMiB = 0;
    bool textRight = false;
};

// The display's length as the window answers it, or -1 when it does not answer in time.
LRESULT displayLength(HWND display, UINT timeoutMs) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(display, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, timeoutMs, &length)) {
        return -1;
    }
    return static_cast<LRESULT>(length);
}

Run runOnce(const std::wstring& commandLine, std::size_t expected, double timeoutMs) {
    Run run;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring line = commandLine;
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return run;
    }
    WaitForInputIdle(process.hProcess, 20000);
    const HWND window = vantrel::bench::visibleWindowOf(process.dwProcessId, 500);
    const HWND display =
        window != nullptr ? GetDlgItem(window, vantrel::win32::displayId) : nullptr;
    if (display != nullptr) {
        SetForegroundWindow(window);
        for (int attempt = 0; attempt < 200 && GetForegroundWindow() != window; ++attempt) {
            Sleep(10);
        }
        Sleep(300);
        const double begin = nowMs();
        typeCtrlV();
        bool answered = false;
        while (nowMs() - begin < timeoutMs) {
            const LRESULT length = displayLength(display, static_cast<UINT>(timeoutMs));
            if (length == static_cast<LRESULT>(expected)) {
                answered = true;
                break;
            }
            if (length < 0) {
                break;
            }
        }
        if (answered) {
            // Whatever the paste left to paint is painted now, in the window's own thread.
            RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            DWORD_PTR ignored = 0;
            SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, static_cast<UINT>(timeoutMs),
                                &ignored);
            run.ms = nowMs() - begin;
            std::wstring text(expected + 1, L'\0');
            DWORD_PTR copied = 0;
            SendMessageTimeoutW(display, WM_GETTEXT, text.size(),
                                reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL, 10000, &copied);
            text.resize(copied);
            run.textRight = text == std::wstring(expected, L'7');
        }
        PROCESS_MEMORY_COUNTERS memory{};
        memory.cb = sizeof memory;
        if (GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory)) {
            run.peakMiB = static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0);
        }
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, 10000);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return -1;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    constexpr std::size_t held = vantrel::layout::displayMaxLength;
    std::vector<std::size_t> sizes = {1000, 10000, held, 100000, std::size_t{50} * 1024 * 1024};
    if (argc > 1 && std::string(argv[1]).rfind("--sizes=", 0) == 0) {
        sizes.clear();
        for (const char* at = argv[1] + 8; *at != '\0'; ++at) {
            char* end = nullptr;
            sizes.push_back(std::strtoull(at, &end, 10));
            at = end;
            if (*at == '\0') {
                break;
            }
        }
        --argc;
        ++argv;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s rounds timeout-seconds \"program.exe [arguments]\" ...\n",
                     argv[0]);
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    const double timeoutMs = 1000.0 * std::max(1, std::atoi(argv[2]));
    std::vector<std::wstring> programs;
    std::vector<std::string> names;
    for (int i = 3; i < argc; ++i) {
        programs.push_back(vantrel::bench::wideArgument(argv[i]));
        std::string name = argv[i];
        const std::size_t slash = name.find_last_of("/\\");
        names.push_back(slash == std::string::npos ? name : name.substr(slash + 1));
    }
    // The clipboard's owner: a window of this process that takes no part in the runs.
    const HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);

    std::printf("Ctrl+V until the window answers again, median of %d rounds, milliseconds; peak "
                "working set of the run, MiB\n",
                rounds);
    std::printf("%-12s", "clipboard");
    for (const std::string& name : names) {
        std::printf(" | %-36s", name.c_str());
    }
    std::printf(" | ratio\n");
    for (const std::size_t size : sizes) {
        if (!putDigits(owner, size)) {
            std::printf("%-12zu could not be put on the clipboard\n", size);
            continue;
        }
        std::vector<std::vector<double>> times(programs.size());
        std::vector<double> peaks(programs.size(), 0);
        std::vector<bool> right(programs.size(), true);
        std::vector<int> stalled(programs.size(), 0);
        for (int round = 0; round < rounds; ++round) {
            for (std::size_t p = 0; p < programs.size(); ++p) {
                const std::size_t shown = std::min(size, held);
                const std::wstring line =
                    p == 0 ? programs[p] : programs[p] + L" --length=" + std::to_wstring(shown);
                const Run run = runOnce(line, shown, timeoutMs);
                if (run.ms < 0) {
                    ++stalled[p];
                } else {
                    times[p].push_back(run.ms);
                    right[p] = right[p] && run.textRight;
                }
                peaks[p] = std::max(peaks[p], run.peakMiB);
            }
        }
        std::printf("%-12zu", size);
        for (std::size_t p = 0; p < programs.size(); ++p) {
            char cell[64];
            if (times[p].empty()) {
                std::snprintf(cell, sizeof cell, "no answer in %.0f s", timeoutMs / 1000);
            } else {
                std::snprintf(cell, sizeof cell, "%8.1f ms %7.1f MiB%s%s", median(times[p]),
                              peaks[p], right[p] ? "" : " wrong text",
                              stalled[p] > 0 ? " (some stalled)" : "");
            }
            std::printf(" | %-36s", cell);
        }
        const double first = median(times[0]);
        const double floor = programs.size() > 1 ? median(times[1]) : -1;
        if (first > 0 && floor > 0) {
            std::printf(" | %.2f", first / floor);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    DestroyWindow(owner);
    return 0;
}
