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
# mapped; fails as soon as the process has ended, or when the window has not appeared within 90
# seconds: a program started under strace and the sanitizers on a loaded machine was seen to take
# more than 30. The test's own timeout still bounds the whole run. Only a mapped window of the
# program's class counts: the process may own others, such as the unmapped 10 by 10 client leader
# that GTK makes (named after the program, as the name search matches case-blind) when Qt loads
# its GTK platform theme under GNOME.
await_window() {
    local deadline=$((SECONDS + 90))
    while ((SECONDS < deadline)) && kill -0 "$1" 2>/dev/null; do
        if window=$(xdotool search --all --onlyvisible --pid "$1" --class '^vantrel$' 2>/dev/null |
            head -n 1) &&
            [[ -n "$window" ]]; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits up to $2 seconds (5 unless told) for the process $1 to end; fails when it still runs.
await_exit() {
    for _ in $(seq $((${2:-5} * 10))); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    ! kill -0 "$1" 2>/dev/null
}

# The window's controls by their accessible names ("7", "Add", "Copy", "Exit", "Display"), with
# their places read from the layout table that the build writes beside window/ of its tree
# (window/layout_tsv.cpp), never copied.
layout_table=

# Reads the layout table of the build that made the program $1 (build/PRESET/app/PROGRAM).
use_layout_of() {
    layout_table="$(dirname "$(realpath "$1")")/../window/layout.tsv"
    if [[ ! -r "$layout_table" ]]; then
        echo "no layout table at $layout_table: build the program's preset first" >&2
        return 1
    fi
}

# Prints the buttons of the layout table in tab order, one line each, tab-separated: number; left,
# top, width and height in twips; caption; accessible name.
layout_buttons() {
    awk -F '\t' '$1 == "control" && $2 > 0 { print $2 "\t" $3 "\t" $4 "\t" $5 "\t" $6 "\t" $7 "\t" $8 }' \
        "$layout_table"
}

# Prints the value of one of the layout table's whole numbers, such as clientWidth.
layout_number() {
    awk -F '\t' -v name="$1" '$1 == "number" && $2 == name { print $3 }' "$layout_table"
}

# Prints left, top, width and height in twips of the control with the accessible name $1.
control_twips() {
    local row
    row=$(awk -F '\t' -v name="$1" '$1 == "control" && $8 == name { print $3, $4, $5, $6 }' \
        "$layout_table")
    if [[ -z "$row" ]]; then
        echo "the layout table has no control named '$1'" >&2
        return 1
    fi
    echo "$row"
}

# Prints the number of the button with the accessible name $1 (22 for "Exit").
control_number() {
    local number
    number=$(layout_buttons | awk -F '\t' -v name="$1" '$7 == name { print $1 }')
    if [[ -z "$number" ]]; then
        echo "the layout table has no button named '$1'" >&2
        return 1
    fi
    echo "$number"
}

# Prints left, top, width and height in logical pixels of the control with the accessible name $1.
control_pixels() {
    local twips left top width height step
    twips=$(control_twips "$1") || return 1
    read -r left top width height <<<"$twips"
    step=$(layout_number twipsPerPixel)
    echo $((left / step)) $((top / step)) $((width / step)) $((height / step))
}

# Prints the width and height of the window's client area in logical pixels.
client_pixels() {
    local step
    step=$(layout_number twipsPerPixel)
    echo $(($(layout_number clientWidth) / step)) $(($(layout_number clientHeight) / step))
}

# Prints the centre of the control of `window` with the accessible name $1, in the window's
# pixels: on a screen that scales, the window's width gives the scale.
control_centre() {
    local twips left top width height step x y client_width window_width
    twips=$(control_twips "$1") || return 1
    read -r left top width height <<<"$twips"
    step=$(layout_number twipsPerPixel)
    x=$(((left + width / 2) / step))
    y=$(((top + height / 2) / step))
    read -r client_width _ <<<"$(client_pixels)"
    window_width=$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p')
    echo $((x * window_width / client_width)) $((y * window_width / client_width))
}

# Clicks the centre of the control of `window` with the accessible name $1, with mouse button $2
# (the left one by default), and gives the program time to answer.
click_control() {
    local centre x y
    centre=$(control_centre "$1") || return 1
    read -r x y <<<"$centre"
    xdotool mousemove --window "$window" "$x" "$y" click "${2:-1}"
    sleep 0.3
}

# Presses the left mouse button on the control with the accessible name $1 and lets it go $2
# seconds later, as a person clicks, and gives the program time to answer.
press_control() {
    local centre x y
    centre=$(control_centre "$1") || return 1
    read -r x y <<<"$centre"
    xdotool mousemove --window "$window" "$x" "$y" mousedown 1 sleep "$2" mouseup 1
    sleep 0.3
}
