#pragma once

#include "window/layout.h"

#include <string>
#include <windows.h>

namespace vantrel::win32 {

// The layout table in the pixels, fonts and colours of a screen of `dpi` dots per inch.
inline int pixels(int twips, UINT dpi) {
    return layout::twipsToPixels(twips, static_cast<int>(dpi));
}
RECT pixelRect(const layout::Rect& rect, UINT dpi);
inline COLORREF colour(layout::Rgb rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}
// The layout's bold face at `points`; the caller deletes it.
HFONT makeFont(double points, UINT dpi);
// The four shapes that lie beneath the controls.
void paintShapes(HDC dc, UINT dpi);
// The size in which `display` shows `text` whole (window/display_font.h), at `dpi`.
double displayPointsFor(HWND display, const std::wstring& text, UINT dpi);
// The whole text of a window or control.
std::wstring windowText(HWND window);
// The program file's icon in the image drawn for `logicalPixels` at `dpi`; the caller destroys
// it.
HICON loadProgramIcon(int logicalPixels, UINT dpi);

} // namespace vantrel::win32
