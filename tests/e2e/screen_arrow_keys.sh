#!/usr/bin/env bash
# End-to-end test of the arrow keys on the full-window screens, with real
# key presses (xdotool), each screen's design saved through File > Save As...
# before and after its arrows and compared byte for byte:
#   - on the tile edit screen, with a vertex dragged, Right goes to the art
#     edit screen with the edited tile;
#   - on the art edit screen Up and Down keep the design, Right goes on to
#     the animation screen;
#   - on the animation screen (a design, not a slide show) Right, Up and Down
#     change nothing;
#   - on the morph editor Up and Down change nothing and Left goes back;
#   - the saved design still goes back to its art with 'p' ("Previous");
#   - on the laser-cut screen the arrows move the layout, not the design;
#   - in the game (the art edit screen's 'K') Right shows the next level and
#     Left level 1 again.
#
# The test aid 799 opens the tile edit screen on the start-up C4C4C4C4 tile,
# the square (0.35, 0.35) .. (0.65, 0.65) in world units; in the 1280 x 730
# window world (0, 0) is drawn at window pixel (384, 109), 512 pixels per
# unit, y downward.  The screens' buttons lie in the band below y = 600.
#
# usage: screen_arrow_keys.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: screen_arrow_keys.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"
export TILVANO_START_COMMANDS=799

POSITIONS="$(dirname "$BIN")/isometry_positions"
[ -x "$POSITIONS" ] || fail "no $POSITIONS"
"$POSITIONS" 2>/dev/null | grep -E '^(cell0|target) ' >"$WORK/positions" || fail "isometry_positions found no level 1"
while read -r name x y; do
    printf -v "${name^^}_X" '%s' "$x"
    printf -v "${name^^}_Y" '%s' "$y"
done <"$WORK/positions"

# cm X: X centimetres in whole pixels.
cm() { awk -v c="$1" 'BEGIN{printf "%d\n", c * 28.3465 + 0.5}'; }
to_window() { awk -v x="$1" -v y="$2" 'BEGIN{printf "%d %d\n", 384 + 512 * x + 0.5, 109 + 512 * y + 0.5}'; }
# Pixels of the button band (which tells the screens apart) that differ.
band_differing() { pixels diffin "$WORK/$1.ppm" "$WORK/$2.ppm" 0 600 1280 130; }
# band_until NAME REFERENCE: captures NAME once the program has settled;
# prints the number of band pixels that differ from REFERENCE.
band_until() {
    capture_steady "$1"
    band_differing "$2" "$1"
}
# expect_band NAME REFERENCE ge|le N WHAT: band_until, failing with WHAT.
expect_band() {
    local n
    n="$(band_until "$1" "$2")"
    [ "$n" -"$3" "$4" ] || fail "$5 ($n band pixels differ)"
}
keys() {
    for k in "$@"; do
        xdotool key "$k"
        synced
    done
}
# save_as NAME: File > Save As... (a press on the menu's title, a drag to its
# third entry, a release); the dialog script answers with $WORK/NAME.
FILE_X=$(cm 2) FILE_Y=$(cm 0.6) ENTRY_X=$(cm 5)
ENTRY_YS="$(cm 1.6) $(cm 2.6) $(cm 3.6)"
save_as() {
    xdotool mousemove --window "$WIN" "$FILE_X" "$FILE_Y"
    synced
    xdotool mousedown 1
    synced
    for y in $ENTRY_YS; do
        xdotool mousemove --window "$WIN" "$ENTRY_X" "$y"
        synced
    done
    xdotool mouseup 1
    wait_for_file "$WORK/$1.txt" || fail "File > Save As... wrote no $1.txt"
    xdotool mousemove --window "$WIN" 640 400
    synced
}
same_design() { cmp -s "$WORK/edited.txt" "$WORK/$1.txt" || fail "$2: the design saved as $1.txt differs from the edited one"; }

start_program "path:$WORK/edited;path:$WORK/art;path:$WORK/art_keys;path:$WORK/animation;path:$WORK/morph;path:$WORK/laser"

# ---- the tile edit screen: a vertex dragged, then Right ----------------------------------
read -r NX NY < <(to_window 0.2 0.2)
click_at "$NX" "$NY"   # puts the help bubble away
capture_steady start
read -r VX VY < <(to_window 0.65 0.35)
read -r DX DY < <(to_window 0.72 0.28)
drag_in_window "$VX" "$VY" "$DX" "$DY"
changed="$(capture_changed dragged start 1000)"
[ "$changed" -ge 1000 ] || fail "the drag changed only $changed pixels"
save_as edited
capture tile_edit
keys Right
expect_band art tile_edit ge 2000 "Right did not leave the tile edit screen"
save_as art
same_design art "Right on the tile edit screen"
pass "Right on the tile edit screen goes to the art edit screen with the edited tile"

# ---- the art edit screen: Up and Down, then Right ------------------------------------------
capture art
keys Up Down
save_as art_keys
same_design art_keys "Up and Down on the art edit screen"
capture art_again
[ "$(band_differing art art_again)" -le 50 ] || fail "Up or Down left the art edit screen"
keys Right
expect_band animation art ge 2000 "Right did not leave the art edit screen"
pass "on the art edit screen Up and Down keep the design and Right goes to the animation screen"

# ---- the animation screen: Right, Up and Down change nothing ---------------------------------
# (Its tessellation grows all the time: the buttons tell the screen.)
keys Right Up Down
expect_band animation_after animation le 50 "Right, Up or Down changed the animation screen's buttons"
save_as animation
same_design animation "Right, Up and Down on the animation screen"
pass "the animation screen keeps its design under Right, Up and Down"

# ---- the morph editor: Up and Down change nothing, Left goes back -----------------------------
keys 8
expect_band morph animation_after ge 2000 "'8' did not show the morph editor"
keys Up Down Left
expect_band back animation_after le 50 "Left on the morph editor did not go back to the animation screen"
save_as morph
same_design morph "Up, Down and Left on the morph editor"
pass "the morph editor keeps the design under Up and Down, and Left goes back"

# ---- a saved design of the flow goes back to its art -------------------------------------------
keys p
expect_band art_back art le 50 "'p' after saving did not go back to the art edit screen"
pass "'p' on the animation screen still goes back to the saved design's art"

# ---- the laser-cut screen: the arrows move the layout --------------------------------------------
keys n
expect_band laser art_back ge 2000 "'n' did not show the laser-cut screen"
capture_steady laser
keys Right Right Right Down Down Down
n="$(capture_changed laser_moved laser 500)"
[ "$n" -ge 500 ] || fail "the arrows did not move the laser layout ($n pixels changed)"
save_as laser
same_design laser "the arrows on the laser-cut screen"
pass "the laser-cut screen's arrows move the layout and keep the design"

# ---- the game: Right and Left change level ----------------------------------------------------------
keys p p K   # back to the animation screen, to the art edit screen, the game
level1() { [ "$(pixel "$1" "$CELL0_X" "$CELL0_Y")" = "0 0 0" ] && [ "$(pixel "$1" "$TARGET_X" "$TARGET_Y")" = "255 255 255" ]; }
budget_157=$(deadline "$SETTLE_BUDGET")
while before "$budget_157"; do
    capture game
    level1 game && break
    sleep 0.1
done
level1 game || fail "the game did not open at level 1"
keys Right
n="$(capture_changed level2 game 2000)"
[ "$n" -ge 2000 ] || fail "Right in the game did not show another level ($n pixels changed)"
keys Left
budget_168=$(deadline "$SETTLE_BUDGET")
while before "$budget_168"; do
    capture level1_again
    level1 level1_again && break
    sleep 0.1
done
level1 level1_again || fail "Left in the game did not go back to level 1"
pass "in the game Right shows the next level and Left level 1 again"

stop_program
