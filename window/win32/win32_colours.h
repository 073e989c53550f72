#pragma once

#include "window/layout.h"

#include <array>
#include <cstddef>
#include <windows.h>

namespace vantrel::win32 {

struct ShapeColours {
    COLORREF border;
    COLORREF fill;
};
using ShapePalette = std::array<ShapeColours, layout::shapes.size()>;

// The colours the window paints itself in: the layout's own, or, while Windows' high-contrast
// mode is on, the system's (GetSysColor), as Windows' convention has it: the window and the
// display in the window colours, the frames in the window's text colour, the plates behind
// "COPY", "PASTE" and "EXIT" in the button face. The buttons draw themselves in the system's
// colours either way.
class Win32Colours {
public:
    Win32Colours();
    ~Win32Colours();
    Win32Colours(const Win32Colours&) = delete;
    Win32Colours& operator=(const Win32Colours&) = delete;

    // Takes the layout's colours, or for high contrast the system's as they are now.
    void choose(bool highContrast);

    COLORREF background() const { return background_; }
    HBRUSH backgroundBrush() const { return backgroundBrush_; }
    COLORREF displayText() const { return displayText_; }
    COLORREF displayBackground() const { return displayBackground_; }
    HBRUSH displayBrush() const { return displayBrush_; }
    const ShapePalette& shapes() const { return shapes_; }

private:
    void deleteBrushes();

    COLORREF background_ = 0;
    COLORREF displayText_ = 0;
    COLORREF displayBackground_ = 0;
    ShapePalette shapes_{};
    HBRUSH backgroundBrush_ = nullptr;
    HBRUSH displayBrush_ = nullptr;
};

} // namespace vantrel::win32
