#!/usr/bin/env bash
# The version is written once, in project(), and the release's date once, in debian/changelog's
# top entry: every other place that states them must agree with those two.
# Usage: version_check.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build=$2

. "$(dirname "$0")/../support/checks.sh"

version=$(sed -n 's/^project(Vantrel VERSION \([0-9.]*\) .*/\1/p' "$source_dir/CMakeLists.txt")
IFS=. read -r major minor patch build_number <<<"$version"
# The calendar date as the changelog writes it, in the time zone it names.
date=$(date -d "$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Date | cut -d' ' -f2-4)" +%F)
echo "project version $version, released $date"

check_equal "Debian changelog's version" "$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)" \
    "$version"

rc="$build/app/vantrel.rc"
check_equal "version record's FILEVERSION" "$(sed -n 's/^FILEVERSION //p' "$rc")" "$major,$minor,$patch,$build_number"
check_equal "version record's PRODUCTVERSION" "$(sed -n 's/^PRODUCTVERSION //p' "$rc")" \
    "$major,$minor,$patch,$build_number"
# The record's texts write the version as MAJOR.MINOR.BUILD, the minor with two digits, the build
# with four.
expected_text=$(printf '%d.%02d.%04d' "$major" "$minor" "$build_number")
for field in FileVersion ProductVersion; do
    check_equal "version record's $field" "$(sed -n "s/.*VALUE \"$field\", \"\(.*\)\"/\1/p" "$rc")" \
        "$expected_text"
done

# The Windows manifest's identity names the program's version in full.
identity=$(grep -o '<assemblyIdentity type="win32" name="Vantrel"[^>]*' "$build/app/vantrel.manifest")
check_equal "Windows manifest's version" "$(sed -n 's/.* version="\([^"]*\)".*/\1/p' <<<"$identity")" "$version"

metainfo="$build/app/org.vantrel.Vantrel.metainfo.xml"
release=$(grep -o '<release [^>]*>' "$metainfo")
check_equal "metainfo's release version" "$(sed -n 's/.*version="\([^"]*\)".*/\1/p' <<<"$release")" "$version"
check_equal "metainfo's release date" "$(sed -n 's/.*date="\([^"]*\)".*/\1/p' <<<"$release")" "$date"

heading=$(grep '^\.TH ' "$build/app/vantrel.1")
check_equal "manual page's version" "$(sed -n 's/.* "Vantrel \([^"]*\)".*/\1/p' <<<"$heading")" "$version"
check_equal "manual page's date" "$(sed -n 's/^\.TH VANTREL 1 "\([^"]*\)".*/\1/p' <<<"$heading")" "$date"
exit $((failures > 0))
