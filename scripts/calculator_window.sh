# Helpers for the scripts that run the calculator on an X server and drive its window; source it.

# Qt wants a private runtime folder; without one it warns on every start. When the session has
# none, the folder $1 (which the caller creates and removes) becomes it.
use_runtime_dir() {
    if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
        XDG_RUNTIME_DIR=$1
        export XDG_RUNTIME_DIR
    fi
}

# Sets `window` to the X window of the calculator running as process $1 once that window is
# mapped; fails when it has not appeared within ten seconds.
await_window() {
    for _ in $(seq 100); do
        if window=$(xdotool search --all --pid "$1" --name '^Vantrel$' 2>/dev/null | head -n 1) &&
            [[ -n "$window" ]]; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Clicks the centre of a control of `window`, given by its left, top, width and height in twips,
# with mouse button $5 (the left one by default), and gives the program time to answer.
click_at() {
    xdotool mousemove --window "$window" $((($1 + $3 / 2) / 15)) $((($2 + $4 / 2) / 15)) \
        click "${5:-1}"
    sleep 0.3
}
