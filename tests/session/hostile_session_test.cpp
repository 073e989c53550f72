// Sessions in which the fuzzer found a rule of the window broken, kept as the user's steps.
#include "engine/engine.h"
#include "tests/support/session_clicks.h"
#include "tests/support/table_rows.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace vantrel::testing_session {
namespace {

struct DeleteOnLockedDisplay {
    std::string name;
    std::optional<std::size_t> caret; // where a click into the display puts the caret
    int repeats;                      // how often the held Delete repeats
};

void PrintTo(const DeleteOnLockedDisplay& row, std::ostream* out) {
    *out << row.name;
}

class LockedDisplayEditing : public ::testing::TestWithParam<DeleteOnLockedDisplay> {};

// The text box deletes forward on its own, without a KeyPress; on a locked keypad KeyDown keeps the
// key from it, or Delete would eat "OVERLFLOW" and leave the buttons dead while the keyboard works
// again.
TEST_P(LockedDisplayEditing, delete_cannot_eat_the_overflow_message) {
    HeadlessWindow window;
    clickButtons(window, "99999999X99999999=");
    ASSERT_EQ(window.display(), overflowMessage);
    ASSERT_TRUE(keypadLocked(window));
    if (GetParam().caret) {
        window.clickDisplay(GetParam().caret);
    }
    window.key({vk::del, std::nullopt}, GetParam().repeats);
    EXPECT_EQ(window.display(), overflowMessage);
    EXPECT_TRUE(keypadLocked(window));
    window.type("5+");
    EXPECT_EQ(window.display(), overflowMessage);
    window.pressEsc();
    EXPECT_EQ(window.display(), U"0");
    EXPECT_TRUE(keypadUnlocked(window));
}

INSTANTIATE_TEST_SUITE_P(OverflowLock, LockedDisplayEditing,
                         ::testing::Values(DeleteOnLockedDisplay{"held_delete_from_the_start",
                                                                 std::nullopt, 7},
                                           DeleteOnLockedDisplay{"delete_just_before_the_e", 2, 0},
                                           DeleteOnLockedDisplay{"held_delete_after_the_e", 3, 5},
                                           DeleteOnLockedDisplay{"delete_at_the_end", 9, 3}),
                         rowName);

} // namespace
} // namespace vantrel::testing_session
