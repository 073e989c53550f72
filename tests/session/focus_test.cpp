/*
 * Checks what happens when the focus enters the display and how it moves between the controls. On
 * arrival the text is searched for an exponent, which locks the keypad, then cut to 15 characters
 * and rewritten as a plain number unless it holds a point; the two error messages stay whole. A
 * click, a tab or a digit button can bring the focus there, and nothing happens if the display
 * already has it.
 */
#include "engine/engine.h"
#include "tests/support/session_clicks.h"
#include "tests/support/table_rows.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using namespace testing_session;

TEST(StartUp, display_reads_zero_with_the_caret_after_it) {
    HeadlessWindow w;
    EXPECT_EQ(w.displayUtf8(), "0");
    EXPECT_EQ(w.caret(), 1u);
    EXPECT_TRUE(w.displayHasFocus());
    EXPECT_TRUE(keypadUnlocked(w));
    for (Button b : allButtons) {
        EXPECT_FALSE(w.isDefault(b)) << "Command" << buttonNumber(b);
    }
}

// The texts are std::string because one of them holds a NUL and others are built at run time; a
// character pointer would end at the NUL.
struct FocusCase {
    const char* name;
    std::string pasted;
    std::string display;
};

void PrintTo(const FocusCase& c, std::ostream* out) {
    *out << c.name;
}

class PastedText : public testing::TestWithParam<FocusCase> {};

TEST_P(PastedText, normalises_the_display_when_the_focus_arrives) {
    HeadlessWindow w;
    paste(w, GetParam().pasted);
    w.clickDisplay();
    EXPECT_EQ(w.displayUtf8(), GetParam().display);
    if (w.display() != overflowMessage && w.display() != divideByZeroMessage) {
        EXPECT_EQ(w.caret(), w.display().size());
    }
}

// The exponent is looked for before the cut: 123456789012345678E locks although its E is the
// nineteenth character. The cut comes before the rewrite: 000000000000012. loses its point as the
// sixteenth character and becomes 12, while in 00000000000001.5 the point is the fifteenth,
// survives and keeps the zeros. The NUL literal is split because \0 followed by 2 would be read as
// one octal escape.
INSTANTIATE_TEST_SUITE_P(
    FocusReturn, PastedText,
    testing::Values(
        FocusCase{"leading_zeros", "007", "7"}, FocusCase{"empty", "", "0"},
        FocusCase{"lone_minus", "-", "0"}, FocusCase{"plain", "12", "12"},
        FocusCase{"initial_text", "0\r\n", "0"}, FocusCase{"zero_point_kept", "0.", "0."},
        FocusCase{"trailing_point_kept", "12.", "12."},
        FocusCase{"trailing_zero_kept", "2.50", "2.50"},
        FocusCase{"junk_with_a_point_kept", "12.5abc", "12.5abc"},
        FocusCase{"junk_without_a_point", "abc", "0"},
        FocusCase{"sixteen_digits_cut", "1234567890123456", "123456789012345"},
        FocusCase{"fifteen_digits_rewritten", "000000000000012", "12"},
        FocusCase{"point_sixteenth_cut_then_rewritten", "000000000000012.", "12"},
        FocusCase{"point_fifteenth_kept", "00000000000001.5", "00000000000001."},
        FocusCase{"several_lines", "12\r\n34", "12"},
        FocusCase{"exponent_form_locks", "1E+16", "OVERLFLOW"},
        FocusCase{"exponent_past_the_cut_locks", "123456789012345678E", "OVERLFLOW"},
        FocusCase{"overflow_stays", "OVERLFLOW", "OVERLFLOW"},
        FocusCase{"division_message_stays_whole", "CANNOT DIVIDE BY ZERO", "CANNOT DIVIDE BY ZERO"},
        FocusCase{"four_hundred_digits_cut", std::string(400, '7'), std::string(15, '7')},
        FocusCase{"nul_characters",
                  std::string("1\0"
                              "2",
                              3),
                  "1"},
        FocusCase{"emoji_counted_as_characters",
                  "\xF0\x9F\x98\x80"
                  "12345678901234567",
                  "0"},
        FocusCase{"right_to_left_mark",
                  "\xE2\x80\x8F"
                  "5",
                  "0"}),
    rowName);

TEST(FocusReturn, cut_never_splits_a_character) {
    HeadlessWindow w;
    // Fourteen characters precede the emoji, so it is the fifteenth and stays whole although it
    // takes four bytes. The literal is split because the hex escape would swallow the 99.
    paste(w, "1.234567890123\xF0\x9F\x98\x80"
             "99");
    w.clickDisplay();
    EXPECT_EQ(w.displayUtf8(), "1.234567890123\xF0\x9F\x98\x80");
}

TEST(FocusReturn, focus_given_to_the_display_it_already_holds_raises_nothing) {
    HeadlessWindow w;
    clickButtons(w, "12");
    w.clickDisplay(0);
    // A second focus event would move the caret to the end, and the text would read 125.
    w.type("5"); // the keystroke handler gives the display the focus again: the caret stays
    EXPECT_EQ(w.displayUtf8(), "512");
}

TEST(FocusReturn, tab_follows_the_tab_order_and_skips_disabled_buttons) {
    HeadlessWindow w;
    for (Button b : allButtons) {
        w.tab();
        EXPECT_EQ(w.focus(), HeadlessWindow::Control(b)) << "Tab to Command" << buttonNumber(b);
    }
    paste(w, "007"); // the focus is on PASTE now
    // Command22 comes after PASTE, and the order then wraps round to the display.
    w.tab();
    w.tab();
    EXPECT_TRUE(w.displayHasFocus());
    EXPECT_EQ(w.displayUtf8(), "7");

    clickButtons(w, "99999999X99999999X");
    w.tab();
    EXPECT_EQ(w.focus(), HeadlessWindow::Control(Button::Command13));
    w.tab();
    EXPECT_EQ(w.focus(), HeadlessWindow::Control(Button::Command22));
}

TEST(FocusReturn, space_on_a_focused_button_clicks_it) {
    HeadlessWindow w;
    w.tab(); // Command1
    w.key({vk::space, 32});
    EXPECT_EQ(w.displayUtf8(), "1");
    EXPECT_TRUE(w.displayHasFocus());
}

} // namespace
} // namespace vantrel
