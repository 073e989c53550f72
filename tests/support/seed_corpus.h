#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::testing_session {

// The session fuzzer's seed corpus (tests/fuzz/corpus), which the session tests replay on the
// headless window and the Qt tests on the real one.

// The names of the seeds, sorted.
std::vector<std::string> seedNames();

// The bytes of the seed of that name.
std::vector<std::uint8_t> seedBytes(const std::string& name);

} // namespace vantrel::testing_session
