/*
 * Asks Windows afresh at each call and caches nothing, so a caller must ask again after a change.
 * A query that fails counts as the setting being off.
 */
#include "window/win32/win32_system_settings.h"

#include <cwchar>

namespace vantrel::win32 {

bool SystemSettings::highContrast() const {
    HIGHCONTRASTW highContrast{};
    // SystemParametersInfoW needs the structure's size set before the call.
    highContrast.cbSize = sizeof highContrast;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof highContrast, &highContrast, 0) &&
           (highContrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

bool SystemSettings::appsUseDarkMode() const {
    DWORD light = 1;
    DWORD size = sizeof light;
    // Absent before Windows 10: light.
    const LSTATUS status = RegGetValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
    // Only a DWORD of 0 means dark; a value of another type fails the RRF_RT_REG_DWORD check.
    return status == ERROR_SUCCESS && light == 0;
}

// High contrast is announced by its SPI_SETHIGHCONTRAST, dark mode by the "ImmersiveColorSet"
// area.
bool changesSystemSettings(WPARAM wParam, LPARAM lParam) {
    // lParam may be null, so it is tested before the comparison.
    const auto* area = reinterpret_cast<const wchar_t*>(lParam);
    return wParam == SPI_SETHIGHCONTRAST ||
           (area != nullptr && std::wcscmp(area, L"ImmersiveColorSet") == 0);
}

} // namespace vantrel::win32
