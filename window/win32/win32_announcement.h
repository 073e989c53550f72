#pragma once

#include <string>
#include <windows.h>

struct IRawElementProviderSimple;

namespace vantrel::win32 {

// Announces a text to Windows' screen readers as a UI Automation notification of a control,
// which Narrator and NVDA speak wherever the focus is. UI Automation raises notifications from
// Windows 10 1709 on; its functions are found at run time, so that the program's file imports
// no DLL for them and still starts on Windows 7, where nothing is announced. They are found at
// the first announcement, which comes after the user's first action: a start loads none of them.
class Win32Announcement {
public:
    Win32Announcement() = default;
    ~Win32Announcement();
    Win32Announcement(const Win32Announcement&) = delete;
    Win32Announcement& operator=(const Win32Announcement&) = delete;

    // Queued after what the screen reader says already, without interrupting it.
    void announce(HWND control, const std::wstring& text) const;

private:
    void load() const;

    using HostProviderFunction = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
    using RaiseNotificationFunction = HRESULT(WINAPI*)(IRawElementProviderSimple*, int, int,
                                                       wchar_t*, wchar_t*);
    using AllocStringFunction = wchar_t*(WINAPI*)(const wchar_t*);
    using FreeStringFunction = void(WINAPI*)(wchar_t*);

    mutable bool loaded_ = false;
    mutable HMODULE uiAutomation_ = nullptr;
    mutable HMODULE oleAutomation_ = nullptr;
    mutable HostProviderFunction hostProvider_ = nullptr;
    mutable RaiseNotificationFunction raiseNotification_ = nullptr;
    mutable AllocStringFunction allocString_ = nullptr;
    mutable FreeStringFunction freeString_ = nullptr;
};

} // namespace vantrel::win32
