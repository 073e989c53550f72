/*
 * Keeps the window's colours and the two brushes made from them, taken from the layout or from the
 * system. choose sets the colours first, then replaces the brushes to match.
 */
#include "window/win32/win32_colours.h"

#include "window/win32/win32_geometry.h"

namespace vantrel::win32 {

Win32Colours::Win32Colours() {
    choose(false);
}

Win32Colours::~Win32Colours() {
    deleteBrushes();
}

void Win32Colours::choose(bool highContrast) {
    if (highContrast) {
        background_ = GetSysColor(COLOR_WINDOW);
        displayText_ = GetSysColor(COLOR_WINDOWTEXT);
        displayBackground_ = GetSysColor(COLOR_WINDOW);
        for (std::size_t i = 0; i < shapes_.size(); ++i) {
            shapes_[i] = {GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_BTNFACE)};
        }
    } else {
        background_ = colour(layout::background);
        displayText_ = colour(layout::displayForeground);
        displayBackground_ = colour(layout::displayBackground);
        for (std::size_t i = 0; i < shapes_.size(); ++i) {
            shapes_[i] = {colour(layout::shapes[i].border), colour(layout::shapes[i].fill)};
        }
    }
    // The old handles would leak if overwritten first. Brushes fetched before this call are no
    // longer valid after it.
    deleteBrushes();
    backgroundBrush_ = CreateSolidBrush(background_);
    displayBrush_ = CreateSolidBrush(displayBackground_);
}

// The members keep their stale handles, so the caller must overwrite them at once, as choose does,
// or be the destructor.
void Win32Colours::deleteBrushes() {
    for (HBRUSH brush : {backgroundBrush_, displayBrush_}) {
        if (brush != nullptr) {
            DeleteObject(brush);
        }
    }
}

} // namespace vantrel::win32
