#!/usr/bin/env bash
# The program takes no command line: Qt's own options and any other word change nothing, and a
# style sheet named on the command line is never opened. Qt's environment variables still work.
# Run it under cmake/xvfb-run.sh dbus-run-session.
# Usage: command_line_test.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/calculator_window.sh"
use_layout_of "$program"
work=$(mktemp -d)
use_runtime_dir "$work"
pid=
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# A style sheet that would paint the whole window green, were it applied.
style_sheet="$work/green.qss"
echo '* { background-color: #00ff00; color: #00ff00; }' >"$style_sheet"
qt_options=(-stylesheet "$style_sheet" -reverse -platform offscreen -qwindowtitle Other
    -qwindowgeometry +200+150 -session stray-session -style windows)

# Ends the program started last with its EXIT button and waits for it.
exit_program() {
    click_control Exit
    await_exit "$pid" || { echo "FAIL: EXIT did not end the program"; exit 1; }
    pid=
}

# Waits until the window found is mapped, so that it can take the focus.
await_viewable() {
    for _ in $(seq 50); do
        xwininfo -id "$window" | grep -q 'Map State: IsViewable' && return 0
        sleep 0.1
    done
    return 1
}

# Saves the window's picture as $1 once two pictures taken in a row agree.
settled_picture() {
    import -window "$window" "$1"
    for _ in $(seq 25); do
        sleep 0.2
        import -window "$window" "$work/next.png"
        compare -metric AE "$1" "$work/next.png" null: 2>/dev/null && return 0
        mv "$work/next.png" "$1"
    done
    echo "FAIL: the window's picture did not settle"
    exit 1
}

# Runs the program with the given arguments under strace, which logs every file the program looks
# at to $work/$1.files; clicks "." (which leaves the focus on the button, so that no caret blinks
# in the picture) and saves the window's picture, position and size as $work/$1.*. strace follows
# the program's threads and lets go of any program that it starts (-b execve), so that it ends
# with the program.
run() {
    local name=$1
    shift
    # LeakSanitizer, in a sanitizer build, cannot run under strace's ptrace.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        strace -f -b execve -qq -e trace=%file -o "$work/$name.files" "$program" "$@" &
    local tracer=$!
    for _ in $(seq 200); do
        pid=$(pgrep -P "$tracer" || true)
        [[ -n "$pid" ]] && break
        sleep 0.05
    done
    await_window "$pid" && await_viewable || { echo "FAIL: $name: the window did not appear"; exit 1; }
    xdotool windowfocus --sync "$window"
    sleep 0.5
    click_control "Decimal point"
    settled_picture "$work/$name.png"
    xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=' >"$work/$name.geometry"
    xprop -id "$window" WM_NAME WM_CLASS >"$work/$name.properties"
    exit_program
    wait "$tracer"
}

run plain
run options "${qt_options[@]}" stray
pixels=$(compare -metric AE "$work/plain.png" "$work/options.png" null: 2>&1 || true)
check '[ "$pixels" = 0 ]' "the window looks the same with Qt's options and a stray word ($pixels pixels differ)"
check 'cmp -s "$work/plain.geometry" "$work/options.geometry"' "the window keeps its place and size"
check 'cmp -s "$work/plain.properties" "$work/options.properties"' "the window keeps its caption and class"
opened=$(grep -v 'execve(' "$work/options.files" | grep -cF "$style_sheet" || true)
check '[ "$opened" = 0 ]' "the style sheet named on the command line is never opened"
check 'grep -q "open.*libQt6Widgets" "$work/options.files"' "strace saw the program open its libraries"

# Qt's environment variables are the way to choose a platform and a scale.
QT_SCALE_FACTOR=2 "$program" &
pid=$!
await_window "$pid" || { echo "FAIL: QT_SCALE_FACTOR=2: the window did not appear"; exit 1; }
size=$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^\(WIDTH\|HEIGHT\)=//p' | paste -sd x)
read -r width height <<<"$(client_pixels)"
check '[ "$size" = $((2 * width))x$((2 * height)) ]' "QT_SCALE_FACTOR=2 doubles the window's ${width} x $height pixels (got $size)"
kill "$pid"
wait "$pid" 2>/dev/null || true
# Without an X display, only the platform chosen in QT_QPA_PLATFORM lets the program run.
env -u DISPLAY QT_QPA_PLATFORM=offscreen "$program" -platform xcb &
pid=$!
sleep 2
check 'kill -0 "$pid" 2>/dev/null' "QT_QPA_PLATFORM=offscreen runs the program without a display"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=

exit $((failures > 0))
