#include "window/win32/win32_keys.h"
#include "window/win32/win32_window_impl.h"

namespace vantrel {

using namespace win32;

int Win32Window::Impl::exec() {
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        handleMessage(msg);
    }
    return static_cast<int>(msg.wParam);
}

void Win32Window::Impl::handlePendingMessages() {
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE) {
        if (msg.message == WM_QUIT) {
            return;
        }
        handleMessage(msg);
    }
}

void Win32Window::Impl::handleMessage(MSG& msg) {
    if (isOwnMessage(msg) && (routeKey(msg) || tabRelease(msg))) {
        return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

// Every key pressed in the window goes to the core before any control sees it, with the character
// that it types, which its translation queues next, and the modifiers held. A key that the core
// takes (Tab, a chord) reaches no control, nor its character (Ctrl+V types 22), as with a menu
// accelerator; one that it hands the display goes there, with its character, as if typed there
// (the core has given the display the focus when a button held it); one that it leaves to a
// button goes on to the button, whose space bar clicks it.
bool Win32Window::Impl::routeKey(MSG& msg) {
    if (msg.message != WM_KEYDOWN) {
        return false;
    }
    TranslateMessage(&msg);
    MSG typed{};
    const bool types = PeekMessageW(&typed, msg.hwnd, WM_CHAR, WM_CHAR, PM_NOREMOVE) != FALSE;
    const auto character = types ? static_cast<char16_t>(typed.wParam) : u'\0';
    const KeyRoute route =
        core_.key(static_cast<std::int16_t>(msg.wParam), character, heldModifiers());
    if (route != KeyRoute::ToButton && types) {
        PeekMessageW(&typed, msg.hwnd, WM_CHAR, WM_CHAR, PM_REMOVE);
    }
    if (route == KeyRoute::Taken) {
        return true;
    }
    if (route == KeyRoute::ToDisplay) {
        msg.hwnd = display_;
    }
    DispatchMessageW(&msg);
    if (route == KeyRoute::ToDisplay && types) {
        typed.hwnd = display_;
        DispatchMessageW(&typed);
    }
    return true;
}

// Tab's release reaches no control either.
bool Win32Window::Impl::tabRelease(const MSG& msg) {
    return msg.message == WM_KEYUP && msg.wParam == VK_TAB;
}

// A message for the window or one of its controls.
bool Win32Window::Impl::isOwnMessage(const MSG& msg) const {
    return window_ != nullptr && (msg.hwnd == window_ || IsChild(window_, msg.hwnd));
}

std::optional<Button> Win32Window::Impl::buttonOf(HWND handle) const {
    for (Button button : allButtons) {
        if (handle != nullptr && buttonHandle(button) == handle) {
            return button;
        }
    }
    return std::nullopt;
}

} // namespace vantrel
