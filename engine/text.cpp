/*
 * Converts between Text and UTF-8 or UTF-16. Each converter makes one pass and reports no error:
 * what has no valid code point becomes U+FFFD and the pass goes on. All of them share
 * isScalarValue, so a lone surrogate or a value beyond U+10FFFF gets through in neither direction.
 */
#include "engine/text.h"

namespace vantrel {
namespace {

constexpr char32_t replacementCharacter = U'\uFFFD';

bool isScalarValue(char32_t c) {
    return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF);
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

Text textFromUtf8(std::string_view utf8) {
    Text text;
    text.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = 0;
        char32_t c = 0;
        // The least value that needs this length; anything smaller is an overlong form. C0 80
        // decodes to 0, below 0x80, and becomes one U+FFFD.
        char32_t smallest = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07;
            smallest = 0x10000;
        }
        std::size_t taken = 1;
        // A byte that cannot lead keeps length 0, and a sequence cut off by the end skips the
        // loop, so either advances by one byte only.
        bool valid = length != 0 && i + length <= utf8.size();
        for (; valid && taken < length; ++taken) {
            const auto byte = static_cast<unsigned char>(utf8[i + taken]);
            // taken stops at the byte that broke the sequence, which is then read as a new lead:
            // E2 82 41 gives U+FFFD, then "A".
            if (!isContinuation(byte)) {
                valid = false;
                break;
            }
            c = (c << 6) | (byte & 0x3F);
        }
        // ED A0 80 has the right shape but decodes to the surrogate D800.
        if (valid && (c < smallest || !isScalarValue(c))) {
            valid = false;
        }
        text.push_back(valid ? c : replacementCharacter);
        i += valid ? length : taken;
    }
    return text;
}

std::string textToUtf8(const Text& text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (char32_t c : text) {
        if (!isScalarValue(c)) {
            c = replacementCharacter;
        }
        if (c < 0x80) {
            utf8.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            utf8.push_back(static_cast<char>(0xE0 | (c >> 12)));
            utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            utf8.push_back(static_cast<char>(0xF0 | (c >> 18)));
            utf8.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return utf8;
}

Text textFromUtf16(std::u16string_view utf16) {
    Text text;
    text.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char32_t unit = utf16[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size()) {
            const char32_t low = utf16[i + 1];
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // For D83D DE00, 0x3D << 10 is 0xF400; adding 0x200 and 0x10000 makes U+1F600.
                text.push_back(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        // A high half without its low half lands here too; the unit after it is left for the next
        // turn.
        text.push_back(isScalarValue(unit) ? unit : replacementCharacter);
    }
    return text;
}

std::u16string textToUtf16(const Text& text) {
    std::u16string utf16;
    utf16.reserve(text.size());
    for (char32_t c : text) {
        if (!isScalarValue(c)) {
            c = replacementCharacter;
        }
        if (c >= 0x10000) {
            // The remaining 20 bits split into two tens: 0x1F600 leaves 0xF600, giving D83D and
            // DE00.
            c -= 0x10000;
            utf16.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            utf16.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            utf16.push_back(static_cast<char16_t>(c));
        }
    }
    return utf16;
}

} // namespace vantrel
