#!/usr/bin/env bash
# Runs a command in a KDE Plasma Wayland session of its own: KWin, Plasma's compositor, headless on
# one virtual 1024 x 768 output, in private folders, ended when the command ends. Run it on a
# session bus of its own (dbus-run-session): KWin serves its scripting there, and the command finds
# the compositor through WAYLAND_DISPLAY (a socket's full path), reaches KWin on that bus and has a
# runtime folder of its own. The environment is the one Plasma sets, with KDE_SESSION_VERSION of
# the installed KWin's release.
# The command gets KWIN_LOG, KWin's output, where what a KWin script prints appears as "js: TEXT"
# (kwin_script.sh runs the scripts), and KWIN_PYTHON, the Python that may take KWin's screenshots
# (kwin_picture.py).
# The installed kwin_wayland carries file capabilities, which an unprivileged container refuses to
# grant: a plain copy of it runs.
# Usage: kwin_session.sh COMMAND [ARGUMENT...]
set -euo pipefail
[ $# -ge 1 ] || {
    echo "usage: $0 COMMAND [ARGUMENT...]" >&2
    exit 2
}
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    echo "$0: run it on a session bus of its own (dbus-run-session)" >&2
    exit 2
fi

work=$(mktemp -d)
compositor_runtime="$work/compositor"
client_runtime="$work/client"
mkdir -m 0700 "$compositor_runtime" "$client_runtime" "$work/home"
cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
# KWin hands its screenshots only to a program whose desktop entry, found by its executable, names
# its screenshot service: the tests' picture tool (kwin_picture.py) runs on a copy of Debian's
# Python, KWIN_PYTHON, which this entry names (Debian's own Python has an entry of its own).
export KWIN_PYTHON="$work/python3"
cp "$(realpath /usr/bin/python3)" "$KWIN_PYTHON"
mkdir -p "$work/home/.local/share/applications"
cat >"$work/home/.local/share/applications/org.vantrel.KWinPicture.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=Vantrel's test pictures
Exec=$KWIN_PYTHON
NoDisplay=true
X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2
EOF
for sycoca in kbuildsycoca6 kbuildsycoca5; do
    if command -v "$sycoca" >/dev/null; then
        env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_RUNTIME_DIR="$compositor_runtime" \
            "$sycoca" --noincremental >"$work/sycoca.log" 2>&1 || true
        break
    fi
done
kwin_pid=
cleanup() {
    if [ -n "$kwin_pid" ]; then
        kill "$kwin_pid" 2>/dev/null || true
        wait "$kwin_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

release=$("$work/kwin_wayland" --version 2>/dev/null | sed -n 's/^kwin\(_wayland\)\? \([0-9]*\)\..*/\2/p')
export KWIN_LOG="$work/kwin.log"
desktop=(XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION="${release:-5}")
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_RUNTIME_DIR="$compositor_runtime" \
    "${desktop[@]}" KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 QT_LOGGING_RULES='kwin_scripting=true' \
    "$work/kwin_wayland" --virtual --no-lockscreen --socket wayland-kwin --width 1024 \
    --height 768 >"$KWIN_LOG" 2>&1 &
kwin_pid=$!

socket="$compositor_runtime/wayland-kwin"
scripting=no
for _ in $(seq 150); do
    if [ -S "$socket" ] && gdbus call --session --dest org.kde.KWin --object-path /Scripting \
        --method org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1; then
        scripting=yes
        break
    fi
    kill -0 "$kwin_pid" 2>/dev/null || break
    sleep 0.1
done
if [ "$scripting" != yes ]; then
    echo "FAIL: the compositor did not start:" >&2
    cat "$KWIN_LOG" >&2
    exit 1
fi

status=0
env -u DISPLAY WAYLAND_DISPLAY="$socket" XDG_RUNTIME_DIR="$client_runtime" \
    XDG_SESSION_TYPE=wayland "${desktop[@]}" "$@" || status=$?
exit $status
