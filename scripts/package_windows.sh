#!/usr/bin/env bash
# Sets up, builds Vantrel.exe and packs the Windows downloads, the portable
# Vantrel-VERSION-windows-x86_64.zip and the installer Vantrel-VERSION-windows-x86_64.msi, into
# FOLDER (build/package unless given).
# Usage: scripts/package_windows.sh [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$(realpath -m "${1:-build/package}")

bash scripts/setup.sh win32
cmake --preset win32-program
# Only this version's downloads are left to copy.
rm -f build/win32-program/Vantrel-*-windows-x86_64.{zip,msi}
cmake --build --preset win32-program --target vantrel_windows_zip vantrel_windows_msi
mkdir -p "$folder"
cp build/win32-program/Vantrel-*-windows-x86_64.{zip,msi} "$folder/"
ls "$folder"/Vantrel-*-windows-x86_64.{zip,msi}
