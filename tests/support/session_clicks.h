#pragma once

#include "window/headless/headless_window.h"

#include <ostream>
#include <string>
#include <string_view>

namespace vantrel::testing_session {

// The button that a character of a test's click sequence stands for: digits, ".", "+", "-", "X",
// "/", "=" and "c" as captioned; "~" is the sign change "- / +", "<" is "Back", "C" is "COPY", "P"
// is "PASTE" and "Q" is "EXIT".
Button buttonFor(char c);

// Clicks the buttons that `sequence` names, one after the other.
void clickButtons(HeadlessWindow& window, std::string_view sequence);

// Puts `text` on the clipboard and clicks "PASTE".
void paste(HeadlessWindow& window, std::string_view utf8);

// A row of a table of sessions that start from a pasted display: the display after the clicks.
struct PastedSession {
    const char* name;
    const char* pasted;
    const char* clicks;
    const char* display;
};

// A row's name in a test's failure message.
void PrintTo(const PastedSession& session, std::ostream* out);

std::string displayAfter(const PastedSession& session);

bool keypadLocked(const HeadlessWindow& window);
bool keypadUnlocked(const HeadlessWindow& window);

} // namespace vantrel::testing_session
