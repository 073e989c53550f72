#pragma once

#include "tests/support/session_script.h"
#include "window/chords.h"
#include "window/headless/headless_window.h"

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::testing_session {

// What the parity tests share: a real window and the headless one are played the same sessions,
// event by event, and compared after each.

// What an event is, for a failure's message.
std::string describe(const SessionEvent& event);

// Why a session cannot be played alike on a window of `system`, or nullptr: a failing clipboard
// can be made on neither platform, and Wine's own faults and the system's loops are kept out of
// the Win32 window's sessions (which leave out the keys pressed with Alt).
const char* unplayable(const std::vector<SessionEvent>& session, WindowSystem system);

// A random session: 96 random bytes read as the fuzzer reads them, then what bytes seldom make
// mixed in at random places: the chords of both systems (Ctrl+C, Ctrl+Insert, Ctrl+V,
// Shift+Insert, Ctrl+Q) and Shift+Tab, after a paste that leaves a text on the clipboard.
std::vector<SessionEvent> randomSession(std::mt19937& random);

// The named sessions that the parity tests play besides the seeds.
std::vector<std::pair<std::string, std::vector<SessionEvent>>> paritySessions();

// Plays the session on `model` and, through `play`, on the real window, comparing the two after
// every event by `differences` (empty when they agree); tells the first event after which they
// differ, with what differs. A session ends when the model's window is closed.
std::optional<std::string>
playAlike(const std::vector<SessionEvent>& session, HeadlessWindow& model,
          const std::function<void(const SessionEvent&)>& play,
          const std::function<std::string(const HeadlessWindow&)>& differences);

} // namespace vantrel::testing_session
