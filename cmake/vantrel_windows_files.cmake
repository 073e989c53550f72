# What Windows reads of the program (its manifest and version record), Vantrel.exe and the
# Windows downloads made of it: the zip and the installer.
# Included from app/CMakeLists.txt: the current source and binary folders are app/'s.

# How Windows runs the program: the manifest, with the program's name and version; and the
# version record, whose copyright and company are the licence's holder.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE VANTREL_COPYRIGHT LIMIT_COUNT 1 REGEX "^Copyright ")
if(NOT VANTREL_COPYRIGHT MATCHES "^Copyright \\(c\\) [0-9]+(-[0-9]+)? (.+)$")
    message(FATAL_ERROR "LICENSE: no line 'Copyright (c) YEAR HOLDER'")
endif()
set(VANTREL_COPYRIGHT_HOLDER "${CMAKE_MATCH_2}")
set(VANTREL_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/vantrel.manifest)
configure_file(vantrel.manifest.in ${VANTREL_MANIFEST} @ONLY)
configure_file(vantrel.rc.in ${CMAKE_CURRENT_BINARY_DIR}/vantrel.rc @ONLY)
set(VANTREL_RESOURCE_RC ${CMAKE_CURRENT_BINARY_DIR}/vantrel.rc)

if(VANTREL_BUILD_WIN32)
    # Vantrel.exe: the Win32 window, with the icon and the version record linked in.
    enable_language(RC)
    add_executable(vantrel_win32 WIN32 win32_main.cpp ${VANTREL_RESOURCE_RC})
    set_source_files_properties(${VANTREL_RESOURCE_RC} PROPERTIES
                                OBJECT_DEPENDS "${VANTREL_ICON_ICO};${VANTREL_MANIFEST}")
    set_target_properties(vantrel_win32 PROPERTIES OUTPUT_NAME Vantrel)
    target_link_libraries(vantrel_win32 PRIVATE vantrel_win32_window)
    # Stripped: the program's file carries no symbols, and no time stamp, so that the same
    # sources make the same file. Its header states Windows 7 as the oldest system it runs on: it
    # imports nothing newer, and finds the DPI functions of Windows 10 at run time.
    target_link_options(vantrel_win32 PRIVATE -s -Wl,--no-insert-timestamp
        -Wl,--major-subsystem-version,6,--minor-subsystem-version,1
        -Wl,--major-os-version,6,--minor-os-version,1)

    # The portable download: Vantrel.exe, a README and the licence in Windows' line endings, in
    # a zip at the top of the build folder.
    configure_file(windows-README.txt.in ${CMAKE_CURRENT_BINARY_DIR}/README.txt @ONLY
                   NEWLINE_STYLE CRLF)
    set(VANTREL_WINDOWS_LICENSE ${CMAKE_CURRENT_BINARY_DIR}/windows/LICENSE)
    configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${VANTREL_WINDOWS_LICENSE} @ONLY
                   NEWLINE_STYLE CRLF)
    set(VANTREL_WINDOWS_ZIP_FILES $<TARGET_FILE:vantrel_win32> ${CMAKE_CURRENT_BINARY_DIR}/README.txt
        ${VANTREL_WINDOWS_LICENSE})
    find_program(VANTREL_ZIP zip REQUIRED)
    set(zip ${PROJECT_BINARY_DIR}/Vantrel-${PROJECT_VERSION}-windows-x86_64.zip)
    set(VANTREL_WINDOWS_ZIP ${zip} PARENT_SCOPE)
    add_custom_command(
        OUTPUT ${zip}
        COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/windows-zip.sh ${zip} ${VANTREL_WINDOWS_ZIP_FILES}
        DEPENDS vantrel_win32 ${VANTREL_WINDOWS_ZIP_FILES} ${PROJECT_SOURCE_DIR}/cmake/windows-zip.sh
        COMMENT "Packing Vantrel-${PROJECT_VERSION}-windows-x86_64.zip"
        VERBATIM)
    add_custom_target(vantrel_windows_zip ALL DEPENDS ${zip})

    # The installer beside it (vantrel.wxs tells what it installs). Windows Installer compares
    # the first three numbers of a version only, so the fourth, the build, takes the third's
    # place: a program at 1.2.0.8, say, is the installer's 1.2.8.
    if(PROJECT_VERSION_MAJOR GREATER 255 OR PROJECT_VERSION_MINOR GREATER 255
       OR PROJECT_VERSION_TWEAK GREATER 65535)
        message(FATAL_ERROR "${PROJECT_VERSION} does not fit a Windows Installer version")
    endif()
    set(VANTREL_MSI_VERSION
        ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_TWEAK})
    set(VANTREL_MSI_VERSION ${VANTREL_MSI_VERSION} PARENT_SCOPE)
    find_program(VANTREL_WIXL wixl REQUIRED DOC "msitools' wixl")
    find_program(VANTREL_MSIBUILD msibuild REQUIRED DOC "msitools' msibuild")
    find_program(VANTREL_FAKETIME faketime REQUIRED)
    # What windows-msi.cmake is given besides the version, the program and the output; the
    # UpgradeCode is the same for every version of the program, for ever: it finds the older
    # version to replace.
    set(VANTREL_MSI_DEFINITIONS -D WXS=${CMAKE_CURRENT_SOURCE_DIR}/vantrel.wxs
        -D UPGRADE_CODE=59E546EE-4286-4CFA-9A1A-A0973E2E3379 -D ICON=${VANTREL_ICON_ICO}
        -D LICENSE=${VANTREL_WINDOWS_LICENSE} -D SOURCE_DIR=${PROJECT_SOURCE_DIR}
        -D WIXL=${VANTREL_WIXL} -D MSIBUILD=${VANTREL_MSIBUILD} -D FAKETIME=${VANTREL_FAKETIME})
    set(VANTREL_MSI_DEFINITIONS ${VANTREL_MSI_DEFINITIONS} PARENT_SCOPE)
    set(VANTREL_MSI_SCRIPT ${PROJECT_SOURCE_DIR}/cmake/windows-msi.cmake)
    set(VANTREL_MSI_SCRIPT ${VANTREL_MSI_SCRIPT} PARENT_SCOPE)
    set(VANTREL_MSI_INPUTS ${CMAKE_CURRENT_SOURCE_DIR}/vantrel.wxs ${VANTREL_ICON_ICO}
        ${VANTREL_WINDOWS_LICENSE} ${VANTREL_MSI_SCRIPT})
    set(VANTREL_MSI_INPUTS ${VANTREL_MSI_INPUTS} PARENT_SCOPE)
    set(msi ${PROJECT_BINARY_DIR}/Vantrel-${PROJECT_VERSION}-windows-x86_64.msi)
    set(VANTREL_WINDOWS_MSI ${msi} PARENT_SCOPE)
    add_custom_command(
        OUTPUT ${msi}
        COMMAND ${CMAKE_COMMAND} ${VANTREL_MSI_DEFINITIONS} -D VERSION=${VANTREL_MSI_VERSION}
                -D PROGRAM=$<TARGET_FILE:vantrel_win32> -D OUTPUT=${msi} -P ${VANTREL_MSI_SCRIPT}
        DEPENDS vantrel_win32 vantrel_icon ${VANTREL_MSI_INPUTS}
        COMMENT "Building Vantrel-${PROJECT_VERSION}-windows-x86_64.msi"
        VERBATIM)
    add_custom_target(vantrel_windows_msi ALL DEPENDS ${msi})
endif()
