#!/usr/bin/env bash
# Sets up, builds Vantrel.exe and packs the portable Windows download,
# Vantrel-VERSION-windows-x86_64.zip, into FOLDER (build/package unless given).
# Usage: scripts/package_windows.sh [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$(realpath -m "${1:-build/package}")

bash scripts/setup.sh win32
cmake --preset win32-program
# Only this version's zip is left to copy.
rm -f build/win32-program/Vantrel-*-windows-x86_64.zip
cmake --build --preset win32-program --target vantrel_windows_zip
mkdir -p "$folder"
cp build/win32-program/Vantrel-*-windows-x86_64.zip "$folder/"
ls "$folder"/Vantrel-*-windows-x86_64.zip
