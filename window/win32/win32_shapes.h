#pragma once

#include "window/win32/win32_colours.h"

#include <windows.h>

namespace vantrel::win32 {

// The four shapes of the layout table that lie beneath the controls, for a screen of `dpi`, in
// `colours`.
void paintShapes(HDC dc, UINT dpi, const ShapePalette& colours);

} // namespace vantrel::win32
