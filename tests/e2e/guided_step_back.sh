#!/usr/bin/env bash
# End-to-end test of going back from step 3 to step 2 of the guided design
# with a changed design, with real clicks and keys (no start-up commands;
# the file dialogs answered by the dialog script):
#   - "Create Your Own Tessellation...", the quadrilateral, "2", the
#     C4C4C4C4 cell and "3" open the tile edit screen; 'r' turns the tile
#     (an edit, which Save has to write);
#   - Left goes back to step 2, which shows the design's own type
#     (C4C4C4C4) selected, and File > Save writes the changed design there;
#   - "3" goes on to the design as it was, without asking: File > Save As...
#     writes the same bytes;
#   - turned once more and back on step 2, another type picked and 'n'
#     asks; after "No" the design is still there with both turns and File >
#     Save As... writes it.
#
# The screens are laid out in centimetres: u = 28.35 pixels; the window is
# 1280 x 730.
#
# usage: guided_step_back.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: guided_step_back.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"
unset TILVANO_START_COMMANDS

cm() { awk -v c="$1" 'BEGIN{printf "%d\n", c * 28.3465 + 0.5}'; }
nonwhite_in() { pixels nonwhite "$WORK/$1.ppm" "$2" "$3" "$4" "$5"; }
is_red() { read -r r g b < <(pixel "$1" "$2" "$3"); [ "$r" -ge 200 ] && [ "$g" -le 40 ] && [ "$b" -le 40 ]; }

# The content rectangle of the choice screens: inset 1.2u at the sides,
# 1.3u at the top and 3.2u at the bottom; the grid takes the content below
# the preview's share (3.5 fifths for one row, 3 for two).
VL=$(cm 1.2) VT=$(cm 1.3) VR=$((1280 - $(cm 1.2))) VB=$((730 - $(cm 3.2)))
# cell ROWS COLUMNS SHARE ROW COLUMN -> "x y w h" of the cell.
cell() {
    awk -v rows="$1" -v cols="$2" -v share="$3" -v r="$4" -v c="$5" -v vl="$VL" -v vt="$VT" -v vr="$VR" -v vb="$VB" \
        'BEGIN{top = vt + (vb - vt) * share / 5; cw = (vr - vl) / cols; ch = (vb - top) / rows;
               printf "%d %d %d %d\n", vl + c * cw, top + r * ch, cw, ch}'
}
click_cell() {
    local x y w h
    read -r x y w h < <(cell "$@")
    click_at $((x + w / 2)) $((y + h / 2))
}
# cells_drawn NAME ROWS COLUMNS SHARE COUNT: at least COUNT cells show a tile.
cells_drawn() {
    capture "$1"
    local n=0 r c x y w h
    for r in $(seq 0 $(($2 - 1))); do
        for c in $(seq 0 $(($3 - 1))); do
            read -r x y w h < <(cell "$2" "$3" "$4" "$r" "$c")
            [ "$(nonwhite_in "$1" $((x + w / 4)) $((y + h / 4)) $((w / 2)) $((h / 2)))" -gt 300 ] && n=$((n + 1))
        done
    done
    [ "$n" -ge "$5" ]
}
# framed NAME ROWS COLUMNS SHARE ROW COLUMN: the cell carries the red frame
# of the selection (inset u/6 from its top edge).
framed() {
    capture "$1"
    local x y w h inset
    read -r x y w h < <(cell "$2" "$3" "$4" "$5" "$6")
    inset=$(cm 0.1667)
    is_red "$1" $((x + w / 2)) $((y + inset)) || is_red "$1" $((x + w / 2)) $((y + inset + 1))
}
# The tile edit screen: its tool grid's curved cell carries the red frame
# (2u cells from 19.43u left of the window's right edge, 4.05u from the bottom).
read -r TOOL_FRAME_X TOOL_FRAME_Y < <(awk 'BEGIN{u = 28.3465; x = int(1280 - 19.43 * u + 0.5);
    printf "%d %d\n", x + 2 * 2 * u + 2.5, int(730 - 4.05 * u + 0.5) + 28}')
on_tile_edit() { capture "$1" && is_red "$1" "$TOOL_FRAME_X" "$TOOL_FRAME_Y"; }
NEXT_X=$((1280 - $(cm 3.36) + $(cm 1))) NEXT_Y=$((730 - $(cm 3.05) + $(cm 0.5)))
saves_asked() { grep -c '^scripted save ' "$WORK/app.log"; }
# After each click or key the journey waits until the program has handled
# it and drawn the frame it asked for (synced: the choice screens' previews
# may go on growing), then looks once.
questions() { grep -c '^scripted message "Discard Changes"' "$WORK/app.log"; }

start_program "path:$WORK/step2.txt;path:$WORK/step3.txt;no;path:$WORK/after_no.txt"
read -r _ _ W H < <(geometry "$WIN")
[ "$W" = 1280 ] && [ "$H" = 730 ] || fail "window is ${W}x${H}, expected 1280x730"

# ---- to step 3 with C4C4C4C4 ---------------------------------------------------------
click_at $((1280 - $(cm 26.66) + $(cm 3))) $((730 - $(cm 4.28) + $(cm 1.8)))
synced; cells_drawn shapes 1 5 3.5 5 || fail "\"Create Your Own Tessellation...\" showed no base shapes"
click_cell 1 5 3.5 0 1
synced; framed quad_picked 1 5 3.5 0 1 || fail "the quadrilateral was not picked"
click_at "$NEXT_X" "$NEXT_Y"
synced; cells_drawn quads 2 6 3.0 11 || fail "\"2\" showed no quadrilateral tiles"
click_cell 2 6 3.0 0 3
synced; framed c4_picked 2 6 3.0 0 3 || fail "the C4C4C4C4 cell was not picked"
click_at "$NEXT_X" "$NEXT_Y"
synced; on_tile_edit edit || fail "\"3\" did not open the tile edit screen"
pass "step 3 with the C4C4C4C4 tile"

# ---- an edit, then back to step 2 -------------------------------------------------------
xdotool key --window "$WIN" r
xdotool key --window "$WIN" Left
synced; framed back 2 6 3.0 0 3 ||
    fail "back on step 2 the design's type C4C4C4C4 is not the one selected"
pass "Left goes back to step 2 with the design's type selected"

choose_from_screens_file_menu 1
synced
[ -s "$WORK/step2.txt" ] || fail "File > Save on step 2 wrote nothing (is it greyed?)"
check_design "$WORK/step2.txt"
grep -q '^4040 //tile type' "$WORK/step2.txt" || fail "step 2 saved another tile than the C4C4C4C4 design"
# The sample's own three shaping steps and the turn.
grep -q '^4 //undo top' "$WORK/step2.txt" || fail "step 2 saved the design without the sample's steps and its edit"
pass "File > Save on step 2 writes the changed design"

# ---- on to the design as it was -------------------------------------------------------------
click_at "$NEXT_X" "$NEXT_Y"
synced; on_tile_edit again || fail "\"3\" did not go on to the tile edit screen"
choose_from_screens_file_menu 2
synced
[ -s "$WORK/step3.txt" ] || fail "File > Save As... on step 3 wrote nothing"
check_design "$WORK/step3.txt"
cmp -s "$WORK/step2.txt" "$WORK/step3.txt" || fail "\"3\" went on to another design than the one saved on step 2"
[ "$(questions)" -eq 0 ] || fail "\"3\" asked to discard the design"
pass "\"3\" goes on to the design as it was, without asking"

# ---- another type picked: 'n' asks, and after No the design is still there ------------------
# One more turn, which no file holds yet.
xdotool key --window "$WIN" r
xdotool key --window "$WIN" Left
synced; framed back_again 2 6 3.0 0 3 || fail "Left did not go back to step 2"
click_cell 2 6 3.0 0 0
synced; framed ttt_picked 2 6 3.0 0 0 || fail "the TTTT cell was not picked"
xdotool key --window "$WIN" n
synced
[ "$(questions)" -eq 1 ] || fail "'n' with another type chosen did not ask before replacing the design"
choose_from_screens_file_menu 2
synced
[ -s "$WORK/after_no.txt" ] || fail "after No, File > Save As... on step 2 wrote nothing (is it greyed?)"
check_design "$WORK/after_no.txt"
grep -q '^4040 //tile type' "$WORK/after_no.txt" || fail "after No another tile than the design was saved"
grep -q '^5 //undo top' "$WORK/after_no.txt" || fail "after No the design was saved without its second turn"
[ "$(saves_asked)" -eq 3 ] || fail "$(saves_asked) save dialogs, not 3"
pass "after No to 'n', step 2 still saves the design"

running || fail "the program ended"
echo "PASS"
