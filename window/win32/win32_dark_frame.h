#pragma once

#include <windows.h>

namespace vantrel::win32 {

// Asks the desktop window manager to draw a window's frame dark, or light again, as Windows
// draws its own apps' frames in dark mode. The function is found at run time (dwmapi.dll,
// Windows Vista and later), so that the program's file imports nothing for it; the attribute
// exists from Windows 10 on, and elsewhere the request changes nothing.
class Win32DarkFrame {
public:
    Win32DarkFrame();
    ~Win32DarkFrame();
    Win32DarkFrame(const Win32DarkFrame&) = delete;
    Win32DarkFrame& operator=(const Win32DarkFrame&) = delete;

    void ask(HWND window, bool dark) const;

private:
    using SetAttributeFunction = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

    HMODULE dwmapi_ = nullptr;
    SetAttributeFunction setAttribute_ = nullptr;
};

} // namespace vantrel::win32
