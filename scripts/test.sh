#!/usr/bin/env bash
# Sets up what the tests need, then builds and runs every test, plainly and under the sanitizers,
# then the Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh test
for preset in default asan; do
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
bash scripts/fuzz.sh 60

# The Windows program: cross-compiled, its tests and the program itself run under Wine.
cmake --preset win32
cmake --build --preset win32
ctest --preset win32
