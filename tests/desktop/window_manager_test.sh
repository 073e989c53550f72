#!/usr/bin/env bash
# The calculator under a real window manager on a virtual X server, GNOME's (mutter) or KDE
# Plasma's (kwin_x11): what the window manager is told and offers, and that no way of asking it
# for a maximize or another size (a _NET_WM_STATE message, a _NET_MOVERESIZE_WINDOW message, the
# manager's maximize keys, a double-click on its title bar) changes the window, as measured and
# as drawn.
# Run it under cmake/xvfb-run.sh dbus-run-session.
# Usage: window_manager_test.sh mutter|kwin PROGRAM
set -euo pipefail
manager=$1
program=$2
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../../scripts/calculator_window.sh"
use_layout_of "$program"
source "$here/../support/checks.sh"
source "$here/../support/pictures.sh"
work=$(mktemp -d)
use_runtime_dir "$work"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT

# The managers keep their settings in a home of their own.
export HOME="$work"
case "$manager" in
mutter)
    export XDG_CURRENT_DESKTOP=GNOME
    command=(mutter --x11 --replace)
    # Qt's GTK 3 theme gives the buttons GTK's shades of grey on Debian 13, each within 10 % of
    # the README's (on Debian 12 every pixel is the README's).
    tolerance=10:1
    maximize_keys=("key super+Up" "key alt+F10")
    ;;
kwin)
    export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true
    KDE_SESSION_VERSION=$(kwin_x11 --version 2>/dev/null | sed -n 's/^kwin\(_x11\)\? \([0-9]*\)\..*/\2/p')
    export KDE_SESSION_VERSION
    command=(env QT_QPA_PLATFORM=xcb kwin_x11 --replace)
    # Qt's KDE theme gives the buttons the desktop's shades of grey, and on Debian 13 the Breeze
    # style draws them rounded (8.6 % of the pixels differ by more than 10 %).
    tolerance=10:10
    # KWin takes Meta only as a key held on its own.
    maximize_keys=("keydown Super_L key Prior keyup Super_L")
    ;;
*)
    echo "usage: $0 mutter|kwin PROGRAM" >&2
    exit 2
    ;;
esac
"${command[@]}" >"$work/manager.log" 2>&1 &
pids+=($!)
# Plasma 6's daemon of global shortcuts is a program of its own, which Plasma's session starts from
# its autostart entry; KDE Frameworks 5's is started by the bus when KWin asks for it.
autostart=/etc/xdg/autostart/kglobalacceld.desktop
if [ "$manager" = kwin ] && [ -r "$autostart" ]; then
    shortcuts=$(sed -n 's/^Exec=//p' "$autostart" | head -n 1)
    "$shortcuts" >"$work/shortcuts.log" 2>&1 &
    pids+=($!)
fi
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

# KWin's keys work once the daemon of global shortcuts, which the bus starts for KWin, holds them.
if [ "$manager" = kwin ]; then
    for _ in $(seq 100); do
        gdbus call --session --dest org.kde.kglobalaccel --object-path /kglobalaccel \
            --method org.kde.KGlobalAccel.shortcut '["kwin", "Window Maximize", "", ""]' \
            2>/dev/null | grep -q '[1-9]' && break
        sleep 0.1
    done
fi

# Starts the program and waits until its window is mapped and the manager has taken it, which it
# has once it has told the window its frame; `before` is then the window's place and size.
pid=
open_window() {
    "$program" &
    pid=$!
    pids+=("$pid")
    await_window "$pid" || { echo "FAIL: the window did not appear"; exit 1; }
    for _ in $(seq 100); do
        xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q = && break
        sleep 0.1
    done
    sleep 1
    before=$(geometry)
}
close_window() {
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}
# The window's place on the screen and its size: "X Y WIDTH HEIGHT". (xdotool's getwindowgeometry
# counts the frame's offset twice inside a frame with invisible borders, as mutter's.)
geometry() {
    xwininfo -id "$window" | awk -F: '
        /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
        /Width/ { w = $2 } /Height/ { h = $2 }
        END { print x + 0, y + 0, w + 0, h + 0 }'
}

# The window's client area as the screen shows it, written to $1, the pointer moved off it: the
# program's own pixels, in the desktop's shades and style for the buttons (the tolerances above).
window_picture() {
    local x y
    read -r x y _ <<<"$(geometry)"
    xdotool mousemove 0 0
    import -window root -crop "${client_width}x$client_height+$x+$y" +repage "$1"
}

read -r client_width client_height <<<"$(client_pixels)"
open_window
expect_window_picture check_window_picture "$manager: at first show" "$tolerance" window_picture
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
close_window

# Each way of asking, in a window of its own, leaves the window at its place and size, and not
# maximized. $1 says what is asked, the rest is the command that asks.
expect_unchanged() {
    local what=$1
    shift
    open_window
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    sleep 0.3
    "$@"
    # A manager that obeys does so within moments: the window is watched for 2 s, and once it
    # changes it has a moment to take its own size and place again.
    for _ in $(seq 20); do
        [ "$(geometry)" = "$before" ] || break
        xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED && break
        sleep 0.1
    done
    sleep 0.5
    check_equal "$manager: $what: the window keeps its place and size" "$(geometry)" "$before"
    check '! xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED' \
        "$manager: $what: the window is not maximized"
    expect_window_picture check_window_picture "$manager: $what" "$tolerance" window_picture
    close_window
}
# A double-click on the middle of the title bar, above the window's top edge.
double_click_title() {
    local x y width top
    read -r x y width _ <<<"$before"
    read -r _ _ top _ <<<"$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
    xdotool mousemove $((x + width / 2)) $((y - top / 2)) click --repeat 2 --delay 80 1
}
expect_unchanged "a _NET_WM_STATE message to maximize" \
    wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
expect_unchanged "a _NET_MOVERESIZE_WINDOW message to 600 x 500" \
    wmctrl -i -r "$window" -e 0,-1,-1,600,500
for chord in "${maximize_keys[@]}"; do
    # shellcheck disable=SC2086 # the words of an xdotool command
    expect_unchanged "the maximize keys (xdotool $chord)" xdotool $chord
done
expect_unchanged "a double-click on the title bar" double_click_title

# A digit typed shows on the display.
open_window
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key 7
expect_window_picture check_display_picture "$manager: after typing 7" "$tolerance" window_picture
close_window
exit $((failures > 0))
