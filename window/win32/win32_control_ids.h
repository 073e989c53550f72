#pragma once

#include "engine/button.h"

#include <optional>

namespace vantrel::win32 {

// How the system knows the Windows program's window and its controls: the window's class name (its
// caption is the layout's), the control ids by which a program finds the display and the buttons,
// and the number of the program file's icon. Free of <windows.h>, so that the tests' probe and the
// benchmark's bare window find the controls as the window numbers them.
inline constexpr wchar_t windowClassName[] = L"Vantrel";
inline constexpr int displayId = 1;
// The program file's icon, as its resources number it.
inline constexpr int programIconId = 1;

constexpr int buttonId(Button button) {
    return 100 + buttonNumber(button);
}

constexpr std::optional<Button> buttonFromId(int id) {
    for (Button button : allButtons) {
        if (buttonId(button) == id) {
            return button;
        }
    }
    return std::nullopt;
}

} // namespace vantrel::win32
