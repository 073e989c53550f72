/*
 * Tests the lock that an exponent letter in the display brings on: the text turns into OVERLFLOW
 * and the keypad is disabled until Esc clears it. The check runs when the display gets the focus
 * back and when a key is released. The table therefore pastes a text and then returns the focus,
 * while most single tests reach the lock by multiplying 99999999 by itself and then try which
 * inputs still work.
 */
#include "engine/engine.h"
#include "tests/support/session_clicks.h"
#include "tests/support/table_rows.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using namespace testing_session;

struct LockCase {
    const char* name;
    const char* pasted;
    bool locks;
    const char* display; // after the focus returns
};

void PrintTo(const LockCase& c, std::ostream* out) {
    *out << c.name;
}

class CheckedText : public testing::TestWithParam<LockCase> {};

TEST_P(CheckedText, exponent_letter_locks_the_keypad_at_the_focus_return) {
    HeadlessWindow w;
    paste(w, GetParam().pasted);
    // A paste leaves the focus on a button, so this click is what brings it back and runs the
    // check.
    w.clickDisplay();
    EXPECT_EQ(w.displayUtf8(), GetParam().display);
    EXPECT_EQ(keypadLocked(w), GetParam().locks);
    EXPECT_EQ(keypadUnlocked(w), !GetParam().locks);
}

// An e of either case is enough, wherever it stands. In "1.2193263111263E+17" it is the sixteenth
// character, so a check made after cutting the text to fifteen would miss it. The division message
// also contains an E and has to be exempted.
INSTANTIATE_TEST_SUITE_P(
    OverflowLock, CheckedText,
    testing::Values(LockCase{"upper_exponent", "1E+16", true, "OVERLFLOW"},
                    LockCase{"lower_exponent_anywhere", "12e", true, "OVERLFLOW"},
                    LockCase{"letter_e_in_a_word", "hello", true, "OVERLFLOW"},
                    LockCase{"exponent_beyond_the_fifteenth_character", "1.2193263111263E+17", true,
                             "OVERLFLOW"},
                    LockCase{"locked_text_stays_locked", "OVERLFLOW", true, "OVERLFLOW"},
                    LockCase{"plain_number", "123456", false, "123456"},
                    LockCase{"negative_fraction", "-0.5", false, "-0.5"},
                    LockCase{"empty", "", false, "0"},
                    LockCase{"division_message_is_no_exponent", "CANNOT DIVIDE BY ZERO", false,
                             "CANNOT DIVIDE BY ZERO"}),
    rowName);

TEST(OverflowLock, locked_keypad_takes_only_clear_and_exit) {
    HeadlessWindow w;
    clickButtons(w, "99999999X99999999X");
    ASSERT_TRUE(keypadLocked(w));
    EXPECT_TRUE(w.displayHasFocus());
    // The clicks may change neither the text nor the lock, and none of them may close the window.
    for (Button b : lockSet) {
        w.click(b);
    }
    EXPECT_EQ(w.displayUtf8(), "OVERLFLOW");
    EXPECT_TRUE(keypadLocked(w));
    EXPECT_FALSE(w.unloaded());
}

TEST(OverflowLock, keys_but_esc_are_ignored_while_locked) {
    HeadlessWindow w;
    clickButtons(w, "99999999X99999999X");
    // A copy, so the comparisons below are with the flags as they were before the keys and not
    // with the live state.
    const EngineState before = w.state();
    w.type("5.+*/-\b\n");
    EXPECT_EQ(w.displayUtf8(), "OVERLFLOW");
    EXPECT_TRUE(keypadLocked(w));
    // An ignored key must not alter the entry flags either; the unchanged text alone wouldn't show
    // that.
    EXPECT_EQ(w.state().startNewEntry, before.startNewEntry);
    EXPECT_EQ(w.state().pointCount, before.pointCount);
    w.pressEsc();
    EXPECT_EQ(w.displayUtf8(), "0");
    EXPECT_TRUE(keypadUnlocked(w));
    EXPECT_EQ(w.state().operatorArmed, 0);
}

TEST(OverflowLock, text_box_edits_nothing_while_locked) {
    HeadlessWindow w;
    clickButtons(w, "99999999X99999999X");
    w.key({vk::right, std::nullopt}, 2);
    // Three repeats make four deletions, and none may take a character from OVERLFLOW.
    w.key({vk::del, std::nullopt}, 3);
    EXPECT_EQ(w.displayUtf8(), "OVERLFLOW");
    EXPECT_TRUE(keypadLocked(w));
    // After Esc the same two keys edit again: the caret moves before the 2 and Delete leaves "1".
    w.pressEsc();
    w.type("12");
    w.key({vk::left, std::nullopt});
    w.key({vk::del, std::nullopt});
    EXPECT_EQ(w.displayUtf8(), "1");
}

TEST(OverflowLock, exit_works_while_locked) {
    HeadlessWindow w;
    clickButtons(w, "99999999X99999999XQ");
    EXPECT_TRUE(w.unloaded());
}

TEST(OverflowLock, division_message_leaves_every_button_enabled) {
    HeadlessWindow w;
    // The + evaluates the pending 5/0 and so brings up the message.
    clickButtons(w, "5/0+");
    EXPECT_EQ(w.displayUtf8(), "CANNOT DIVIDE BY ZERO");
    EXPECT_TRUE(keypadUnlocked(w));
    w.key({vk::shift, std::nullopt}); // a key release runs the check too
    EXPECT_EQ(w.displayUtf8(), "CANNOT DIVIDE BY ZERO");
    EXPECT_TRUE(keypadUnlocked(w));
}

} // namespace
} // namespace vantrel
