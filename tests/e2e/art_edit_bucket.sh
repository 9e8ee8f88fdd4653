#!/usr/bin/env bash
# End-to-end test of the art edit screen's editing, painting and saving,
# with real mouse and key events (xdotool), on an oval and a rectangle drawn
# in the key tile:
#   - Delete cuts the selected tool;
#   - the bucket fills the rest of the key tile in the fill colour in every
#     copy, and Ctrl+Z and Ctrl+Y, once their animations ran, take it back
#     and bring it again exactly;
#   - '~' plays the Big Bang to the key tile alone (the far copies go white)
#     and back to the same view;
#   - after Save As, Save is greyed; a stroke colour picked for the selected
#     tool alone enables it again.
#
# usage: art_edit_bucket.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: art_edit_bucket.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=art_edit_session.bash
source "$HERE/art_edit_session.bash"

start_art_edit_screen
pick_cell 3
drag 0.37 0.53 0.47 0.63
pick_cell 4
drag 0.53 0.53 0.63 0.63
pick_cell 1
shot_still rectangle
red_at rectangle 0.42 0.58 || fail "the oval is not drawn"
red_at rectangle 0.58 0.58 || fail "the rectangle is not drawn"

# ---- Delete cuts the selected tool --------------------------------------------------
# The arrow picks a shape near its outline.
pick_cell 0
read -r RX RY < <(to_window 0.532 0.58)
click_at "$RX" "$RY"
xdotool key Delete
shot_still cut
red_at cut 0.58 0.58 && fail "the rectangle is still drawn after Delete"
red_at cut 1.18 0.58 && fail "the rectangle's copy is still drawn after Delete"
red_at cut 0.42 0.58 || fail "Delete cut the oval too"
pass "Delete cut the selected rectangle"

# ---- the bucket ------------------------------------------------------------------------
pick_cell 5
shot_still before_bucket
red_at before_bucket 0.5 0.4 && fail "the key tile is red before the bucket"
read -r BX BY < <(to_window 0.55 0.56)
click_at "$BX" "$BY"
shot_still bucket
for p in "0.55 0.56" "0.5 0.4" "0.4 0.5" "1.15 0.56" "1.1 0.4" "-0.1 0.4"; do
    # shellcheck disable=SC2086
    red_at bucket $p || fail "the bucket left ($p) unfilled"
done
undo_redo before_bucket bucket bucket
pass "the bucket filled the key tile in every copy, undone and redone"

# ---- the Big Bang ----------------------------------------------------------------------
FAR="40 45 200 150"
far_drawn() { pixels nonwhite "$WORK/$1.ppm" $FAR; }
[ "$(far_drawn bucket)" -gt 2000 ] || fail "the copies far from the key tile are not filled"
xdotool key asciitilde
shot_still alone
[ "$(far_drawn alone)" -eq 0 ] || fail "far copies still drawn after '~'"
red_at alone 0.5 0.4 || fail "the key tile lost its fill after '~'"
xdotool key asciitilde
reach_view back bucket || fail "after '~' twice the view differs"
pass "'~' played the Big Bang to the key tile and back"

# ---- saving, then a stroke colour alone --------------------------------------------------
SAVE_X=$(($(cm_from_right 8.61) + 20))
SAVE_Y=$(($(cm_from_bottom 1.55) + 14))
SAVE_AS_X=$(($(cm_from_right 4.61) + 20))
# The Save button's label is black when enabled, grey when not.
save_enabled() { capture "$1"; [ "$(pixels black "$WORK/$1.ppm" $((SAVE_X - 14)) $((SAVE_Y - 10)) 60 20)" -gt 10 ]; }
save_enabled unsaved || fail "Save is greyed with unsaved changes"
click_at "$SAVE_AS_X" "$SAVE_Y"
wait_for_file "$WORK/design.txt" || fail "Save As wrote no file"
settle
save_enabled saved && fail "Save is not greyed after Save As"
# The oval selected with the arrow, then a stroke colour from the grid under
# "Stroke": its title bar, dragged up into the cells.
pick_cell 0
read -r OX OY < <(to_window 0.372 0.58)
click_at "$OX" "$OY"
SX=$(($(cm_from_right 28.68) + 10))
SY=$(($(cm_from_bottom 4) + 14))
drag_in_window "$SX" "$SY" "$((SX - 60))" "$((SY - 150))"
away
settle
save_enabled recoloured || fail "a stroke colour picked for the selected tool did not enable Save"
pass "after Save As a stroke colour alone enabled Save again"
# Save writes the recoloured design over design.txt, still in the layout of
# version 26 (a recolour and a Delete are steps that layout cannot say).
saved_sum="$(cksum <"$WORK/design.txt")"
click_at "$SAVE_X" "$SAVE_Y"
end=$(deadline 60)
while before "$end" && [ "$(cksum <"$WORK/design.txt")" = "$saved_sum" ]; do sleep 0.1; done
[ "$(cksum <"$WORK/design.txt")" != "$saved_sum" ] || fail "Save after the recolour left design.txt as it was"
check_design "$WORK/design.txt"
[ "$(sed -n 2p "$WORK/design.txt")" = "26 //version #" ] || fail "design.txt says $(sed -n 2p "$WORK/design.txt")"
pass "Save after the Delete and the recolour wrote design.txt as version 26"

running || fail "the program ended"
echo "PASS"
