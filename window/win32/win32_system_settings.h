#pragma once

#include <windows.h>

namespace vantrel::win32 {

// The settings of Windows that the window follows: read when it opens and again when Windows
// announces a change (WM_SETTINGCHANGE, WM_SYSCOLORCHANGE). The tests give settings of their
// own, since Wine can switch neither.
class SystemSettings {
public:
    virtual ~SystemSettings() = default;
    // Windows' high-contrast mode is on (SPI_GETHIGHCONTRAST, HCF_HIGHCONTRASTON).
    virtual bool highContrast() const;
    // Windows shows apps in dark mode (the Personalize key's AppsUseLightTheme is 0).
    virtual bool appsUseDarkMode() const;
};

// A change that WM_SETTINGCHANGE announces with these parameters may change what
// SystemSettings reads.
bool changesSystemSettings(WPARAM wParam, LPARAM lParam);

} // namespace vantrel::win32
