#pragma once

#include "window/layout.h"
#include "window/win32/win32_colours.h"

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
// The four shapes that lie beneath the controls, in `colours`.
void paintShapes(HDC dc, UINT dpi, const ShapePalette& colours);
// The size in which `display` shows its text whole (window/display_font.h), at `dpi`.
double displayPointsFor(HWND display, UINT dpi);
// The program file's icon in the image drawn for `logicalPixels` at `dpi`; the caller destroys
// it.
HICON loadProgramIcon(int logicalPixels, UINT dpi);

} // namespace vantrel::win32
