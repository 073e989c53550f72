#!/usr/bin/env bash
# The calculator on a real X server with other programs as its peers: xdotool types on the main
# keyboard and the numeric keypad and clicks the buttons, xclip reads and writes the clipboard.
# Run it under cmake/xvfb-run.sh dbus-run-session.
# Usage: end_to_end.sh PROGRAM STARTUP_LISTENER
set -euo pipefail
program=$1
startup_listener=$2
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/calculator_window.sh"
use_layout_of "$program"
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/pictures.sh"
work=$(mktemp -d)
use_runtime_dir "$work"

# Started as a launcher starts it, with a startup token: the program tells the launcher that its
# start has ended (the busy pointer goes) once its window shows. A Wayland launcher's token beside
# it, as a desktop may pass both, is the X11 program's to ignore.
"$startup_listener" remove >"$work/startup.log" &
listener=$!
for _ in $(seq 100); do
    grep -qx ready "$work/startup.log" && break
    sleep 0.05
done
startup_id="vantrel-end-to-end-$$_TIME0"
DESKTOP_STARTUP_ID="$startup_id" XDG_ACTIVATION_TOKEN="$startup_id" "$program" &
pid=$!
trap 'kill "$pid" "$listener" 2>/dev/null || true; rm -rf "$work"' EXIT
await_window "$pid" || { echo "FAIL: the window did not appear"; exit 1; }
wait "$listener" || true
check 'grep -qx "remove: ID=$startup_id" "$work/startup.log"' \
    "the window ends the launcher's startup notification"
xdotool windowfocus --sync "$window"
sleep 0.5

settle() { sleep 0.3; }
click_display() { click_control Display "$@"; }
click_copy() { click_control Copy; }
click_paste() { click_control Paste; }
click_exit() { click_control Exit; }
keys() { xdotool key --delay 30 "$@"; settle; }
clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
# The X server keeps the order of keys and clicks; a slow machine only needs more time.
expect_display() {
    click_copy
    expect_clipboard "$2" "$1"
    click_display
}

# What the window manager is told: caption, fixed size, no maximise, the 32 x 32 icon.
hints=$(xprop -id "$window" WM_NAME WM_NORMAL_HINTS _MOTIF_WM_HINTS)
check 'grep -qF "WM_NAME(STRING) = \"Vantrel\"" <<<"$hints"' "the caption is Vantrel"
read -r client_width client_height <<<"$(client_pixels)"
size="$client_width by $client_height"
check 'grep -qF "minimum size: $size" <<<"$hints" && grep -qF "maximum size: $size" <<<"$hints"' \
    "the window keeps its size of $size logical pixels"
motif_functions=$(sed -n 's/^_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = [^,]*, \([^,]*\),.*/\1/p' <<<"$hints")
check '[ -n "$motif_functions" ] && [ $((motif_functions & 0x10)) -eq 0 ]' "the window cannot be maximised"
check 'xprop -id "$window" _NET_WM_ICON | grep -qF "Icon (32 x 32)"' "the window has its 32 x 32 icon"

# The window as drawn: the X server keeps the pixels the program drew, with the README's Qt and
# fonts, so they are the README's picture's to the pixel; a digit typed shows on the display.
import -window "$window" "$work/window.png"
check_window_picture "at first show" "$work/window.png" exact
click_display
keys 7
import -window "$window" "$work/window.png"
check_display_picture "after typing 7" "$work/window.png" exact
keys Escape

# No program owns the clipboard yet: the text box's own paste routes must neither crash nor paste.
click_display
keys ctrl+v shift+Insert
click_display 2
click_paste
click_display
kill -0 "$pid" || { echo "FAIL: pasting with no clipboard owner ended the program"; exit 1; }
keys 4 2
expect_display 42 "paste routes with no clipboard owner leave the display"

keys Escape 7 plus 5 Return
expect_display 12 "main keyboard: 7 + 5 Enter"

keys Escape KP_8 KP_Multiply KP_4 KP_Subtract KP_2 KP_Enter
expect_display 30 "numeric keypad: 8 * 4 - 2 Enter"

# On a German layout the keypad's decimal key types "," (KP_Separator): it is the point all the
# same, while the main keyboard's "," stays refused.
setxkbmap de
keys Escape KP_1 KP_Separator KP_5 KP_Add KP_1 KP_Enter
expect_display 2.5 "German layout: keypad 1 , 5 + 1 Enter"
keys Escape KP_Separator KP_2 KP_Separator KP_5
expect_display 0.25 "German layout: the keypad's decimal key types one point"
keys Escape 1 comma 5
expect_display 15 "German layout: the main keyboard's comma is refused"
setxkbmap us

keys Escape KP_1 KP_Decimal KP_5 KP_Divide KP_3 KP_Enter
expect_display 0.5 "numeric keypad: 1.5 / 3 Enter"

# While keypad 5 is held its button bears the highlight; the release takes it away.
work=$(mktemp -d)
read -r button5_left button5_top button5_width button5_height <<<"$(control_pixels 5)"
button5() {
    import -window "$window" -crop "${button5_width}x$button5_height+$button5_left+$button5_top" \
        "$work/$1.png"
}
# Waits until the button looks as it did (same) or differently (differs) from before.
wait_for_look() {
    for _ in $(seq 20); do
        button5 "$1"
        if compare -metric AE "$work/$1.png" "$work/before.png" null: 2>/dev/null; then
            [ "$2" = same ] && return 0
        else
            [ "$2" = differs ] && return 0
        fi
        sleep 0.1
    done
    return 1
}
button5 before
xdotool keydown KP_5
held=differs
wait_for_look held differs || held=same
xdotool keyup KP_5
released=differs
wait_for_look released same && released=same
if [ "$held" = differs ] && [ "$released" = same ]; then
    echo "ok: keypad 5 highlights its button while held"
else
    echo "FAIL: keypad 5 held does not highlight its button, or its release keeps the highlight"
    failures=$((failures + 1))
fi
rm -rf "$work"
expect_display 5 "keypad 5 held and released types 5"

printf '3.5' | xclip -i -selection clipboard
click_paste
click_display
keys asterisk 2 Return
expect_display 7 "PASTE from another program, then 3.5 * 2 Enter"

# A key that the display takes, typed while a button holds the focus, goes to the display with
# the focus.
printf '40' | xclip -i -selection clipboard
keys Escape
click_paste
keys plus 2 Return
expect_display 42 "PASTE, then + 2 Enter typed while PASTE holds the focus"
keys Escape
click_control 1
click_control 'Decimal point'
keys 5
expect_display 1.5 "1, the point button, then 5 typed while it holds the focus"
keys Escape Tab KP_5 KP_Enter
expect_display 5 "keypad 5 and Enter typed on the button that Tab focused"

keys Escape 9 slash 0 Return
expect_display "CANNOT DIVIDE BY ZERO" "9 / 0 Enter shows the division message"

# The standard chords run what PASTE and COPY run; the display keeps the focus, so typing goes on.
printf '4.5' | xclip -i -selection clipboard
keys Escape ctrl+v 1
expect_display 4.51 "Ctrl+V pastes from another program and typing goes on"
keys Escape 8 ctrl+c
expect_clipboard "Ctrl+C copies the display" 8

click_exit
expect_exit "$pid"

# Ctrl+Q, the standard quit sequence, ends the program as EXIT does, also while it is locked.
"$program" &
pid=$!
await_window "$pid" || { echo "FAIL: the window did not appear again"; exit 1; }
xdotool windowfocus --sync "$window"
sleep 0.5
keys 9 9 9 9 9 9 9 9 asterisk 9 9 9 9 9 9 9 9 Return ctrl+q
if ! await_exit "$pid"; then
    echo "FAIL: Ctrl+Q did not end the locked program"
    exit 1
fi
echo "ok: Ctrl+Q ends the locked program"
trap - EXIT
exit $((failures > 0))
