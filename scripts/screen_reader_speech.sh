#!/usr/bin/env bash
# Runs the calculator with a real screen reader, Orca, on a virtual X server and prints, for each
# action, what Orca spoke and whether the display's new text was heard exactly once: first a long
# session in one Orca and one program, then short cases that each start a fresh Orca and a fresh
# program (clicks only, keys only and both mixed, at a user's pace and at a quick one), since what
# Orca follows of the focus depends on what it has seen before. Orca's speech is read from its
# debug log; it speaks through a speech server of its own whose one module needs no audio, so that
# no sound is played and no sound device can hold it. Orca, its settings, the speech server and the
# session's buses are private to each run.
# Usage: scripts/screen_reader_speech.sh [PROGRAM]
# The mouse button is held VANTREL_CLICK_SECONDS (0.1 by default) on each click, as a person
# holds it; 0 clicks at once, as xdotool's click does.
# VANTREL_QUICK_SECONDS is the quick cases' time from one action to the next (0.3 by default).
# VANTREL_SPEECH_RUNS plays each case that many times (1 by default), each time afresh.
# VANTREL_SPEECH_ONLY, an extended regular expression, plays only the session or the cases whose
# names it matches.
# VANTREL_ORCA_LOG names a folder to keep Orca's debug logs in, one a run: why it spoke or kept
# silent.
# Exits with the number of actions whose new text was not heard exactly once (at most 99), 100
# when a session could not be played, 125 when it cannot run here: a part of the system is missing
# or does not work (it says which), or an Orca runs for the user already.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/calculator_window.sh"

# The long session. Each row: what the user does; how; the display's text after it, which the
# user must hear once (blank: the action is not checked).
session_rows() {
    cat <<'ROWS'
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
}

# The cases, each played afresh: its name; its pace (user: each action then 2.5 s to hear it;
# quick: an action every 0.3 s, or VANTREL_QUICK_SECONDS, then 2.5 s); its actions,
# space-separated; the display's new texts in the order they come, each of which the user must
# hear once in the case.
case_rows() {
    cat <<'ROWS'
clicks 7 X 6 =|user|press:7 press:Multiply press:6 press:Equals|7 6 42
keys 7 * 6 Enter|user|key:7 key:asterisk key:6 key:Return|7 6 42
typed 7 * 6, clicked =|user|key:7 key:asterisk key:6 press:Equals|7 6 42
clicked 7, typed *, clicked 6, typed Enter|user|press:7 key:asterisk press:6 key:Return|7 6 42
clicks 7 X 6 = quickly|quick|press:7 press:Multiply press:6 press:Equals|7 6 42
keys 7 * 6 Enter quickly|quick|key:7 key:asterisk key:6 key:Return|7 6 42
typed 7 * 6, clicked = quickly|quick|key:7 key:asterisk key:6 press:Equals|7 6 42
clicked 7, typed *, clicked 6, typed Enter quickly|quick|press:7 key:asterisk press:6 key:Return|7 6 42
ROWS
}

# Everything below the outer run happens in one run's own X server and session bus.
if [[ "${1:-}" == --play ]]; then
    # --play session|case NAME PACE ACTIONS EXPECTED PROGRAM
    kind=$2 name=$3 pace=$4 actions=$5 expected=$6 program=$7
    use_layout_of "$program"
    hold=${VANTREL_CLICK_SECONDS:-0.1}
    work=$(mktemp -d)
    pids=()
    # The speech server leaves its process group as it starts: it is ended by the pid it writes.
    trap 'kill "${pids[@]}" $(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid" 2>/dev/null) \
        2>/dev/null || true; rm -rf "$work"' EXIT
    export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/speech-dispatcher"
    chmod 700 "$XDG_RUNTIME_DIR"
    # The speech server that Orca starts reads this configuration, not the system's: one module,
    # which speaks nothing, into ALSA's null device. A system module that opens a sound device
    # (espeak-ng, with no sound server running) can block the server, and Orca with it.
    cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "alsa"
AudioALSADevice "null"
CONF
    if ! timeout 20 spd-say -w 'ready' >"$work/spd-say.out" 2>&1; then
        echo "SKIP: the speech server does not speak with a module that needs no audio:" >&2
        cat "$work/spd-say.out" >&2
        exit 125
    fi
    log=$work/orca.log
    dbus-send --session --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status string:IsEnabled variant:boolean:true
    orca --debug-file "$log" >"$work/orca.out" 2>&1 &
    orca=$!
    pids+=("$orca")
    # Orca is ready once it listens on the accessibility bus; the last event it asks for is the
    # end of a window, which the registry lists as "Window:Destroy:" (at-spi2-core 2.46) or in
    # lower case.
    a11y=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress | tr -d ' ')
    ready=false
    for _ in $(seq 200); do
        if dbus-send --bus="$a11y" --print-reply --dest=org.a11y.atspi.Registry \
            /org/a11y/atspi/registry org.a11y.atspi.Registry.GetRegisteredEvents 2>/dev/null |
            grep -qi '"window:destroy'; then
            ready=true
            break
        fi
        kill -0 "$orca" 2>/dev/null || break
        sleep 0.1
    done
    if ! $ready; then
        echo "SKIP: Orca did not come to listen on the accessibility bus:" >&2
        cat "$work/orca.out" >&2
        exit 125
    fi

    "$program" 2>"$work/program.err" &
    pid=$!
    pids+=("$pid")
    await_window "$pid" || {
        echo "the calculator's window did not appear" >&2
        cat "$work/program.err" >&2
        exit 100
    }
    xdotool windowfocus --sync "$window"
    sleep 2

    # One action; the time it starts goes to $work/actions with the text to hear.
    act() {
        printf '%s|%s|%s\n' "$(date +%H:%M:%S.%6N)" "$1" "$3" >>"$work/actions"
        case $2 in
        press:*) press_control "${2#press:}" "$hold" ;;
        paste:*)
            printf '%s' "${2#paste:}" | xclip -i -selection clipboard
            press_control Paste "$hold"
            ;;
        chord:*)
            printf '%s' "${2#chord:}" | xclip -i -selection clipboard
            xdotool key ctrl+v
            ;;
        key:*) xdotool key --delay 80 ${2#key:} ;;
        esac
    }
    if [[ $kind == session ]]; then
        # What Orca says until the next action counts for this one: 2.5 s, since the sanitizers'
        # build on a loaded machine was seen reaching Orca with a running total more than 1.5 s
        # after the key.
        while IFS='|' read -r row action text; do
            act "$row" "$action" "$text"
            sleep 2.5
        done < <(session_rows)
    else
        # A case is checked as a whole: at a quick pace Orca may speak of one action while the
        # next has begun. A quick action starts 0.3 s (VANTREL_QUICK_SECONDS) after the last one
        # started.
        printf '%s|%s|%s\n' "$(date +%H:%M:%S.%6N)" "$name" "$expected" >>"$work/actions"
        for action in $actions; do
            started=$(date +%s.%N)
            case $action in
            press:*)
                read -r x y <<<"$(control_centre "${action#press:}")"
                xdotool mousemove --window "$window" "$x" "$y" mousedown 1 sleep "$hold" mouseup 1
                ;;
            key:*) xdotool key "${action#key:}" ;;
            esac
            if [[ $pace == user ]]; then
                sleep 2.5
            else
                sleep "$(awk -v s="$started" -v now="$(date +%s.%N)" \
                    -v pace="${VANTREL_QUICK_SECONDS:-0.3}" \
                    'BEGIN { d = s + pace - now; print (d > 0 ? d : 0) }')"
            fi
        done
        sleep 2.5
    fi
    printf '%s|end|\n' "$(date +%H:%M:%S.%6N)" >>"$work/actions"

    # Orca writes its log in blocks, whole only once it has ended.
    click_control Exit
    kill "$orca"
    wait "$orca" || true
    if [[ -n "${VANTREL_ORCA_LOG:-}" ]]; then
        mkdir -p "$VANTREL_ORCA_LOG"
        cp "$log" "$VANTREL_ORCA_LOG/$(date +%H%M%S.%N)-${name//[^A-Za-z0-9]/_}.log"
    fi
    sed -nE "s/^([0-9:.]+) - SPEECH OUTPUT: '(.*)' ?[[{].*/\1|\2/p" "$log" |
        sed -E 's/ +$//' >"$work/spoken"

    # How many times Orca said the text $1 in what it said, $2; a notification is spoken with its
    # role before its text.
    times_heard() {
        grep -cxF -e "$1" -e "$1." -e "notification $1" -e "notification $1." <<<"$2" || true
    }
    unheard=0
    while IFS='|' read -r from row texts; do
        [[ "$row" == end ]] && break
        to=$(awk -F'|' -v from="$from" '$1 > from { print $1; exit }' "$work/actions")
        spoken=$(awk -F'|' -v from="$from" -v to="$to" '$1 >= from && $1 < to { print $2 }' \
            "$work/spoken")
        said=$(paste -sd'|' <<<"$spoken" | sed "s/|/' '/g")
        if [[ -z "$texts" ]]; then
            echo "-- $row: Orca said '$said'"
            continue
        fi
        if [[ $kind == session ]]; then
            heard=("$texts|$(times_heard "$texts" "$spoken")")
        else
            # A case's texts in one walk through what Orca said. The display that the focus,
            # back from a button that it visited, reads out again unchanged ("Display text.",
            # then the text last heard) is no new text; Orca 48 follows every such visit.
            mapfile -t heard < <(awk -v texts="$texts" '
                BEGIN { n = split(texts, t, " ") }
                {
                    for (i = 1; i <= n; i++) {
                        if ($0 == t[i] || $0 == t[i] "." || $0 == "notification " t[i] ||
                            $0 == "notification " t[i] ".") {
                            if (!(previous == "Display text." && t[i] == last && visited)) {
                                count[i]++
                                last = t[i]
                                visited = 0
                            }
                            break
                        }
                    }
                    if ($0 ~ /button\.$/) visited = 1
                    previous = $0
                }
                END { for (i = 1; i <= n; i++) print t[i] "|" count[i] + 0 }' <<<"$spoken")
        fi
        for entry in "${heard[@]}"; do
            text=${entry%|*} times=${entry##*|}
            if [[ $times -eq 1 ]]; then
                echo "heard once: $row ($text): Orca said '$said'"
            else
                echo "HEARD $times TIMES: $row ($text): Orca said '$said'"
                unheard=$((unheard + 1))
            fi
        done
    done <"$work/actions"
    exit $((unheard > 99 ? 99 : unheard))
fi

program=$(realpath "${1:-$root/build/default/app/vantrel}")
missing=()
for tool in orca:orca spd-say:speech-dispatcher speech-dispatcher:speech-dispatcher \
    dbus-run-session:dbus-bin dbus-send:dbus-bin xdotool:xdotool xclip:xclip Xvfb:xvfb pgrep:procps; do
    command -v "${tool%%:*}" >/dev/null || missing+=("${tool%%:*} (Debian package ${tool#*:})")
done
[[ -x /usr/lib/speech-dispatcher-modules/sd_dummy ]] ||
    missing+=("speech-dispatcher's dummy module (Debian package speech-dispatcher)")
if ((${#missing[@]} > 0)); then
    printf 'SKIP: missing here: %s\n' "${missing[@]}" >&2
    echo "Install them with: bash scripts/setup.sh screen-reader" >&2
    exit 125
fi
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "SKIP: Orca already runs for this user, and it runs once a user: end it and run this" \
        "again." >&2
    exit 125
fi

# One run on an X server and a session bus of its own; adds its unheard actions to the total.
total=0
play() {
    local status=0
    "$root/cmake/xvfb-run.sh" dbus-run-session -- bash "$0" --play "$@" "$program" || status=$?
    if ((status == 100 || status == 125)); then
        exit "$status"
    fi
    total=$((total + status))
}
only=${VANTREL_SPEECH_ONLY:-.}
if [[ session =~ $only ]]; then
    echo "== session"
    play session session user "" ""
fi
while IFS='|' read -r name pace actions expected; do
    [[ $name =~ $only ]] || continue
    for run in $(seq "${VANTREL_SPEECH_RUNS:-1}"); do
        echo "== $name, run $run"
        play case "$name" "$pace" "$actions" "$expected"
    done
done < <(case_rows)
exit $((total > 99 ? 99 : total))
