#!/usr/bin/env bash
# Checks Vantrel.exe as a file: its version record read back with exiftool, a Windows GUI
# program, importing no DLL but the system's, and under 1 MiB.
# Usage: program_file.sh Vantrel.exe objdump
set -uo pipefail

program=$1
objdump=$2
failures=0
check() {
    if [ "$2" = "$3" ]; then
        echo "ok - $1"
    else
        echo "not ok - $1: '$2', expected '$3'"
        failures=$((failures + 1))
    fi
}

record=$(exiftool -S -FileVersionNumber -ProductVersionNumber -LanguageCode -ProductName \
    -InternalName -OriginalFileName -FileVersion -ProductVersion -Subsystem "$program")
check "the version record" "$record" "FileVersionNumber: 1.0.0.8
ProductVersionNumber: 1.0.0.8
LanguageCode: English (U.S.)
ProductName: Vantrel
InternalName: Vantrel
OriginalFileName: Vantrel.exe
FileVersion: 1.00.0008
ProductVersion: 1.00.0008
Subsystem: Windows GUI"

imports=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort | tr '\n' ' ')
check "imports only system DLLs" "$imports" "gdi32.dll kernel32.dll msvcrt.dll user32.dll "

size=$(stat -c %s "$program")
check "under 1 MiB ($size bytes)" "$((size < 1048576))" 1
"$objdump" -h "$program" | grep -q '\.rsrc' && resources=1 || resources=0
check "carries resources" "$resources" 1

[ "$failures" -eq 0 ]
