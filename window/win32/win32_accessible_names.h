#pragma once

#include <string>
#include <vector>
#include <windows.h>

struct IAccPropServices;

namespace vantrel::win32 {

// Gives controls the names that screen readers announce in place of their captions, and their
// descriptions, through the system's accessibility annotation service (oleacc's IAccPropServices).
// The service is loaded at run time, so the program's file imports no DLL for it; where it is
// unavailable the controls keep the names the system gives them.
class Win32AccessibleNames {
public:
    Win32AccessibleNames();
    ~Win32AccessibleNames();
    Win32AccessibleNames(const Win32AccessibleNames&) = delete;
    Win32AccessibleNames& operator=(const Win32AccessibleNames&) = delete;

    // The description, if any, is what a screen reader says after the name.
    void name(HWND control, const std::wstring& accessibleName,
              const std::wstring& description = {});
    // Removes the names again, while the controls still exist.
    void clear();

private:
    HMODULE ole32_ = nullptr;
    bool comInitialised_ = false;
    IAccPropServices* service_ = nullptr;
    std::vector<HWND> named_;
};

} // namespace vantrel::win32
