// Writes the seed corpus of the session fuzzer: one file per session, named after what it does.
// The committed corpus in tests/fuzz/corpus is its output; run it again after changing a seed:
//   make_seed_corpus tests/fuzz/corpus
#include "tests/support/session_clicks.h"
#include "tests/support/session_script.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace vantrel;
using namespace vantrel::testing_session;

namespace {

// Starts a new session and adds one click per character, in order; buttonFor decides which button
// a character stands for.
SessionBytes clicked(std::string_view captions) {
    SessionBytes s;
    for (char c : captions) {
        s.click(buttonFor(c));
    }
    return s;
}

// Adds clicks to a session that already has input and returns that same session, so a paste or a
// key press can be chained straight after it.
SessionBytes& then(SessionBytes& s, std::string_view captions) {
    for (char c : captions) {
        s.click(buttonFor(c));
    }
    return s;
}

// Each pair is a file name and the session to store under it. Names must differ, because main()
// would write two seeds of one name to the same file.
std::vector<std::pair<std::string, SessionBytes>> seeds() {
    std::vector<std::pair<std::string, SessionBytes>> all;
    // Takes the session by value; the blocks below move their local one in and do not use it
    // afterwards.
    const auto add = [&](std::string name, SessionBytes s) {
        all.emplace_back(std::move(name), std::move(s));
    };

    add("chain_by_buttons", clicked("7+5=X3-4/2="));
    add("chain_by_keys", SessionBytes().type("7+5\n*3-4/2\n"));
    add("chain_on_keypad", SessionBytes().typeOnKeypad("12*3/4-1\n"));
    add("operator_replaces_operator", clicked("5+-X/3="));
    add("equals_repeated", clicked("9-4===2="));
    add("rounding_of_sums", clicked("0.1+0.2=X3=/7="));
    add("division_by_zero_by_buttons", clicked("5/0+3="));
    add("division_by_zero_by_keys", SessionBytes().type("8/0\n5"));
    add("zero_divided_by_zero", clicked("0/0=.<~"));
    // The product is 121932631112635269, in standard form 1.21932631112635E+17, which is 20
    // characters long.
    add("exponent_beyond_fifteen_characters", clicked("123456789X987654321+"));
    {
        // This product is 9999999800000001, sixteen digits. Several seeds start from it and differ
        // in the input that follows.
        SessionBytes s = clicked("99999999X99999999=");
        s.key({vk::escape, 27});
        then(s, "12+");
        add("overflow_left_with_esc", std::move(s));
    }
    add("overflow_left_with_clear", clicked("9999999999X9999999=1234+-c5="));
    {
        SessionBytes s = clicked("99999999X99999999=");
        // Tries each kind of input in turn: digits, an operator, Enter, Backspace, a point, a
        // keypad digit, and last a space after the focus has moved on.
        s.type("123+\n\b.").typeOnKeypad("4").tab().tab().key({vk::space, 32});
        add("locked_keypad_ignores_keys", std::move(s));
    }
    {
        SessionBytes s = clicked("99999999X99999999=");
        // nullopt marks a key that produces no character, such as Delete; the second argument is
        // the repeat count.
        s.key({vk::del, std::nullopt}, 7).clickDisplay(2).key({vk::del, std::nullopt});
        s.type("5").key({vk::escape, 27});
        add("delete_on_the_locked_display", std::move(s));
    }
    add("points_by_buttons", clicked(".5..3+.=."));
    add("points_by_keys", SessionBytes().type("..5.\b\b.3+.\n"));
    add("sign_change_and_back", clicked("12~<<<~~<5"));
    add("back_on_a_result", clicked("12=<<3+<"));
    add("sixteen_digit_buttons", clicked("1234567890123456+1="));
    add("sixteen_typed_characters", SessionBytes().type("123456789012345678.9+1\n"));
    {
        SessionBytes s;
        // With ordinary caret keys this goes 123, then 1923 after two steps left, 923 after Home
        // and Delete, and 9234 and back to 923 at the end, before 1 is added.
        s.type("123").key({vk::left, std::nullopt}).key({vk::left, std::nullopt}).type("9");
        s.key({vk::home, std::nullopt}).key({vk::del, std::nullopt}).key({vk::end, std::nullopt});
        s.key({vk::right, std::nullopt}).type("4\b+1\n");
        add("caret_moves_and_deletes", std::move(s));
    }
    {
        SessionBytes s = clicked("12345");
        // The number is the place of the click in the display, so the 7 is aimed between 2 and 3
        // and the 8 at the front.
        s.clickDisplay(2).type("7").clickDisplay(0).type("8").clickDisplay().type(".");
        add("typing_where_the_display_was_clicked", std::move(s));
    }
    {
        SessionBytes s;
        s.key(mainKey('5'), 7).key(keypadKey('+'), 3).key(mainKey('2'), 7);
        s.key({vk::back, 8}, 5).key({vk::enter, 13}, 2);
        add("held_keys_repeat", std::move(s));
    }
    {
        SessionBytes s;
        // Control chords carry the control character as well as the key: V is the 22nd letter and
        // C the 3rd, and Ctrl+Enter gives 10. F1 + 3 with the menu key is Alt+F4.
        s.type("12").key({'V', 22}, 0, vk::control).key({'8', '*'}, 0, vk::shift).type("3");
        s.key({'C', 3}, 0, vk::control)
            .key({vk::f1 + 3, std::nullopt}, 0, vk::menu)
            .key({vk::enter, 10}, 0, vk::control);
        add("chords", std::move(s));
    }
    add("letters_and_punctuation", SessionBytes().type("0abc =,;'x9eE1"));
    {
        SessionBytes s;
        // Key and character codes at the edges of a signed 16-bit value: -1, 0, 0x7fff, and
        // 0xD800, half of a surrogate pair.
        s.key({vk::keyA, -1})
            .key({-1, 0x7fff})
            .key({0, 0})
            .key({0x7fff, static_cast<std::int16_t>(0xD800)});
        // A packet key delivers a character that belongs to no key. U+0660 is a digit in Unicode
        // but not in ASCII.
        s.key({vk::packet, static_cast<std::int16_t>(0x0660)}).type("1");
        add("odd_key_and_character_codes", std::move(s));
    }
    {
        SessionBytes s = clicked("7+");
        s.pasteUtf8("5");
        then(s, "=");
        add("pasted_second_operand", std::move(s));
    }
    // 1e999 lies beyond the double range, so reading it as a number raises overflow.
    add("paste_huge_exponent", SessionBytes().pasteUtf8("1e999").clickDisplay().type("1"));
    {
        SessionBytes s;
        // The opposite case: too small for a double, it reads as zero without an error.
        s.pasteUtf8("-1e-999");
        then(s, "4+2=");
        add("paste_tiny_exponent", std::move(s));
    }
    {
        SessionBytes s;
        s.pasteUtf8(std::string(400, '9')).clickDisplay();
        then(s, "1+1=");
        add("paste_400_digits", std::move(s));
    }
    {
        SessionBytes s;
        s.pasteUtf8("NaN");
        then(s, "+2=");
        s.pasteUtf8("inf");
        then(s, "X3=");
        s.pasteUtf8("-Infinity").tab();
        add("paste_nan_and_infinity", std::move(s));
    }
    {
        SessionBytes s;
        // The literal is split because "\02" would be a single octal escape, and the length of 3
        // keeps the text from ending at the NUL.
        s.pasteUtf8(std::string("1\0"
                                "2",
                                3))
            .clickDisplay()
            .pasteUtf8("3\r\n4");
        then(s, "5+").pasteUtf8("6\r7");
        then(s, "=");
        add("paste_nul_and_line_ends", std::move(s));
    }
    {
        SessionBytes s;
        // The first paste mixes digits with invisible direction marks; the second holds a
        // mathematical digit that is not ASCII and characters that need two UTF-16 units.
        s.pasteCodePoints(U"\u200F12\u200E3\u202E");
        then(s, "4+");
        s.pasteCodePoints(U"\U0001F600\U0001D7D8 7\U00010000");
        then(s, "1=");
        add("paste_direction_marks_and_emoji", std::move(s));
    }
    {
        SessionBytes s;
        s.pasteCodePoints(Text(U"12") + char32_t{0xD83D} + U"3" + char32_t{0xDE00});
        then(s, "~");
        // Three kinds of malformed UTF-8: an encoded surrogate, an overlong slash and a byte that
        // never occurs in UTF-8.
        s.pasteUtf8("\xed\xa0\x80\xc0\xaf\xff");
        then(s, "<9");
        add("paste_unpaired_surrogates", std::move(s));
    }
    {
        SessionBytes s;
        // 65535 is the largest count that fits in 16 unsigned bits.
        s.pasteRepeated(alphabetIndices("9"), 65535).clickDisplay();
        then(s, "1+2=");
        add("paste_64k_digits", std::move(s));
    }
    {
        SessionBytes s;
        // The bytes 0x13 to 0x17 are added as alphabet indices themselves and do not pass through
        // alphabetIndices.
        s.pasteRepeated(alphabetIndices("1.2e-3 \t\r\nNaN,x") + "\x13\x14\x15\x16\x17", 65535)
            .tab();
        then(s, "5X");
        s.pasteRepeated(alphabetIndices("-"), 65535);
        then(s, "=");
        add("paste_64k_junk", std::move(s));
    }
    {
        SessionBytes s;
        s.pasteUtf8("OVERLFLOW").tab();
        s.key({vk::escape, 27}).pasteUtf8("OVERLFLOW");
        then(s, ".");
        s.clickDisplay();
        add("paste_the_overflow_message", std::move(s));
    }
    {
        SessionBytes s;
        // The message comes from the clipboard here and not from a division, so no failed
        // calculation stands behind it. The last paste adds a 2, so it begins like the message
        // without being equal to it.
        s.pasteUtf8("CANNOT DIVIDE BY ZERO");
        then(s, "5")
            .pasteUtf8("CANNOT DIVIDE BY ZERO")
            .clickDisplay()
            .pasteUtf8("CANNOT DIVIDE BY ZERO2");
        then(s, "+");
        add("paste_the_division_message", std::move(s));
    }
    {
        SessionBytes s;
        s.pasteUtf8("2E5");
        then(s, "C").key({vk::escape, 27}).pasteUtf8("007");
        then(s, "C");
        add("copy_after_paste", std::move(s));
    }
    {
        SessionBytes s;
        s.pasteUtf8("12.5abc").clickDisplay().pasteUtf8("abc").clickDisplay();
        then(s, "3.");
        add("paste_text_after_a_number", std::move(s));
    }
    {
        SessionBytes s;
        // Each operand is the largest double and can be read; only their sum leaves the range.
        s.pasteUtf8("1.7976931348623157e308");
        then(s, "+");
        s.pasteUtf8("1.7976931348623157e308");
        then(s, "=");
        add("paste_sum_beyond_the_double_range", std::move(s));
    }
    {
        SessionBytes s;
        // Sixteen significant digits, one more than numberToText writes. The second part
        // multiplies -0.000001 by 1000000, which is -1.
        s.pasteUtf8("123456789012345.5");
        then(s, "~=").pasteUtf8("-0.000001");
        then(s, "X1000000=");
        add("paste_long_and_small_numbers", std::move(s));
    }
    {
        SessionBytes s = clicked("12");
        s.clipboard(false);
        then(s, "PC+");
        s.clipboard(true, false);
        then(s, "P=");
        s.clipboard(true);
        then(s, "CP");
        add("clipboard_failures", std::move(s));
    }
    add("copy_and_paste_a_result", clicked("22/7=CcP+1="));
    {
        SessionBytes s;
        // The space goes to whatever has the focus after 24 steps, then after one more and after
        // two more.
        for (int i = 0; i < 24; ++i) {
            s.tab();
        }
        s.key({vk::space, 32}).tab().key({vk::space, 32}).tab().tab().key({vk::space, 32});
        add("tab_order_and_space", std::move(s));
    }
    // Input goes on after the Q, so the session still holds clicks once the exit has been asked
    // for.
    add("exit_mid_session", clicked("12+3Q4="));
    return all;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    std::filesystem::create_directories(directory);
    // A seed file that already exists is replaced, but the file of a seed that was renamed or
    // removed stays until it is deleted by hand.
    for (const auto& [name, session] : seeds()) {
        // Binary mode keeps the bytes as they are; text mode would change line feeds on some
        // platforms and so alter the session.
        std::ofstream out(directory / name, std::ios::binary);
        const auto& bytes = session.bytes();
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    std::printf("%zu seeds written to %s\n", seeds().size(), directory.c_str());
    return 0;
}
