#!/usr/bin/env bash
# Builds the tree the way a packager or an IDE does without the presets: plain cmake with its
# default generator (Unix Makefiles) and default options, then installs it into an empty folder
# and checks the installed tree as the desktop reads it.
# Usage: plain_cmake_check.sh [BUILD_DIR] (build/plain-cmake)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
build=$(realpath -m "${1:-build/plain-cmake}")
log="$build/build.log"
source tests/support/checks.sh

rm -rf "$build"
mkdir -p "$build"
# Make builds one job at a time unless told otherwise; the parallel level is not part of the route.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
if (unset CMAKE_GENERATOR && cmake -S . -B "$build" && cmake --build "$build") >"$log" 2>&1; then
    echo "ok: cmake -S . -B $build && cmake --build $build"
else
    tail -n 40 "$log"
    echo "FAIL: the plain cmake build failed; its log: $log"
    exit 1
fi
check '[ -f "$build/Makefile" ]' "the build used the default generator, Unix Makefiles"
DESTDIR="$build/installed" cmake --install "$build" --prefix /usr >/dev/null
bash cmake/xvfb-run.sh bash tests/package/installed_tree_check.sh "$build/installed" org.vantrel.Vantrel ||
    failures=$((failures + 1))
exit $((failures > 0))
