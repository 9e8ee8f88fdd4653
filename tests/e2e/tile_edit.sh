#!/usr/bin/env bash
# End-to-end test of reshaping the tile in the designer's window, with real
# mouse and key events (xdotool):
#   - a vertex of the key tile dragged with the left button moves, and the
#     tessellation follows: the old place of the tile's edge is cleared and
#     the vertex's marker shows where the drag left it;
#   - Ctrl+Z undoes the drag (animated) and the picture comes back to what it
#     was; Ctrl+Y redoes it and the dragged picture comes back.
#
# The designer opens on the tessellation of a C4C4C4C4 tile, the square from
# (0.35, 0.35) to (0.65, 0.35), (0.65, 0.65) and (0.35, 0.65) in world units,
# ready for tile edits.  In the 1280 x 730 window world (0, 0) is drawn at
# window pixel (384, 109) counted from the top-left, at 512 pixels per world
# unit, world y growing downward.
#
# usage: tile_edit.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: tile_edit.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"
# The free design screen, showing the start-up tile's tessellation.
export TILVANO_START_COMMANDS=784,706

# to_window X Y: the window pixel of a world point ("px py").
to_window() { awk -v x="$1" -v y="$2" 'BEGIN{printf "%d %d\n", 384 + 512 * x + 0.5, 109 + 512 * y + 0.5}'; }

# is_white NAME X Y
is_white() { [ "$(pixel "$1" "$2" "$3")" = "255 255 255" ]; }
# drawn_around NAME X Y: how many pixels of the 9 x 9 box about (X, Y) are
# not white (a vertex marker is white inside).
drawn_around() { pixels nonwhite "$WORK/$1.ppm" $(($2 - 4)) $(($3 - 4)) 9 9; }

start_program ""
read -r _ _ W H < <(geometry "$WIN")
[ "$W" = 1280 ] && [ "$H" = 730 ] || fail "window is ${W}x${H}, expected 1280x730"

# The vertex to drag, the middle of the edge it starts (the tile's right
# edge, x = 0.65), and where the vertex is dropped.
read -r VX VY < <(to_window 0.65 0.35)
read -r EX EY < <(to_window 0.65 0.5)
read -r DX DY < <(to_window 0.72 0.28)

pick_tool_mode 2
capture_steady start
is_white start "$EX" "$EY" && fail "the key tile's right edge is not drawn at ($EX, $EY)"
[ "$(drawn_around start "$DX" "$DY")" -eq 0 ] || fail "($DX, $DY) is not blank before the drag"
pass "start-up tessellation drawn, key tile edge at ($EX, $EY)"

# ---- drag the vertex -------------------------------------------------------
drag_in_window "$VX" "$VY" "$DX" "$DY"
running || fail "the program ended during the drag"

changed="$(capture_changed dragged start 1000)"
[ "$changed" -ge 1000 ] || fail "the drag changed only $changed pixels"
[ "$(pixel dragged "$EX" "$EY")" != "$(pixel start "$EX" "$EY")" ] ||
    fail "the tile's old edge at ($EX, $EY) is still drawn after the drag"
[ "$(drawn_around dragged "$DX" "$DY")" -ge 10 ] ||
    fail "nothing is drawn where the vertex was dropped ($DX, $DY)"
pass "dragging the vertex reshaped the tessellation ($changed pixels changed)"

# ---- undo and redo -----------------------------------------------------------
xdotool key ctrl+z
left="$(capture_settled undone start 0)"
[ "$left" -eq 0 ] || fail "after Ctrl+Z $left pixels still differ from the start"
[ "$(pixel undone "$EX" "$EY")" = "$(pixel start "$EX" "$EY")" ] || fail "the edge did not come back"
[ "$(drawn_around undone "$DX" "$DY")" -eq 0 ] || fail "the dropped vertex is still drawn after Ctrl+Z"
pass "Ctrl+Z brought the tile back"

xdotool key ctrl+y
left="$(capture_settled redone dragged 0)"
[ "$left" -eq 0 ] || fail "after Ctrl+Y $left pixels differ from the dragged picture"
pass "Ctrl+Y redid the drag"

running || fail "the program ended"
echo "PASS"
