#pragma once

#include <string>
#include <windows.h>

namespace vantrel::win32 {

// The layout's bold face at `points`, for a screen of `dpi`; the caller deletes it.
HFONT makeFont(double points, UINT dpi);
// The size in which `display` shows `text` whole (window/display_font.h), at `dpi`.
double displayPointsFor(HWND display, const std::wstring& text, UINT dpi);

} // namespace vantrel::win32
