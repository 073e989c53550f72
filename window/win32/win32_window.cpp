#include "window/win32/win32_window.h"

#include "window/accessible_description.h"
#include "window/layout.h"
#include "window/win32/win32_accessible_names.h"
#include "window/win32/win32_announcement.h"
#include "window/win32/win32_clipboard.h"
#include "window/win32/win32_colours.h"
#include "window/win32/win32_dark_frame.h"
#include "window/win32/win32_display_font.h"
#include "window/win32/win32_dpi.h"
#include "window/win32/win32_geometry.h"
#include "window/win32/win32_icons.h"
#include "window/win32/win32_keys.h"
#include "window/win32/win32_shapes.h"
#include "window/win32/win32_system_settings.h"
#include "window/win32/win32_text.h"
#include "window/win32_control_ids.h"
#include "window/window_core.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>
#include <windowsx.h>

namespace vantrel {

using namespace win32;

class Win32Window::Impl final : private WindowControls {
public:
    explicit Impl(const SystemSettings* settings);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void show();
    int exec();

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK displayProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleDisplay(UINT message, WPARAM wParam, LPARAM lParam);

    // The window's messages.
    void paint();
    void eraseBackground(HDC dc) const;
    void printClient(HDC dc, LPARAM flags);
    LRESULT displayColours(HDC dc) const;
    void systemColoursChanged(WPARAM wParam, LPARAM lParam);
    bool command(WPARAM wParam);
    void pressed(WPARAM wParam, LPARAM lParam);
    void activated(WPARAM wParam);
    void restoreFocus();
    LRESULT dpiScaledSize(WPARAM wParam, LPARAM lParam) const;
    void dpiChanged(WPARAM wParam, LPARAM lParam);
    void destroyed();

    // The display's messages.
    LRESULT displayFocused(WPARAM wParam, LPARAM lParam);
    LRESULT displayKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT displayChar(WPARAM wParam, LPARAM lParam);
    LRESULT displayKeyUp(WPARAM wParam, LPARAM lParam);
    LRESULT editProc(UINT message, WPARAM wParam, LPARAM lParam) const;

    void registerClass() const;
    void createControls();
    RECT frameAt(UINT dpi) const;
    void applyDpi(UINT dpi);
    void sizeFrame();
    void placeControls();
    void loadWindowIcons();
    void fitDisplayFont();
    void useDisplayFont(double points);
    void followSystemSettings();
    void displayChanged() const;
    bool tabKey(const MSG& msg);
    bool chordKey(const MSG& msg);
    bool buttonKey(MSG& msg);
    static bool editsAroundKeyPress(WPARAM keyCode);
    HWND buttonHandle(Button button) const { return buttons_[buttonIndex(button)]; }
    std::optional<Button> buttonOf(HWND handle) const;
    bool isOwnMessage(const MSG& msg) const;

    // WindowControls
    Text displayText() const override;
    void writeDisplayText(const Text& text, bool emptyFirst) override;
    void placeCaret(std::size_t position) override;
    void focusControl(const FocusRecord::Control& to, FocusMove move) override;
    void enableButton(Button button, bool enabled) override;
    void markDefault(Button button, bool isDefault) override;
    bool clearClipboard() override;
    bool putClipboardText(const Text& text) override;
    std::optional<Text> clipboardText(std::size_t maxUnits) override;
    void closeWindow() override;
    void announce(const Text& text) override;

    HWND window_ = nullptr;
    HWND display_ = nullptr;
    std::array<HWND, buttonCount> buttons_{};
    WNDPROC editProc_ = nullptr;
    Win32Dpi dpiFunctions_;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    // The title bar's and the task switcher's icons, in the sizes for dpi_.
    HICON smallIcon_ = nullptr;
    HICON bigIcon_ = nullptr;
    // Windows' settings, unless the window was given others.
    SystemSettings systemSettings_;
    const SystemSettings& settings_;
    Win32Colours colours_;
    Win32DarkFrame darkFrame_;
    bool darkFrameAsked_ = false;
    std::vector<HFONT> buttonFonts_;
    HFONT displayFont_ = nullptr;
    double displayPoints_ = layout::displayFontPoints;
    // The key last pressed in the display, whose character WM_CHAR brings without naming it.
    std::int16_t charKey_ = 0;
    Win32AccessibleNames accessibleNames_;
    Win32Announcement announcement_;
    WindowCore core_;
};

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
    // Creation order is the tab order: the display, then Command1 to Command22.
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

void Win32Window::Impl::show() {
    ShowWindow(window_, SW_SHOWDEFAULT);
    UpdateWindow(window_);
}

int Win32Window::Impl::exec() {
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (tabKey(msg) || chordKey(msg) || buttonKey(msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

// The chords, wherever the focus is; as with a menu accelerator the chord's key press reaches no
// control.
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
    case WM_ACTIVATE:
        activated(wParam);
        return 0;
    case WM_SETFOCUS:
        // The window itself takes no keys: when it gets the focus (after a restore from the
        // taskbar, say), the focus goes on to a control.
        restoreFocus();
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

// An activated window gives the focus back to the control that held it, the display at first.
void Win32Window::Impl::activated(WPARAM wParam) {
    if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
        restoreFocus();
    }
}

// The focus goes to the control that the window's record names, or else the display, without
// moving the record: the window only becomes active again.
void Win32Window::Impl::restoreFocus() {
    const std::optional<Button> held = core_.focusedButton();
    SetFocus(held && core_.enabled(*held) ? buttonHandle(*held) : display_);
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
    core_.windowClosed();
    accessibleNames_.clear();
    window_ = nullptr;
    PostQuitMessage(0);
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

Text Win32Window::Impl::displayText() const {
    const std::wstring wide = windowText(display_);
    return textFromWide(wide.data(), wide.size());
}

void Win32Window::Impl::writeDisplayText(const Text& text, bool emptyFirst) {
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

void Win32Window::Impl::placeCaret(std::size_t position) {
    // The control counts UTF-16 units, the program characters.
    const Text current = displayText();
    const std::size_t characters = std::min(position, current.size());
    const std::size_t units = wideFromText(current.substr(0, characters)).size();
    SendMessageW(display_, EM_SETSEL, units, units);
    SendMessageW(display_, EM_SCROLLCARET, 0, 0);
}

// SetFocus sends WM_KILLFOCUS and WM_SETFOCUS inside the call, and nothing when the control has
// the focus already.
void Win32Window::Impl::focusControl(const FocusRecord::Control& to, FocusMove) {
    const Button* button = std::get_if<Button>(&to);
    SetFocus(button ? buttonHandle(*button) : display_);
}

void Win32Window::Impl::enableButton(Button button, bool enabled) {
    EnableWindow(buttonHandle(button), enabled ? TRUE : FALSE);
}

void Win32Window::Impl::markDefault(Button button, bool isDefault) {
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

void Win32Window::Impl::closeWindow() {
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

} // namespace vantrel
