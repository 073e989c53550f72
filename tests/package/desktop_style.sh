#!/usr/bin/env bash
# Runs a command in the environment in which a desktop gives Qt programs its dark style, in a
# configuration folder of its own (XDG_CONFIG_HOME), whatever the caller's environment chose:
# - gnome-dark: GNOME's, through Qt's GTK 3 platform theme, which Qt loads on GNOME
#   (XDG_CURRENT_DESKTOP=GNOME), with the Adwaita theme's dark variant that GTK takes from
#   GTK_THEME.
# - breeze-dark: KDE Plasma's, in the environment Plasma sets (KDE_SESSION_VERSION of the installed
#   Plasma integration's release), with the colour scheme Breeze Dark written into kdeglobals as
#   Plasma's colour settings write a scheme there: its colour groups and its name. Qt takes it
#   through Plasma's own platform theme where Qt 6 has one (Plasma 6), else through Qt's own KDE
#   theme, which reads the same colours from kdeglobals.
# Ends with status 77, saying why, when a part of the style is missing: Qt's GTK 3 platform theme,
# or the Breeze Dark colour scheme. With --as-plasma-draws-it, breeze-dark also needs the Qt 6
# parts that draw a Plasma window, Plasma's platform theme and the Breeze widget style.
# Usage: desktop_style.sh gnome-dark|breeze-dark [--as-plasma-draws-it] QT_PLUGIN_FOLDER COMMAND...
set -euo pipefail
style=$1
shift
as_plasma_draws_it=false
if [ "${1:-}" = --as-plasma-draws-it ]; then
    as_plasma_draws_it=true
    shift
fi
plugins=$1
shift
[ $# -ge 1 ] || {
    echo "usage: $0 gnome-dark|breeze-dark [--as-plasma-draws-it] QT_PLUGIN_FOLDER COMMAND..." >&2
    exit 2
}

missing() {
    echo "SKIP: $1" >&2
    exit 77
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Nothing of the caller's own desktop: its configuration, platform theme, style or GTK theme.
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE GTK_THEME KDE_FULL_SESSION KDE_SESSION_VERSION
export XDG_CONFIG_HOME="$work"

case "$style" in
gnome-dark)
    [ -f "$plugins/platformthemes/libqgtk3.so" ] ||
        missing "Qt's GTK 3 platform theme (qt6-gtk-platformtheme) is not installed"
    export XDG_CURRENT_DESKTOP=GNOME GTK_THEME=Adwaita:dark
    ;;
breeze-dark)
    scheme=/usr/share/color-schemes/BreezeDark.colors
    [ -f "$scheme" ] ||
        missing "the colour scheme Breeze Dark ($scheme, kde-style-breeze) is not installed"
    if $as_plasma_draws_it; then
        [ -f "$plugins/platformthemes/KDEPlasmaPlatformTheme6.so" ] ||
            missing "Qt 6 has no Plasma platform theme here (Plasma 6's plasma-integration has it)"
        [ -f "$plugins/styles/breeze6.so" ] ||
            missing "Qt 6 has no Breeze widget style here (Plasma 6's kde-style-breeze has it)"
    fi
    release=$(dpkg-query -W -f='${Version}' plasma-integration 2>/dev/null |
        sed -n 's/^\([0-9]*\)\..*/\1/p')
    [ -n "$release" ] || missing "Plasma's platform theme (plasma-integration) is not installed"
    {
        printf '[General]\nColorScheme=BreezeDark\n\n'
        # Every group of the scheme but its own [General], which holds its name in each language.
        awk '/^\[/ { keep = ($0 != "[General]") } keep' "$scheme"
    } >"$work/kdeglobals"
    export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION="$release"
    ;;
*)
    echo "usage: $0 gnome-dark|breeze-dark [--as-plasma-draws-it] QT_PLUGIN_FOLDER COMMAND..." >&2
    exit 2
    ;;
esac
status=0
"$@" || status=$?
exit "$status"
