#pragma once

// The Win32 window's implementation, shared by its rooms: win32_window.cpp makes the frame and its
// controls and carries out the core's acts on the buttons and the clipboard;
// win32_message_loop.cpp runs the message loop, which reports every key to the core before any
// control sees it; win32_frame_messages.cpp handles the frame's messages;
// win32_display_control.cpp is the display, the subclassed EDIT control, with its keys, text,
// caret and font.

#include "window/layout.h"
#include "window/win32/win32_accessible_names.h"
#include "window/win32/win32_announcement.h"
#include "window/win32/win32_colours.h"
#include "window/win32/win32_dark_frame.h"
#include "window/win32/win32_dpi.h"
#include "window/win32/win32_system_settings.h"
#include "window/win32/win32_window.h"
#include "window/window_core.h"

#include <array>
#include <optional>
#include <vector>
#include <windows.h>

namespace vantrel {

class Win32Window::Impl final : private WindowControls {
public:
    explicit Impl(const win32::SystemSettings* settings);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void show();
    int exec();
    void handlePendingMessages();
    const EngineState& state() const { return core_.state(); }
    bool unloaded() const { return core_.unloaded(); }

private:
    void handleMessage(MSG& msg);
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
    void positionChanged(const WINDOWPOS& position);
    void activated(WPARAM wParam);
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
    bool routeKey(MSG& msg);
    static bool tabRelease(const MSG& msg);
    static bool editsAroundKeyPress(WPARAM keyCode);
    HWND buttonHandle(Button button) const { return buttons_[buttonIndex(button)]; }
    std::optional<Button> buttonOf(HWND handle) const;
    bool isOwnMessage(const MSG& msg) const;

    // WindowControls
    Text text() const override;
    void setText(const Text& text, bool emptyFirst) override;
    void setSelStart(std::size_t position) override;
    void focusControl(const FocusRecord::Control& to, FocusMove move) override;
    void setEnabled(Button button, bool enabled) override;
    void setDefault(Button button, bool isDefault) override;
    bool clearClipboard() override;
    bool putClipboardText(const Text& text) override;
    std::optional<Text> clipboardText(std::size_t maxUnits) override;
    void unload() override;
    void announce(const Text& text) override;

    HWND window_ = nullptr;
    HWND display_ = nullptr;
    std::array<HWND, buttonCount> buttons_{};
    WNDPROC editProc_ = nullptr;
    win32::Win32Dpi dpiFunctions_;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    // The title bar's and the task switcher's icons, in the sizes for dpi_.
    HICON smallIcon_ = nullptr;
    HICON bigIcon_ = nullptr;
    // Windows' settings, unless the window was given others.
    win32::SystemSettings systemSettings_;
    const win32::SystemSettings& settings_;
    win32::Win32Colours colours_;
    win32::Win32DarkFrame darkFrame_;
    bool darkFrameAsked_ = false;
    std::vector<HFONT> buttonFonts_;
    HFONT displayFont_ = nullptr;
    double displayPoints_ = layout::displayFontPoints;
    // The key last pressed in the display, whose character WM_CHAR brings without naming it.
    std::int16_t charKey_ = 0;
    win32::Win32AccessibleNames accessibleNames_;
    win32::Win32Announcement announcement_;
    WindowCore core_;
};

} // namespace vantrel
