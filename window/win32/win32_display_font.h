#pragma once

#include <windows.h>

namespace vantrel::win32 {

// The layout's bold face at `points`, for a screen of `dpi`; the caller deletes it.
HFONT makeFont(double points, UINT dpi);
// The size in which `display` shows its text whole (window/display_font.h), at `dpi`.
double displayPointsFor(HWND display, UINT dpi);

} // namespace vantrel::win32
