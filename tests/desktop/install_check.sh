#!/usr/bin/env bash
# Installs the program into an empty prefix and checks what the desktop needs of it: the program,
# its .desktop entry, its icon in the hicolor theme and its AppStream metainfo, each valid.
# Usage: install_check.sh BUILD_DIR WORK_DIR APP_ID
set -euo pipefail
build=$1
work=$2
id=$3
prefix="$work/prefix"
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

status=0
check() {
    if "$@"; then
        echo "ok: $*"
    else
        echo "FAIL: $*"
        status=1
    fi
}
check test -x "$prefix/bin/vantrel"
check desktop-file-validate "$prefix/share/applications/$id.desktop"
check grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop"
icon="$prefix/share/icons/hicolor/32x32/apps/$id.png"
check test "$(identify -format '%m %wx%h' "$icon")" = "PNG 32x32"
check appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
exit $status
