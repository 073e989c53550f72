#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh left in PACKAGE_DIR: lintian finds no error
# and no warning in it (its other notes are shown), apt can install it on this system, and the
# tree it installs, unpacked into an empty root, is what the desktop and software centres need.
# Usage: deb_check.sh PACKAGE_DIR
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
packages=$(realpath "$1")
version=$(dpkg-parsechangelog -l "$here/../../debian/changelog" -S Version)
deb="$packages/vantrel_${version}_$(dpkg --print-architecture).deb"
changes="$packages/vantrel_${version}_$(dpkg --print-architecture).changes"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# lintian warns when run as root, which CI is; the warning is about lintian, not the package.
lintian --info --pedantic --display-experimental --fail-on error,warning "$changes" "$deb" \
    >"$work/lintian" 2>&1 && lintian_status=0 || lintian_status=$?
grep -v '^running with root privileges is not recommended!$' "$work/lintian" | sed 's/^/    /' || true
check '[ "$lintian_status" = 0 ]' "lintian finds no error and no warning in the .deb and the .changes"

check 'dpkg-deb -f "$deb" Depends | grep -q "libqt6widgets6"' "Depends come from the shared-library scan"
qt=$(dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/[+~-].*//')
if dpkg --compare-versions "$qt" lt 6.5; then
    check 'dpkg-deb -f "$deb" Depends | grep -q "qt6-base-abi (= $qt)"' \
        "it depends on the ABI of the Qt whose private platform interface it uses"
fi
check '[ "$(dpkg-deb -f "$deb" Recommends)" = "fonts-liberation2, qt6-wayland" ]' \
    "it recommends the Arial-metric font and the Wayland platform"
check 'apt-get install --simulate --quiet "$deb" >"$work/apt" 2>&1' "apt can install it on this system"

dpkg-deb -x "$deb" "$work/root"
check '[ -f "$work/root/usr/share/man/man1/vantrel.1.gz" ]' "the manual page is compressed"
check 'grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
    "$work/root/usr/share/doc/vantrel/copyright"' "the copyright file is machine-readable"
# The installed program runs on a virtual X server with a session bus of its own.
bash "$here/../../cmake/xvfb-run.sh" dbus-run-session -- bash "$here/installed_tree_check.sh" "$work/root" org.vantrel.Vantrel ||
    failures=$((failures + 1))
exit $((failures > 0))
