# The checks of the test scripts; source it. Each check prints "ok: WHAT" or "FAIL: WHAT" and
# `failures` counts the failed ones: a script ends with `exit $((failures > 0))`.
failures=0

# A check that passed, or failed, saying what it checks (and for a failure, what was found).
pass() { echo "ok: $1"; }
fail() {
    echo "FAIL: $1"
    failures=$((failures + 1))
}

# Passes when the shell condition $1 holds; $2 says what it checks.
check() {
    if eval "$1"; then
        pass "$2"
    else
        fail "$2"
    fi
}

# Passes when what was found, $2, is what was expected, $3; $1 says what it checks.
check_equal() {
    if [ "$2" = "$3" ]; then
        pass "$1"
    else
        fail "$1: '$2', expected '$3'"
    fi
}

# The program $1, a child of this shell, has been told to end (EXIT clicked): it ends within 5 s
# and with status 0, or the script stops here. Needs scripts/calculator_window.sh's await_exit.
expect_exit() {
    if ! await_exit "$1"; then
        echo "FAIL: EXIT did not end the program"
        exit 1
    fi
    wait "$1" || { echo "FAIL: the program ended with status $?"; exit 1; }
    echo "ok: EXIT ends the program"
}

# Waits up to clipboard_wait seconds (3 unless the script sets it) for the clipboard to hold $2,
# as the script's own `clipboard` reads it (xclip on X11, wl-paste on Wayland); $1 says what it
# checks.
clipboard_wait=${clipboard_wait:-3}
expect_clipboard() {
    local held
    for _ in $(seq $((clipboard_wait * 10))); do
        held=$(clipboard)
        [ "$held" = "$2" ] && break
        sleep 0.1
    done
    check_equal "$1" "$held" "$2"
}
