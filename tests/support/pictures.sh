# The window as drawn, compared with the README's picture of it (docs/vantrel.png); source it
# after checks.sh and after calculator_window.sh's use_layout_of (scripts with `set -e` too).
# Each check counts as one of checks.sh's. The picture of the window is its client area only, at
# its scale (twice the README's size at scale 2).
#
# A tolerance is "exact" or "FUZZ:PERCENT":
#   exact         pixel for pixel, but for the caret (one column of pixels inside the display, which
#                 blinks): for platforms that draw the window with the README's own Qt and fonts;
#   FUZZ:PERCENT  at most PERCENT of the picture's pixels differ from the README's (enlarged to the
#                 picture's scale) by more than FUZZ percent of the colour range, and at most 10 % of
#                 the display's inside by more than 10 %: for platforms that draw other pixels
#                 (another scale, another toolkit or style, a compositor's colours). The display is
#                 the window's own everywhere, so that a display left black or unpainted fails
#                 whatever the tolerance of the rest.
#
# On a failure the picture and a picture of the pixels that differ are left in
# ${VANTREL_PICTURE_FAILURES:-$PWD/failed-pictures}; with VANTREL_PICTURES set, every picture
# checked is kept there too, to be looked at.

readme_picture="$(dirname "${BASH_SOURCE[0]}")/../../docs/vantrel.png"

# The display's inside (within its 1-pixel frame) in the README's pixels: "LEFT TOP WIDTH HEIGHT".
display_inside() {
    local left top width height
    read -r left top width height <<<"$(control_pixels Display)"
    echo $((left + 1)) $((top + 1)) $((width - 2)) $((height - 2))
}

# A file name for what a check says.
picture_name() { tr -c 'A-Za-z0-9\n' '-' <<<"$1" | tr -s '-' | cut -c 1-80; }

# Keeps the picture $2 and the difference $3 under the name of $1 in the folder $4.
keep_pictures() {
    mkdir -p "$4"
    cp "$2" "$4/$(picture_name "$1").png"
    [ -f "$3" ] && cp "$3" "$4/$(picture_name "$1")-difference.png"
    return 0
}

# Compares the picture $1 with the README's, both at the scale of $1, outside the display when
# $3 is "outside": prints what is wrong, or nothing. $2 is the tolerance, $4 the difference file.
picture_differences() {
    local shot=$1 tolerance=$2 part=$3 difference=$4 size width height scale reference masked
    size=$(identify -format '%w %h' "$shot" 2>/dev/null) || {
        echo "no picture"
        return
    }
    read -r width height <<<"$size"
    scale=$((width / $(identify -format %w "$readme_picture")))
    if [ "$scale" -lt 1 ] || [ "$size" != "$(identify -format "%[fx:w*$scale] %[fx:h*$scale]" \
        "$readme_picture")" ]; then
        echo "the picture is $size pixels, not the README's at a whole scale"
        return
    fi
    reference=$(mktemp --suffix .png)
    masked=$(mktemp --suffix .png)
    convert "$readme_picture" -sample "$((scale * 100))%" "$reference"
    cp "$shot" "$masked"
    if [ "$part" = outside ]; then
        # The display's inside is made the same in both, so that only the rest is compared.
        local left top w h
        read -r left top w h <<<"$(display_inside)"
        local box="$((left * scale)),$((top * scale)) $(((left + w) * scale - 1)),$(((top + h) * scale - 1))"
        convert "$reference" -fill magenta -draw "rectangle $box" "$reference"
        convert "$masked" -fill magenta -draw "rectangle $box" "$masked"
    fi
    local fuzz=0 percent=0 differing
    [ "$tolerance" != exact ] && IFS=: read -r fuzz percent <<<"$tolerance"
    differing=$(compare -metric AE -fuzz "$fuzz%" "$masked" "$reference" "$difference" 2>&1 >/dev/null || true)
    if [ "$tolerance" = exact ]; then
        if [ "$differing" != 0 ]; then
            # Only the caret may differ: one column of at most the display's height, inside it.
            local bounds left top w h
            bounds=$(compare -metric AE "$masked" "$reference" -compose src png:- 2>/dev/null |
                convert - -trim -format '%w %h %X %Y' info: 2>/dev/null || true)
            read -r left top w h <<<"$(display_inside)"
            read -r bw bh bx by <<<"$bounds"
            if ! [ "${bw:-0}" = 1 ] || [ "${bx#+}" -lt "$left" ] || [ "${bx#+}" -ge $((left + w)) ] ||
                [ "${by#+}" -lt "$top" ] || [ $((${by#+} + bh)) -gt $((top + h)) ]; then
                echo "$differing pixels differ, not only the caret's column (within ${bw:-?} x ${bh:-?} at ${bx#+},${by#+})"
            fi
        fi
    else
        local allowed=$((width * height * percent / 100))
        if ! [ "$differing" -le "$allowed" ] 2>/dev/null; then
            echo "$differing pixels differ by more than $fuzz %, more than $percent % ($allowed)"
        elif [ "$part" = whole ]; then
            # Whatever the platform's buttons look like, the display is the window's own: at most
            # 10 % of its inside may differ by more than 10 % (its text drawn in another font).
            local left top w h inside shown wanted
            read -r left top w h <<<"$(display_inside)"
            inside="$((w * scale))x$((h * scale))+$((left * scale))+$((top * scale))"
            shown=$(mktemp --suffix .png)
            wanted=$(mktemp --suffix .png)
            convert "$shot" -crop "$inside" +repage "$shown"
            convert "$reference" -crop "$inside" +repage "$wanted"
            differing=$(compare -metric AE -fuzz 10% "$shown" "$wanted" null: 2>&1 >/dev/null || true)
            allowed=$((w * h * scale * scale / 10))
            if ! [ "$differing" -le "$allowed" ] 2>/dev/null; then
                echo "$differing of the display's pixels differ by more than 10 %, more than 10 % ($allowed)"
            fi
            rm -f "$shown" "$wanted"
        fi
    fi
    rm -f "$reference" "$masked"
}

# Checks that the picture of the window $2 is the README's picture within the tolerance $3; $1
# says when it was taken.
check_window_picture() {
    local what="$1: the window as drawn is the README's picture ($3)" difference wrong
    difference=$(mktemp --suffix .png)
    wrong=$(picture_differences "$2" "$3" whole "$difference")
    report_picture "$what" "$2" "$difference" "$wrong"
}

# Checks the picture $2 of the window after the display's text has changed: outside the display
# it is the README's picture within the tolerance $3, and the display's inside is its background
# (192, 255, 255) with text of its colour (192, 0, 0) on it, not what the README shows. $1 says
# when it was taken.
check_display_picture() {
    local what="$1: the display shows its new text on its background, the rest is the README's picture ($3)"
    local difference wrong scale left top w h inside
    difference=$(mktemp --suffix .png)
    wrong=$(picture_differences "$2" "$3" outside "$difference")
    if [ -z "$wrong" ]; then
        scale=$(($(identify -format %w "$2") / $(identify -format %w "$readme_picture")))
        read -r left top w h <<<"$(display_inside)"
        inside="$((w * scale))x$((h * scale))+$((left * scale))+$((top * scale))"
        local total background text old
        total=$((w * h * scale * scale))
        # Pixels of the background's and of the text's colour, within 10 % of the colour range.
        background=$(convert "$2" -crop "$inside" +repage -fuzz 10% -fill black +opaque '#c0ffff' \
            -fill white -opaque '#c0ffff' -format '%[fx:int(mean*w*h+0.5)]' info:)
        text=$(convert "$2" -crop "$inside" +repage -fuzz 10% -fill black +opaque '#c00000' \
            -fill white -opaque '#c00000' -format '%[fx:int(mean*w*h+0.5)]' info:)
        # The display's inside as the README shows it ("0"), which the new text is not.
        local crop_shot crop_readme
        crop_shot=$(mktemp --suffix .png)
        crop_readme=$(mktemp --suffix .png)
        convert "$2" -crop "$inside" +repage "$crop_shot"
        convert "$readme_picture" -sample "$((scale * 100))%" -crop "$inside" +repage "$crop_readme"
        old=$(compare -metric AE -fuzz 10% "$crop_shot" "$crop_readme" null: 2>&1 >/dev/null || true)
        rm -f "$crop_shot" "$crop_readme"
        # At least 70 % background, some text, and more changed than the caret's column.
        if [ "$background" -lt $((total * 70 / 100)) ]; then
            wrong="only $background of the display's $total pixels are its background"
        elif [ "$text" -lt $((20 * scale * scale)) ]; then
            wrong="only $text of the display's pixels are of its text's colour"
        elif [ "$old" -le $((h * scale + 20 * scale * scale)) ]; then
            wrong="the display shows what the README shows ($old pixels differ)"
        fi
    fi
    report_picture "$what" "$2" "$difference" "$wrong"
}

# Counts the check $1 on the picture $2 with its difference $3: passed when $4 is empty.
report_picture() {
    [ -n "${VANTREL_PICTURES:-}" ] && keep_pictures "$1" "$2" "$3" "$VANTREL_PICTURES"
    if [ -z "$4" ]; then
        echo "ok: $1"
    else
        local folder=${VANTREL_PICTURE_FAILURES:-$PWD/failed-pictures}
        keep_pictures "$1" "$2" "$3" "$folder"
        echo "FAIL: $1: $4; the picture and its differences: $folder/$(picture_name "$1")*.png"
        failures=$((failures + 1))
    fi
    rm -f "$3"
}

# Takes a picture of the window with the command $4... (which writes the PNG file it is given as
# its last argument) until it passes the check $1 (check_window_picture or check_display_picture)
# with the tolerance $3, for up to 3 s, as a window repaints within moments; then counts that
# check. $2 says when it was taken.
expect_window_picture() {
    local check=$1 what=$2 tolerance=$3 part=whole file
    shift 3
    [ "$check" = check_display_picture ] && part=outside
    file=$(mktemp --suffix .png)
    for _ in $(seq 6); do
        "$@" "$file"
        [ -z "$(picture_differences "$file" "$tolerance" "$part" /dev/null)" ] && break
        sleep 0.5
    done
    "$check" "$what" "$file" "$tolerance"
    rm -f "$file"
}
