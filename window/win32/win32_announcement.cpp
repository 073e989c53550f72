#include "window/win32/win32_announcement.h"

#include "window/win32/win32_module_function.h"

#include <uiautomationcore.h>

namespace vantrel::win32 {
namespace {

// The values of UI Automation's NotificationKind and NotificationProcessing.
constexpr int notificationKindActionCompleted = 2;
constexpr int notificationProcessingAll = 2;

} // namespace

void Win32Announcement::load() const {
    loaded_ = true;
    // From the system folder only, never from the program's folder or the current one.
    uiAutomation_ = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    oleAutomation_ = LoadLibraryExW(L"oleaut32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (uiAutomation_ == nullptr || oleAutomation_ == nullptr) {
        return;
    }
    hostProvider_ = moduleFunction<HostProviderFunction>(uiAutomation_, "UiaHostProviderFromHwnd");
    raiseNotification_ =
        moduleFunction<RaiseNotificationFunction>(uiAutomation_, "UiaRaiseNotificationEvent");
    allocString_ = moduleFunction<AllocStringFunction>(oleAutomation_, "SysAllocString");
    freeString_ = moduleFunction<FreeStringFunction>(oleAutomation_, "SysFreeString");
}

Win32Announcement::~Win32Announcement() {
    for (HMODULE module : {uiAutomation_, oleAutomation_}) {
        if (module != nullptr) {
            FreeLibrary(module);
        }
    }
}

void Win32Announcement::announce(HWND control, const std::wstring& text) const {
    if (!loaded_) {
        load();
    }
    if (hostProvider_ == nullptr || raiseNotification_ == nullptr || allocString_ == nullptr ||
        freeString_ == nullptr) {
        return;
    }
    IRawElementProviderSimple* provider = nullptr;
    if (FAILED(hostProvider_(control, &provider)) || provider == nullptr) {
        return;
    }
    // The texts go as BSTRs. The activity names the display's notifications, by which a screen
    // reader can tell them from other programs'.
    wchar_t* const displayString = allocString_(text.c_str());
    wchar_t* const activity = allocString_(L"Vantrel.Display");
    if (displayString != nullptr && activity != nullptr) {
        raiseNotification_(provider, notificationKindActionCompleted, notificationProcessingAll,
                           displayString, activity);
    }
    freeString_(displayString);
    freeString_(activity);
    provider->Release();
}

} // namespace vantrel::win32
