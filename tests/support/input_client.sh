# The test's input client (the virtual keyboard and pointer of wlroots, KWin's fake input, mutter's
# remote desktop), connected for the whole run through a pipe: it says "ready" once connected and
# answers each command with "done" or "failed ...", in its log $work/input.log, where a command's
# other answers (a picture's boxes, say) are read too. Source it after checks.sh, with `work` and
# the array `pids` set; then `start_input_client CLIENT [ARGUMENT...]`, and `input COMMAND...`.

start_input_client() {
    mkfifo "$work/input"
    "$@" <"$work/input" >"$work/input.log" 2>&1 &
    local client=$!
    pids+=("$client")
    exec 3>"$work/input"
    for _ in $(seq 200); do
        grep -q '^ready$' "$work/input.log" && break
        kill -0 "$client" 2>/dev/null || {
            echo "FAIL: the input client did not start:"
            cat "$work/input.log"
            exit 1
        }
        sleep 0.1
    done
    grep -q '^ready$' "$work/input.log" || { echo "FAIL: the input client did not start"; exit 1; }
    commands=0
}

# Sends one command and waits up to 15 s for its answer.
input() {
    echo "$*" >&3
    commands=$((commands + 1))
    for _ in $(seq 300); do
        [ "$(grep -c -e "^done$" -e "^failed" "$work/input.log")" -ge "$commands" ] && break
        sleep 0.05
    done
    if grep -q '^failed' "$work/input.log"; then
        echo "FAIL: the input client could not do it: $(grep '^failed' "$work/input.log")"
        exit 1
    fi
    sleep 0.2
}
