/*
 * Turns the layout's twips, points and colours into GDI rectangles, fonts and drawing for one DPI.
 * paintShapes() takes its edges from pixelRect(), and makeFont() hands a new font to its caller.
 */
#include "window/win32/win32_drawing.h"

#include "window/win32/win32_text.h"

#include <cmath>
#include <string>

namespace vantrel::win32 {

// Right and bottom are converted from the summed twips, so rectangles that share an edge in twips
// share it in pixels.
RECT pixelRect(const layout::Rect& rect, UINT dpi) {
    return {pixels(rect.left, dpi), pixels(rect.top, dpi), pixels(rect.left + rect.width, dpi),
            pixels(rect.top + rect.height, dpi)};
}

HFONT makeFont(double points, UINT dpi) {
    // Negative, so that GDI matches the character height without internal leading: 12 points at 96
    // DPI give -16.
    const int height = -static_cast<int>(std::lround(points * dpi / 72.0));
    const std::wstring face = wideFromUtf8(layout::fontFace);
    return CreateFontW(height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, face.c_str());
}

void paintShapes(HDC dc, UINT dpi) {
    for (const layout::ShapeLayout& shape : layout::shapes) {
        const RECT r = pixelRect(shape.rect, dpi);
        const int width =
            MulDiv(shape.borderPixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
        const HPEN pen = CreatePen(PS_INSIDEFRAME, width, colour(shape.border));
        const HBRUSH brush = shape.filled ? CreateSolidBrush(colour(shape.fill))
                                          : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        const HGDIOBJ oldPen = SelectObject(dc, pen);
        const HGDIOBJ oldBrush = SelectObject(dc, brush);
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
        // The old objects go back first, since a pen or brush still selected into a DC must not be
        // deleted.
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
        if (shape.filled) {
            DeleteObject(brush);
        }
    }
}

} // namespace vantrel::win32
