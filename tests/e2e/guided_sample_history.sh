#!/usr/bin/env bash
# End-to-end test of a sample tile's own shaping steps on step 3 of the
# guided design, as a new user meets them (real clicks and keys, no
# start-up aid):
#   - "Create Your Own Tessellation...", the quadrilateral, "2", the CCCC
#     cell and "3" show the sample grown on the tile edit screen;
#   - Undo then Redo gives back the view shown before;
#   - Undo to the bottom (the sample's first shape, at the size shown) and
#     Redo to the top give back the view shown before;
#   - after three drags of one's own, Undo to the bottom and Redo to the top
#     give back the view shown before;
#   - Save As writes the sample's steps and the drags, six in all.
#
# usage: guided_sample_history.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: guided_sample_history.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=guided_session.bash
source "$HERE/guided_session.bash"

start_program "path:$WORK/sample.txt"
to_step3 1 0 1

# The pointer rests on the frame left of the view between the presses, so
# that no picture holds a button lit under it.
rest() { xdotool mousemove --window "$WIN" 12 300; settle; }
# Undo and Redo: 2.75u wide from 10.43u left of the right edge, their tops
# 4.05u and 2.8u over the bottom; Save As 3.5u wide from 4.61u left of the
# right edge, its top 1.55u over the bottom.  Save (left of Save As) lights
# up with every Undo and Redo, which are changes of the design.
UNDO_X=$(from_right "10.43 - 1.375")
UNDO_Y=$(from_bottom "4.05 - 0.5")
REDO_Y=$(from_bottom "2.8 - 0.5")
SAVE_AS_X=$(from_right "4.61 - 1.75")
SAVE_AS_Y=$(from_bottom "1.55 - 0.5")
SAVE_BOX="$(from_right 8.61) $(from_bottom 1.55) $(px 3.5) $(px 1)"
undo() { press "$UNDO_X" "$UNDO_Y"; rest; }
redo() { press "$UNDO_X" "$REDO_Y"; rest; }
# same_view A B [BOX]: no pixel of the window (outside BOX) differs.
same_view() {
    local box=${3:-0 0 0 0} n
    # shellcheck disable=SC2086
    n=$(pixels diffout "$WORK/$1.ppm" "$WORK/$2.ppm" $box)
    [ "$n" -eq 0 ] || fail "$n pixels of $2 differ from $1"
}

# A first press on nothing (a copy far from the key tile) puts the help
# bubble away.
press 150 110
rest
shot shown

# ---- Undo, then Redo ----------------------------------------------------------------------
undo
shot undone
[ "$(pixels diffin "$WORK/shown.ppm" "$WORK/undone.ppm" 0 0 1280 600)" -gt 500 ] ||
    fail "Undo did not take back the sample's last shaping step"
redo
shot redone
same_view shown redone "$SAVE_BOX"
pass "Undo then Redo gives back the sample as shown"

# ---- down to the sample's first shape and up again ----------------------------------------
undo
undo
undo
shot bottom
[ "$(pixels diffin "$WORK/shown.ppm" "$WORK/bottom.ppm" 0 0 1280 600)" -gt 500 ] ||
    fail "Undo three times did not take the sample back to its first shape"
redo
redo
redo
shot top
same_view shown top "$SAVE_BOX"
pass "Undo to the sample's first shape and Redo to the top give back the sample as shown"

# ---- three drags of one's own ----------------------------------------------------------------
# The sample's right edge (the curved tool adds a point there) and its lower
# right and lower left vertices.
drag_in_window 778 420 806 420
drag_in_window 778 481 796 500
drag_in_window 502 481 484 499
rest
shot dragged
[ "$(pixels diffin "$WORK/top.ppm" "$WORK/dragged.ppm" 0 0 1280 600)" -gt 1500 ] ||
    fail "the three drags did not reshape the tile"
for _ in 1 2 3 4 5 6; do undo; done
shot first
[ "$(pixels diffin "$WORK/first.ppm" "$WORK/bottom.ppm" 0 0 1280 600)" -eq 0 ] ||
    fail "Undo six times did not end at the sample's first shape"
for _ in 1 2 3 4 5 6; do redo; done
shot back
same_view dragged back
pass "after three drags, Undo to the bottom and Redo to the top give back the view"

# ---- Save As writes every step ------------------------------------------------------------------
press "$SAVE_AS_X" "$SAVE_AS_Y"
wait_for_file "$WORK/sample.txt" || fail "Save As wrote no file"
grep -q '^4020 //tile type' "$WORK/sample.txt" || fail "Save As wrote another tile than the CCCC sample"
grep -q '^6 //undo top' "$WORK/sample.txt" || fail "the file does not hold the sample's steps and the drags: $(grep 'undo top' "$WORK/sample.txt")"
pass "Save As writes the sample's three steps and the three drags"
