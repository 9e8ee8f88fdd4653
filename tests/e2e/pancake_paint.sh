#!/usr/bin/env bash
# End-to-end test of the pancake paint screen (reached through the start-up
# seam), driven with real drags:
#   - the white griddle fills the content's height, centred in the frame
#     colour;
#   - a spiral-filled oval (the palette's sixth cell) covers most of its
#     middle: turns 3 mm apart, each nearly as wide (one-pixel lines would
#     cover a fifth);
#   - a pencil stroke is one batter wide (a quarter centimetre, 7 pixels).
#
# The palette's six cells of 2u (u = 28.35 pixels) start 22.68u left of the
# window's right edge, 3.83u above its bottom edge, in the 1280 x 730 window.
#
# usage: pancake_paint.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: pancake_paint.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

cm() { python3 -c "print(int(round($1 * 28.3465)))"; }
cell_x() { python3 -c "print(int(1280 - 22.68 * 28.3465 + ($1 + 0.5) * 2 * 28.3465))"; }
CELL_Y=$((730 - $(cm 3.83) + $(cm 1)))
nonwhite_in() { pixels nonwhite "$WORK/$1.ppm" "$2" "$3" "$4" "$5"; }

# pick_cell COLUMN: a click on the palette's cell.
pick_cell() {
    xdotool mousemove --window "$WIN" "$(cell_x "$1")" "$CELL_Y"
    synced
    xdotool click 1
    synced
}

export TILVANO_START_COMMANDS=screen:10
start_program ""
capture_steady griddle
# The griddle: white from the content's top to its bottom, frame colour
# beside it.
[ "$(pixel griddle 640 60)" = "255 255 255" ] || fail "no white griddle at the top middle"
[ "$(pixel griddle $(cm 1.6) 300)" != "255 255 255" ] || fail "the griddle reaches the content's left edge"
pass "the griddle in the frame colour"

# ---- a spiral-filled oval -------------------------------------------------------------
pick_cell 5
drag_in_window 150 300 350 500
capture_steady spiral
n="$(nonwhite_in spiral 200 350 100 100)"
[ "$n" -ge 6500 ] || fail "the spiral oval does not cover its middle with batter ($n of 10000 pixels)"
pass "the spiral oval covers its middle with batter ($n of 10000 pixels)"

# ---- a pencil stroke ----------------------------------------------------------------------
pick_cell 2
drag_in_window 500 150 900 150
capture_steady pencil
# The stroke's thickness across its middle.
for x in 620 780 830; do  # between the selection handles
    t="$(nonwhite_in pencil "$x" 120 1 60)"
    [ "$t" -ge 5 ] && [ "$t" -le 10 ] || fail "the pencil stroke is $t pixels thick at x = $x, not one batter width"
done
pass "the pencil stroke is one batter wide ($t pixels)"
