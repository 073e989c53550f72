#!/usr/bin/env bash
# The calculator under a real window manager on a virtual X server, GNOME's (mutter) or KDE
# Plasma's (kwin_x11): what the window manager is told and offers, and that no way of asking it
# for a maximize or another size (a _NET_WM_STATE message, a _NET_MOVERESIZE_WINDOW message, the
# manager's maximize keys, a double-click on its title bar) changes the window.
# Run it under xvfb-run -a dbus-run-session.
# Usage: window_manager_test.sh mutter|kwin PROGRAM
set -euo pipefail
manager=$1
program=$2
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../../scripts/calculator_window.sh"
use_layout_of "$program"
source "$here/../support/checks.sh"
work=$(mktemp -d)
use_runtime_dir "$work"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT

case "$manager" in
mutter)
    export XDG_CURRENT_DESKTOP=GNOME
    command=(mutter --x11 --replace)
    maximize_keys=(super+Up alt+F10)
    ;;
kwin)
    export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true
    KDE_SESSION_VERSION=$(kwin_x11 --version 2>/dev/null | sed -n 's/^kwin\(_x11\)\? \([0-9]*\)\..*/\2/p')
    export KDE_SESSION_VERSION HOME="$work"
    command=(env QT_QPA_PLATFORM=xcb kwin_x11 --replace)
    maximize_keys=(super+Prior)
    ;;
*)
    echo "usage: $0 mutter|kwin PROGRAM" >&2
    exit 2
    ;;
esac
"${command[@]}" >"$work/manager.log" 2>&1 &
pids+=($!)
# A window manager is running once it names itself on the root window.
for _ in $(seq 150); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "${pids[0]}" 2>/dev/null || break
    sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    echo "FAIL: $manager did not start:"
    cat "$work/manager.log"
    exit 1
fi

"$program" &
pid=$!
pids+=("$pid")
await_window "$pid" || { echo "FAIL: the window did not appear"; exit 1; }
# The manager has taken the window once it has told the window its frame.
for _ in $(seq 100); do
    xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q = && break
    sleep 0.1
done
sleep 1

read -r client_width client_height <<<"$(client_pixels)"
# The window's place on the screen and its size: "X Y WIDTH HEIGHT".
geometry() {
    xdotool getwindowgeometry --shell "$window" |
        awk -F= '{ v[$1] = $2 } END { print v["X"], v["Y"], v["WIDTH"], v["HEIGHT"] }'
}
before=$(geometry)
check_equal "$manager: the window is $client_width by $client_height pixels" \
    "$(cut -d ' ' -f 3- <<<"$before")" "$client_width $client_height"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
size="$client_width by $client_height"
check 'grep -qF "minimum size: $size" <<<"$hints" && grep -qF "maximum size: $size" <<<"$hints"' \
    "$manager: the window asks for a fixed size of $size"
actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
check 'grep -q "_NET_WM_ACTION_CLOSE" <<<"$actions"' "$manager: offers to close the window"
check '! grep -q "_NET_WM_ACTION_MAXIMIZE" <<<"$actions"' "$manager: offers no maximize"
check '! grep -q "_NET_WM_ACTION_RESIZE" <<<"$actions"' "$manager: offers no resize"

# After each way of asking, the window keeps its place and size and is not maximized. $1 says
# what was asked.
expect_unchanged() {
    sleep 0.7
    check_equal "$manager: $1: the window keeps its place and size" "$(geometry)" "$before"
    check '! xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED' \
        "$manager: $1: the window is not maximized"
}
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
expect_unchanged "a _NET_WM_STATE message to maximize"
wmctrl -i -r "$window" -e 0,-1,-1,600,500
expect_unchanged "a _NET_MOVERESIZE_WINDOW message to 600 x 500"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
for chord in "${maximize_keys[@]}"; do
    xdotool key --clearmodifiers "$chord"
    expect_unchanged "the maximize keys $chord"
done
read -r _ _ top _ <<<"$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g') 0 0 0 0"
read -r x y width _ <<<"$before"
if [ "$top" -gt 0 ]; then
    xdotool mousemove $((x + width / 2)) $((y - top / 2)) click --repeat 2 --delay 80 1
    expect_unchanged "a double-click on the title bar"
else
    check false "$manager: the window has a title bar"
fi
exit $((failures > 0))
