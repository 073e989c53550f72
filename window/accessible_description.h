#pragma once

#include "engine/button.h"
#include "window/chords.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace vantrel {

// What a screen reader says of a button after its name and role: the key or key chords that work
// it from the keyboard, as "key +" or "keys Ctrl+C or Ctrl+Insert", without the name, which the
// screen reader has said already ("Add, button, key +"); nothing for a button without a key.
// The chords are those of `system` (window/chords.h); on Windows "EXIT" is worked by the system's
// Alt+F4, which closes the window and so ends the program as "EXIT" does.
inline std::string accessibleDescription(Button button, WindowSystem system) {
    constexpr std::array<std::pair<Button, std::string_view>, buttonCount> keys = {{
        {Button::Command1, "1"},          {Button::Command2, "2"},  {Button::Command3, "3"},
        {Button::Command4, "4"},          {Button::Command5, "5"},  {Button::Command6, "6"},
        {Button::Command7, "7"},          {Button::Command8, "8"},  {Button::Command9, "9"},
        {Button::Command10, "0"},         {Button::Command11, ""},  {Button::Command12, "."},
        {Button::Command13, "Esc"},       {Button::Command14, "-"}, {Button::Command15, "+"},
        {Button::Command16, "Backspace"}, {Button::Command17, "/"}, {Button::Command18, "*"},
        {Button::Command19, "Enter"},     {Button::Command20, ""},  {Button::Command21, ""},
        {Button::Command22, ""},
    }};
    std::string key = chordNames(button, system);
    if (key.empty() && button == Button::Command22 && system == WindowSystem::Windows) {
        key = "Alt+F4";
    }
    for (const auto& [b, k] : keys) {
        if (b == button && !k.empty()) {
            key = k;
        }
    }
    if (key.empty()) {
        return {};
    }
    const bool several = key.find(" or ") != std::string::npos;
    return (several ? "keys " : "key ") + key;
}

} // namespace vantrel
