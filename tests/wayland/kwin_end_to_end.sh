#!/usr/bin/env bash
# The calculator on KDE Plasma's compositor, KWin: what KWin knows of the window (read through
# KWin's scripting), every way a user or KWin asks for a maximize or another size, typing and clicks
# through KWin's fake input, the clipboard with wl-copy and wl-paste, and the window as KWin draws
# it (kwin_picture.py).
# Run it under kwin_session.sh.
# Usage: kwin_end_to_end.sh PROGRAM INPUT_CLIENT
set -euo pipefail
program=$1
input_client=$2
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../../scripts/calculator_window.sh"
use_layout_of "$program"
source "$here/../support/checks.sh"
source "$here/../support/pictures.sh"
source "$here/kwin_script.sh"
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; exec 3>&- 2>/dev/null || true; rm -rf "$work"' EXIT

# The keyboard and the pointer, connected for the whole run. KWin's own keyboard has the US
# layout, which the fake input's key codes are found in.
source "$here/../support/input_client.sh"
source "$here/../support/wayland_clipboard.sh"
start_input_client "$input_client" us

# One property of the window as KWin knows it: kwin_window's line NAME, without the name.
property() { sed -n "s/^$1 //p" <<<"$2"; }
await_kwin_window() {
    for _ in $(seq 300); do
        node=$(kwin_window "$1") || node=none
        [ "$node" != none ] && [ -n "$(property client "$node")" ] && return 0
        sleep 0.1
    done
    return 1
}

# Starts the program and waits until KWin shows its window: `node` is then what KWin knows of
# it, `frame` and `client` its places and `window_x`, `window_y` where its content starts.
pid=
open_window() {
    "$program" &
    pid=$!
    pids+=("$pid")
    await_kwin_window "$pid" || { echo "FAIL: the window did not appear"; exit 1; }
    sleep 0.5
    node=$(kwin_window "$pid")
    frame=$(property frame "$node")
    client=$(property client "$node")
    read -r window_x window_y _ <<<"$client"
    window_x=${window_x%.*}
    window_y=${window_y%.*}
}
close_window() {
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}
# The window's client area as KWin draws it, written to $1, the pointer moved off it first: Qt's
# KDE theme gives the buttons the desktop's shades of grey, and on Debian 13 the Breeze style draws
# them rounded (tolerance: 10 % of the pixels may differ by more than 10 %, and the display is
# compared on its own).
tolerance=10:10
# KWin's screenshots need its OpenGL compositing, which KWin 6 has not on a machine without a GPU
# (it composites with QPainter there): then the pictures are skipped, and the test says so.
pictures=yes
if ! gdbus introspect --session --dest org.kde.KWin --object-path /org/kde/KWin/ScreenShot2 \
    2>/dev/null | grep -q 'org.kde.KWin.ScreenShot2'; then
    pictures=no
    echo "skip: KWin takes no screenshots here (no OpenGL compositing): the window as drawn is" \
        "not compared"
fi
expect_picture() { [ "$pictures" = no ] || expect_window_picture "$@"; }
window_picture() {
    input move 1023 767 1024 768
    "$KWIN_PYTHON" "$here/kwin_picture.py" "$window_x" "$window_y" "$client_width" "$client_height" \
        "$1"
}

# What KWin knows: the caption, a window of the layout's size in logical pixels that cannot be
# maximized or resized, matched to the desktop file installed beside the program (its name is its
# id), which gives the task switcher its icon and name.
read -r client_width client_height <<<"$(client_pixels)"
open_window
expect_picture check_window_picture "at first show" "$tolerance" window_picture
desktop_file=$(find "$(dirname "$(realpath "$program")")" -maxdepth 1 -name '*.desktop' | head -n 1)
desktop_id=$(basename "$desktop_file" .desktop)
check_equal "the caption is Vantrel" "$(property caption "$node")" Vantrel
check_equal "the window is $client_width by $client_height logical pixels" \
    "$(property client "$node" | cut -d ' ' -f 3-)" "$client_width $client_height"
check_equal "KWin offers no maximize" "$(property maximizable "$node")" false
check_equal "KWin offers no resize" "$(property resizeable "$node")" false
check '[ -n "$desktop_id" ]' "the build has a desktop file beside the program"
check_equal "the window's desktop file is the installed one" \
    "$(property desktopFileName "$node")" "$desktop_id"
check_equal "the window's class is the desktop file's id" \
    "$(property resourceClass "$node")" "$desktop_id"
close_window

# Each way of asking for a maximize or another size, in a window of its own, leaves the window at
# its place and size. $1 says what is asked, the rest is the command that asks.
expect_unchanged() {
    local what=$1
    shift
    open_window
    "$@"
    # A compositor that obeys does so within moments: the window is watched for 2 s, and once it
    # changes it has a moment to take its own size and place again.
    local now started=$SECONDS
    for _ in $(seq 20); do
        now=$(kwin_window "$pid")
        [ "$(property frame "$now") / $(property client "$now")" = "$frame / $client" ] || break
        [ $((SECONDS - started)) -ge 2 ] && break
        sleep 0.1
    done
    sleep 0.5
    now=$(kwin_window "$pid")
    check_equal "$what: the window keeps its size" "$(property client "$now" | cut -d ' ' -f 3-)" \
        "$client_width $client_height"
    check_equal "$what: the window keeps its place and frame" \
        "$(property frame "$now") / $(property client "$now")" "$frame / $client"
    expect_picture check_window_picture "after $what" "$tolerance" window_picture
    close_window
}
script_maximize() {
    kwin_script "$(kwin_window_of "$pid")
if (window !== null) { window.setMaximize(true, true); }" >/dev/null
}
script_resize() {
    kwin_script "$(kwin_window_of "$pid")
if (window !== null) {
    var f = window.frameGeometry;
    window.frameGeometry = {x: f.x, y: f.y, width: 600, height: 500};
}" >/dev/null
}
# A double-click on the middle of KWin's title bar, above the window's content.
double_click_title() {
    local frame_x frame_y frame_width
    read -r frame_x frame_y frame_width _ <<<"$frame"
    local title_y=$(((${frame_y%.*} + window_y) / 2))
    if [ "$title_y" -lt "$window_y" ]; then
        input doubleclick $((${frame_x%.*} + ${frame_width%.*} / 2)) "$title_y" 1024 768
    else
        check false "KWin draws a title bar on the window"
    fi
}
# KWin's maximize shortcut goes to the window that has the focus, which a click on it gives.
maximize_keys() {
    local left top width height
    read -r left top width height <<<"$(control_pixels Display)"
    input click $((window_x + left + width / 2)) $((window_y + top + height / 2)) 1024 768
    input key super+Prior
}
expect_unchanged "a script's maximize" script_maximize
expect_unchanged "a double-click on KWin's title bar" double_click_title
expect_unchanged "KWin's maximize shortcut, Meta+Page Up" maximize_keys
expect_unchanged "a script's resize to 600 x 500" script_resize

# Typing, clicks and the clipboard.
open_window
# Clicks the centre of the control with the accessible name $1.
click() {
    local left top width height
    read -r left top width height <<<"$(control_pixels "$1")"
    input click $((window_x + left + width / 2)) $((window_y + top + height / 2)) 1024 768
}
keys() { input key "$@"; }
click Display
keys Escape 7
expect_picture check_display_picture "after typing 7" "$tolerance" window_picture
keys Escape 7 plus 5 Return
expect_display 12 "typed 7 + 5 Enter, COPY gives wl-paste 12"
keys Escape
click 8
click Multiply
click 4
click Equals
expect_display 32 "clicked 8 * 4 =, COPY gives wl-paste 32"

copy_elsewhere 3.5
click Paste
keys asterisk 2 Return
expect_display 7 "PASTE from another program, then 3.5 * 2 Enter"
copy_elsewhere '1,234.5'
click Paste
expect_display 1234.5 "wl-copy 1,234.5, then PASTE gives 1234.5"

click Exit
expect_exit "$pid"
exit $((failures > 0))
