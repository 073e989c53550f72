/*
 * Lets tests write sessions on the headless window as short strings, one character for each button
 * click. A table row can start from a pasted text, which displayAfter() puts on the display of a
 * new window before clicking its way through the rest.
 */
#include "tests/support/session_clicks.h"

#include "engine/engine.h"

#include <algorithm>
#include <stdexcept>

namespace vantrel::testing_session {

Button buttonFor(char c) {
    // '7' passes 7 to buttonFromNumber; '0' needs its own case because its button is Command10.
    if (c >= '1' && c <= '9') {
        return buttonFromNumber(c - '0');
    }
    switch (c) {
    case '0':
        return Button::Command10;
    case '~':
        return Button::Command11;
    case '.':
        return Button::Command12;
    case 'c':
        return Button::Command13;
    case '-':
        return Button::Command14;
    case '+':
        return Button::Command15;
    case '<':
        return Button::Command16;
    case '/':
        return Button::Command17;
    case 'X':
        return Button::Command18;
    case '=':
        return Button::Command19;
    case 'C':
        return Button::Command20;
    case 'P':
        return Button::Command21;
    case 'Q':
        return Button::Command22;
    default:
        // A mistyped character stops the test here, after the clicks before it have already run.
        throw std::invalid_argument(std::string("no button for ") + c);
    }
}

void clickButtons(HeadlessWindow& window, std::string_view sequence) {
    for (char c : sequence) {
        window.click(buttonFor(c));
    }
}

void paste(HeadlessWindow& window, std::string_view utf8) {
    window.setClipboard(textFromUtf8(utf8));
    window.click(Button::Command21);
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in PastedSession's
// namespace.
void PrintTo(const PastedSession& session, std::ostream* out) {
    *out << session.name;
}

std::string displayAfter(const PastedSession& session) {
    HeadlessWindow window;
    paste(window, session.pasted);
    clickButtons(window, session.clicks);
    return window.displayUtf8();
}

bool keypadLocked(const HeadlessWindow& window) {
    // This is not the opposite of keypadUnlocked(): with only part of the lock set disabled, both
    // are false.
    return std::none_of(lockSet.begin(), lockSet.end(),
                        [&](Button b) { return window.enabled(b); }) &&
           window.enabled(Button::Command13) && window.enabled(Button::Command22);
}

bool keypadUnlocked(const HeadlessWindow& window) {
    return std::all_of(allButtons.begin(), allButtons.end(),
                       [&](Button b) { return window.enabled(b); });
}

} // namespace vantrel::testing_session
