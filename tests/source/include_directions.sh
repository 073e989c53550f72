#!/usr/bin/env bash
# Every include of the project's own headers points down the house, never up or sideways:
# engine <- display <- window <- the adapters window/headless, window/qt and window/win32 <- app
# (which takes no headless window); bench and tests use anything of the product beneath them, but
# not each other's files, and nothing outside app/ includes it.
# Qt and <windows.h> are included only in the adapters and above them.
# Usage: include_directions.sh SOURCE_DIR
set -uo pipefail
. "$(dirname "$0")/../support/checks.sh"
cd "$1" || exit 1

# The rooms each room may include from, by the folder of the including file.
allowed_rooms() {
    case "$1" in
    engine/*) echo "engine" ;;
    display/*) echo "engine display" ;;
    window/headless/*) echo "engine display window window/headless" ;;
    window/qt/*) echo "engine display window window/qt" ;;
    window/win32/*) echo "engine display window window/win32" ;;
    window/*) echo "engine display window" ;;
    app/*) echo "engine display window window/qt window/win32 app" ;;
    bench/*) echo "engine display window window/headless window/qt window/win32 bench" ;;
    tests/*) echo "engine display window window/headless window/qt window/win32 tests" ;;
    *) echo "" ;;
    esac
}

# The room of an included path: an adapter's folder, or the top folder.
room_of() {
    case "$1" in
    window/headless/*) echo "window/headless" ;;
    window/qt/*) echo "window/qt" ;;
    window/win32/*) echo "window/win32" ;;
    *) echo "${1%%/*}" ;;
    esac
}

toolkit_free() {
    case "$1" in
    engine/* | display/*) return 0 ;;
    window/qt/* | window/win32/*) return 1 ;;
    window/*) return 0 ;;
    *) return 1 ;;
    esac
}

# Prints each include of the tree in the current folder that points the wrong way.
wrong_includes() {
    local file included room allowed
    while IFS= read -r file; do
        allowed=" $(allowed_rooms "$file") "
        # A path without a folder is a file generated beside the source (Qt's .moc).
        while IFS= read -r included; do
            room="$(room_of "$included")"
            if [[ "$allowed" != *" $room "* ]]; then
                echo "$file includes $included"
            fi
        done < <(sed -n 's/^#include "\([^"]*\/[^"]*\)".*/\1/p' "$file")
        if toolkit_free "$file" &&
            grep -Eq '^#include <(Q[A-Za-z]*|windows\.h|windowsx\.h|xcb/.*|X11/.*)>' "$file"; then
            echo "$file includes a toolkit"
        fi
    done < <(find engine display window app bench tests -name '*.cpp' -o -name '*.h' 2>/dev/null | sort)
}

check_equal "every include points down the house" "$(wrong_includes)" ""

# The check itself, on a small tree with one include of each wrong kind.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch"/{engine,display,window/qt,bench,tests/session}
printf '#include "display/display_events.h"\n' >"$scratch/engine/up.cpp"
printf '#include "window/qt/qt_window.h"\n' >"$scratch/window/sideways.h"
printf '#include <QWidget>\n' >"$scratch/display/toolkit.cpp"
printf '#include "tests/support/x.h"\n' >"$scratch/bench/tests_internals.cpp"
printf '#include "app/fontconfig_load.h"\n' >"$scratch/tests/session/program.cpp"
printf '#include "engine/text.h"\n#include "window/qt/qt_window.h"\n' >"$scratch/tests/session/fine.cpp"
check_equal "each wrong kind of include is found" "$(cd "$scratch" && wrong_includes)" \
    "bench/tests_internals.cpp includes tests/support/x.h
display/toolkit.cpp includes a toolkit
engine/up.cpp includes display/display_events.h
tests/session/program.cpp includes app/fontconfig_load.h
window/sideways.h includes window/qt/qt_window.h"
exit $((failures > 0))
