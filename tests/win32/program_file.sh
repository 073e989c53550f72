#!/usr/bin/env bash
# Checks Vantrel.exe as a file: its version record read back with exiftool, a Windows GUI
# program for Windows 7 and later, importing no DLL but the system's and no function newer than
# Windows 7, under 1 MiB; its manifest and its icon's images read back with wrestool.
# Usage: program_file.sh Vantrel.exe objdump VERSION
#   VERSION: the program's version in four numbers, as the manifest states it.
set -uo pipefail

program=$1
objdump=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

record=$(exiftool -S -FileVersionNumber -ProductVersionNumber -LanguageCode -CompanyName \
    -FileDescription -ProductName -InternalName -OriginalFileName -FileVersion -ProductVersion \
    -LegalCopyright -Subsystem "$program")
check_equal "the version record" "$record" "FileVersionNumber: 1.0.0.8
ProductVersionNumber: 1.0.0.8
LanguageCode: English (U.S.)
CompanyName: The Vantrel developers
FileDescription: Vantrel
ProductName: Vantrel
InternalName: Vantrel
OriginalFileName: Vantrel.exe
FileVersion: 1.00.0008
ProductVersion: 1.00.0008
LegalCopyright: Copyright (c) 2026 The Vantrel developers
Subsystem: Windows GUI"

imports=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort | tr '\n' ' ')
check_equal "imports only system DLLs" "$imports" "advapi32.dll gdi32.dll kernel32.dll msvcrt.dll user32.dll "

# The header states the oldest Windows the program runs on. The DPI functions of Windows 10 are
# found at run time: a function of the system's DLLs whose name holds "Dpi" is newer than Windows 7.
header=$("$objdump" -p "$program" | awk '$1 ~ /^Major(Subsystem|OSystem)Version$|^Minor(Subsystem|OSystem)Version$/ { printf "%s=%s ", $1, $2 }')
check_equal "the header states Windows 7 (6.1)" "$header" "MajorOSystemVersion=6 MinorOSystemVersion=1 MajorSubsystemVersion=6 MinorSubsystemVersion=1 "
stamp=$("$objdump" -p "$program" | awk '$1 == "Time/Date" { $1 = ""; print substr($0, 2) }')
check_equal "the header carries no time stamp" "$stamp" "Thu Jan 1 00:00:00 1970"
newer=$("$objdump" -p "$program" | awk '$1 ~ /^[0-9a-f]+$/ && $3 ~ /Dpi/ { printf "%s ", $3 }')
check_equal "no DPI function of Windows 10 is imported" "$newer" ""

# The manifest, resource 1 of type 24 (RT_MANIFEST), in the namespaces that Windows reads.
manifest=$work/manifest.xml
wrestool -x --raw --type=24 --name=1 "$program" >"$manifest" 2>/dev/null
xmllint --noout "$manifest" 2>/dev/null && wellformed=1 || wellformed=0
check_equal "carries a well-formed manifest as resource 1" "$wellformed" 1
asm1=urn:schemas-microsoft-com:asm.v1
asm3=urn:schemas-microsoft-com:asm.v3
# The values of the attributes, or the texts of the elements, at the path, each step given as
# namespace|name or @attribute.
in_manifest() {
    local xpath= step
    for step in "$@"; do
        case $step in
        @*) xpath+="/${step}" ;;
        *) xpath+="/*[namespace-uri()='${step%%|*}' and local-name()='${step#*|}']" ;;
        esac
    done
    [[ $step == @* ]] || xpath+='/text()'
    xmllint --xpath "$xpath" "$manifest" 2>/dev/null | sed -E 's/^ *[a-zA-Z]+="(.*)"$/\1/' | tr '\n' ' ' | sed 's/ $//'
}
check_equal "the manifest names the program" "$(in_manifest "$asm1|assembly" "$asm1|assemblyIdentity" @name)" Vantrel
check_equal "the manifest states the program's version" \
    "$(in_manifest "$asm1|assembly" "$asm1|assemblyIdentity" @version)" "$version"
common_controls=("$asm1|assembly" "$asm1|dependency" "$asm1|dependentAssembly" "$asm1|assemblyIdentity")
check_equal "the manifest asks for Common Controls 6" \
    "$(in_manifest "${common_controls[@]}" @name) $(in_manifest "${common_controls[@]}" @version) $(in_manifest "${common_controls[@]}" @publicKeyToken)" \
    "Microsoft.Windows.Common-Controls 6.0.0.0 6595b64144ccf1df"
check_equal "the manifest asks to run as the invoker" \
    "$(in_manifest "$asm1|assembly" "$asm3|trustInfo" "$asm3|security" "$asm3|requestedPrivileges" "$asm3|requestedExecutionLevel" @level)" \
    asInvoker
settings=("$asm1|assembly" "$asm3|application" "$asm3|windowsSettings")
check_equal "the manifest declares per-monitor v2 DPI awareness, per monitor before it" \
    "$(in_manifest "${settings[@]}" "http://schemas.microsoft.com/SMI/2016/WindowsSettings|dpiAwareness")" \
    "PerMonitorV2, PerMonitor"
check_equal "the manifest declares DPI awareness to older Windows" \
    "$(in_manifest "${settings[@]}" "http://schemas.microsoft.com/SMI/2005/WindowsSettings|dpiAware")" \
    true/pm
compatibility=urn:schemas-microsoft-com:compatibility.v1
# Windows 7, 8, 8.1, and 10 and 11: the oldest matches the header.
check_equal "the manifest names the Windows versions the program supports" \
    "$(in_manifest "$asm1|assembly" "$compatibility|compatibility" "$compatibility|application" "$compatibility|supportedOS" @Id)" \
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a} {4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38} {1f676c76-80e1-4239-95bb-83d0f6d0da78} {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"

# The icon's images: the 32 x 32 drawing in 16 colours first, the same picture in true colour
# with transparency beside it.
wrestool -x --type=14 --name=1 "$program" >"$work/icon.ico" 2>/dev/null
images=$(icotool -l "$work/icon.ico" 2>/dev/null | sed -E 's/.*--width=([0-9]+) --height=([0-9]+) --bit-depth=([0-9]+).*/\1x\2x\3/' | tr '\n' ' ')
check_equal "the icon's images, width x height x bits" "$images" "32x32x4 16x16x32 20x20x32 24x24x32 40x40x32 48x48x32 64x64x32 256x256x32 "

size=$(stat -c %s "$program")
check_equal "under 1 MiB ($size bytes)" "$((size < 1048576))" 1
"$objdump" -h "$program" | grep -q '\.rsrc' && resources=1 || resources=0
check_equal "carries resources" "$resources" 1

[ "$failures" -eq 0 ]
