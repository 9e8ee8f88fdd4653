#!/usr/bin/env bash
# End-to-end journey of a bucket fill in the key tile view, driven as a new
# user would (real clicks, no start-up aid), never moving the mouse to wake
# the program.  On the tiles with mirrors (copies lilac and green) a thick
# pencil stroke is drawn in the key tile (and mirrored) and the rest of the
# tile filled red with the bucket; back on step 3, "Key Tile" shows the tile
# alone red and black: no rim of the tile's own lilac is left between the
# fill and the strokes or the outline.
#
# The 1280 x 730 window: the key tile is the triangle pointing down from
# (505..775, 265) to (640, 410) on step 4.
#
# usage: fill_key_tile_view.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: fill_key_tile_view.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=guided_session.bash
source "$HERE/guided_session.bash"

LILAC="191 140 217"
CONTENT="35 38 1210 570"

start_program ""
to_step4 4
# A press on a copy puts the start bubble away.
press 200 150
choose_widest_stroke
press "$(palette_x 2)" "$PALETTE_Y"
settled_shows "the pencil picked" palette_framed 2
drag_through "590 285" "605 292" "620 300" "650 310" "665 322" "680 335"
stroke_shown() { shot stroke && [ "$(pixels black "$WORK/stroke.ppm" 600 290 70 40)" -gt 100 ]; }
settled_shows "the stroke drawn" stroke_shown
press "$(palette_x 5)" "$PALETTE_Y"
settled_shows "the bucket picked" palette_framed 5
press 560 280
filled() { shot filled && is_red_at filled 560 280 && is_red_at filled 640 390; }
settled_shows "the key tile filled red" filled
pass "a thick stroke and a red fill in the key tile"

press "$(px 2.2)" "$NEXT_HIGH_Y"
settled_shows "step 3 again" tool_framed 2
press "$(from_right "7.18 - 2")" "$(from_bottom "2.8 - 0.5")"
# The key tile alone once the copies have flown into it: no copy's cyan
# left, the fill red, and the tile's point markers back (the mirror edges'
# green ones), which the screen draws over the still key tile only.
alone() {
    shot alone && [ "$(count_near alone $CONTENT 0 255 255 40)" -eq 0 ] &&
        [ "$(count_near alone $CONTENT 255 0 0 40)" -gt 10000 ] && [ "$(count_near alone $CONTENT 0 255 0 40)" -gt 500 ]
}
settled_shows "the key tile alone" alone
rim="$(count_near alone $CONTENT $LILAC 12)"
[ "$rim" -eq 0 ] || fail "the key tile alone shows $rim pixels of its lilac around the strokes or the outline"
pass "step 3's Key Tile shows the fill up to the strokes and the outline"

running || fail "the program ended"
echo "PASS"
