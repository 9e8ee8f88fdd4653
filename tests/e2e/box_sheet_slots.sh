#!/usr/bin/env bash
# End-to-end test of the box face sheet of a hexagon, with the program's
# own controls only (real clicks, no start-up commands): the main menu's
# button opens the explorer, the hexagon's box picks its first type,
# "Edit This Tile" opens the free design screen, and the right button's
# File > "Write Laser Cutter File..." writes the first wall's sheet under
# the name the dialog script gives.  The sheet is valid SVG 1.1 and passes
# svg_sheet_check.py --box-face: every cut of the patch lies inside the
# face's outline and none runs through one of the wall's slots, where the
# face has no material.  (The hexagons along the wall's floor edge lie
# across the slots.)
#
# The explorer is laid out in centimetres, u = 28.35 pixels, in the 1280 x
# 730 window.
#
# usage: box_sheet_slots.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: box_sheet_slots.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"
# shellcheck source=explorer_route.bash
source "$HERE/explorer_route.bash"
unset TILVANO_START_COMMANDS

DTD=/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-SVG11-20110816/svg11.dtd
BOX_SHEET_ENTRY=4

read -r MENU_X MENU_Y POLY_X _ _ _ _ _ EDIT_X EDIT_Y _ < <(explorer_places)
# The explorer's polygon boxes stand one above the other, k high and u
# apart from half a u below the top: the hexagon's is the fourth.
HEX_Y=$(awk 'BEGIN{u = 28.3465; k = (730 - 4 * u) / 4; printf "%d", 0.5 * u + 3 * (k + u) + k / 2}')
explorer_shown() { [ "$(pixel "$1" 4 4)" = "127 127 127" ] || [ "$(pixel "$1" 4 4)" = "128 128 128" ]; }

start_program "path:$WORK/box.svg"
click_at "$MENU_X" "$MENU_Y"
synced
capture explorer
explorer_shown explorer || fail "the main menu's button did not open the explorer"
click_at "$POLY_X" "$HEX_Y"
synced
capture hexagon
[ "$(differing explorer hexagon)" -ge 2000 ] || fail "the hexagon's box picked no other type"
click_at "$EDIT_X" "$EDIT_Y"
settle
capture design
[ "$(pixel design 640 4)" = "255 255 255" ] || fail "'Edit This Tile' did not leave the explorer"
read -r _ _ TW TH < <(tile_outline_box design)
[ "$TW" -gt 60 ] && [ "$TH" -gt 60 ] || fail "no tile outline on the design screen (${TW}x${TH})"
pass "the explorer's hexagon, then 'Edit This Tile': the free design screen with the tile"

choose_from_menu "$FILE_MENU" "$ROOT_ENTRIES" "$BOX_SHEET_ENTRY"
wait_for_file "$WORK/box.svg" || fail "File > Write Laser Cutter File... wrote no sheet: $(tail -n 5 "$WORK/app.log")"
xmllint --noout --nonet --dtdvalid "$DTD" "$WORK/box.svg" || fail "the sheet is not valid SVG 1.1"
grep -q 'stroke="#00ffff"' "$WORK/box.svg" || fail "the wall's slots are missing"
out="$(python3 "$HERE/svg_sheet_check.py" --box-face "$WORK/box.svg" 2>&1)" || fail "$out"
pass "the hexagon's box face sheet: valid, every cut of the patch inside the face's outline and clear of its slots"
