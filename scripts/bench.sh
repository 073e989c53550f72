#!/usr/bin/env bash
# Sets up what the benchmarks need, builds them optimised and runs them; they print figures and
# assert nothing. The start-up benchmark runs on a virtual X server of its own.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh test
source scripts/calculator_window.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
use_runtime_dir "$work"
cmake --preset bench
cmake --build --preset bench
build/bench/bench/vantrel_engine_benchmark
build/bench/bench/vantrel_qt_latency_benchmark
# 101 rounds: a start varies by several milliseconds from run to run on a shared machine, and
# the median of 41 moves the ratio by a few hundredths between benchmark runs.
bash cmake/xvfb-run.sh build/bench/bench/vantrel_startup_benchmark build/bench/app/vantrel \
    build/bench/bench/vantrel_bare_qt_window 101
# The same as started on GNOME, where Qt loads the GTK 3 platform theme.
XDG_CURRENT_DESKTOP=GNOME bash cmake/xvfb-run.sh build/bench/bench/vantrel_startup_benchmark \
    build/bench/app/vantrel build/bench/bench/vantrel_bare_qt_window 101
# A paste from another program's clipboard, 1,000 digits to 50 MiB, each run a process of its own.
bash cmake/xvfb-run.sh dbus-run-session -- build/bench/bench/vantrel_qt_paste_benchmark

# Start to first painted window under Wine: Vantrel.exe beside a bare Win32 window.
cmake --preset win32-bench
cmake --build --preset win32-bench
bash bench/win32_startup.sh
# A paste under Wine against the one-write floor: one round, since a long paste takes minutes.
bash bench/win32_paste.sh 1 600
