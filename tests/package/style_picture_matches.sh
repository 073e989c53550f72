#!/usr/bin/env bash
# The pictures of the window in a desktop's dark style (docs/vantrel-gnome-dark.png,
# docs/vantrel-breeze-dark.png) are the program's own screenshots in that style and stay so: a
# screenshot taken now, in the style's environment (desktop_style.sh) on a virtual X server, has
# the picture's size, and no pixel differs from the picture's by more than TOLERANCE (0 to 255) in
# any colour channel. Where the window changes, a caption or a colour, pixels differ by far more
# than a tolerance allows. On a difference the picture is drawn pale with the pixels that differ
# by more in red, into DIFFERENCE_PNG. The screenshot stays in SCREENSHOT: when the change is
# meant, it becomes the picture (docs/testing.md tells how).
# Usage: style_picture_matches.sh PROGRAM SCREENSHOT PICTURE DIFFERENCE_PNG TOLERANCE
set -uo pipefail
program=$1
screenshot=$2
picture=$3
difference=$4
tolerance=$5
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../support/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rm -f "$screenshot" "$difference"
bash "$here/../../scripts/screenshot.sh" "$program" "$screenshot" || exit 1

size() { identify -format '%wx%h' "$1" 2>/dev/null; }
check_equal "the screenshot has the picture's size" "$(size "$screenshot")" "$(size "$picture")"
if [ "$(size "$screenshot")" = "$(size "$picture")" ]; then
    # Each pixel's greatest difference in a channel, then white where it is more than allowed.
    convert "$screenshot" "$picture" -compose difference -composite -separate \
        -evaluate-sequence max -fx "u * 255 > $tolerance" "$work/over.png"
    over=$(convert "$work/over.png" -format '%[fx:round(mean * w * h)]' info:)
    check_equal "pixels that differ from the picture by more than $tolerance in a channel" "$over" 0
    if [ "$over" != 0 ]; then
        convert "$picture" -fill white -colorize 70% \
            \( "$work/over.png" -fill red -opaque white -transparent black \) -composite \
            "$difference"
        echo "the pixels that differ: $difference"
    fi
fi
exit $((failures > 0))
