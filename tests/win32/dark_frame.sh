#!/usr/bin/env bash
# Vantrel.exe under Wine asks the desktop window manager for the dark frame when Windows' apps
# use dark mode, as it opens and when the setting changes while it runs, and not in light mode;
# the request does no harm (the window opens as it does otherwise). Wine draws no frame of its own
# for the attribute: its DwmSetWindowAttribute is a stub that logs its first call on the "fixme"
# debug channel, which is what this test reads.
# Usage: dark_frame.sh Vantrel.exe vantrel_win32_probe.exe wine-run.sh
set -uo pipefail

program=$1
probe_program=$2
wine_run=$3
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

personalize='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'
apps_use_light_theme() {
    "$wine_run" reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
probe() { "$wine_run" "$probe_program" "$@" 2>/dev/null | tr -d '\r'; }
# The window's client area and focus, as the probe reads them once it has opened.
opened() { probe --wait | grep -E '^(client|focus) ' | tr '\n' ' '; }
run=0
start() {
    run=$((run + 1))
    WINEDEBUG=-all,fixme+dwmapi "$wine_run" "$program" 2>"$work/$run.log" &
    program_pid=$!
}
stop() {
    "$wine_run" taskkill /im Vantrel.exe >/dev/null 2>&1
    local deadline=$((SECONDS + 15))
    while kill -0 "$program_pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.1
    done
    kill "$program_pid" 2>/dev/null
}
# The program's calls of DwmSetWindowAttribute for the immersive dark mode (attribute 20, 0x14)
# with a BOOL, as Wine logs them.
asked() { grep -c 'DwmSetWindowAttribute (.*, 14, .*, 4)' "$work/$run.log"; }

apps_use_light_theme 1
start
light=$(opened)
check_equal "in light mode the window opens without asking for the dark frame" "$(asked)" 0
apps_use_light_theme 0
probe --setting-changed ImmersiveColorSet
sleep 1
check_equal "turned to dark mode while it runs, it asks for the dark frame" "$(asked)" 1
stop

start
dark=$(opened)
check_equal "in dark mode it asks for the dark frame as it opens" "$(asked)" 1
check "[ -n '$light' ]" "the window opens"
check_equal "the window opens in dark mode as in light mode" "$dark" "$light"
stop

exit $((failures > 0))
