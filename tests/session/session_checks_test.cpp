/*
 * Tests the checker that other session tests rely on, by handing it hand-made observations instead
 * of driving a window. A row alters a default EngineState and adds a display text, the enabled
 * marks and the event's outcome; the checker answers with a broken rule or std::nullopt. One suite
 * holds observations that must be reported and the other holds near neighbours that must pass, so
 * a rule that is too loose or too strict shows up. The last test keeps one checker over several
 * calls because it remembers a paste.
 */
#include "engine/engine.h"
#include "tests/support/session_checks.h"
#include "tests/support/table_rows.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace vantrel::testing_session {
namespace {

std::array<bool, buttonCount> allEnabled() {
    std::array<bool, buttonCount> marks{};
    marks.fill(true);
    return marks;
}

// Buttons outside the lock set, Clear and Exit among them, stay enabled.
std::array<bool, buttonCount> locked() {
    auto marks = allEnabled();
    for (Button b : lockSet) {
        marks[buttonIndex(b)] = false;
    }
    return marks;
}

struct Observation {
    std::string name;
    // A function instead of a whole state, so that a row names just the fields it changes and the
    // rest keep their defaults.
    std::function<void(EngineState&)> state;
    Text display;
    std::array<bool, buttonCount> enabled;
    EventOutcome outcome;
};

void untouched(EngineState&) {}

// The defaults describe a valid session, so a row in the failing suite breaks only what it spells
// out.
Observation row(std::string name, std::function<void(EngineState&)> state = untouched,
                Text display = U"0", std::array<bool, buttonCount> enabled = allEnabled(),
                EventOutcome outcome = {}) {
    return {std::move(name), std::move(state), std::move(display), enabled, outcome};
}

void PrintTo(const Observation& o, std::ostream* out) {
    *out << o.name;
}

class BrokenRule : public ::testing::TestWithParam<Observation> {};

TEST_P(BrokenRule, is_reported) {
    const Observation& o = GetParam();
    EngineState state;
    o.state(state);
    // This asks whether something was reported, not which rule, so a row that broke two rules
    // would prove neither.
    EXPECT_TRUE(SessionChecker().check(state, o.display, o.enabled, o.outcome).has_value());
}

// The marks are taken by value, so the caller's array stays as it was.
std::array<bool, buttonCount> with(std::array<bool, buttonCount> marks, Button b, bool enabled) {
    marks[buttonIndex(b)] = enabled;
    return marks;
}

// The flags go by position: focus returned, then text pasted, then a key typed while a button had
// the focus.
const EventOutcome focusReturned{true, false};
const EventOutcome pasted{false, true};
const EventOutcome keyOnAButton{true, false, true};

// OVERLFLOW and the full lock must come together: either one without the other is reported, and so
// is a lock that leaves Command1 enabled. Sixteen characters are one too many once the focus has
// returned.
INSTANTIATE_TEST_SUITE_P(
    SessionChecker, BrokenRule,
    ::testing::Values(
        row("flag_holding_two", [](EngineState& s) { s.resultShown = 2; }),
        row("negative_flag", [](EngineState& s) { s.startNewEntry = -1; }),
        row("two_operations_pending",
            [](EngineState& s) { s.operatorArmed = s.pendingAdd = s.pendingDivide = 1; }),
        row("armed_with_nothing_pending", [](EngineState& s) { s.operatorArmed = 1; }),
        row("pending_without_armed", [](EngineState& s) { s.pendingMultiply = 1; }),
        row("clear_disabled", untouched, U"0", with(allEnabled(), Button::Command13, false)),
        row("exit_disabled_while_locked", untouched, U"OVERLFLOW",
            with(locked(), Button::Command22, false)),
        row("part_of_the_lock_set_disabled", untouched, U"OVERLFLOW",
            with(locked(), Button::Command1, true)),
        row("overflow_shown_unlocked", untouched, U"OVERLFLOW"),
        row("locked_without_overflow_shown", untouched, U"12", locked()),
        row("sixteen_characters_after_focus_return", untouched, U"1234567890123456", allEnabled(),
            focusReturned)),
    rowName);

class AcceptedState : public ::testing::TestWithParam<Observation> {};

TEST_P(AcceptedState, passes) {
    const Observation& o = GetParam();
    EngineState state;
    o.state(state);
    EXPECT_EQ(SessionChecker().check(state, o.display, o.enabled, o.outcome), std::nullopt);
}

// Sixteen characters pass where the point was added after the last rewriting. "-85703534375034."
// is a sign, fourteen digits and a point; its key moved the focus first and typed afterwards, so
// the limit for a plain focus return doesn't apply.
INSTANTIATE_TEST_SUITE_P(
    SessionChecker, AcceptedState,
    ::testing::Values(row("operation_pending",
                          [](EngineState& s) {
                              // An armed operator needs exactly one pending operation beside it.
                              s.operatorArmed = s.pendingSubtract = s.startNewEntry = 1;
                          }),
                      row("overflow_locked", untouched, U"OVERLFLOW", locked(), focusReturned),
                      row("division_message_after_focus_return", untouched,
                          U"CANNOT DIVIDE BY ZERO", allEnabled(), focusReturned),
                      row("sixteen_characters_typed", untouched, U"123456789012345."),
                      row("fifteen_characters_after_focus_return", untouched, U"123456789012345",
                          allEnabled(), focusReturned),
                      row("pasted_overflow_text", untouched, U"OVERLFLOW", allEnabled(), pasted),
                      row("sixteen_characters_a_key_on_a_button_left", untouched,
                          U"-85703534375034.", allEnabled(), keyOnAButton)),
    rowName);

TEST(SessionChecker, pasted_text_is_checked_once_the_focus_returns) {
    SessionChecker checker;
    const EngineState state;
    const Text pasted = U"OVERLFLOW";
    EXPECT_EQ(checker.check(state, pasted, allEnabled(), {false, true}), std::nullopt);
    // A new checker would report this same observation, as the row overflow_shown_unlocked
    // expects. It passes here because the paste is remembered until the focus returns, and the
    // next call ends that allowance.
    EXPECT_EQ(checker.check(state, pasted, allEnabled(), {}), std::nullopt);
    EXPECT_TRUE(checker.check(state, pasted, allEnabled(), {true, false}).has_value());
}

} // namespace
} // namespace vantrel::testing_session
