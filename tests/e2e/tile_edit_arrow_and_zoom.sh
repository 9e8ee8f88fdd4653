#!/usr/bin/env bash
# End-to-end journey of two controls of step 3, driven as a new user would
# (real clicks, no start-up aid), never moving the mouse to wake the
# program:
#   - with the arrow picked, the step's line says what the arrow does (it
#     drags a vertex or point; a press between points grabs nothing), and a
#     vertex dragged with it moves; with the curved tool back, the line is
#     the step's own again;
#   - the zoom slider's "+" zooms the view in at a click, "-" back to where
#     it was and then further out.
#
# The 1280 x 730 window: the quadrilateral's first geometry, its key tile's
# lower left vertex at (482, 480); the step's line in the band at the
# bottom; the zoom slider's track 8.25u wide from 9.61u left of the right
# edge, 0.73u under the top, its signs u/2 beyond its ends and u/4 above it
# (u = 28.35 pixels).
#
# usage: tile_edit_arrow_and_zoom.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: tile_edit_arrow_and_zoom.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=guided_session.bash
source "$HERE/guided_session.bash"

CONTENT="35 38 1210 570"
STEP_LINE="130 685 880 30"

start_program ""
to_step3 1
# A press beside the key tile puts the help bubble away.
press 100 200
no_bubble() { shot curved && [ "$(count_near curved 800 60 180 140 255 255 255 2)" -lt 100 ]; }
settled_shows "the help bubble put away" no_bubble

# ---- the arrow -------------------------------------------------------------------------
press "$(tool_x 0)" "$TOOL_Y"
settled_shows "the arrow framed" tool_framed 0
shot arrow
[ "$(pixels diffin "$WORK/curved.ppm" "$WORK/arrow.ppm" $STEP_LINE)" -gt 100 ] ||
    fail "with the arrow picked the step's line still speaks of dragging an edge"
pass "with the arrow the step's line is another"
drag_through "482 480" "476 487" "466 497" "456 507" "451 517"
moved() { shot dragged && [ "$(pixels diffin "$WORK/arrow.ppm" "$WORK/dragged.ppm" $CONTENT)" -gt 2000 ]; }
settled_shows "the vertex moved by the arrow" moved
pass "the arrow drags a vertex, as its line says"
press "$(tool_x 2)" "$TOOL_Y"
settled_shows "the curved tool framed again" tool_framed 2
own_line() { shot curved_again && [ "$(pixels diffin "$WORK/curved.ppm" "$WORK/curved_again.ppm" $STEP_LINE)" -eq 0 ]; }
settled_shows "the step's own line with the curved tool" own_line
pass "with the curved tool the step's own line is back"

# ---- the zoom slider's signs ----------------------------------------------------------------
SIGN_Y=$(px "0.73 - 0.25")
MINUS_X=$(from_right "9.61 + 0.5")
PLUS_X=$(from_right "9.61 - 8.25 - 0.5")
press "$PLUS_X" "$SIGN_Y"
zoomed_in() { shot plus && [ "$(pixels diffin "$WORK/curved_again.ppm" "$WORK/plus.ppm" $CONTENT)" -gt 20000 ]; }
settled_shows "the view zoomed in by '+'" zoomed_in
press "$MINUS_X" "$SIGN_Y"
same_view() { shot minus && [ "$(pixels diffin "$WORK/curved_again.ppm" "$WORK/minus.ppm" $CONTENT)" -eq 0 ]; }
settled_shows "the view back as it was after '-'" same_view
press "$MINUS_X" "$SIGN_Y"
zoomed_out() { shot out && [ "$(pixels diffin "$WORK/curved_again.ppm" "$WORK/out.ppm" $CONTENT)" -gt 20000 ]; }
settled_shows "the view zoomed out by '-'" zoomed_out
pass "the zoom slider's signs zoom in and out"

running || fail "the program ended"
echo "PASS"
