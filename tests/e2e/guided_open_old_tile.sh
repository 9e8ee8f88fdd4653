#!/usr/bin/env bash
# End-to-end test of Open on the guided screens with a tile file of an
# earlier tile program, driven with real clicks and keys (no start-up aid;
# the file dialogs answered by the dialog script):
#   - the main menu's "Open Tile..." given the earlier program's file shows
#     its tile with its art on the animation screen in design mode, the
#     title naming no file, and no message refuses it;
#   - the tile turned on the tile edit screen ('A', 'p', 'r'), File > Save
#     asks for a name (offering "testTess.txt") and writes a design of the
#     tile's type with its art picture; the earlier file keeps its bytes;
#   - 'o' on the tile edit screen opens the earlier file again onto the
#     animation screen, the title again naming no file.
#
# The screens are laid out in centimetres, u = 28.35 pixels, in the 1280 x
# 730 window.
#
# usage: guided_open_old_tile.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: guided_open_old_tile.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=guided_session.bash
source "$HERE/guided_session.bash"

# ---- the earlier program's file ------------------------------------------------------
# A TTTT square in file units (0..256 to the world's 0..1) whose art is
# white with a block of palette index 35 (6F2D18) over the tile.
python3 "$HERE/old_tile_file.py" "$WORK/old.tile" --block 35
cp "$WORK/old.tile" "$WORK/old.copy"

# The animation screen in design mode: "Output Screen" (4.75u by 1.25u from
# R - 13.64u, bottom - 1.9u) drawn white, no slide-show button where "Start
# Slide Show" would stand (its place in the frame's colour), and the art's
# colour over the tessellation in the content.
OUTPUT_X=$(($(from_right 13.64) + 5))
OUTPUT_Y=$(($(from_bottom 1.9) + 5))
SLIDES_X=$(from_right 14.5)
SLIDES_Y=$(from_bottom 1.05)
art_pixels() { count_near "$1" 100 60 1080 560 111 45 24 20; }
shows_old_tile() {
    shot "$1" &&
        rgb_near "$1" "$OUTPUT_X" "$OUTPUT_Y" 255 255 255 0 &&
        rgb_near "$1" "$SLIDES_X" "$SLIDES_Y" 102 76 178 14 &&
        [ "$(art_pixels "$1")" -gt 5000 ]
}
refused() { grep -q 'does not appear to be a Tilvano file' "$WORK/app.log"; }

start_program "path:$WORK/old.tile;path:$WORK/imported;path:$WORK/old.tile"
read -r _ _ W H < <(geometry "$WIN")
[ "$W" = 1280 ] && [ "$H" = 730 ] || fail "window is ${W}x${H}, expected 1280x730"

# ---- 1. "Open Tile..." on the main menu -------------------------------------------------
# The dialog is answered while the press is handled: once the program has
# caught up, a refusal has been said.
press "$(from_right 3.41)" "$(from_bottom 3.53)"
refused && fail "Open refused the earlier program's file: $(grep '^scripted message' "$WORK/app.log" | tail -n 1)"
settled_shows "the tile's art on the animation screen in design mode" shows_old_tile opened
[ "$(title)" = "Tilvano" ] || fail "after opening the earlier file the title reads '$(title)'"
pass "\"Open Tile...\" shows the earlier program's tile with its art on the animation screen ($(art_pixels opened) pixels)"

# ---- 2. a turn, then Save asks for a name -----------------------------------------------
xdotool key --window "$WIN" A
settle
xdotool key --window "$WIN" p
settle
shot unturned
xdotool key --window "$WIN" r
settle
shot turned
[ "$(differing unturned turned)" -gt 1000 ] || fail "'r' on the tile edit screen did not turn the tile"
choose_from_screens_file_menu 1
wait_for_file "$WORK/imported.txt" || fail "File > Save wrote no imported.txt (asked: $(grep -c '^scripted save' "$WORK/app.log"))"
grep -q '^scripted save .* offering "testTess.txt"$' "$WORK/app.log" ||
    fail "Save did not ask for a name: $(grep '^scripted save' "$WORK/app.log")"
cmp -s "$WORK/old.tile" "$WORK/old.copy" || fail "Save wrote over the earlier program's file"
[ "$(sed -n 4p "$WORK/imported.txt")" = "4010 //tile type" ] ||
    fail "imported.txt holds another tile: $(sed -n 4p "$WORK/imported.txt")"
grep -qx '256 256' "$WORK/imported.txt" || fail "imported.txt holds no 256 x 256 art picture"
wait_for_title "Tilvano: imported.txt" || fail "after Save the title reads '$(title)'"
pass "File > Save asks for a name and writes the tile with its art; the earlier file keeps its bytes"

# ---- 3. 'o' on the tile edit screen -------------------------------------------------------
xdotool key --window "$WIN" o
synced
refused && fail "'o' refused the earlier program's file"
settled_shows "the earlier program's tile on the animation screen after 'o'" shows_old_tile reopened
[ "$(title)" = "Tilvano" ] || fail "after 'o' the title reads '$(title)'"
cmp -s "$WORK/old.tile" "$WORK/old.copy" || fail "the earlier program's file changed"
pass "'o' on the tile edit screen opens the earlier file onto the animation screen, naming no file"

running || fail "the program ended"
echo "PASS"
