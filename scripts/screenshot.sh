#!/usr/bin/env bash
# Runs the calculator on the X server in DISPLAY, saves a PNG of its window, then ends it with its
# own EXIT button.
# Usage: screenshot.sh PROGRAM PNG_FILE
set -euo pipefail
program=$1
png=$2
source "$(dirname "${BASH_SOURCE[0]}")/calculator_window.sh"
use_layout_of "$program"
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

click_control Exit
if ! await_exit "$pid"; then
    echo "the calculator did not end on EXIT" >&2
    kill "$pid"
    exit 1
fi
wait "$pid"
