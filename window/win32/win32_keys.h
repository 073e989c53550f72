#pragma once

#include "engine/button.h"

#include <optional>
#include <windows.h>

namespace vantrel::win32 {

// The button whose command a key pressed now stands for, by the modifiers held: Ctrl+C and
// Ctrl+Insert "COPY", Ctrl+V and Shift+Insert "PASTE"; none with Alt held.
std::optional<Button> chordButton(WPARAM keyCode);

} // namespace vantrel::win32
