#!/usr/bin/env bash
# A screen reader must hear the display's new value: with a listener on the accessibility bus
# standing in for one, the calculator's display changes must arrive as text-changed events.
# Run it under xvfb-run -a dbus-run-session.
# Usage: accessibility_test.sh PROGRAM LISTENER
set -euo pipefail
program=$1
listener=$2
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/calculator_window.sh"
work=$(mktemp -d)
use_runtime_dir "$work"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT

"$listener" >"$work/heard" &
pids+=($!)
for _ in $(seq 100); do
    grep -q '^listening$' "$work/heard" && break
    kill -0 "${pids[0]}" || { echo "FAIL: the listener did not start"; exit 1; }
    sleep 0.1
done

"$program" &
pid=$!
pids+=("$pid")
await_window "$pid" || { echo "FAIL: the window did not appear"; exit 1; }
xdotool windowfocus --sync "$window"
sleep 0.5

click_control 7
click_control Add
xdotool key 5 Return
# The events travel through the accessibility bus; a slow machine only needs more time.
for _ in $(seq 50); do
    grep -qxF "insert '12'" "$work/heard" && break
    sleep 0.1
done
click_control Exit

failures=0
for expected in "insert '7'" "insert '5'" "insert '12'"; do
    if grep -qxF "$expected" "$work/heard"; then
        echo "ok: the screen reader hears $expected"
    else
        echo "FAIL: the screen reader did not hear $expected"
        failures=$((failures + 1))
    fi
done
[ $failures -eq 0 ] || { echo "heard:"; cat "$work/heard"; }
exit $((failures > 0))
