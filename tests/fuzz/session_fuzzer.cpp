// Plays the input bytes as a session on the headless window and aborts at the first event after
// which a rule of the window breaks (tests/fuzz/README.md has the byte format).
#include "tests/support/session_checks.h"
#include "tests/support/session_script.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel::testing_session;
    if (const auto broken = playChecked(decodeSession({data, size}))) {
        std::fprintf(stderr, "Broken rule %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
