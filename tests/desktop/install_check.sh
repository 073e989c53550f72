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

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/appstream.sh"
check 'test -x "$prefix/bin/vantrel"' "the program is installed"
desktop="$prefix/share/applications/$id.desktop"
check 'desktop-file-validate "$desktop"' "desktop-file-validate accepts the desktop entry"
check 'grep -qx "Icon=$id" "$desktop"' "the desktop entry names the icon $id"
icon="$prefix/share/icons/hicolor/32x32/apps/$id.png"
check 'test "$(identify -format "%m %wx%h" "$icon")" = "PNG 32x32"' "the icon is a 32x32 PNG"
check 'metainfo_validates "$prefix/share/metainfo/$id.metainfo.xml"' \
    "appstreamcli validates the metainfo (no homepage accepted)"
exit $((failures > 0))
