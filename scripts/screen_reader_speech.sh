#!/usr/bin/env bash
# Runs the calculator with a real screen reader, Orca, on a virtual X server and prints, for each
# action of a short session, what Orca spoke and whether the display's new text was heard exactly
# once. Orca's speech is read from its debug log; no sound is played. Orca, its settings and the
# session's buses are private to the run.
# Usage: scripts/screen_reader_speech.sh [PROGRAM]
# The mouse button is held VANTREL_CLICK_SECONDS (0.1 by default) on each click, as a person
# holds it; 0 clicks at once, as xdotool's click does.
# VANTREL_ORCA_LOG names a file to keep Orca's debug log in: why it spoke or kept silent.
# Exits with the number of actions whose new text was not heard exactly once (at most 99), 100
# when the session could not be played, 125 when an Orca runs for the user already or a tool it
# needs is missing (bash scripts/setup.sh screen-reader installs them).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program=$(realpath "${1:-$root/build/default/app/vantrel}")
if [[ -z "${VANTREL_SPEECH_SESSION:-}" ]]; then
    for tool in orca:orca speech-dispatcher:speech-dispatcher Xvfb:xvfb dbus-run-session:dbus-bin \
        xdotool:xdotool xclip:xclip pgrep:procps; do
        if ! command -v "${tool%%:*}" >/dev/null; then
            echo "${tool%%:*} is missing (Debian package ${tool#*:})." \
                "Install it with: bash scripts/setup.sh screen-reader" >&2
            exit 125
        fi
    done
    exec env VANTREL_SPEECH_SESSION=1 bash "$root/cmake/xvfb-run.sh" dbus-run-session -- \
        bash "$0" "$program"
fi
source "$root/scripts/calculator_window.sh"
use_layout_of "$program"
hold=${VANTREL_CLICK_SECONDS:-0.1}
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
log=$work/orca.log
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "Orca already runs for this user, and it runs once a user: end it and run this again." >&2
    exit 125
fi

dbus-send --session --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true
orca --debug-file "$log" >"$work/orca.out" 2>&1 &
orca=$!
pids+=("$orca")
# Orca is ready once it listens on the accessibility bus; the last event it asks for is the end of
# a window.
a11y=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress | tr -d ' ')
for _ in $(seq 200); do
    dbus-send --bus="$a11y" --print-reply --dest=org.a11y.atspi.Registry \
        /org/a11y/atspi/registry org.a11y.atspi.Registry.GetRegisteredEvents 2>/dev/null |
        grep -q '"window:destroy"' && break
    kill -0 "$orca" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$orca" 2>/dev/null || {
    echo "Orca did not start:" >&2
    cat "$work/orca.out" >&2
    exit 100
}

"$program" 2>"$work/program.err" &
pid=$!
pids+=("$pid")
await_window "$pid" || {
    echo "the calculator's window did not appear" >&2
    exit 100
}
xdotool windowfocus --sync "$window"
sleep 2

# Each row: what the user does; how; the display's text after it, which the user must hear once
# (blank: the action is not checked). The time each action starts goes to $work/actions. What
# Orca says until the next action counts for this one: 2.5 s, since the sanitizers' build on a
# loaded machine was seen reaching Orca with a running total more than 1.5 s after the key.
while IFS='|' read -r name action expected; do
    printf '%s|%s|%s\n' "$(date +%H:%M:%S.%6N)" "$name" "$expected" >>"$work/actions"
    case $action in
    press:*) press_control "${action#press:}" "$hold" ;;
    paste:*)
        printf '%s' "${action#paste:}" | xclip -i -selection clipboard
        press_control Paste "$hold"
        ;;
    chord:*)
        printf '%s' "${action#chord:}" | xclip -i -selection clipboard
        xdotool key ctrl+v
        ;;
    key:*) xdotool key --delay 80 ${action#key:} ;;
    esac
    sleep 2.5
done <<'ROWS'
Tab to the first button|key:Tab|
Space on it|key:space|1
click 7|press:7|17
typed * 6|key:asterisk 6|6
click =|press:Equals|102
click - / +|press:Change sign|-102
click c|press:Clear|0
typed 9|key:9|9
typed Esc|key:Escape|0
typed 5 + 5 Enter|key:5 plus 5 Return|10
typed + 2 +|key:plus 2 plus|12
typed 3|key:3|3
click = after a typed entry|press:Equals|15
typed 4 5|key:4 5|
typed Backspace|key:BackSpace|4
typed .|key:period|4.
click PASTE with 3.5 on the clipboard|paste:3.5|3.5
click into the display|press:Display|3.5
typed + 1 Enter|key:plus 1 Return|4.5
typed Ctrl+V with 8 on the clipboard|chord:8|8
typed / 0 Enter|key:slash 0 Return|CANNOT DIVIDE BY ZERO
typed Esc after the overflow|key:Escape|0
typed 2|key:2|2
click .|press:Decimal point|2.
ROWS
printf '%s|end|\n' "$(date +%H:%M:%S.%6N)" >>"$work/actions"

# Orca writes its log in blocks, whole only once it has ended.
click_control Exit
kill "$orca"
wait "$orca" || true
[[ -z "${VANTREL_ORCA_LOG:-}" ]] || cp "$log" "$VANTREL_ORCA_LOG"
sed -nE "s/^([0-9:.]+) - SPEECH OUTPUT: '(.*)' ?[[{].*/\1|\2/p" "$log" |
    sed -E 's/ +$//' >"$work/spoken"

unheard=0
while IFS='|' read -r from name expected; do
    [[ "$name" == end ]] && break
    to=$(awk -F'|' -v from="$from" '$1 > from { print $1; exit }' "$work/actions")
    spoken=$(awk -F'|' -v from="$from" -v to="$to" '$1 >= from && $1 < to { print $2 }' \
        "$work/spoken")
    said=$(paste -sd'|' <<<"$spoken" | sed "s/|/' '/g")
    if [[ -z "$expected" ]]; then
        echo "-- $name: Orca said '$said'"
        continue
    fi
    # A notification is spoken with its role before its text.
    times=$(grep -cxF -e "$expected" -e "$expected." -e "notification $expected" \
        -e "notification $expected." <<<"$spoken" || true)
    if [[ $times -eq 1 ]]; then
        echo "heard once: $name ($expected): Orca said '$said'"
    else
        echo "HEARD $times TIMES: $name ($expected): Orca said '$said'"
        unheard=$((unheard + 1))
    fi
done <"$work/actions"
exit $((unheard > 99 ? 99 : unheard))
