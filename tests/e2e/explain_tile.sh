#!/usr/bin/env bash
# End-to-end test of explaining the tile on the free design screen, reached
# through the start-up commands (TILVANO_START_COMMANDS, a test aid):
#   - "Build Tile" (501) walks the edge pairs: successive captures differ,
#     and the label box of edge 0 stands beside the edge;
#   - "Show Heesch Overlay" (413) lays the translucent panel over the unit
#     square; a click on its close box gives back the picture from before;
#   - with "Show Isomagic Chopsticks" (432) a dragged vertex shows a hand at
#     its partner point.
#
# The start-up tile is C4C4C4C4, the square (0.35, 0.35)-(0.65, 0.65), its
# quarter-turn pairs 0-1 about vertex 1 and 2-3 about vertex 3.  In the
# 1280 x 730 window world (0, 0) is drawn at window pixel (384, 109) from the
# top-left, 512 pixels per world unit, world y growing downward; u (a
# centimetre) is 28.35 pixels.
#
# usage: explain_tile.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: explain_tile.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

# Edge 0's label box: one u above the middle of its chord (0.5, 0.35).
read -r LX LY < <(to_window 0.5 0.2946)

# ---- the picture before anything is explained --------------------------------------
start_program_with "784,706"
capture_steady plain
running || fail "the program ended"
[ "$(drawn_around plain "$LX" "$LY" 12)" -eq 0 ] || fail "($LX, $LY) is drawn before Build Tile"
stop_program

# ---- Build Tile ----------------------------------------------------------------
start_program_with "784,706,501"
capture walk1
wait_ticks 24
capture walk2
wait_ticks 24
capture walk3
running || fail "the program ended"
moved=0
for pair in "walk1 walk2" "walk2 walk3"; do
    # shellcheck disable=SC2086
    [ "$(differing $pair)" -gt 50 ] && moved=1
done
[ "$moved" -eq 1 ] || fail "the walk does not change the picture"
# The box: its black outline (a square on its corner, half-diagonal u) and
# the label inside.
[ "$(drawn_around walk3 "$LX" "$LY" 12)" -ge 10 ] || fail "no label at edge 0's box ($LX, $LY)"
[ "$(pixels black "$WORK/walk3.ppm" $((LX - 30)) $((LY - 30)) 61 61)" -ge 20 ] ||
    fail "no box outline about ($LX, $LY)"
pass "Build Tile moves the edges and labels edge 0"
stop_program

# ---- the Heesch overlay ------------------------------------------------------------
start_program_with "784,706,413"
capture_steady overlay
running || fail "the program ended"
read -r PX PY < <(to_window 0.1 0.9)
# The panel (0.5, 0.5, 0.75) at alpha 0.7 over white.
awk -v c="$(pixel overlay "$PX" "$PY")" 'BEGIN{split(c, p, " ");
    e[1] = 166; e[2] = 166; e[3] = 210;
    for (k = 1; k <= 3; k++) { d = p[k] - e[k]; if (d < -3 || d > 3) exit 1 } }' ||
    fail "($PX, $PY) is $(pixel overlay "$PX" "$PY"), not the panel colour"
pass "the overlay lays its panel over the unit square"
# The close box: from (1 - 1.5u, 0.5u) to (1 - 0.5u, 1.5u).
read -r BX BY < <(to_window 0.9446 0.0554)
xdotool mousemove --window "$WIN" "$BX" "$BY"
synced
xdotool click 1
left="$(capture_settled closed plain 0)"
[ "$left" -eq 0 ] || fail "after the close box $left pixels differ from the picture without the panel"
pass "the close box gives back the picture from before"
stop_program

# ---- chopsticks ---------------------------------------------------------------
# Vertex 0 dragged from (0.35, 0.35) to (0.32, 0.33); its partner, turned a
# quarter about vertex 1 (0.65, 0.35), lands at (0.63, 0.68).  The picture is
# taken while the button is held.
read -r V0X V0Y < <(to_window 0.35 0.35)
read -r TX TY < <(to_window 0.32 0.33)
read -r QX QY < <(to_window 0.63 0.68)
hold_vertex() {
    xdotool mousemove --window "$WIN" "$V0X" "$V0Y"
    synced
    xdotool mousedown 1
    synced
    for i in 1 2 3 4; do
        xdotool mousemove --window "$WIN" $((V0X + (TX - V0X) * i / 4)) $((V0Y + (TY - V0Y) * i / 4))
        synced
    done
    wait_ticks 30   # the partner's hands come in while the vertex is held
    synced
    capture "$1"
    xdotool mouseup 1
}
# Vertices are dragged in the grid's arrow-and-vertex mode.
start_program_with "784,706"
pick_tool_mode 2
capture_steady before_drag
hold_vertex plain_drag
stop_program
start_program_with "784,706,432"
pick_tool_mode 2
capture_steady before_drag_hands
hold_vertex hands_drag
running || fail "the program ended"
plain="$(drawn_around plain_drag "$QX" "$QY" 40)"
hands="$(drawn_around hands_drag "$QX" "$QY" 40)"
[ "$hands" -ge $((plain + 100)) ] ||
    fail "the partner point ($QX, $QY) shows $hands drawn pixels with the chopsticks, $plain without"
pass "the chopsticks add $((hands - plain)) pixels at the partner point"

running || fail "the program ended"
echo "PASS"
