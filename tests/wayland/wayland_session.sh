#!/usr/bin/env bash
# Runs a command in a Wayland session of its own: a headless sway on one 1024 x 768 output, in
# private folders, ended when the command ends. The command finds the compositor through
# WAYLAND_DISPLAY (a socket's full path) and SWAYSOCK, and has a runtime folder of its own.
# sway refuses to run as root: run as root, the compositor runs as the user nobody, in a runtime
# folder that nobody owns.
# Usage: wayland_session.sh --scale N COMMAND [ARGUMENT...]
set -euo pipefail
[ "${1:-}" = --scale ] && [ $# -ge 3 ] || {
    echo "usage: $0 --scale N COMMAND [ARGUMENT...]" >&2
    exit 2
}
scale=$2
shift 2

work=$(mktemp -d)
chmod 0755 "$work"
compositor_runtime="$work/compositor"
client_runtime="$work/client"
mkdir -m 0700 "$compositor_runtime" "$client_runtime"
as_compositor=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$compositor_runtime"
    as_compositor=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
sway_pid=
cleanup() {
    if [ -n "$sway_pid" ]; then
        kill "$sway_pid" 2>/dev/null || true
        wait "$sway_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# No borders or title bars, so that the window's content starts at its place; floating windows at
# the output's corner; keys that repeat only when held for 10 s.
cat >"$compositor_runtime/config" <<EOF
output * resolution 1024x768 position 0 0 scale $scale
default_border none
default_floating_border none
focus_follows_mouse no
input * repeat_delay 10000
for_window [floating] move position 0 0
EOF

env -i PATH="$PATH" HOME="$compositor_runtime" XDG_RUNTIME_DIR="$compositor_runtime" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    "${as_compositor[@]}" sway --config "$compositor_runtime/config" >"$work/sway.log" 2>&1 &
sway_pid=$!

socket=
ipc=
for _ in $(seq 100); do
    socket=$(find "$compositor_runtime" -maxdepth 1 -type s -name 'wayland-*' | head -n 1)
    ipc=$(find "$compositor_runtime" -maxdepth 1 -type s -name 'sway-ipc.*' | head -n 1)
    [ -n "$socket" ] && [ -n "$ipc" ] && break
    kill -0 "$sway_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$socket" ] || [ -z "$ipc" ] || ! SWAYSOCK=$ipc swaymsg -q -t get_version; then
    echo "FAIL: the compositor did not start:" >&2
    cat "$work/sway.log" >&2
    exit 1
fi

status=0
env -u DISPLAY WAYLAND_DISPLAY="$socket" SWAYSOCK="$ipc" XDG_RUNTIME_DIR="$client_runtime" \
    XDG_SESSION_TYPE=wayland "$@" || status=$?
exit $status
