/*
 * Converts between Text and Windows' wide strings by way of UTF-16, copying unit by unit because
 * char16_t and wchar_t are distinct types.
 */
#pragma once

#include "engine/text.h"

#include <cstddef>
#include <string>

namespace vantrel::win32 {

// Windows' wide characters are UTF-16 units.
inline std::wstring wideFromText(const Text& text) {
    const std::u16string utf16 = textToUtf16(text);
    return {utf16.begin(), utf16.end()};
}

// `length` counts UTF-16 units; no terminator is looked for.
inline Text textFromWide(const wchar_t* wide, std::size_t length) {
    return textFromUtf16(std::u16string(wide, wide + length));
}

inline std::wstring wideFromUtf8(const char* utf8) {
    return wideFromText(textFromUtf8(utf8));
}

} // namespace vantrel::win32
