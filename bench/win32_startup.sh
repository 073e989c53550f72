#!/usr/bin/env bash
# Start to first painted window under Wine: Vantrel.exe beside a bare Win32 window with the same
# controls, taking turns on a virtual X server. Prints the figures; asserts nothing.
# Usage: bench/win32_startup.sh [rounds]   (after the win32-bench preset is built)
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-20}
build=build/win32-bench
exec bash cmake/xvfb-run.sh -s "-screen 0 1024x768x24" cmake/wine-run.sh \
    "$build/bench/vantrel_win32_startup_bench.exe" "$rounds" \
    "$build/app/Vantrel.exe" "$build/bench/vantrel_win32_bare_window.exe"
