/*
 * Checks the conversion between UTF-8 bytes and Text both ways: valid input round-trips, and what
 * cannot be converted becomes U+FFFD.
 */
#include "text.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(Text, counts_code_points_not_bytes) {
    // In an unsplit literal, \x8F would take in the 2 as a further hex digit.
    const Text text = textFromUtf8("1\xE2\x80\x8F"
                                   "2\xF0\x9F\x98\x80"); // 1, RLM, 2, emoji
    EXPECT_EQ(text.size(), 4u);
    EXPECT_EQ(text[3], U'\U0001F600');
    EXPECT_EQ(textToUtf8(text), "1\xE2\x80\x8F"
                                "2\xF0\x9F\x98\x80");
}

TEST(Text, malformed_utf8_becomes_replacement_characters) {
    EXPECT_EQ(textFromUtf8("a\xFF"
                           "b"),
              U"a\uFFFDb");
    // A cut-off sequence gives one U+FFFD per byte, the complete but invalid ones below one each.
    EXPECT_EQ(textFromUtf8("\xE2\x82"), U"\uFFFD\uFFFD");
    EXPECT_EQ(textFromUtf8("\xC0\xAF"), U"\uFFFD");     // overlong "/"
    EXPECT_EQ(textFromUtf8("\xED\xA0\x80"), U"\uFFFD"); // encoded surrogate
    // Without the explicit lengths, the leading NUL would end both strings at once.
    EXPECT_EQ(textFromUtf8(std::string("\0x", 2)), Text(U"\0x", 2));
}

TEST(Text, unencodable_elements_become_replacement_characters) {
    // A lone surrogate and the first value past U+10FFFF each become EF BF BD.
    EXPECT_EQ(
        textToUtf8(Text{U'1', static_cast<char32_t>(0xD800), static_cast<char32_t>(0x110000)}),
        "1\xEF\xBF\xBD\xEF\xBF\xBD");
}

} // namespace
} // namespace vantrel
