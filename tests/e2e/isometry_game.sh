#!/usr/bin/env bash
# End-to-end test of the isometry game, driven with real clicks:
#   - "The Flipping Tile Game..." on the main menu opens the game at level 1;
#   - the translation cell, a press on the key tile and a drag to level 1's
#     first target fill the target in its colour, put "1" beside the
#     translation cell and the score 5 in the corner;
#   - 'U' makes the target white again;
#   - a copy thrown away (a press in play away from it) shows a red count.
# The positions come from level 1 through the game's own fitted view
# (isometry_positions, built beside the program).
#
# usage: isometry_game.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: isometry_game.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

POSITIONS="$(dirname "$BIN")/isometry_positions"
[ -x "$POSITIONS" ] || fail "no $POSITIONS"
"$POSITIONS" 2>/dev/null | grep -E '^(cell0|press|drop|target|count|penalty|score) ' >"$WORK/positions" ||
    fail "isometry_positions found no level 1"
while read -r name x y; do
    printf -v "${name^^}_X" '%s' "$x"
    printf -v "${name^^}_Y" '%s' "$y"
done <"$WORK/positions"
echo "positions: $(tr '\n' ' ' <"$WORK/positions")"

# cm X: X centimetres in whole pixels.
cm() { python3 -c "print(int(round($1 * 28.3465)))"; }
# Pixels of the box of half size 6 about (X, Y) of capture NAME near R G B.
near() { pixels count "$WORK/$1.ppm" $(($2 - 6)) $(($3 - 6)) 13 13 "$4" "$5" "$6" "$7"; }
is_white() { [ "$(pixel "$1" "$TARGET_X" "$TARGET_Y")" = "255 255 255" ]; }

start_program ""
# The main menu's designs keep growing: click at once, no steady picture.
click_at $((1280 - $(cm 16.91))) $((730 - $(cm 2.405)))

# The game is up when the translation cell (a white square with an arrow
# across its middle) and level 1's white target are drawn.
cell_drawn() { [ "$(pixel "$1" $((CELL0_X - 18)) $((CELL0_Y - 18)))" = "255 255 255" ] && [ "$(pixel "$1" "$CELL0_X" "$CELL0_Y")" = "0 0 0" ]; }
budget_43=$(deadline "$SETTLE_BUDGET")
while before "$budget_43"; do
    capture start
    cell_drawn start && is_white start && break
    sleep 0.1
done
cell_drawn start || fail "no palette after the game button"
is_white start || fail "level 1's first target is not white: $(pixel start "$TARGET_X" "$TARGET_Y")"
[ "$(near start "$COUNT_X" "$COUNT_Y" 255 255 255 10)" = 0 ] || fail "a count before any copy"
pass "the game opens at level 1 with its targets white"

click_at "$CELL0_X" "$CELL0_Y"
drag_in_window "$PRESS_X" "$PRESS_Y" "$DROP_X" "$DROP_Y"
settle
capture placed
is_white placed && fail "the target stayed white"
[ "$(near placed "$COUNT_X" "$COUNT_Y" 255 255 255 10)" -gt 3 ] || fail "no 1 beside the translation cell"
[ "$(pixels diffin "$WORK/start.ppm" "$WORK/placed.ppm" $((SCORE_X - 10)) $((SCORE_Y - 10)) 20 20)" -gt 3 ] ||
    fail "the score did not change"
[ "$(near placed "$SCORE_X" "$SCORE_Y" 0 0 0 40)" -gt 3 ] || fail "no score drawn"
pass "the copy fills the target: $(pixel placed "$TARGET_X" "$TARGET_Y"), a count and the score"

xdotool key --window "$WIN" U
settle
capture undone
is_white undone || fail "'U' left the target $(pixel undone "$TARGET_X" "$TARGET_Y")"
[ "$(near undone "$COUNT_X" "$COUNT_Y" 255 255 255 10)" = 0 ] || fail "the count stayed after 'U'"
pass "'U' brings the white target back"

# A copy dragged half way, then a press in play far from it: thrown away.
drag_in_window "$PRESS_X" "$PRESS_Y" $(((PRESS_X + DROP_X) / 2)) $(((PRESS_Y + DROP_Y) / 2))
click_at $((1280 - $(cm 2))) $(cm 2.5)
settle
capture discarded
[ "$(near discarded "$PENALTY_X" "$PENALTY_Y" 255 0 0 40)" -gt 3 ] || fail "no red count for the discarded copy"
pass "a copy thrown away shows a red count"

stop_program
exit 0
