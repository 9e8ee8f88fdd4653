# Shared part of the end-to-end tests of the art edit screen (sourced, not
# run): the screen reached from the main menu through the tile edit screen,
# and the helpers to press, drag, capture and compare.
#
# The test aid 799 opens the tile edit screen on the start-up C4C4C4C4 tile,
# the square (0.35, 0.35) .. (0.65, 0.65) in world units; in the 1280 x 730
# window world (0, 0) is drawn at window pixel (384, 109), 512 pixels per
# unit, y downward; the nearest copy moved without a turn lies 0.6 to the
# right (the copies between are turned).  Widgets are laid out in
# centimetres, u = 28.35 pixels, from the window's right and bottom.
#
# The sourcing script sets BIN and HERE first, then calls
# start_art_edit_screen; x_session.bash's helpers are there too.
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
    pixels crop "$WORK/$1.ppm" 0 0 1280 600 "$WORK/$1.view.ppm" || fail "cannot crop $1"
}
same_view() { cmp -s "$WORK/$1.view.ppm" "$WORK/$2.view.ppm"; }
# shot_still NAME: shots until the view has stood still for a whole second (30 s
# at most).  Two shots alike a moment apart are not enough: on a slow
# machine the program may not have drawn a single frame between them.
shot_still() {
    shot "$1"
    cp "$WORK/$1.view.ppm" "$WORK/$1.before.ppm"
    local end still_end
    end=$(deadline 30)
    still_end=$(deadline 1)
    while before "$end"; do
        sleep 0.2
        shot "$1"
        if ! cmp -s "$WORK/$1.view.ppm" "$WORK/$1.before.ppm"; then
            cp "$WORK/$1.view.ppm" "$WORK/$1.before.ppm"
            still_end=$(deadline 1)
        elif ! before "$still_end"; then
            return 0
        fi
    done
}
# reach_view NAME EXPECTED: shots NAME until its view is EXPECTED's (true)
# or 300 s pass (false): an undone step's animation, or the Big Bang, runs on
# the program's clock, which a slow machine's frames slow down.  The clock
# steps once a tick and a tick comes at most once a frame: a filled oval's
# undo takes some 125 ticks, and a sanitized program on two busy cores may
# draw little more than one frame a second.
reach_view() {
    local end
    end=$(deadline 300)
    while before "$end"; do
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

# start_art_edit_screen: the program (Save As answered with
# $WORK/design.txt) on the art edit screen with its start bubble put away,
# captured as "start".
start_art_edit_screen() {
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
    # The palette is the art edit screen's own: its arrow cell framed in red.
    palette_shown() { shot start && is_red start "$(frame_x 0)" "$CELL_Y"; }
    wait_until 60 palette_shown
    shot_still start
    is_red start "$(frame_x 0)" "$CELL_Y" || fail "the arrow cell has no red frame on the art edit screen"
    is_red start "$(frame_x 1)" "$CELL_Y" && fail "the polyline cell has a red frame"
    pass "step 4 with its palette, the arrow selected"
}
