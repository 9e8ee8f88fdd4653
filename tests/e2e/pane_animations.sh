#!/usr/bin/env bash
# End-to-end test of the animation pane's buttons on the free design screen
# (784 through TILVANO_START_COMMANDS, a test aid; the single key tile with
# both panes open), with real clicks:
#   - "Show Tessellating" fills the view copy by copy, and "Kill All Anims."
#     gives back the still picture exactly;
#   - "Morph Tile" pressed twice gives back the still picture (of a tile
#     with a bent edge) exactly;
#   - "Isomagic Hands" changes pixels along the key tile's edges only, at
#     every moment of the trace sampled.
# Pictures are compared in the design area (the panes' labels follow the
# animations).  The key tile is the square (563..717, 288..441).  The panes
# stay open over the single key tile, so their buttons take clicks while
# the animations run.
#
# usage: pane_animations.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: pane_animations.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

away() { xdotool mousemove --window "$WIN" 640 720; }
PANE_X=1175
SHOW_TESSELLATING=64 POLY_GRID_BOX=95 ISOMAGIC_HANDS=198 MORPH_TILE=269 KILL_ALL=305

# kill_all_gives_still NAME [over]: "Kill All Anims.", then the still picture
# (over: the pane opens over the tessellation first).
kill_all_gives_still() {
    if [ "${2:-}" = over ]; then
        pane_click_over_animation $PANE_X $KILL_ALL still
    else
        pane_click_moving $PANE_X $KILL_ALL
    fi
    away
    local left
    left="$(capture_settled "$1" still 0)"
    [ "$left" -eq 0 ] || fail "after Kill All Anims. $left pixels differ from the still picture"
}

export TILVANO_START_COMMANDS=784
start_program ""
away
capture_steady still

# ---- Show Tessellating -------------------------------------------------------------
pane_click_moving $PANE_X $SHOW_TESSELLATING
away
synced
wait_frames 2
capture grow1
first="$(differing still grow1)"
[ "$first" -ge 500 ] || fail "Show Tessellating changed only $first pixels"
# The copies' black outlines come one copy after another.
n1="$(pixels black "$WORK/grow1.ppm" 200 0 880 730)"
n2=$n1
for _ in 1 2 3 4; do
    wait_frames 40
    capture grow2
    n2="$(pixels black "$WORK/grow2.ppm" 200 0 880 730)"
    [ "$n2" -gt $((n1 + 300)) ] && break
done
[ "$n2" -gt $((n1 + 300)) ] || fail "the tessellation did not grow ($n1, then $n2 outline pixels)"
kill_all_gives_still killed_growth over
pass "Show Tessellating grew the tessellation ($n1, then $n2 pixels); Kill All Anims. gave back the still picture"

# ---- Morph Tile twice ------------------------------------------------------------------
# A square has nothing to morph: a point is put into its top edge and
# dragged in first (tile points, tool mode 2), and that picture is the still
# one from here on.  In, not out: the hands' pencils below reach some 55
# pixels above the edge they trace, and the box they are held to keeps its
# margin of 88 pixels above the top edge.
pick_tool_mode 2
drag_in_window 640 288 640 320
away
capture_steady still
pane_click_moving $PANE_X $MORPH_TILE
away
synced
wait_frames 10
capture morph
changed="$(differing still morph)"
[ "$changed" -ge 50 ] || fail "Morph Tile changed only $changed pixels"
pane_click_moving $PANE_X $MORPH_TILE
away
left="$(capture_settled unmorphed still 0)"
[ "$left" -eq 0 ] || fail "Morph Tile pressed again left $left pixels changed"
pass "Morph Tile pressed twice gave back the still picture"

# ---- Isomagic Hands ----------------------------------------------------------------------
# The trace draws the poly grid under it while "Show Poly Grid" is ticked:
# the box is cleared first, so that only the edges change.
capture grid_ticked
pane_click_moving $PANE_X $POLY_GRID_BOX
away
# The grid gone and its tick (1112..1123, 88..99) with it, before the still
# picture is taken.
capture_steady still
[ "$(pixels diffin "$WORK/grid_ticked.ppm" "$WORK/still.ppm" 1110 86 16 16)" -gt 10 ] ||
    fail "\"Show Poly Grid\" stayed ticked after a click on its box"
pane_click_moving $PANE_X $ISOMAGIC_HANDS
away
synced
# The trace sampled as it goes: the hands and their pencils stay near the
# edges at every moment, and change the picture there.
most=0
for k in 1 2 3 4; do
    wait_frames 6
    capture "hands$k"
    changed="$(differing still "hands$k")"
    [ "$changed" -gt "$most" ] && most=$changed
    far="$(differing_outside still "hands$k" 480 200 320 330)"
    [ "$far" -eq 0 ] || fail "Isomagic Hands changed $far pixels away from the edges (sample $k)"
done
[ "$most" -ge 200 ] || fail "Isomagic Hands changed only $most pixels"
kill_all_gives_still killed_hands
pass "Isomagic Hands changed up to $most pixels along the edges, none away from them"

running || fail "the program ended"
echo "PASS"
