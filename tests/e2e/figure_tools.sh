#!/usr/bin/env bash
# End-to-end test of the figure and closed shape tools on the free design
# screen (784 through TILVANO_START_COMMANDS, a test aid; the single key
# tile, the square (563..717, 288..441), with both panes open), drawn with
# real mouse drags:
#   - a closed polygon (8, a drag, then a third point pulled out of its
#     path in the select mode), an eye (tool mode 14) and a 4-fold pinwheel
#     (18) appear where they were dragged out, the polygon filled red; the
#     design is saved ("Save Tile As...", answered by the dialog script);
#   - a click without a drag in each of the modes 8, 9 and 14 to 21 leaves
#     the program running;
#   - the saved design opened with "Tools" (504) after it: the pinwheel's
#     pixels change between captures while the polygon's stay; no control
#     of the screen issues 504, so the start-up commands press it;
#   - opened with "Tools" pressed twice, the figures stand still, and
#     "Undo" pressed once for every step the file holds (the eye and the
#     pinwheel: a file's history begins after the polygon's change, which
#     it cannot undo) gives back the picture of the polygon alone exactly.
#
# usage: figure_tools.sh PATH_TO_TILVANO
# Boxes are kept as "x0 y0 x1 y1" and passed on as four words.
# shellcheck disable=SC2086
set -uo pipefail

BIN="$(readlink -f "${1:?usage: figure_tools.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

OPEN_COMMAND=751
TOOLS_COMMAND=504
UNDO_X=50 UNDO_Y=432
SAVE_AS_X=1175 SAVE_AS_Y=556
away() { xdotool mousemove --window "$WIN" 640 720; }
# changed_in A B X0 Y0 X1 Y1: pixels that differ inside the window box.
changed_in() { pixels diffin "$WORK/$1.ppm" "$WORK/$2.ppm" "$3" "$4" $(($5 - $3)) $(($6 - $4)); }

# The boxes the shapes are dragged across, each with a margin.
EYE="590 300 680 360"
WHEEL="390 110 570 290"
POLY="790 290 890 390"

# The window's title names the saved file, so it is found by its start.
WINDOW_TITLE='^Tilvano'
export TILVANO_START_COMMANDS=784
start_program "path:$WORK/design.txt"
away
capture_steady start

# ---- three shapes drawn with the mouse ---------------------------------------------
pick_open_tool_mode 8
quick_drag 800 300 880 380
# A drag gives the polygon its first two points; in the select mode a click
# selects it and a drag from the middle of its path pulls out a third.
pick_open_tool_mode 1
click_at 840 340
quick_drag 840 340 880 300
pick_open_tool_mode 14     # no handles in the picture
away
capture_steady polygon
pick_open_tool_mode 14
quick_drag 605 330 665 330
pick_open_tool_mode 18
quick_drag 480 200 540 200
away
capture_steady drawn
eye="$(changed_in start drawn $EYE)"
wheel="$(changed_in start drawn $WHEEL)"
poly="$(changed_in start drawn $POLY)"
echo "eye $eye, pinwheel $wheel, polygon $poly pixels"
[ "$eye" -ge 200 ] || fail "the eye changed only $eye pixels"
[ "$wheel" -ge 300 ] || fail "the pinwheel changed only $wheel pixels"
[ "$poly" -ge 1000 ] || fail "the closed polygon changed only $poly pixels"
[ "$(colour_in drawn 855 320 11 11 255 0 0)" -ge 100 ] || fail "the closed polygon is not filled in red"
pass "an eye, a 4-fold pinwheel and a closed polygon drawn with the mouse appear"

open_pane_click $SAVE_AS_X $SAVE_AS_Y  # "Save Tile As..."
wait_for_file "$WORK/design.txt" || fail "Save Tile As... wrote nothing"

# ---- a click without a drag in every figure and shape mode -----------------------------
x=900
for mode in 8 9 14 15 16 17 18 19 20 21; do
    pick_open_tool_mode "$mode"
    xdotool mousemove --window "$WIN" $x 600
    synced
    xdotool click 1
    running && synced
    running || fail "a click without a drag in tool mode $mode ended the program"
    x=$((x + 15))
done
capture clicked
running || fail "the program ended after the clicks"
pass "a click without a drag in modes 8, 9 and 14 to 21 left the program running"
stop_program

# ---- Tools sets the pinwheel turning -----------------------------------------------------
export TILVANO_START_COMMANDS=784,$OPEN_COMMAND,$TOOLS_COMMAND
start_program "path:$WORK/design.txt"
away
# The opened design drawn first, then two pictures twenty ticks of the
# program's clock apart: the pinwheel turns, the closed polygon does not.
synced
wait_frames 3
capture turning1
wait_ticks 20
synced
capture turning2
n="$(changed_in turning1 turning2 $WHEEL)"
[ "$n" -ge 100 ] || fail "with Tools on only $n pixels of the pinwheel changed between captures"
still="$(changed_in turning1 turning2 $POLY)"
[ "$still" -eq 0 ] || fail "the closed polygon changed $still pixels while the figures turned"
pass "Tools sets the pinwheel turning ($n of its pixels changed, the polygon stood)"
stop_program

# ---- pressed again, Tools stops them; Undo gives back the start ----------------------------
export TILVANO_START_COMMANDS=784,$OPEN_COMMAND,$TOOLS_COMMAND,$TOOLS_COMMAND
start_program "path:$WORK/design.txt"
away
capture_steady stopped
sleep 0.5
capture later
n="$(differing stopped later)"
[ "$n" -eq 0 ] || fail "with Tools pressed twice $n pixels still change"
n="$(changed_in drawn stopped $WHEEL)"
[ "$n" -le 50 ] || fail "the opened pinwheel differs from the drawn one in $n pixels"
pass "Tools pressed again stops the figures"
# The steps the file holds: its undo order's count, the two shapes drawn
# after the polygon's change.
steps="$(awk '/\/\/top, redo_top$/ {print $1}' "$WORK/design.txt")"
[ "${steps:-0}" -eq 2 ] || fail "the saved design holds ${steps:-no} steps, not the eye and the pinwheel"
for _ in $(seq "$steps"); do open_pane_click $UNDO_X $UNDO_Y; done
away
left="$(capture_settled undone polygon 0)"
[ "$left" -eq 0 ] || fail "after Undo $steps times $left pixels differ from the picture of the polygon alone"
pass "Undo $steps times gives back the picture of the polygon alone"

running || fail "the program ended"
echo "PASS"
