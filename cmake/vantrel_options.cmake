# Every option of the build, and the test families: the tests grouped by the tools they need
# beyond the program's own build. Each family is AUTO (on when its tools are installed), ON (the
# configuration stops when one is missing) or OFF. A plain configure builds what the machine has
# the tools for and says, one line a family, which families it left out and what to install;
# CI and scripts/test.sh set every family ON (the presets' "every-test-family"), so that nothing
# is left out there in silence.

# Built as a part of another project, only the libraries unless asked for more.
option(VANTREL_BUILD_GUI "Build the Qt window and the program" ${PROJECT_IS_TOP_LEVEL})
option(VANTREL_BUILD_TESTS "Build the tests" ${PROJECT_IS_TOP_LEVEL})
option(VANTREL_BUILD_WIN32 "Build the native Windows program (needs a Windows target)" OFF)
set(VANTREL_GOOGLETEST_SOURCE_DIR "" CACHE PATH
    "GoogleTest sources to build the tests with, for cross builds")
option(VANTREL_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
option(VANTREL_BUILD_FUZZERS "Build the session fuzzer (clang with libFuzzer)" OFF)
option(VANTREL_BUILD_BENCHMARKS "Build the benchmarks" OFF)
# The target vantrel_screenshot, the window on a virtual X server (cmake/vantrel_screenshot.cmake).
option(VANTREL_BUILD_SCREENSHOT
       "The target vantrel_screenshot (the window on a virtual X server) and its tests" OFF)

# The set-up command that installs every family's tools.
set(VANTREL_TEST_SETUP "bash scripts/setup.sh test")

# The families: name, the build they belong to, what they test, and what they need. A need is
# three words: its kind, its name and the Debian package that has it. The kinds:
#   program NAME PACKAGE      a program on the PATH (or in /usr/libexec)
#   file PATH PACKAGE         a file
#   pkg-config MODULE PACKAGE a pkg-config module
#   cmake NAME PACKAGE        a CMake package (find_package)
#   qt COMPONENT PACKAGE      a component of Qt 6
#   gtest - PACKAGE           GoogleTest: installed, or its sources for a cross build
#   family NAME -             another family, which must be on
set(VANTREL_TEST_FAMILIES TOOLKIT_FREE QT X11 WAYLAND GNOME PACKAGE SCREEN_READER WIN32)

set(VANTREL_TEST_TOOLKIT_FREE_BUILD VANTREL_BUILD_TESTS)
set(VANTREL_TEST_TOOLKIT_FREE_DOC
    "the engine, window and session tests on GoogleTest (tests/engine, window and session)")
if(VANTREL_GOOGLETEST_SOURCE_DIR)
    set(VANTREL_TEST_TOOLKIT_FREE_NEEDS gtest - googletest)
else()
    set(VANTREL_TEST_TOOLKIT_FREE_NEEDS gtest - libgtest-dev)
endif()

set(VANTREL_TEST_QT_BUILD VANTREL_BUILD_GUI)
set(VANTREL_TEST_QT_DOC
    "the real Qt widgets on the offscreen platform and the soak (tests/qt, tests/soak)")
set(VANTREL_TEST_QT_NEEDS qt Test qt6-base-dev)

set(VANTREL_TEST_X11_BUILD VANTREL_BUILD_GUI)
set(VANTREL_TEST_X11_DOC
    "the program on a virtual X server, under GNOME's and Plasma's window managers (tests/desktop)")
set(VANTREL_TEST_X11_NEEDS
    qt DBus qt6-base-dev
    program Xvfb xvfb
    program dbus-run-session dbus-bin
    program xdotool xdotool
    program xclip xclip
    program xprop x11-utils
    program setxkbmap x11-xkb-utils
    program gdbus libglib2.0-bin
    program at-spi-bus-launcher at-spi2-core
    program desktop-file-validate desktop-file-utils
    program mutter mutter
    program kwin_x11 kwin-x11
    program wmctrl wmctrl)

set(VANTREL_TEST_WAYLAND_BUILD VANTREL_BUILD_GUI)
set(VANTREL_TEST_WAYLAND_DOC "the program on headless sway and KWin (tests/wayland)")
set(VANTREL_TEST_WAYLAND_NEEDS
    qt DBus qt6-base-dev
    pkg-config wayland-client libwayland-dev
    pkg-config xkbcommon libxkbcommon-dev
    pkg-config wayland-protocols wayland-protocols
    cmake PlasmaWaylandProtocols plasma-wayland-protocols
    file /usr/share/X11/xkb/symbols/de xkb-data
    program dbus-run-session dbus-bin
    program at-spi-bus-launcher at-spi2-core
    program gdbus libglib2.0-bin
    program sway sway
    program swaymsg sway
    program grim grim
    program jq jq
    program wl-copy wl-clipboard
    program kwin_wayland kwin-wayland
    program python3 python3
    file /usr/lib/python3/dist-packages/gi/__init__.py python3-gi)

set(VANTREL_TEST_GNOME_BUILD VANTREL_BUILD_GUI)
set(VANTREL_TEST_GNOME_DOC "the program on headless mutter (tests/gnome)")
set(VANTREL_TEST_GNOME_NEEDS
    family WAYLAND -
    program mutter mutter
    program pipewire pipewire
    program wireplumber wireplumber
    program gst-launch-1.0 gstreamer1.0-tools
    program python3 python3
    file /usr/lib/python3/dist-packages/gi/__init__.py python3-gi)

set(VANTREL_TEST_PACKAGE_BUILD VANTREL_BUILD_GUI)
set(VANTREL_TEST_PACKAGE_DOC "the program as a user installs and starts it (tests/package)")
set(VANTREL_TEST_PACKAGE_NEEDS
    program Xvfb xvfb
    program dbus-run-session dbus-bin
    program xdotool xdotool
    program xprop x11-utils
    program strace strace
    program dpkg-parsechangelog dpkg-dev
    program man man-db
    program desktop-file-validate desktop-file-utils
    program appstream-util appstream-util
    program appstreamcli-compose appstream-compose)

set(VANTREL_TEST_SCREEN_READER_BUILD VANTREL_BUILD_GUI)
set(VANTREL_TEST_SCREEN_READER_DOC "Orca hearing the program (scripts/screen_reader_speech.sh)")
set(VANTREL_TEST_SCREEN_READER_NEEDS
    program orca orca
    program speech-dispatcher speech-dispatcher
    program Xvfb xvfb
    program dbus-run-session dbus-bin
    program at-spi-bus-launcher at-spi2-core
    program xdotool xdotool
    program xclip xclip
    program pgrep procps)

set(VANTREL_TEST_WIN32_BUILD VANTREL_BUILD_WIN32)
set(VANTREL_TEST_WIN32_DOC "the Windows program under Wine (tests/win32)")
set(VANTREL_TEST_WIN32_NEEDS
    family TOOLKIT_FREE -
    program wine wine
    program Xvfb xvfb
    program xdotool xdotool
    program xclip xclip
    program setxkbmap x11-xkb-utils
    program exiftool libimage-exiftool-perl
    program x86_64-w64-mingw32-objdump binutils-mingw-w64-x86-64
    program wrestool icoutils
    program xmllint libxml2-utils
    program unzip unzip
    program msiinfo msitools)

foreach(family ${VANTREL_TEST_FAMILIES})
    set(VANTREL_TEST_${family} AUTO CACHE STRING
        "Tests of ${VANTREL_TEST_${family}_DOC}: AUTO (when the tools are installed), ON or OFF")
    set_property(CACHE VANTREL_TEST_${family} PROPERTY STRINGS AUTO ON OFF)
    if(NOT VANTREL_TEST_${family} MATCHES "^(AUTO|ON|OFF)$")
        message(FATAL_ERROR
                "VANTREL_TEST_${family} is AUTO, ON or OFF, not \"${VANTREL_TEST_${family}}\"")
    endif()
endforeach()

# Sets missing_packages to the Debian packages of the family's needs that are not there, and
# missing_families to the families it needs that are off.
function(vantrel_missing_needs family)
    set(missing_packages)
    set(missing_families)
    set(needs ${VANTREL_TEST_${family}_NEEDS})
    list(LENGTH needs count)
    math(EXPR last "${count} - 1")
    foreach(i RANGE 0 ${last} 3)
        math(EXPR j "${i} + 1")
        math(EXPR k "${i} + 2")
        list(GET needs ${i} kind)
        list(GET needs ${j} name)
        list(GET needs ${k} package)
        string(MAKE_C_IDENTIFIER "${name}" id)
        string(TOUPPER "${id}" id)
        if(kind STREQUAL "program")
            find_program(VANTREL_TOOL_${id} ${name} PATHS /usr/libexec NO_CACHE)
            set(there "${VANTREL_TOOL_${id}}")
        elseif(kind STREQUAL "file")
            if(EXISTS "${name}")
                set(there TRUE)
            else()
                set(there FALSE)
            endif()
        elseif(kind STREQUAL "pkg-config")
            find_package(PkgConfig QUIET)
            set(there FALSE)
            if(PKG_CONFIG_FOUND)
                pkg_check_modules(VANTREL_MODULE_${id} QUIET ${name})
                set(there "${VANTREL_MODULE_${id}_FOUND}")
            endif()
        elseif(kind STREQUAL "cmake")
            find_package(${name} QUIET)
            set(there "${${name}_FOUND}")
        elseif(kind STREQUAL "qt")
            find_package(Qt6 QUIET COMPONENTS ${name})
            set(there "${Qt6${name}_FOUND}")
        elseif(kind STREQUAL "gtest")
            if(VANTREL_GOOGLETEST_SOURCE_DIR)
                if(EXISTS "${VANTREL_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt")
                    set(there TRUE)
                else()
                    set(there FALSE)
                endif()
            else()
                find_package(GTest QUIET)
                set(there "${GTest_FOUND}")
            endif()
        elseif(kind STREQUAL "family")
            set(there "${VANTREL_TEST_${name}_ENABLED}")
            set(name VANTREL_TEST_${name})
        else()
            message(FATAL_ERROR "VANTREL_TEST_${family}_NEEDS: no such kind \"${kind}\"")
        endif()
        if(NOT there)
            if(kind STREQUAL "family")
                list(APPEND missing_families ${name})
            else()
                list(APPEND missing_packages ${package})
            endif()
        endif()
    endforeach()
    list(REMOVE_DUPLICATES missing_packages)
    set(missing_packages "${missing_packages}" PARENT_SCOPE)
    set(missing_families "${missing_families}" PARENT_SCOPE)
endfunction()

# Sets VANTREL_TEST_<FAMILY>_ENABLED for every family, in the order of VANTREL_TEST_FAMILIES, so
# that a family that needs another is decided after it; prints which are off and why.
function(vantrel_decide_test_families)
    set(families_on)
    foreach(family ${VANTREL_TEST_FAMILIES})
        set(VANTREL_TEST_${family}_ENABLED OFF)
        set(VANTREL_TEST_${family}_ENABLED OFF PARENT_SCOPE)
        set(setting ${VANTREL_TEST_${family}})
        if(NOT VANTREL_BUILD_TESTS OR NOT ${VANTREL_TEST_${family}_BUILD})
            # Not a part of this build (no Qt window, or no Windows program): nothing to say.
        elseif(setting STREQUAL "OFF")
            message(STATUS "Test family VANTREL_TEST_${family} off: set OFF")
        else()
            vantrel_missing_needs(${family})
            if(NOT missing_packages AND NOT missing_families)
                set(VANTREL_TEST_${family}_ENABLED ON)
                set(VANTREL_TEST_${family}_ENABLED ON PARENT_SCOPE)
                list(APPEND families_on ${family})
            else()
                set(why)
                if(missing_families)
                    list(JOIN missing_families " and " why)
                    set(why "it needs ${why} on")
                endif()
                if(missing_packages)
                    if(why)
                        string(APPEND why ", and ")
                    else()
                        set(why "it needs ")
                    endif()
                    list(LENGTH missing_packages count)
                    list(JOIN missing_packages " " packages)
                    if(count EQUAL 1)
                        string(APPEND why "the Debian package ${packages}"
                               " (${VANTREL_TEST_SETUP} installs it)")
                    else()
                        string(APPEND why "the Debian packages ${packages}"
                               " (${VANTREL_TEST_SETUP} installs them)")
                    endif()
                endif()
                if(setting STREQUAL "ON")
                    message(FATAL_ERROR "Test family VANTREL_TEST_${family} is ON, but ${why}")
                endif()
                message(STATUS "Test family VANTREL_TEST_${family} off: ${why}")
            endif()
        endif()
    endforeach()
    # What the tests of every folder start the program in: a virtual X server of its own, on a
    # display number that the server takes itself, and a session bus of its own.
    set(VANTREL_XVFB_RUN ${PROJECT_SOURCE_DIR}/cmake/xvfb-run.sh PARENT_SCOPE)
    find_program(VANTREL_DBUS_RUN_SESSION dbus-run-session)
    list(JOIN families_on " " families_on)
    if(families_on)
        message(STATUS "Test families on: ${families_on}")
    endif()
endfunction()
