#pragma once

#include "engine/text.h"
#include "window/layout.h"

#include <cstddef>

namespace vantrel {

// Every window keeps its display to layout::displayMaxLength characters, as a platform text box
// does: a longer text written into it keeps its first characters. (Typing never comes near: the
// keystroke filter takes no character into a display of 15 or more.)
inline Text textHeldByDisplay(Text text) {
    if (text.size() > layout::displayMaxLength) {
        text.resize(layout::displayMaxLength);
    }
    return text;
}

// How much of a clipboard's text a paste converts, in UTF-16 units: the characters that the
// display keeps take at most twice as many, and the rest of a longer text is never looked at.
inline constexpr std::size_t pastedUnitsRead = 2 * layout::displayMaxLength;

// A display text longer than this is emptied before the display changes its font (WindowCore::
// setText): laying it out again in the new font would cost far more than the new text's layout.
inline constexpr std::size_t longDisplayText = 1000;

} // namespace vantrel
