#!/usr/bin/env bash
# End-to-end test of step 4 of the guided design, the art edit screen,
# reached from the tile edit screen with 'n', with real mouse and key events
# (xdotool):
#   - the palette shows with the arrow cell framed in red;
#   - with each of the polyline, pencil, oval and rectangle cells a drag
#     inside the key tile draws the shape there and at the same place of the
#     nearest copy moved without a turn; Ctrl+Z, once the undo animation
#     ran, gives back the view before it exactly, and Ctrl+Y the one with it;
#   - a press outside the key tile creates nothing.
# (art_edit_bucket.sh goes on with Delete, the bucket, the Big Bang and Save.)
#
# usage: art_edit_screen.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: art_edit_screen.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=art_edit_session.bash
source "$HERE/art_edit_session.bash"

start_art_edit_screen

# ---- the four drawing cells ----------------------------------------------------
# shape CELL NAME X1 Y1 X2 Y2 CHECK: the shape dragged in the key tile with
# the cell; CHECK (drawn or red) holds at its centre and 0.6 to the right;
# undone and redone.
previous=start
shape() {
    local cell=$1 name=$2 x1=$3 y1=$4 x2=$5 y2=$6 check=$7
    local cx cy nx
    cx=$(awk -v a="$x1" -v b="$x2" 'BEGIN{print (a + b) / 2}')
    cy=$(awk -v a="$y1" -v b="$y2" 'BEGIN{print (a + b) / 2}')
    nx=$(awk -v a="$cx" 'BEGIN{print a + 0.6}')
    pick_cell "$cell"
    drag "$x1" "$y1" "$x2" "$y2"
    # The new tool is selected (its handles show) until another drawing
    # cell is picked; a redone tool comes back unselected.
    pick_cell $((cell % 4 + 1))
    shot_still "$name"
    if [ "$check" = red ]; then
        red_at "$name" "$cx" "$cy" || fail "the $name is not filled red in the key tile"
        red_at "$name" "$nx" "$cy" || fail "the $name is not filled red in the copy"
    else
        [ "$(drawn_near "$previous" "$cx" "$cy")" -eq 0 ] || fail "something is drawn where the $name goes"
        [ "$(drawn_near "$name" "$cx" "$cy")" -gt 0 ] || fail "the $name is not drawn in the key tile"
        [ "$(drawn_near "$name" "$nx" "$cy")" -gt 0 ] || fail "the $name is not drawn in the copy"
    fi
    undo_redo "$previous" "$name" "$name"
    previous=$name
    pass "the $name is drawn in the key tile and its copy, undone and redone"
}
shape 1 polyline 0.37 0.37 0.47 0.47 drawn
shape 2 pencil 0.53 0.37 0.63 0.47 drawn
shape 3 oval 0.37 0.53 0.47 0.63 red
shape 4 rectangle 0.53 0.53 0.63 0.63 red

# ---- a press outside the key tile ---------------------------------------------------
drag 0.1 0.7 0.25 0.85
shot_still outside
same_view outside rectangle || fail "a drag outside the key tile changed the view"
pass "a drag outside the key tile created nothing"

running || fail "the program ended"
echo "PASS"
