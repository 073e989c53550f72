#!/usr/bin/env bash
# Runs a command on a virtual X server of its own, as `xvfb-run -a` does, but lets the server take
# a free display number itself (-displayfd): xvfb-run -a looks for a number that no lock file
# names and only then starts the server, so two tests started at once on a loaded machine can
# pick the same number, and one of them finds no server there.
# Usage: xvfb-run.sh [-a] [-s "SERVER ARGUMENTS"] COMMAND [ARGUMENT...]
set -euo pipefail
server_args="-screen 0 1280x1024x24"
while [ $# -gt 0 ]; do
    case "$1" in
    -a) shift ;;
    -s) server_args=$2; shift 2 ;;
    *) break ;;
    esac
done
[ $# -gt 0 ] || { echo "usage: $0 [-a] [-s ARGUMENTS] COMMAND..." >&2; exit 2; }

work=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
# The server keeps running when its last client goes (-noreset): a test that ends one program and
# starts the next would otherwise meet the server while it resets and find no display.
# shellcheck disable=SC2086 # the server's arguments are words, as xvfb-run takes them
Xvfb -displayfd 3 -nolisten tcp -noreset $server_args 3>"$work/display" 2>"$work/server.log" &
server=$!
# The server writes its number once it takes connections.
for _ in $(seq 300); do
    [ -s "$work/display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "The virtual X server did not start:" >&2
    cat "$work/server.log" >&2
    exit 1
fi
status=0
DISPLAY=":$(head -n 1 "$work/display")" "$@" || status=$?
exit "$status"
