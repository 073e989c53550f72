#!/usr/bin/env bash
# Packs the portable Windows download: the files given, side by side at the top of a zip that is
# the same byte for byte for the same files: entries sorted by name, every time stamp
# SOURCE_DATE_EPOCH (when unset, the time of the sources' last commit), the same permissions on
# every entry, and no extra fields (no owners, no Unix time stamps).
# Usage: windows-zip.sh OUTPUT.zip FILE...
set -euo pipefail

output=$(realpath -m "$1")
shift
sources=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$sources" log -1 --format=%ct 2>/dev/null || echo 315532800)}

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
for file in "$@"; do
    cp "$file" "$stage/$(basename "$file")"
done
chmod 0644 "$stage"/*
touch -d "@$epoch" "$stage"/*

mkdir -p "$(dirname "$output")"
rm -f "$output.part"
(cd "$stage" && find . -maxdepth 1 -type f -printf '%P\n' | LC_ALL=C sort |
    TZ=UTC zip -X -D -q -@ "$output.part")
mv "$output.part" "$output"
