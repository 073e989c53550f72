# The Wayland clipboard as the tests' other programs use it: wl-paste reads it, wl-copy owns it.
# Source it after checks.sh (whose expect_clipboard reads the clipboard through `clipboard`), with
# the array `pids` set and a function `click NAME` that clicks the window's control of that
# accessible name.

# What the clipboard holds now, "" when nothing answers within 5 s.
clipboard() { timeout 5 wl-paste --no-newline 2>/dev/null || true; }

# The display's text read as a user would take it elsewhere: COPY, then wl-paste. $1 is the
# text expected, $2 says what it checks. The display takes the focus back afterwards.
expect_display() {
    click Copy
    expect_clipboard "$2" "$1"
    click Display
}

# Another program's text $1 on the clipboard, served until the next one takes it. Where the
# compositor gives the clipboard only to the program with the keyboard focus (mutter), the script
# sets focus_after_copy=yes and the window is clicked afterwards.
copy_elsewhere() {
    wl-copy --foreground -- "$1" &
    pids+=($!)
    if [ "${focus_after_copy:-}" = yes ]; then
        sleep 0.5
        click Display
    else
        sleep 0.3
    fi
}
