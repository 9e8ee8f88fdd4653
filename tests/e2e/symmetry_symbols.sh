#!/usr/bin/env bash
# End-to-end test of the key tile's symmetry symbols and the enclosing
# circle in the designer's window, reached through the start-up commands
# (TILVANO_START_COMMANDS, a test aid):
#   - 702 switches the start-up tessellation to the single key tile; in the
#     start-up tool mode (tile points) the quarter-turn centres of the
#     C4C4C4C4 square, vertices 1 and 3, carry their square centre marks,
#     filled in the edge colour at alpha 0.3; vertex 0, a centre of no edge
#     pair, carries none;
#   - 702 and then 444 also draw the smallest circle around the tile: the
#     square's circumcircle, centre (0.5, 0.5) and radius 0.15 sqrt 2.
#
# The square runs from (0.35, 0.35) to (0.65, 0.65) in world units.  In the
# 1280 x 730 window world (0, 0) is drawn at window pixel (384, 109) counted
# from the top-left, at 512 pixels per world unit, world y growing downward.
#
# usage: symmetry_symbols.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: symmetry_symbols.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

# Symbols show in the grid's turn-centre mode.
start_program_with_symbols() {
    start_program_with "$1"
    pick_tool_mode 2
}

# tinted_as NAME X Y EX EY: whether pixel (X, Y) is the colour of pixel
# (EX, EY) laid over white at alpha 0.3 (each channel within 3).
tinted_as() {
    local c e
    c="$(pixel "$1" "$2" "$3")"
    e="$(pixel "$1" "$4" "$5")"
    awk -v c="$c" -v e="$e" 'BEGIN{split(c, p, " "); split(e, q, " ");
        for (k = 1; k <= 3; k++) { d = p[k] - (0.3 * q[k] + 0.7 * 255); if (d < -3 || d > 3) exit 1 }
        exit !(q[1] != q[2] || q[2] != q[3])}'
}

# The quarter-turn centres (vertices 1 and 3), vertex 0 (the centre of no
# edge pair), and a pixel on the key tile's edge beside each centre (edge 0
# runs left from vertex 1, edge 2 right from vertex 3).
read -r C1X C1Y < <(to_window 0.65 0.35)
read -r C3X C3Y < <(to_window 0.35 0.65)
read -r V0X V0Y < <(to_window 0.35 0.35)
E1X=$((C1X - 15)); E3X=$((C3X + 15))
# The circle around the square: its top, right, bottom and left points.
RING=("0.5 0.2878680" "0.7121320 0.5" "0.5 0.7121320" "0.2878680 0.5")

# ---- symbols -------------------------------------------------------------------
start_program_with_symbols "784,707"
capture_steady symbols
running || fail "the program ended"
[ "$(pixel symbols "$E1X" "$C1Y")" != "255 255 255" ] || fail "edge 0 is not drawn at ($E1X, $C1Y)"
[ "$(pixel symbols "$E3X" "$C3Y")" != "255 255 255" ] || fail "edge 2 is not drawn at ($E3X, $C3Y)"
# The centre marks, squares of circumradius u/3 (about 9 pixels) with their
# corners on the edges, reach beyond the point marker (a square on its
# corner, 6 pixels) on the side away from the tile: up from vertex 1, down
# from vertex 3.  Vertex 0 carries no mark.
# Samples 7 pixels up and right of vertex 1, down and left of vertex 3.
for xy in "0 -7" "7 0"; do
    read -r DX DY <<<"$xy"
    X1=$((C1X + DX)); Y1=$((C1Y + DY)); X3=$((C3X - DX)); Y3=$((C3Y - DY))
    tinted_as symbols "$X1" "$Y1" "$E1X" "$C1Y" ||
        fail "no centre mark at vertex 1: ($X1, $Y1) is $(pixel symbols "$X1" "$Y1")"
    tinted_as symbols "$X3" "$Y3" "$E3X" "$C3Y" ||
        fail "no centre mark at vertex 3: ($X3, $Y3) is $(pixel symbols "$X3" "$Y3")"
    [ "$(pixel symbols $((V0X - DX)) $((V0Y + DY)))" = "255 255 255" ] || fail "vertex 0 carries a mark"
done
pass "quarter-turn centres marked in their edge colours at alpha 0.3"
for p in "${RING[@]}"; do
    # shellcheck disable=SC2086
    read -r X Y < <(to_window $p)
    [ "$(drawn_around symbols "$X" "$Y" 2)" -eq 0 ] || fail "($X, $Y) is drawn before the circle is switched on"
done

# ---- the enclosing circle -----------------------------------------------------------
stop_program
start_program_with_symbols "784,707,444"
capture_steady circle
running || fail "the program ended"
for p in "${RING[@]}"; do
    # shellcheck disable=SC2086
    read -r X Y < <(to_window $p)
    [ "$(drawn_around circle "$X" "$Y" 2)" -ge 1 ] || fail "the circle does not pass ($X, $Y)"
done
pass "the enclosing circle passes its top, right, bottom and left points"

running || fail "the program ended"
echo "PASS"
