#pragma once

#include <windows.h>

namespace vantrel::win32 {

// The four shapes of the layout table that lie beneath the controls, for a screen of `dpi`.
void paintShapes(HDC dc, UINT dpi);

} // namespace vantrel::win32
