// The yardstick for the start-up benchmark: a bare Win32 window with the same controls as
// Vantrel's, in the same places (an EDIT control and 22 push buttons), but with the system's
// font, no shapes, no subclassing and no program behind it.

#include "window/layout.h"
#include "window/win32/win32_control_ids.h"

#include <string>
#include <windows.h>

namespace {

// Closing the window reaches DefWindowProcW, which destroys it; WM_DESTROY then posts the WM_QUIT
// that ends main's loop. Without that post the process would outlive its window.
LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Converts at a fixed 96 DPI, whatever the monitor's scale.
int pixels(int twips) {
    return vantrel::layout::twipsToPixels(twips, USER_DEFAULT_SCREEN_DPI);
}

HWND child(const wchar_t* className, const char* caption, DWORD style,
           const vantrel::layout::Rect& r, HWND parent, int id) {
    const std::wstring text(caption, caption + std::char_traits<char>::length(caption));
    // Width and height are differences of converted edges, so controls that share an edge in twips
    // also share it in pixels, whatever the rounding.
    return CreateWindowExW(0, className, text.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | style,
                           pixels(r.left), pixels(r.top), pixels(r.left + r.width) - pixels(r.left),
                           pixels(r.top + r.height) - pixels(r.top), parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

} // namespace

int main() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = L"BareWindow";
    RegisterClassExW(&windowClass);

    // WS_CLIPCHILDREN keeps the black background from being painted over the controls.
    constexpr DWORD style =
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    RECT frame{0, 0, pixels(vantrel::layout::clientWidth), pixels(vantrel::layout::clientHeight)};
    // Grows the client size to the outer size; left and top turn negative, hence the subtractions
    // below.
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const HWND window =
        CreateWindowExW(0, L"BareWindow", L"Bare window", style, CW_USEDEFAULT, CW_USEDEFAULT,
                        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                        GetModuleHandleW(nullptr), nullptr);
    child(L"EDIT", "0", ES_MULTILINE | ES_RIGHT, vantrel::layout::displayRect, window,
          vantrel::win32::displayId);
    for (const vantrel::layout::ButtonLayout& entry : vantrel::layout::buttons) {
        child(L"BUTTON", entry.caption, BS_PUSHBUTTON, entry.rect, window,
              vantrel::win32::buttonId(entry.button));
    }
    ShowWindow(window, SW_SHOWDEFAULT);
    // Paints the window now instead of once the message queue is empty.
    UpdateWindow(window);
    SetFocus(GetDlgItem(window, vantrel::win32::displayId));

    MSG msg{};
    // Zero means WM_QUIT and -1 an error; both end the loop.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
