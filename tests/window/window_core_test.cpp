// The window core as a toolkit's controls see it: what it asks of them, in which order, for each
// event an adapter reports.

#include "display/virtual_key_codes.h"
#include "tests/support/table_rows.h"
#include "window/display_length.h"
#include "window/layout.h"
#include "window/window_core.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantrel {

namespace {

// Controls that do what they are told and write down each act; moving the focus to the display
// reports its arrival back, as Win32's SetFocus and Qt's setFocus do.
class RecordingControls final : public WindowControls {
public:
    WindowCore* core = nullptr;
    std::vector<std::string> acts;
    Text shown = U"0\r\n";

    Text text() const override { return shown; }
    void setText(const Text& t, bool emptyFirst) override {
        shown = t;
        acts.push_back((emptyFirst ? "empty, write " : "write ") + textToUtf8(t));
    }
    void setSelStart(std::size_t position) override {
        acts.push_back("caret " + std::to_string(position));
    }
    void focusControl(const FocusRecord::Control& to, FocusMove move) override {
        const Button* b = std::get_if<Button>(&to);
        acts.push_back("focus " + (b ? std::to_string(buttonNumber(*b)) : std::string("display")) +
                       (move == FocusMove::Program      ? ""
                        : move == FocusMove::TabForward ? " by tab"
                                                        : " by tab backwards"));
        core->focusArrived(to);
    }
    void setEnabled(Button b, bool enabled) override {
        acts.push_back((enabled ? "enable " : "disable ") + std::to_string(buttonNumber(b)));
    }
    void setDefault(Button b, bool isDefault) override {
        acts.push_back((isDefault ? "mark " : "unmark ") + std::to_string(buttonNumber(b)));
    }
    bool clearClipboard() override { return true; }
    bool putClipboardText(const Text&) override { return true; }
    std::optional<Text> clipboardText(std::size_t maxUnits) override {
        acts.push_back("read clipboard " + std::to_string(maxUnits));
        return std::nullopt;
    }
    void unload() override { acts.push_back("close"); }
    void announce(const Text& t) override { acts.push_back("announce " + textToUtf8(t)); }
};

class WindowCoreEvents : public ::testing::Test {
protected:
    WindowCoreEvents() : core(controls, WindowSystem::Linux) {
        controls.core = &core;
        core.load();
        core.shown();
        controls.acts.clear();
    }

    std::vector<std::string> actsOf(auto event) {
        controls.acts.clear();
        event();
        return controls.acts;
    }

    // The overflow lock, which disables every button but "c" and "EXIT": the release of a key
    // checks a display that overflows.
    void lock() {
        core.setText(U"1e5");
        core.keyUp('5');
    }

    RecordingControls controls;
    WindowCore core;
};

using Acts = std::vector<std::string>;

// Every window's display holds at most 32,767 characters, as a platform text box does: the core
// writes the first ones of a longer text, counting a character beyond the BMP as one, and a text
// that the display holds already is not written again.
TEST_F(WindowCoreEvents, writes_the_display_no_more_than_it_holds) {
    const std::size_t limit = layout::displayMaxLength;
    const Text wide(limit + 1, U'\U0001D7D8');
    core.setText(wide);
    EXPECT_EQ(controls.shown, wide.substr(0, limit));
    EXPECT_EQ(actsOf([&] { core.setText(wide); }), Acts{"caret 0"});

    Text digits(limit - 1, U'7');
    core.setText(digits);
    EXPECT_EQ(controls.shown, digits);
    digits += U"89";
    core.setText(digits);
    EXPECT_EQ(controls.shown, digits.substr(0, limit));
    EXPECT_EQ(controls.shown.back(), U'8');
}

TEST_F(WindowCoreEvents, a_click_focuses_the_button_before_its_click_writes_the_display) {
    const Acts acts = actsOf([&] { core.buttonActivated(Button::Command7); });
    ASSERT_FALSE(acts.empty());
    EXPECT_EQ(acts.front(), "focus 7");
    // The digit's Click writes it, then returns the focus to the display.
    const auto written = std::find(acts.begin(), acts.end(), "write 7");
    EXPECT_NE(std::find(written, acts.end(), "focus display"), acts.end());
    EXPECT_TRUE(core.displayHasFocus());
    EXPECT_EQ(controls.shown, U"7");
}

TEST_F(WindowCoreEvents, a_disabled_button_takes_neither_click_nor_chord_nor_focus) {
    lock();
    EXPECT_EQ(actsOf([&] { core.buttonActivated(Button::Command20); }), Acts{});
    EXPECT_EQ(actsOf([&] { EXPECT_EQ(core.key('C', 3, {.control = true}), KeyRoute::Taken); }),
              Acts{});
    EXPECT_EQ(actsOf([&] { core.focusPressed(Button::Command20); }), Acts{});
    core.focusArrived(Button::Command20);
    EXPECT_TRUE(core.displayHasFocus());
}

TEST_F(WindowCoreEvents, a_chord_runs_the_click_without_moving_the_focus_to_its_button) {
    core.buttonActivated(Button::Command5);
    core.buttonActivated(Button::Command21); // PASTE keeps the focus on its button
    // COPY's Click returns the focus to the display, whose GotFocus runs; "COPY" never holds it.
    EXPECT_EQ(actsOf([&] { core.key('C', 3, {.control = true}); }),
              (Acts{"focus display", "caret 0", "caret 1"}));
    EXPECT_TRUE(core.displayHasFocus());
}

// Keys that the display takes move the focus there from a button, as a click into it would,
// and GotFocus tidies the display; the others leave everything with the button.
struct KeyOnButtonRow {
    const char* name;
    std::int16_t keyCode;
    char16_t character;
    bool taken;
};

class KeyOnButton : public WindowCoreEvents,
                    public ::testing::WithParamInterface<KeyOnButtonRow> {};

TEST_P(KeyOnButton, moves_the_focus_to_the_display_if_the_display_takes_it) {
    const KeyOnButtonRow& row = GetParam();
    core.setText(U"007");
    core.buttonActivated(Button::Command21); // PASTE keeps the focus on its button
    const Acts acts = actsOf([&] {
        EXPECT_EQ(core.key(row.keyCode, row.character, {}),
                  row.taken ? KeyRoute::ToDisplay : KeyRoute::ToButton);
    });
    EXPECT_EQ(core.displayHasFocus(), row.taken);
    EXPECT_EQ(acts, row.taken ? (Acts{"focus display", "write 7", "caret 0", "caret 1"}) : Acts{});
}

INSTANTIATE_TEST_SUITE_P(WindowCoreEvents, KeyOnButton,
                         ::testing::Values(KeyOnButtonRow{"digit", '5', u'5', true},
                                           KeyOnButtonRow{"point", vk::oemPeriod, u'.', true},
                                           KeyOnButtonRow{"plus", vk::oemPlus, u'+', true},
                                           KeyOnButtonRow{"star", '8', u'*', true},
                                           KeyOnButtonRow{"Enter", vk::enter, u'\r', true},
                                           KeyOnButtonRow{"Backspace", vk::back, u'\b', true},
                                           KeyOnButtonRow{"Esc", vk::escape, u'\x1b', true},
                                           KeyOnButtonRow{"keypad_7", vk::numpad0 + 7, u'7', true},
                                           KeyOnButtonRow{"keypad_decimal_typing_a_comma",
                                                          vk::decimal, u',', true},
                                           KeyOnButtonRow{"keypad_divide", vk::divide, u'/', true},
                                           KeyOnButtonRow{"space", vk::space, u' ', false},
                                           KeyOnButtonRow{"letter", 'A', u'a', false},
                                           KeyOnButtonRow{"main_comma", vk::oemComma, u',', false},
                                           KeyOnButtonRow{"arrow", vk::left, 0, false},
                                           KeyOnButtonRow{"control_V", 'V', u'\x16', false},
                                           KeyOnButtonRow{"Ctrl_2", '2', 0, false}),
                         testing_session::rowName);

// With the display holding the focus there is no button to take a key from.
TEST_F(WindowCoreEvents, a_key_reaches_no_button_while_the_display_holds_the_focus) {
    EXPECT_EQ(actsOf([&] { EXPECT_EQ(core.key('A', u'a', {}), KeyRoute::ToDisplay); }), Acts{});
}

TEST_F(WindowCoreEvents, a_chord_runs_wherever_the_focus_is_and_wins_over_a_key_on_a_button) {
    core.buttonActivated(Button::Command5);
    core.buttonActivated(Button::Command21); // PASTE keeps the focus on its button
    // A chord whose key would type a character that the display takes stays out of the display.
    EXPECT_EQ(actsOf([&] { EXPECT_EQ(core.key('V', u'7', {.control = true}), KeyRoute::Taken); }),
              Acts{"read clipboard 65534"});
    EXPECT_EQ(core.focusedButton(), Button::Command21);
    EXPECT_EQ(actsOf([&] { EXPECT_EQ(core.key('V', u'v', {}), KeyRoute::ToButton); }), Acts{});
    // Shift+Insert is PASTE too; Ctrl+Insert is COPY, which gives the display the focus.
    EXPECT_EQ(actsOf([&] { core.key(vk::insert, 0, {.shift = true}); }),
              Acts{"read clipboard 65534"});
    EXPECT_EQ(actsOf([&] {
                  EXPECT_EQ(core.key(vk::insert, 0, {.control = true}), KeyRoute::Taken);
              }).front(),
              "focus display");
    // In the display a chord is taken as well, and a key that is none goes to the display.
    EXPECT_EQ(actsOf([&] { EXPECT_EQ(core.key('V', 22, {.control = true}), KeyRoute::Taken); }),
              Acts{"read clipboard 65534"});
    EXPECT_EQ(core.key('V', u'V', {.shift = true}), KeyRoute::ToDisplay);
    // Ctrl+Q is EXIT in a window on Linux.
    EXPECT_EQ(actsOf([&] { EXPECT_EQ(core.key('Q', 17, {.control = true}), KeyRoute::Taken); }),
              Acts{"close"});
}

TEST_F(WindowCoreEvents, a_chord_of_the_other_system_is_no_chord) {
    WindowCore windows(controls, WindowSystem::Windows);
    EXPECT_EQ(
        actsOf([&] { EXPECT_EQ(windows.key('Q', 17, {.control = true}), KeyRoute::ToDisplay); }),
        Acts{});
    EXPECT_FALSE(windows.unloaded());
}

// A long old text is emptied before the display takes the new text's font; a shorter one is not.
TEST_F(WindowCoreEvents, tells_the_display_to_empty_itself_first_after_a_long_text) {
    core.setText(Text(longDisplayText, U'7'));
    EXPECT_EQ(actsOf([&] { core.setText(U"8"); }), (Acts{"write 8", "caret 0"}));
    core.setText(Text(longDisplayText + 1, U'7'));
    EXPECT_EQ(actsOf([&] { core.setText(U"8"); }), (Acts{"empty, write 8", "caret 0"}));
}

// PASTE reads no more of the clipboard than twice the characters that the display keeps.
TEST_F(WindowCoreEvents, a_paste_reads_the_clipboard_within_the_display_s_bound) {
    const Acts acts = actsOf([&] { core.buttonActivated(Button::Command21); });
    EXPECT_NE(std::find(acts.begin(), acts.end(),
                        "read clipboard " + std::to_string(2 * layout::displayMaxLength)),
              acts.end());
}

TEST_F(WindowCoreEvents, writing_the_text_the_display_holds_changes_nothing_but_the_caret) {
    EXPECT_EQ(actsOf([&] { core.setText(U"12"); }), (Acts{"write 12", "caret 0"}));
    EXPECT_EQ(actsOf([&] { core.setText(U"12"); }), Acts{"caret 0"});
}

// The keypad's highlight marks the key's button while it is held.
TEST_F(WindowCoreEvents, one_default_mark_displaces_the_other_on_the_controls) {
    std::int16_t add = vk::add;
    EXPECT_EQ(actsOf([&] { core.keyDown(add); }), Acts{"mark 15"});
    std::int16_t subtract = vk::subtract;
    EXPECT_EQ(actsOf([&] { core.keyDown(subtract); }), (Acts{"unmark 15", "mark 14"}));
    EXPECT_TRUE(core.isDefault(Button::Command14));
    EXPECT_FALSE(core.isDefault(Button::Command15));
}

// Tab is taken wherever the focus is, with whatever else is held; Shift turns it backwards.
TEST_F(WindowCoreEvents, tab_walks_the_enabled_stops_and_says_it_moves_by_the_keyboard) {
    EXPECT_EQ(actsOf([&] { EXPECT_EQ(core.key(vk::tab, 9, {}), KeyRoute::Taken); }),
              Acts{"focus 1 by tab"});
    EXPECT_EQ(actsOf([&] { core.key(vk::tab, 9, {.shift = true}); }).front(),
              "focus display by tab backwards");
    EXPECT_TRUE(core.displayHasFocus());
    // Locked, only "c" and "EXIT" are stops besides the display.
    lock();
    EXPECT_EQ(actsOf([&] { core.key(vk::tab, 9, {}); }), Acts{"focus 13 by tab"});
    EXPECT_EQ(actsOf([&] { core.key(vk::tab, 0, {.control = true, .shift = true}); }).front(),
              "focus display by tab backwards");
    EXPECT_EQ(actsOf([&] { core.key(vk::tab, 9, {.shift = true}); }),
              Acts{"focus 22 by tab backwards"});
}

TEST_F(WindowCoreEvents, the_display_arrives_once_however_the_toolkit_reports_it) {
    core.focusArrived(Button::Command9);
    // The toolkit's own report of the arrival runs GotFocus, which puts the caret after the "0"
    // (the text is unchanged, so nothing is written); the press that the display reports too
    // only moves the toolkit's focus.
    EXPECT_EQ(actsOf([&] { core.focusArrived(WindowCore::DisplayFocus{}); }),
              (Acts{"caret 0", "caret 1"}));
    EXPECT_EQ(actsOf([&] { core.focusPressed(WindowCore::DisplayFocus{}); }),
              Acts{"focus display"});
    EXPECT_EQ(actsOf([&] { core.focusArrived(WindowCore::DisplayFocus{}); }), Acts{});
}

// A window that becomes active again gives the focus back as the record says: to the button that
// held it, with nothing raised; to the display, with nothing raised, when it held the focus. (The
// lock, which disables buttons, gives the display the focus first.)
TEST_F(WindowCoreEvents, activation_returns_the_focus_to_the_recorded_control) {
    core.focusArrived(Button::Command9);
    EXPECT_EQ(actsOf([&] { core.activated(); }), Acts{"focus 9"});
    EXPECT_EQ(core.focusedButton(), Button::Command9);

    lock();
    EXPECT_TRUE(core.displayHasFocus());
    EXPECT_EQ(actsOf([&] { core.activated(); }), Acts{"focus display"});
}

// The first show gives the display the focus, and its GotFocus runs; an activation before it, and
// a show after it, change nothing.
TEST_F(WindowCoreEvents, the_display_takes_the_focus_at_the_first_show_only) {
    WindowCore opening(controls, WindowSystem::Linux);
    controls.core = &opening;
    opening.load();
    EXPECT_EQ(actsOf([&] { opening.activated(); }), Acts{});
    EXPECT_FALSE(opening.displayHasFocus());
    const Acts first = actsOf([&] { opening.shown(); });
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), "focus display");
    EXPECT_TRUE(opening.displayHasFocus());
    opening.buttonActivated(Button::Command21); // PASTE keeps the focus on its button
    EXPECT_EQ(actsOf([&] { opening.shown(); }), Acts{});
    EXPECT_EQ(opening.focusedButton(), Button::Command21);
}

TEST_F(WindowCoreEvents, the_keypad_decimal_key_reaches_the_form_as_the_point) {
    std::int16_t keyCode = vk::separator;
    core.keyDown(keyCode);
    EXPECT_EQ(keyCode, vk::decimal);
    EXPECT_TRUE(core.isDefault(Button::Command12));
    std::int16_t keyAscii = ',';
    core.keyPress(vk::separator, keyAscii);
    core.keyUp(vk::separator);
    EXPECT_FALSE(core.isDefault(Button::Command12));
    EXPECT_EQ(controls.shown, U"0.");
    // The main keyboard's comma is no point.
    keyCode = vk::oemComma;
    core.keyDown(keyCode);
    keyAscii = ',';
    core.keyPress(vk::oemComma, keyAscii);
    EXPECT_EQ(keyAscii, 0);
}

TEST_F(WindowCoreEvents, the_release_of_tab_raises_no_key_up) {
    // A display that the overflow check of a KeyUp would lock.
    core.setText(U"1e5");
    EXPECT_EQ(actsOf([&] { core.keyUp(vk::tab); }), Acts{});
    // The release of another key runs the overflow check, which locks the display.
    const Acts released = actsOf([&] { core.keyUp('5'); });
    ASSERT_FALSE(released.empty());
    EXPECT_EQ(released.front(), "write OVERLFLOW");
    EXPECT_FALSE(core.enabled(Button::Command1));
}

TEST_F(WindowCoreEvents, a_change_that_no_focus_return_tells_is_announced_once_it_is_written) {
    core.buttonActivated(Button::Command5);
    // The point's Click keeps the focus at its button.
    const Acts acts = actsOf([&] { core.buttonActivated(Button::Command12); });
    ASSERT_FALSE(acts.empty());
    EXPECT_EQ(acts.back(), "announce 5.");
    EXPECT_EQ(std::count_if(acts.begin(), acts.end(),
                            [](const std::string& act) { return act.starts_with("announce"); }),
              1);
    // "c" returns the focus, whose arrival has the display read out: nothing is announced.
    const Acts cleared = actsOf([&] { core.buttonActivated(Button::Command13); });
    EXPECT_EQ(std::count_if(cleared.begin(), cleared.end(),
                            [](const std::string& act) { return act.starts_with("announce"); }),
              0);
}

TEST_F(WindowCoreEvents, exit_closes_the_window_and_no_event_reaches_the_form_after) {
    EXPECT_EQ(actsOf([&] { core.buttonActivated(Button::Command22); }),
              (Acts{"focus 22", "close"}));
    EXPECT_TRUE(core.unloaded());
    std::int16_t keyAscii = '5';
    core.keyPress(0, keyAscii);
    EXPECT_EQ(keyAscii, 0);
}

} // namespace
} // namespace vantrel
