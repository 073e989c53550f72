#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of its own inside the build folder, never in the
# user's home. The prefix is made on first use: its windows are not handed to a window manager
# (without one, closing a window would wait 2 s), and Arial is drawn with its metric twin, since
# Windows' own font is absent; no dialog offers to install Mono or Gecko.
# Usage: wine-run.sh program.exe [arguments]
#   WINEPREFIX, when set, names the prefix to use instead, which is set up the same way when first
#   used; VANTREL_WINE_DPI, when set, is the screen's dots per inch in a prefix being set up.
set -euo pipefail

program=$1
shift
if [ -z "${WINEPREFIX:-}" ]; then
    # The build folder: the one holding CMakeCache.txt above the program.
    folder=$(cd "$(dirname "$program")" && pwd)
    while [ "$folder" != / ] && [ ! -e "$folder/CMakeCache.txt" ]; do
        folder=$(dirname "$folder")
    done
    [ "$folder" = / ] && folder=$(cd "$(dirname "$program")" && pwd)
    export WINEPREFIX=$folder/wineprefix
fi
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml,winemenubuilder.exe=}

mkdir -p "$(dirname "$WINEPREFIX")"
(
    flock 9
    if [ ! -e "$WINEPREFIX/.vantrel-ready" ]; then
        wineboot -i >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d 'Liberation Sans' /f >/dev/null 2>&1
        if [ -n "${VANTREL_WINE_DPI:-}" ]; then
            wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$VANTREL_WINE_DPI" /f >/dev/null 2>&1
        fi
        wineserver -w
        touch "$WINEPREFIX/.vantrel-ready"
    fi
) 9>"$WINEPREFIX.lock"

exec wine "$program" "$@"
