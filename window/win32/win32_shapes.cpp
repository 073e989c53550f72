/*
 * Paints the layout's shapes in table order, so a later one covers an earlier one where they
 * overlap. The palette is matched by index and must keep the table's order.
 */
#include "window/win32/win32_shapes.h"

#include "window/layout.h"
#include "window/win32/win32_geometry.h"

namespace vantrel::win32 {

void paintShapes(HDC dc, UINT dpi, const ShapePalette& colours) {
    for (std::size_t i = 0; i < layout::shapes.size(); ++i) {
        const layout::ShapeLayout& shape = layout::shapes[i];
        const RECT r = pixelRect(shape.rect, dpi);
        // MulDiv rounds to nearest: a border of 1 at 144 DPI becomes 2 pixels.
        const int width =
            MulDiv(shape.borderPixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
        // PS_INSIDEFRAME keeps a thick border within the rectangle instead of centred on its edge.
        const HPEN pen = CreatePen(PS_INSIDEFRAME, width, colours[i].border);
        const HBRUSH brush = shape.filled ? CreateSolidBrush(colours[i].fill)
                                          : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        const HGDIOBJ oldPen = SelectObject(dc, pen);
        const HGDIOBJ oldBrush = SelectObject(dc, brush);
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
        // The stock NULL_BRUSH is not this function's to delete.
        if (shape.filled) {
            DeleteObject(brush);
        }
    }
}

} // namespace vantrel::win32
