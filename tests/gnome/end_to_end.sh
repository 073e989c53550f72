#!/usr/bin/env bash
# The calculator on GNOME's compositor with other programs as its peers: mutter's remote desktop
# types and clicks, its screen cast gives the pictures the window is measured on, wl-copy and
# wl-paste use the clipboard, and each way a user or the desktop asks for a maximize is tried.
# Run it under gnome_session.sh.
# Usage: end_to_end.sh PROGRAM INPUT_CLIENT [CLIPBOARD_OWNER]
set -euo pipefail
program=$1
input_client=$2
owner=${3:-}
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/calculator_window.sh"
use_layout_of "$program"
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/pictures.sh"
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; exec 3>&- 2>/dev/null || true; rm -rf "$work"' EXIT

# The remote desktop, connected for the whole run.
source "$(dirname "${BASH_SOURCE[0]}")/../support/input_client.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/wayland_clipboard.sh"
# mutter gives the clipboard to the program with the keyboard focus.
focus_after_copy=yes
start_input_client "$input_client"

read -r client_width client_height <<<"$(client_pixels)"
read -r display_left display_top _ <<<"$(control_pixels Display)"
shots=0
# Takes a picture of the monitor and finds the window in it: sets window_x and window_y (the
# client area's top-left corner, on the monitor) and window_width and window_height (how far the
# client area's black goes from that corner). The window is found by the frame around all its
# controls, the outermost thing of its colour (192, 0, 0, which the display's text shares); where
# that frame lies in the window is found once, on the first picture, from the display's place
# (its background 192, 255, 255 inside a 1-pixel frame) while it shows its first "0".
frame_x= frame_y=
last_box() { grep '^box' "$work/input.log" | tail -n 1; }
measure() {
    shots=$((shots + 1))
    shot="$work/shot$shots"
    input shot "$shot"
    input box 192 0 0 "$shot"
    local frame x y
    frame=$(last_box)
    if [ "$frame" = "box none" ]; then
        window_x=none window_y=none window_width=0 window_height=0
        return
    fi
    if [ -z "$frame_x" ]; then
        input box 192 255 255 "$shot"
        [ "$(last_box)" != "box none" ] || { window_x=none; return; }
        read -r _ x y _ <<<"$(last_box)"
        read -r _ frame_x frame_y _ <<<"$frame"
        frame_x=$((frame_x - (x - display_left - 1)))
        frame_y=$((frame_y - (y - display_top - 1)))
    fi
    read -r _ x y _ <<<"$frame"
    window_x=$((x - frame_x))
    window_y=$((y - frame_y))
    input run "$shot" "$window_x" "$window_y"
    read -r _ window_width window_height <<<"$(grep '^run' "$work/input.log" | tail -n 1)"
}
keep_shot() { [ -n "${VANTREL_GNOME_SHOTS:-}" ] && cp "$shot.png" "$VANTREL_GNOME_SHOTS/$1.png" || true; }
# The window's client area in a new picture, written to $1: mutter's screen cast gives the pixels
# Qt drew in colours converted (tolerance: 1 % of them may differ by more than 10 %).
picture_tolerance=10:1
window_picture() {
    measure
    [ "$window_x" != none ] || { : >"$1"; return; }
    convert "$shot.png" -crop "${client_width}x$client_height+$window_x+$window_y" +repage "$1"
}

"$program" &
pid=$!
pids+=("$pid")
for _ in $(seq 30); do
    sleep 0.5
    measure
    [ "$window_x" != none ] && break
done
[ "$window_x" != none ] || { echo "FAIL: the window did not appear"; exit 1; }
sleep 0.5
measure
keep_shot opened
opened_x=$window_x opened_y=$window_y
check_equal "the window opens at $client_width by $client_height" \
    "$window_width $window_height" "$client_width $client_height"
expect_window_picture check_window_picture "at first show" "$picture_tolerance" window_picture

# Clicks the centre of the control with the accessible name $1.
click() {
    local left top width height
    read -r left top width height <<<"$(control_pixels "$1")"
    input click $((window_x + left + width / 2)) $((window_y + top + height / 2))
}
keys() { input key "$@"; }
# The window keeps its size and its place after each way of asking for a maximize: $1 names it.
expect_kept() {
    # The window sets a maximize back as it comes; on a loaded machine the compositor was seen
    # showing it half drawn for more than a second after the request, so the window is given up
    # to 10 s to be whole again at its size and place (one kept maximized fails all the same).
    sleep 0.5
    for _ in $(seq 20); do
        sleep 0.5
        measure
        [ "$window_x $window_y $window_width $window_height" = \
            "$opened_x $opened_y $client_width $client_height" ] && break
    done
    keep_shot "$2"
    check_equal "$1: the window keeps its size and place" \
        "$window_x $window_y $window_width $window_height" \
        "$opened_x $opened_y $client_width $client_height"
    expect_window_picture check_window_picture "after $1" "$picture_tolerance" window_picture
    # Whatever happened, the window is made whole again for the next case.
    if [ "$window_x $window_y $window_width $window_height" != \
        "$opened_x $opened_y $client_width $client_height" ]; then
        keys super+Down
        sleep 1
        measure
        window_x=$opened_x window_y=$opened_y
    fi
}

click Display
keys Escape 7 plus 5 Return
expect_display 12 "typed 7 + 5 Enter, read by COPY and wl-paste"
keys Escape
click 4
click Multiply
click 2
click Equals
expect_display 8 "clicked 4 * 2 =, read by COPY and wl-paste"

# PASTE from another program.
keys Escape
copy_elsewhere '1,234.5'
click Paste
expect_display 1234.5 "wl-copy 1,234.5, then PASTE"
copy_elsewhere 3.5
keys ctrl+v
expect_display 3.5 "wl-copy 3.5, then Ctrl+V"

# The owner of the Wayland tests: a text it hands over well is pasted, and the owners that never
# write, stall after part of the text, or write a byte now and then keep the display as it was.
if [ -n "$owner" ]; then
    for row in text:2.5 stall:123 partial:123 trickle:123; do
        mode=${row%:*}
        expected=${row#*:}
        keys Escape 1 2 3
        "$owner" --focus "$mode" "$([ "$mode" = text ] && echo 2.5 || echo 3.5678)" \
            >"$work/owner.log" 2>&1 &
        owner_pid=$!
        pids+=("$owner_pid")
        for _ in $(seq 100); do
            grep -q '^ready$' "$work/owner.log" && break
            sleep 0.1
        done
        click Display
        click Paste
        # mutter asks for the text itself when the clipboard changes hands; PASTE asks once more,
        # for one text type, and gives up within its bound.
        sleep 1.2
        check_equal "PASTE asks the owner that does \"$mode\" for one text type" \
            "$(sed -n '/^ready$/,$p' "$work/owner.log" | grep -c '^asked ')" 1
        expect_display "$expected" "PASTE from an owner that does \"$mode\" shows $expected"
        kill "$owner_pid" 2>/dev/null || true
        wait "$owner_pid" 2>/dev/null || true
    done
fi

# Each way to ask for a maximize: a double-click on the title bar, a click where Qt's own
# decorations put their maximize button (right of the title: the second button from the right),
# the desktop's keyboard shortcuts (Super+Up maximizes, Alt+F10 toggles it). The display shows
# its first "0" again, as in the README's picture.
keys Escape
# A title double-click left the display black only now and then on Qt 6.8 before the window marked
# every widget for painting: it is asked three times.
for round in 1 2 3; do
    input doubleclick $((window_x + client_width / 3)) $((window_y - 14))
    expect_kept "a double-click on the title bar ($round of 3)" "title-double-click-$round"
done
input click $((window_x + client_width - 37)) $((window_y - 14))
expect_kept "a click on the decoration's maximize button" maximize-button
input move $((window_x + 10)) $((window_y + 10))
keys super+Up
expect_kept "Super+Up" super-up
keys alt+F10
expect_kept "Alt+F10" alt-f10
# And a resize: the window's lower right corner, just outside its client area, dragged away.
input drag $((window_x + client_width + 1)) $((window_y + client_height + 1)) \
    $((window_x + client_width + 120)) $((window_y + client_height + 90))
expect_kept "a drag of the window's corner" corner-drag

# A digit typed after all that is drawn on the display.
click Display
keys Escape 7
expect_window_picture check_display_picture "after typing 7" "$picture_tolerance" window_picture

click Exit
expect_exit "$pid"
exit $((failures > 0))
