#!/usr/bin/env bash
# Sets up what the calculator needs, builds it and starts it. Without a display (neither DISPLAY
# nor WAYLAND_DISPLAY set) it starts it on a virtual X server, saves a screenshot of its window,
# prints the screenshot's path and ends the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh run
cmake --preset app
cmake --build --preset app
program=build/app/app/vantrel

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi
screenshot="$PWD/build/app/vantrel-screenshot.png"
bash cmake/xvfb-run.sh bash scripts/screenshot.sh "$program" "$screenshot"
echo "No display: the calculator ran on a virtual X server. Its window: $screenshot"
