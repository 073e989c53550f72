#include "app/fontconfig_load.h"

#include <clocale>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include <system_error>
#include <unistd.h>

namespace vantrel {
namespace {

// The launchers' startup tokens, which Qt and GTK take out of the environment (unsetenv) as the
// application is made, while fontconfig reads its variables (getenv) on the thread.
bool isStartupToken(const char* entry) {
    for (const char* name : {"DESKTOP_STARTUP_ID=", "XDG_ACTIVATION_TOKEN="}) {
        if (std::strncmp(entry, name, std::strlen(name)) == 0) {
            return true;
        }
    }
    return false;
}

// Before glibc 2.40 an unsetenv moves each entry behind the one it takes out one place down, so
// that a getenv on another thread meanwhile can step over a variable that stays set (HOME, say,
// and fontconfig would miss the user's fonts). With the tokens last, taking them out moves
// nothing else. The new array is the environment's from here on; glibc never frees an array it
// did not make, and neither does the program.
void putStartupTokensLast() {
    if (environ == nullptr) {
        return;
    }
    std::size_t count = 0;
    bool tokenFound = false;
    for (; environ[count] != nullptr; ++count) {
        tokenFound = tokenFound || isStartupToken(environ[count]);
    }
    if (!tokenFound) {
        return;
    }
    // Held here as well, for the time the environment is another array (a setenv of a new name
    // makes one), so that it is never taken for a leak.
    static char** reordered = nullptr;
    reordered = new char*[count + 1];
    std::size_t next = 0;
    for (const bool tokens : {false, true}) {
        for (std::size_t i = 0; i < count; ++i) {
            if (isStartupToken(environ[i]) == tokens) {
                reordered[next++] = environ[i];
            }
        }
    }
    reordered[next] = nullptr;
    environ = reordered;
}

} // namespace

FontconfigLoad::FontconfigLoad() {
    // Qt (and GTK with it) sets the locale from the environment as the application is made; set
    // to the same locale first, it does not change under fontconfig's reading of the numbers in
    // its configuration files.
    std::setlocale(LC_ALL, "");
    putStartupTokensLast();
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread: Qt loads fontconfig itself when the window asks for its first font.
    }
}

FontconfigLoad::~FontconfigLoad() {
    wait();
}

void FontconfigLoad::wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

} // namespace vantrel
