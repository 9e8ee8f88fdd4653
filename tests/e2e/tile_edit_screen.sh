#!/usr/bin/env bash
# End-to-end test of step 3 of the guided design, the tile edit screen, with
# real mouse and key events (xdotool):
#   - the screen shows the tool grid with the curved cell framed in red;
#   - a vertex of the key tile dragged moves the edge, and the Undo button
#     shows the count 1;
#   - Ctrl+Z, once the undo animation ran, gives back the start picture and
#     Ctrl+Y the dragged one;
#   - the sharp cell inserts a point on an edge, the scissors cell removes it;
#   - an interior colour picked recolours the copies;
#   - '~' shows the key tile alone (a neighbouring copy goes white) and back;
#   - border width 6 widens the outline.
#
# The test aid 799 opens the screen on the start-up C4C4C4C4 tile, the square
# (0.35, 0.35) .. (0.65, 0.65) in world units; in the 1280 x 730 window world
# (0, 0) is drawn at window pixel (384, 109), 512 pixels per unit, y downward.
# The widgets are laid out in centimetres, u = 28.35 pixels, from the
# window's right and bottom edges.
#
# usage: tile_edit_screen.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: tile_edit_screen.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"
export TILVANO_START_COMMANDS=799

to_window() { awk -v x="$1" -v y="$2" 'BEGIN{printf "%d %d\n", 384 + 512 * x + 0.5, 109 + 512 * y + 0.5}'; }
# cm_from_right X / cm_from_bottom Y: window pixels X (Y) centimetres from the far edge.
cm_from_right() { awk -v c="$1" 'BEGIN{printf "%d\n", 1280 - c * 28.3465 + 0.5}'; }
cm_from_bottom() { awk -v c="$1" 'BEGIN{printf "%d\n", 730 - c * 28.3465 + 0.5}'; }
click_at() {
    xdotool mousemove --window "$WIN" "$1" "$2"
    synced
    xdotool click 1
    synced
}
# The content only: everything above the band of buttons at the bottom.
content_differing() { pixels diffout "$WORK/$1.ppm" "$WORK/$2.ppm" 0 600 1280 130; }
nonwhite_box() { pixels nonwhite "$WORK/$1.ppm" "$2" "$3" "$4" "$5"; }
is_red() { read -r r g b < <(pixel "$1" "$2" "$3"); [ "$r" -ge 200 ] && [ "$g" -le 40 ] && [ "$b" -le 40 ]; }

start_program ""
read -r _ _ W H < <(geometry "$WIN")
[ "$W" = 1280 ] && [ "$H" = 730 ] || fail "window is ${W}x${H}, expected 1280x730"

# The tool grid: 2u cells from 9u left of the Undo button (10.43u from the
# right, 4.05u from the bottom).
GRID_X=$(cm_from_right 19.43)
GRID_Y=$(cm_from_bottom 4.05)
cell_x() { awk -v c="$1" -v x="$GRID_X" 'BEGIN{printf "%d\n", x + (c + 0.5) * 2 * 28.3465}'; }
# frame_x C: the left side of the red frame a selected cell C carries.
frame_x() { awk -v c="$1" -v x="$GRID_X" 'BEGIN{printf "%d\n", x + c * 2 * 28.3465 + 2.5}'; }
CELL_Y=$((GRID_Y + 28))
UNDO_X=$(cm_from_right 10.43)
# The undo count's rows of pixels at the button's right end, where its
# label does not reach.
COUNT_BOX="$((UNDO_X + 64)) $((GRID_Y + 22)) 10 4"

# A first press on nothing puts the help bubble away.
read -r NX NY < <(to_window 0.2 0.2)
click_at "$NX" "$NY"
capture_steady start
is_red start "$(frame_x 2)" "$CELL_Y" || fail "the curved cell has no red frame"
is_red start "$(frame_x 1)" "$CELL_Y" && fail "the sharp cell has a red frame"
pass "step 3 with its tool grid, the curved cell selected"

# ---- drag a vertex -------------------------------------------------------------
read -r VX VY < <(to_window 0.65 0.35)
read -r EX EY < <(to_window 0.65 0.5)
read -r DX DY < <(to_window 0.72 0.28)
[ "$(nonwhite_box start $COUNT_BOX)" -eq 0 ] || fail "a count on the Undo button before any edit"
drag_in_window "$VX" "$VY" "$DX" "$DY"
changed="$(capture_changed dragged start 1000)"
[ "$changed" -ge 1000 ] || fail "the drag changed only $changed pixels"
[ "$(pixel dragged "$EX" "$EY")" != "$(pixel start "$EX" "$EY")" ] || fail "the old edge at ($EX, $EY) is still drawn"
[ "$(nonwhite_box dragged $COUNT_BOX)" -gt 0 ] || fail "no count on the Undo button after the drag"
capture_steady dragged
pass "the drag moved the edge and the Undo button shows its count"

# ---- undo and redo ---------------------------------------------------------------
xdotool key ctrl+z
capture_settled undone start 0 >/dev/null
left="$(content_differing undone start)"
[ "$left" -eq 0 ] || fail "after Ctrl+Z $left pixels of the view differ from the start"
[ "$(nonwhite_box undone $COUNT_BOX)" -eq 0 ] || fail "the Undo count is still drawn after Ctrl+Z"
pass "Ctrl+Z gave back the start picture"
xdotool key ctrl+y
left="$(capture_settled redone dragged 0)"
[ "$left" -eq 0 ] || fail "after Ctrl+Y $left pixels differ from the dragged picture"
pass "Ctrl+Y gave back the dragged picture"

# ---- a point inserted with the sharp cell, removed with the scissors ---------------
click_at "$(cell_x 1)" "$CELL_Y"
capture_steady sharp
# The key tile's lower edge, straight down from a point inside the tile.
read -r PX PY < <(to_window 0.55 0.5)
steps="$(pixels reach "$WORK/sharp.ppm" "$PX" "$PY" 0 1)"
[ "$steps" -gt 0 ] || fail "no lower edge below ($PX, $PY)"
PY=$((PY + steps))
is_red sharp "$(frame_x 1)" "$CELL_Y" || fail "the sharp cell is not framed after its click"
click_at "$PX" "$PY"
xdotool mousemove --window "$WIN" 640 20
capture_steady inserted
[ "$(content_differing inserted sharp)" -gt 0 ] || fail "the sharp click on the edge drew no new point"
# A point's marker is white inside, where the edge was drawn before.
[ "$(pixel inserted "$PX" "$PY")" = "255 255 255" ] || fail "no point marker at ($PX, $PY)"
click_at "$(cell_x 3)" "$CELL_Y"
click_at "$PX" "$PY"
xdotool mousemove --window "$WIN" 640 20
capture_steady removed
left="$(content_differing removed sharp)"
[ "$left" -eq 0 ] || fail "after the scissors $left pixels of the view differ from before the point"
pass "the sharp cell inserted a point, the scissors removed it"

# ---- an interior colour ---------------------------------------------------------------
# A box of copies far from the key tile, left of the unit square.
FAR="40 45 200 150"
[ "$(nonwhite_box removed $FAR)" -lt 2000 ] || fail "the copies are coloured before any pick"
# The palette's title bar lies centred under "Interior"; its cells pop up above.
read -r IX < <(cm_from_right 22.11)
IY=$(($(cm_from_bottom 4) + 14))
drag_in_window "$IX" "$IY" "$((IX - 120))" "$((IY - 200))"
xdotool mousemove --window "$WIN" 640 20
capture_steady coloured
[ "$(nonwhite_box coloured $FAR)" -ge 25000 ] || fail "the picked colour did not fill the copies"
pass "an interior colour recoloured the copies"

# ---- the key tile alone and back ---------------------------------------------------------
xdotool key asciitilde
capture_steady alone
[ "$(nonwhite_box alone $FAR)" -eq 0 ] || fail "the copies far from the key tile are still drawn after '~'"
xdotool key asciitilde
capture_steady again
left="$(content_differing again coloured)"
[ "$left" -eq 0 ] || fail "after '~' twice $left pixels of the view differ"
pass "'~' showed the key tile alone and the tessellation again"

# ---- border width 6 -----------------------------------------------------------------------
# The width chooser's title bar shows between "Border" and "Interior"; its six
# rows (widths 0, 1, 2, 3, 4, 6) pop up above it, the widest lowest.
TX=$(cm_from_right 23.43)
TY=$(($(cm_from_bottom 3.33) - 9))
black_far() { pixels black "$WORK/$1.ppm" 40 45 500 500; }
before="$(black_far again)"
drag_in_window "$TX" "$TY" "$TX" "$((TY - 24))"
xdotool mousemove --window "$WIN" 640 20
capture_steady wide
after="$(black_far wide)"
[ "$after" -ge $((before * 2)) ] || fail "border width 6 drew $after outline pixels against $before"
pass "border width 6 widened the outlines ($before -> $after black pixels)"

running || fail "the program ended"
echo "PASS"
