#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, when any is missing.
# Usage: scripts/setup.sh run|test|win32|package|screen-reader
set -euo pipefail

build_packages=(g++ cmake ninja-build)
gui_packages=(qt6-base-dev libgl-dev libxcb1-dev pkg-config fonts-liberation2 imagemagick librsvg2-bin)
# The Wayland window: its platform plugin, and the clipboard read on Qt's own connection, which
# Qt 6.4 gives through its private platform interface only.
gui_packages+=(qt6-wayland libwayland-dev qt6-base-private-dev)
# The virtual X server on which the calculator runs when there is no display.
x11_packages=(xvfb xauth xdotool)
test_packages=(libgtest-dev libgmock-dev g++-mingw-w64-x86-64-posix clang-format)
# The session fuzzer (clang with libFuzzer), the benchmarks and the virtual X server they run on.
test_packages+=(clang-14 libclang-rt-14-dev libbenchmark-dev libx11-dev xvfb xauth)
# The window's tests: their peers on the X server, the install's validators, the accessibility bus.
# dbus-run-session (dbus-bin) gives each test that starts the program a session bus of its own.
test_packages+=(xclip x11-utils x11-xkb-utils desktop-file-utils appstream dbus-daemon dbus-bin
    at-spi2-core)
# The installed tree as software centres read it.
test_packages+=(appstream-util appstream-compose librsvg2-bin man-db)
# The command-line test watches the files that the program opens; the version test reads the
# Debian changelog.
test_packages+=(strace dpkg-dev)
# The package's checks: lintian, and diffoscope to show where two builds differ.
test_packages+=(lintian diffoscope-minimal)
# The Wayland session of the tests: a headless compositor, its clipboard and picture tools, a
# virtual keyboard with real xkb layouts, and jq for what the compositor tells of the window.
test_packages+=(sway wl-clipboard grim jq libxkbcommon-dev xkb-data)
# The Windows program, cross-compiled, and its tests under Wine on a virtual X server.
win32_packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest imagemagick wine
    wine64 fonts-liberation2 xvfb xauth xdotool xclip x11-xkb-utils libimage-exiftool-perl icoutils
    libxml2-utils zip unzip)
# The Windows installer: msitools' wixl builds it, faketime keeps wixl's clock at the release's
# time (so that two builds give the same bytes), msiinfo reads it back in the tests.
win32_packages+=(wixl msitools faketime)
# The Debian package: its build tools and the build dependencies in debian/control.
package_packages=(dpkg-dev debhelper libgtest-dev)
# A real screen reader, Orca, and what it speaks through, for scripts/screen_reader_speech.sh.
screen_reader_packages=(orca speech-dispatcher dbus-daemon dbus-bin procps at-spi2-core xvfb xauth
    xdotool xclip)

case "${1:-}" in
run) wanted=("${build_packages[@]}" "${gui_packages[@]}" "${x11_packages[@]}") ;;
test) wanted=("${build_packages[@]}" "${gui_packages[@]}" "${x11_packages[@]}" "${test_packages[@]}"
    "${win32_packages[@]}" "${package_packages[@]}") ;;
win32) wanted=("${build_packages[@]}" "${win32_packages[@]}") ;;
package) wanted=("${build_packages[@]}" "${gui_packages[@]}" "${package_packages[@]}") ;;
screen-reader) wanted=("${screen_reader_packages[@]}") ;;
*)
    echo "usage: $0 run|test|win32|package|screen-reader" >&2
    exit 2
    ;;
esac

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    echo "Installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
else
    echo "These Debian packages are missing. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
