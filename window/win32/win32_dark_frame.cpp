#include "window/win32/win32_dark_frame.h"

#include "window/win32/win32_module_function.h"

namespace vantrel::win32 {
namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE, and its number before Windows 10 20H1.
constexpr DWORD useImmersiveDarkMode = 20;
constexpr DWORD useImmersiveDarkModeBefore20H1 = 19;

} // namespace

Win32DarkFrame::Win32DarkFrame() {
    // From the system folder only, never from the program's folder or the current one.
    dwmapi_ = LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (dwmapi_ != nullptr) {
        setAttribute_ = moduleFunction<SetAttributeFunction>(dwmapi_, "DwmSetWindowAttribute");
    }
}

Win32DarkFrame::~Win32DarkFrame() {
    if (dwmapi_ != nullptr) {
        FreeLibrary(dwmapi_);
    }
}

void Win32DarkFrame::ask(HWND window, bool dark) const {
    if (setAttribute_ == nullptr) {
        return;
    }
    const BOOL value = dark ? TRUE : FALSE;
    if (FAILED(setAttribute_(window, useImmersiveDarkMode, &value, sizeof value))) {
        setAttribute_(window, useImmersiveDarkModeBefore20H1, &value, sizeof value);
    }
}

} // namespace vantrel::win32
