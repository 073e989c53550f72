#pragma once

#include "window/chords.h"

#include <QString>
#include <cstdint>
#include <optional>

class QKeyEvent;

namespace vantrel {

// The Windows virtual-key code of a Qt key event. The numeric keypad's keys have codes of their
// own: known by their key symbol where the platform gives one (X11 and Wayland), else by Qt's
// keypad modifier; main and keypad Enter are both VK_RETURN. A main
// keyboard key is named by its place on a US keyboard, whatever its shift state. A key without a
// Windows counterpart gives 0.
std::int16_t virtualKeyCode(const QKeyEvent& event);

// The modifier keys held with a key, for its chord (window/chords.h); Meta is the logo key.
KeyModifiers heldModifiers(const QKeyEvent& event);

// The keys that type nothing and that the text box handles itself: caret movement and forward
// deletion.
bool isTextBoxKey(const QKeyEvent& event);

// The characters that a key types, as Windows delivers them one UTF-16 unit at a time: Enter 13,
// Esc 27, Backspace 8, Ctrl with a letter its control code; keys that type nothing, and Alt
// chords, give an empty text.
QString typedCharacters(const QKeyEvent& event);

} // namespace vantrel
