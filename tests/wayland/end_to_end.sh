#!/usr/bin/env bash
# The calculator on a Wayland compositor with other programs as its peers: a virtual keyboard with
# a German layout types on the main keyboard and the numeric keypad, a virtual pointer clicks the
# buttons, wl-copy and wl-paste use the clipboard, swaymsg tells what the compositor knows of the
# window, grim takes its pictures, and a stand-in screen reader listens on the accessibility bus.
# Run it under wayland_session.sh and dbus-run-session.
# Usage: end_to_end.sh PROGRAM INPUT_CLIENT LISTENER
set -euo pipefail
program=$1
input_client=$2
listener=$3
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/calculator_window.sh"
use_layout_of "$program"
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/pictures.sh"
app_id=org.vantrel.Vantrel
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; exec 3>&- 2>/dev/null || true; rm -rf "$work"' EXIT

# The keyboard and the pointer, connected for the whole run, with the German layout.
source "$(dirname "${BASH_SOURCE[0]}")/../support/input_client.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/wayland_clipboard.sh"
start_input_client "$input_client" de

"$listener" >"$work/heard" &
pids+=($!)
for _ in $(seq 100); do
    grep -q '^listening$' "$work/heard" && break
    sleep 0.1
done

# The window as the compositor knows it: one line of JSON.
window_node() {
    swaymsg -r -t get_tree | jq -c --arg id "$app_id" '.. | objects | select(.app_id? == $id)'
}
await_wayland_window() {
    for _ in $(seq 100); do
        node=$(window_node)
        [ -n "$node" ] && [ "$(jq -r .pid <<<"$node")" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

"$program" &
pid=$!
pids+=("$pid")
await_wayland_window "$pid" || { echo "FAIL: the window did not appear"; exit 1; }
sleep 0.5
node=$(window_node)

# What the compositor knows: the caption, the desktop entry's name, a floating window of the
# layout's size in logical pixels, on an output of the session's scale.
read -r client_width client_height <<<"$(client_pixels)"
check_equal "the caption is Vantrel" "$(jq -r .name <<<"$node")" Vantrel
check_equal "the app_id is the desktop entry's" "$(jq -r .app_id <<<"$node")" "$app_id"
check_equal "the window floats" "$(jq -r .type <<<"$node")" floating_con
check_equal "the window is $client_width by $client_height logical pixels" \
    "$(jq -r '"\(.rect.width) \(.rect.height)"' <<<"$node")" "$client_width $client_height"
read -r window_x window_y <<<"$(jq -r '"\(.rect.x) \(.rect.y)"' <<<"$node")"
outputs=$(swaymsg -r -t get_outputs)
scale=$(jq -r '.[0].scale' <<<"$outputs")
read -r layout_width layout_height <<<"$(jq -r '.[0].rect | "\(.width) \(.height)"' <<<"$outputs")"

# The window's client area as sway shows it, written to $1, one pixel for each device pixel: at
# scale 1 the README's picture to the pixel; at scale 2 Qt draws its fonts and frames anew, which
# the README's picture enlarged only resembles (tolerance: 3 % of the pixels may differ by more
# than 10 %). The pointer is moved off the window first, so that no button is drawn hovered.
window_picture() {
    input move $((layout_width - 1)) $((layout_height - 1)) "$layout_width" "$layout_height"
    grim -g "$window_x,$window_y ${client_width}x$client_height" "$1"
}
tolerance=exact
[ "${scale%.*}" = 1 ] || tolerance=10:3
expect_window_picture check_window_picture "at first show" "$tolerance" window_picture

# A resize asked of the compositor leaves the window at its size.
swaymsg -q "[app_id=$app_id] resize set 400 400" || true
sleep 0.5
check_equal "the window keeps its size when a resize is asked" \
    "$(window_node | jq -r '"\(.geometry.width) \(.geometry.height)"')" "$client_width $client_height"
swaymsg -q "[app_id=$app_id] resize set $client_width $client_height" || true
swaymsg -q "[app_id=$app_id] move position $window_x $window_y" || true
sleep 0.3
expect_window_picture check_window_picture "after a resize asked of the compositor" "$tolerance" \
    window_picture

# The window's picture has one pixel for each device pixel: at scale 2, twice as many each way.
grim -g "$window_x,$window_y ${client_width}x$client_height" "$work/window.png"
scale_whole=${scale%.*}
check_equal "the window's picture is drawn at scale $scale_whole" \
    "$(identify -format '%w %h' "$work/window.png")" \
    "$((client_width * scale_whole)) $((client_height * scale_whole))"
if [ "$scale_whole" -gt 1 ]; then
    # A window drawn at scale 1 and enlarged by the compositor is made of blocks of one colour.
    convert "$work/window.png" -sample "$((100 / scale_whole))%" -sample "$((100 * scale_whole))%" \
        "$work/enlarged.png"
    check '! compare -metric AE "$work/window.png" "$work/enlarged.png" null: 2>/dev/null' \
        "the window is drawn crisp at scale $scale_whole, not enlarged from scale 1"
fi

# Clicks the centre of the control with the accessible name $1.
click() {
    local twips left top width height step
    twips=$(control_twips "$1")
    read -r left top width height <<<"$twips"
    step=$(layout_number twipsPerPixel)
    input click $((window_x + (left + width / 2) / step)) $((window_y + (top + height / 2) / step)) \
        "$layout_width" "$layout_height"
}
keys() { input key "$@"; }
click Display
keys Escape 7
expect_window_picture check_display_picture "after typing 7" "$tolerance" window_picture
keys Escape 7 plus 5 Return
expect_display 12 "main keyboard: 7 + 5 Enter"

keys Escape KP_8 KP_Multiply KP_4 KP_Subtract KP_2 KP_Enter
expect_display 30 "numeric keypad: 8 * 4 - 2 Enter"

# The German layout's keypad decimal key types "," (KP_Separator): it is the point all the same,
# while the main keyboard's "," stays refused.
keys Escape 1 KP_Separator 5
expect_display 1.5 "German layout: 1, the keypad's decimal key, 5"
keys Escape KP_1 KP_Separator KP_5 KP_Add KP_1 KP_Enter
expect_display 2.5 "German layout: keypad 1 , 5 + 1 Enter"
keys Escape KP_Separator KP_2 KP_Separator KP_5
expect_display 0.25 "German layout: the keypad's decimal key types one point"
keys Escape 1 comma 5
expect_display 15 "German layout: the main keyboard's comma is refused"
keys Escape 1 5 KP_Divide 3 asterisk 2 KP_Enter
expect_display 10 "German layout: 15 / 3 * 2 Enter, the asterisk with Shift"

# While a keypad key is held its button bears the highlight; the release takes it away.
looks() {
    local left top width height
    read -r left top width height <<<"$(control_pixels "$1")"
    grim -g "$((window_x + left)),$((window_y + top)) ${width}x$height" "$work/$2.png"
}
# Waits until the button looks as it did (same) or differently (differs) from before.
wait_for_look() {
    for _ in $(seq 20); do
        looks "$1" "$2"
        if compare -metric AE "$work/$2.png" "$work/before.png" null: 2>/dev/null; then
            [ "$3" = same ] && return 0
        else
            [ "$3" = differs ] && return 0
        fi
        sleep 0.1
    done
    return 1
}
keys Escape
for key in KP_5:5 KP_Add:Add KP_Enter:Equals; do
    name=${key#*:}
    looks "$name" before
    input down "${key%:*}"
    held=differs
    wait_for_look "$name" held differs || held=same
    input up "${key%:*}"
    released=differs
    wait_for_look "$name" released same && released=same
    check '[ "$held" = differs ] && [ "$released" = same ]' \
        "${key%:*} highlights the button $name while held, and only then"
done
expect_display 5 "keypad 5, + and Enter held and released: 5"

# PASTE and its two mends, from another program.
copy_elsewhere 3.5
click Paste
click Display
keys asterisk 2 Return
expect_display 7 "PASTE from another program, then 3.5 * 2 Enter"
copy_elsewhere $'42\n'
click Paste
expect_display 42 "PASTE drops one line break at the text's end"
copy_elsewhere '1,234.5'
click Paste
expect_display 1234.5 "PASTE takes a grouped number without its separators"

# PASTE after COPY reads the window's own clipboard.
keys Escape 4 2
click Copy
keys Escape
click Paste
expect_display 42 "PASTE after COPY reads the window's own clipboard"

# The standard chords run what PASTE and COPY run; the display keeps the focus, so typing goes on.
copy_elsewhere 4.5
keys Escape ctrl+v 1
expect_display 4.51 "Ctrl+V pastes from another program and typing goes on"
copy_elsewhere 6.5
keys Escape shift+Insert 1
expect_display 6.51 "Shift+Insert pastes from another program and typing goes on"
keys Escape 8 ctrl+c
expect_clipboard "Ctrl+C copies the display" 8
keys Escape 9 ctrl+Insert
expect_clipboard "Ctrl+Insert copies the display" 9

# The window and its buttons as a screen reader finds them, as on X11.
"$listener" --tree >"$work/tree"
# What the screen reader must find in the tree: tests/support/accessible_tree.txt, one a line.
while IFS= read -r expected; do
    check 'grep -qxF "$expected" "$work/tree"' "the screen reader finds $expected"
done <"$(dirname "${BASH_SOURCE[0]}")/../support/accessible_tree.txt"
check 'grep -qxF "insert '"'12'"'" "$work/heard"' "the screen reader hears the result 12"

click Exit
expect_exit "$pid"

# Ctrl+Q, the standard quit sequence, ends the program as EXIT does, also while it is locked.
"$program" &
pid=$!
pids+=("$pid")
await_wayland_window "$pid" || { echo "FAIL: the window did not appear again"; exit 1; }
sleep 0.5
keys 9 9 9 9 9 9 9 9 asterisk 9 9 9 9 9 9 9 9 Return ctrl+q
if ! await_exit "$pid"; then
    echo "FAIL: Ctrl+Q did not end the locked program"
    exit 1
fi
echo "ok: Ctrl+Q ends the locked program"
exit $((failures > 0))
