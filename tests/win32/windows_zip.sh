#!/usr/bin/env bash
# Checks the portable Windows zip: its entries, each the file it was packed from, the README and
# the licence in Windows' line endings, the README with the program's version, every key of the
# key table in README.md and the installer, and that packing the same files again, at another
# time and from files with other time stamps, gives the same bytes.
# Usage: windows_zip.sh ZIP Vantrel.exe README.txt LICENSE SOURCE_DIR VERSION
set -uo pipefail

zip_file=$1
program=$2
readme=$3
license=$4
sources=$5
version=$6
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check_equal "the zip's name" "$(basename "$zip_file")" "Vantrel-$version-windows-x86_64.zip"
unzip -tq "$zip_file" >/dev/null 2>&1 && intact=1 || intact=0
check_equal "the zip is intact" "$intact" 1
entries=$(unzip -Z1 "$zip_file" | tr '\n' ' ')
files=("$program" "$readme" "$license")
check_equal "the entries, in order" "$entries" "LICENSE README.txt Vantrel.exe "
for file in "${files[@]}"; do
    name=$(basename "$file")
    unzip -p "$zip_file" "$name" | cmp -s - "$file" && same=1 || same=0
    check_equal "$name is the file it was packed from" "$same" 1
done
text=$(unzip -p "$zip_file" README.txt)
check_equal "the README names the program and its version" "$(head -n 1 <<<"$text")" \
    "Vantrel $version for Windows (64-bit)"$'\r'
check_equal "every line of the README ends in CR LF" "$(grep -c $'[^\r]$' <<<"$text")" 0
check_equal "every line of the licence ends in CR LF" \
    "$(unzip -p "$zip_file" LICENSE | grep -c $'[^\r]$')" 0
check_equal "the licence is the sources' in other line endings" \
    "$(unzip -p "$zip_file" LICENSE | tr -d '\r' | cmp -s - "$sources/LICENSE" && echo same)" same
check "grep -qF 'Vantrel-$version-windows-x86_64.msi' <<<\"\$text\"" "the README tells how to install with the installer"
# The keys of the README's key table, but those of Linux alone.
keys=$(bash "$sources/tests/support/key_table.sh" "$sources/README.md" windows)
missing=$(while read -r key; do
    grep -qiwF -- "$key" <<<"$text" || printf '%s; ' "$key"
done <<<"$keys")
check_equal "the README.txt names every key of the key table" "$missing" ""
check "[ \$(wc -l <<<\"\$keys\") -ge 20 ]" "the key table's keys were found"

# Packed twice at a fixed time, with the files' own time stamps changed in between.
stamp=1700000000
for round in 1 2; do
    mkdir -p "$work/in$round"
    cp "${files[@]}" "$work/in$round/"
    touch -d "@$((stamp + round * 86400))" "$work/in$round"/*
    SOURCE_DATE_EPOCH=$stamp bash "$sources/cmake/windows-zip.sh" "$work/$round.zip" "$work/in$round"/*
done
cmp -s "$work/1.zip" "$work/2.zip" && same=1 || same=0
check_equal "packing the same files again gives the same bytes" "$same" 1
times=$(TZ=UTC zipinfo -T "$work/1.zip" | awk 'NF >= 8 && $1 ~ /^-/ { print $7 }' | sort -u | tr '\n' ' ')
check_equal "every entry bears SOURCE_DATE_EPOCH" "$times" "$(TZ=UTC date -d "@$stamp" +%Y%m%d.%H%M%S) "

[ "$failures" -eq 0 ]
