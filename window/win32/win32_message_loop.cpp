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
    if (tabKey(msg) || chordKey(msg) || buttonKey(msg)) {
        return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

// The chords, wherever the focus is; as with a menu accelerator the chord's key press reaches no
// control, so that its character (Ctrl+V types 22) is never typed.
bool Win32Window::Impl::chordKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || !isOwnMessage(msg)) {
        return false;
    }
    return core_.chordKey(static_cast<std::int16_t>(msg.wParam), heldModifiers());
}

// A key pressed while a button holds the focus: one that the display takes goes there, with the
// character that it types, as if typed there (the window core has given the display the focus);
// any other, the space bar among them, stays the button's.
bool Win32Window::Impl::buttonKey(MSG& msg) {
    if (msg.message != WM_KEYDOWN || !buttonOf(msg.hwnd)) {
        return false;
    }
    // The key's character is what its translation queues next.
    TranslateMessage(&msg);
    MSG typed{};
    const bool types = PeekMessageW(&typed, msg.hwnd, WM_CHAR, WM_CHAR, PM_NOREMOVE) != FALSE;
    const auto character = types ? static_cast<char16_t>(typed.wParam) : u'\0';
    if (!core_.keyOnButton(static_cast<std::int16_t>(msg.wParam), character, heldModifiers())) {
        DispatchMessageW(&msg);
        return true;
    }
    if (types) {
        PeekMessageW(&typed, msg.hwnd, WM_CHAR, WM_CHAR, PM_REMOVE);
    }
    msg.hwnd = display_;
    DispatchMessageW(&msg);
    if (types) {
        typed.hwnd = display_;
        DispatchMessageW(&typed);
    }
    return true;
}

// Tab and Shift+Tab; no control sees the key.
bool Win32Window::Impl::tabKey(const MSG& msg) {
    if ((msg.message != WM_KEYDOWN && msg.message != WM_KEYUP) || msg.wParam != VK_TAB ||
        !isOwnMessage(msg)) {
        return false;
    }
    if (msg.message == WM_KEYDOWN) {
        // The focus now moves by the keyboard, which the buttons show with their focus
        // rectangle, as a dialog shows it once Tab is pressed.
        SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
        core_.tab(GetKeyState(VK_SHIFT) >= 0);
    }
    return true;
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
