// The Win32 window in this process, linked with the program's own resources (manifest and icon):
// the common controls it draws with, and what WM_DPICHANGED does when the window moves to a
// screen of another DPI: the frame, every control's place, the fonts in their sizes and weight,
// the title bar's icon; the colours it paints in with high contrast off and on.

#include "window/layout.h"
#include "window/win32/win32_control_ids.h"
#include "window/win32/win32_dpi.h"
#include "window/win32/win32_system_settings.h"
#include "window/win32/win32_text.h"
#include "window/win32/win32_window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <windows.h>
// The button messages of version 6, after the types that <windows.h> declares.
#include <commctrl.h>

namespace vantrel {
namespace {

int px(int twips, UINT dpi) {
    return layout::twipsToPixels(twips, static_cast<int>(dpi));
}

// A rectangle of the layout table as the window must place it, in client pixels: the edges are
// converted, so that neighbours meet at the same pixel.
RECT placed(const layout::Rect& r, UINT dpi) {
    return {px(r.left, dpi), px(r.top, dpi), px(r.left + r.width, dpi), px(r.top + r.height, dpi)};
}

std::string describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

RECT clientRectOf(HWND window, HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

struct FontSeen {
    LONG logicalHeight = 0;
    std::wstring face;
    LONG weight = 0; // as the realised font's metrics give it
};

FontSeen fontOf(HWND control) {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    FontSeen seen;
    LOGFONTW logical{};
    if (font == nullptr || GetObjectW(font, sizeof logical, &logical) == 0) {
        return seen;
    }
    seen.logicalHeight = logical.lfHeight;
    seen.face = logical.lfFaceName;
    const HDC dc = GetDC(control);
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    seen.weight = metrics.tmWeight;
    return seen;
}

LONG heightFor(double points, UINT dpi) {
    return -static_cast<LONG>(std::lround(points * dpi / 72.0));
}

int iconWidth(HICON icon) {
    ICONINFO info{};
    BITMAP bitmap{};
    if (icon == nullptr || !GetIconInfo(icon, &info)) {
        return 0;
    }
    const HBITMAP image = info.hbmColor != nullptr ? info.hbmColor : info.hbmMask;
    const int width = GetObjectW(image, sizeof bitmap, &bitmap) != 0 ? bitmap.bmWidth : 0;
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return width;
}

// What a window paints at a point of its client area when asked to paint into a memory context
// (WM_PRINTCLIENT with `flags`), as the window is asked for a button drawn with visual styles; the
// context is white before.
COLORREF paintedAt(HWND window, int x, int y, LPARAM flags = PRF_CLIENT | PRF_ERASEBKGND) {
    RECT client{};
    GetClientRect(window, &client);
    const HDC screen = GetDC(window);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    ReleaseDC(window, screen);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), flags);
    const COLORREF painted = GetPixel(dc, x, y);
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return painted;
}

class Win32WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_.show();
        hwnd_ = FindWindowW(win32::windowClassName, L"Vantrel");
        ASSERT_NE(hwnd_, nullptr);
        DWORD process = 0;
        GetWindowThreadProcessId(hwnd_, &process);
        ASSERT_EQ(process, GetCurrentProcessId());
    }

    // As the system sends it when the window has moved to a screen of `dpi`: the suggested frame
    // is the old one, scaled, at a new place.
    void moveToDpi(UINT dpi, POINT to) {
        RECT frame{};
        GetWindowRect(hwnd_, &frame);
        RECT suggested{to.x, to.y,
                       to.x + MulDiv(frame.right - frame.left, static_cast<int>(dpi), 96),
                       to.y + MulDiv(frame.bottom - frame.top, static_cast<int>(dpi), 96)};
        SendMessageW(hwnd_, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
    }

    HWND control(int id) const { return GetDlgItem(hwnd_, id); }

    Win32Window window_;
    HWND hwnd_ = nullptr;
};

// The file of the module whose code draws the control (its class's window procedure), in lower
// case.
std::wstring drawingModuleOf(HWND control) {
    const auto procedure = reinterpret_cast<LPCWSTR>(GetClassLongPtrW(control, GCLP_WNDPROC));
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            procedure, &module)) {
        return {};
    }
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    std::wstring file(path, length);
    CharLowerBuffW(file.data(), static_cast<DWORD>(file.size()));
    return file;
}

TEST_F(Win32WindowTest, draws_its_controls_with_common_controls_6) {
    // The manifest's dependency: the display's and the buttons' classes are those of version 6
    // of the common controls, from the side-by-side assembly, which draw with the system's visual
    // styles; not user32's own.
    const std::wstring assembly =
        L"\\winsxs\\amd64_microsoft.windows.common-controls_6595b64144ccf1df_6.";
    const auto fromAssembly = [&](HWND control) {
        const std::wstring file = drawingModuleOf(control);
        return file.find(assembly) != std::wstring::npos && file.ends_with(L"\\comctl32.dll");
    };
    EXPECT_TRUE(fromAssembly(control(win32::displayId))) << "the display";
    for (const layout::ButtonLayout& entry : layout::buttons) {
        const HWND button = control(win32::buttonId(entry.button));
        EXPECT_TRUE(fromAssembly(button)) << "button " << entry.caption;
        // Only the buttons of version 6 know their ideal size.
        SIZE ideal{};
        EXPECT_TRUE(SendMessageW(button, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)))
            << "button " << entry.caption;
    }
}

// Like every window's, the display keeps the first 32,767 characters of a longer paste. The text
// is lines of digits, each of which the control lays out on its own, so that the test reads the
// cut rather than waits on the layout of one long line.
TEST_F(Win32WindowTest, a_paste_keeps_the_first_32767_characters_of_the_clipboard) {
    std::wstring lines;
    while (lines.size() < 100000) {
        lines += L"1234567\r\n";
    }
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (lines.size() + 1) * sizeof(wchar_t));
    ASSERT_NE(memory, nullptr);
    std::copy_n(lines.c_str(), lines.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    ASSERT_TRUE(OpenClipboard(hwnd_));
    EmptyClipboard();
    ASSERT_NE(SetClipboardData(CF_UNICODETEXT, memory), nullptr);
    CloseClipboard();

    SendMessageW(control(win32::buttonId(Button::Command21)), BM_CLICK, 0, 0);
    const HWND display = control(win32::displayId);
    const std::wstring shown = win32::windowText(display);
    EXPECT_EQ(shown.size(), layout::displayMaxLength);
    EXPECT_TRUE(shown == lines.substr(0, layout::displayMaxLength));
}

// The window made active again gives the focus back to the button that held it, as the core
// decides for every window.
TEST_F(Win32WindowTest, activated_again_gives_the_focus_back_to_the_button_that_held_it) {
    window_.handlePendingMessages();
    // "PASTE" keeps the focus at its button.
    SendMessageW(control(win32::buttonId(Button::Command21)), BM_CLICK, 0, 0);
    ASSERT_EQ(GetFocus(), control(win32::buttonId(Button::Command21)));
    const HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                       0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    SetActiveWindow(other);
    window_.handlePendingMessages();
    ASSERT_NE(GetFocus(), control(win32::buttonId(Button::Command21)));
    SetActiveWindow(hwnd_);
    window_.handlePendingMessages();
    EXPECT_EQ(GetFocus(), control(win32::buttonId(Button::Command21)));
    DestroyWindow(other);
}

// As the window first shows, active or not (shown without activation, or minimised, as a program
// started in the background or by a shortcut set to run minimised is), the display takes the
// focus and its GotFocus runs: the created display's "0", CR, LF is tidied to "0". An inactive
// window stays inactive, the system's focus staying with the active window until the window's
// own activation gives it to the display. Activated later (a minimised window by its restore), the
// window gives the focus back as the record says and raises GotFocus only for an arrival from
// another control: a "007" written meanwhile stays, the display keeping the focus.
TEST(Win32WindowFirstShow, gives_the_display_the_focus_active_or_not) {
    struct Row {
        const char* name;
        int showCommand; // 0: by show()
    };
    for (const Row row : {Row{"shown active", 0}, Row{"shown inactive", SW_SHOWNOACTIVATE},
                          Row{"shown minimised", SW_SHOWMINNOACTIVE}}) {
        SCOPED_TRACE(row.name);
        const bool active = row.showCommand == 0;
        const HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                           0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(other, nullptr);
        SetActiveWindow(other);
        Win32Window window;
        const HWND hwnd = FindWindowW(win32::windowClassName, L"Vantrel");
        ASSERT_NE(hwnd, nullptr);
        if (active) {
            window.show();
        } else {
            ShowWindow(hwnd, row.showCommand);
        }
        window.handlePendingMessages();
        const HWND display = GetDlgItem(hwnd, win32::displayId);
        EXPECT_EQ(GetActiveWindow(), active ? hwnd : other);
        EXPECT_EQ(GetFocus(), active ? display : other);
        EXPECT_EQ(win32::windowText(display), L"0");

        if (active) {
            SetActiveWindow(other);
            window.handlePendingMessages();
        }
        SetWindowTextW(display, L"007");
        if (row.showCommand == SW_SHOWMINNOACTIVE) {
            ShowWindow(hwnd, SW_RESTORE);
        } else {
            SetActiveWindow(hwnd);
        }
        window.handlePendingMessages();
        EXPECT_EQ(GetActiveWindow(), hwnd);
        EXPECT_EQ(GetFocus(), display);
        EXPECT_EQ(win32::windowText(display), L"007");
        DestroyWindow(other);
    }
}

TEST_F(Win32WindowTest, paints_the_shapes_beneath_the_buttons_into_a_context_it_is_given) {
    const UINT dpi = GetDpiForWindow(hwnd_);
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF plate = RGB(192, 0, 0);

    struct Case {
        const char* name;
        LPARAM flags;
        COLORREF between; // between the shapes, where the window's own colour lies
    };
    for (const Case& c : {Case{"client only", PRF_CLIENT, white},
                          Case{"with its background", PRF_CLIENT | PRF_ERASEBKGND, RGB(0, 0, 0)}}) {
        SCOPED_TRACE(c.name);
        const auto at = [&](int x, int y) {
            return paintedAt(hwnd_, px(x, dpi), px(y, dpi), c.flags);
        };
        EXPECT_EQ(at(1267, 1620), plate) << "the plate behind COPY and PASTE";
        EXPECT_EQ(at(2700, 1620), plate) << "the plate behind EXIT";
        EXPECT_EQ(at(60, 60), c.between) << "outside the frame of all the controls";
        EXPECT_EQ(at(300, 1267), c.between) << "between the display's frame and the plate";
    }
}

TEST_F(Win32WindowTest, the_class_carries_the_small_icon) {
    const auto small = reinterpret_cast<HICON>(GetClassLongPtrW(hwnd_, GCLP_HICONSM));
    EXPECT_EQ(iconWidth(small), GetSystemMetrics(SM_CXSMICON));
}

// On Windows before 10, whose user32 has neither function, the window takes the system's DPI and
// the system's frame metrics; on Windows 10 the frame's metrics at the DPI asked for.
TEST_F(Win32WindowTest, finds_the_dpi_functions_of_windows_10_or_falls_back_on_the_systems) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE));
    const HDC screen = GetDC(nullptr);
    const auto systemDpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);

    // kernel32 stands for an older user32: it has neither function.
    const win32::Win32Dpi older(GetModuleHandleW(L"kernel32.dll"));
    EXPECT_EQ(older.forWindow(hwnd_), systemDpi);
    RECT fallback{0, 0, 300, 300};
    older.adjustWindowRect(fallback, style, exStyle, 192);
    RECT system{0, 0, 300, 300};
    AdjustWindowRectEx(&system, style, FALSE, exStyle);
    EXPECT_EQ(describe(fallback), describe(system));

    const win32::Win32Dpi current;
    EXPECT_EQ(current.forWindow(hwnd_), GetDpiForWindow(hwnd_));
    RECT found{0, 0, 300, 300};
    current.adjustWindowRect(found, style, exStyle, 192);
    RECT scaled{0, 0, 300, 300};
    AdjustWindowRectExForDpi(&scaled, style, FALSE, exStyle, 192);
    EXPECT_EQ(describe(found), describe(scaled));
    EXPECT_NE(describe(found), describe(system)) << "the frame at 192 dpi is the system's";
}

// Each row moves the window to a screen of that DPI, from the one before.
TEST_F(Win32WindowTest, moving_to_a_screen_of_another_dpi_places_and_sizes_every_control_anew) {
    for (const UINT dpi : {120u, 144u, 192u, 96u, 144u}) {
        SCOPED_TRACE("at " + std::to_string(dpi) + " dpi");
        const POINT to{static_cast<LONG>(dpi), static_cast<LONG>(dpi / 2)};
        moveToDpi(dpi, to);

        RECT frame{};
        GetWindowRect(hwnd_, &frame);
        EXPECT_EQ(frame.left, to.x);
        EXPECT_EQ(frame.top, to.y);
        RECT client{};
        GetClientRect(hwnd_, &client);
        EXPECT_EQ(client.right, px(layout::clientWidth, dpi));
        EXPECT_EQ(client.bottom, px(layout::clientHeight, dpi));

        const HWND display = control(win32::displayId);
        EXPECT_EQ(describe(clientRectOf(hwnd_, display)),
                  describe(placed(layout::displayRect, dpi)));
        const FontSeen displayFont = fontOf(display);
        EXPECT_EQ(displayFont.logicalHeight, heightFor(layout::displayFontPoints, dpi));
        EXPECT_EQ(displayFont.face, L"Arial");
        EXPECT_EQ(displayFont.weight, FW_BOLD);

        for (const layout::ButtonLayout& entry : layout::buttons) {
            SCOPED_TRACE(std::string("button ") + entry.caption);
            const HWND button = control(win32::buttonId(entry.button));
            EXPECT_EQ(describe(clientRectOf(hwnd_, button)), describe(placed(entry.rect, dpi)));
            const FontSeen font = fontOf(button);
            EXPECT_EQ(font.logicalHeight, heightFor(entry.fontPoints, dpi));
            EXPECT_EQ(font.face, L"Arial");
            EXPECT_EQ(font.weight, FW_BOLD);
        }

        // What the window answers before the next move, for the DPI after it.
        const UINT next = dpi == 192 ? 96 : 192;
        SIZE asked{};
        EXPECT_TRUE(
            SendMessageW(hwnd_, WM_GETDPISCALEDSIZE, next, reinterpret_cast<LPARAM>(&asked)));
        RECT nextFrame{0, 0, px(layout::clientWidth, next), px(layout::clientHeight, next)};
        AdjustWindowRectExForDpi(&nextFrame,
                                 static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), FALSE,
                                 static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)), next);
        EXPECT_EQ(asked.cx, nextFrame.right - nextFrame.left);
        EXPECT_EQ(asked.cy, nextFrame.bottom - nextFrame.top);

        const auto titleBar =
            reinterpret_cast<HICON>(SendMessageW(hwnd_, WM_GETICON, ICON_SMALL, 0));
        EXPECT_EQ(iconWidth(titleBar), MulDiv(16, static_cast<int>(dpi), 96));
        const auto taskSwitcher =
            reinterpret_cast<HICON>(SendMessageW(hwnd_, WM_GETICON, ICON_BIG, 0));
        EXPECT_EQ(iconWidth(taskSwitcher), MulDiv(32, static_cast<int>(dpi), 96));
    }
}

// Settings that the test switches, as a user switches Windows' high-contrast mode; Wine has no
// high-contrast mode of its own (its SPI_SETHIGHCONTRAST fails).
class SwitchedSettings : public win32::SystemSettings {
public:
    bool highContrast() const override { return highContrast_; }
    bool appsUseDarkMode() const override { return false; }

    bool highContrast_ = false;
};

class PaintedWindow {
public:
    explicit PaintedWindow(HWND window)
        : window_(window), display_(GetDlgItem(window, win32::displayId)),
          dpi_(GetDpiForWindow(window)) {}

    // The window's surface at a point given in twips.
    COLORREF surfaceAt(int x, int y) const { return paintedAt(window_, px(x, dpi_), px(y, dpi_)); }
    // The display's background, left of its right-aligned text.
    COLORREF displayBackground() const { return paintedAt(display_, 3, 3); }
    // The colour that the window tells the display to draw its text in.
    COLORREF displayText() const {
        const HDC dc = CreateCompatibleDC(nullptr);
        SendMessageW(window_, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(display_));
        const COLORREF text = GetTextColor(dc);
        DeleteDC(dc);
        return text;
    }

private:
    HWND window_;
    HWND display_;
    UINT dpi_;
};

struct Palette {
    COLORREF background;
    COLORREF frame;
    COLORREF plate;
    COLORREF displayBackground;
    COLORREF displayText;
};

Palette paletteOf(const PaintedWindow& painted) {
    return {painted.surfaceAt(60, 60), painted.surfaceAt(125, 2400), painted.surfaceAt(270, 1350),
            painted.displayBackground(), painted.displayText()};
}

std::string describe(const Palette& p) {
    std::string text;
    for (const COLORREF c : {p.background, p.frame, p.plate, p.displayBackground, p.displayText}) {
        text += "(" + std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," +
                std::to_string(GetBValue(c)) + ") ";
    }
    return text;
}

// The layout's colours while high contrast is off; the system's while it is on, followed as the
// setting changes while the window is open, and as the system's colours change under it.
TEST(Win32WindowColours, follow_high_contrast_both_ways_and_the_systems_colours) {
    SwitchedSettings settings;
    Win32Window window(settings);
    const HWND hwnd = FindWindowW(win32::windowClassName, L"Vantrel");
    ASSERT_NE(hwnd, nullptr);
    const PaintedWindow painted(hwnd);
    const Palette own{RGB(0, 0, 0), RGB(192, 0, 0), RGB(192, 0, 0), RGB(192, 255, 255),
                      RGB(192, 0, 0)};
    const auto systems = [] {
        return Palette{GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT),
                       GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_WINDOW),
                       GetSysColor(COLOR_WINDOWTEXT)};
    };
    const auto switchTo = [&](bool on) {
        settings.highContrast_ = on;
        SendMessageW(hwnd, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    };
    ASSERT_NE(describe(systems()), describe(own)) << "the test needs system colours of their own";

    EXPECT_EQ(describe(paletteOf(painted)), describe(own)) << "as it opens";
    switchTo(true);
    EXPECT_EQ(describe(paletteOf(painted)), describe(systems())) << "high contrast turned on";

    // The user picks another window colour while high contrast is on.
    const std::array<int, 1> element{COLOR_WINDOW};
    const COLORREF before = GetSysColor(COLOR_WINDOW);
    const std::array<COLORREF, 1> picked{RGB(0, 0, 128)};
    ASSERT_TRUE(SetSysColors(1, element.data(), picked.data()));
    SendMessageW(hwnd, WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(painted.surfaceAt(60, 60), RGB(0, 0, 128)) << "the window's new colour";
    EXPECT_EQ(painted.displayBackground(), RGB(0, 0, 128)) << "the display's new colour";
    const std::array<COLORREF, 1> restored{before};
    SetSysColors(1, element.data(), restored.data());
    SendMessageW(hwnd, WM_SYSCOLORCHANGE, 0, 0);

    switchTo(false);
    EXPECT_EQ(describe(paletteOf(painted)), describe(own)) << "high contrast turned off";
    // Another setting's change leaves the colours as they are.
    settings.highContrast_ = true;
    SendMessageW(hwnd, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    EXPECT_EQ(describe(paletteOf(painted)), describe(own)) << "after another setting's change";
}

// The clipboard's text, or nothing when it holds none.
std::optional<std::wstring> clipboardText(HWND owner) {
    std::optional<std::wstring> text;
    if (!OpenClipboard(owner)) {
        return text;
    }
    if (const HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(memory))) {
            text = wide;
            GlobalUnlock(memory);
        }
    }
    CloseClipboard();
    return text;
}

// The chords of the one table, read by the message loop with Ctrl held: on a focused button
// Ctrl+Q is no chord in the Windows window (the key stays the button's and the window stays
// open), and Ctrl+C runs COPY from there, without the key reaching the button.
TEST_F(Win32WindowTest, runs_the_chords_of_the_table_wherever_the_focus_is) {
    for (const Button digit : {Button::Command1, Button::Command2}) {
        SendMessageW(control(win32::buttonId(digit)), BM_CLICK, 0, 0);
    }
    ASSERT_TRUE(OpenClipboard(hwnd_));
    EmptyClipboard();
    CloseClipboard();
    // PASTE finds no text and keeps the focus on its button.
    const HWND paste = control(win32::buttonId(Button::Command21));
    SendMessageW(paste, BM_CLICK, 0, 0);
    ASSERT_EQ(GetFocus(), paste);

    std::array<BYTE, 256> keys{};
    ASSERT_TRUE(GetKeyboardState(keys.data()));
    const std::array<BYTE, 256> before = keys;
    keys[VK_CONTROL] = 0x80;
    ASSERT_TRUE(SetKeyboardState(keys.data()));
    PostMessageW(paste, WM_KEYDOWN, 'Q', 1);
    PostMessageW(paste, WM_KEYDOWN, 'C', 1);
    PostMessageW(hwnd_, WM_CLOSE, 0, 0);
    window_.exec();
    SetKeyboardState(const_cast<BYTE*>(before.data()));
    EXPECT_EQ(clipboardText(nullptr), std::optional<std::wstring>(L"12"));
}

} // namespace
} // namespace vantrel
