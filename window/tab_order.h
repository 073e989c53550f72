#pragma once

#include "engine/button.h"

#include <optional>

namespace vantrel {

// The window's tab order: the display, then Command1 to Command22, round again to the display;
// disabled buttons are passed over. Gives the control that the focus moves to from `from`
// (no button: the display), forwards or, for Shift+Tab, backwards.
template <typename IsEnabled>
std::optional<Button> nextTabStop(std::optional<Button> from, bool forward, IsEnabled isEnabled) {
    // Position 0 is the display, 1 to 22 the buttons.
    constexpr int stops = buttonCount + 1;
    const int position = from ? buttonNumber(*from) : 0;
    for (int step = 1; step < stops; ++step) {
        const int stop = (position + (forward ? step : stops - step)) % stops;
        if (stop == 0) {
            return std::nullopt;
        }
        if (isEnabled(buttonFromNumber(stop))) {
            return buttonFromNumber(stop);
        }
    }
    return from;
}

} // namespace vantrel
