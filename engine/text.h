#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// Every text of the program: one element per Unicode code point, so that lengths, positions and
// cuts count characters and a cut never splits one.
using Text = std::u32string;

// Decodes UTF-8; a malformed sequence becomes U+FFFD.
Text textFromUtf8(std::string_view utf8);

// Encodes UTF-8; an element that is not a Unicode scalar value (a surrogate, or beyond U+10FFFF)
// becomes U+FFFD.
std::string textToUtf8(const Text& text);

// Decodes UTF-16, as the toolkits hold their texts; a surrogate that is not one of a pair becomes
// U+FFFD.
Text textFromUtf16(std::u16string_view utf16);

// Encodes UTF-16; an element that is not a Unicode scalar value becomes U+FFFD.
std::u16string textToUtf16(const Text& text);

// An ASCII digit, the only digits that a number of the program is written in.
constexpr bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

} // namespace vantrel
