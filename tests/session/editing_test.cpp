/*
 * Checks the sign change, back and clear buttons, on pasted text and in the middle of a
 * calculation. An edit is normally followed by a focus return to the display, which may rewrite
 * what is left as a number. The tests on EngineState pin down which flags the buttons touch, since
 * these decide whether the next digit replaces the text and whether back may shorten it.
 */
#include "engine/engine.h"
#include "tests/support/session_clicks.h"
#include "tests/support/table_rows.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using namespace testing_session;

class EditOnPastedText : public testing::TestWithParam<PastedSession> {};

TEST_P(EditOnPastedText, edits_the_display) {
    EXPECT_EQ(displayAfter(GetParam()), GetParam().display);
}

// The focus return finishes several rows: a sign on 0 gives -0 and on an empty display a lone
// minus, and both are rewritten to 0. Text with a point is not rewritten, so 12. becomes -12. and
// 1.5 shortened stays 1. with its point.
INSTANTIATE_TEST_SUITE_P(
    Editing, EditOnPastedText,
    testing::Values(PastedSession{"sign_added", "5", "~", "-5"},
                    PastedSession{"sign_removed", "-5", "~", "5"},
                    PastedSession{"sign_on_a_fraction", "0.5", "~", "-0.5"},
                    PastedSession{"sign_removed_from_a_lone_minus", "-", "~", "0"},
                    PastedSession{"sign_on_empty_then_normalised", "", "~", "0"},
                    PastedSession{"sign_on_zero_then_normalised", "0", "~", "0"},
                    PastedSession{"sign_keeps_a_trailing_point", "12.", "~", "-12."},
                    PastedSession{"back_drops_the_last_character", "123", "<", "12"},
                    PastedSession{"back_keeps_the_point_it_uncovers", "1.5", "<", "1."},
                    PastedSession{"back_on_one_digit_gives_zero", "5", "<", "0"},
                    PastedSession{"back_on_the_message", "CANNOT DIVIDE BY ZERO", "<", "0"},
                    PastedSession{"clear_shows_zero", "123.5", "c", "0"}),
    rowName);

TEST(Editing, sign_change_leaves_the_chain_alone) {
    HeadlessWindow w;
    clickButtons(w, "5+7=");
    EXPECT_EQ(w.displayUtf8(), "12");
    clickButtons(w, "~");
    EXPECT_EQ(w.displayUtf8(), "-12");
    EXPECT_EQ(w.state().startNewEntry, 1);
    clickButtons(w, "3");
    EXPECT_EQ(w.displayUtf8(), "3");

    HeadlessWindow pending;
    // The sign change acts on the second operand only, so this is 10 minus -4, which is 14.
    clickButtons(pending, "10-4~=");
    EXPECT_EQ(pending.displayUtf8(), "14");
}

TEST(Editing, back_does_not_shorten_a_result) {
    HeadlessWindow w;
    clickButtons(w, "100+23=<");
    EXPECT_EQ(w.displayUtf8(), "123");
    EXPECT_TRUE(w.displayHasFocus());
    clickButtons(w, "9<");
    EXPECT_EQ(w.displayUtf8(), "0"); // a new entry may be shortened again
}

TEST(Editing, back_clears_the_point_flag_but_the_point_button_still_counts_points) {
    HeadlessWindow w;
    clickButtons(w, "1.5<");
    EXPECT_EQ(w.displayUtf8(), "1.");
    EXPECT_EQ(w.state().pointEntered, 0);
    // Back cleared pointEntered while a point is still shown, so the flag alone cannot stop a
    // second one; the button looks at the display and then sets the flag again.
    clickButtons(w, ".");
    EXPECT_EQ(w.displayUtf8(), "1.");
    EXPECT_EQ(w.state().pointEntered, 1);
}

TEST(Editing, back_on_an_empty_display_leaves_the_focus_where_it_is) {
    HeadlessWindow w;
    paste(w, "");
    clickButtons(w, "<");
    EXPECT_EQ(w.displayUtf8(), "");
    // A focus return would have turned the empty display into 0, so back has to end without one
    // here.
    EXPECT_EQ(w.focus(), HeadlessWindow::Control(Button::Command16));
}

TEST(Editing, back_on_the_message_after_an_operator_keeps_zero) {
    HeadlessWindow w;
    clickButtons(w, "5/0+");
    EXPECT_EQ(w.state().resultShown, 1);
    // With resultShown at 1 back would leave a result alone, but the message still has to give way
    // to 0.
    clickButtons(w, "<");
    EXPECT_EQ(w.displayUtf8(), "0");
}

TEST(Editing, clear_resets_the_chain_but_not_result_shown) {
    HeadlessWindow w;
    clickButtons(w, "7+3");
    clickButtons(w, "+");
    clickButtons(w, "c");
    const EngineState& s = w.state();
    EXPECT_EQ(w.displayUtf8(), "0");
    EXPECT_EQ(s.operatorArmed + s.pendingAdd + s.startNewEntry + s.pointEntered, 0);
    EXPECT_TRUE(s.accumulatorText.empty());
    EXPECT_EQ(s.resultShown, 1);
    clickButtons(w, "=");
    EXPECT_EQ(w.displayUtf8(), "0");
}

TEST(Editing, clear_ends_the_lock) {
    HeadlessWindow w;
    clickButtons(w, "99999999X99999999X");
    ASSERT_TRUE(keypadLocked(w));
    clickButtons(w, "5"); // disabled: no effect
    EXPECT_EQ(w.displayUtf8(), "OVERLFLOW");
    clickButtons(w, "c");
    EXPECT_EQ(w.displayUtf8(), "0");
    EXPECT_TRUE(keypadUnlocked(w));
    clickButtons(w, "2+2=");
    EXPECT_EQ(w.displayUtf8(), "4");
}

} // namespace
} // namespace vantrel
