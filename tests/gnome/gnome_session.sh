#!/usr/bin/env bash
# Runs a command in a GNOME session of its own: GNOME's compositor (mutter) headless on one
# virtual monitor of 1024 x 768, with PipeWire and WirePlumber for its screen cast, on private
# runtime folders, all ended by their PIDs when the command ends. Run it under dbus-run-session:
# the command reaches mutter's remote desktop and screen cast on that session bus, and finds the
# compositor through WAYLAND_DISPLAY, with XDG_CURRENT_DESKTOP as GNOME sets it.
# Usage: gnome_session.sh COMMAND [ARGUMENT...]
set -euo pipefail
[ $# -ge 1 ] || {
    echo "usage: $0 COMMAND [ARGUMENT...]" >&2
    exit 2
}
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || {
    echo "FAIL: no session bus: run this under dbus-run-session" >&2
    exit 1
}

work=$(mktemp -d)
runtime="$work/runtime"
mkdir -m 0700 "$runtime" "$work/home"
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

socket="vantrel-gnome-$$-$RANDOM"
# The session's programs see only what a session gives them.
session=(env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_RUNTIME_DIR="$runtime"
    XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
    XDG_CACHE_HOME="$work/home/.cache" XDG_STATE_HOME="$work/home/.local/state")
"${session[@]}" pipewire >"$work/pipewire.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -S "$runtime/pipewire-0" ] && break
    sleep 0.1
done
"${session[@]}" wireplumber >"$work/wireplumber.log" 2>&1 &
pids+=($!)
"${session[@]}" mutter --headless --virtual-monitor 1024x768 --no-x11 \
    --wayland-display "$socket" >"$work/mutter.log" 2>&1 &
mutter_pid=$!
pids+=("$mutter_pid")
started=
for _ in $(seq 150); do
    if [ -S "$runtime/$socket" ] &&
        gdbus introspect --session --dest org.gnome.Mutter.RemoteDesktop \
            --object-path /org/gnome/Mutter/RemoteDesktop >/dev/null 2>&1; then
        started=yes
        break
    fi
    kill -0 "$mutter_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$started" ]; then
    echo "FAIL: the compositor did not start:" >&2
    cat "$work/mutter.log" "$work/pipewire.log" "$work/wireplumber.log" >&2
    exit 1
fi

status=0
"${session[@]}" WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME \
    "$@" || status=$?
if [ "$status" -ne 0 ] && [ -n "${VANTREL_GNOME_LOG:-}" ]; then
    cp "$work/mutter.log" "$VANTREL_GNOME_LOG"
fi
exit $status
