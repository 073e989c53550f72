#pragma once

#include <string_view>

namespace vantrel {

// The characters that the keystroke filter lets reach the keypad, each to its key: the digits,
// the point, the four operators, Backspace, Enter and Esc. It refuses every other character (NUL,
// a character it has already refused, passes it and does nothing).
inline constexpr std::u16string_view acceptedCharacters = u"0123456789.+*/-\b\r\x1b";

inline constexpr bool isAcceptedCharacter(char16_t c) {
    return c != 0 && acceptedCharacters.find(c) != std::u16string_view::npos;
}

} // namespace vantrel
