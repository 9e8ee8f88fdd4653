#!/usr/bin/env bash
# End-to-end test of the text tool and the interior trace on the free design
# screen (784 through TILVANO_START_COMMANDS, a test aid; the single key
# tile, the square (563..717, 288..441), with both panes open), with real
# mouse drags:
#   - a drag in tool mode 20 shows the "Hello World" strokes in the paint
#     colour (red);
#   - a Shift drag in mode 20 shows a line traced a little inside the tile's
#     outline: red just inside each side, nothing new outside;
#   - between two lines (mode 5), the drawing is saved with File > Save
#     File As... (answered by the dialog script) and opened at the next
#     start: the text and both lines come back as drawn, the trace (whose
#     record the file skips) does not, and "Undo" three times gives back
#     the start picture (the undo order holds no step for the trace).
#
# usage: text_trace.sh PATH_TO_TILVANO
# Boxes are kept as "x0 y0 x1 y1" and passed on as four words.
# shellcheck disable=SC2086
set -uo pipefail

BIN="$(readlink -f "${1:?usage: text_trace.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

OPEN_COMMAND=751
SAVE_AS_ENTRY=1
away() { xdotool mousemove --window "$WIN" 640 720; }
changed_in() { pixels diffin "$WORK/$1.ppm" "$WORK/$2.ppm" "$3" "$4" $(($5 - $3)) $(($6 - $4)); }
red_in() { colour_in "$1" "$2" "$3" $(($4 - $2)) $(($5 - $3)) 255 0 0; }

# The tile's outline and the bands 2..8 pixels inside and outside it, side
# by side: top, bottom, left, right (x0 y0 x1 y1).
TILE="563 288 717 441"
INSIDE=("575 290 705 296" "575 433 705 439" "565 300 571 430" "709 300 715 430")
OUTSIDE=("575 280 705 286" "575 443 705 449" "555 300 561 430" "719 300 725 430")
TEXT="380 470 900 620"

WINDOW_TITLE='^Tilvano'
export TILVANO_START_COMMANDS=784
start_program "path:$WORK/design.txt"
away
capture_steady start

# ---- a line, the text, the trace and a line ------------------------------------------
pick_open_tool_mode 5
quick_drag 250 660 400 660
pick_open_tool_mode 20
quick_drag 420 540 620 540
away
capture_steady text
n="$(red_in text $TEXT)"
[ "$n" -ge 100 ] || fail "the text drag gave only $n red pixels"
[ "$(red_in start $TEXT)" -eq 0 ] || fail "red where the text goes before it was drawn"
pass "a text tool drag shows the Hello World strokes ($n red pixels)"

pick_open_tool_mode 20
drag_with_key shift 600 330 680 400
away
capture_steady trace
for band in "${INSIDE[@]}"; do
    n="$(red_in trace $band)"
    [ "$n" -ge 20 ] || fail "only $n red pixels just inside the outline at ($band)"
done
for band in "${OUTSIDE[@]}"; do
    n="$(changed_in text trace $band)"
    [ "$n" -eq 0 ] || fail "the trace changed $n pixels just outside the outline at ($band)"
done
pass "a Shift drag shows the trace a little inside the tile's outline"

pick_open_tool_mode 5
quick_drag 880 660 1030 660
away
capture_steady drawn

choose_from_menu $FILE_MENU $ROOT_ENTRIES $SAVE_AS_ENTRY
wait_for_file "$WORK/design.txt" || fail "File > Save File As... wrote nothing"
grep -qx "Hello World" "$WORK/design.txt" || fail "the saved file holds no text record"
pass "File > Save File As... wrote the drawing"
stop_program

# ---- opened: the text and the lines, no trace -----------------------------------------------
export TILVANO_START_COMMANDS=784,$OPEN_COMMAND
start_program "path:$WORK/design.txt"
away
capture_steady opened
read -r x0 y0 x1 y1 <<<"$TILE"
n="$(differing_outside drawn opened $((x0 - 10)) $((y0 - 10)) $((x1 - x0 + 21)) $((y1 - y0 + 21)))"
[ "$n" -eq 0 ] || fail "away from the tile the opened drawing differs from the saved one in $n pixels"
n="$(red_in opened $TEXT)"
[ "$n" -ge 100 ] || fail "the opened drawing shows only $n red pixels of the text"
for band in "${INSIDE[@]}"; do
    n="$(changed_in text opened $band)"
    [ "$n" -eq 0 ] || fail "the opened drawing has $n pixels of a trace at ($band)"
done
pass "opened, the text and both lines come back as drawn and the trace is dropped"
for _ in 1 2 3; do open_pane_click 50 432; done  # "Undo"
away
left="$(capture_settled undone start 0)"
[ "$left" -eq 0 ] || fail "after Undo three times $left pixels differ from the start picture"
pass "the undo order read with them takes back the three tools"

running || fail "the program ended"
echo "PASS"
