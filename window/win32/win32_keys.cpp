#include "window/win32/win32_keys.h"

#include <array>

namespace vantrel::win32 {

std::optional<Button> chordButton(WPARAM keyCode) {
    struct Chord {
        WPARAM keyCode;
        bool control;
        bool shift;
        Button button;
    };
    static constexpr std::array<Chord, 4> chords = {{
        {'C', true, false, Button::Command20},
        {VK_INSERT, true, false, Button::Command20},
        {'V', true, false, Button::Command21},
        {VK_INSERT, false, true, Button::Command21},
    }};
    if (GetKeyState(VK_MENU) < 0) {
        return std::nullopt;
    }
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    for (const Chord& chord : chords) {
        if (chord.keyCode == keyCode && chord.control == control && chord.shift == shift) {
            return chord.button;
        }
    }
    return std::nullopt;
}

} // namespace vantrel::win32
