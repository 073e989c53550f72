#pragma once

#include "display/virtual_key_codes.h"

#include <cstdint>

namespace vantrel {

// The numeric keypad's decimal key is the calculator's point, whatever the keyboard layout makes
// of it. On a German layout, and every layout whose keypad types ",", the key types "," (Windows
// still calls it VK_DECIMAL; X11 names it KP_Separator, VK_SEPARATOR in the Qt window's key
// table), and the keystroke filter would drop that "," unseen. So the window core hands the key
// to the display's handlers as VK_DECIMAL, which highlights the "." button, typing ".".

constexpr bool isKeypadDecimalKey(std::int16_t keyCode) {
    return keyCode == vk::decimal || keyCode == vk::separator;
}

// The code under which KeyDown and KeyUp receive a key.
constexpr std::int16_t handlerKeyCode(std::int16_t keyCode) {
    return isKeypadDecimalKey(keyCode) ? vk::decimal : keyCode;
}

// The character that KeyPress receives for a character that the layout gives the key.
constexpr char16_t handlerCharacter(std::int16_t keyCode, char16_t typed) {
    return isKeypadDecimalKey(keyCode) && typed != 0 ? u'.' : typed;
}

} // namespace vantrel
