#!/usr/bin/env bash
# Drives Vantrel.exe under Wine as a user would, on the X server in DISPLAY: clicks its buttons
# and types on the main keyboard and the numeric keypad with xdotool, exchanges text with it
# through the clipboard with xclip, and reads what the window shows through the probe and from
# screenshots taken with ImageMagick, compared with the README's picture too.
# Usage: end_to_end.sh Vantrel.exe vantrel_win32_probe.exe wine-run.sh [layout]
#   layout: checks the window as it opens, then closes it.
set -uo pipefail

program=$1
probe_program=$2
wine_run=$3
mode=${4:-all}
# The layout table and the controls' accessible names.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/calculator_window.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
use_layout_of "$program"
source "$(dirname "${BASH_SOURCE[0]}")/../support/pictures.sh"

# The title bar's part of a window, as WM_NCHITTEST tells it.
HTCAPTION=2
TMPDIR_E2E=$(mktemp -d)
trap 'rm -rf "$TMPDIR_E2E"' EXIT
state=
probe() { state=$("$wine_run" "$probe_program" "$@" 2>/dev/null | tr -d '\r'); }
field() { sed -n "s/^$1 //p" <<<"$state"; }
button_field() { awk -v n="$1" -v f="$2" '$1 == "button" && $2 == n { print $f }' <<<"$state"; }

# Waits up to 15 s until the probe's line for key reads value; Wine and the X server take their
# time on a busy machine.
expect() {
    local name=$1 key=$2 value=$3
    local deadline=$((SECONDS + 15))
    probe
    while [ "$(field "$key")" != "$value" ] && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.1
        probe
    done
    if [ "$(field "$key")" = "$value" ]; then
        pass "$name"
    else
        fail "$name: $key is '$(field "$key")', expected '$value'"
    fi
}

# The buttons whose enabled mark is 1, by number.
enabled_buttons() { awk '$1 == "button" && $7 == "enabled=1" { printf "%s ", $2 }' <<<"$state"; }
expect_enabled() {
    local name=$1 wanted=$2
    local deadline=$((SECONDS + 15))
    probe
    while [ "$(enabled_buttons)" != "$wanted" ] && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.1
        probe
    done
    if [ "$(enabled_buttons)" = "$wanted" ]; then
        pass "$name"
    else
        fail "$name: enabled buttons are '$(enabled_buttons)', expected '$wanted'"
    fi
}
all_buttons=$(layout_buttons | cut -f 1 | tr '\n' ' ')

# Clicks the button with the accessible name $1 at its centre, as the probe last placed it.
click() {
    local n ox oy x y
    n=$(control_number "$1") || return 1
    read -r ox oy <<<"$(field origin)"
    x=$((ox + $(button_field "$n" 3) + $(button_field "$n" 5) / 2))
    y=$((oy + $(button_field "$n" 4) + $(button_field "$n" 6) / 2))
    xdotool mousemove "$x" "$y" click 1
}
click_display() {
    local ox oy x y w h
    read -r ox oy <<<"$(field origin)"
    read -r x y w h _ <<<"$(field display)"
    xdotool mousemove $((ox + x + w / 2)) $((oy + y + h / 2)) click 1
}
keys() { xdotool key --delay 30 "$@"; }
# The clipboard as Windows programs see it, once Wine has taken over what the X server holds.
windows_clipboard() { "$wine_run" "$probe_program" --clipboard 2>/dev/null | tr -d '\r'; }
wait_for_windows_clipboard() {
    local deadline=$((SECONDS + 15))
    while [ "$(windows_clipboard)" != "clipboard $1" ] && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.1
    done
}
put_clipboard() {
    printf '%s' "$1" | xclip -selection clipboard -i
    wait_for_windows_clipboard "text $1"
}
# The X clipboard, which Wine takes over from the program: given 15 s on a busy machine.
clipboard() { xclip -selection clipboard -o 2>/dev/null; }
clipboard_wait=15

start() {
    if "$wine_run" "$probe_program" >/dev/null 2>&1; then
        fail "another Vantrel window is open in this Wine prefix"
        exit 1
    fi
    # Wine tells of each UI Automation notification that the program raises in a line of its
    # own; nothing else of Wine's is logged.
    WINEDEBUG=-all,fixme+uiautomation "$wine_run" "$program" 2>>"$TMPDIR_E2E/program.err" &
    program_pid=$!
    probe --wait
}

# --- the window as it opens -------------------------------------------------------------------
start
if [ -z "$(field client)" ]; then
    fail "the window opens"
    kill "$program_pid" 2>/dev/null
    exit 1
fi
dpi=$(field dpi)
px() { echo $((($1 * dpi + 720) / 1440)); }
[ "$(field caption)" = "Vantrel" ] && pass "the caption is Vantrel" || fail "caption '$(field caption)'"
# The manifest's dependency at work: the common controls of version 6, from their side-by-side
# assembly, not the system folder's older ones.
case $(field commoncontrols) in
*'\winsxs\amd64_microsoft.windows.common-controls_6595b64144ccf1df_6.'*'\comctl32.dll')
    pass "the program has loaded the common controls of version 6" ;;
*) fail "the program's common controls: '$(field commoncontrols)'" ;;
esac
icon=$("$wine_run" "$probe_program" --icon "$program" 2>/dev/null | tr -d '\r')
[ "$icon" = "icon 32 32" ] && pass "the program's file carries a 32 x 32 icon" || fail "the file's icon: '$icon'"
client_width=$(layout_number clientWidth)
client_height=$(layout_number clientHeight)
[ "$(field client)" = "$(px "$client_width") $(px "$client_height")" ] &&
    pass "the client area is $client_width x $client_height twips at $dpi dpi" ||
    fail "client area '$(field client)' at $dpi dpi"
[ "$(field frame)" = "sysmenu=1 minimize=1 maximize=0 sizing=0" ] &&
    pass "fixed border with window menu and minimise, no maximise" || fail "frame '$(field frame)'"
# The client area as drawn, written to $1, compared with the README's picture at 96 and 192 dpi
# (the README's own scale and twice it; other scales have no whole number of pixels for each of
# the README's): Wine draws its own buttons, edges and fonts, which differ in 2.4 % of the pixels
# at 96 dpi and 3.9 % at 192 (tolerance: 6 % of the pixels may differ by more than 10 %).
picture_tolerance=10:6
window_picture() {
    local ox oy cw ch
    probe
    read -r ox oy <<<"$(field origin)"
    read -r cw ch <<<"$(field client)"
    xdotool mousemove 0 0
    import -window root -crop "${cw}x${ch}+${ox}+${oy}" +repage "$1" 2>/dev/null
}
pictured=no
[ "$dpi" = 96 ] || [ "$dpi" = 192 ] && pictured=yes
[ "$pictured" = yes ] &&
    expect_window_picture check_window_picture "at $dpi dpi at first show" "$picture_tolerance" \
        window_picture
# A double-click on the title bar, which maximizes a window with a maximize box, leaves the window
# as it was.
placement=$(field placement)
hit=$("$wine_run" "$probe_program" --title-double-click 2>/dev/null | tr -d '\r')
sleep 0.5
probe
[ "$hit" = "hit $HTCAPTION" ] && [ "$(field placement)" = "$placement" ] &&
    [ "${placement##* }" = zoomed=0 ] &&
    pass "a double-click on the title bar leaves the window as it was" ||
    fail "a double-click on the title bar ($hit): '$placement' became '$(field placement)'"
[ "$pictured" = yes ] &&
    expect_window_picture check_window_picture "at $dpi dpi after a double-click on the title bar" \
        "$picture_tolerance" window_picture
# A control's left, top, width and height in pixels, from those in twips: each edge is converted.
placed_at() {
    echo "$(px "$1") $(px "$2") $(($(px $(($1 + $3))) - $(px "$1"))) $(($(px $(($2 + $4))) - $(px "$2")))"
}
read -r display_left display_top display_width display_height <<<"$(control_twips Display)"
expected_display="$(placed_at "$display_left" "$display_top" "$display_width" "$display_height") multiline=1 autovscroll=1 right=1 scrollbars=0"
[ "$(field display)" = "$expected_display" ] && pass "the display's place and styles" ||
    fail "display '$(field display)', expected '$expected_display'"
layout=$(layout_buttons | cut -f 1-6 | tr '\t' ' ')
placed=0
while read -r n left top width height caption; do
    want="$(placed_at "$left" "$top" "$width" "$height") enabled=1 default=0 tabstop=1 caption=$caption"
    got=$(awk -v n="$n" '$1 == "button" && $2 == n { $1 = ""; $2 = ""; sub(/^  /, ""); print }' <<<"$state")
    if [ "$got" = "$want" ]; then
        placed=$((placed + 1))
    else
        fail "button $n is '$got', expected '$want'"
    fi
done <<<"$layout"
[ "$placed" = 22 ] && pass "all 22 buttons placed, captioned, enabled and unmarked as the layout says"
[ "$(field order)" = "1 101 102 103 104 105 106 107 108 109 110 111 112 113 114 115 116 117 118 119 120 121 122" ] &&
    pass "the controls stand in tab order" || fail "control order '$(field order)'"
[ "$(field text)" = "0" ] && pass "at start the display reads 0" || fail "start text '$(field text)'"
[ "$(field focus)" = "display" ] && pass "at start the display holds the focus" || fail "start focus '$(field focus)'"

# --- the window as drawn --------------------------------------------------------------------
# A screenshot of the client area, read back at the places of the layout table: the window's
# black, the shapes' borders and plates, the display's colours, and every caption drawn whole
# inside its button. The picture stays in the test's folder.
shot=$PWD/win32-window-${dpi}dpi.png
read -r cw ch <<<"$(field client)"
take_screenshot() {
    local ox oy
    read -r ox oy <<<"$(field origin)"
    import -window root -crop "${cw}x${ch}+${ox}+${oy}" +repage "$shot" 2>/dev/null
}
# The colour at a place given in twips, as red,green,blue.
colour_at() {
    convert "$shot" -crop "1x1+$(px "$1")+$(px "$2")" +repage \
        -format '%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]' info: 2>/dev/null
}
# Waits up to 15 s for the window to be drawn: the display's colour inside it.
deadline=$((SECONDS + 15))
take_screenshot
while [ "$(colour_at 600 705)" != 192,255,255 ] && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.2
    take_screenshot
done
colours_seen=0
colours="60 60 0,0,0 the window's own black outside every shape
300 1267 0,0,0 the window's own black between the display's frame and the plate
120 2400 192,0,0 Shape1's border
240 700 192,0,0 Shape2's border
240 1620 255,0,0 Shape3's border
1267 1620 192,0,0 Shape3's plate between COPY and PASTE
2700 1620 192,0,0 Shape4's plate beside EXIT
600 705 192,255,255 the display's back colour"
while read -r x y want what; do
    got=$(colour_at "$x" "$y")
    if [ "$got" = "$want" ]; then
        colours_seen=$((colours_seen + 1))
    else
        fail "at $dpi dpi $what at $x, $y twips is $got, expected $want"
    fi
done <<<"$colours"
[ "$colours_seen" = 8 ] && pass "at $dpi dpi the window's black, the shapes and the display show their colours"
# The ink inside a rectangle given in pixels, less `inset` on each side: its count, then its
# bounding box's margins to the left, right, top and bottom. The ink is the dark pixels, or those
# near the colour given as a sixth argument.
ink() {
    local x=$1 y=$2 w=$3 h=$4 inset=$5 colour=${6:-}
    local cropped="$((w - 2 * inset))x$((h - 2 * inset))+$((x + inset))+$((y + inset))"
    local mask=(-colorspace gray -threshold 40% -negate)
    [ -n "$colour" ] && mask=(-fuzz 25% -fill white -opaque "rgb($colour)" -fuzz 0 -fill black +opaque white)
    local count box
    count=$(convert "$shot" -crop "$cropped" +repage "${mask[@]}" \
        -format '%[fx:int(mean*w*h+0.5)]' info: 2>/dev/null)
    [ "${count:-0}" -gt 0 ] || { echo 0; return; }
    box=$(convert "$shot" -crop "$cropped" +repage "${mask[@]}" -trim \
        -format '%w %h %X %Y' info: 2>/dev/null | tr -d +)
    read -r bw bh bx by <<<"$box"
    echo "$count $bx $((w - 2 * inset - bx - bw)) $by $((h - 2 * inset - by - bh))"
}
inset=$(((2 * dpi + 95) / 96))
whole=0
while read -r n left top width height caption; do
    read -r count l r t b <<<"$(ink "$(button_field "$n" 3)" "$(button_field "$n" 4)" \
        "$(button_field "$n" 5)" "$(button_field "$n" 6)" "$inset")"
    off_centre=$((l > r ? l - r : r - l))
    if [ "$count" -gt 0 ] && [ "$l" -ge 1 ] && [ "$r" -ge 1 ] && [ "$t" -ge 1 ] && [ "$b" -ge 1 ] &&
        [ "$off_centre" -le $((inset + 1)) ]; then
        whole=$((whole + 1))
    else
        fail "at $dpi dpi the caption '$caption' of button $n: ink $count, margins left $l right $r top $t bottom $b"
    fi
done <<<"$layout"
[ "$whole" = 22 ] && pass "at $dpi dpi every caption is drawn whole, centred across its button"
read -r dx dy dw dh _ <<<"$(field display)"
# The display's text in its own colour, apart from the caret.
read -r count l r t b <<<"$(ink "$dx" "$dy" "$dw" "$dh" 0 192,0,0)"
[ "$count" -gt 0 ] && [ "$t" -ge 1 ] && [ "$b" -ge 1 ] && [ "$l" -gt "$r" ] && [ "$r" -le "$(px 225)" ] &&
    pass "at $dpi dpi the display's 0 is drawn whole at its right" ||
    fail "at $dpi dpi the display's text: ink $count, margins left $l right $r top $t bottom $b"

if [ "$mode" = layout ]; then
    click Exit
    await_exit "$program_pid" 15 && pass "EXIT ends the program" || fail "the program is still running after EXIT"
    echo "$failures failed"
    [ "$failures" -eq 0 ]
    exit
fi

# The keypad types digits and operators with Num Lock on.
xdotool key Num_Lock

# --- the typical sequence: 7 + 5 Enter ------------------------------------------------------
click 7
expect "clicking 7 shows 7" text 7
[ "$pictured" = yes ] &&
    expect_window_picture check_display_picture "at $dpi dpi after clicking 7" "$picture_tolerance" \
        window_picture
click Add
expect "the focus returns to the display after +" focus display
keys 5
expect "typing 5 after + starts a new entry" text 5
keys Return
expect "Enter evaluates 7 + 5 = 12" text 12

# --- the numeric keypad and its highlight ---------------------------------------------------
keys Escape
expect "Esc clears the display" text 0
keys KP_9 KP_Multiply KP_6 KP_Subtract KP_4 KP_Divide KP_2 KP_Add KP_1 KP_Decimal KP_5
expect "keypad keys enter and chain: 9*6-4 /2 +1.5" text 1.5
keys KP_Enter
expect "keypad Enter evaluates (9*6-4)/2+1.5 = 26.5" text 26.5
keys BackSpace
expect "Backspace deletes nothing from a result" text 26.5
xdotool keydown KP_5
expect "a held keypad 5 types 5 and starts a new entry" text 5
probe
[ "$(button_field 5 8)" = "default=1" ] && pass "a held keypad 5 shows button 5 with the default style" ||
    fail "button 5 while keypad 5 is held: $(button_field 5 8)"
xdotool keyup KP_5
deadline=$((SECONDS + 15))
probe
while [ "$(button_field 5 8)" != "default=0" ] && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.1
    probe
done
[ "$(button_field 5 8)" = "default=0" ] && pass "releasing keypad 5 removes the default style" ||
    fail "button 5 after release: $(button_field 5 8)"
keys Escape 1 2 3 BackSpace
expect "Backspace deletes the last typed digit" text 12

# --- Tab moves along the tab order, Enter never clicks a button -----------------------------
look_of_button_1() {
    local ox oy
    read -r ox oy <<<"$(field origin)"
    import -window root -crop "$(button_field 1 5)x$(button_field 1 6)+$((ox + $(button_field 1 3)))+$((oy + $(button_field 1 4)))" "$TMPDIR_E2E/$1.png"
}
look_of_button_1 unfocused
keys Tab
expect "Tab moves the focus from the display to button 1" focus Command1
expect "the button that Tab focuses shows its focus rectangle" focusmark 1
look_of_button_1 focused
compare -metric AE "$TMPDIR_E2E/unfocused.png" "$TMPDIR_E2E/focused.png" null: 2>/dev/null
[ $? -eq 1 ] && pass "button 1 is drawn otherwise with the focus" ||
    fail "button 1 looks the same with the focus as without"
keys Tab Tab
expect "Tab moves on along the tab order" focus Command3
keys shift+Tab
expect "Shift+Tab moves back" focus Command2
click_display
expect "clicking into the display gives it the focus" focus display

# The window's own focus goes on to the control that held it: the display, or a button.
probe --focus-window
[ "$(field focus)" = display ] && pass "the window's focus goes on to the display" ||
    fail "after the window's WM_SETFOCUS the focus is on '$(field focus)'"
keys Tab Tab
expect "Tab moves to button 2" focus Command2
probe --focus-window
[ "$(field focus)" = Command2 ] && pass "the window's focus goes on to the button that held it" ||
    fail "after the window's WM_SETFOCUS the focus is on '$(field focus)'"
click_display

# --- the clipboard -------------------------------------------------------------------------
keys Escape 4 2
expect "typed 42" text 42
click Copy
expect_clipboard "COPY puts the display's text on the clipboard" 42
# The text box's own undo is off: its text changes only through the program and the characters
# that KeyPress lets through.
put_clipboard 999
keys alt+BackSpace
keys End
expect "Alt+Backspace does not change the display" text 42

# The standard chords run what COPY and PASTE run, only while the button is enabled, without the
# button taking the focus: COPY gives it to the display, PASTE leaves it where it was; a chord types
# no character. Each row: the keys before the chord ("L" locks
# the keypad, "P" clicks PASTE, "T" is Tab), the chord, then the display, the focus and the
# clipboard as Windows programs see it, and the display after typing 3.
while IFS='|' read -r name before chord shown focus clipboard typed; do
    keys Escape
    put_clipboard 3.5
    for step in $before; do
        case $step in
        L) keys 9 9 9 9 9 9 9 9 asterisk 9 9 9 9 9 9 9 9 Return ;;
        P) probe && click Paste ;;
        T) keys Tab ;;
        *) keys "$step" ;;
        esac
    done
    keys "$chord"
    expect "$name: the display" text "$shown"
    expect "$name: the focus" focus "$focus"
    got=$(windows_clipboard)
    [ "$got" = "clipboard text $clipboard" ] && pass "$name: the clipboard" ||
        fail "$name: the clipboard is '$got', expected 'text $clipboard'"
    keys 3
    expect "$name: typing goes on" text "$typed"
done <<'ROWS'
Ctrl+C copies|1 2|ctrl+c|12|display|12|123
Ctrl+Insert copies|1 2|ctrl+Insert|12|display|12|123
Ctrl+V pastes|1 2|ctrl+v|3.5|display|3.5|3.53
Shift+Insert pastes|1 2|shift+Insert|3.5|display|3.5|3.53
Ctrl+V pastes over 0||ctrl+v|3.5|display|3.5|3.53
Ctrl+V after PASTE keeps the focus on it|P|ctrl+v|3.5|Command21|3.5|3.53
Ctrl+C after PASTE copies as COPY does|P|ctrl+c|3.5|display|3.5|3.53
Ctrl+V with a button focused|1 2 T|ctrl+v|3.5|Command1|3.5|3.53
Ctrl+C with a button focused gives the display the focus|1 2 T|ctrl+c|12|display|12|123
Ctrl+C while locked does nothing|L|ctrl+c|OVERLFLOW|display|3.5|OVERLFLOW
Ctrl+V while locked does nothing|L|ctrl+v|OVERLFLOW|display|3.5|OVERLFLOW
ROWS

# A key that the display takes, typed while a button holds the focus, gives the display the focus
# (which tidies it) and acts as typed there; the space bar presses the button and a letter stays
# with it. Each row: what is done first ("click:NAME", "paste:TEXT", "T" Tab, "L" locks the
# keypad), the keys typed on the button, then the display and the focus.
while IFS='|' read -r name before typed shown focus; do
    keys Escape
    for step in $before; do
        case $step in
        click:*) probe && click "$(tr _ ' ' <<<"${step#click:}")" ;;
        paste:*) put_clipboard "${step#paste:}" && probe && click Paste ;;
        L) keys 9 9 9 9 9 9 9 9 asterisk 9 9 9 9 9 9 9 9 Return ;;
        T) keys Tab ;;
        esac
    done
    probe
    [ "$(field focus)" != display ] || fail "$name: no button holds the focus"
    keys $typed
    expect "$name: the display" text "$shown"
    expect "$name: the focus" focus "$focus"
done <<'ROWS'
a digit after the point button|click:1 click:Decimal_point|5|1.5|display
an operation after PASTE|paste:40|plus 2 Return|42|display
PASTE's text tidied before the digit|paste:007|5|75|display
a digit and Enter on a tabbed button|T|5 Return|5|display
keypad keys on a tabbed button|T|KP_5 KP_Add KP_2 KP_Enter|7|display
the space bar presses the tabbed button|T T|space|2|display
a letter stays with the button|paste:007|a|007|Command21
Esc on c while the keypad is locked|L T|Escape|0|display
ROWS
keys Escape
put_clipboard "12.5abc"
click Paste
expect "PASTE puts the clipboard's text into the display unchecked" text 12.5abc
expect "PASTE leaves the focus on its button" focus Command21
put_clipboard "π≈3.14 ½"
click Paste
expect "PASTE takes Unicode text whole" text "π≈3.14 ½"
# A clipboard that holds a picture and no text cannot be read as text: the display stays.
click Clear
expect "c clears the pasted text" text 0
printf '\x89PNG\r\n\x1a\n' | xclip -selection clipboard -t image/png -i
wait_for_windows_clipboard none
click Paste
expect "PASTE of a clipboard without text leaves the display as it was" text 0
put_clipboard "007"
click Paste
expect "pasted 007" text 007
click Copy
expect "COPY normalises the pasted display first" text 7
expect_clipboard "COPY copies the normalised text" 7

# --- typing into a display of several lines --------------------------------------------------
# A pasted text of several lines with a "." stays as it is when the focus returns; digits typed
# after it go in at the caret, also past the display's last visible line. Each row: the lines
# pasted, what is done after the paste ("click N", or keys for xdotool), the display after it.
put_lines() {
    printf '%b' "$1" | xclip -selection clipboard -i
    wait_for_windows_clipboard "text ${1//\\n/\\r\\n}"
}
while IFS='|' read -r name pasted actions shown; do
    click Clear
    put_lines "$pasted"
    click Paste
    for action in $actions; do
        case $action in
        click:*) probe && click "${action#click:}" ;;
        *) keys "$action" ;;
        esac
    done
    expect "$name" text "$shown"
done <<'ROWS'
two lines: clicked then typed digit|1.5\n2|click:7 4|1.5\r\n274
two lines: clicked then keypad digit|1.5\n2|click:7 KP_4|1.5\r\n274
two lines: typed digits up to the length limit|1.5\n2|click:7 1 2 3 4 5 6 7 8 9|1.5\r\n2712345678
three lines: typed digits on the last|1.5\n2\n3|click:7 4 KP_5|1.5\r\n2\r\n3745
four lines: clicked, typed and keypad digits|0.1\n2\n3\n4|click:5 6 KP_7|0.1\r\n2\r\n3\r\n4567
second line: Delete then a typed digit at the caret|1.5\n2|click:7 Left Left Delete 4|1.5\r\n47
first line: a typed digit at the caret|1.5\n2|click:7 Up End 9|1.59\r\n27
Backspace after typed digits rewrites the display|1.5\n2|click:7 4 BackSpace|1.
ROWS

# --- what PASTE mends -----------------------------------------------------------------------
# One line break at the end is dropped; a number grouped in a form that cannot be misread loses
# its separators; other texts go in as they stand.
while IFS='|' read -r name pasted shown; do
    click Clear
    put_lines "$pasted"
    click Paste
    expect "$name" text "$shown"
done <<'ROWS'
PASTE drops a trailing line break|1.5\n|1.5
PASTE keeps the lines before it|1.5\n2\n|1.5\r\n2
PASTE ungroups a grouped number|1,234.5|1234.5
PASTE ungroups a number grouped by apostrophes|-12'345|-12345
PASTE leaves one comma alone as it stands|1,234|1,234
PASTE leaves a comma decimal as it stands|1.234,5|1.234,5
ROWS
click Clear

# --- the overflow lock ---------------------------------------------------------------------
put_clipboard "2E5"
click Paste
click_display
expect "a pasted exponent becomes OVERLFLOW when the focus returns" text OVERLFLOW
expect_enabled "the lock leaves only c and EXIT enabled" "13 22 "
click Clear
expect "c ends the lock" text 0
expect_enabled "after c every button is enabled" "$all_buttons"
keys 9 9 9 9 9 9 9 9 asterisk 9 9 9 9 9 9 9 9 Return
expect "a product in exponent form locks the keypad" text OVERLFLOW
expect_enabled "the product's lock disables the lock set" "13 22 "
keys Escape
expect "Esc ends the lock" text 0
expect_enabled "after Esc every button is enabled" "$all_buttons"

# --- division by zero ----------------------------------------------------------------------
keys 8 slash 0 Return
expect "8 / 0 Enter shows the division message, which stays" text "CANNOT DIVIDE BY ZERO"
expect_enabled "the division message leaves the keypad enabled" "$all_buttons"
[ "$(field lines)" = 1 ] && pass "the division message is shown whole on one line" ||
    fail "the division message takes $(field lines) lines"
click 8
expect "a digit after the message starts afresh" text 8
click Divide
click 0
click Equals
expect "8 / 0 = by the buttons shows the division message" text "CANNOT DIVIDE BY ZERO"

# --- screen readers are told each change of the display ----------------------------------------
# The display raises a value-change event after each change of its text, and none for a text
# written unchanged; the probe hears them out of the program's process. A change that a screen
# reader would not speak by itself (no focus return, no typed character) is announced besides,
# as a UI Automation notification. Each row: the action, the display after it, how many events
# it raises, the text that the last one finds, and the text announced, if any. Wine's UI
# Automation only logs the notification (Wine 10; Wine 8 has none, as Windows 7): that the
# program raises it, once and with the display's text, is all that can be checked here.
notifications=$("$wine_run" "$probe_program" --notifications 2>/dev/null | tr -d '\r')
announced() { sed -n 's/.*UiaRaiseNotificationEvent ([^,]*, 2, 2, L"\(.*\)", L"Vantrel.Display").*/\1/p' "$TMPDIR_E2E/program.err"; }
"$wine_run" "$probe_program" --value-changes 60 >"$TMPDIR_E2E/value_changes" 2>/dev/null &
watcher=$!
for _ in $(seq 100); do
    grep -q watching "$TMPDIR_E2E/value_changes" && break
    sleep 0.1
done
heard() { tr -d '\r' <"$TMPDIR_E2E/value_changes" | sed -n 's/^valuechange //p'; }
while IFS='|' read -r name action shown events last announcement; do
    before=$(heard | wc -l)
    announced_before=$(announced | wc -l)
    case $action in
    click:*) probe && click "${action#click:}" ;;
    paste:*) put_clipboard "${action#paste:}" && probe && click Paste ;;
    *) keys "$action" ;;
    esac
    expect "$name: the display" text "$shown"
    sleep 1 # an event raised twice would follow
    got_events=$(($(heard | wc -l) - before))
    got_last=$(heard | tail -n +$((before + 1)) | tail -n 1)
    [ "$got_events $got_last" = "$events $last" ] && pass "$name: $events value changes" ||
        fail "$name: $got_events value changes, the last finding '$got_last'; expected $events, '$last'"
    if [ "$notifications" = "notifications 1" ]; then
        got_announced=$(announced | tail -n +$((announced_before + 1)) | paste -sd'|' -)
        [ "$got_announced" = "$announcement" ] && pass "$name: announced '$announcement'" ||
            fail "$name: announced '$got_announced', expected '$announcement'"
    fi
done <<'ROWS'
Esc after the division message|Escape|0|1|0|0
click 7 on 0: emptied by the zero rule, then 7|click:7|7|2|7|
click + leaves the display as it is|click:Add|7|0||
typed 5 starts a new entry|5|5|2|5|
Enter shows the result|Return|12|1|12|12
PASTE|paste:3.5|3.5|1|3.5|3.5
ROWS
[ "$notifications" = "notifications 1" ] ||
    echo "# this Wine's UI Automation raises no notifications, as Windows 7: none were checked"
kill "$watcher" 2>/dev/null

# --- EXIT ----------------------------------------------------------------------------------
click Exit
await_exit "$program_pid" 15 && pass "EXIT ends the program" || fail "the program is still running after EXIT"

# --- closing the window while locked --------------------------------------------------------
start
put_clipboard "1e3"
click Paste
click_display
expect "locked again" text OVERLFLOW
xdotool key alt+F4
await_exit "$program_pid" 15 && pass "closing the window ends the program while locked" || fail "still running after Alt+F4"
kill "$program_pid" 2>/dev/null

# --- EXIT while locked ---------------------------------------------------------------------
start
click_display
keys 9 9 9 9 9 9 9 9 asterisk 9 9 9 9 9 9 9 9 Return
expect_enabled "locked by a product in exponent form" "13 22 "
click Exit
await_exit "$program_pid" 15 && pass "EXIT ends the program while locked" || fail "still running after EXIT while locked"
kill "$program_pid" 2>/dev/null

# --- a German keyboard, whose keypad decimal key types "," ----------------------------------
setxkbmap de
start
keys KP_1 KP_Separator KP_5 KP_Add KP_1 KP_Enter
expect "German layout: keypad 1 , 5 + 1 Enter gives 2.5" text 2.5
keys Escape KP_Separator KP_2 KP_Separator KP_5
expect "German layout: the keypad's decimal key types one point" text 0.25
xdotool keydown KP_Separator
probe
[ "$(button_field 12 8)" = "default=1" ] && pass "German layout: the held keypad decimal key highlights ." ||
    fail "button 12 while the keypad decimal key is held: $(button_field 12 8)"
xdotool keyup KP_Separator
keys Escape 1 comma 5
expect "German layout: the main keyboard's comma is refused" text 15
setxkbmap us
click Exit
await_exit "$program_pid" 15 && pass "EXIT ends the program" || fail "still running after EXIT"
kill "$program_pid" 2>/dev/null

echo "$failures failed"
[ "$failures" -eq 0 ]
