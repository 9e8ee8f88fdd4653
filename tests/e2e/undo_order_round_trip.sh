#!/usr/bin/env bash
# End-to-end test of a design's order of steps through the guided screens'
# Open and Save As, with real mouse and key events:
#   - on the free design screen (784, the single key tile) tile and paint
#     steps alternate: a vertex dragged, a rectangle drawn, another vertex
#     dragged, another rectangle; File > Save File As... writes A.txt, whose
#     undo order reads 1 2 1 2 (1 a tile step, 2 a paint step), with two
#     tile edits and two tools;
#   - "Main Menu" leads to the guided screens; their File > Open... reads
#     A.txt and their File > Save As... writes B.txt: the same bytes (a save
#     that rebuilt the order as every tile step before every paint step,
#     1 1 2 2, differs here);
#   - a second run opens B.txt on the free design screen and presses Ctrl+Z
#     four times, saving after each press: the step made last goes first,
#     the orders left read 1 2 1, 1 2, 1 and nothing, with the tile edits
#     and tools that are left (2 and 1, 1 and 1, 1 and 0, none);
#   - in the same run two rectangles are drawn and the first one moved:
#     Ctrl+Z takes back the move alone and Ctrl+Y gives it again; a third
#     rectangle drawn, saved as D.txt (whose history begins after the move:
#     the third rectangle's step alone, a file holding no move) and opened
#     again, Ctrl+Z takes back the third rectangle and nothing more.
# The guided screens lead back to the free design screen only through the
# explorer, which brings a tile of its own: the program is started again.
#
# In the 1280 x 730 window world (0, 0) is drawn at window pixel (384, 109)
# counted from the top-left, at 512 pixels per world unit; the key tile is
# the square (563..717, 288..441).  The guided screens' menu bar is laid out
# in centimetres (u = 28.35 pixels): "File" at (2u, 0.6u), its entries one u
# apart from 1.6u down.
#
# usage: undo_order_round_trip.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: undo_order_round_trip.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"
# The title names the file last saved or opened.
WINDOW_TITLE='^Tilvano'
export TILVANO_START_COMMANDS=784

SAVE_AS_ENTRY=1
OPEN_ENTRY=2
MAIN_MENU_X=1175 MAIN_MENU_Y=645
SCREENS_OPEN_ENTRY=0
SCREENS_SAVE_AS_ENTRY=2

away() { xdotool mousemove --window "$WIN" 1200 700; }

# vertex_drag X0 Y0 X1 Y1: a key tile point dragged between world points.
vertex_drag() {
    local ax ay bx by
    read -r ax ay < <(to_window "$1" "$2")
    read -r bx by < <(to_window "$3" "$4")
    pick_open_tool_mode 2
    drag_in_window "$ax" "$ay" "$bx" "$by"
}

# rectangle X0 Y0 X1 Y1: a wire rectangle (tool mode 7) dragged out in
# window pixels.
rectangle() {
    pick_open_tool_mode 7
    quick_drag "$@"
}

# steps FILE -> "ORDER|TILE|TOOLS": the kinds of the saved order of steps
# (the lines after the one ending in "//top, redo_top"), the tile record's
# undo top (its edits not undone) and the number of paint tools.
steps() {
    awk '/\/\/undo top$/ { tile = $1 }
         /\/\/num fixed colors$/ { n = $1 + 1; while (n-- > 0) getline; getline; tools = $1 }
         /\/\/top, redo_top$/ { k = $1; order = ""
                                for (i = 0; i < k; i++) { getline; order = order (i ? " " : "") $1 } }
         END { print order "|" tile "|" tools }' "$1"
}

# ---- run 1: the free design screen, steps of both kinds ----------------------------------
start_program "path:$WORK/A.txt;path:$WORK/A.txt;path:$WORK/B.txt"
read -r _ _ W H < <(geometry "$WIN")
[ "$W" = 1280 ] && [ "$H" = 730 ] || fail "window is ${W}x${H}, expected 1280x730"

# The program takes the events in order: each step is made before the next
# press, and the saved file tells which were made.
vertex_drag 0.65 0.35 0.72 0.28
rectangle 590 320 650 380
vertex_drag 0.35 0.35 0.3 0.3
rectangle 620 340 690 410
away
choose_from_menu $FILE_MENU $ROOT_ENTRIES $SAVE_AS_ENTRY
wait_for_file "$WORK/A.txt" || fail "File > Save File As... wrote no A.txt"
got="$(steps "$WORK/A.txt")"
[ "$got" = "1 2 1 2|2|2" ] || fail "A.txt keeps order|tile edits|tools '$got', not '1 2 1 2|2|2'"
pass "the free design screen saved two tile edits, two tools and the order made: 1 2 1 2"

# ---- the guided screens: Open... A.txt, Save As... B.txt -----------------------------------
capture design
open_pane_click $MAIN_MENU_X $MAIN_MENU_Y
away
# The main menu's slides keep growing: no still picture to wait for.
n="$(capture_changed_moving menu design 20000)"
[ "$n" -ge 20000 ] || fail "'Main Menu' changed only $n pixels"
choose_from_screens_file_menu $SCREENS_OPEN_ENTRY
wait_for_title "Tilvano: A.txt" || fail "the guided screens' File > Open... did not open A.txt (title '$(title)')"
choose_from_screens_file_menu $SCREENS_SAVE_AS_ENTRY
wait_for_file "$WORK/B.txt" || fail "the guided screens' File > Save As... wrote no B.txt"
cmp "$WORK/A.txt" "$WORK/B.txt" >&2 || {
    diff "$WORK/A.txt" "$WORK/B.txt" | head -n 20 >&2
    fail "B.txt, saved on the guided screens, differs from A.txt (order|tile edits|tools '$(steps "$WORK/B.txt")')"
}
pass "the guided screens' Open and Save As keep the design byte for byte"
stop_program

# ---- run 2: Ctrl+Z walks the steps back, last made first ---------------------------------------
start_program "path:$WORK/B.txt;path:$WORK/C1.txt;path:$WORK/C2.txt;path:$WORK/C3.txt;path:$WORK/C4.txt;path:$WORK/D.txt;yes;path:$WORK/D.txt"
choose_from_menu $FILE_MENU $ROOT_ENTRIES $OPEN_ENTRY
wait_for_title "Tilvano: B.txt" || fail "File > Open File... did not open B.txt (title '$(title)')"
# After each Ctrl+Z: the order left, the tile edits and the tools.
i=0
for want in "1 2 1|2|1" "1 2|1|1" "1|1|0" "|0|0"; do
    i=$((i + 1))
    xdotool key ctrl+z
    choose_from_menu $FILE_MENU $ROOT_ENTRIES $SAVE_AS_ENTRY
    wait_for_file "$WORK/C$i.txt" || fail "File > Save File As... after Ctrl+Z number $i wrote nothing"
    got="$(steps "$WORK/C$i.txt")"
    [ "$got" = "$want" ] || fail "after Ctrl+Z number $i order|tile edits|tools is '$got', not '$want'"
done
pass "each Ctrl+Z took back the step made last: 1 2 1, 1 2, 1, nothing"

# ---- the same run: a move is one step of the session; a file begins after it -------
# Two rectangles, then the first one moved (a click on its outline selects
# it, a drag moves it): Ctrl+Z takes back the move alone, Ctrl+Y gives it
# again.  A third rectangle is drawn and the design saved: the session
# still takes back the third rectangle and the move.  A file holds the
# drawing as it stands, not what undoes a move: opened again, Ctrl+Z takes
# back the third rectangle, giving back the picture after the move, and a
# further Ctrl+Z changes nothing.
capture_steady empty
rectangle 590 320 650 380
rectangle 660 395 700 430
away
capture_steady two
pick_open_tool_mode 1
xdotool mousemove --window "$WIN" 590 350
synced
xdotool click 1
synced
drag_in_window 590 350 575 335
pick_open_tool_mode 7      # no handles in the pictures
away
capture_steady moved
[ "$(differing two moved)" -ge 100 ] || fail "the drag did not move the rectangle"
xdotool key ctrl+z
left="$(capture_settled unmoved two 0)"
[ "$left" -eq 0 ] || fail "Ctrl+Z after the move left $left pixels differing from before it"
xdotool key ctrl+y
left="$(capture_settled removed moved 0)"
[ "$left" -eq 0 ] || fail "Ctrl+Y after undoing the move left $left pixels differing from the move"
pass "Ctrl+Z took back the move alone, Ctrl+Y gave it again"
rectangle 590 395 640 430
away
capture_steady three
[ "$(differing moved three)" -ge 100 ] || fail "no third rectangle was drawn"
choose_from_menu $FILE_MENU $ROOT_ENTRIES $SAVE_AS_ENTRY
wait_for_file "$WORK/D.txt" || fail "File > Save File As... wrote no D.txt"
got="$(steps "$WORK/D.txt")"
[ "$got" = "2|0|3" ] || fail "D.txt keeps order|tile edits|tools '$got', not '2|0|3'"
xdotool key ctrl+z ctrl+z
left="$(capture_settled session_undone two 0)"
[ "$left" -eq 0 ] || fail "after the save, two Ctrl+Z left $left pixels differing from before the move"
xdotool key ctrl+y ctrl+y
left="$(capture_settled session_redone three 0)"
[ "$left" -eq 0 ] || fail "after the save, two Ctrl+Y left $left pixels differing from the design saved"
pass "the save left the session its whole history"
# The Ctrl+Z and Ctrl+Y changed the design: Open asks first ("yes").
choose_from_menu $FILE_MENU $ROOT_ENTRIES $OPEN_ENTRY
left="$(capture_settled reopened three 0)"
[ "$left" -eq 0 ] || fail "D.txt opened shows $left pixels other than the design saved"
xdotool key ctrl+z
left="$(capture_settled after_undo moved 0)"
[ "$left" -eq 0 ] || fail "Ctrl+Z after opening D.txt left $left pixels differing from the picture after the move"
xdotool key ctrl+z
capture_steady after_second_undo
[ "$(differing moved after_second_undo)" -eq 0 ] || fail "a second Ctrl+Z after opening D.txt changed the picture"
pass "saved and opened again, Ctrl+Z takes back the step after the move, and no further"

running || fail "the program ended"
echo "PASS"
