#!/usr/bin/env bash
# End-to-end journey of Ctrl+Z after a thick-stroked oval on the art edit
# screen, driven as a new user would (real clicks and keys, no start-up
# aid), never moving the mouse to wake the program.  On the tiles with
# mirrors an oval is drawn in the key tile with the widest stroke; Ctrl+Z
# takes it out of every copy, and once the undo has run the design view is
# the one from before the oval, pixel for pixel: no ring, no speck of its
# stroke is left.
#
# The 1280 x 730 window: the key tile is the triangle pointing down from
# (410..870, 216) to (640, 460); the start bubble stands over its right
# half, from (720, 96) to (1030, 190).
#
# usage: art_undo_thick_oval.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: art_undo_thick_oval.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=guided_session.bash
source "$HERE/guided_session.bash"

CONTENT="35 38 1210 570"

start_program ""
to_step4 4
# A press on a copy puts the start bubble away.
press 200 150
no_bubble() { shot before && [ "$(count_near before 800 110 180 50 255 255 255 2)" -lt 100 ]; }
settled_shows "the start bubble put away" no_bubble
choose_widest_stroke
press "$(palette_x 3)" "$PALETTE_Y"
settled_shows "the oval picked" palette_framed 3
shot before
drag_through "600 280" "610 290" "625 305" "640 320" "655 335" "670 350"
oval() { shot oval && [ "$(count_near oval 600 280 70 70 255 0 0 40)" -gt 500 ] && [ "$(pixels black "$WORK/oval.ppm" 590 270 90 90)" -gt 300 ]; }
settled_shows "the thick-stroked oval drawn" oval
pass "a thick-stroked oval in the key tile"

xdotool key ctrl+z
# The undo animates; once it has run and the program has drawn its last
# frame, the picture is the one from before the oval.
settle
shot undone
left="$(pixels diffin "$WORK/before.ppm" "$WORK/undone.ppm" $CONTENT)"
[ "$left" -eq 0 ] || fail "settled after Ctrl+Z, $left pixels of the design view differ from before the oval"
pass "Ctrl+Z leaves the design view as it was before the oval"

running || fail "the program ended"
echo "PASS"
