#pragma once

#include <array>
#include <cstddef>

namespace vantrel {

// The keypad buttons, by the numbers of their names; captions play no part in dispatch.
enum class Button {
    Command1 = 1,
    Command2,
    Command3,
    Command4,
    Command5,
    Command6,
    Command7,
    Command8,
    Command9,
    Command10,
    Command11,
    Command12,
    Command13,
    Command14,
    Command15,
    Command16,
    Command17,
    Command18,
    Command19,
    Command20,
    Command21,
    Command22,
};

inline constexpr int buttonCount = 22;

constexpr int buttonNumber(Button b) {
    return static_cast<int>(b);
}

// The button's place, from 0, in an array of all 22.
constexpr std::size_t buttonIndex(Button b) {
    return static_cast<std::size_t>(buttonNumber(b) - 1);
}

constexpr Button buttonFromNumber(int number) {
    return static_cast<Button>(number);
}

// The 22 buttons in the order of their numbers, which is also the tab order after the display.
inline constexpr std::array<Button, buttonCount> allButtons = [] {
    std::array<Button, buttonCount> buttons{};
    for (int n = 1; n <= buttonCount; ++n) {
        buttons[static_cast<std::size_t>(n - 1)] = buttonFromNumber(n);
    }
    return buttons;
}();

} // namespace vantrel
