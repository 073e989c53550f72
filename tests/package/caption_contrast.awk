# Reads one button's inside as ImageMagick's text image ("X,Y: (R,G,B)  #RRGGBB  srgb(...)", a line
# a pixel) and prints "CAPTION FACE RATIO lighter|darker": the caption's colour, the face's colour
# nearest it, the contrast ratio between the two by WCAG's relative luminance, and whether the
# caption is the lighter; or "none" when the rows do not tell a face and a caption apart.
# The face is every row whose lightest and darkest pixels differ by a ratio under 1.25 (no stroke
# of the caption crosses it; a face drawn as a gradient from top to bottom gives each row its own
# colour); the caption's colour is the pixel of the other rows farthest from the face, where a
# stroke covers the pixel whole.

# The linear light of a channel written as two hex digits.
function channel(hex,   value) {
    value = (index(digits, substr(hex, 1, 1)) - 1) * 16 + index(digits, substr(hex, 2, 1)) - 1
    value /= 255
    return value <= 0.04045 ? value / 12.92 : ((value + 0.055) / 1.055) ^ 2.4
}

function ratio(a, b) {
    return a > b ? (a + 0.05) / (b + 0.05) : (b + 0.05) / (a + 0.05)
}

BEGIN { digits = "0123456789ABCDEF" }

/^#/ { next }

{
    split($1, at, /[,:]/)
    row = at[2]
    hex = toupper(substr($3, 2, 6))
    l = 0.2126 * channel(substr(hex, 1, 2)) + 0.7152 * channel(substr(hex, 3, 2)) \
        + 0.0722 * channel(substr(hex, 5, 2))
    n++
    pixel_row[n] = row
    luminance[n] = l
    colour[n] = "#" hex
    if (!(row in lightest) || l > lightest[row]) lightest[row] = l
    if (!(row in darkest) || l < darkest[row]) darkest[row] = l
}

END {
    faces = 0
    for (i = 1; i <= n; i++) {
        if (ratio(lightest[pixel_row[i]], darkest[pixel_row[i]]) < 1.25) {
            face[i] = 1
            faces++
            log_sum += log(luminance[i] + 0.05)
        }
    }
    if (faces == 0 || faces == n) {
        print "none"
        exit
    }
    # The face's middle luminance, on the ratio's own scale.
    middle = exp(log_sum / faces) - 0.05
    farthest = -1
    for (i = 1; i <= n; i++) {
        if (!(i in face) && ratio(luminance[i], middle) > farthest) {
            farthest = ratio(luminance[i], middle)
            caption = i
        }
    }
    worst = -1
    for (i in face) {
        if (worst < 0 || ratio(luminance[caption], luminance[i]) < worst) {
            worst = ratio(luminance[caption], luminance[i])
            nearest = i
        }
    }
    printf "%s %s %.2f %s\n", colour[caption], colour[nearest], worst,
        (luminance[caption] > luminance[nearest] ? "lighter" : "darker")
}
