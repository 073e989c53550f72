#!/usr/bin/env bash
# The picture of the window that the README shows, docs/vantrel.png, is the program's own
# screenshot and stays so: the build's screenshot (scripts/screenshot.sh, at scale 1) must match it
# pixel for pixel. No difference is allowed: Debian 12 (Qt 6.4) and Debian 13 (Qt 6.8) draw the
# window alike to the last pixel, with Liberation Sans (fonts-liberation2) for its Arial, so any
# difference is a change of the window. When the change is meant, the build's screenshot becomes
# the picture (docs/testing.md tells how). On a difference the pixels that differ are drawn into
# DIFFERENCE_PNG.
# Usage: screenshot_matches.sh SCREENSHOT PICTURE DIFFERENCE_PNG
set -uo pipefail
screenshot=$1
picture=$2
difference=$3
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

size() { identify -format '%wx%h' "$1" 2>/dev/null; }
check_equal "the screenshot has the picture's size" "$(size "$screenshot")" "$(size "$picture")"
rm -f "$difference"
if [ "$(size "$screenshot")" = "$(size "$picture")" ]; then
    # compare prints the number of pixels that differ ("AE", absolute error) on its error output.
    differing=$(compare -metric AE "$screenshot" "$picture" "$difference" 2>&1 >/dev/null)
    check_equal "pixels of the screenshot that differ from the picture" "$differing" 0
    [ "$differing" = 0 ] && rm -f "$difference"
    [ -f "$difference" ] && echo "the pixels that differ: $difference"
fi
exit $((failures > 0))
