/*
 * Finds a window's DPI and the outer size that its client area needs, preferring user32's
 * per-window functions and falling back to the older system-wide ones. Each function is checked
 * separately when used, so one can be absent without the other.
 */
#include "window/win32/win32_dpi.h"

#include "window/win32/win32_module_function.h"

namespace vantrel::win32 {

// user32 is loaded already: the program links it.
Win32Dpi::Win32Dpi() : Win32Dpi(GetModuleHandleW(L"user32.dll")) {}

Win32Dpi::Win32Dpi(HMODULE user32) {
    if (user32 == nullptr) {
        return;
    }
    getDpiForWindow_ = moduleFunction<GetDpiForWindowFunction>(user32, "GetDpiForWindow");
    adjustWindowRectExForDpi_ =
        moduleFunction<AdjustWindowRectExForDpiFunction>(user32, "AdjustWindowRectExForDpi");
}

UINT Win32Dpi::forWindow(HWND window) const {
    if (getDpiForWindow_ != nullptr) {
        // GetDpiForWindow gives 0 for an invalid window, which leads to the screen's value
        // instead.
        if (const UINT dpi = getDpiForWindow_(window); dpi != 0) {
            return dpi;
        }
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    // Without a usable screen value, the default of 96 stands in.
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

void Win32Dpi::adjustWindowRect(RECT& rect, DWORD style, DWORD exStyle, UINT dpi) const {
    if (adjustWindowRectExForDpi_ != nullptr &&
        adjustWindowRectExForDpi_(&rect, style, FALSE, exStyle, dpi) != FALSE) {
        return;
    }
    // This fallback takes no DPI, so the frame is sized without regard to dpi.
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}

} // namespace vantrel::win32
