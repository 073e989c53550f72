#pragma once

#include "window/layout.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

// The size, in points, in which the display shows a text: its own size while the text's widest
// line fits the room available, else the largest quarter point size that fits, but never less
// than layout::displaySmallestPoints, at which a text still too wide wraps. widestAt(points)
// measures the widest line in that size, in the same unit as `available`.
template <typename WidestAt>
double fittedDisplayPoints(WidestAt widestAt, double available) {
    const double largest = layout::displayFontPoints;
    const double smallest = layout::displaySmallestPoints;
    const double needed = widestAt(largest);
    if (needed <= available || available <= 0) {
        return largest;
    }
    if (widestAt(smallest) > available) {
        return smallest;
    }
    // Widths grow about in proportion to the size: start there and step down until it fits.
    double points = std::clamp(std::floor(largest * available / needed * 4) / 4, smallest, largest);
    while (points > smallest && widestAt(points) > available) {
        points = std::max(smallest, points - 0.25);
    }
    return points;
}

} // namespace vantrel
