#!/usr/bin/env bash
# The keys of the README's key table, one a line, for the tests that check the other texts which
# name the keys (the manual page, the zip's README.txt) against it. Each backticked key, and each
# key named in the first column, where a column lists keys separated by commas or "or" beside
# descriptions ("main keyboard or keypad", "the window's close button") and remarks in brackets.
# With "windows", the rows marked "(Linux)" are left out.
# Usage: key_table.sh README.md [linux|windows]
set -euo pipefail
readme=$1
system=${2:-linux}

sed -n '/^## Keys/,/^## /p' "$readme" | grep '^| ' |
    if [ "$system" = windows ]; then grep -v '(Linux)'; else cat; fi |
    awk -F '|' '$2 !~ /^ *(Key|-+) *$/ { print $2 }' |
    sed -E 's/\([^)]*\)//g' | grep -oE '`[^`]+`|[^,`]+' | sed -E 's/`//g; s/^ *(or )?//; s/ *$//' |
    grep -vE '^(to|main .*|the .*|)$'
