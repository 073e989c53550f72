/*
 * Attaches names and descriptions to controls through a COM service found at run time. The
 * constructor loads ole32, starts COM and creates the service, stopping at the first step that
 * fails; without a service, name and clear do nothing. Controls that took an annotation are kept
 * in named_, from which clear removes the annotations again.
 */
#include "window/win32/win32_accessible_names.h"

#include "window/win32/win32_module_function.h"

#include <oleacc.h>

namespace vantrel::win32 {
namespace {

constexpr GUID clsidAccPropServices{
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID iidAccPropServices{
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr GUID propIdAccName{
    0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};
constexpr GUID propIdAccDescription{
    0x4d48dfe4, 0xbd3f, 0x491f, {0xa6, 0x48, 0x49, 0x2d, 0x6f, 0x20, 0xc5, 0x88}};

using CoInitializeExFunction = HRESULT(WINAPI*)(LPVOID, DWORD);
using CoUninitializeFunction = void(WINAPI*)();
using CoCreateInstanceFunction = HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);

} // namespace

Win32AccessibleNames::Win32AccessibleNames() {
    // From the system folder only, never from the program's folder or the current one.
    ole32_ = LoadLibraryExW(L"ole32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (ole32_ == nullptr) {
        return;
    }
    const auto initialise = moduleFunction<CoInitializeExFunction>(ole32_, "CoInitializeEx");
    const auto create = moduleFunction<CoCreateInstanceFunction>(ole32_, "CoCreateInstance");
    if (initialise == nullptr || create == nullptr) {
        return;
    }
    // S_FALSE, for a thread where COM is already running, counts as success and also needs its
    // CoUninitialize. A failure, such as a different threading model on this thread, must not be
    // balanced by one.
    comInitialised_ = SUCCEEDED(initialise(nullptr, COINIT_APARTMENTTHREADED));
    if (!comInitialised_) {
        return;
    }
    void* service = nullptr;
    if (SUCCEEDED(create(clsidAccPropServices, nullptr, CLSCTX_INPROC_SERVER, iidAccPropServices,
                         &service))) {
        service_ = static_cast<IAccPropServices*>(service);
    }
}

Win32AccessibleNames::~Win32AccessibleNames() {
    // The order is fixed: annotations are removed through the service, the service is released
    // while COM still runs, and ole32 is unloaded last because CoUninitialize lives in it.
    clear();
    if (service_ != nullptr) {
        service_->Release();
    }
    if (comInitialised_) {
        if (const auto uninitialise =
                moduleFunction<CoUninitializeFunction>(ole32_, "CoUninitialize")) {
            uninitialise();
        }
    }
    if (ole32_ != nullptr) {
        FreeLibrary(ole32_);
    }
}

void Win32AccessibleNames::name(HWND control, const std::wstring& accessibleName,
                                const std::wstring& description) {
    if (service_ == nullptr) {
        return;
    }
    const auto set = [&](const GUID& property, const std::wstring& text) {
        // OBJID_CLIENT with CHILDID_SELF addresses the control itself. clear must pass the same
        // pair, or the annotation would stay.
        return SUCCEEDED(service_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT),
                                                  CHILDID_SELF, property, text.c_str()));
    };
    const bool named = set(propIdAccName, accessibleName);
    const bool described = !description.empty() && set(propIdAccDescription, description);
    // One successful property is enough to need clearing later. A control named twice is listed
    // twice.
    if (named || described) {
        named_.push_back(control);
    }
}

void Win32AccessibleNames::clear() {
    if (service_ == nullptr) {
        return;
    }
    MSAAPROPID properties[] = {propIdAccName, propIdAccDescription};
    for (HWND control : named_) {
        service_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 properties, 2);
    }
    // Emptying the list leaves the destructor's own call nothing to repeat after an earlier clear.
    named_.clear();
}

} // namespace vantrel::win32
