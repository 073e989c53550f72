// Reads the running Vantrel window from outside, as the system sees it, and prints what the
// end-to-end tests compare: the client area, the display's text, lines and styles, the
// focus, each button's place, caption, enabled state and default mark, and the common controls
// that the program has loaded.
//
// Usage: vantrel_win32_probe [--wait]
//   --wait   waits up to 20 s for the window to open and its display to take the focus.
//   --focus-window   first sends the window the WM_SETFOCUS that a restore from the taskbar gives.
// Exit code 0 when the window was found, 1 when not.
//        vantrel_win32_probe --icon program.exe
//   prints the size of the icon that the program's file carries as its first icon.
//        vantrel_win32_probe --value-changes SECONDS
//   prints "valuechange TEXT" for each value-change event of the display, for SECONDS seconds.
//        vantrel_win32_probe --clipboard
//   prints the text on the system's clipboard as Windows programs see it, or "none".
//        vantrel_win32_probe --notifications
//   prints "notifications 1" when the system's UI Automation raises notifications, else 0.
//        vantrel_win32_probe --setting-changed AREA
//   tells the window that the settings of AREA have changed, as Windows does (WM_SETTINGCHANGE).
//        vantrel_win32_probe --title-double-click
//   gives the window the messages of a double-click on the middle of its title bar.

#include "window/win32/win32_control_ids.h"
#include "window/win32/win32_text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <windows.h>
// The process's modules, after the types that <windows.h> declares.
#include <psapi.h>

namespace {

std::string utf8(const std::wstring& wide) {
    if (wide.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                        nullptr, nullptr);
    return text;
}

// Shows control characters visibly, so that one line holds the whole text.
std::string visible(const std::string& text) {
    std::string shown;
    for (char c : text) {
        if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\\') {
            shown += "\\\\";
        } else {
            shown += c;
        }
    }
    return shown;
}

HWND focusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

RECT clientRectOf(HWND window, HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The file of the common controls that the window's process has loaded, or "none".
std::string commonControlsOf(HWND window) {
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id);
    if (process == nullptr) {
        return "none";
    }
    HMODULE modules[512] = {};
    DWORD needed = 0;
    std::string found = "none";
    if (EnumProcessModules(process, modules, sizeof modules, &needed)) {
        const DWORD count = std::min<DWORD>(needed / sizeof(HMODULE), std::size(modules));
        for (DWORD i = 0; i < count; ++i) {
            wchar_t path[MAX_PATH] = {};
            const DWORD length = GetModuleFileNameExW(process, modules[i], path, MAX_PATH);
            std::wstring file(path, length);
            CharLowerBuffW(file.data(), static_cast<DWORD>(file.size()));
            if (file.ends_with(L"\\comctl32.dll")) {
                found = utf8(file);
            }
        }
    }
    CloseHandle(process);
    return found;
}

} // namespace

// The icon as the file carries it, in its own size.
int printIcon(const char* path) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, path, -1, nullptr, 0);
    std::wstring file(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path, -1, file.data(), length);
    const HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    const HANDLE icon =
        module != nullptr ? LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, 0) : nullptr;
    ICONINFO info{};
    BITMAP bitmap{};
    if (icon == nullptr || !GetIconInfo(static_cast<HICON>(icon), &info) ||
        GetObjectW(info.hbmColor, sizeof bitmap, &bitmap) == 0) {
        std::puts("icon none");
        return 1;
    }
    std::printf("icon %ld %ld\n", bitmap.bmWidth, bitmap.bmHeight);
    return 0;
}

int printClipboard() {
    std::string text = "none";
    if (OpenClipboard(nullptr)) {
        if (const HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(memory))) {
                text = "text " + visible(utf8(wide));
                GlobalUnlock(memory);
            }
        }
        CloseClipboard();
    }
    std::printf("clipboard %s\n", text.c_str());
    return 0;
}

// Prints a line "valuechange TEXT" for each value-change event that the window's display raises,
// with the display's text as the event arrives, for `seconds` seconds or until the window closes.
int printValueChanges(int seconds) {
    const HWND window = FindWindowW(L"Vantrel", L"Vantrel");
    const HWND display = window != nullptr ? GetDlgItem(window, 1) : nullptr;
    if (display == nullptr) {
        std::puts("no window");
        return 1;
    }
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    static HWND watched = nullptr;
    watched = display;
    const HWINEVENTHOOK hook = SetWinEventHook(
        EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr,
        [](HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
            if (hwnd == watched && object == OBJID_CLIENT && child == CHILDID_SELF) {
                std::printf("valuechange %s\n",
                            visible(utf8(vantrel::win32::windowText(hwnd))).c_str());
                std::fflush(stdout);
            }
        },
        process, 0, WINEVENT_OUTOFCONTEXT);
    if (hook == nullptr) {
        std::puts("no hook");
        return 1;
    }
    std::puts("watching");
    std::fflush(stdout);
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
    MSG msg{};
    while (GetTickCount() < end && IsWindow(window)) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
        }
    }
    UnhookWinEvent(hook);
    return 0;
}

// Whether UI Automation has the notification function that the window looks up at run time.
int printNotifications() {
    const HMODULE uiAutomation =
        LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    const bool raises = uiAutomation != nullptr &&
                        GetProcAddress(uiAutomation, "UiaRaiseNotificationEvent") != nullptr;
    std::printf("notifications %d\n", raises ? 1 : 0);
    if (uiAutomation != nullptr) {
        FreeLibrary(uiAutomation);
    }
    return 0;
}

// Tells the window that the settings of AREA have changed, as Windows does.
int announceSettingChange(const char* area) {
    const HWND window = FindWindowW(vantrel::win32::windowClassName, L"Vantrel");
    if (window == nullptr) {
        std::puts("no window");
        return 1;
    }
    const std::wstring wide(area, area + std::strlen(area));
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(wide.c_str()),
                        SMTO_ABORTIFHUNG, 5000, &result);
    return 0;
}

// Gives the window what the system gives it for a double-click on the middle of its title bar,
// which maximizes a window that has a maximize box.
int doubleClickTitle() {
    const HWND window = FindWindowW(vantrel::win32::windowClassName, L"Vantrel");
    if (window == nullptr) {
        std::puts("no window");
        return 1;
    }
    RECT frame{};
    GetWindowRect(window, &frame);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const POINT title{(frame.left + frame.right) / 2, (frame.top + origin.y) / 2};
    const LPARAM at = MAKELPARAM(title.x, title.y);
    const auto hit = SendMessageW(window, WM_NCHITTEST, 0, at);
    std::printf("hit %ld\n", static_cast<long>(hit));
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, WM_NCLBUTTONDBLCLK, static_cast<WPARAM>(hit), at, SMTO_ABORTIFHUNG,
                        5000, &result);
    SendMessageTimeoutW(window, WM_NCLBUTTONUP, static_cast<WPARAM>(hit), at, SMTO_ABORTIFHUNG,
                        5000, &result);
    return 0;
}

int main(int argc, char** argv) {
    // The window's places and sizes in the screen's own pixels, as the program lays them out: a
    // process unaware of DPI is told them scaled to 96 dpi (Windows 8.1 and later, Wine 10).
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    if (argc > 1 && std::string(argv[1]) == "--clipboard") {
        return printClipboard();
    }
    if (argc > 1 && std::string(argv[1]) == "--notifications") {
        return printNotifications();
    }
    if (argc > 2 && std::string(argv[1]) == "--value-changes") {
        return printValueChanges(std::atoi(argv[2]));
    }
    if (argc > 2 && std::string(argv[1]) == "--setting-changed") {
        return announceSettingChange(argv[2]);
    }
    if (argc > 2 && std::string(argv[1]) == "--icon") {
        return printIcon(argv[2]);
    }
    if (argc > 1 && std::string(argv[1]) == "--title-double-click") {
        return doubleClickTitle();
    }
    const bool wait = argc > 1 && std::string(argv[1]) == "--wait";
    // Gives the window itself the focus, as the system does when it restores the window, before
    // reading it.
    const bool focusWindow = argc > 1 && std::string(argv[1]) == "--focus-window";
    HWND window = nullptr;
    HWND display = nullptr;
    for (int attempt = 0; attempt < (wait ? 200 : 1); ++attempt) {
        window = FindWindowW(vantrel::win32::windowClassName, L"Vantrel");
        display = window != nullptr ? GetDlgItem(window, vantrel::win32::displayId) : nullptr;
        if (display != nullptr && IsWindowVisible(window) && focusOf(window) == display) {
            break;
        }
        Sleep(100);
    }
    if (window == nullptr || display == nullptr) {
        std::puts("no window");
        return 1;
    }

    if (focusWindow) {
        SendMessageW(window, WM_SETFOCUS, 0, 0);
    }

    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    std::printf("client %ld %ld\n", client.right, client.bottom);
    std::printf("origin %ld %ld\n", origin.x, origin.y);
    RECT frame{};
    GetWindowRect(window, &frame);
    std::printf("placement %ld %ld %ld %ld zoomed=%d\n", frame.left, frame.top,
                frame.right - frame.left, frame.bottom - frame.top, IsZoomed(window) != 0);
    std::printf("dpi %u\n", GetDpiForWindow(window));
    std::printf("caption %s\n", utf8(vantrel::win32::windowText(window)).c_str());
    std::printf("commoncontrols %s\n", commonControlsOf(window).c_str());
    std::printf("frame sysmenu=%d minimize=%d maximize=%d sizing=%d\n", (style & WS_SYSMENU) != 0,
                (style & WS_MINIMIZEBOX) != 0, (style & WS_MAXIMIZEBOX) != 0,
                (style & WS_THICKFRAME) != 0);

    const auto displayStyle = static_cast<DWORD>(GetWindowLongPtrW(display, GWL_STYLE));
    const RECT d = clientRectOf(window, display);
    std::printf("display %ld %ld %ld %ld multiline=%d autovscroll=%d right=%d scrollbars=%d\n",
                d.left, d.top, d.right - d.left, d.bottom - d.top,
                (displayStyle & ES_MULTILINE) != 0, (displayStyle & ES_AUTOVSCROLL) != 0,
                (displayStyle & ES_RIGHT) != 0, (displayStyle & (WS_VSCROLL | WS_HSCROLL)) != 0);
    std::printf("text %s\n", visible(utf8(vantrel::win32::windowText(display))).c_str());
    // A text too wide for the display would wrap onto a second line.
    std::printf("lines %ld\n", static_cast<long>(SendMessageW(display, EM_GETLINECOUNT, 0, 0)));

    const HWND focus = focusOf(window);
    std::string focusName = focus == display ? "display" : "other";
    for (const vantrel::Button b : vantrel::allButtons) {
        const int number = vantrel::buttonNumber(b);
        const HWND button = GetDlgItem(window, vantrel::win32::buttonId(b));
        if (button == nullptr) {
            std::printf("button %d missing\n", number);
            continue;
        }
        if (button == focus) {
            focusName = "Command" + std::to_string(number);
        }
        const RECT r = clientRectOf(window, button);
        const auto buttonStyle = static_cast<DWORD>(GetWindowLongPtrW(button, GWL_STYLE));
        std::printf(
            "button %d %ld %ld %ld %ld enabled=%d default=%d tabstop=%d caption=%s\n", number,
            r.left, r.top, r.right - r.left, r.bottom - r.top, IsWindowEnabled(button) != FALSE,
            (buttonStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON, (buttonStyle & WS_TABSTOP) != 0,
            utf8(vantrel::win32::windowText(button)).c_str());
    }
    std::printf("focus %s\n", focusName.c_str());
    // Whether the focused control draws its focus mark (a button its focus rectangle).
    const auto uiState = focus != nullptr ? SendMessageW(focus, WM_QUERYUISTATE, 0, 0) : 0;
    std::printf("focusmark %d\n", (uiState & UISF_HIDEFOCUS) == 0);
    // The order of the controls, which is the order the system's own tab navigation follows.
    std::printf("order");
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        std::printf(" %d", GetDlgCtrlID(child));
    }
    std::printf("\n");
    return 0;
}
