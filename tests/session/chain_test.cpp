/*
 * Plays button clicks, keys and pastes into a headless calculator window and checks how one
 * operation leads into the next. A table compares the display and the keypad lock after a session,
 * while the single tests read EngineState to see which texts and flags an operator, an equals or
 * an error leaves behind. Order matters: an operator first evaluates what is pending, then arms
 * itself, and the focus return to the display may rewrite or cut the text afterwards.
 */
#include "engine/engine.h"
#include "tests/support/session_clicks.h"
#include "tests/support/table_rows.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using namespace testing_session;

struct ButtonSession {
    const char* name;
    const char* clicks;
    const char* display;
    bool locked;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ButtonSession; failures then print the row name instead of raw bytes.
void PrintTo(const ButtonSession& session, std::ostream* out) {
    *out << session.name;
}

class ButtonClicks : public testing::TestWithParam<ButtonSession> {};

TEST_P(ButtonClicks, show_the_left_to_right_result) {
    HeadlessWindow w;
    clickButtons(w, GetParam().clicks);
    EXPECT_EQ(w.displayUtf8(), GetParam().display);
    EXPECT_EQ(keypadLocked(w), GetParam().locked);
    // The two helpers are asked separately, so a keypad for which both answer false fails the
    // unlocked rows.
    if (!GetParam().locked) {
        EXPECT_TRUE(keypadUnlocked(w));
    }
}

// There is no precedence: in 2+3X4= the X evaluates 2+3 to 5, and 5 times 4 gives 20, not 14. An
// operator straight after another only replaces it, so 9+-4= is 9-4. Equals straight after an
// operator drops the operation, so 7+=3= ends in 3 and not 10. Division by zero shows its message
// without a lock and counts as 0 for the next operator, so 5/0=+4= gives 4.
INSTANTIATE_TEST_SUITE_P(
    Chain, ButtonClicks,
    testing::Values(
        ButtonSession{"operator_evaluates_the_pending_one", "7+5-", "12", false},
        ButtonSession{"chain_then_equals", "7+5-3=", "9", false},
        ButtonSession{"no_precedence", "2+3X4=", "20", false},
        ButtonSession{"second_operator_replaces_the_first", "7+-", "7", false},
        ButtonSession{"repeated_operator_evaluates_nothing", "7++", "7", false},
        ButtonSession{"replaced_operator_is_the_one_applied", "9+-4=", "5", false},
        ButtonSession{"division_rounds_to_five_places", "1/3+", "0.33333", false},
        ButtonSession{"equals_rounds_to_five_places", "1/3=", "0.33333", false},
        ButtonSession{"multiplication_rounds_to_five_places", ".12345X2+", "0.2469", false},
        ButtonSession{"binary_noise_rounded_away", "1.1+2.2=", "3.3", false},
        ButtonSession{"negative_result", "3-5=", "-2", false},
        ButtonSession{"equals_again_changes_nothing", "2+3==", "5", false},
        ButtonSession{"digit_after_equals_starts_a_new_entry", "2+3=7", "7", false},
        ButtonSession{"operator_after_equals_takes_the_result", "2+3=X2=", "10", false},
        ButtonSession{"equals_right_after_an_operator_drops_it", "7+=", "7", false},
        ButtonSession{"dropped_operation_stays_dropped", "7+=3=", "3", false},
        ButtonSession{"operator_first_takes_the_initial_zero", "+5=", "5", false},
        ButtonSession{"operator_after_clear_takes_zero", "9c-4=", "-4", false},
        ButtonSession{"product_in_exponent_form_locks", "99999999X99999999X", "OVERLFLOW", true},
        ButtonSession{"exponent_form_locks_at_the_focus_return", "99999999X99999999/", "OVERLFLOW",
                      true},
        ButtonSession{"long_result_with_exponent_locks_before_the_cut", "123456789X987654321+",
                      "OVERLFLOW", true},
        ButtonSession{"long_result_with_exponent_locks_with_multiply", "123456789X987654321X",
                      "OVERLFLOW", true},
        ButtonSession{"division_by_zero_with_an_operator", "5/0+", "CANNOT DIVIDE BY ZERO", false},
        ButtonSession{"division_by_zero_with_equals", "5/0=", "CANNOT DIVIDE BY ZERO", false},
        ButtonSession{"zero_by_zero_is_a_division_by_zero", "0/0=", "CANNOT DIVIDE BY ZERO", false},
        ButtonSession{"zero_by_zero_with_an_operator", "0/0+", "CANNOT DIVIDE BY ZERO", false},
        ButtonSession{"digit_replaces_the_message", "5/0=7", "7", false},
        ButtonSession{"operator_reads_the_message_as_zero", "5/0=+4=", "4", false},
        ButtonSession{"point_starts_an_entry_on_the_message", "5/0=.5", "0.5", false},
        ButtonSession{"sign_change_on_the_message_gives_zero", "5/0=~", "0", false},
        ButtonSession{"back_turns_the_message_into_zero", "5/0=<", "0", false},
        ButtonSession{"error_drops_the_chain", "5/0+3=", "3", false}),
    rowName);

TEST(Chain, window_opens_in_the_entering_state) {
    HeadlessWindow w;
    const EngineState& s = w.state();
    EXPECT_EQ(s.pointEntered + s.resultShown + s.startNewEntry + s.pointCount + s.operatorArmed +
                  s.pendingSubtract + s.pendingAdd + s.pendingDivide + s.pendingMultiply,
              0);
    EXPECT_TRUE(s.accumulatorText.empty());
    EXPECT_TRUE(s.operandText.empty());
}

TEST(Chain, operator_arms_its_operation_and_keeps_the_total) {
    HeadlessWindow w;
    clickButtons(w, "7+5-");
    const EngineState& s = w.state();
    EXPECT_EQ(s.accumulatorText, U"12");
    EXPECT_EQ(s.operandText, U"5");
    EXPECT_EQ(s.operatorArmed, 1);
    EXPECT_EQ(s.startNewEntry, 1);
    EXPECT_EQ(s.resultShown, 1);
    // The minus has evaluated 7+5 and taken the place of the plus, so pendingSubtract is set
    // alone; the operand 5 stays stored beside the total 12.
    EXPECT_EQ(s.pendingSubtract, 1);
    EXPECT_EQ(s.pendingAdd + s.pendingDivide + s.pendingMultiply, 0);
}

TEST(Chain, equals_leaves_the_result_state) {
    HeadlessWindow w;
    clickButtons(w, "2+3=");
    const EngineState& s = w.state();
    EXPECT_EQ(s.startNewEntry, 1);
    EXPECT_EQ(s.resultShown, 1);
    EXPECT_EQ(s.operatorArmed, 0);
    EXPECT_TRUE(s.accumulatorText.empty());
    EXPECT_TRUE(s.operandText.empty());

    clickButtons(w, "5");
    EXPECT_EQ(w.state().startNewEntry, 0);
    EXPECT_EQ(w.state().resultShown, 0);
}

TEST(Chain, equals_with_nothing_pending_marks_a_result) {
    HeadlessWindow w;
    clickButtons(w, "5=");
    EXPECT_EQ(w.displayUtf8(), "5");
    EXPECT_EQ(w.state().resultShown, 1);
    // The 5 counts as a result although nothing was evaluated, so the 3 replaces it instead of
    // making 53.
    clickButtons(w, "3");
    EXPECT_EQ(w.displayUtf8(), "3");
}

TEST(Chain, error_in_an_operator_resets_the_chain_and_keeps_result_shown) {
    HeadlessWindow w;
    clickButtons(w, "5/0+");
    const EngineState& s = w.state();
    // The digit 0 cleared resultShown, so the 1 seen here comes from the plus, although its
    // evaluation failed.
    EXPECT_EQ(s.resultShown, 1);
    EXPECT_EQ(s.startNewEntry, 0);
    EXPECT_EQ(s.operatorArmed + s.pendingAdd + s.pendingDivide, 0);
    EXPECT_TRUE(s.accumulatorText.empty());
    EXPECT_TRUE(w.displayHasFocus());
}

TEST(Chain, error_in_equals_keeps_result_shown_as_it_was) {
    HeadlessWindow w;
    clickButtons(w, "5/0=");
    EXPECT_EQ(w.state().resultShown, 0); // the digit 0 had cleared it
    // A successful equals leaves 1 here. The next digit replaces the message all the same, as the
    // row 5/0=7 shows.
    EXPECT_EQ(w.state().startNewEntry, 0);
}

TEST(Chain, button_operator_takes_the_display_unchanged_and_key_operator_after_its_rewrite) {
    HeadlessWindow button;
    paste(button, "007");
    // The button handler reads the display before the focus returns to it, so the total keeps 007
    // and only the display is rewritten to 7.
    clickButtons(button, "+");
    EXPECT_EQ(button.state().accumulatorText, U"007");
    EXPECT_EQ(button.displayUtf8(), "7");

    HeadlessWindow key;
    key.type("2.50");
    clickButtons(key, "+");
    EXPECT_EQ(key.state().accumulatorText, U"2.50");
    // Esc drops the stored 2.50 and its plus; with them still pending, the typed plus would
    // evaluate 2.50+2.50 to 5.
    key.pressEsc();
    key.type("2.50+");
    EXPECT_EQ(key.state().accumulatorText, U"2.5");
    EXPECT_EQ(key.displayUtf8(), "2.5");
}

TEST(Chain, every_operator_key_rounds_to_five_places) {
    for (const char* op : {"+", "-", "*", "/"}) {
        HeadlessWindow w;
        // The std::string is needed because two character pointers cannot be added. The last key
        // evaluates the pending multiplication before arming itself, so the four operators must
        // show the same 0.2469.
        w.type(std::string(".12345*2") + op);
        EXPECT_EQ(w.displayUtf8(), "0.2469") << op;
    }
    HeadlessWindow w;
    w.type("1/3+");
    EXPECT_EQ(w.displayUtf8(), "0.33333");
}

TEST(Chain, overflow_error_shows_the_lock) {
    // 1.79E+308 pasted as plain digits reaches the total untrimmed; doubling it overflows.
    HeadlessWindow w;
    paste(w, "179769313486231570" + std::string(291, '0'));
    // X stores the 309 digits before the focus return cuts the display to 15. Doubling the cut
    // text would give 359538626972462 and no overflow.
    clickButtons(w, "X2=");
    EXPECT_EQ(w.displayUtf8(), "OVERLFLOW");
    EXPECT_TRUE(keypadLocked(w));
    EXPECT_EQ(w.state().operatorArmed, 0);
    EXPECT_EQ(w.state().startNewEntry, 0);
}

TEST(Chain, total_beyond_the_double_range_shows_the_lock) {
    HeadlessWindow w;
    paste(w, std::string(400, '9'));
    // Storing 400 nines raises no error, since the plus has nothing to evaluate; the lock comes
    // only when equals needs the total as a number.
    clickButtons(w, "+");
    EXPECT_EQ(w.displayUtf8(), "999999999999999"); // the focus return cut the display
    clickButtons(w, "5=");
    EXPECT_EQ(w.displayUtf8(), "OVERLFLOW");
    EXPECT_TRUE(keypadLocked(w));
}

TEST(Chain, overflow_error_from_a_key_shows_the_lock) {
    HeadlessWindow w;
    paste(w, "179769313486231570" + std::string(291, '0'));
    clickButtons(w, "X2");
    w.pressEnter();
    EXPECT_EQ(w.displayUtf8(), "OVERLFLOW");
    EXPECT_TRUE(keypadLocked(w));
    w.pressEsc();
    EXPECT_EQ(w.displayUtf8(), "0");
    EXPECT_TRUE(keypadUnlocked(w));
}

} // namespace
} // namespace vantrel
