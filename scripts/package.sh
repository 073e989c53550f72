#!/usr/bin/env bash
# Sets up what the package needs and builds the Debian package of the calculator, leaving
# vantrel_VERSION_amd64.deb (with its debug symbols, .buildinfo and .changes) and the portable
# Windows download Vantrel-VERSION-windows-x86_64.zip in build/package/.
# Install it with: sudo apt install ./build/package/vantrel_VERSION_amd64.deb
# Usage: package.sh [OUTPUT_DIR]
# The package is built from a copy of the source tree in a folder of its own, with
# SOURCE_DATE_EPOCH from the last commit (or, outside git, the changelog's date): builds of the
# same sources give the same files.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh package
output=$(realpath -m "${1:-build/package}")
version=$(dpkg-parsechangelog -S Version)
if [[ -z "${SOURCE_DATE_EPOCH:-}" ]] && epoch=$(git log -1 --format=%ct 2>/dev/null); then
    export SOURCE_DATE_EPOCH=$epoch
fi

# dpkg-buildpackage writes its results beside the source tree it builds.
work="$output/work"
rm -rf "$work"
mkdir -p "$work/vantrel-$version"
excludes=(--exclude=./build --exclude=./.git --exclude=./.cache)
case "$output/" in
"$PWD"/*) excludes+=("--exclude=./${output#"$PWD"/}") ;;
esac
tar "${excludes[@]}" -cf - . | tar -C "$work/vantrel-$version" -xf -
# No file's own time stamp reaches the package: the copy's files all take the release's time.
if [[ -n "${SOURCE_DATE_EPOCH:-}" ]]; then
    find "$work/vantrel-$version" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
fi
jobs=$(nproc)
((jobs > 6)) && jobs=6
(cd "$work/vantrel-$version" && dpkg-buildpackage -us -uc -b "-j$jobs")

rm -f "$output"/vantrel*_"$version"_*
mv "$work"/vantrel*_"$version"_* "$output/"
rm -rf "$work"
echo "The package: $output/vantrel_${version}_$(dpkg --print-architecture).deb"

# The portable Windows download beside it.
bash scripts/package_windows.sh "$output"
