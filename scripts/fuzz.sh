#!/usr/bin/env bash
# Builds the session fuzzer and fuzzes from the seed corpus for the given number of seconds
# (default 60). Fails on any finding, whose input is left in build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
cmake --preset fuzz
cmake --build --preset fuzz
work=build/fuzz/corpus
findings=build/fuzz/findings
rm -rf "$work" "$findings"
mkdir -p "$work" "$findings"
# New inputs go to the scratch corpus; the committed seeds are only read.
build/fuzz/tests/fuzz/vantrel_session_fuzzer -max_total_time="$seconds" -max_len=70000 \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" \
    "$work" tests/fuzz/corpus
