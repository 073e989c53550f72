#!/usr/bin/env bash
# Compiles the program file's resource with the cross toolchain's windres and reads the compiled
# object back, checking the manifest, the icon and every field of the version record.
# Usage: resource_check.sh WINDRES RC_FILE WORK_DIR
set -euo pipefail
windres=$1
rc=$2
work=$3

mkdir -p "$work"
"$windres" "$rc" -O coff -o "$work/vantrel_res.o"
"$windres" -i "$work/vantrel_res.o" -O rc >"$work/vantrel_res.rc"

status=0
expect() {
    if ! grep -qF -- "$1" "$work/vantrel_res.rc"; then
        echo "missing from the compiled resource: $1" >&2
        status=1
    fi
}
expect '1 24 /* RT_MANIFEST */'
expect '1 14 /* RT_GROUP_ICON */'
expect 'FILEVERSION 1, 0, 0, 8'
expect 'PRODUCTVERSION 1, 0, 0, 8'
expect 'BLOCK "040904B0"'
expect 'VALUE "CompanyName", "The Vantrel developers"'
expect 'VALUE "FileDescription", "Vantrel"'
expect 'VALUE "ProductName", "Vantrel"'
expect 'VALUE "InternalName", "Vantrel"'
expect 'VALUE "OriginalFilename", "Vantrel.exe"'
expect 'VALUE "FileVersion", "1.00.0008"'
expect 'VALUE "ProductVersion", "1.00.0008"'
expect 'VALUE "LegalCopyright", "Copyright (c) 2026 The Vantrel developers"'
expect 'VALUE "Translation", 0x409, 1200'
exit $status
