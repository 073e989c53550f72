/*
 * Checks which texts the headless window announces in answer to a single user action. Each row
 * brings a new window into a state by clicks and then by typing, performs its action, and lists
 * the announcements expected from it. The test notes how long the window's list of announcements
 * is before the action and compares what was added after that point, so the lead-up does not
 * count. A last test covers the window's opening, which the rows leave out for the same reason.
 */
#include "tests/support/session_clicks.h"
#include "tests/support/table_rows.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace vantrel {
namespace {

using namespace testing_session;

// What a user does, after a session that leads up to it, and what the window announces then.
struct AnnouncedCase {
    // Also goes into the test's name, so it must be unique among the rows and hold nothing but
    // letters, digits and underscores.
    const char* name;
    // One character for each button, clicked before anything is typed. The multiply button is "X"
    // here, while the same key is "*" in the typed text.
    const char* clicked;
    // Typed after the clicks; "\n" stands for Enter, so "7*6\n" leaves a result in the display.
    const char* typed;
    // A plain function pointer, so a row's lambda cannot capture anything.
    void (*action)(HeadlessWindow&);
    // The texts in order. An empty list demands silence.
    std::vector<std::string> announced;
};

// GoogleTest finds this by the type's namespace and prints the row's name in a failure instead of
// its raw bytes.
void PrintTo(const AnnouncedCase& c, std::ostream* out) {
    *out << c.name;
}

class AnnouncedAction : public testing::TestWithParam<AnnouncedCase> {};

TEST_P(AnnouncedAction, is_heard_once) {
    const AnnouncedCase& c = GetParam();
    HeadlessWindow w;
    clickButtons(w, c.clicked);
    w.type(c.typed);
    // Taken after the lead-up: in "esc_after_a_result" whatever "7*6\n" announced lies before this
    // point, and "0" is expected after it.
    const std::size_t before = w.announcements().size();
    c.action(w);
    std::vector<std::string> announced;
    for (std::size_t i = before; i < w.announcements().size(); ++i) {
        announced.push_back(textToUtf8(w.announcements()[i]));
    }
    // Comparing the whole list makes a missing text, an extra one and the same text twice all
    // fail.
    EXPECT_EQ(announced, c.announced);
}

// A chord gives the key and the character it types. Ctrl with a letter types the letter's code
// less 64, so C, 67, comes as 3.
void copyChord(HeadlessWindow& w) {
    w.chord(vk::control, {'C', 3});
}

void enter(HeadlessWindow& w) {
    w.pressEnter();
}

// Many rows are best read against a neighbour. A typed digit expects silence, but a typed point
// expects "4."; a click on equals after 7X6 expects "42", but the same click after a Tab expects
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Announcement, AnnouncedAction,
    testing::Values(
        AnnouncedCase{"enter_result", "", "12+3", enter, {"15"}},
        AnnouncedCase{
            "operator_key_result", "", "12+3", [](HeadlessWindow& w) { w.type("+"); }, {"15"}},
        AnnouncedCase{"division_by_zero_by_enter", "", "8/0", enter, {"CANNOT DIVIDE BY ZERO"}},
        AnnouncedCase{
            "esc_after_a_result", "", "7*6\n", [](HeadlessWindow& w) { w.pressEsc(); }, {"0"}},
        AnnouncedCase{
            "esc_on_zero_is_no_change", "", "", [](HeadlessWindow& w) { w.pressEsc(); }, {}},
        AnnouncedCase{"backspace", "", "45", [](HeadlessWindow& w) { w.pressBackspace(); }, {"4"}},
        AnnouncedCase{"typed_point", "", "4", [](HeadlessWindow& w) { w.type("."); }, {"4."}},
        AnnouncedCase{"typed_digit_is_echoed", "", "4", [](HeadlessWindow& w) { w.type("5"); }, {}},
        AnnouncedCase{"digit_starting_a_new_entry_is_echoed",
                      "",
                      "7*6\n",
                      [](HeadlessWindow& w) { w.type("5"); },
                      {}},
        AnnouncedCase{
            "rejected_letter_emptying_a_zero", "", "", [](HeadlessWindow& w) { w.type("a"); }, {}},
        AnnouncedCase{"click_equals_after_clicks",
                      "7X6",
                      "",
                      [](HeadlessWindow& w) { w.click(Button::Command19); },
                      {"42"}},
        AnnouncedCase{"click_equals_after_a_typed_entry",
                      "",
                      "7*6",
                      [](HeadlessWindow& w) { w.click(Button::Command19); },
                      {"42"}},
        AnnouncedCase{"click_c_after_a_result",
                      "7X6=",
                      "",
                      [](HeadlessWindow& w) { w.click(Button::Command13); },
                      {"0"}},
        AnnouncedCase{"click_changing_nothing",
                      "7",
                      "",
                      [](HeadlessWindow& w) { w.click(Button::Command18); },
                      {}},
        AnnouncedCase{"space_on_a_tabbed_button_read_as_the_focus_returns",
                      "7X6",
                      "",
                      [](HeadlessWindow& w) {
                          w.tab();
                          w.type(" ");
                      },
                      {}},
        AnnouncedCase{"click_while_a_tabbed_button_holds_the_focus_read_as_it_returns",
                      "7X6",
                      "",
                      [](HeadlessWindow& w) {
                          // The Tab is the one difference from "click_equals_after_clicks". It
                          // puts the focus on a button, and the result is then read as the focus
                          // comes back to the display, so an announcement would say it twice.
                          w.tab();
                          w.click(Button::Command19);
                      },
                      {}},
        AnnouncedCase{
            "point_button", "2", "", [](HeadlessWindow& w) { w.click(Button::Command12); }, {"2."}},
        AnnouncedCase{"paste_button", "", "", [](HeadlessWindow& w) { paste(w, "3.5"); }, {"3.5"}},
        AnnouncedCase{"paste_chord_in_the_display",
                      "",
                      "",
                      [](HeadlessWindow& w) {
                          // Part of the action, so an announcement made by filling the clipboard
                          // would fail the row too. The 22 below is V, 86, less 64.
                          w.setClipboard(Text(U"8"));
                          w.chord(vk::control, {'V', 22});
                      },
                      {"8"}},
        AnnouncedCase{"division_by_zero_by_equals",
                      "8/0",
                      "",
                      [](HeadlessWindow& w) { w.click(Button::Command19); },
                      {"CANNOT DIVIDE BY ZERO"}},
        AnnouncedCase{"into_the_display_after_a_paste",
                      "",
                      "",
                      [](HeadlessWindow& w) {
                          // Both steps lie within the action: the paste accounts for the one
                          // "2E5", and the click into the display must not add a second.
                          paste(w, "2E5");
                          w.clickDisplay();
                      },
                      {"2E5"}},
        AnnouncedCase{"copy_chord_changes_nothing", "12", "", copyChord, {}},
        AnnouncedCase{"exit", "12", "", [](HeadlessWindow& w) { w.click(Button::Command22); }, {}}),
    rowName);

// The rows start counting after the window exists, so an announcement made while it opens would go
// unnoticed there.
TEST(Announcement, nothing_as_the_window_opens) {
    HeadlessWindow w;
    EXPECT_TRUE(w.announcements().empty());
}

} // namespace
} // namespace vantrel
