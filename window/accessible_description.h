#pragma once

#include "engine/button.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace vantrel {

// What a screen reader says of a button after its name and role: the key or key chords that work
// it from the keyboard, as "key +" or "keys Ctrl+C or Ctrl+Insert", without the name, which the
// screen reader has said already ("Add, button, key +"); nothing for a button without a key.
// "EXIT" is worked by the platform's own quit or close chord, which each window names
// (`exitKeys`).
inline std::string accessibleDescription(Button button, std::string_view exitKeys) {
    constexpr std::array<std::pair<Button, std::string_view>, buttonCount> keys = {{
        {Button::Command1, "1"},
        {Button::Command2, "2"},
        {Button::Command3, "3"},
        {Button::Command4, "4"},
        {Button::Command5, "5"},
        {Button::Command6, "6"},
        {Button::Command7, "7"},
        {Button::Command8, "8"},
        {Button::Command9, "9"},
        {Button::Command10, "0"},
        {Button::Command11, ""},
        {Button::Command12, "."},
        {Button::Command13, "Esc"},
        {Button::Command14, "-"},
        {Button::Command15, "+"},
        {Button::Command16, "Backspace"},
        {Button::Command17, "/"},
        {Button::Command18, "*"},
        {Button::Command19, "Enter"},
        {Button::Command20, "Ctrl+C or Ctrl+Insert"},
        {Button::Command21, "Ctrl+V or Shift+Insert"},
        {Button::Command22, ""},
    }};
    std::string_view key = exitKeys;
    for (const auto& [b, k] : keys) {
        if (b == button && b != Button::Command22) {
            key = k;
        }
    }
    if (key.empty()) {
        return {};
    }
    const bool several = key.find(" or ") != std::string_view::npos;
    return (several ? "keys " : "key ") + std::string(key);
}

} // namespace vantrel
