#include "window/win32/win32_window.h"

#include "engine/toolkit.h"
#include "window/accessible_description.h"
#include "window/focus_record.h"
#include "window/keypad_decimal.h"
#include "window/layout.h"
#include "window/tab_order.h"
#include "window/vantrel_form.h"
#include "window/win32/win32_accessible_names.h"
#include "window/win32/win32_clipboard.h"
#include "window/win32/win32_colours.h"
#include "window/win32/win32_controls.h"
#include "window/win32/win32_dark_frame.h"
#include "window/win32/win32_dpi.h"
#include "window/win32/win32_drawing.h"
#include "window/win32/win32_keys.h"
#include "window/win32/win32_system_settings.h"
#include "window/win32/win32_text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace vantrel {

using namespace win32;

class Win32Window::Impl final : public Toolkit {
public:
    explicit Impl(const SystemSettings* settings);
    ~Impl() override;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void show();
    int exec();

    // Toolkit
    Text text() const override;
    void setText(const Text& text) override;
    void setSelStart(std::size_t position) override;
    void setDisplayFocus() override;
    void setEnabled(Button button, bool enabled) override;
    void setDefault(Button button, bool isDefault) override;
    bool clearClipboard() override;
    bool putClipboardText(const Text& text) override;
    std::optional<Text> clipboardText() override;
    void unload() override;

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK displayProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleDisplay(UINT message, WPARAM wParam, LPARAM lParam);

    void createControls();
    RECT frameAt(UINT dpi) const;
    void applyDpi(UINT dpi);
    void loadWindowIcons();
    void fitDisplayFont();
    void followSystemSettings();
    void displayChanged() const;
    void buttonClicked(Button button);
    bool tabKey(const MSG& msg);
    bool chordKey(const MSG& msg);
    static bool editsAroundKeyPress(WPARAM keyCode);
    HWND buttonHandle(Button button) const { return buttons_[buttonIndex(button)]; }
    std::optional<Button> buttonOf(HWND handle) const;
    bool isOwnMessage(const MSG& msg) const;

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
    // The control that held the focus when the window was last deactivated.
    HWND lastFocus_ = nullptr;
    FocusRecord record_;
    // The key last pressed in the display is the keypad's decimal key, whose WM_CHAR is due.
    bool keypadDecimalTyping_ = false;
    Win32AccessibleNames accessibleNames_;
    VantrelForm form_;
};

Win32Window::Impl::Impl(const SystemSettings* settings)
    : settings_(settings != nullptr ? *settings : systemSettings_), form_(*this) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    // The icon that the program's file carries, in the system's two sizes.
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hIconSm = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                   GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR | LR_SHARED));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // WM_ERASEBKGND paints the background, in the colours of the moment.
    windowClass.hbrBackground = nullptr;
    windowClass.lpszClassName = windowClassName;
    RegisterClassExW(&windowClass);

    // Fixed single border, the window menu, minimise and close; no maximise, no resizing.
    constexpr DWORD style =
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    const std::wstring caption = wideFromUtf8(layout::caption);
    window_ =
        CreateWindowExW(0, windowClassName, caption.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, this);
    createControls();
    followSystemSettings();
    applyDpi(dpiFunctions_.forWindow(window_));
    form_.load();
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
        // Alt+F4 closes the window, which ends the program as "EXIT" does.
        accessibleNames_.name(button, wideFromUtf8(entry.accessibleName),
                              wideFromUtf8(accessibleDescription(entry.button, "Alt+F4").c_str()));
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

// Sizes the window, places the controls and makes their fonts for the window's DPI.
void Win32Window::Impl::applyDpi(UINT dpi) {
    dpi_ = dpi;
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
    displayPoints_ = 0; // makes fitDisplayFont() choose afresh
    fitDisplayFont();
    loadWindowIcons();
    InvalidateRect(window_, nullptr, TRUE);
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
    const double points = displayPointsFor(display_, dpi_);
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
        if (tabKey(msg) || chordKey(msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

// The standard copy and paste chords run what "COPY" and "PASTE" run, while the button is
// enabled, wherever the focus is; as with a menu accelerator the focus stays, and the chord's
// key press reaches no control, so that its character (Ctrl+V types 22) is never typed.
bool Win32Window::Impl::chordKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || !isOwnMessage(msg)) {
        return false;
    }
    const std::optional<Button> button = chordButton(msg.wParam);
    if (button && IsWindowEnabled(buttonHandle(*button))) {
        form_.command(*button);
    }
    return button.has_value();
}

// Tab and Shift+Tab move the focus along the tab order, passing over disabled buttons; no
// control sees the key.
bool Win32Window::Impl::tabKey(const MSG& msg) {
    if ((msg.message != WM_KEYDOWN && msg.message != WM_KEYUP) || msg.wParam != VK_TAB ||
        !isOwnMessage(msg)) {
        return false;
    }
    if (msg.message == WM_KEYUP) {
        return true;
    }
    // The focus now moves by the keyboard, which the buttons show with their focus rectangle, as
    // a dialog shows it once Tab is pressed.
    SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    const std::optional<Button> to =
        nextTabStop(buttonOf(GetFocus()), GetKeyState(VK_SHIFT) >= 0,
                    [this](Button b) { return IsWindowEnabled(buttonHandle(b)) != FALSE; });
    if (to) {
        SetFocus(buttonHandle(*to));
        record_.moveFocus(*to);
    } else {
        SetFocus(display_);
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

void Win32Window::Impl::buttonClicked(Button button) {
    const HWND handle = buttonHandle(button);
    if (!IsWindowEnabled(handle)) {
        return;
    }
    // A click by the mouse has given the button the focus already; any other activation has not.
    if (GetFocus() != handle) {
        SetFocus(handle);
    }
    // The display's WM_KILLFOCUS records a focus that leaves it; one that passes from button to
    // button is recorded here.
    record_.moveFocus(button);
    form_.click(button);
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
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        const HDC dc = BeginPaint(window_, &paint);
        paintShapes(dc, dpi_, colours_.shapes());
        EndPaint(window_, &paint);
        return 0;
    }
    case WM_ERASEBKGND: {
        RECT client{};
        GetClientRect(window_, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, colours_.backgroundBrush());
        return 1;
    }
    case WM_PRINTCLIENT: {
        // A button drawn with visual styles asks for the surface beneath its rounded corners.
        const auto dc = reinterpret_cast<HDC>(wParam);
        if ((lParam & PRF_ERASEBKGND) != 0) {
            RECT client{};
            GetClientRect(window_, &client);
            FillRect(dc, &client, colours_.backgroundBrush());
        }
        paintShapes(dc, dpi_, colours_.shapes());
        return 0;
    }
    case WM_CTLCOLOREDIT:
        if (reinterpret_cast<HWND>(lParam) == display_) {
            const auto dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, colours_.displayText());
            SetBkColor(dc, colours_.displayBackground());
            return reinterpret_cast<LRESULT>(colours_.displayBrush());
        }
        break;
    case WM_SETTINGCHANGE:
        if (changesSystemSettings(wParam, lParam)) {
            followSystemSettings();
        }
        break;
    case WM_SYSCOLORCHANGE:
        // The controls learn of the new colours from their window.
        for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            SendMessageW(child, WM_SYSCOLORCHANGE, wParam, lParam);
        }
        followSystemSettings();
        return 0;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (id == displayId && HIWORD(wParam) == EN_CHANGE) {
            fitDisplayFont();
            displayChanged();
            return 0;
        }
        if (const std::optional<Button> button = buttonFromId(id);
            button && HIWORD(wParam) == BN_CLICKED) {
            buttonClicked(*button);
            return 0;
        }
        break;
    }
    case WM_ACTIVATE:
        // The focus goes back to the control that held it, the display at first.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus != nullptr && IsChild(window_, focus)) {
                lastFocus_ = focus;
            }
        } else if (HIWORD(wParam) == 0) {
            SetFocus(lastFocus_ != nullptr && IsWindowEnabled(lastFocus_) ? lastFocus_ : display_);
        }
        return 0;
    case WM_SETFOCUS: {
        // The window itself takes no keys: when it gets the focus (after a restore from the
        // taskbar, say), the focus goes on to the control that held it, or else the display.
        const std::optional<Button> held = record_.focusedButton();
        SetFocus(held && IsWindowEnabled(buttonHandle(*held)) ? buttonHandle(*held) : display_);
        return 0;
    }
    case WM_GETDPISCALEDSIZE: {
        // Asked before WM_DPICHANGED: the frame at the new DPI, so that the place the system
        // suggests fits the window, which does not scale its old size.
        const RECT frame = frameAt(static_cast<UINT>(wParam));
        auto* size = reinterpret_cast<SIZE*>(lParam);
        size->cx = frame.right - frame.left;
        size->cy = frame.bottom - frame.top;
        return TRUE;
    }
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        applyDpi(HIWORD(wParam));
        return 0;
    }
    case WM_DESTROY:
        form_.windowClosed();
        accessibleNames_.clear();
        window_ = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    // The window's last messages arrive after WM_DESTROY, when window_ is gone already.
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK Win32Window::Impl::displayProc(HWND hwnd, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
    auto* self = reinterpret_cast<Impl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self->handleDisplay(message, wParam, lParam);
}

LRESULT Win32Window::Impl::handleDisplay(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND display = display_;
    const WNDPROC editProc = editProc_;
    switch (message) {
    case WM_SETFOCUS: {
        const LRESULT result = CallWindowProcW(editProc, display, message, wParam, lParam);
        if (record_.moveFocus(FocusRecord::DisplayFocus{})) {
            form_.gotFocus();
        }
        return result;
    }
    case WM_KILLFOCUS:
        // The record follows the focus to a button; to another window the focus only goes
        // while this one is inactive, and the display has it again when it comes back.
        if (const std::optional<Button> to = buttonOf(reinterpret_cast<HWND>(wParam))) {
            record_.moveFocus(*to);
        }
        break;
    case WM_KEYDOWN: {
        // The character that this key types follows as WM_CHAR, which does not name its key.
        const auto pressed = static_cast<std::int16_t>(wParam);
        keypadDecimalTyping_ = isKeypadDecimalKey(pressed);
        std::int16_t keyCode = handlerKeyCode(pressed);
        form_.keyDown(keyCode);
        // A key code set to 0 is kept from the control; Enter and Esc mean nothing to the
        // control but to a dialog, and there is none.
        if (keyCode == 0 || wParam == VK_RETURN || wParam == VK_ESCAPE ||
            editsAroundKeyPress(wParam)) {
            return 0;
        }
        return CallWindowProcW(editProc, display, message, static_cast<std::uint16_t>(keyCode),
                               lParam);
    }
    case WM_CHAR: {
        auto keyAscii = static_cast<std::int16_t>(handlerCharacter(
            keypadDecimalTyping_ ? vk::decimal : 0, static_cast<char16_t>(wParam)));
        keypadDecimalTyping_ = false;
        form_.keyPress(keyAscii);
        if (keyAscii == 0) {
            return 0;
        }
        return CallWindowProcW(editProc, display, message, static_cast<std::uint16_t>(keyAscii),
                               lParam);
    }
    case WM_SYSKEYDOWN:
        keypadDecimalTyping_ = false;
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
    case WM_KEYUP: {
        const LRESULT result = CallWindowProcW(editProc, display, message, wParam, lParam);
        form_.keyUp(handlerKeyCode(static_cast<std::int16_t>(wParam)));
        return result;
    }
    default:
        break;
    }
    return CallWindowProcW(editProc, display, message, wParam, lParam);
}

// Shift+Insert pastes and Shift+Delete cuts, inside the control, without a message to stop.
bool Win32Window::Impl::editsAroundKeyPress(WPARAM keyCode) {
    return (keyCode == VK_INSERT || keyCode == VK_DELETE) && GetKeyState(VK_SHIFT) < 0;
}

Text Win32Window::Impl::text() const {
    const int length = GetWindowTextLengthW(display_);
    std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(display_, wide.data(), length + 1);
    return textFromWide(wide.data(), static_cast<std::size_t>(std::max(copied, 0)));
}

void Win32Window::Impl::setText(const Text& text) {
    // Writing the text that the display holds already is no change, and tells a screen reader
    // nothing.
    if (text != this->text()) {
        const std::wstring wide = wideFromText(text);
        SetWindowTextW(display_, wide.c_str());
        // A multi-line EDIT control sends no EN_CHANGE for a text set by the program.
        fitDisplayFont();
        displayChanged();
    }
    SendMessageW(display_, EM_SETSEL, 0, 0);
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

void Win32Window::Impl::setDisplayFocus() {
    if (GetFocus() == display_) {
        return;
    }
    SetFocus(display_);
}

void Win32Window::Impl::setEnabled(Button button, bool enabled) {
    EnableWindow(buttonHandle(button), enabled ? TRUE : FALSE);
}

void Win32Window::Impl::setDefault(Button button, bool isDefault) {
    if (const std::optional<Button> displaced = record_.setDefault(button, isDefault)) {
        SendMessageW(buttonHandle(*displaced), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
    SendMessageW(buttonHandle(button), BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                 TRUE);
}

bool Win32Window::Impl::clearClipboard() {
    return win32::clearClipboard(window_);
}

bool Win32Window::Impl::putClipboardText(const Text& text) {
    return win32::putClipboardText(window_, text);
}

std::optional<Text> Win32Window::Impl::clipboardText() {
    return win32::clipboardText(window_);
}

void Win32Window::Impl::unload() {
    DestroyWindow(window_);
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
