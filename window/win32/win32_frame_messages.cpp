#include "window/win32/win32_control_ids.h"
#include "window/win32/win32_shapes.h"
#include "window/win32/win32_system_settings.h"
#include "window/win32/win32_window_impl.h"

#include <windowsx.h>

namespace vantrel {

using namespace win32;

LRESULT CALLBACK Win32Window::Impl::windowProc(HWND hwnd, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* self = static_cast<Impl*>(create->lpCreateParams);
        self->window_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Impl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->handleWindow(hwnd, message, wParam, lParam);
}

LRESULT Win32Window::Impl::handleWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        paint();
        return 0;
    case WM_ERASEBKGND:
        eraseBackground(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_PRINTCLIENT:
        printClient(reinterpret_cast<HDC>(wParam), lParam);
        return 0;
    case WM_CTLCOLOREDIT:
        if (reinterpret_cast<HWND>(lParam) == display_) {
            return displayColours(reinterpret_cast<HDC>(wParam));
        }
        break;
    case WM_SETTINGCHANGE:
        if (changesSystemSettings(wParam, lParam)) {
            followSystemSettings();
        }
        break;
    case WM_SYSCOLORCHANGE:
        systemColoursChanged(wParam, lParam);
        return 0;
    case WM_COMMAND:
        if (command(wParam)) {
            return 0;
        }
        break;
    case WM_PARENTNOTIFY:
        pressed(wParam, lParam);
        return 0;
    case WM_WINDOWPOSCHANGED:
        positionChanged(*reinterpret_cast<const WINDOWPOS*>(lParam));
        break;
    case WM_ACTIVATE:
        activated(wParam);
        return 0;
    case WM_SETFOCUS:
        // The window itself takes no keys: when it gets the focus (after a restore from the
        // taskbar, say), the focus goes on to a control.
        core_.activated();
        return 0;
    case WM_GETDPISCALEDSIZE:
        return dpiScaledSize(wParam, lParam);
    case WM_DPICHANGED:
        dpiChanged(wParam, lParam);
        return 0;
    case WM_DESTROY:
        destroyed();
        return 0;
    default:
        break;
    }
    // The window's last messages arrive after WM_DESTROY, when window_ is gone already.
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void Win32Window::Impl::paint() {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window_, &paint);
    paintShapes(dc, dpi_, colours_.shapes());
    EndPaint(window_, &paint);
}

void Win32Window::Impl::eraseBackground(HDC dc) const {
    RECT client{};
    GetClientRect(window_, &client);
    FillRect(dc, &client, colours_.backgroundBrush());
}

// A button drawn with visual styles asks for the surface beneath its rounded corners.
void Win32Window::Impl::printClient(HDC dc, LPARAM flags) {
    if ((flags & PRF_ERASEBKGND) != 0) {
        eraseBackground(dc);
    }
    paintShapes(dc, dpi_, colours_.shapes());
}

LRESULT Win32Window::Impl::displayColours(HDC dc) const {
    SetTextColor(dc, colours_.displayText());
    SetBkColor(dc, colours_.displayBackground());
    return reinterpret_cast<LRESULT>(colours_.displayBrush());
}

// The controls learn of the system's new colours from their window.
void Win32Window::Impl::systemColoursChanged(WPARAM wParam, LPARAM lParam) {
    for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        SendMessageW(child, WM_SYSCOLORCHANGE, wParam, lParam);
    }
    followSystemSettings();
}

// The display's text changed, or a button was clicked; false for any other command.
bool Win32Window::Impl::command(WPARAM wParam) {
    const int id = LOWORD(wParam);
    if (id == displayId && HIWORD(wParam) == EN_CHANGE) {
        fitDisplayFont();
        displayChanged();
        return true;
    }
    if (const std::optional<Button> button = buttonFromId(id);
        button && HIWORD(wParam) == BN_CLICKED) {
        core_.buttonActivated(*button);
        return true;
    }
    return false;
}

// A press of the left mouse button on a button gives it the focus, before the button sees it.
void Win32Window::Impl::pressed(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) != WM_LBUTTONDOWN) {
        return;
    }
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const HWND control = ChildWindowFromPointEx(window_, at, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
    if (const std::optional<Button> button = buttonOf(control)) {
        core_.focusPressed(*button);
    }
}

// The window shows, however it is shown: by show(), or without activation, or minimised, as the
// program's starter may ask (a minimised show sends no WM_SHOWWINDOW). The activation that a
// show brings comes before this message, and the core leaves it to the first show.
void Win32Window::Impl::positionChanged(const WINDOWPOS& position) {
    if ((position.flags & SWP_SHOWWINDOW) != 0) {
        core_.shown();
    }
}

// An activated window that is not minimised gives the focus back as the core decides.
void Win32Window::Impl::activated(WPARAM wParam) {
    if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
        core_.activated();
    }
}

// Asked before WM_DPICHANGED: the frame at the new DPI, so that the place the system suggests
// fits the window, which does not scale its old size.
LRESULT Win32Window::Impl::dpiScaledSize(WPARAM wParam, LPARAM lParam) const {
    const RECT frame = frameAt(static_cast<UINT>(wParam));
    auto* size = reinterpret_cast<SIZE*>(lParam);
    size->cx = frame.right - frame.left;
    size->cy = frame.bottom - frame.top;
    return TRUE;
}

void Win32Window::Impl::dpiChanged(WPARAM wParam, LPARAM lParam) {
    const auto* suggested = reinterpret_cast<const RECT*>(lParam);
    SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    applyDpi(HIWORD(wParam));
}

void Win32Window::Impl::destroyed() {
    core_.unloading();
    accessibleNames_.clear();
    window_ = nullptr;
    PostQuitMessage(0);
}

} // namespace vantrel
