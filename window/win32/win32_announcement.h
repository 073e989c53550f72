#pragma once

#include <string>
#include <windows.h>

namespace vantrel {

// Announces a text to Windows' screen readers as a UI Automation notification of a control,
// which Narrator and NVDA speak wherever the focus is. UI Automation raises notifications from
// Windows 10 1709 on; its functions are found at run time, so that the program's file imports
// no DLL for them and still starts on Windows 7, where nothing is announced.
class Win32Announcement {
public:
    Win32Announcement();
    ~Win32Announcement();
    Win32Announcement(const Win32Announcement&) = delete;
    Win32Announcement& operator=(const Win32Announcement&) = delete;

    // Queued after what the screen reader says already, without interrupting it.
    void announce(HWND control, const std::wstring& text) const;

private:
    HMODULE uiAutomation_ = nullptr;
    HMODULE oleAutomation_ = nullptr;
    void* hostProvider_ = nullptr;
    void* raiseNotification_ = nullptr;
    void* allocString_ = nullptr;
    void* freeString_ = nullptr;
};

} // namespace vantrel
