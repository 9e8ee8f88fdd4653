#!/usr/bin/env bash
# End-to-end test of the main menu's slide show and the first two steps of
# the guided design, driven with real clicks and keys:
#   - the sample designs grow behind the main menu (two captures a second
#     apart differ), and the right arrow shows the next slide;
#   - "Create Your Own Tessellation..." shows five drawn base shapes;
#   - the quadrilateral, then the "2" arrow, shows eleven tile types (and
#     the twelfth cell in the frame's colour);
#   - a click on the TTTT cell frames it in red and grows its preview;
#   - 'n' takes that tile to the tile edit screen, and "Main" ('m') goes
#     back to the main menu;
#   - "Slide Show..." changes the picture by itself within a few seconds.
#
# The screens are laid out in centimetres: u = 28.35 pixels; the window is
# 1280 x 730.
#
# usage: guided_flow.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: guided_flow.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

cm() { python3 -c "print(int(round($1 * 28.3465)))"; }
title() { xdotool getwindowname "$WIN"; }
nonwhite_in() { pixels nonwhite "$WORK/$1.ppm" "$2" "$3" "$4" "$5"; }
is_red() { [ "$(pixel "$1" "$2" "$3")" = "255 0 0" ]; }
is_frame() { read -r r g b < <(pixel "$1" "$2" "$3"); [ "$r" -ge 90 ] && [ "$r" -le 115 ] && [ "$g" -ge 65 ] && [ "$g" -le 90 ] && [ "$b" -ge 165 ] && [ "$b" -le 190 ]; }

# The content rectangle of the choice screens: inset 1.2u at the sides,
# 1.3u at the top and 3.2u at the bottom.
VL=$(cm 1.2) VT=$(cm 1.3) VR=$((1280 - $(cm 1.2))) VB=$((730 - $(cm 3.2)))

# grid_cells ROWS COLUMNS SHARE NAME: prints, per cell, the non-white pixels
# in the middle half of the cell (the grid takes the content below the
# preview's SHARE fifths).
grid_cells() {
    local rows=$1 cols=$2 share=$3 name=$4 top cw ch r c x y
    top=$(python3 -c "print(int($VT + ($VB - $VT) * $share / 5))")
    cw=$(( (VR - VL) / cols )) ch=$(( (VB - top) / rows ))
    for r in $(seq 0 $((rows - 1))); do
        for c in $(seq 0 $((cols - 1))); do
            x=$((VL + c * cw + cw / 4)) y=$((top + r * ch + ch / 4))
            echo "$(nonwhite_in "$name" "$x" "$y" $((cw / 2)) $((ch / 2)))"
        done
    done
}
# cell_centre ROWS COLUMNS SHARE ROW COLUMN -> "x y"
cell_centre() {
    python3 -c "
top = $VT + ($VB - $VT) * $3 / 5
cw = ($VR - $VL) / $2; ch = ($VB - top) / $1
print(int($VL + $5 * cw + cw / 2), int(top + $4 * ch + ch / 2))"
}

# ---- 1. the slides behind the main menu -------------------------------------------
start_program ""
capture grow1
wait_ticks 60
capture grow2
n="$(differing grow1 grow2)"
[ "$n" -gt 500 ] || fail "the background does not grow ($n pixels differ in a second of its clock)"
pass "the sample designs grow behind the main menu ($n pixels changed in a second of its clock)"

xdotool key --window "$WIN" space   # the growth pauses: nothing moves
settle
capture paused1
sleep 0.5
capture paused2
[ "$(differing paused1 paused2)" -eq 0 ] || fail "space did not pause the background"
xdotool key --window "$WIN" Right
n="$(capture_changed_moving next paused2 2000)"
[ "$n" -ge 2000 ] || fail "the right arrow did not show the next slide ($n pixels differ)"
pass "the right arrow shows the next slide ($n pixels differ)"

# ---- 2. the base shapes ---------------------------------------------------------------
click_at $((1280 - $(cm 26.66) + $(cm 3))) $((730 - $(cm 4.28) + $(cm 1.8)))
settle
capture shapes
drawn=0
for n in $(grid_cells 1 5 3.5 shapes); do [ "$n" -gt 300 ] && drawn=$((drawn + 1)); done
[ "$drawn" -eq 5 ] || fail "the base shape screen shows $drawn drawn cells, not 5"
pass "\"Create Your Own Tessellation...\" shows five drawn base shapes"

# ---- 3. the quadrilaterals ---------------------------------------------------------------
read -r x y < <(cell_centre 1 5 3.5 0 1)
click_at "$x" "$y"
click_at $((1280 - $(cm 3.36) + $(cm 1))) $((730 - $(cm 3.05) + $(cm 0.5)))   # the "2" arrow
settle
capture quads
drawn=0
for n in $(grid_cells 2 6 3.0 quads | head -n 11); do [ "$n" -gt 300 ] && drawn=$((drawn + 1)); done
[ "$drawn" -eq 11 ] || fail "the quadrilateral grid shows $drawn drawn cells, not 11"
read -r x y < <(cell_centre 2 6 3.0 1 5)
is_frame quads "$x" "$y" || fail "the twelfth cell is not in the frame's colour: $(pixel quads "$x" "$y")"
pass "the quadrilateral, then \"2\", shows eleven tile types and a surplus cell"

# ---- 4. a pick: red frame and a growing preview ------------------------------------------
read -r x y < <(cell_centre 2 6 3.0 0 0)
click_at "$x" "$y"
capture picked1
wait_ticks 40
capture picked2
top=$(python3 -c "print(int($VT + ($VB - $VT) * 3.0 / 5))")
cw=$(( (VR - VL) / 6 ))
inset=$(python3 -c "print(int(round(28.3465 / 6)))")
is_red picked2 $((VL + cw / 2)) $((top + inset)) || is_red picked2 $((VL + cw / 2)) $((top + inset + 1)) ||
    fail "no red frame on the TTTT cell: $(pixel picked2 $((VL + cw / 2)) $((top + inset)))"
grown="$(nonwhite_in picked2 $((VL + 20)) $((VT + 20)) $((VR - VL - 40)) $((top - VT - 40)))"
[ "$grown" -gt 2000 ] || fail "the preview shows no tessellation ($grown pixels)"
n="$(pixels diff "$WORK/picked1.ppm" "$WORK/picked2.ppm")"
[ "$n" -gt 200 ] || fail "the preview does not grow ($n pixels changed)"
pass "a click on TTTT frames it in red and grows its preview"

# ---- 5. 'n' to the tile edit screen, 'm' back ----------------------------------------------
xdotool key --window "$WIN" n
settle
capture edit
is_red edit $((VL + cw / 2)) $((top + inset)) && fail "'n' left the tile choice screen showing"
drawn="$(nonwhite_in edit $((VL + 20)) $((VT + 20)) $((VR - VL - 40)) $((VB - VT - 40)))"
[ "$drawn" -gt 2000 ] || fail "the tile edit screen shows no tile ($drawn pixels)"
pass "'n' takes the tile to the tile edit screen"
xdotool key --window "$WIN" m
synced
capture back
[ "$(title)" = "Tilvano" ] || fail "after 'Main' the title reads '$(title)'"
[ "$(pixel back $((1280 - $(cm 26.66) + 6)) $((730 - $(cm 4.28) + 6)))" = "255 255 255" ] ||
    fail "after 'Main' the main menu's buttons are not shown"
pass "\"Main\" returns to the main menu"

# ---- 6. "Slide Show..." --------------------------------------------------------------------
click_at $((1280 - $(cm 12.91) + $(cm 3))) $((730 - $(cm 4.28) + $(cm 1.8)))
capture show1
n="$(capture_changed_moving show2 show1 2000)"
[ "$n" -ge 2000 ] || fail "the slide show did not change the picture ($n pixels)"
pass "\"Slide Show...\" changes the picture by itself ($n pixels)"

xdotool key --window "$WIN" m
synced
kill "$APP_PID" 2>/dev/null
exit 0
