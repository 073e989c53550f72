#include "window/accessible_description.h"
#include "window/win32/win32_clipboard.h"
#include "window/win32/win32_control_ids.h"
#include "window/win32/win32_display_font.h"
#include "window/win32/win32_geometry.h"
#include "window/win32/win32_icons.h"
#include "window/win32/win32_text.h"
#include "window/win32/win32_window_impl.h"

#include <string>

namespace vantrel {

using namespace win32;

Win32Window::Impl::Impl(const SystemSettings* settings)
    : settings_(settings != nullptr ? *settings : systemSettings_),
      core_(*this, WindowSystem::Windows) {
    registerClass();
    // Fixed single border, the window menu, minimise and close; no maximise, no resizing.
    constexpr DWORD style =
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    const std::wstring caption = wideFromUtf8(layout::caption);
    window_ = CreateWindowExW(0, windowClassName, caption.c_str(), style, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                              GetModuleHandleW(nullptr), this);
    createControls();
    followSystemSettings();
    applyDpi(dpiFunctions_.forWindow(window_));
    core_.load();
}

Win32Window::Impl::~Impl() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
    for (HFONT font : buttonFonts_) {
        DeleteObject(font);
    }
    if (displayFont_ != nullptr) {
        DeleteObject(displayFont_);
    }
    for (HICON icon : {smallIcon_, bigIcon_}) {
        if (icon != nullptr) {
            DestroyIcon(icon);
        }
    }
    UnregisterClassW(windowClassName, GetModuleHandleW(nullptr));
}

void Win32Window::Impl::registerClass() const {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    // The icon that the program's file carries, in the system's two sizes.
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(programIconId));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(
        instance, MAKEINTRESOURCEW(programIconId), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
        GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR | LR_SHARED));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // WM_ERASEBKGND paints the background, in the colours of the moment.
    windowClass.hbrBackground = nullptr;
    windowClass.lpszClassName = windowClassName;
    RegisterClassExW(&windowClass);
}

void Win32Window::Impl::createControls() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // The display, then Command1 to Command22. No dialog manager walks them: Tab moves the focus
    // as the core's walk of the tab order says (window/tab_order.h).
    const std::wstring initial = wideFromText(initialDisplayText);
    // A multi-line EDIT control without ES_AUTOVSCROLL refuses typed text past its last visible
    // line; with it, the control scrolls to the caret's line instead (it has no scroll bars).
    display_ = CreateWindowExW(
        0, L"EDIT", initial.c_str(),
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_RIGHT, 0, 0, 0, 0,
        window_, reinterpret_cast<HMENU>(displayId), instance, nullptr);
    SetWindowLongPtrW(display_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    editProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(display_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(displayProc)));
    accessibleNames_.name(display_, wideFromUtf8(layout::displayAccessibleName));

    for (const layout::ButtonLayout& entry : layout::buttons) {
        const std::wstring caption = wideFromUtf8(entry.caption);
        const auto id = static_cast<INT_PTR>(buttonId(entry.button));
        const HWND button = CreateWindowExW(
            0, L"BUTTON", caption.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0,
            0, 0, window_, reinterpret_cast<HMENU>(id), instance, nullptr);
        buttons_[buttonIndex(entry.button)] = button;
        accessibleNames_.name(
            button, wideFromUtf8(entry.accessibleName),
            wideFromUtf8(accessibleDescription(entry.button, WindowSystem::Windows).c_str()));
    }
}

// The window's frame around the layout's client area, at `dpi`.
RECT Win32Window::Impl::frameAt(UINT dpi) const {
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE));
    RECT frame{0, 0, pixels(layout::clientWidth, dpi), pixels(layout::clientHeight, dpi)};
    dpiFunctions_.adjustWindowRect(frame, style, exStyle, dpi);
    return frame;
}

// Sizes the window, places the controls and makes their fonts and the icons for the window's DPI.
void Win32Window::Impl::applyDpi(UINT dpi) {
    dpi_ = dpi;
    sizeFrame();
    placeControls();
    displayPoints_ = 0; // makes fitDisplayFont() choose afresh
    fitDisplayFont();
    loadWindowIcons();
    InvalidateRect(window_, nullptr, TRUE);
}

void Win32Window::Impl::sizeFrame() {
    const SIZE client{pixels(layout::clientWidth, dpi_), pixels(layout::clientHeight, dpi_)};
    const RECT frame = frameAt(dpi_);
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame that the system draws may differ from the one computed for the DPI (older
    // Windows and Wine keep the system's frame metrics): the client area decides.
    RECT placed{};
    GetClientRect(window_, &placed);
    if (placed.right != client.cx || placed.bottom != client.cy) {
        SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left + client.cx - placed.right,
                     frame.bottom - frame.top + client.cy - placed.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Every control in its place, and each button in its font, for dpi_.
void Win32Window::Impl::placeControls() {
    std::vector<HFONT> fonts;
    for (const layout::ButtonLayout& entry : layout::buttons) {
        const RECT r = pixelRect(entry.rect, dpi_);
        const HWND button = buttonHandle(entry.button);
        MoveWindow(button, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
        fonts.push_back(makeFont(entry.fontPoints, dpi_));
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.back()), TRUE);
    }
    for (HFONT font : buttonFonts_) {
        DeleteObject(font);
    }
    buttonFonts_ = std::move(fonts);
    const RECT r = pixelRect(layout::displayRect, dpi_);
    MoveWindow(display_, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

// The icon's images drawn for the window's DPI, 16 and 32 logical pixels, rather than the
// system's sizes scaled.
void Win32Window::Impl::loadWindowIcons() {
    const HICON titleBar = loadProgramIcon(16, dpi_);
    const HICON taskSwitcher = loadProgramIcon(32, dpi_);
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(titleBar));
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(taskSwitcher));
    for (HICON icon : {smallIcon_, bigIcon_}) {
        if (icon != nullptr) {
            DestroyIcon(icon);
        }
    }
    smallIcon_ = titleBar;
    bigIcon_ = taskSwitcher;
}

// The colours for high contrast or not, and the frame for dark mode or not (high contrast draws
// its own frame), as Windows' settings are now.
void Win32Window::Impl::followSystemSettings() {
    const bool highContrast = settings_.highContrast();
    colours_.choose(highContrast);
    const bool dark = !highContrast && settings_.appsUseDarkMode();
    if (dark != darkFrameAsked_) {
        darkFrame_.ask(window_, dark);
        darkFrameAsked_ = dark;
    }
    RedrawWindow(window_, nullptr, nullptr,
                 RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

// The display takes the focus as the window shows (WM_WINDOWPOSCHANGED).
void Win32Window::Impl::show() {
    ShowWindow(window_, SW_SHOWDEFAULT);
    UpdateWindow(window_);
}

// SetFocus sends WM_KILLFOCUS and WM_SETFOCUS inside the call, and nothing when the control has
// the focus already. In a window that is not active it would activate the window: the focus then
// stays in the core's record until the window's activation gives it back (activated()).
void Win32Window::Impl::focusControl(const FocusRecord::Control& to, FocusMove move) {
    if (move != FocusMove::Program) {
        // The focus now moves by the keyboard, which the buttons show with their focus
        // rectangle, as a dialog shows it once Tab is pressed.
        SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    }
    if (GetActiveWindow() != window_) {
        return;
    }
    const Button* button = std::get_if<Button>(&to);
    SetFocus(button ? buttonHandle(*button) : display_);
}

void Win32Window::Impl::setEnabled(Button button, bool enabled) {
    EnableWindow(buttonHandle(button), enabled ? TRUE : FALSE);
}

void Win32Window::Impl::setDefault(Button button, bool isDefault) {
    SendMessageW(buttonHandle(button), BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                 TRUE);
}

bool Win32Window::Impl::clearClipboard() {
    return win32::clearClipboard(window_);
}

bool Win32Window::Impl::putClipboardText(const Text& text) {
    return win32::putClipboardText(window_, text);
}

std::optional<Text> Win32Window::Impl::clipboardText(std::size_t maxUnits) {
    return win32::clipboardText(window_, maxUnits);
}

void Win32Window::Impl::unload() {
    DestroyWindow(window_);
}

void Win32Window::Impl::announce(const Text& text) {
    announcement_.announce(display_, wideFromText(text));
}

Win32Window::Win32Window() : impl_(std::make_unique<Impl>(nullptr)) {}

Win32Window::Win32Window(const win32::SystemSettings& settings)
    : impl_(std::make_unique<Impl>(&settings)) {}

Win32Window::~Win32Window() = default;

void Win32Window::show() {
    impl_->show();
}

int Win32Window::exec() {
    return impl_->exec();
}

void Win32Window::handlePendingMessages() {
    impl_->handlePendingMessages();
}

const EngineState& Win32Window::state() const {
    return impl_->state();
}

bool Win32Window::unloaded() const {
    return impl_->unloaded();
}

} // namespace vantrel
