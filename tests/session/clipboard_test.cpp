/*
 * Checks what copy and paste move between the display and the clipboard, and how the window ends.
 * A paste leaves the focus on its button and shows the text nearly as it came; the text is cut,
 * rewritten or locked only when the focus reaches the display again. Several tests therefore read
 * the display both before and after clickDisplay, which triggers that step.
 */
#include "tests/support/session_clicks.h"
#include "tests/support/table_rows.h"
#include "window/layout.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using namespace testing_session;

TEST(Copy, puts_the_display_on_the_clipboard) {
    HeadlessWindow w;
    // Click strings are case-sensitive: capital C copies, small c clears.
    clickButtons(w, "12C");
    EXPECT_EQ(w.clipboard(), Text(U"12"));
    EXPECT_EQ(w.displayUtf8(), "12");
    EXPECT_TRUE(w.displayHasFocus());
}

TEST(Copy, copies_the_display_as_the_focus_return_left_it) {
    HeadlessWindow w;
    paste(w, "007");
    // Copy takes the text after the focus return has rewritten it, unlike an operator button,
    // which stores 007 as pasted.
    clickButtons(w, "C");
    EXPECT_EQ(w.clipboard(), Text(U"7"));

    HeadlessWindow locked;
    paste(locked, "2E5");
    clickButtons(locked, "C");
    EXPECT_EQ(locked.displayUtf8(), "OVERLFLOW");
    EXPECT_TRUE(keypadLocked(locked));
    EXPECT_EQ(locked.clipboard(), Text(U"OVERLFLOW"));
}

TEST(Copy, unavailable_clipboard_changes_nothing) {
    HeadlessWindow w;
    w.setClipboard(Text(U"old"));
    clickButtons(w, "12");
    w.setClipboardAvailable(false);
    clickButtons(w, "C");
    w.setClipboardAvailable(true);
    EXPECT_EQ(w.clipboard(), Text(U"old"));
    EXPECT_EQ(w.displayUtf8(), "12");
}

TEST(Paste, puts_the_text_in_the_display_unchecked_until_the_focus_returns) {
    HeadlessWindow w;
    paste(w, "12.5abc");
    EXPECT_EQ(w.displayUtf8(), "12.5abc");
    EXPECT_EQ(w.focus(), HeadlessWindow::Control(Button::Command21));
    w.clickDisplay();
    EXPECT_EQ(w.displayUtf8(), "12.5abc");

    paste(w, "abc");
    w.clickDisplay();
    EXPECT_EQ(w.displayUtf8(), "0");

    // The focus return cuts this to 15 characters, line break included, and the number read from
    // what is left ends at the break, giving 12.
    const std::string lines = "12\r\n34567890123456789";
    paste(w, lines);
    EXPECT_EQ(w.displayUtf8(), lines);
    w.clickDisplay();
    EXPECT_EQ(w.displayUtf8(), "12");
}

TEST(Paste, pasted_text_is_the_second_operand) {
    HeadlessWindow w;
    clickButtons(w, "7+");
    paste(w, "5");
    clickButtons(w, "=");
    EXPECT_EQ(w.displayUtf8(), "12");
}

TEST(Paste, pasted_text_after_a_result_is_an_entry_under_way) {
    HeadlessWindow w;
    clickButtons(w, "2+3=");
    paste(w, "4");
    // The 5 extends the pasted 4 to 45, and two backs take it to 4 and then 0. Back does not
    // shorten a result, so the paste or the digit must have cleared resultShown.
    clickButtons(w, "5<<");
    EXPECT_EQ(w.displayUtf8(), "0");
    EXPECT_EQ(w.state().resultShown, 0);
}

TEST(Paste, failure_or_an_empty_clipboard_keeps_the_display) {
    HeadlessWindow w;
    clickButtons(w, "7+");
    w.setClipboard(Text(U"5"));
    w.setClipboardAvailable(false);
    clickButtons(w, "P");
    EXPECT_EQ(w.displayUtf8(), "7");
    EXPECT_EQ(w.state().startNewEntry, 1);

    w.setClipboardAvailable(true);
    // No text at all differs from an empty text, which would empty the display.
    w.setClipboard(std::nullopt);
    clickButtons(w, "P");
    EXPECT_EQ(w.displayUtf8(), "7");
    // startNewEntry survived both failed pastes, so the 3 replaces the 7 and 7+3 gives 10; without
    // it the entry would be 73 and the sum 80.
    clickButtons(w, "3=");
    EXPECT_EQ(w.displayUtf8(), "10");
}

TEST(Paste, empty_text_empties_the_display) {
    HeadlessWindow w;
    clickButtons(w, "42");
    paste(w, "");
    EXPECT_EQ(w.displayUtf8(), "");
    w.clickDisplay();
    EXPECT_EQ(w.displayUtf8(), "0");
}

// Like a platform text box, the display keeps the first 32,767 characters of a longer paste.
TEST(Paste, display_keeps_its_first_32767_characters) {
    const std::size_t limit = layout::displayMaxLength;
    Text pasted;
    for (std::size_t i = 0; i < limit + 5000; ++i) {
        pasted += static_cast<char32_t>(U'0' + i % 10);
    }
    const Text held = pasted.substr(0, limit);

    HeadlessWindow w;
    w.setClipboard(pasted);
    // The display is read while the focus is still on the button, because the focus return would
    // cut the text to 15 characters.
    clickButtons(w, "P");
    EXPECT_EQ(w.display(), held);
}

// What the user sees and gets after pasting a number as other programs copy it, and using it.
class PastedNumber : public testing::TestWithParam<PastedSession> {};

TEST_P(PastedNumber, is_shown_and_used_as_the_number_it_is) {
    EXPECT_EQ(displayAfter(GetParam()), GetParam().display);
}

// One trailing line break is dropped by the paste, but breaks inside the text stay. Grouping marks
// are removed from 1,234.5, so adding 1 gives 1235.5, while 1,234 and 1.234,5 stay as pasted.
INSTANTIATE_TEST_SUITE_P(
    Paste, PastedNumber,
    testing::Values(PastedSession{"trailing_line_feed_is_dropped", "1.5\n", "", "1.5"},
                    PastedSession{"trailing_cr_lf_is_dropped", "1.5\r\n", "", "1.5"},
                    PastedSession{"number_with_a_line_break_is_used", "1.5\n", "+1=", "2.5"},
                    PastedSession{"integer_with_a_line_break_is_normalised", "42\r", "+", "42"},
                    PastedSession{"lines_but_the_last_break_stay", "1.5\n2\n", "", "1.5\n2"},
                    PastedSession{"grouped_number_is_shown_ungrouped", "1,234.5", "", "1234.5"},
                    PastedSession{"grouped_number_is_used", "1,234.5", "+1=", "1235.5"},
                    PastedSession{"blank_grouped_number_is_used", "-1 234 567", "+1=", "-1234566"},
                    PastedSession{"minus_sign_grouped_number_is_used", "\u22121'000",
                                  "X2=", "-2000"},
                    PastedSession{"one_comma_stays_as_pasted", "1,234", "", "1,234"},
                    PastedSession{"comma_decimal_stays_as_pasted", "1.234,5", "", "1.234,5"}),
    rowName);

TEST(Paste, copy_after_pasting_a_line_gives_the_number_alone) {
    HeadlessWindow w;
    paste(w, "1.5\r\n");
    clickButtons(w, "C");
    EXPECT_EQ(w.clipboard(), Text(U"1.5"));
}

TEST(Exit, ends_the_program_in_any_state) {
    // The sessions stand for a fresh window, a pending operator, an error message and a locked
    // keypad; exit has to work in each.
    for (const char* before : {"", "7+", "5/0=", "99999999X99999999X"}) {
        HeadlessWindow w;
        clickButtons(w, before);
        clickButtons(w, "Q");
        EXPECT_TRUE(w.unloaded()) << "after \"" << before << '"';
    }
    HeadlessWindow w;
    clickButtons(w, "99999999X99999999X");
    w.close();
    EXPECT_TRUE(w.unloaded());
}

TEST(Exit, keeps_the_clipboard) {
    HeadlessWindow w;
    clickButtons(w, "12CQ");
    EXPECT_EQ(w.clipboard(), Text(U"12"));
}

} // namespace
} // namespace vantrel
