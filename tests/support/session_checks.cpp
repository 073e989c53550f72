/*
 * Checks a window's engine state, display and enabled buttons against the session rules after each
 * event, and describes the first rule broken. playChecked() drives a headless window through a
 * session this way, while other callers can hand a SessionChecker the same values from another
 * window. The checker carries one fact from call to call, whether a pasted text still stands
 * unchecked, so each session needs its own checker and has to report its events in order.
 */
#include "tests/support/session_checks.h"

#include "engine/engine.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace vantrel::testing_session {
namespace {

constexpr std::size_t focusReturnLengthLimit = 15;

bool isFlag(std::int32_t value) {
    return value == 0 || value == 1;
}

std::optional<std::string> brokenStateInvariant(const EngineState& s) {
    const std::array<std::pair<const char*, std::int32_t>, 8> flags = {{
        {"pointEntered", s.pointEntered},
        {"resultShown", s.resultShown},
        {"startNewEntry", s.startNewEntry},
        {"operatorArmed", s.operatorArmed},
        {"pendingSubtract", s.pendingSubtract},
        {"pendingAdd", s.pendingAdd},
        {"pendingDivide", s.pendingDivide},
        {"pendingMultiply", s.pendingMultiply},
    }};
    for (const auto& [name, value] : flags) {
        if (!isFlag(value)) {
            return std::string(name) + " is " + std::to_string(value);
        }
    }
    // The flags are known to be 0 or 1 here, so the sum counts the pending operations; unchecked
    // values such as 2 and -1 could add up to a harmless-looking 1.
    const int pending = s.pendingSubtract + s.pendingAdd + s.pendingDivide + s.pendingMultiply;
    if (pending > 1) {
        return std::to_string(pending) + " operations pending";
    }
    if (s.operatorArmed != pending) {
        return "operatorArmed is " + std::to_string(s.operatorArmed) + " with " +
               std::to_string(pending) + " operations pending";
    }
    return std::nullopt;
}

std::string quoted(const Text& display) {
    constexpr std::size_t shown = 40;
    // The cut is made in characters before the conversion, so no UTF-8 sequence is split. A
    // display of 50 characters shows its first 40, then "... (50 characters)".
    std::string text = textToUtf8(display.substr(0, shown));
    if (display.size() > shown) {
        text += "... (" + std::to_string(display.size()) + " characters)";
    }
    return "\"" + text + "\"";
}

} // namespace

// A field takes part only if it is listed in both ties, at the same place in each.
bool sameEngineState(const EngineState& a, const EngineState& b) {
    return std::tie(a.pointEntered, a.resultShown, a.accumulatorText, a.operandText,
                    a.startNewEntry, a.pointCount, a.operatorArmed, a.pendingSubtract, a.pendingAdd,
                    a.pendingDivide, a.pendingMultiply) ==
           std::tie(b.pointEntered, b.resultShown, b.accumulatorText, b.operandText,
                    b.startNewEntry, b.pointCount, b.operatorArmed, b.pendingSubtract, b.pendingAdd,
                    b.pendingDivide, b.pendingMultiply);
}

std::optional<std::string> SessionChecker::check(const EngineState& state, const Text& display,
                                                 const std::array<bool, buttonCount>& enabled,
                                                 const EventOutcome& outcome) {
    // The paste is tested first: a click on "PASTE" that also brings the focus back still leaves
    // the text unchecked, and only a later return without a paste ends that.
    if (outcome.pasted) {
        pasteUnchecked_ = true;
    } else if (outcome.focusReturned) {
        pasteUnchecked_ = false;
    }
    if (auto broken = brokenStateInvariant(state)) {
        return broken;
    }
    const auto isEnabled = [&](Button b) { return enabled[buttonIndex(b)]; };
    if (!isEnabled(Button::Command13) || !isEnabled(Button::Command22)) {
        return std::string("\"c\" or \"EXIT\" is disabled");
    }
    const auto lockedCount =
        std::count_if(lockSet.begin(), lockSet.end(), [&](Button b) { return !isEnabled(b); });
    // The lock set goes all together or not at all, so past this test a count other than 0 means
    // locked.
    if (lockedCount != 0 && lockedCount != static_cast<long>(lockSet.size())) {
        return std::to_string(lockedCount) + " buttons of the lock set are disabled";
    }
    // Both sides must agree: locked with the overflow message, or unlocked with another text.
    // After a paste the display may hold that message without a lock, hence the exemption.
    if (!pasteUnchecked_ && (lockedCount != 0) != (display == overflowMessage)) {
        return std::string(lockedCount != 0 ? "keypad locked" : "keypad unlocked") +
               " with the display " + quoted(display);
    }
    // Unlike the lock rule, this one applies to a paste too: 15 characters pass, 16 fail.
    if (outcome.focusReturned && !outcome.keyAfterFocusReturn &&
        display.size() > focusReturnLengthLimit && display != overflowMessage &&
        display != divideByZeroMessage) {
        return "the focus returned to the display " + quoted(display);
    }
    return std::nullopt;
}

std::array<bool, buttonCount> enabledMarks(const HeadlessWindow& window) {
    std::array<bool, buttonCount> marks{};
    for (Button b : allButtons) {
        marks[buttonIndex(b)] = window.enabled(b);
    }
    return marks;
}

std::optional<std::string> playChecked(const std::vector<SessionEvent>& session) {
    HeadlessWindow window;
    SessionChecker checker;
    // Start-up is checked as if the focus had just returned, so the length rule covers the first
    // display as well.
    if (auto broken =
            checker.check(window.state(), window.display(), enabledMarks(window), {true, false})) {
        return "at start-up: " + *broken;
    }
    for (std::size_t i = 0; i < session.size(); ++i) {
        const EventOutcome outcome = play(window, session[i]);
        if (auto broken =
                checker.check(window.state(), window.display(), enabledMarks(window), outcome)) {
            return "after event " + std::to_string(i + 1) + ": " + *broken;
        }
        // The event that unloads the window is still checked; the events after it are not played.
        if (window.unloaded()) {
            break;
        }
    }
    return std::nullopt;
}

} // namespace vantrel::testing_session
