#!/usr/bin/env bash
# End-to-end test of painting on the free design screen with the tools
# pane, through real mouse events (784 through TILVANO_START_COMMANDS, a
# test aid, shows the screen with the single key tile, both panes open):
#   - the line tool picked in the tool grid draws a red line; "Undo", once
#     its animation ends, gives back the start picture and "Redo" the line;
#   - blue from the palette and the filled circle give blue pixels; width 4
#     gives a thicker line than width 1;
#   - a selection rectangle stays dashed and on no stack ("Undo" takes the
#     line before it), and the next press in a drawing mode drops it;
#   - in the select mode a click selects the red line and a drag moves it;
#   - "Tessellate" shows the art in the copies; the colour count and a
#     hue slider of the "Hue" panel change the copies' colours (the square
#     tile allows 1, 2 and 4 colours: 4 is picked);
#   - "Main Menu" asks before the unsaved design is left: No stays, Yes
#     leaves for the main menu.
#
# In the 1280 x 730 window the key tile is the square (563..717, 288..441);
# the panes take 200 pixels on either side.
#
# usage: paint_tools.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: paint_tools.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

away() { xdotool mousemove --window "$WIN" 640 720; }
UNDO_X=50 UNDO_Y=432 REDO_X=149 REDO_Y=432
# picks from a drop-down grid: press its title bar, release on the cell,
# each step handled and drawn before the next
pick_from_grid() {
    xdotool mousemove --window "$WIN" "$1" "$2"
    synced
    xdotool mousedown 1
    synced
    xdotool mousemove --window "$WIN" "$3" $(($4 - 6))
    synced
    xdotool mousemove --window "$WIN" "$3" "$4"
    synced
    xdotool mouseup 1
    synced
}

export TILVANO_START_COMMANDS=784
start_program "no;yes"
read -r _ _ W H < <(geometry "$WIN")
[ "$W" = 1280 ] && [ "$H" = 730 ] || fail "window is ${W}x${H}, expected 1280x730"

# ---- a red line, undone and redone ------------------------------------------------
pick_tool_mode 5
capture_steady start
drag_in_window 420 330 540 420
away
capture_steady line
[ "$(colour_in line 470 365 21 21 255 0 0)" -ge 5 ] || fail "no red along the line"
[ "$(colour_in start 470 365 21 21 255 0 0)" -eq 0 ] || fail "red before the line"
pass "the line tool drew a red line"

pane_click $UNDO_X $UNDO_Y
away
left="$(capture_settled undone start 0)"
[ "$left" -eq 0 ] || fail "after Undo $left pixels differ from the start"
pane_click $REDO_X $REDO_Y
away
left="$(capture_settled redone line 0)"
[ "$left" -eq 0 ] || fail "after Redo $left pixels differ from the line"
pass "Undo gave back the start picture exactly, Redo the line"

# ---- blue, the filled circle and the line widths ------------------------------------
pick_from_grid 104 56 113 680     # the palette: blue in row 31, column 4
pick_tool_mode 10
drag_in_window 620 340 660 380
pick_tool_mode 5
drag_in_window 420 560 540 560
pick_from_grid 70 108 70 184      # the widths: 4 in row 3
pick_tool_mode 5
drag_in_window 420 620 540 620
away
capture_steady painted
blue="$(colour_in painted 600 320 80 80 0 0 255)"
[ "$blue" -ge 300 ] || fail "the filled circle gave only $blue blue pixels"
thin="$(colour_in painted 480 550 1 20 0 0 255)"
thick="$(colour_in painted 480 610 1 20 0 0 255)"
[ "$thin" -ge 1 ] && [ "$thick" -ge $((thin + 2)) ] || fail "width 4 is $thick pixels across, width 1 $thin"
pass "blue and the filled circle gave $blue blue pixels; width 4 is $thick pixels across, width 1 $thin"

# ---- the selection rectangle ---------------------------------------------------------
pick_tool_mode 13
drag_in_window 780 480 880 560
away
capture_steady selected
dashes="$(colour_in selected 790 480 80 1 0 0 0)"
[ "$dashes" -ge 15 ] && [ "$dashes" -le 65 ] || fail "the selection's top edge has $dashes dark pixels"
pane_click $UNDO_X $UNDO_Y        # takes the wide line, not the selection
away
capture_steady undone_wide
[ "$(colour_in undone_wide 480 610 1 20 0 0 255)" -eq 0 ] || fail "Undo did not take the wide line"
[ "$(colour_in undone_wide 790 480 80 1 0 0 0)" -eq "$dashes" ] || fail "Undo changed the selection"
pane_click $REDO_X $REDO_Y
pick_tool_mode 5
drag_in_window 900 660 960 660    # the next press drops the selection
away
capture_steady dropped
[ "$(colour_in dropped 790 480 80 1 0 0 0)" -eq 0 ] || fail "the selection stayed after the next press"
pass "the selection stayed dashed, on no stack, until the next press"

# ---- the select mode moves the red line --------------------------------------------
pick_tool_mode 1
xdotool mousemove --window "$WIN" 480 375
synced
xdotool click 1                   # selects the line: its handles show
synced
drag_in_window 480 375 480 475
away
capture_steady moved
[ "$(colour_in moved 470 365 21 21 255 0 0)" -eq 0 ] || fail "red is left where the line was"
[ "$(colour_in moved 470 465 21 21 255 0 0)" -ge 5 ] || fail "no red where the line was moved to"
pass "in the select mode a drag moved the line"

# ---- the tessellation and its colours ------------------------------------------------
pane_click 92 567                 # "Tessellate"
away
capture_steady tess
copies="$(colour_in tess 200 0 340 730 0 0 255)"
[ "$copies" -ge 300 ] || fail "the copies left of the key tile show $copies blue pixels"
pass "Tessellate shows the blue art in the copies ($copies pixels)"

pane_click 99 138                 # "Hue": the colour-variant panel
pane_click 134 505                # colour count 4 (the square allows 1, 2 and 4)
away
changed="$(capture_changed four tess 1000)"
[ "$changed" -ge 1000 ] || fail "colour count 4 changed only $changed pixels"
capture_steady four
pane_click 150 400                # rests the pointer in the pane
drag_in_window 189 165 110 165    # the hue knob of "Color 1"
away
changed="$(capture_changed hue four 1000)"
[ "$changed" -ge 1000 ] || fail "the hue slider changed only $changed pixels"
pass "colour count 4 and a hue slider changed the copies' colours"

# ---- back to the main menu ---------------------------------------------------------------
# The design holds unsaved work: "Main Menu" asks first (the script answers
# No, then Yes).
capture_steady design
pane_click 1175 645               # "Main Menu"
away
synced
grep -q 'scripted message "Leave Design"' "$WORK/app.log" || fail "Main Menu left unsaved work without a question"
left="$(capture_settled stayed design 0)"
[ "$left" -eq 0 ] || fail "answered No, the design screen changed in $left pixels"
pass "Main Menu with unsaved work asks, and No stays with the design"
pane_click 1175 645               # "Main Menu", Yes
away
changed="$(capture_changed_moving menu design 20000)"
[ "$changed" -ge 20000 ] || fail "Main Menu changed only $changed pixels"
pass "Main Menu, answered Yes, left the design screen"

running || fail "the program ended"
echo "PASS"
