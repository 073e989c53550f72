#!/usr/bin/env bash
# Sets up what the benchmarks need, builds them optimised and runs them; they print figures and
# assert nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh test
cmake --preset bench
cmake --build --preset bench
build/bench/bench/vantrel_engine_benchmark
