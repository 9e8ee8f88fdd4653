#!/usr/bin/env bash
# End-to-end journey of a bucket fill in step 5's animations, driven as a
# new user would (real clicks, no start-up aid), never moving the mouse to
# wake the program.  On the quadrilateral's first geometry (copies cream and
# lilac) the key tile is filled red with the bucket; then:
#   - step 5's "Morph" bends the outline while the art stays: the copies
#     show the fill's red and cyan up to their moving edges, no wedge of the
#     cream or lilac from before the fill;
#   - step 5's "Pencil Fun" lays the tile's colour under the art at once when
#     the art's turn comes (not swept row by row by the pen for most of a
#     minute) and shows the fill's red and cyan of the still view.
#
# The 1280 x 730 window: the key tile lies in (515..765, 216..460) on steps
# 4 and 5, with copies of the other colour on both sides.
#
# usage: fill_animations.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: fill_animations.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=guided_session.bash
source "$HERE/guided_session.bash"

CREAM="250 242 204"
LILAC="204 212 250"
KEY="515 216 250 244"
# The content rectangle of the guided screens.
CONTENT="35 38 1210 570"

start_program ""
to_step4 1
# A press on a copy puts the start bubble away.
press 200 150
# The bucket in the key tile: all of it red, the copies of the other
# colour cyan.
press "$(palette_x 5)" "$PALETTE_Y"
settled_shows "the bucket picked" palette_framed 5
press 580 400
filled() { shot filled && is_red_at filled 580 400 && is_red_at filled 700 260 && rgb_near filled 400 300 0 255 255 40; }
settled_shows "the key tile filled red and its neighbours cyan" filled
pass "a red fill in the key tile"

# ---- step 5's "Morph" --------------------------------------------------------------------
press "$NEXT_X" "$NEXT_HIGH_Y"
step5() { shot still && rgb_near still 150 663 255 255 255 && is_red_at still 580 400; }
settled_shows "step 5 showing the fill" step5
press 684 663
# The outline bends toward the quadrilateral: the picture moves away from
# the still one.
bent() { shot morph && [ "$(pixels diffin "$WORK/still.ppm" "$WORK/morph.ppm" $CONTENT)" -gt 8000 ]; }
await 60 "the morph bending the outline" bent
old=$(($(count_near morph $CONTENT $CREAM 12) + $(count_near morph $CONTENT $LILAC 12)))
[ "$old" -eq 0 ] || fail "the morph shows $old pixels of the cream and lilac from before the fill"
pass "the morph shows the fill's colours up to its moving edges"

# ---- step 5's "Pencil Fun" (which stops the morph) ---------------------------------------
press 438 663
# The show traces the outline over white copies, then replays the art over
# the tile's colour.  That colour is the ground laid under the art, there
# at once: the replay's pen goes straight to the fill's point and draws the
# fill, never sweeping the ground row by row (which held the fill back for
# most of a minute on a slow machine).  The pen is a hand (skin 255 204 166)
# at the point it draws, reaching up and right of it.
SEED_X=580 SEED_Y=400
tracing() { shot fun && [ "$(count_near fun $KEY 255 255 255 4)" -gt 40000 ]; }
await 60 "Pencil Fun tracing the outline over white copies" tracing
pen_away() {
    echo $(($(count_near "$1" $KEY 255 204 166 10) -
        $(count_near "$1" $((SEED_X - 20)) $((SEED_Y - 80)) 100 100 255 204 166 10)))
}
fill_shown() {
    shot fun
    local red ground
    red=$(count_near fun $KEY 255 0 0 40)
    ground=$(count_near fun $KEY $CREAM 12)
    if [ "$red" -lt 200 ] && [ "$ground" -gt 2000 ]; then
        local away
        away=$(pen_away fun)
        [ "$away" -eq 0 ] || fail "Pencil Fun sweeps the tile's colour with its pen ($away pixels of the pen away from the fill's point) before the fill"
    fi
    [ "$red" -gt 40000 ] && rgb_near fun 400 300 0 255 255 40
}
await 240 "Pencil Fun showing the fill's red and cyan" fill_shown
pass "Pencil Fun lays the tile's colour at once and shows the fill's red and cyan"

running || fail "the program ended"
echo "PASS"
