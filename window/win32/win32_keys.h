#pragma once

#include "window/chords.h"

namespace vantrel::win32 {

// The modifier keys held with the key pressed now, for its chord (window/chords.h).
KeyModifiers heldModifiers();

} // namespace vantrel::win32
