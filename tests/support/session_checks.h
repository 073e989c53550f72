#pragma once

#include "engine/engine_state.h"
#include "engine/text.h"
#include "engine/toolkit.h"
#include "tests/support/session_script.h"

#include <array>
#include <optional>
#include <string>

namespace vantrel::testing_session {

// What must hold after every event of any session, whatever the user clicked, typed or pasted:
//  - every flag of EngineState is 0 or 1, at most one operation is pending, and operatorArmed is 1
//    exactly when one is;
//  - "c" and "EXIT" are enabled, and the lock set is disabled exactly while the display reads
//    "OVERLFLOW"; a pasted text stands unchecked until the focus next returns to the display;
//  - when the focus has just returned, the display holds at most 15 characters, unless it reads
//    "OVERLFLOW" or "CANNOT DIVIDE BY ZERO", or a key typed on a button has acted after the
//    return, as typed in the display.
class SessionChecker {
public:
    // Called after each event with what the window then shows; tells the first rule broken.
    std::optional<std::string> check(const EngineState& state, const Text& display,
                                     const std::array<bool, buttonCount>& enabled,
                                     const EventOutcome& outcome);

private:
    bool pasteUnchecked_ = false;
};

// Whether two windows' engines are in the same state, field by field, as the parity tests compare
// a real window with the headless one.
bool sameEngineState(const EngineState& a, const EngineState& b);

// The enabled marks of the headless window's buttons, by index (Command1 first).
std::array<bool, buttonCount> enabledMarks(const HeadlessWindow& window);

// Plays the session on a new headless window, checking after every event; tells the first rule
// broken, with the number of the event that broke it.
std::optional<std::string> playChecked(const std::vector<SessionEvent>& session);

} // namespace vantrel::testing_session
