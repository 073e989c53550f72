#pragma once

#include <windows.h>

namespace vantrel::win32 {

// The per-monitor DPI functions of Windows 10 (version 1607 and later), found in user32 at run
// time, so that the program also starts on Windows 7, 8 and 8.1, where it scales to the system's
// DPI (and, on 8.1, moves to another DPI by WM_DPICHANGED). The program's manifest makes the
// process DPI-aware.
class Win32Dpi {
public:
    // Finds the functions in user32, or in the module given.
    Win32Dpi();
    explicit Win32Dpi(HMODULE user32);

    // The DPI of the screen that `window` is on, or the system's on older Windows.
    UINT forWindow(HWND window) const;
    // Grows `rect` from a client area to the window's frame, with the frame's metrics at `dpi`
    // (the system's metrics on older Windows).
    void adjustWindowRect(RECT& rect, DWORD style, DWORD exStyle, UINT dpi) const;

private:
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

    GetDpiForWindowFunction getDpiForWindow_ = nullptr;
    AdjustWindowRectExForDpiFunction adjustWindowRectExForDpi_ = nullptr;
};

} // namespace vantrel::win32
