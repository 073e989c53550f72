#!/usr/bin/env bash
# Builds the same sources twice, in two folders of different names, at two different times, in
# two time zones and with two umasks, each time with SOURCE_DATE_EPOCH from the last commit (or,
# outside git, the changelog's date), and compares what the builds make byte for byte: the
# Debian package and its debug symbols, the program and the icons in it, Vantrel.exe and the
# Windows installer and zip.
# diffoscope shows where two files differ.
# Usage: reproducible.sh [WORK_DIR]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
bash scripts/setup.sh win32
work=$(realpath -m "${1:-build/reproducible}")
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || dpkg-parsechangelog -S Timestamp)
export SOURCE_DATE_EPOCH
version=$(dpkg-parsechangelog -S Version)
architecture=$(dpkg --print-architecture)
rm -rf "$work"

# Each build starts from its own copy of the tree, which is no git work tree: what it builds
# comes from the files alone.
build() {
    local tree="$work/$1/vantrel"
    mkdir -p "$tree"
    tar --exclude=./build --exclude=./.git --exclude=./.cache -cf - . | tar -C "$tree" -xf -
    local log="$work/$1/build.log"
    # The package build's tests have run in scripts/package.sh: they change nothing in it.
    (
        cd "$tree" && umask "$3" && export TZ=$2 &&
            DEB_BUILD_OPTIONS=nocheck bash scripts/package.sh "$work/$1/package" &&
            cmake --preset win32-program && cmake --build --preset win32-program -j 6
    ) >"$log" 2>&1 || {
        tail -n 50 "$log"
        echo "FAIL: the build in $tree failed; its log: $log"
        exit 1
    }
    dpkg-deb -x "$work/$1/package/vantrel_${version}_$architecture.deb" "$work/$1/root"
    echo "built in $tree at $(date -u +%T) (TZ $2, umask $3)"
}
# The two builds run side by side, each in its own folder.
build first UTC 022 &
first=$!
build second-build-elsewhere Etc/GMT-14 002 &
second=$!
built=0
wait "$first" || built=1
wait "$second" || built=1
[ "$built" = 0 ] || exit 1

status=0
compare() {
    local a="$work/first/$1" b="$work/second-build-elsewhere/$1"
    if cmp -s "$a" "$b"; then
        echo "ok: $1 is the same in both builds"
    else
        echo "FAIL: $1 differs between the builds:"
        diffoscope --text - "$a" "$b" | head -n 200 || true
        status=1
    fi
}
compare "package/vantrel_${version}_$architecture.deb"
compare "package/vantrel-dbgsym_${version}_$architecture.deb"
compare root/usr/bin/vantrel
for icon in $(cd "$work/first" && find root/usr/share/icons -type f | sort); do
    compare "$icon"
done
compare vantrel/build/win32-program/app/Vantrel.exe
compare "package/Vantrel-$version-windows-x86_64.msi"
compare "package/Vantrel-$version-windows-x86_64.zip"
exit $status
