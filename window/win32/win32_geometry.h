#pragma once

#include "window/layout.h"

#include <windows.h>

namespace vantrel::win32 {

// The layout table in the pixels and colours of a screen of `dpi` dots per inch.
inline int pixels(int twips, UINT dpi) {
    return layout::twipsToPixels(twips, static_cast<int>(dpi));
}

// The edges are converted, so that neighbours meet at the same pixel.
inline RECT pixelRect(const layout::Rect& rect, UINT dpi) {
    return {pixels(rect.left, dpi), pixels(rect.top, dpi), pixels(rect.left + rect.width, dpi),
            pixels(rect.top + rect.height, dpi)};
}

inline COLORREF colour(layout::Rgb rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}

} // namespace vantrel::win32
