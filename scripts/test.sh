#!/usr/bin/env bash
# Sets up what the tests need, then builds and runs every test, plainly and under the sanitizers,
# then the Windows build under Wine, and the package's checks. Every test family is on in the
# presets it uses, so a missing tool stops it rather than leaving tests out.
# Usage: scripts/test.sh [PART...], the parts in their order (all of them when none is named):
#   format        the sources follow .clang-format
#   default       the default preset's build and tests, the soak with its figures
#   asan          the asan preset's build and tests
#   fuzz          the session fuzzer for 60 seconds
#   win32         the Windows program cross-compiled, its tests under Wine
#   package       the Debian package built and checked (lintian, the tree it installs)
#   reproducible  the package and Vantrel.exe built twice more elsewhere, compared byte for byte
#   plain-cmake   the route of packagers and IDEs: plain cmake with its default generator
# Each part prints the time it took.
set -euo pipefail
cd "$(dirname "$0")/.."

all=(format default asan fuzz win32 package reproducible plain-cmake)
parts=("$@")
[ ${#parts[@]} -eq 0 ] && parts=("${all[@]}")
for part in "${parts[@]}"; do
    if [[ " ${all[*]} " != *" $part "* ]]; then
        echo "usage: $0 [${all[*]}]..." >&2
        exit 2
    fi
done

bash scripts/setup.sh test
part=set-up
trap '[ $? = 0 ] || echo "== scripts/test.sh: $part FAILED"' EXIT
for part in "${parts[@]}"; do
    started=$SECONDS
    echo "== scripts/test.sh: $part"
    case "$part" in
    format)
        git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
        ;;
    default)
        cmake --preset default
        cmake --build --preset default
        ctest --preset default --label-exclude soak
        # The soak prints the resident memory at its start and end; its output is shown, not
        # only on failure.
        ctest --preset default --label-regex soak --verbose
        ;;
    asan)
        cmake --preset asan
        cmake --build --preset asan
        ctest --preset asan
        ;;
    fuzz)
        bash scripts/fuzz.sh 60
        ;;
    win32)
        # The Windows program: cross-compiled, its tests and the program itself run under Wine.
        cmake --preset win32
        cmake --build --preset win32
        ctest --preset win32
        ;;
    package)
        # The Debian package: built (its toolkit-free tests run in its build), checked with
        # lintian and as the tree it installs.
        bash scripts/package.sh
        bash tests/package/deb_check.sh build/package
        ;;
    reproducible)
        # Built twice more elsewhere, to show that the same sources give the same files.
        bash tests/package/reproducible.sh
        ;;
    plain-cmake)
        bash tests/package/plain_cmake_check.sh
        ;;
    esac
    echo "== scripts/test.sh: $part passed in $((SECONDS - started)) s"
done
