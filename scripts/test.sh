#!/usr/bin/env bash
# Sets up what the tests need, then builds and runs every test, plainly and under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh test
for preset in default asan; do
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
bash scripts/fuzz.sh 60
