#!/usr/bin/env bash
# Every button's caption can be read in a desktop's dark style: on a screenshot taken in the
# style's environment (desktop_style.sh) on a virtual X server, the contrast ratio between each
# caption's colour and its button's face is at least MINIMUM (WCAG's ratio of relative luminances,
# (L1 + 0.05) / (L2 + 0.05), 4.5 for text to be read), and the caption is the lighter, as a dark
# style draws it: light captions on dark faces, so that the test fails where the style did not
# take.
# What is measured, on each button inside its frame (4 pixels in from its edges):
# caption_contrast.awk tells. The screenshot stays in SCREENSHOT.
# Usage: captions_readable.sh PROGRAM SCREENSHOT MINIMUM
set -uo pipefail
program=$1
screenshot=$2
minimum=$3
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../../scripts/calculator_window.sh"
use_layout_of "$program" || exit 1
source "$here/../support/checks.sh"

rm -f "$screenshot"
bash "$here/../../scripts/screenshot.sh" "$program" "$screenshot" || exit 1

inset=4
step=$(layout_number twipsPerPixel)
while IFS=$'\t' read -r _ left top width height caption _; do
    x=$((left / step + inset))
    y=$((top / step + inset))
    w=$((width / step - 2 * inset))
    h=$((height / step - 2 * inset))
    measure=$(convert "$screenshot" -crop "${w}x$h+$x+$y" +repage -depth 8 txt:- |
        awk -f "$here/caption_contrast.awk")
    read -r text face ratio lighter <<<"$measure"
    if [ "$text" = none ]; then
        check false "\"$caption\": its face and its caption are told apart"
        continue
    fi
    check "awk -v r=$ratio -v m=$minimum 'BEGIN { exit !(r >= m) }'" \
        "\"$caption\": caption $text on face $face, contrast $ratio:1, at least $minimum:1"
    check_equal "\"$caption\": the caption is lighter than its face" "$lighter" lighter
done < <(layout_buttons)
exit $((failures > 0))
