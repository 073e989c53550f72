#pragma once

#include "display/virtual_key_codes.h"
#include "engine/button.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vantrel {

// The modifier keys held with a key. `logo` is the Windows logo key (Super or Meta on Linux).
struct KeyModifiers {
    bool control = false;
    bool shift = false;
    bool alt = false;
    bool logo = false;
};

// The system a window runs on, for the chord that only one of them takes.
enum class WindowSystem { Linux, Windows };

// A key chord that stands for a button: its key, by virtual-key code, with Ctrl or Shift held.
struct Chord {
    std::int16_t keyCode;
    bool control;
    bool shift;
    Button button;
    // Ctrl+Q ends the program on Linux only; Windows closes a window by Alt+F4, which the
    // system handles.
    bool onWindows;
};

// Every chord of both windows, in the order in which a button's description names them. The
// windows take these and no others: the further keys that a platform binds to copying and
// pasting (the Copy and Paste keys of some keyboards, F16 and F18 of Sun's) are refused, so that
// both windows, their descriptions and the key table agree.
inline constexpr std::array<Chord, 5> chords = {{
    {'C', true, false, Button::Command20, true},
    {vk::insert, true, false, Button::Command20, true},
    {'V', true, false, Button::Command21, true},
    {vk::insert, false, true, Button::Command21, true},
    {'Q', true, false, Button::Command22, false},
}};

// The button that a key pressed with `held` stands for on `system`; none with Alt or the logo
// key held.
inline std::optional<Button> chordButton(std::int16_t keyCode, KeyModifiers held,
                                         WindowSystem system) {
    if (held.alt || held.logo) {
        return std::nullopt;
    }
    for (const Chord& chord : chords) {
        if (chord.keyCode == keyCode && chord.control == held.control &&
            chord.shift == held.shift && (chord.onWindows || system == WindowSystem::Linux)) {
            return chord.button;
        }
    }
    return std::nullopt;
}

// A chord as the user reads it: "Ctrl+C", "Shift+Insert".
inline std::string chordName(const Chord& chord) {
    std::string name = chord.control ? "Ctrl+" : "";
    if (chord.shift) {
        name += "Shift+";
    }
    if (chord.keyCode == vk::insert) {
        return name + "Insert";
    }
    return name + static_cast<char>(chord.keyCode);
}

// The chords that stand for `button` on `system`, as "Ctrl+C or Ctrl+Insert"; empty for none.
inline std::string chordNames(Button button, WindowSystem system) {
    std::string names;
    for (const Chord& chord : chords) {
        if (chord.button == button && (chord.onWindows || system == WindowSystem::Linux)) {
            names += (names.empty() ? "" : " or ") + chordName(chord);
        }
    }
    return names;
}

} // namespace vantrel
