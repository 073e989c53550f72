#!/usr/bin/env bash
# Installs, starts, upgrades and removes the Windows installer under Wine's msiexec, quietly, as a
# user without an administrator's rights would, in a Wine prefix of the test's own, on the X
# server in DISPLAY: an older build first, then this one over it; then the older refused over the
# newer; then the uninstall, after which no file, shortcut or registry key may be left. Also
# checks that building the installer twice, from files with other time stamps, gives the same
# bytes.
# Usage: windows_msi.sh MSI OLDER_MSI Vantrel.exe vantrel_win32_probe.exe wine-run.sh VERSION
#        OLDER_VERSION BUILD_SCRIPT -DNAME=VALUE...
#   BUILD_SCRIPT and its definitions build an installer, given PROGRAM and OUTPUT.
set -uo pipefail

msi=$1
older_msi=$2
program=$3
probe_program=$4
wine_run=$5
version=$6
older_version=$7
build_script=$8
shift 8
definitions=("$@")
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all
cleanup() {
    wineserver -k >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

# Built twice at one SOURCE_DATE_EPOCH, from copies of the program with other time stamps.
for round in 1 2; do
    mkdir -p "$work/in$round"
    cp "$program" "$work/in$round/Vantrel.exe"
    touch -d "@$((1700000000 + round * 86400))" "$work/in$round/Vantrel.exe"
    SOURCE_DATE_EPOCH=1700000000 cmake "${definitions[@]}" -DPROGRAM="$work/in$round/Vantrel.exe" \
        -DOUTPUT="$work/$round.msi" -P "$build_script" >/dev/null
done
cmp -s "$work/1.msi" "$work/2.msi" && same=1 || same=0
check_equal "building the installer twice gives the same bytes" "$same" 1

# The product code of a package, from its Property table.
product_code() { msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' '$1 == "ProductCode" { print $2 }'; }
code=$(product_code "$msi")
older_code=$(product_code "$older_msi")
check "[ -n '$code' ] && [ '$code' != '$older_code' ]" "each version has a product code of its own"

# Per user, without an administrator: the summary's word count says that no elevated rights are
# needed (bit 8, which Windows reads before it would ask), and ALLUSERS is not set, so that the
# folders are the user's own. Wine never asks, so this is what tells it.
word_count=$(msiinfo suminfo "$msi" | sed -n 's/^Source: \([0-9]*\).*/\1/p')
check "[ -n '$word_count' ] && [ \$(( $word_count & 8 )) -ne 0 ]" \
    "the installer needs no elevated rights (word count $word_count)"
check_equal "the installer installs for the user alone (no ALLUSERS)" \
    "$(msiinfo export "$msi" Property | tr -d '\r' | awk -F '\t' '$1 == "ALLUSERS"')" ""

# Prepares the prefix as the program's tests do, and runs a Windows command in it.
"$wine_run" cmd /c exit >/dev/null 2>&1
win() { timeout 120 wine "$@" 2>/dev/null | tr -d '\r'; }
folder_of() { winepath -u "$(win cmd /c echo "%$1%")"; }
local_app_data=$(folder_of LOCALAPPDATA)
start_menu="$(folder_of APPDATA)/Microsoft/Windows/Start Menu/Programs"
installed="$local_app_data/Programs/Vantrel"
check "[ -d '$local_app_data' ] && [ -d '$(folder_of APPDATA)' ]" "the prefix has the user's folders"

# The uninstall entry of a product: its values, or nothing. Windows keeps a per-user product's
# under HKCU, Wine under HKLM; either will do.
uninstall_entry() {
    local hive
    for hive in HKCU HKLM; do
        win reg query "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1" | grep REG_
    done
}
entry_value() { uninstall_entry "$1" | awk -v name="$2" '$1 == name { $1 = ""; $2 = ""; sub(/^  /, ""); print }'; }
# What Windows Installer registers of the products installed for the user.
registrations() { win reg query 'HKCU\Software\Microsoft\Installer' /s; }

install() { win msiexec /i "$(winepath -w "$1")" /qn; }

# --- the older build, then this one over it ----------------------------------------------------
install "$older_msi"
check_equal "the older build installs quietly" "$?" 0
check_equal "its entry in installed apps bears its version" "$(entry_value "$older_code" DisplayVersion)" "$older_version"
install "$msi"
check_equal "this build installs quietly over the older" "$?" 0
check_equal "the older build's entry is gone" "$(uninstall_entry "$older_code")" ""
check_equal "the entry's name" "$(entry_value "$code" DisplayName)" "Vantrel"
check_equal "the entry's version" "$(entry_value "$code" DisplayVersion)" "$version"
check_equal "the entry's publisher" "$(entry_value "$code" Publisher)" "The Vantrel developers"
icon=$(registrations | awk '$1 == "ProductIcon" && /vantrel/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }')
check "[ -n '$icon' ] && [ -s \"\$(winepath -u '$icon')\" ]" "the entry has the program's icon"
check "cmp -s '$installed/Vantrel.exe' '$program'" "Vantrel.exe is in the user's programs folder"
check_equal "the licence beside it is in CR LF" "$(grep -c $'[^\r]$' "$installed/LICENSE.txt")" 0
check "[ -f '$start_menu/Vantrel.lnk' ] && grep -aq 'Vantrel.exe' '$start_menu/Vantrel.lnk'" \
    "the Start menu has the shortcut to it"

# Started from its shortcut, the installed program opens its window; EXIT closes it.
timeout 60 wine start /unix "$start_menu/Vantrel.lnk" >/dev/null 2>&1
state=$("$wine_run" "$probe_program" --wait 2>/dev/null | tr -d '\r')
check_equal "the shortcut starts the installed program" "$(sed -n 's/^caption //p' <<<"$state")" "Vantrel"
win taskkill /im Vantrel.exe >/dev/null
deadline=$((SECONDS + 15))
while "$wine_run" "$probe_program" >/dev/null 2>&1 && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.2
done

# An older build does not go over a newer one.
install "$older_msi"
check "[ $? -ne 0 ]" "the older build refuses to install over this one"
check_equal "this build's entry stays" "$(entry_value "$code" DisplayVersion)" "$version"

# --- the uninstall -----------------------------------------------------------------------------
win msiexec /x "$(winepath -w "$msi")" /qn
check_equal "the uninstall runs quietly" "$?" 0
check "[ ! -e '$installed' ]" "no program folder is left"
check "[ ! -e '$start_menu/Vantrel.lnk' ]" "no shortcut is left"
check_equal "no uninstall entry is left" "$(uninstall_entry "$code")" ""
check_equal "no key of the program is left" "$(win reg query 'HKCU\Software\Vantrel' | grep -c REG_)" 0
check_equal "Windows Installer keeps no registration of it" "$(registrations | grep -ci vantrel)" 0
check "[ -z \"\$(find '$(dirname "$local_app_data")' -iname '*vantrel*')\" ]" \
    "no file named after the program is left in the user's profile"

exit $((failures > 0))
