/*
 * Exercises the window's rules as plain calls on values: tab order, focus and default marks,
 * display font size, button descriptions, key chords, announcements and the keypad's decimal key.
 * A rule with many cases is a table: a row struct, a PrintTo that prints its name, a fixture over
 * the row, a TEST_P body and an INSTANTIATE list whose rows reach the body through GetParam. Rules
 * that depend on a sequence of calls, or on a relation between results, have plain TESTs instead.
 */
#include "display/keypad_decimal.h"
#include "tests/support/table_rows.h"
#include "window/accessible_description.h"
#include "window/chords.h"
#include "window/display_announcement.h"
#include "window/display_font.h"
#include "window/focus_record.h"
#include "window/tab_order.h"

#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>

namespace vantrel {
namespace {

using testing_session::rowName;

// The tab order over a keypad whose `disabled` buttons are passed over; no button is the display.
struct TabRow {
    const char* name;
    // An empty optional stands for the display, here and in `to`.
    std::optional<Button> from;
    bool forward;
    std::set<Button> disabled;
    std::optional<Button> to;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the row type; without it a failing case would show the struct as raw bytes.
void PrintTo(const TabRow& row, std::ostream* out) {
    *out << row.name;
}

// The plain TEST of the same suite name below does not use this fixture. The table's cases are
// registered as TabOrder/TabOrder, so the two names do not clash.
class TabOrder : public ::testing::TestWithParam<TabRow> {};

TEST_P(TabOrder, walks_to_the_next_enabled_stop) {
    const TabRow& row = GetParam();
    const auto isEnabled = [&](Button b) { return row.disabled.count(b) == 0; };
    EXPECT_EQ(nextTabStop(row.from, row.forward, isEnabled), row.to);
}

// The lock's set: every button but "Clear" and "EXIT".
const std::set<Button> locked = {
    Button::Command1,  Button::Command2,  Button::Command3,  Button::Command4,  Button::Command5,
    Button::Command6,  Button::Command7,  Button::Command8,  Button::Command9,  Button::Command10,
    Button::Command11, Button::Command12, Button::Command14, Button::Command15, Button::Command16,
    Button::Command17, Button::Command18, Button::Command19, Button::Command20, Button::Command21,
};

// The rows treat the stops as a ring: the display, Command1 up to Command22, then the display
// again. With `locked`, going forward from Command13 passes Command14 to Command21 and lands on
// Command22, while going back passes Command12 to Command1 and reaches the display. In the last
// row the starting button is itself disabled, which must not keep the walk from moving on.
INSTANTIATE_TEST_SUITE_P(
    TabOrder, TabOrder,
    ::testing::Values(
        TabRow{"display_to_the_first_button", std::nullopt, true, {}, Button::Command1},
        TabRow{"button_to_the_next", Button::Command7, true, {}, Button::Command8},
        TabRow{"last_button_round_to_the_display", Button::Command22, true, {}, std::nullopt},
        TabRow{
            "back_from_the_display_to_the_last_button", std::nullopt, false, {}, Button::Command22},
        TabRow{
            "back_from_the_first_button_to_the_display", Button::Command1, false, {}, std::nullopt},
        TabRow{"back_to_the_button_before", Button::Command8, false, {}, Button::Command7},
        TabRow{"over_disabled_buttons", Button::Command12, true, locked, Button::Command13},
        TabRow{"from_clear_over_the_lock_to_exit", Button::Command13, true, locked,
               Button::Command22},
        TabRow{"back_over_the_lock_to_the_display", Button::Command13, false, locked, std::nullopt},
        TabRow{"display_over_the_lock_to_clear", std::nullopt, true, locked, Button::Command13},
        TabRow{"disabled_start_walks_on",
               Button::Command5,
               true,
               {Button::Command5},
               Button::Command6}),
    rowName);

// The walk has to end even when the predicate refuses every button: the display is never put to
// the predicate's type, which takes a Button, so it remains as the stop to fall back on.
TEST(TabOrder, with_every_button_disabled_the_display_is_the_only_stop) {
    const auto none = [](Button) { return false; };
    EXPECT_EQ(nextTabStop(std::nullopt, true, none), std::nullopt);
    EXPECT_EQ(nextTabStop(std::nullopt, false, none), std::nullopt);
    EXPECT_EQ(nextTabStop(Button::Command4, true, none), std::nullopt);
}

// moveFocus returns true just when the display gains a focus it did not hold. The calls build on
// one record, so their order matters: each expectation depends on where the call before it left
// the focus.
TEST(FocusRecord, the_display_arrives_from_nothing_or_a_button_but_not_from_itself) {
    FocusRecord record;
    EXPECT_EQ(record.focus(), FocusRecord::Control{});
    EXPECT_TRUE(record.moveFocus(FocusRecord::DisplayFocus{}));
    // The display has the focus already, so this is no arrival.
    EXPECT_FALSE(record.moveFocus(FocusRecord::DisplayFocus{}));
    EXPECT_FALSE(record.moveFocus(Button::Command3));
    EXPECT_EQ(record.focusedButton(), Button::Command3);
    EXPECT_FALSE(record.moveFocus(Button::Command4));
    EXPECT_TRUE(record.moveFocus(FocusRecord::DisplayFocus{}));
    EXPECT_TRUE(record.displayHasFocus());
    EXPECT_EQ(record.focusedButton(), std::nullopt);
}

// setDefault returns the button that lost the mark to another one, and nothing when no other
// button was displaced: on the first marking, on marking the same button again and on taking a
// mark away.
TEST(FocusRecord, one_default_mark_displaces_the_other) {
    FocusRecord record;
    EXPECT_EQ(record.setDefault(Button::Command15, true), std::nullopt);
    EXPECT_EQ(record.setDefault(Button::Command15, true), std::nullopt);
    EXPECT_EQ(record.setDefault(Button::Command14, true), Button::Command15);
    EXPECT_FALSE(record.isDefault(Button::Command15));
    EXPECT_TRUE(record.isDefault(Button::Command14));
    // Taking the mark from a button that does not bear it leaves the other's.
    EXPECT_EQ(record.setDefault(Button::Command15, false), std::nullopt);
    EXPECT_TRUE(record.isDefault(Button::Command14));
    EXPECT_EQ(record.setDefault(Button::Command14, false), std::nullopt);
    EXPECT_FALSE(record.isDefault(Button::Command14));
}

// A line whose width is `width` at the display's own size and shrinks in proportion to the size.
struct FontRow {
    const char* name;
    double width;
    // In the same unit as `width`; zero is a case of its own, which expects the full size and not
    // the smallest.
    double available;
    double points;
};

void PrintTo(const FontRow& row, std::ostream* out) {
    *out << row.name;
}

class DisplayFont : public ::testing::TestWithParam<FontRow> {};

TEST_P(DisplayFont, is_the_largest_quarter_point_that_fits) {
    const FontRow& row = GetParam();
    // Counts the sizes tried. The lambda holds it by reference, so the count is right even if the
    // callable is copied on its way.
    int measured = 0;
    const auto widestAt = [&](double points) {
        ++measured;
        return row.width * points / layout::displayFontPoints;
    };
    EXPECT_DOUBLE_EQ(fittedDisplayPoints(widestAt, row.available), row.points);
    // Bounds the cost of the search, since the callable is asked for a width at each size tried.
    EXPECT_LT(measured, 40);
}

// Taking 20.25 points as the full size, the figure used in the test below, half the room gives
// 10.125, rounded down to 10.0, and two thirds gives 13.5 exactly. A hundredth of the room would
// give about 0.2, so the smallest size holds instead.
INSTANTIATE_TEST_SUITE_P(
    DisplayFont, DisplayFont,
    ::testing::Values(FontRow{"fits_in_its_own_size", 100, 200, layout::displayFontPoints},
                      FontRow{"exactly_fits", 200, 200, layout::displayFontPoints},
                      FontRow{"half_as_wide_room", 200, 100, 10.0},
                      FontRow{"rounds_down_to_a_quarter_point", 300, 200, 13.5},
                      FontRow{"never_below_the_smallest", 10000, 100,
                              layout::displaySmallestPoints},
                      FontRow{"no_room_keeps_its_size", 500, 0, layout::displayFontPoints}),
    rowName);

TEST(DisplayFont, steps_down_where_widths_do_not_scale_in_proportion) {
    // A text whose width falls more slowly than its size: the first guess is too wide.
    const auto widestAt = [](double points) { return 50 + 150 * points / 20.25; };
    // The width at 20.25 points is 200, so scaling in proportion to a room of 150 suggests about
    // 15.19 points, yet at 15 the text is still about 161 wide. The size that fits is 13.5, where
    // the width is exactly 150.
    const double points = fittedDisplayPoints(widestAt, 150);
    EXPECT_LE(widestAt(points), 150);
    // Together with the line above this proves the size the largest that fits, without naming it:
    // one quarter point more is too wide.
    EXPECT_GT(widestAt(points + 0.25), 150);
}

// The description comes from the chord table first, then from Alt+F4 for Command22 on Windows,
// then from the single keys. Command20 has two chords, joined by " or ", which turns "key" into
// "keys"; Command11 has neither chord nor key and gives an empty string.
TEST(AccessibleDescription, names_the_key_or_the_chords_that_work_a_button_but_not_the_button) {
    const struct {
        const char* name;
        Button button;
        WindowSystem system;
        std::string description;
    } rows[] = {
        {"7 on Linux", Button::Command7, WindowSystem::Linux, "key 7"},
        {"+ on Windows", Button::Command15, WindowSystem::Windows, "key +"},
        {"= on Linux", Button::Command19, WindowSystem::Linux, "key Enter"},
        {"COPY on Linux", Button::Command20, WindowSystem::Linux, "keys Ctrl+C or Ctrl+Insert"},
        {"PASTE on Windows", Button::Command21, WindowSystem::Windows,
         "keys Ctrl+V or Shift+Insert"},
        {"- / + on Linux", Button::Command11, WindowSystem::Linux, ""},
        {"EXIT on Linux", Button::Command22, WindowSystem::Linux, "key Ctrl+Q"},
        {"EXIT on Windows", Button::Command22, WindowSystem::Windows, "key Alt+F4"},
    };
    for (const auto& row : rows) {
        // Names the row in a failure message, as all rows share one test here.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(accessibleDescription(row.button, row.system), row.description);
    }
}

// The chords of both windows, by key and modifiers, and the button each stands for.
struct ChordRow {
    const char* name;
    // Virtual-key codes of letters equal their capital ASCII letters, so the rows can write 'C'
    // for the C key.
    std::int16_t keyCode;
    KeyModifiers held;
    std::optional<Button> onLinux;
    std::optional<Button> onWindows;
};

void PrintTo(const ChordRow& row, std::ostream* out) {
    *out << row.name;
}

class Chords : public ::testing::TestWithParam<ChordRow> {};

// chordButton refuses Alt and the logo key before it reads the chord table, then compares Ctrl and
// Shift for equality. An extra modifier therefore spoils a chord: with Ctrl+Shift held, 'C' does
// not match the entry that has Shift off.
TEST_P(Chords, stand_for_their_button_on_each_system) {
    const ChordRow& row = GetParam();
    EXPECT_EQ(chordButton(row.keyCode, row.held, WindowSystem::Linux), row.onLinux);
    EXPECT_EQ(chordButton(row.keyCode, row.held, WindowSystem::Windows), row.onWindows);
}

// Modifiers not named in the braces keep their default of false.
constexpr KeyModifiers ctrl{.control = true};
constexpr KeyModifiers shift{.shift = true};
constexpr Button copy = Button::Command20;
constexpr Button paste = Button::Command21;

// Ctrl+Q differs by system because its chord has `onWindows` false. The keypad's 0 has a
// virtual-key code of its own, so it does not pass for Insert even with Ctrl held.
INSTANTIATE_TEST_SUITE_P(
    Chords, Chords,
    ::testing::Values(
        ChordRow{"ctrl_c_copies", 'C', ctrl, copy, copy},
        ChordRow{"ctrl_insert_copies", vk::insert, ctrl, copy, copy},
        ChordRow{"ctrl_v_pastes", 'V', ctrl, paste, paste},
        ChordRow{"shift_insert_pastes", vk::insert, shift, paste, paste},
        ChordRow{"ctrl_q_exits_on_linux_alone", 'Q', ctrl, Button::Command22, std::nullopt},
        ChordRow{"c_alone_is_no_chord", 'C', {}, std::nullopt, std::nullopt},
        ChordRow{"insert_alone_is_no_chord", vk::insert, {}, std::nullopt, std::nullopt},
        ChordRow{"shift_v_is_no_chord", 'V', shift, std::nullopt, std::nullopt},
        ChordRow{"ctrl_shift_c_is_no_chord",
                 'C',
                 {.control = true, .shift = true},
                 std::nullopt,
                 std::nullopt},
        ChordRow{"ctrl_shift_insert_is_no_chord",
                 vk::insert,
                 {.control = true, .shift = true},
                 std::nullopt,
                 std::nullopt},
        ChordRow{"ctrl_alt_v_is_no_chord",
                 'V',
                 {.control = true, .alt = true},
                 std::nullopt,
                 std::nullopt},
        ChordRow{"logo_ctrl_c_is_no_chord",
                 'C',
                 {.control = true, .logo = true},
                 std::nullopt,
                 std::nullopt},
        ChordRow{"ctrl_x_is_no_chord", 'X', ctrl, std::nullopt, std::nullopt},
        ChordRow{"ctrl_keypad_0_is_no_chord", vk::numpad0, ctrl, std::nullopt, std::nullopt}),
    rowName);

// One action's change of the display, and whether the window announces the new text to the
// screen readers that hear announcements and to Orca 43.
struct AnnouncementRow {
    const char* name;
    const char* before;
    const char* after;
    bool focusArrived;
    // Matters together with `focusArrived`: an arrival alone silences both kinds of reader, but
    // not when the display had held the focus before, as in the row that goes from "6" to "42".
    bool displayHeldFocus;
    bool characterTyped;
    bool enterKey;
    bool announced;
    bool toldOrca43;
};

void PrintTo(const AnnouncementRow& row, std::ostream* out) {
    *out << row.name;
}

// The table below is instantiated under the prefix Announcement, so a test filter must look for
// Announcement/AnnouncementRule.
class AnnouncementRule : public testing::TestWithParam<AnnouncementRow> {};

TEST_P(AnnouncementRule, announces_only_what_a_screen_reader_would_not_speak) {
    const AnnouncementRow& row = GetParam();
    DisplayChange change;
    change.before = textFromUtf8(row.before);
    change.after = textFromUtf8(row.after);
    change.focusArrived = row.focusArrived;
    change.displayHeldFocus = row.displayHeldFocus;
    change.characterTyped = row.characterTyped;
    change.enterKey = row.enterKey;
    // One change is judged for both kinds of reader. The expected answers part only in the rows
    // where Enter wrote the text: there Orca43 is not told, as it speaks that text itself.
    EXPECT_EQ(needsAnnouncement(change, ScreenReader::HearsAnnouncements), row.announced);
    EXPECT_EQ(needsAnnouncement(change, ScreenReader::Orca43), row.toldOrca43);
}

INSTANTIATE_TEST_SUITE_P(
    Announcement, AnnouncementRule,
    testing::Values(
        AnnouncementRow{"a_change_without_a_cause", "12", "15", false, false, false, false, true,
                        true},
        AnnouncementRow{"the_focus_arriving_reads_the_display", "12", "15", true, false, false,
                        false, false, false},
        AnnouncementRow{"a_typed_character_is_echoed", "12", "", false, false, true, false, false,
                        false},
        AnnouncementRow{"both_causes", "12", "", true, false, true, false, false, false},
        AnnouncementRow{"no_change_tells_nothing", "15", "15", false, false, false, false, false,
                        false},
        AnnouncementRow{"an_empty_display_has_nothing_to_tell", "5", "", false, false, false, false,
                        false, false},
        AnnouncementRow{"a_message", "8", "CANNOT DIVIDE BY ZERO", false, false, false, false, true,
                        true},
        AnnouncementRow{"orca_43_speaks_what_enter_writes", "12+3", "15", false, false, false, true,
                        true, false},
        AnnouncementRow{"a_click_made_while_the_display_held_the_focus_is_not_read_as_it_returns",
                        "6", "42", true, true, false, false, true, true},
        AnnouncementRow{"orca_43_speaks_the_message_that_enter_writes", "8/0",
                        "CANNOT DIVIDE BY ZERO", false, false, false, true, true, false}),
    rowName);

// Both keypad codes are folded into vk::decimal, and a comma or a point typed with either becomes
// a point.
TEST(KeypadDecimal, the_keypad_decimal_key_types_a_point_on_every_layout) {
    for (const std::int16_t key : {vk::decimal, vk::separator}) {
        SCOPED_TRACE(key == vk::decimal ? "VK_DECIMAL" : "VK_SEPARATOR");
        EXPECT_EQ(handlerKeyCode(key), vk::decimal);
        EXPECT_EQ(handlerCharacter(key, u','), u'.');
        EXPECT_EQ(handlerCharacter(key, u'.'), u'.');
        // A zero character stays zero, so no point is made up for a key event that carries none.
        EXPECT_EQ(handlerCharacter(key, 0), 0);
    }
    // Every other key, the comma of the main keyboard too, is left as it is.
    EXPECT_EQ(handlerKeyCode(vk::oemComma), vk::oemComma);
    // The same comma as above stays a comma here: the key code decides, not the character.
    EXPECT_EQ(handlerCharacter(vk::oemComma, u','), u',');
    EXPECT_EQ(handlerCharacter(0, u','), u',');
}

} // namespace
} // namespace vantrel
