/*
 * Drives a headless window with clicks and key events, then compares the display, the engine's
 * flags, the focus and the highlighted button with fixed expectations. The table suites cover
 * typed sequences, held keys and keys typed while a button has the focus. Their test bodies build
 * a new window per row, so no row inherits state from another. The single tests cover what a final
 * display text can't tell, such as flags that outlive the entry, the caret's place, and what a
 * press does before its release.
 */
#include "engine/engine.h"
#include "tests/support/session_clicks.h"
#include "tests/support/table_rows.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using namespace testing_session;

// The clicks run first and leave both a display text and engine state behind; the keys then act on
// that. The display is compared once, at the end, and exactly, so a trailing point as in "12."
// counts.
struct KeyCase {
    const char* name;
    const char* clicks; // buttons clicked before typing
    const char* keys;   // typed on the main keyboard; "\n" Enter, "\x1b" Esc, "\b" Backspace
    const char* display;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside
// KeyCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class KeySequence : public testing::TestWithParam<KeyCase> {};

TEST_P(KeySequence, filters_and_dispatches_the_typed_keys) {
    HeadlessWindow w;
    clickButtons(w, GetParam().clicks);
    w.type(GetParam().keys);
    EXPECT_EQ(w.displayUtf8(), GetParam().display);
}

// Chains run left to right without precedence: 2+3*4 is (2+3)*4 = 20. Backspace first rewrites the
// text as a number and then drops a character, so "2.50" becomes "2.5" and then "2.", and "12."
// becomes "12" and then "1". Digits stop at fifteen characters, but the point may still be
// appended as a sixteenth. 99999999*99999999 is about 1E+16, which is shown in exponent form and
// so ends in the lock.
INSTANTIATE_TEST_SUITE_P(
    Keystroke, KeySequence,
    testing::Values(
        KeyCase{"digit_replaces_zero", "", "5", "5"}, KeyCase{"zero_on_zero", "", "0", "0"},
        KeyCase{"digits_extend", "", "125", "125"}, KeyCase{"point_then_digit", "", "0.5", "0.5"},
        KeyCase{"letter_inserts_nothing", "12", "a ,=", "12"},
        KeyCase{"letter_on_zero_empties_the_display", "", "a", ""},
        KeyCase{"digit_after_an_operator_key_starts_an_entry", "", "7+5", "5"},
        KeyCase{"typical_sequence_with_enter", "7+", "5\n", "12"},
        KeyCase{"enter_evaluates_the_chain", "", "2+3*4\n", "20"},
        KeyCase{"enter_with_nothing_pending_rewrites", "", "2.50\n", "2.5"},
        KeyCase{"enter_rounds_to_five_places", "", "1/3\n", "0.33333"},
        KeyCase{"minus_key_is_always_the_operator", "", "-5\n", "-5"},
        KeyCase{"operator_key_on_an_emptied_zero_reads_zero", "", "+", "0"},
        KeyCase{"point_on_an_entry", "12", ".", "12."},
        KeyCase{"second_point_changes_nothing", "12", "..5.", "12.5"},
        KeyCase{"point_after_an_operator", "7+", ".", "0."},
        KeyCase{"backspace_drops_the_last_digit", "125", "\b", "12"},
        KeyCase{"backspace_rewrites_before_dropping", "", "2.50\b", "2."},
        KeyCase{"backspace_on_a_trailing_point", "", "12.\b", "1"},
        KeyCase{"backspace_on_zero_point_five", "", "0.5\b", "0."},
        KeyCase{"backspace_on_zero_point", "", "0.\b", ""},
        KeyCase{"backspace_on_one_digit_empties", "5", "\b", ""},
        KeyCase{"backspace_on_a_negative_digit_empties", "5~", "\b", ""},
        KeyCase{"backspace_keeps_a_result", "12=", "\b", "12"},
        KeyCase{"backspace_on_a_zero_result_empties", "0=", "\b", ""},
        KeyCase{"backspace_keeps_an_entry_begun_by_the_point_key", "7+", ".5\b", "0.5"},
        KeyCase{"fifteen_characters_take_no_digit", "123456789012345", "6", "123456789012345"},
        KeyCase{"fourteen_characters_take_a_digit", "12345678901234", "5", "123456789012345"},
        KeyCase{"point_still_appends_to_fifteen", "123456789012345", ".", "123456789012345."},
        KeyCase{"operator_works_on_fifteen", "123456789012345", "+1\n", "123456789012346"},
        KeyCase{"esc_clears", "12+3", "\x1b", "0"},
        KeyCase{"esc_then_enter_evaluates_nothing", "12+3", "\x1b\n", "0"},
        KeyCase{"division_by_zero_shows_the_message", "", "8/0\n", "CANNOT DIVIDE BY ZERO"},
        KeyCase{"division_by_zero_by_an_operator_key", "", "8/0+", "CANNOT DIVIDE BY ZERO"},
        KeyCase{"digit_replaces_the_message", "", "8/0\n3", "3"},
        KeyCase{"point_key_starts_an_entry_on_the_message", "", "8/0\n.", "0."},
        KeyCase{"product_in_exponent_form_locks_at_the_release", "", "99999999*99999999*",
                "OVERLFLOW"},
        KeyCase{"divided_exponent_form_locks_at_the_release", "", "99999999*99999999/",
                "OVERLFLOW"}),
    rowName);

// The keypad's decimal key is the point whatever the layout: where it types "," it is named
// VK_DECIMAL (Windows) or VK_SEPARATOR (X11's KP_Separator, as the Qt window names it).
TEST(Keystroke, keypad_decimal_key_types_a_point_on_comma_layouts) {
    // The key code varies apart from the character it types, because a comma from either of these
    // codes still has to enter a point.
    const struct {
        const char* name;
        Keystroke decimalKey;
    } keys[] = {
        {"VK_DECIMAL typing a comma", {vk::decimal, ','}},
        {"VK_SEPARATOR typing a comma", {vk::separator, ','}},
        {"VK_SEPARATOR typing a point", {vk::separator, '.'}},
    };
    // If the decimal key entered nothing, the sum would be 15+1 = 16; with a point it is 1.5+1 =
    // 2.5.
    for (const auto& row : keys) {
        HeadlessWindow w;
        w.typeOnKeypad("1");
        // Press and release are sent separately so that the highlight can be read while the key is
        // still down.
        w.press(row.decimalKey);
        EXPECT_TRUE(w.isDefault(Button::Command12)) << row.name;
        w.release(row.decimalKey.keyCode);
        EXPECT_FALSE(w.isDefault(Button::Command12)) << row.name;
        w.typeOnKeypad("5+1");
        w.pressEnter();
        EXPECT_EQ(w.displayUtf8(), "2.5") << row.name;
    }
    // On the main keyboard a comma is dropped instead of read as a point, so "1,5" leaves 15.
    HeadlessWindow w;
    w.type("1,5");
    EXPECT_EQ(w.displayUtf8(), "15");
}

// On a filled display the count is what the point key found before it acted, not what it left. An
// emptied display, which the key turns into "0.", ends with a count of 1.
TEST(Keystroke, point_key_leaves_the_count_of_its_scan) {
    HeadlessWindow w;
    w.type("5\b."); // the display was empty
    EXPECT_EQ(w.displayUtf8(), "0.");
    EXPECT_EQ(w.state().pointCount, 1);

    w.pressEsc();
    w.type("12.");
    // The key found no point in "12", so the count is 0 although the display now ends in one. The
    // next point key finds the one in "12.5" and the count becomes 1.
    EXPECT_EQ(w.state().pointCount, 0);
    w.type("5.");
    EXPECT_EQ(w.state().pointCount, 1);
}

// The point key has begun an entry, yet resultShown stays 1, so that flag doesn't prove that the
// display still holds a result. This agrees with the table row in which Backspace leaves "0.5"
// alone after 7+ and .5 are typed.
TEST(Keystroke, point_key_after_an_operator_keeps_result_shown) {
    HeadlessWindow w;
    w.type("7+.");
    EXPECT_EQ(w.displayUtf8(), "0.");
    EXPECT_EQ(w.state().resultShown, 1);
    EXPECT_EQ(w.state().startNewEntry, 0);
}

// The point button works from the flag pointEntered, not from the text. Backspace turns "12." into
// "12" and then "1", but the flag stays 1, so a further click on the point button adds nothing
// even though no point is shown.
TEST(Keystroke, point_and_backspace_keys_leave_the_point_flag_alone) {
    HeadlessWindow w;
    clickButtons(w, "12.");
    w.clickDisplay();
    w.pressBackspace();
    EXPECT_EQ(w.displayUtf8(), "1");
    EXPECT_EQ(w.state().pointEntered, 1);
    clickButtons(w, ".");
    EXPECT_EQ(w.displayUtf8(), "1");
}

TEST(Keystroke, digit_goes_in_at_the_caret_and_backspace_acts_at_the_end) {
    HeadlessWindow w;
    clickButtons(w, "12");
    // The caret goes between the 1 and the 2, so the typed 5 gives 152.
    w.clickDisplay(1);
    w.type("5");
    EXPECT_EQ(w.displayUtf8(), "152");
    // With the caret at the start, an ordinary text box would have nothing to delete. Backspace
    // still takes the last character, so 152 becomes 15.
    w.key({vk::home, std::nullopt});
    w.pressBackspace();
    EXPECT_EQ(w.displayUtf8(), "15");
}

TEST(Keystroke, keys_without_a_character_move_the_caret_and_delete_forward) {
    HeadlessWindow w;
    clickButtons(w, "123");
    // The second argument counts repeats after the first press, so the caret moves two places
    // left, from behind the 3 to behind the 1. Delete then removes the 2.
    w.key({vk::left, std::nullopt}, 1);
    w.key({vk::del, std::nullopt});
    EXPECT_EQ(w.displayUtf8(), "13");
    w.key({vk::end, std::nullopt});
    w.type("4");
    EXPECT_EQ(w.displayUtf8(), "134");
}

TEST(Keystroke, held_digit_repeats) {
    HeadlessWindow w;
    // One press and three repeats enter four digits.
    w.key(mainKey('5'), 3);
    EXPECT_EQ(w.displayUtf8(), "5555");
}

// Esc ends the chain and empties the accumulator but leaves resultShown at 1, so code that reads
// this flag can't take Esc as a full return to the starting state.
TEST(Keystroke, esc_resets_the_chain_but_not_result_shown) {
    HeadlessWindow w;
    w.type("7+3+");
    w.pressEsc();
    EXPECT_EQ(w.state().operatorArmed, 0);
    EXPECT_TRUE(w.state().accumulatorText.empty());
    EXPECT_EQ(w.state().resultShown, 1);
    // The caret stands behind the single "0" that Esc puts in the display.
    EXPECT_EQ(w.caret(), 1u);
}

// Unlike an overflow, a division by zero leaves the keypad usable. The chain is gone, so the next
// digit simply replaces the message.
TEST(Keystroke, division_by_zero_resets_the_chain_and_keeps_the_keypad) {
    HeadlessWindow w;
    w.type("8/0\n");
    EXPECT_EQ(w.state().operatorArmed, 0);
    EXPECT_EQ(w.state().startNewEntry, 0);
    EXPECT_TRUE(keypadUnlocked(w));
}

TEST(Keystroke, keypad_keys_enter_like_the_main_keyboard) {
    HeadlessWindow w;
    // Left to right this is 12.5*2 = 25, 25-1 = 24 and 24/2 = 12; with precedence it would be
    // 24.5.
    w.typeOnKeypad("12.5*2-1/2");
    w.key(keypadKey('\n'));
    EXPECT_EQ(w.displayUtf8(), "12");
}

struct HighlightCase {
    const char* name;
    Keystroke key;
    // Empty when the key must highlight no button.
    std::optional<Button> highlighted;
};

void PrintTo(const HighlightCase& c, std::ostream* out) {
    *out << c.name;
}

class HeldKey : public testing::TestWithParam<HighlightCase> {};

TEST_P(HeldKey, highlights_its_button_until_released) {
    HeadlessWindow w;
    w.press(GetParam().key);
    for (Button b : allButtons) {
        // An empty optional equals no button, so for such rows this line requires each button to
        // be unmarked. For the others it also catches a mark on a wrong button.
        EXPECT_EQ(w.isDefault(b), GetParam().highlighted == b) << "Command" << buttonNumber(b);
    }
    w.release(GetParam().key.keyCode);
    for (Button b : allButtons) {
        EXPECT_FALSE(w.isDefault(b)) << "Command" << buttonNumber(b);
    }
}

// Digits, operators and the point highlight a button only from the keypad; the main-keyboard rows
// for 7, + and the point expect none. Esc, Enter and Backspace highlight theirs from the main
// keyboard.
INSTANTIATE_TEST_SUITE_P(
    Highlight, HeldKey,
    testing::Values(HighlightCase{"keypad_0", keypadKey('0'), Button::Command10},
                    HighlightCase{"keypad_1", keypadKey('1'), Button::Command1},
                    HighlightCase{"keypad_9", keypadKey('9'), Button::Command9},
                    HighlightCase{"keypad_point", keypadKey('.'), Button::Command12},
                    HighlightCase{"keypad_plus", keypadKey('+'), Button::Command15},
                    HighlightCase{"keypad_minus", keypadKey('-'), Button::Command14},
                    HighlightCase{"keypad_times", keypadKey('*'), Button::Command18},
                    HighlightCase{"keypad_divide", keypadKey('/'), Button::Command17},
                    HighlightCase{"esc", mainKey('\x1b'), Button::Command13},
                    HighlightCase{"enter", mainKey('\n'), Button::Command19},
                    HighlightCase{"backspace", mainKey('\b'), Button::Command16},
                    HighlightCase{"main_digit", mainKey('7'), std::nullopt},
                    HighlightCase{"main_plus", mainKey('+'), std::nullopt},
                    HighlightCase{"main_point", mainKey('.'), std::nullopt},
                    HighlightCase{"letter", mainKey('a'), std::nullopt},
                    HighlightCase{"shift", Keystroke{vk::shift, std::nullopt}, std::nullopt},
                    HighlightCase{"arrow", Keystroke{vk::left, std::nullopt}, std::nullopt}),
    rowName);

TEST(Highlight, one_button_bears_the_mark_at_a_time) {
    HeadlessWindow w;
    w.press(keypadKey('7'));
    // The 7 is still held here: the second press has to move the mark without waiting for a
    // release.
    w.press(keypadKey('8'));
    EXPECT_FALSE(w.isDefault(Button::Command7));
    EXPECT_TRUE(w.isDefault(Button::Command8));
}

TEST(Highlight, works_while_locked) {
    HeadlessWindow w;
    // The second X evaluates the product, which overflows and locks the keypad.
    clickButtons(w, "99999999X99999999X");
    w.press(keypadKey('5'));
    EXPECT_TRUE(w.isDefault(Button::Command5));
    w.release(keypadKey('5').keyCode);
    EXPECT_FALSE(w.isDefault(Button::Command5));
    EXPECT_TRUE(keypadLocked(w));
}

TEST(Highlight, enter_highlights_equals_and_its_release_clears_it) {
    HeadlessWindow w;
    w.type("8/0");
    w.press(mainKey('\n'));
    EXPECT_TRUE(w.isDefault(Button::Command19));
    // The press alone evaluates the division. The release below may clear the highlight but must
    // leave the message standing.
    EXPECT_EQ(w.displayUtf8(), "CANNOT DIVIDE BY ZERO");
    w.release(vk::enter);
    EXPECT_FALSE(w.isDefault(Button::Command19));
    EXPECT_EQ(w.displayUtf8(), "CANNOT DIVIDE BY ZERO");
}

// A key that the display takes, typed while a button holds the focus, first gives the focus to
// the display (its GotFocus normalises it), then acts as typed there.
struct ButtonKeyCase {
    const char* name;
    const char* clicks; // "P" pastes `pasted`, "T" is Tab, the rest as in clickButtons
    // Left empty in rows whose clicks have no "P".
    const char* pasted;
    const char* keys; // typed on the main keyboard while a button holds the focus
    const char* display;
};

void PrintTo(const ButtonKeyCase& c, std::ostream* out) {
    *out << c.name;
}

class TypedOnAButton : public testing::TestWithParam<ButtonKeyCase> {};

TEST_P(TypedOnAButton, goes_to_the_display_with_the_focus) {
    const ButtonKeyCase& c = GetParam();
    HeadlessWindow w;
    // Steps are played one character at a time so that pastes and Tabs can fall anywhere among the
    // clicks.
    for (const char* step = c.clicks; *step != '\0'; ++step) {
        if (*step == 'P') {
            paste(w, c.pasted);
        } else if (*step == 'T') {
            w.tab();
        } else {
            clickButtons(w, std::string_view(step, 1));
        }
    }
    // If the display already had the focus, the row would test plain typing and could pass without
    // any focus change, so the test stops here.
    ASSERT_FALSE(w.displayHasFocus());
    w.type(c.keys);
    EXPECT_EQ(w.displayUtf8(), c.display);
    EXPECT_TRUE(w.displayHasFocus());
}

// A clicked "1." keeps its point through the focus change, so 5 makes 1.5, while a pasted "007" is
// first rewritten as 7 and then becomes 75. A pending 7+ survives the move as well, and 5 with
// Enter gives 12.
INSTANTIATE_TEST_SUITE_P(
    KeyOnAButton, TypedOnAButton,
    testing::Values(ButtonKeyCase{"digit_after_the_point_button", "1.", "", "5", "1.5"},
                    ButtonKeyCase{"operation_after_a_paste", "P", "40", "+2\n", "42"},
                    ButtonKeyCase{"pasted_text_is_normalised_first", "P", "007", "5", "75"},
                    ButtonKeyCase{"backspace_after_a_paste", "P", "123", "\b", "12"},
                    ButtonKeyCase{"digit_and_enter_on_a_tabbed_button", "T", "", "5\n", "5"},
                    ButtonKeyCase{"chain_finished_on_a_tabbed_button", "7+T", "", "5\n", "12"},
                    ButtonKeyCase{"esc_on_clear_while_locked", "99999999X99999999XT", "", "\x1b",
                                  "0"},
                    ButtonKeyCase{"esc_on_exit", "12TTTTTTTTTTTTTTTTTTTTTT", "", "\x1b", "0"}),
    rowName);

TEST(KeyOnAButton, space_presses_it_and_tab_walks_on) {
    HeadlessWindow w;
    w.tab();
    w.tab();
    EXPECT_EQ(w.focus(), HeadlessWindow::Control(Button::Command2));
    w.key(mainKey(' '));
    EXPECT_EQ(w.displayUtf8(), "2");
}

// The unchanged "007" is a second proof that the focus never reached the display, which would have
// rewritten it as 7.
TEST(KeyOnAButton, letters_and_caret_keys_stay_with_it) {
    HeadlessWindow w;
    paste(w, "007");
    w.type("a,");
    w.key({vk::left, std::nullopt});
    EXPECT_EQ(w.focus(), HeadlessWindow::Control(Button::Command21));
    EXPECT_EQ(w.displayUtf8(), "007");
}

TEST(KeyOnAButton, held_keypad_key_highlights_its_button_from_the_display) {
    HeadlessWindow w;
    w.tab();
    w.press(keypadKey('+'));
    EXPECT_TRUE(w.displayHasFocus());
    EXPECT_TRUE(w.isDefault(Button::Command15));
    w.release(vk::add);
    EXPECT_FALSE(w.isDefault(Button::Command15));
    w.tab();
    // The + pressed above left 0+ pending, so 3 and Enter give 0+3 = 3 and disarm the operator.
    w.typeOnKeypad("3\n");
    EXPECT_EQ(w.displayUtf8(), "3");
    EXPECT_EQ(w.state().operatorArmed, 0);
}

} // namespace
} // namespace vantrel
