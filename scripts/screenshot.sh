#!/usr/bin/env bash
# Runs the calculator on the X server in DISPLAY, saves a PNG of its window, then ends it with its
# own EXIT button.
# Usage: screenshot.sh PROGRAM PNG_FILE
set -euo pipefail
program=$1
png=$2
source "$(dirname "${BASH_SOURCE[0]}")/calculator_window.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
use_runtime_dir "$work"

"$program" &
pid=$!
if ! await_window "$pid"; then
    echo "the calculator's window did not appear" >&2
    kill "$pid"
    exit 1
fi
sleep 1
import -window "$window" "$png"

# EXIT sits at 2760, 1440 twips, 1455 x 375: its centre is at 232, 108 of the window's 302 x 329
# logical pixels, scaled by the window's width on a screen that scales.
width=$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p')
xdotool mousemove --window "$window" $((232 * width / 302)) $((108 * width / 302)) click 1
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "the calculator did not end on EXIT" >&2
    kill "$pid"
    exit 1
fi
wait "$pid"
