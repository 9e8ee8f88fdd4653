#!/usr/bin/env bash
# End-to-end test of the free design screen's moves, resizes and recolours
# as undo steps, with real mouse and key events: a filled circle (tool
# mode 10) is drawn in the key tile, selected by a click on its edge,
# dragged by its edge, stretched by its lower right handle (outside the
# box's corner by an eighth of a centimetre) and given a colour from the
# tools pane's palette.  Ctrl+Z takes back each of these alone, then the
# circle, and Ctrl+Y gives each back in turn, every picture as it was
# before and after its step.  The pictures are taken in the tile-point mode
# (2), where no handles show.
#
# In the 1280 x 730 window the key tile is the square (563..717,
# 288..441); the colour swatch lies at (76..132, 28..85), its palette
# dropping from it.
#
# usage: tool_change_undo.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: tool_change_undo.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

export TILVANO_START_COMMANDS=784
start_program ""
read -r _ _ W H < <(geometry "$WIN")
[ "$W" = 1280 ] && [ "$H" = 730 ] || fail "window is ${W}x${H}, expected 1280x730"
pick_open_tool_mode 2
capture_steady start

pick_open_tool_mode 10
quick_drag 590 330 650 390
pick_open_tool_mode 2
capture_steady circle
[ "$(differing start circle)" -ge 1000 ] || fail "no filled circle was drawn"
pick_open_tool_mode 1
xdotool mousemove --window "$WIN" 591 360
synced
xdotool click 1
synced
drag_in_window 591 360 611 375
pick_open_tool_mode 2
capture_steady moved
pick_open_tool_mode 1
drag_in_window 673 408 693 423
pick_open_tool_mode 2
capture_steady resized
pick_open_tool_mode 1
# The palette drops from the colour swatch; the release picks a cell.
xdotool mousemove --window "$WIN" 104 56
synced
xdotool mousedown 1
synced
xdotool mousemove --window "$WIN" 60 200
synced
xdotool mousemove --window "$WIN" 62 202
synced
xdotool mouseup 1
synced
pick_open_tool_mode 2
capture_steady recoloured
steps=(start circle moved resized recoloured)
for i in 1 2 3 4; do
    [ "$(differing "${steps[$((i - 1))]}" "${steps[$i]}")" -ge 300 ] || fail "the ${steps[$i]} picture hardly differs from the one before"
done
for i in 4 3 2 1; do
    xdotool key ctrl+z
    left="$(capture_settled back$i "${steps[$((i - 1))]}" 0)"
    [ "$left" -eq 0 ] || fail "Ctrl+Z after the ${steps[$i]} picture left $left pixels differing from the ${steps[$((i - 1))]} one"
done
for i in 1 2 3 4; do
    xdotool key ctrl+y
    left="$(capture_settled again$i "${steps[$i]}" 0)"
    [ "$left" -eq 0 ] || fail "Ctrl+Y number $i left $left pixels differing from the ${steps[$i]} picture"
done
pass "Ctrl+Z took back the recolour, the resize, the move and the circle one by one; Ctrl+Y gave each back"

running || fail "the program ended"
echo "PASS"
