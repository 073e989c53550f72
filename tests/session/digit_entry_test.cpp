/*
 * Checks how the digit and point buttons build the number on the display, starting from pasted
 * text or from earlier clicks. A digit replaces the text or extends it and then hands the focus
 * back to the display, which may rewrite the text. The point button keeps the focus, so its text
 * stays as it is until a later step. Flags in the engine state tell whether a click opens a new
 * entry.
 */
#include "tests/support/session_clicks.h"
#include "tests/support/table_rows.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using namespace testing_session;

class DigitOnPastedText : public testing::TestWithParam<PastedSession> {};

TEST_P(DigitOnPastedText, builds_the_entry_with_the_zero_rule) {
    EXPECT_EQ(displayAfter(GetParam()), GetParam().display);
}

// A point as second character keeps the text: 0.0 with 5 becomes 0.05 and a.b with 4 becomes a.b4,
// while 0, .5 and abc are replaced. A display of 15 digits takes no further digit but does take a
// point; in the row with .5 the digit is refused and its focus return cuts the point off again.
INSTANTIATE_TEST_SUITE_P(
    DigitEntry, DigitOnPastedText,
    testing::Values(PastedSession{"zero_is_replaced", "0", "7", "7"},
                    PastedSession{"zero_stays_zero", "0", "0", "0"},
                    PastedSession{"zero_point_is_extended", "0.", "5", "0.5"},
                    PastedSession{"zero_point_zero_is_extended", "0.0", "5", "0.05"},
                    PastedSession{"lone_point_is_replaced", ".", "5", "5"},
                    PastedSession{"point_five_is_replaced", ".5", "7", "7"},
                    PastedSession{"zero_appended", "12", "0", "120"},
                    PastedSession{"negative_extended", "-3", "7", "-37"},
                    PastedSession{"empty_display", "", "4", "4"},
                    PastedSession{"text_without_number_is_replaced", "abc", "4", "4"},
                    PastedSession{"text_with_point_second_is_kept", "a.b", "4", "a.b4"},
                    PastedSession{"fifteen_digits_take_no_sixteenth", "123456789012345", "6",
                                  "123456789012345"},
                    PastedSession{"point_appended_to_a_long_display", "123456789012345", ".",
                                  "123456789012345."},
                    PastedSession{"point_on_a_long_display_is_cut_at_the_next_focus_return",
                                  "123456789012345", ".5", "123456789012345"},
                    PastedSession{"number_beyond_the_double_range_locks", "1e999x", "5",
                                  "OVERLFLOW"}),
    rowName);

TEST(DigitEntry, digit_on_a_number_beyond_the_double_range_locks_the_keypad) {
    HeadlessWindow w;
    paste(w, std::string(400, '9'));
    // The digit handler needs the display as a number, so 400 nines lock at once; a plus on the
    // same text only stores it.
    clickButtons(w, "5");
    EXPECT_EQ(w.displayUtf8(), "OVERLFLOW");
    EXPECT_TRUE(keypadLocked(w));
    clickButtons(w, "c5");
    EXPECT_EQ(w.displayUtf8(), "5");
}

TEST(DigitEntry, digit_after_an_operator_starts_a_new_entry) {
    HeadlessWindow w;
    clickButtons(w, "12+");
    EXPECT_EQ(w.state().startNewEntry, 1);
    clickButtons(w, "7");
    EXPECT_EQ(w.displayUtf8(), "7");
    EXPECT_EQ(w.state().startNewEntry, 0);
    EXPECT_EQ(w.state().resultShown, 0);
}

TEST(DigitEntry, point_after_an_operator_starts_zero_point) {
    HeadlessWindow w;
    clickButtons(w, "12+.");
    EXPECT_EQ(w.displayUtf8(), "0.");
    EXPECT_EQ(w.state().pointEntered, 1);
    EXPECT_EQ(w.state().startNewEntry, 0);
    // Unlike a digit, the point leaves resultShown set while it clears startNewEntry.
    EXPECT_EQ(w.state().resultShown, 1);
}

TEST(DigitEntry, point_is_added_once) {
    HeadlessWindow w;
    clickButtons(w, "12..");
    EXPECT_EQ(w.displayUtf8(), "12.");
    clickButtons(w, "5.");
    EXPECT_EQ(w.displayUtf8(), "12.5");
    EXPECT_EQ(w.state().pointEntered, 1);
    // pointCount is back at 0 after the click although the display holds a point; pointEntered is
    // what records it.
    EXPECT_EQ(w.state().pointCount, 0);
}

TEST(DigitEntry, point_button_finds_a_point_it_did_not_put) {
    HeadlessWindow w;
    paste(w, "12.5");
    clickButtons(w, ".");
    EXPECT_EQ(w.displayUtf8(), "12.5");
    EXPECT_EQ(w.state().pointEntered, 1);
    EXPECT_EQ(w.state().pointCount, 0);
}

TEST(DigitEntry, point_can_return_after_back_removed_it) {
    HeadlessWindow w;
    clickButtons(w, "1.5<<");
    EXPECT_EQ(w.displayUtf8(), "1");
    EXPECT_EQ(w.state().pointEntered, 0);
    clickButtons(w, ".");
    EXPECT_EQ(w.displayUtf8(), "1.");
}

TEST(DigitEntry, point_button_keeps_the_focus_and_leaves_the_display_unnormalised) {
    HeadlessWindow w;
    paste(w, "007");
    clickButtons(w, ".");
    EXPECT_EQ(w.displayUtf8(), "007.");
    EXPECT_EQ(w.focus(), HeadlessWindow::Control(Button::Command12));
}

TEST(DigitEntry, digit_gives_the_focus_back_to_the_display) {
    HeadlessWindow w;
    clickButtons(w, "5");
    EXPECT_TRUE(w.displayHasFocus());
    EXPECT_EQ(w.caret(), 1u);
}

} // namespace
} // namespace vantrel
