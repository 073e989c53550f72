#!/usr/bin/env bash
# A paste under Wine: Ctrl+V with the clipboard holding 1,000 digits to 50 MiB, until the window
# answers again, Vantrel.exe beside the floor of one SetWindowTextW of the text that the display
# keeps into the same control, in the smallest size that the display fits a long text to (the
# size it then shows), taking turns on a virtual X server. Prints the figures; asserts nothing.
# Usage: bench/win32_paste.sh [rounds [timeout-seconds]]   (after the win32-bench preset is built)
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-1}
timeout=${2:-600}
build=$PWD/build/win32-bench
smallest=$(sed -nE 's/.*displaySmallestPoints = ([0-9.]+);.*/\1/p' window/layout.h)
exec bash cmake/xvfb-run.sh -s "-screen 0 1024x768x24" cmake/wine-run.sh \
    "$build/bench/vantrel_win32_paste_bench.exe" "$rounds" "$timeout" \
    "$build/app/Vantrel.exe" "$build/bench/vantrel_win32_one_write_window.exe $smallest"
