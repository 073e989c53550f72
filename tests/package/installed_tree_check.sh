#!/usr/bin/env bash
# Checks an installed tree as a desktop and a software centre read it: the program and the
# window class it maps, the desktop entry, the AppStream metadata and what appstreamcli compose
# makes of the tree, the icons, the manual page and the licence. Run it under cmake/xvfb-run.sh dbus-run-session.
# Usage: installed_tree_check.sh ROOT APP_ID (the tree is installed with the prefix /usr in ROOT)
set -euo pipefail
root=$1
id=$2
usr="$root/usr"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/calculator_window.sh"
work=$(mktemp -d)
use_runtime_dir "$work"
pid=
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/appstream.sh"
# Runs a validator and fails on any output, not only on its status.
quiet() {
    local output
    output=$("$@" 2>&1) && [ -z "$output" ] && return 0
    echo "$output" | sed 's/^/    /'
    return 1
}

program="$usr/bin/vantrel"
check '[ -x "$program" ]' "the program is /usr/bin/vantrel"

desktop="$usr/share/applications/$id.desktop"
check 'quiet desktop-file-validate "$desktop"' "desktop-file-validate finds nothing in the desktop entry"
check 'grep -qx "Icon=$id" "$desktop"' "the desktop entry names the icon $id"
check 'grep -qx "Exec=vantrel" "$desktop"' "the desktop entry starts vantrel"
# A dock matches the window to its launcher by the class that the window maps with.
"$program" &
pid=$!
if await_window "$pid"; then
    wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "\(.*\)", "\(.*\)"$/\2/p')
    check '[ -n "$wm_class" ] && grep -qx "StartupWMClass=$wm_class" "$desktop"' \
        "the desktop entry's StartupWMClass is the window's class ($wm_class)"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
else
    check false "the installed program opens its window"
fi
pid=

metainfo="$usr/share/metainfo/$id.metainfo.xml"
check 'metainfo_validates "$metainfo"' \
    "appstreamcli validate finds no error and no warning in the metainfo (no homepage accepted)"
check 'appstream-util validate-relax --nonet "$metainfo" >/dev/null' "appstream-util validate-relax passes the metainfo"
echo "appstreamcli validate --pedantic says:"
appstreamcli validate --pedantic --no-net "$metainfo" 2>&1 | sed 's/^/    /' || true

# A software centre's catalogue: compose keeps the component and caches its icons.
appstreamcli compose --no-net --origin=vantrel --prefix=/usr --result-root="$work/catalogue" \
    "$root" >"$work/compose" 2>&1 || cat "$work/compose"
catalogue="$work/catalogue/usr/share/swcatalog"
check 'zcat "$catalogue/xml/vantrel.xml.gz" | grep -qF "<id>$id</id>"' \
    "appstreamcli compose keeps the component"
for size in 64 128; do
    check 'zcat "$catalogue/xml/vantrel.xml.gz" | grep -q "<icon type=\"cached\" width=\"$size\"" &&
        [ -f "$catalogue/icons/vantrel/${size}x$size/$id.png" ]' \
        "appstreamcli compose caches the ${size} x $size icon"
done

icons="$usr/share/icons/hicolor"
for size in 16 24 32 48 64 128 256; do
    png="$icons/${size}x$size/apps/$id.png"
    check '[ "$(identify -format "%m %wx%h" "$png" 2>/dev/null)" = "PNG ${size}x$size" ]' \
        "the hicolor theme has the ${size} x $size icon"
done
svg="$icons/scalable/apps/$id.svg"
check 'rsvg-convert --width 512 --height 512 "$svg" >"$work/large.png" &&
    [ "$(identify -format "%wx%h" "$work/large.png")" = 512x512 ]' \
    "the hicolor theme has the scalable icon, which renders at 512 x 512"

manual=$(ls "$usr/share/man/man1/vantrel.1"* 2>/dev/null | head -n 1 || true)
check '[ -n "$manual" ]' "the manual page is in section 1"
if [ -n "$manual" ]; then
    check 'MANWIDTH=80 man --warnings -l "$manual" 2>"$work/man.warnings" >"$work/man.txt" &&
        [ ! -s "$work/man.warnings" ] && grep -q "^NAME" "$work/man.txt"' \
        "man renders the manual page without warnings"
    cat "$work/man.warnings"
fi

licence=$(ls "$usr/share/doc/vantrel/copyright" "$usr/share/doc/vantrel/LICENSE" 2>/dev/null | head -n 1 || true)
check '[ -n "$licence" ] && grep -q "^ \?Permission is hereby granted, free of charge" "$licence"' \
    "the MIT licence is in /usr/share/doc/vantrel"
exit $((failures > 0))
