#!/usr/bin/env bash
# End-to-end test of the isometry game's replay, score card and hints, with
# real input:
#   - level 1 with one copy placed; "Replay" ('a'): pictures taken with no
#     input differ while it runs and end equal to the board before it;
#     paused with space it stands still, and again it runs to its end;
#   - "Score Card..." ('i'): the current level's yellow row is on screen, and
#     a click removes it;
#   - "Hints" ('g'): the traced edges grow between samples.
# The positions come from level 1 through the game's own fitted view
# (isometry_positions, built beside the program).
#
# usage: isometry_replay.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: isometry_replay.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

POSITIONS="$(dirname "$BIN")/isometry_positions"
[ -x "$POSITIONS" ] || fail "no $POSITIONS"
"$POSITIONS" 2>/dev/null | grep -E '^(cell0|press|drop|target) ' >"$WORK/positions" ||
    fail "isometry_positions found no level 1"
while read -r name x y; do
    printf -v "${name^^}_X" '%s' "$x"
    printf -v "${name^^}_Y" '%s' "$y"
done <"$WORK/positions"

cm() { python3 -c "print(int(round($1 * 28.3465)))"; }
# Pixels that differ between two captures, over the whole window.
differ() { python3 "$HERE/pixels.py" diffin "$WORK/$1.ppm" "$WORK/$2.ppm" 0 0 1280 730; }
yellow() { python3 "$HERE/pixels.py" count "$WORK/$1.ppm" 0 0 1280 730 255 255 0 10; }
is_white() { [ "$(pixel "$1" "$TARGET_X" "$TARGET_Y")" = "255 255 255" ]; }

start_program ""
click_at $((1280 - $(cm 16.91))) $((730 - $(cm 2.405)))
for _ in $(seq 50); do
    capture start
    is_white start && break
    sleep 0.1
done
is_white start || fail "level 1's first target is not white"

click_at "$CELL0_X" "$CELL0_Y"
drag_in_window "$PRESS_X" "$PRESS_Y" "$DROP_X" "$DROP_Y"
sleep 0.5
capture board
is_white board && fail "the target stayed white"
pass "one copy placed"

xdotool key --window "$WIN" a
sleep 0.2
capture replay1
sleep 0.3
capture replay2
[ "$(differ replay1 replay2)" -gt 20 ] || fail "the replay does not move"
# The replay ends by itself: the board comes back as it was.
n=1
for _ in $(seq 20); do
    sleep 0.5
    capture after
    n="$(differ board after)"
    [ "$n" -eq 0 ] && break
done
[ "$n" -eq 0 ] || fail "$n pixels differ from the board after the replay"
pass "the replay moves and ends on the board as before"

# Paused in the middle, the replay stands still once the snap pulse ended.
xdotool key --window "$WIN" a
sleep 0.6
xdotool key --window "$WIN" space
sleep 1.5
capture paused1
sleep 0.5
capture paused2
[ "$(differ paused1 paused2)" -eq 0 ] || fail "the paused replay still moves"
xdotool key --window "$WIN" space
n=1
for _ in $(seq 20); do
    sleep 0.5
    capture after
    n="$(differ board after)"
    [ "$n" -eq 0 ] && break
done
[ "$n" -eq 0 ] || fail "$n pixels differ from the board after the resumed replay"
pass "space pauses the replay and again lets it end"

xdotool key --window "$WIN" i
sleep 0.4
capture card
[ "$(yellow card)" -gt 100 ] || fail "no yellow row on the score card"
click_at $((1280 - $(cm 2))) $(cm 2.5)
sleep 0.4
capture closed
[ "$(yellow closed)" -eq 0 ] || fail "the score card stayed after a click"
pass "the score card shows the current row in yellow and a click closes it"

xdotool key --window "$WIN" g
sleep 0.3
capture hint1
sleep 0.4
capture hint2
[ "$(differ hint1 hint2)" -gt 3 ] || fail "the hint trace does not grow"
pass "hints trace the edges"

stop_program
exit 0
