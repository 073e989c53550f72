#!/usr/bin/env bash
# Sets up what the tests need, then builds and runs every test, plainly and under the sanitizers,
# then the Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh test
# The sources follow .clang-format.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
for preset in default asan; do
    cmake --preset "$preset"
    cmake --build --preset "$preset"
done
ctest --preset default --label-exclude soak
# The soak prints the resident memory at its start and end; its output is shown, not only on failure.
ctest --preset default --label-regex soak --verbose
ctest --preset asan
bash scripts/fuzz.sh 60

# The Windows program: cross-compiled, its tests and the program itself run under Wine.
cmake --preset win32
cmake --build --preset win32
ctest --preset win32

# The Debian package: built (its toolkit-free tests run in its build), checked with lintian and as
# the tree it installs, then built twice more elsewhere to show that the same sources give the
# same files.
bash scripts/package.sh
bash tests/package/deb_check.sh build/package
bash tests/package/reproducible.sh
# The route of packagers and IDEs: plain cmake with its default generator.
bash tests/package/plain_cmake_check.sh
