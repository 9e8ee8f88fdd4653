#!/usr/bin/env bash
# End-to-end test of step 4 of the guided design, the art edit screen,
# reached from the tile edit screen with 'n', with real mouse and key events
# (xdotool):
#   - with each of the polyline, pencil, oval and rectangle cells a drag
#     inside the key tile draws the shape there and at the same place of the
#     copy 0.6 to its right (the C4 copies between are turned); Ctrl+Z, once the undo animation ran, gives back the
#     picture before it exactly, and Ctrl+Y the one with it;
#   - a press outside the key tile creates nothing;
#   - Delete cuts the selected tool;
#   - the bucket fills the rest of the key tile in the fill colour in every
#     copy, and Ctrl+Z and Ctrl+Y take it back and bring it again;
#   - '~' plays the Big Bang to the key tile alone (the copies go white) and
#     back to the same picture;
#   - after Save As, Save is greyed; a stroke colour picked for the selected
#     tool alone enables it again.
#
# The test aid 799 opens the tile edit screen on the start-up C4C4C4C4 tile,
# the square (0.35, 0.35) .. (0.65, 0.65) in world units; in the 1280 x 730
# window world (0, 0) is drawn at window pixel (384, 109), 512 pixels per
# unit, y downward; the nearest copy moved without a turn lies 0.6 to the
# right.  Widgets are laid
# out in centimetres, u = 28.35 pixels, from the window's right and bottom.
#
# usage: art_edit_screen.sh PATH_TO_TILVANO
set -uo pipefail
BIN="$(readlink -f "${1:?usage: art_edit_screen.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"
export TILVANO_START_COMMANDS=799

cm_from_right() { awk -v c="$1" 'BEGIN{printf "%d\n", 1280 - c * 28.3465 + 0.5}'; }
cm_from_bottom() { awk -v c="$1" 'BEGIN{printf "%d\n", 730 - c * 28.3465 + 0.5}'; }
is_red() { read -r r g b < <(pixel "$1" "$2" "$3"); [ "$r" -ge 200 ] && [ "$g" -le 40 ] && [ "$b" -le 40 ]; }
# red_at NAME WX WY: the pixel under a world point is the fill colour (red).
red_at() { read -r px py < <(to_window "$2" "$3"); is_red "$1" "$px" "$py"; }
# drawn_near NAME WX WY: not-white pixels in a box of 9 x 9 about a world point.
drawn_near() { read -r px py < <(to_window "$2" "$3"); drawn_around "$1" "$px" "$py" 4; }
away() { xdotool mousemove --window "$WIN" 1200 580; }
click_at() {
    xdotool mousemove --window "$WIN" "$1" "$2"
    sleep 0.15
    xdotool click 1
    sleep 0.15
    away
}
# drag WX1 WY1 WX2 WY2: a left drag between two world points, in four steps
# (the program follows each within a frame).
drag() {
    local ax ay bx by
    read -r ax ay < <(to_window "$1" "$2")
    read -r bx by < <(to_window "$3" "$4")
    xdotool mousemove --window "$WIN" "$ax" "$ay"
    sleep 0.1
    xdotool mousedown 1
    sleep 0.05
    for i in 1 2 3 4; do
        xdotool mousemove --window "$WIN" $((ax + (bx - ax) * i / 4)) $((ay + (by - ay) * i / 4))
        sleep 0.05
    done
    xdotool mouseup 1
    away
}

# shot NAME: a capture, and its view (everything above the band of buttons
# at the bottom, whose counts and greyed labels follow the history) as
# NAME.view.ppm, for comparisons byte for byte.
shot() {
    capture "$1"
    convert "$WORK/$1.ppm" -crop 1280x600+0+0 +repage "$WORK/$1.view.ppm" || fail "cannot crop $1"
}
same_view() { cmp -s "$WORK/$1.view.ppm" "$WORK/$2.view.ppm"; }
# settle NAME: shots until two in a row show the same view (8 s at most).
settle() {
    shot "$1"
    for _ in $(seq 40); do
        sleep 0.2
        cp "$WORK/$1.view.ppm" "$WORK/$1.before.ppm"
        shot "$1"
        cmp -s "$WORK/$1.view.ppm" "$WORK/$1.before.ppm" && return 0
    done
}
# reach_view NAME EXPECTED: shots NAME until its view is EXPECTED's (true)
# or 8 s pass (false).
reach_view() {
    for _ in $(seq 40); do
        shot "$1"
        same_view "$1" "$2" && return 0
        sleep 0.2
    done
    return 1
}
# undo_redo BEFORE AFTER WHAT: Ctrl+Z gives back the view of BEFORE exactly
# once its animation ended, Ctrl+Y the view of AFTER.
undo_redo() {
    xdotool key ctrl+z
    reach_view undone "$1" || fail "after Ctrl+Z of the $3 the view differs from before it"
    xdotool key ctrl+y
    reach_view redone "$2" || fail "after Ctrl+Y of the $3 the view differs from the one with it"
}

# The palette: six 2u cells from 22.68u left of the right edge, their tops
# 3.83u above the bottom.
GRID_X=$(cm_from_right 22.68)
CELL_Y=$(($(cm_from_bottom 3.83) + 28))
cell_x() { awk -v c="$1" -v x="$GRID_X" 'BEGIN{printf "%d\n", x + (c + 0.5) * 2 * 28.3465}'; }
frame_x() { awk -v c="$1" -v x="$GRID_X" 'BEGIN{printf "%d\n", x + c * 2 * 28.3465 + 2.5}'; }
pick_cell() { click_at "$(cell_x "$1")" "$CELL_Y"; }

start_program "path:$WORK/design.txt"
read -r _ _ W H < <(geometry "$WIN")
[ "$W" = 1280 ] && [ "$H" = 730 ] || fail "window is ${W}x${H}, expected 1280x730"
# A first press on nothing puts the tile edit screen's help away, then 'n'
# (the "4" arrow's key) goes on to step 4.
click_at 100 200
xdotool key n
sleep 0.3
# A first press outside the tile puts the start bubble away.
read -r NX NY < <(to_window 0.1 0.1)
click_at "$NX" "$NY"
settle start
is_red start "$(frame_x 0)" "$CELL_Y" || fail "the arrow cell has no red frame on the art edit screen"
is_red start "$(frame_x 1)" "$CELL_Y" && fail "the polyline cell has a red frame"
pass "step 4 with its palette, the arrow selected"

# ---- the four drawing cells ----------------------------------------------------
# shape CELL NAME X1 Y1 X2 Y2 CHECK: the shape dragged in the key tile with
# the cell; CHECK (drawn or red) holds at its centre and 0.6 to the right;
# undone and redone.
previous=start
shape() {
    local cell=$1 name=$2 x1=$3 y1=$4 x2=$5 y2=$6 check=$7
    local cx cy nx
    cx=$(awk -v a="$x1" -v b="$x2" 'BEGIN{print (a + b) / 2}')
    cy=$(awk -v a="$y1" -v b="$y2" 'BEGIN{print (a + b) / 2}')
    nx=$(awk -v a="$cx" 'BEGIN{print a + 0.6}')
    pick_cell "$cell"
    drag "$x1" "$y1" "$x2" "$y2"
    # The new tool is selected (its handles show) until another drawing
    # cell is picked; a redone tool comes back unselected.
    pick_cell $((cell % 4 + 1))
    settle "$name"
    if [ "$check" = red ]; then
        red_at "$name" "$cx" "$cy" || fail "the $name is not filled red in the key tile"
        red_at "$name" "$nx" "$cy" || fail "the $name is not filled red in the copy"
    else
        [ "$(drawn_near "$previous" "$cx" "$cy")" -eq 0 ] || fail "something is drawn where the $name goes"
        [ "$(drawn_near "$name" "$cx" "$cy")" -gt 0 ] || fail "the $name is not drawn in the key tile"
        [ "$(drawn_near "$name" "$nx" "$cy")" -gt 0 ] || fail "the $name is not drawn in the copy"
    fi
    undo_redo "$previous" "$name" "$name"
    previous=$name
    pass "the $name is drawn in the key tile and its copy, undone and redone"
}
shape 1 polyline 0.37 0.37 0.47 0.47 drawn
shape 2 pencil 0.53 0.37 0.63 0.47 drawn
shape 3 oval 0.37 0.53 0.47 0.63 red
shape 4 rectangle 0.53 0.53 0.63 0.63 red

# ---- a press outside the key tile ---------------------------------------------------
drag 0.1 0.7 0.25 0.85
settle outside
same_view outside rectangle || fail "a drag outside the key tile changed the view"
pass "a drag outside the key tile created nothing"

# ---- Delete cuts the selected tool --------------------------------------------------
# The arrow picks a shape near its outline.
pick_cell 0
read -r RX RY < <(to_window 0.532 0.58)
click_at "$RX" "$RY"
xdotool key Delete
settle cut
red_at cut 0.58 0.58 && fail "the rectangle is still drawn after Delete"
red_at cut 1.18 0.58 && fail "the rectangle's copy is still drawn after Delete"
red_at cut 0.42 0.58 || fail "Delete cut the oval too"
pass "Delete cut the selected rectangle"

# ---- the bucket ------------------------------------------------------------------------
pick_cell 5
settle before_bucket
red_at before_bucket 0.5 0.4 && fail "the key tile is red before the bucket"
read -r BX BY < <(to_window 0.55 0.56)
click_at "$BX" "$BY"
settle bucket
for p in "0.55 0.56" "0.5 0.4" "0.4 0.5" "1.15 0.56" "1.1 0.4" "-0.1 0.4"; do
    # shellcheck disable=SC2086
    red_at bucket $p || fail "the bucket left ($p) unfilled"
done
undo_redo before_bucket bucket bucket
pass "the bucket filled the key tile in every copy, undone and redone"

# ---- the Big Bang ----------------------------------------------------------------------
FAR="40 45 200 150"
far_drawn() { python3 "$HERE/pixels.py" nonwhite "$WORK/$1.ppm" $FAR; }
[ "$(far_drawn bucket)" -gt 2000 ] || fail "the copies far from the key tile are not filled"
xdotool key asciitilde
sleep 1
settle alone
[ "$(far_drawn alone)" -eq 0 ] || fail "far copies still drawn after '~'"
red_at alone 0.5 0.4 || fail "the key tile lost its fill after '~'"
xdotool key asciitilde
reach_view back bucket || fail "after '~' twice the view differs"
pass "'~' played the Big Bang to the key tile and back"

# ---- saving, then a stroke colour alone --------------------------------------------------
SAVE_X=$(($(cm_from_right 8.61) + 20))
SAVE_Y=$(($(cm_from_bottom 1.55) + 14))
SAVE_AS_X=$(($(cm_from_right 4.61) + 20))
# The Save button's label is black when enabled, grey when not.
save_enabled() { capture "$1"; [ "$(python3 "$HERE/pixels.py" black "$WORK/$1.ppm" $((SAVE_X - 14)) $((SAVE_Y - 10)) 60 20)" -gt 10 ]; }
save_enabled unsaved || fail "Save is greyed with unsaved changes"
click_at "$SAVE_AS_X" "$SAVE_Y"
wait_for_file "$WORK/design.txt" || fail "Save As wrote no file"
sleep 0.3
save_enabled saved && fail "Save is not greyed after Save As"
# The oval selected with the arrow, then a stroke colour from the grid under
# "Stroke": its title bar, dragged up into the cells.
pick_cell 0
read -r OX OY < <(to_window 0.372 0.58)
click_at "$OX" "$OY"
SX=$(($(cm_from_right 28.68) + 10))
SY=$(($(cm_from_bottom 4) + 14))
drag_in_window "$SX" "$SY" "$((SX - 60))" "$((SY - 150))"
away
sleep 0.3
save_enabled recoloured || fail "a stroke colour picked for the selected tool did not enable Save"
pass "after Save As a stroke colour alone enabled Save again"

running || fail "the program ended"
echo "PASS"
