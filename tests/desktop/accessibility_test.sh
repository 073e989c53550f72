#!/usr/bin/env bash
# A screen reader must hear the display's new value: with a listener on the accessibility bus
# standing in for one, the calculator's display changes must arrive as text-changed events.
# Run it under cmake/xvfb-run.sh dbus-run-session.
# Usage: accessibility_test.sh PROGRAM LISTENER ANNOUNCES
# ANNOUNCES is yes when the program's Qt carries announcements (Qt 6.8 and later), else no.
set -euo pipefail
program=$1
listener=$2
announces=$3
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/calculator_window.sh"
use_layout_of "$program"
work=$(mktemp -d)
use_runtime_dir "$work"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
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
# What a screen reader is told after each action, in order: the focus arriving at an object, the
# display's text changing (a delete of the old text, then an insert of the new), and the polite
# announcement (1) of the new text that a screen reader would not speak by itself. Where Qt
# carries no announcement (before 6.8), its screen reader, Orca 43, is told by a notification
# becoming showing with the text instead, except for what Return writes, which Orca 43 speaks by
# itself. A click gives its button the focus for its Click alone, of which screen readers are not
# told; a focus that stays on the button is told after the click's changes. Each change of the
# display is told once. Deletes are shown without their text.
heard_since() { tail -n +"$(($1 + 1))" "$work/heard" | sed "s/^delete .*/delete/" | paste -sd'|' -; }
xdotool key Escape
sleep 0.5
printf '3.5' | xclip -i -selection clipboard
while IFS='|' read -r name action expected; do
    before=$(wc -l <"$work/heard")
    case $action in
    click:*) click_control "${action#click:}" ;;
    *) xdotool key --delay 50 $action ;;
    esac
    if [[ "$announces" != yes && "$action" == *Return* ]]; then
        expected=$(tr '|' '\n' <<<"$expected" | grep -v '^announce ' | paste -sd'|' -)
    elif [ "$announces" != yes ]; then
        expected=$(sed -E "s/(^|\|)announce 1 /\1notification /g" <<<"$expected")
    fi
    for _ in $(seq 50); do
        [ "$(heard_since "$before")" = "$expected" ] && break
        sleep 0.1
    done
    sleep 0.5 # anything told twice would follow
    check_equal "$name" "$(heard_since "$before")" "$expected"
done <<'ROWS'
click 7 on 0|click:7|delete|delete|insert '7'|focus text 'Display'|announce 1 '7'
typed * 6|asterisk 6|delete|insert '6'
click = after 7*6|click:Equals|delete|insert '42'|focus text 'Display'|announce 1 '42'
Esc|Escape|delete|insert '0'|announce 1 '0'
click PASTE|click:Paste|delete|insert '3.5'|announce 1 '3.5'|focus push button 'Paste'
click into the display after PASTE|click:Display|focus text 'Display'
typed + 1 Enter|plus 1 Return|delete|insert '1'|delete|insert '4.5'|announce 1 '4.5'
Backspace on a result changes nothing|BackSpace|
click c|click:Clear|delete|insert '0'|focus text 'Display'|announce 1 '0'
typed digits are echoed, not announced|2 5|delete|insert '2'|insert '5'
click .|click:Decimal point|delete|insert '25.'|announce 1 '25.'|focus push button 'Decimal point'
ROWS

# The window and its buttons as a screen reader finds them: the window with a window's role (a
# frame, on AT-SPI), each button with its key, which does not repeat the button's name. Under the
# sanitizers on a loaded machine the bus was seen answering the first walk with errors only (an
# empty tree): the walk is made again, up to five times, until it finds the window.
for _ in $(seq 5); do
    "$listener" --tree >"$work/tree"
    grep -q "^frame 'Vantrel'" "$work/tree" && break
    sleep 1
done

click_control Exit

# What the screen reader must find in the tree: tests/support/accessible_tree.txt, one a line.
while IFS= read -r expected; do
    check 'grep -qxF "$expected" "$work/tree"' "the screen reader finds $expected"
done <"$(dirname "${BASH_SOURCE[0]}")/../support/accessible_tree.txt"
# Where Qt carries no announcement, the tree holds the notification too, with the last text it
# told; where it does, there is none.
if [ "$announces" = yes ]; then
    check '! grep -q "^notification " "$work/tree"' "the window holds no notification"
else
    check 'grep -qxF "notification '"'25.'"' '"''"'" "$work/tree"' \
        "the screen reader finds the notification of 25."
fi
[ $failures -eq 0 ] || { echo "found:"; cat "$work/tree"; }
for expected in "insert '7'" "insert '5'" "insert '12'"; do
    check 'grep -qxF "$expected" "$work/heard"' "the screen reader hears $expected"
done
[ $failures -eq 0 ] || { echo "heard:"; cat "$work/heard"; }
exit $((failures > 0))
