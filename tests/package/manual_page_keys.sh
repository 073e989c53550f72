#!/usr/bin/env bash
# The manual page names every key of the key table in README.md, the one list of the keys that the
# other texts are checked against, and renders without warnings.
# Usage: manual_page_keys.sh MANUAL_PAGE SOURCE_DIR
set -uo pipefail
manual=$1
sources=$2
source "$sources/tests/support/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check 'MANWIDTH=80 man --warnings -l "$manual" 2>"$work/warnings" >"$work/text" && [ ! -s "$work/warnings" ]' \
    "man renders the manual page without warnings"
cat "$work/warnings"
keys=$(bash "$sources/tests/support/key_table.sh" "$sources/README.md")
check "[ \$(wc -l <<<\"\$keys\") -ge 20 ]" "the key table's keys were found"
missing=$(while read -r key; do
    grep -qiwF -- "$key" "$work/text" || printf '%s; ' "$key"
done <<<"$keys")
check_equal "the manual page names every key of the key table" "$missing" ""
exit $((failures > 0))
