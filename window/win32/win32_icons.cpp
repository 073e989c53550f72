/*
 * Loads the icon from the running executable, scaled for the DPI: 16 logical pixels at 144 DPI ask
 * for 24.
 */
#include "window/win32/win32_icons.h"

#include "window/win32/win32_control_ids.h"

namespace vantrel::win32 {

HICON loadProgramIcon(int logicalPixels, UINT dpi) {
    const int size = MulDiv(logicalPixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(programIconId),
                                         IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

} // namespace vantrel::win32
