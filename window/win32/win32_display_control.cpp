#include "window/win32/win32_display_font.h"
#include "window/win32/win32_text.h"
#include "window/win32/win32_window_impl.h"

#include <algorithm>
#include <string>

namespace vantrel {

using namespace win32;

// Shows a text wider than the display whole, in the largest size up to the display's own at
// which its longest line fits the display's width.
void Win32Window::Impl::fitDisplayFont() {
    useDisplayFont(displayPointsFor(display_, windowText(display_), dpi_));
}

void Win32Window::Impl::useDisplayFont(double points) {
    if (points == displayPoints_) {
        return;
    }
    const HFONT font = makeFont(points, dpi_);
    // Changing the font keeps the text and the caret where they are.
    DWORD selStart = 0;
    DWORD selEnd = 0;
    SendMessageW(display_, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart),
                 reinterpret_cast<LPARAM>(&selEnd));
    SendMessageW(display_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SendMessageW(display_, EM_SETSEL, selStart, selEnd);
    if (displayFont_ != nullptr) {
        DeleteObject(displayFont_);
    }
    displayFont_ = font;
    displayPoints_ = points;
}

LRESULT CALLBACK Win32Window::Impl::displayProc(HWND hwnd, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
    auto* self = reinterpret_cast<Impl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self->handleDisplay(message, wParam, lParam);
}

LRESULT Win32Window::Impl::handleDisplay(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFOCUS:
        return displayFocused(wParam, lParam);
    case WM_KILLFOCUS:
        // The record follows the focus to a button; to another window the focus only goes
        // while this one is inactive, and the display has it again when it comes back.
        if (const std::optional<Button> to = buttonOf(reinterpret_cast<HWND>(wParam))) {
            core_.focusArrived(*to);
        }
        break;
    case WM_KEYDOWN:
        return displayKeyDown(wParam, lParam);
    case WM_CHAR:
        return displayChar(wParam, lParam);
    case WM_SYSKEYDOWN:
        charKey_ = 0;
        // Alt+Backspace would undo.
        if (wParam == VK_BACK) {
            return 0;
        }
        break;
    case WM_CONTEXTMENU:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
        // The display's text changes only through the program and the characters that KeyPress
        // lets through, besides the control's own forward deletion: no paste, cut or undo.
        return 0;
    case WM_KEYUP:
        return displayKeyUp(wParam, lParam);
    default:
        break;
    }
    return editProc(message, wParam, lParam);
}

LRESULT Win32Window::Impl::editProc(UINT message, WPARAM wParam, LPARAM lParam) const {
    return CallWindowProcW(editProc_, display_, message, wParam, lParam);
}

LRESULT Win32Window::Impl::displayFocused(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = editProc(WM_SETFOCUS, wParam, lParam);
    core_.focusArrived(WindowCore::DisplayFocus{});
    return result;
}

LRESULT Win32Window::Impl::displayKeyDown(WPARAM wParam, LPARAM lParam) {
    // The character that this key types follows as WM_CHAR, which does not name its key.
    charKey_ = static_cast<std::int16_t>(wParam);
    std::int16_t keyCode = charKey_;
    core_.keyDown(keyCode);
    // A key code set to 0 is kept from the control; Enter and Esc mean nothing to the control but
    // to a dialog, and there is none.
    if (keyCode == 0 || wParam == VK_RETURN || wParam == VK_ESCAPE || editsAroundKeyPress(wParam)) {
        return 0;
    }
    return editProc(WM_KEYDOWN, static_cast<std::uint16_t>(keyCode), lParam);
}

LRESULT Win32Window::Impl::displayChar(WPARAM wParam, LPARAM lParam) {
    auto keyAscii = static_cast<std::int16_t>(static_cast<char16_t>(wParam));
    core_.keyPress(charKey_, keyAscii);
    charKey_ = 0;
    if (keyAscii == 0) {
        return 0;
    }
    return editProc(WM_CHAR, static_cast<std::uint16_t>(keyAscii), lParam);
}

LRESULT Win32Window::Impl::displayKeyUp(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = editProc(WM_KEYUP, wParam, lParam);
    core_.keyUp(static_cast<std::int16_t>(wParam));
    return result;
}

// Shift+Insert pastes and Shift+Delete cuts, inside the control, without a message to stop.
bool Win32Window::Impl::editsAroundKeyPress(WPARAM keyCode) {
    return (keyCode == VK_INSERT || keyCode == VK_DELETE) && GetKeyState(VK_SHIFT) < 0;
}

Text Win32Window::Impl::text() const {
    const std::wstring wide = windowText(display_);
    return textFromWide(wide.data(), wide.size());
}

void Win32Window::Impl::setText(const Text& text, bool emptyFirst) {
    const std::wstring wide = wideFromText(text);
    // The control lays out its whole text again on each write and each change of font, which for
    // a long text costs far more than measuring it: the size that the new text needs is chosen
    // first, and taken before the write (emptied first when told), so that only the new text is
    // laid out, once. (A multi-line EDIT control sends no EN_CHANGE for a text set by the
    // program.)
    const double points = displayPointsFor(display_, wide, dpi_);
    if (points != displayPoints_) {
        if (emptyFirst) {
            SetWindowTextW(display_, L"");
        }
        useDisplayFont(points);
    }
    SetWindowTextW(display_, wide.c_str());
    displayChanged();
}

// Screen readers (Narrator, NVDA) read the display's new value on this event.
void Win32Window::Impl::displayChanged() const {
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, display_, OBJID_CLIENT, CHILDID_SELF);
}

void Win32Window::Impl::setSelStart(std::size_t position) {
    // The control counts UTF-16 units, the program characters.
    const Text current = text();
    const std::size_t characters = std::min(position, current.size());
    const std::size_t units = wideFromText(current.substr(0, characters)).size();
    SendMessageW(display_, EM_SETSEL, units, units);
    SendMessageW(display_, EM_SCROLLCARET, 0, 0);
}

} // namespace vantrel
