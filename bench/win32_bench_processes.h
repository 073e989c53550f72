#pragma once

// What the benchmarks under Wine share to drive the programs they start.

#include <string>
#include <windows.h>

namespace vantrel::bench {

// The first visible top-level window of the process, waited for up to `attempts` times 10 ms;
// nullptr when none appears.
inline HWND visibleWindowOf(DWORD process, int attempts) {
    struct Found {
        DWORD process;
        HWND window;
    } found{process, nullptr};
    const auto visit = [](HWND hwnd, LPARAM lParam) -> BOOL {
        auto* f = reinterpret_cast<Found*>(lParam);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        if (owner == f->process && IsWindowVisible(hwnd)) {
            f->window = hwnd;
            return FALSE;
        }
        return TRUE;
    };
    for (int attempt = 0; attempt < attempts && found.window == nullptr; ++attempt) {
        EnumWindows(visit, reinterpret_cast<LPARAM>(&found));
        if (found.window == nullptr) {
            Sleep(10);
        }
    }
    return found.window;
}

// A command-line argument, which the C runtime gives in UTF-8, as a wide string.
inline std::wstring wideArgument(const char* text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, result.data(), length);
    result.resize(result.size() - 1);
    return result;
}

} // namespace vantrel::bench
