/*
 * Checks the conversions between UTF-8, UTF-16 and Text, which holds one element per code point.
 * Valid input must survive unchanged, including NUL and characters beyond 16 bits. Input that
 * encodes no character turns into U+FFFD in either direction and raises no error.
 */
#include "engine/text.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(Text, counts_code_points_not_bytes) {
    // Nine bytes become four elements. The literal is split because "\x8F2" would be read as one
    // hex escape.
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
    // A sequence cut short gives one replacement for each byte, while the overlong form and the
    // encoded surrogate below give one for the whole sequence.
    EXPECT_EQ(textFromUtf8("\xE2\x82"), U"\uFFFD\uFFFD");
    EXPECT_EQ(textFromUtf8("\xC0\xAF"), U"\uFFFD");     // overlong "/"
    EXPECT_EQ(textFromUtf8("\xED\xA0\x80"), U"\uFFFD"); // encoded surrogate
    // The length is passed because a plain literal would end at the NUL.
    EXPECT_EQ(textFromUtf8(std::string("\0x", 2)), Text(U"\0x", 2));
}

TEST(Text, unencodable_elements_become_replacement_characters) {
    EXPECT_EQ(
        textToUtf8(Text{U'1', static_cast<char32_t>(0xD800), static_cast<char32_t>(0x110000)}),
        "1\xEF\xBF\xBD\xEF\xBF\xBD");
}

// 0xD83D followed by 0xDE00 is U+1F600; in any other arrangement each half is replaced on its own,
// and the letter between them is kept.
TEST(Text, utf16_pairs_decode_and_lone_surrogates_become_replacement_characters) {
    const struct {
        const char* name;
        std::u16string utf16;
        Text text;
    } rows[] = {
        {"a pair", u"1\U0001F600", U"1\U0001F600"},
        {"high surrogate at the end", std::u16string{u'1', 0xD83D}, U"1\uFFFD"},
        {"low surrogate alone", std::u16string{0xDE00, u'1'}, U"\uFFFD1"},
        {"the pair reversed", std::u16string{0xDE00, 0xD83D}, U"\uFFFD\uFFFD"},
        {"a pair split by a letter", std::u16string{0xD83D, u'x', 0xDE00}, U"\uFFFDx\uFFFD"},
        {"NUL and a right-to-left mark", std::u16string(u"\0\u200F", 2), Text(U"\0\u200F", 2)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(textFromUtf16(row.utf16), row.text);
    }
}

TEST(Text, utf16_encodes_pairs_and_replaces_what_is_no_character) {
    EXPECT_EQ(textToUtf16(U"1\U0001F600\U0010FFFF"), u"1\U0001F600\U0010FFFF");
    EXPECT_EQ(textToUtf16(Text{static_cast<char32_t>(0xDFFF), static_cast<char32_t>(0x110000)}),
              u"\uFFFD\uFFFD");
}

} // namespace
} // namespace vantrel
