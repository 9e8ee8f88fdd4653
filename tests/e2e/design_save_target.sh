#!/usr/bin/env bash
# End-to-end test of Save on the free design screen, with real clicks and
# keys (no start-up commands; the file dialogs answered by the dialog
# script): once the design has a file, Save writes that file, as on every
# other screen, and no dialog offers "testTess.txt" in its place.
#   - the main menu's explorer button, then "Edit This Tile", open the free
#     design screen;
#   - File > Save File As... (offering "testTess.txt", the design having no
#     file yet) writes free2.txt and the title names it;
#   - an oval drawn, File > Save File writes free2.txt again without a
#     dialog, the title still naming it, and no testTess.txt appears;
#   - File > Save File As... offers "free2.txt" and writes the same bytes;
#   - another oval, then "Save Tile As..." on the animation pane: a save
#     dialog offers the design's own name ("again.txt"), the answer
#     copy.txt gets the edited design and again.txt keeps its bytes; the
#     title names copy.txt, and File > Save File after one more oval writes
#     copy.txt without a dialog, again.txt still untouched.
#
# The screens are laid out in centimetres, u = 28.35 pixels, in the 1280 x
# 730 window.
#
# usage: design_save_target.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: design_save_target.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"
unset TILVANO_START_COMMANDS

SAVE_ENTRY=0
SAVE_AS_ENTRY=1
# The main menu's explorer button (7.75u by 3.75u at 35.91u from the right
# and 4.28u from the bottom) and the explorer's "Edit This Tile" button.
read -r MENU_X MENU_Y EDIT_X EDIT_Y < <(awk 'BEGIN{u = 28.3465; W = 1280; H = 730;
    L = 5 * u; B = u; R = W - u; area_top = B + 2.5 * u; area_right = R - 5.5 * u;
    printf "%d %d %d %d\n", W - 35.91 * u + 7.75 * u / 2 + 0.5, H - 4.28 * u + 3.75 * u / 2 + 0.5,
        area_right + 0.39 * u + 2.375 * u + 0.5, area_top + 16.1 * u + 0.5}')
# colour_at NAME X Y R G B: captures NAME; pixel (X, Y) is within 2 of the colour.
colour_at() {
    local r g b
    capture "$1"
    read -r r g b < <(pixel "$1" "$2" "$3")
    [ $((r - $4)) -ge -2 ] && [ $((r - $4)) -le 2 ] && [ $((g - $5)) -ge -2 ] &&
        [ $((g - $5)) -le 2 ] && [ $((b - $6)) -ge -2 ] && [ $((b - $6)) -le 2 ]
}
saves_asked() { grep -c '^scripted save ' "$WORK/app.log"; }
last_save_asked() { grep '^scripted save ' "$WORK/app.log" | tail -n 1; }
# undo_top FILE: the undo order's top a design file holds, one more for
# every step the design was given.
undo_top() { awk '/\/\/top, redo_top$/ {print $1}' "$1"; }
# The animation pane's "Save Tile As..." (the pane stands open beside the
# single tile).
SAVE_TILE_AS="1175 556"
# changed_from NAME REFERENCE: captures NAME; over 1000 pixels of the design
# area differ from REFERENCE.
changed_from() { capture "$1" && [ "$(differing "$2" "$1")" -gt 1000 ]; }
# file_differs PATH COPY: the file's bytes are no longer those of COPY.
file_differs() { ! cmp -s "$1" "$2"; }

start_program "path:$WORK/free2;path:$WORK/again.txt;path:$WORK/copy.txt"
read -r _ _ W H < <(geometry "$WIN")
[ "$W" = 1280 ] && [ "$H" = 730 ] || fail "window is ${W}x${H}, expected 1280x730"

# After each click, menu choice or drag the journey waits until the program
# has handled it and drawn the frame it asked for (synced), then looks once.
click_at "$MENU_X" "$MENU_Y"
synced
colour_at explorer 4 4 127 127 127 || fail "the main menu's explorer button did not open the explorer"
click_at "$EDIT_X" "$EDIT_Y"
synced
colour_at design 640 4 255 255 255 || fail "'Edit This Tile' did not open the free design screen"
pass "the explorer's 'Edit This Tile' opens the free design screen"

# ---- Save As: the design's file ------------------------------------------------------------
choose_from_menu "$FILE_MENU" "$ROOT_ENTRIES" "$SAVE_AS_ENTRY"
synced
[ -s "$WORK/free2.txt" ] || fail "File > Save File As... wrote no free2.txt"
check_design "$WORK/free2.txt"
[ "$(title)" = "Tilvano: free2.txt" ] || fail "after Save As the title reads '$(title)'"
grep -q '^scripted save .* offering "testTess.txt"$' "$WORK/app.log" ||
    fail "the first Save As did not offer testTess.txt: $(grep '^scripted save' "$WORK/app.log")"
cp "$WORK/free2.txt" "$WORK/first.txt"
pass "File > Save File As... writes free2.txt and the title names it"

# ---- an oval, then Save --------------------------------------------------------------------
capture before_oval
pick_open_tool_mode 10
quick_drag 560 280 660 360
synced
changed_from oval before_oval || fail "the oval tool drew nothing"
choose_from_menu "$FILE_MENU" "$ROOT_ENTRIES" "$SAVE_ENTRY"
synced
file_differs "$WORK/free2.txt" "$WORK/first.txt" ||
    fail "File > Save File left free2.txt as it was (Save asked: $(grep '^scripted save' "$WORK/app.log" | tail -n 1))"
[ "$(saves_asked)" -eq 1 ] || fail "File > Save File asked for a file: $(grep '^scripted save' "$WORK/app.log" | tail -n 1)"
[ -e "$WORK/testTess.txt" ] && fail "a testTess.txt was written"
[ "$(title)" = "Tilvano: free2.txt" ] || fail "after Save the title reads '$(title)'"
pass "File > Save File writes free2.txt again without asking"

# ---- Save As offers the design's own name ---------------------------------------------------
choose_from_menu "$FILE_MENU" "$ROOT_ENTRIES" "$SAVE_AS_ENTRY"
synced
[ -s "$WORK/again.txt" ] || fail "the second File > Save File As... wrote nothing"
check_design "$WORK/again.txt"
grep '^scripted save ' "$WORK/app.log" | tail -n 1 | grep -q 'offering "free2.txt"$' ||
    fail "Save As offered another name than the design's: $(grep '^scripted save' "$WORK/app.log" | tail -n 1)"
cmp -s "$WORK/free2.txt" "$WORK/again.txt" || fail "Save and Save As wrote different designs"
pass "File > Save File As... offers free2.txt, and Save had written the design as it stands"

# ---- "Save Tile As..." keeps the design's file and writes a copy ----------------------------
# The design's file is again.txt now; a copy is kept to compare with.
cp "$WORK/again.txt" "$WORK/kept.txt"
asked=$(saves_asked)
capture before_second
pick_open_tool_mode 10
quick_drag 520 420 600 480
synced
changed_from second before_second || fail "the second oval drew nothing"
# shellcheck disable=SC2086
open_pane_click $SAVE_TILE_AS
synced
[ "$(saves_asked)" -eq $((asked + 1)) ] ||
    fail "\"Save Tile As...\" asked for no name (again.txt $(cmp -s "$WORK/again.txt" "$WORK/kept.txt" && echo kept || echo overwritten))"
last_save_asked | grep -q 'offering "again.txt"$' ||
    fail "\"Save Tile As...\" offered another name than the design's: $(last_save_asked)"
cmp -s "$WORK/again.txt" "$WORK/kept.txt" || fail "\"Save Tile As...\" wrote over again.txt"
[ -s "$WORK/copy.txt" ] || fail "\"Save Tile As...\" wrote no copy.txt"
[ "$(undo_top "$WORK/copy.txt")" = $(($(undo_top "$WORK/kept.txt") + 1)) ] ||
    fail "copy.txt does not hold the design with its second oval (undo top $(undo_top "$WORK/copy.txt"), again.txt $(undo_top "$WORK/kept.txt"))"
[ "$(title)" = "Tilvano: copy.txt" ] || fail "after \"Save Tile As...\" the title reads '$(title)'"
pass "\"Save Tile As...\" asks, offering again.txt, writes the edited design to copy.txt and leaves again.txt as it was"

# ---- File > Save then writes the copy, the titled file -----------------------------------------
cp "$WORK/copy.txt" "$WORK/copy_before.txt"
capture before_third
pick_open_tool_mode 10
quick_drag 700 420 780 480
synced
changed_from third before_third || fail "the third oval drew nothing"
choose_from_menu "$FILE_MENU" "$ROOT_ENTRIES" "$SAVE_ENTRY"
synced
[ "$(saves_asked)" -eq $((asked + 1)) ] || fail "File > Save File asked for a file: $(last_save_asked)"
file_differs "$WORK/copy.txt" "$WORK/copy_before.txt" || fail "File > Save File left copy.txt as it was"
[ "$(undo_top "$WORK/copy.txt")" = $(($(undo_top "$WORK/copy_before.txt") + 1)) ] ||
    fail "File > Save File wrote copy.txt without the third oval"
cmp -s "$WORK/again.txt" "$WORK/kept.txt" || fail "File > Save File wrote over again.txt"
pass "File > Save File then writes copy.txt without asking, and again.txt stays as it was"

running || fail "the program ended"
echo "PASS"
