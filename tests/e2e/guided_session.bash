# Shared part of the journeys that reach the guided screens as a new user
# does (sourced, not run): from the main menu, with real clicks and keys and
# no start-up aid, in the 1280 x 730 window of the 1280 x 800 screen.  After
# a click the journey waits until the program says it has handled it and
# drawn what it asked for (`settle`, or `synced` where something moves for
# good), then looks at the window once: a picture that is wrong then is the
# program's fault, not the journey's haste.  States that an animation
# reaches are waited for within a budget of wall time.  The pointer is left
# where the last click put it, never moved to wake the program.
#
# The screens lay their widgets out in centimetres from the window's right
# and bottom edges, u = 28.35 pixels: the journeys name those places in u
# where the layout does, and in pixels where a screen divides its content
# (the base shape and geometry cells).
#
# The sourcing script sets BIN and HERE first.
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"
unset TILVANO_START_COMMANDS

U=28.3465
# px EXPR: a length in u as whole pixels (EXPR may hold + - * /).
px() { awk "BEGIN{printf \"%d\n\", ($1) * $U + 0.5}"; }
from_right() { echo $((1280 - $(px "$1"))); }
from_bottom() { echo $((730 - $(px "$1"))); }

# shot NAME: a capture of the window as $WORK/NAME.ppm.
shot() { capture "$1"; }
# rgb_near NAME X Y R G B [TOL]: the pixel is within TOL (8) of the colour on
# every channel.
rgb_near() {
    local r g b t=${7:-8}
    read -r r g b < <(pixel "$1" "$2" "$3")
    [ $((r > $4 ? r - $4 : $4 - r)) -le "$t" ] && [ $((g > $5 ? g - $5 : $5 - g)) -le "$t" ] &&
        [ $((b > $6 ? b - $6 : $6 - b)) -le "$t" ]
}
is_red_at() { rgb_near "$1" "$2" "$3" 255 0 0 40; }
# count_near NAME X Y W H R G B [TOL]: pixels of the box within TOL (12) of
# the colour.
count_near() { pixels count "$WORK/$1.ppm" "$2" "$3" "$4" "$5" "$6" "$7" "$8" "${9:-12}"; }
# await SECONDS WHAT COMMAND...: COMMAND (which captures what it checks)
# until it succeeds, or the journey fails saying WHAT was not reached: for
# the states an animation reaches.
await() {
    local budget=$1 what=$2
    shift 2
    wait_until "$budget" "$@" || fail "$what (not within ${budget} s)"
}
# settled_shows WHAT COMMAND...: once the program has settled, COMMAND (which
# captures what it checks) must succeed, or the journey fails: WHAT is not
# shown.  shows_when_synced: the same once the program has caught up with
# the input, for screens where something moves for good.
settled_shows() {
    local what=$1
    shift
    settle
    "$@" || fail "settled, the window does not show $what"
}
shows_when_synced() {
    local what=$1
    shift
    synced
    "$@" || fail "caught up, the window does not show $what"
}
# press X Y: a left click at window pixel (X, Y), the pointer left there.
press() { xdotool mousemove --window "$WIN" "$1" "$2"; synced; xdotool click 1; synced; }

# ---- the main menu ---------------------------------------------------------------
# The large buttons 3.75u high from 4.28u above the bottom: "Create Your Own
# Tessellation..." from 26.66u left of the right edge, 6u wide.
CREATE_X=$(from_right "26.66 - 3")
CREATE_Y=$(from_bottom "4.28 - 1.875")
# "Main" on the guided screens: 1.75u .. 5u from the left, 2u over the bottom.
MAIN_X=$(px 2)
MAIN_Y=$(from_bottom 0.9)

# ---- the guided steps --------------------------------------------------------------
# Step 1 shows five base shapes in cells 242 pixels wide from x = 35, their
# middles at y = 548, the chosen one framed in red 3 pixels inside; steps 1
# and 2 go on with the arrow at the bottom right, step 3 with the "4" arrow
# above it.
SHAPE_Y=548
shape_x() { echo $((35 + 242 * $1 + 121)); }
shape_framed() { shot step1 && is_red_at step1 $((38 + 242 * $1)) "$SHAPE_Y"; }
NEXT_X=$(from_right 2.3)
NEXT_LOW_Y=$(from_bottom 2.57)
NEXT_HIGH_Y=$(from_bottom 3.6)
# Step 2: the geometries in cells 202 pixels wide from x = 34 and 120 high
# from y = 398 (the quadrilaterals in two rows of six), the first one
# framed at first; geometry_framed [ROW COLUMN]: the cell's red frame, 4
# pixels inside its top left corner.
geometry_x() { echo $((34 + 202 * $1 + 101)); }
geometry_y() { echo $((398 + 120 * $1 + 60)); }
geometry_framed() { shot step2 && is_red_at step2 $((38 + 202 * ${2:-0})) $((460 + 120 * ${1:-0})); }
# Step 3: the tool grid's four cells (arrow, sharp, curved, scissors), 2u
# square from 19.43u left of the right edge, their tops 4.05u over the
# bottom; the curved cell is picked at first.
TOOL_X0=$(from_right 19.43)
TOOL_Y=$(from_bottom 3.05)
tool_x() { awk -v x0="$TOOL_X0" -v c="$1" -v u="$U" 'BEGIN{printf "%d\n", x0 + (c + 0.5) * 2 * u}'; }
tool_framed() { shot step3 && is_red_at step3 $(($(tool_x "$1") - $(px 1) + 3)) "$TOOL_Y"; }
# Step 4: the palette's six cells 2u wide from 22.68u left of the right
# edge, their tops 3.83u over the bottom, the picked one framed in red.
PALETTE_X0=$(from_right 22.68)
PALETTE_Y=$(($(from_bottom 3.83) + 28))
palette_x() { awk -v x0="$PALETTE_X0" -v c="$1" -v u="$U" 'BEGIN{printf "%d\n", x0 + (c + 0.5) * 2 * u}'; }
palette_framed() { shot step4 && is_red_at step4 $((PALETTE_X0 + $(px "2 * $1") + 2)) "$PALETTE_Y"; }

# to_step4 SHAPE: the main menu's "Create Your Own Tessellation...", base
# shape SHAPE (0 triangle .. 4 tiles with mirrors), its first geometry, and
# on through steps 3 and 4, each step waited for.  to_step3 SHAPE [ROW
# COLUMN]: to step 3 with the geometry of that cell of step 2.
to_step3() {
    press "$CREATE_X" "$CREATE_Y"
    settled_shows "step 1 with the triangle framed" shape_framed 0
    press "$(shape_x "$1")" "$SHAPE_Y"
    settled_shows "base shape $1 framed" shape_framed "$1"
    press "$NEXT_X" "$NEXT_LOW_Y"
    settled_shows "step 2 with its first geometry framed" geometry_framed
    if [ $# -ge 3 ]; then
        press "$(geometry_x "$3")" "$(geometry_y "$2")"
        settled_shows "step 2 with geometry ($2, $3) framed" geometry_framed "$2" "$3"
    fi
    press "$NEXT_X" "$NEXT_LOW_Y"
    settled_shows "step 3 with the curved tool framed" tool_framed 2
}
to_step4() {
    to_step3 "$1"
    press "$NEXT_X" "$NEXT_HIGH_Y"
    settled_shows "step 4 with the arrow framed" palette_framed 0
}

# drag_through "X Y" "X Y"...: a press at the first window pixel, moves
# through the others, a release at the last.
drag_through() {
    pointer_path 1 "$@"
}

# choose_widest_stroke: on the art edit screen, the width chooser's title bar
# (368..452, 617..634) dragged up to its widest row (the rows stand 19
# pixels high over the bar, the widest next to it); the bar then shows the
# wide line.
choose_widest_stroke() {
    wide_shown() { shot width && [ "$(pixels black "$WORK/width.ppm" 372 619 66 14)" -gt 150 ]; }
    pointer_path 1 "410 626" "410 612" "410 605"
    settled_shows "the widest stroke chosen" wide_shown
}
