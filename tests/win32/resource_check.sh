#!/usr/bin/env bash
# Compiles the program file's resource with the cross toolchain's windres and reads the compiled
# object back, checking the manifest, the icon and every field of the version record.
# Usage: resource_check.sh WINDRES RC_FILE WORK_DIR VERSION FILE_VERSION
#   VERSION: the program's version in four numbers (say 1.0.0.8); FILE_VERSION: as the version
#   record's texts write it (say 1.00.0008).
set -euo pipefail
windres=$1
rc=$2
work=$3
version=$4
file_version=$5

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
numbers=${version//./, }
expect "FILEVERSION $numbers"
expect "PRODUCTVERSION $numbers"
expect 'BLOCK "040904B0"'
expect 'VALUE "CompanyName", "The Vantrel developers"'
expect 'VALUE "FileDescription", "Vantrel"'
expect 'VALUE "ProductName", "Vantrel"'
expect 'VALUE "InternalName", "Vantrel"'
expect 'VALUE "OriginalFilename", "Vantrel.exe"'
expect "VALUE \"FileVersion\", \"$file_version\""
expect "VALUE \"ProductVersion\", \"$file_version\""
expect 'VALUE "LegalCopyright", "Copyright (c) 2026 The Vantrel developers"'
expect 'VALUE "Translation", 0x409, 1200'
exit $status
