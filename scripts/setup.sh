#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, when any is missing.
# Usage: scripts/setup.sh run|test|win32|package|screen-reader|ci
set -euo pipefail

build_packages=(g++ cmake ninja-build)
# appstreamcli tells the build which form of metainfo the release's AppStream reads.
gui_packages=(qt6-base-dev libgl-dev libxcb1-dev pkg-config fonts-liberation2 imagemagick librsvg2-bin
    appstream)
# The program loads fontconfig itself while Qt starts.
gui_packages+=(libfontconfig-dev)
# The Wayland window: its platform plugin, and the clipboard read on Qt's own connection, which
# Qt 6.4 gives through its private platform interface only.
gui_packages+=(qt6-wayland libwayland-dev qt6-base-private-dev)
# The virtual X server on which the calculator runs when there is no display.
x11_packages=(xvfb xauth xdotool)
# git lists the sources whose format the tests check.
test_packages=(git libgtest-dev libgmock-dev g++-mingw-w64-x86-64-posix clang-format)
# The session fuzzer (the release's clang with its libFuzzer runtime, added below), the benchmarks
# and the virtual X server they run on.
test_packages+=(clang libbenchmark-dev libx11-dev xvfb xauth)
# The window's tests: their peers on the X server, the install's validators, the accessibility bus.
# dbus-run-session (dbus-bin) gives each test that starts the program a session bus of its own.
test_packages+=(xclip x11-utils x11-xkb-utils desktop-file-utils appstream dbus-daemon dbus-bin
    at-spi2-core)
# The installed tree as software centres read it.
test_packages+=(appstream-util appstream-compose librsvg2-bin librsvg2-common man-db)
# The command-line test watches the files that the program opens; the version test reads the
# Debian changelog.
test_packages+=(strace dpkg-dev)
# The package's checks: lintian, and diffoscope to show where two builds differ.
test_packages+=(lintian diffoscope-minimal)
# The Wayland session of the tests: a headless compositor, its clipboard and picture tools, a
# virtual keyboard with real xkb layouts, and jq for what the compositor tells of the window.
test_packages+=(sway wl-clipboard grim jq libxkbcommon-dev xkb-data)
# GNOME's compositor headless, PipeWire for its screen cast and GStreamer to take a frame of it,
# and Debian's Python with GObject's bindings to drive its remote desktop over D-Bus; the clipboard
# owner of the tests speaks xdg-shell there (wayland-protocols) to take the keyboard focus.
test_packages+=(mutter pipewire wireplumber gstreamer1.0-pipewire gstreamer1.0-tools
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good python3 python3-gi gir1.2-glib-2.0
    wayland-protocols libglib2.0-bin)
# KDE Plasma's compositor, headless, with KWin's fake input for the tests' keyboard and pointer
# (plasma-wayland-protocols), the Qt platform theme that Plasma's session loads (without it KWin 6
# fails to start as Plasma 6 sets it up); gdbus (above) runs KWin's scripts. The window managers
# of GNOME (mutter, above) and Plasma on the virtual X server, with wmctrl to ask for a maximize.
test_packages+=(kwin-wayland plasma-wayland-protocols plasma-integration kwin-x11 wmctrl)
# The window in Plasma's dark style: the colour scheme Breeze Dark and, for Qt 6 on Debian 13, the
# Breeze widget style that Plasma's platform theme draws with.
test_packages+=(kde-style-breeze)
# Plasma 6 (Debian 13) runs its daemon of global shortcuts, which KWin's keys need, as a program
# of its own; KDE Frameworks 5's (Debian 12) comes with KWin.
if [ "$(. /etc/os-release && echo "${VERSION_ID%%.*}")" -ge 13 ] 2>/dev/null; then
    test_packages+=(kglobalacceld)
fi
# Debian's recommended packages that change what the program or the tests do, which a desktop
# has and a root made without recommended packages does not, so that the tests meet them too:
# libqt6gui6 recommends Qt's GTK 3 platform theme, which Qt loads under GNOME
# (XDG_CURRENT_DESKTOP=GNOME): GTK then makes windows of its own in the process and gives the
# buttons the desktop's colours; speech-dispatcher recommends its espeak-ng module, which opens a
# sound device and blocks the speech server where no sound server runs (the speech tests give
# Orca a speech server of their own for that).
test_packages+=(qt6-gtk-platformtheme speech-dispatcher-espeak-ng)
# The Windows program, cross-compiled, and its tests under Wine on a virtual X server.
win32_packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest imagemagick wine
    wine64 fonts-liberation2 xvfb xauth xdotool xclip x11-xkb-utils libimage-exiftool-perl icoutils
    libxml2-utils zip unzip)
# The Windows installer: msitools' wixl builds it, faketime keeps wixl's clock at the release's
# time (so that two builds give the same bytes), msiinfo reads it back in the tests.
win32_packages+=(wixl msitools faketime)
# The Debian package: its build tools and the build dependencies in debian/control.
package_packages=(build-essential dpkg-dev debhelper libgtest-dev)
# Continuous integration's fresh Debian roots (.ci/run): mmdebstrap makes them, and a root's own
# network namespace needs its loopback brought up.
ci_packages=(mmdebstrap iproute2 git)
# A real screen reader, Orca, and what it speaks through, for scripts/screen_reader_speech.sh,
# which the tests play too.
screen_reader_packages=(orca speech-dispatcher dbus-daemon dbus-bin procps at-spi2-core xvfb xauth
    xdotool xclip)

case "${1:-}" in
run) wanted=("${build_packages[@]}" "${gui_packages[@]}" "${x11_packages[@]}") ;;
test) wanted=("${build_packages[@]}" "${gui_packages[@]}" "${x11_packages[@]}" "${test_packages[@]}"
    "${win32_packages[@]}" "${package_packages[@]}" "${screen_reader_packages[@]}") ;;
win32) wanted=("${build_packages[@]}" "${win32_packages[@]}") ;;
package) wanted=("${build_packages[@]}" "${gui_packages[@]}" "${package_packages[@]}") ;;
screen-reader) wanted=("${screen_reader_packages[@]}") ;;
ci) wanted=("${ci_packages[@]}") ;;
*)
    echo "usage: $0 run|test|win32|package|screen-reader|ci" >&2
    exit 2
    ;;
esac

# The clang that the release ships under the name clang (clang-14 on Debian 12, clang-19 on
# Debian 13), read from what is installed or else from the archive's package lists.
release_clang_version() {
    local depends
    if installed clang; then
        depends=$(dpkg-query -W -f='${Depends}' clang)
    else
        depends=$(apt-cache depends clang 2>/dev/null) || return 1
    fi
    [[ $depends =~ clang-([0-9]+) ]] && echo "${BASH_REMATCH[1]}"
}

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# A clean root has no package lists yet: they are read before the first package is named.
updated=false
update_lists() {
    if ! $updated; then
        apt-get update -q
        updated=true
    fi
}

if [[ " ${wanted[*]} " == *" clang "* ]]; then
    # libFuzzer's runtime comes in the package of the clang version it belongs to.
    if ! clang_version=$(release_clang_version) && [ "$(id -u)" -eq 0 ]; then
        update_lists
        clang_version=$(release_clang_version)
    fi
    if [ -z "${clang_version:-}" ]; then
        echo "The archive's package lists are missing: run  sudo apt-get update  first." >&2
        exit 1
    fi
    wanted+=("libclang-rt-$clang_version-dev")
fi

missing=()
for package in "${wanted[@]}"; do
    if ! installed "$package"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    echo "Installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    update_lists
    apt-get install -y -q --no-install-recommends "${missing[@]}"
else
    echo "These Debian packages are missing. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
