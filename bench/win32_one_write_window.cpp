// The floor for the paste benchmark: a window with Vantrel's display alone (an EDIT control of
// the same styles, place and font), which answers Ctrl+V with one SetWindowTextW of `length`
// digits (as many as the display holds, by default) and nothing else: no clipboard, no font
// fitting, no program behind it.
//
// Usage: vantrel_win32_one_write_window [points] [--length=N]   (points: the display's own size)

#include "window/layout.h"
#include "window/win32/win32_control_ids.h"
#include "window/win32/win32_display_font.h"
#include "window/win32/win32_geometry.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <windows.h>

namespace {

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

int main(int argc, char** argv) {
    using namespace vantrel;
    double points = layout::displayFontPoints;
    std::size_t length = layout::displayMaxLength;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--length=", 0) == 0) {
            length = std::min<std::size_t>(std::stoul(argument.substr(9)), length);
        } else {
            points = std::atof(argv[i]);
        }
    }

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = L"OneWriteWindow";
    RegisterClassExW(&windowClass);

    constexpr DWORD style =
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    const UINT dpi = USER_DEFAULT_SCREEN_DPI;
    RECT frame{0, 0, win32::pixels(layout::clientWidth, dpi),
               win32::pixels(layout::clientHeight, dpi)};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const HWND window =
        CreateWindowExW(0, L"OneWriteWindow", L"One write", style, CW_USEDEFAULT, CW_USEDEFAULT,
                        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                        GetModuleHandleW(nullptr), nullptr);
    const RECT r = win32::pixelRect(layout::displayRect, dpi);
    const HWND display = CreateWindowExW(
        0, L"EDIT", L"0",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_RIGHT, r.left,
        r.top, r.right - r.left, r.bottom - r.top, window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(win32::displayId)), GetModuleHandleW(nullptr),
        nullptr);
    const HFONT font = win32::makeFont(points, dpi);
    SendMessageW(display, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    ShowWindow(window, SW_SHOWDEFAULT);
    UpdateWindow(window);
    SetFocus(display);

    const std::wstring digits(length, L'7');
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_KEYDOWN && msg.wParam == 'V' && GetKeyState(VK_CONTROL) < 0) {
            SetWindowTextW(display, digits.c_str());
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    DeleteObject(font);
    return static_cast<int>(msg.wParam);
}
