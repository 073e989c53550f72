#include "window/win32/win32_announcement.h"

#include <oleauto.h>
#include <uiautomationcore.h>

namespace vantrel {
namespace {

// The values of UI Automation's NotificationKind and NotificationProcessing.
constexpr int notificationKindActionCompleted = 2;
constexpr int notificationProcessingAll = 2;

using HostProviderFunction = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
using RaiseNotificationFunction = HRESULT(WINAPI*)(IRawElementProviderSimple*, int, int, BSTR,
                                                   BSTR);
using AllocStringFunction = BSTR(WINAPI*)(const OLECHAR*);
using FreeStringFunction = void(WINAPI*)(BSTR);

void* address(HMODULE module, const char* name) {
    return module == nullptr ? nullptr : reinterpret_cast<void*>(GetProcAddress(module, name));
}

template <typename Function>
Function function(void* address) {
    return reinterpret_cast<Function>(address);
}

} // namespace

Win32Announcement::Win32Announcement() {
    // From the system folder only, never from the program's folder or the current one.
    uiAutomation_ = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    oleAutomation_ = LoadLibraryExW(L"oleaut32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    hostProvider_ = address(uiAutomation_, "UiaHostProviderFromHwnd");
    raiseNotification_ = address(uiAutomation_, "UiaRaiseNotificationEvent");
    allocString_ = address(oleAutomation_, "SysAllocString");
    freeString_ = address(oleAutomation_, "SysFreeString");
}

Win32Announcement::~Win32Announcement() {
    for (HMODULE module : {uiAutomation_, oleAutomation_}) {
        if (module != nullptr) {
            FreeLibrary(module);
        }
    }
}

void Win32Announcement::announce(HWND control, const std::wstring& text) const {
    if (hostProvider_ == nullptr || raiseNotification_ == nullptr || allocString_ == nullptr ||
        freeString_ == nullptr) {
        return;
    }
    IRawElementProviderSimple* provider = nullptr;
    if (FAILED(function<HostProviderFunction>(hostProvider_)(control, &provider)) ||
        provider == nullptr) {
        return;
    }
    const BSTR displayString = function<AllocStringFunction>(allocString_)(text.c_str());
    // The activity that the display's notifications belong to, by which a screen reader can
    // tell them from other programs'.
    const BSTR activity = function<AllocStringFunction>(allocString_)(L"Vantrel.Display");
    if (displayString != nullptr && activity != nullptr) {
        function<RaiseNotificationFunction>(raiseNotification_)(
            provider, notificationKindActionCompleted, notificationProcessingAll, displayString,
            activity);
    }
    function<FreeStringFunction>(freeString_)(displayString);
    function<FreeStringFunction>(freeString_)(activity);
    provider->Release();
}

} // namespace vantrel
