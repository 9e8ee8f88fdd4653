#!/usr/bin/env bash
# End-to-end test of the isometry game's hints, replay and score card, with
# real clicks on the game's widgets:
#   - "The Flipping Tile Game..." on the main menu opens level 1;
#   - "Hints": the traced edges grow between samples, and at rest the
#     targets keep grey outlines;
#   - level 1 completed with drags, every target filled;
#   - "Replay": pictures taken with no input differ while it runs and end
#     equal to the board before it;
#   - space during a replay: once the snap pulse has ended later pictures
#     are equal; space again and it runs to its end;
#   - "Score Card...": the current level's yellow row is on screen, and a
#     click removes it.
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
"$POSITIONS" 2>/dev/null >"$WORK/all_positions" || fail "isometry_positions found no level 1"
grep -E '^(cell0|target|hints|replay|scorecard|playtl|playbr) ' "$WORK/all_positions" >"$WORK/positions"
while read -r name x y; do
    printf -v "${name^^}_X" '%s' "$x"
    printf -v "${name^^}_Y" '%s' "$y"
done <"$WORK/positions"
grep -E '^move ' "$WORK/all_positions" >"$WORK/moves"
[ "$(wc -l <"$WORK/moves")" -ge 2 ] || fail "level 1 has fewer than two targets"
PLAY_W=$((PLAYBR_X - PLAYTL_X))
PLAY_H=$((PLAYBR_Y - PLAYTL_Y))

cm() { python3 -c "print(int(round($1 * 28.3465)))"; }
# Pixels that differ between two captures, over the whole window.
differ() { pixels diffin "$WORK/$1.ppm" "$WORK/$2.ppm" 0 0 1280 730; }
yellow() { pixels count "$WORK/$1.ppm" 0 0 1280 730 255 255 0 10; }
# The hint grey (0.7 of white) in the playing area (the "Hints" box below
# it is drawn in the same grey).
grey() { pixels count "$WORK/$1.ppm" "$PLAYTL_X" "$PLAYTL_Y" "$PLAY_W" "$PLAY_H" 178 178 178 2; }
is_white() { [ "$(pixel "$1" "$2" "$3")" = "255 255 255" ]; }
# capture_equal NAME REFERENCE: captures NAME once the program has settled
# (at most 180 s: a replay runs on the program's clock, which a slow
# machine's frames slow down); prints the pixels that differ from REFERENCE.
capture_equal() {
    settle 180
    capture "$1"
    differ "$2" "$1"
}

start_program ""
click_at $((1280 - $(cm 16.91))) $((730 - $(cm 2.405)))
level_shown() { capture start && is_white start "$TARGET_X" "$TARGET_Y"; }
wait_until 30 level_shown
is_white start "$TARGET_X" "$TARGET_Y" || fail "level 1's first target is not white"
# The game at rest before the hints.
settle
capture start

# "Hints": the tile's edges traced on every target, growing.
# A busy or sanitized run may show the first traced frame late: wait for
# the trace to start, then for a later frame to show more of it.
click_at "$HINTS_X" "$HINTS_Y"
hint_end=$(deadline "$SETTLE_BUDGET")
while before "$hint_end"; do
    capture hint1
    [ "$(grey hint1)" -gt 0 ] && break
    sleep 0.1
done
hint_end=$(deadline "$SETTLE_BUDGET")
while before "$hint_end"; do
    sleep 0.2
    capture hint2
    [ "$(grey hint2)" -gt "$(grey hint1)" ] && break
done
[ "$(grey hint2)" -gt "$(grey hint1)" ] || fail "the hint trace does not grow: $(grey hint1) then $(grey hint2) grey pixels"
# Played once; at rest the targets keep grey outlines.
before="$(grey start)"
capture_steady rest
[ "$(grey rest)" -gt $((before + 200)) ] || fail "no grey outlines at rest: $before then $(grey rest) grey pixels"
pass "hints trace the edges, growing, and leave grey outlines on the targets"

# Level 1 completed: every target filled by a drag from the key tile.
k=0
while read -r _ cx cy px py dx dy; do
    k=$((k + 1))
    click_at "$cx" "$cy"
    drag_in_window "$px" "$py" "$dx" "$dy"
    settle
    capture "placed$k"
    is_white "placed$k" "$dx" "$dy" && fail "target $k stayed white"
done <"$WORK/moves"
# Every target is still filled at the end.
while read -r _ _ _ _ _ dx dy; do
    is_white "placed$k" "$dx" "$dy" && fail "a target at ($dx, $dy) is white after the last drag"
done <"$WORK/moves"
settle
capture board
[ "$(capture_equal board_again board)" -eq 0 ] || fail "the completed board does not come to rest"
pass "level 1 completed with $k drags"

click_at "$REPLAY_X" "$REPLAY_Y"
capture replay1
wait_ticks 18
synced
capture replay2
[ "$(differ replay1 replay2)" -gt 20 ] || fail "the replay does not move"
n="$(capture_equal after board)"
[ "$n" -eq 0 ] || fail "$n pixels differ from the board after the replay"
pass "the replay moves and ends on the board as before"

# Paused in the middle, the replay stands still once the snap pulse ended.
click_at "$REPLAY_X" "$REPLAY_Y"
wait_ticks 18
xdotool key --window "$WIN" space
settle
capture paused1
sleep 0.5
capture paused2
[ "$(differ paused1 paused2)" -eq 0 ] || fail "the paused replay still moves"
[ "$(differ paused1 board)" -gt 20 ] || fail "the replay was not under way when paused"
xdotool key --window "$WIN" space
n="$(capture_equal after board)"
[ "$n" -eq 0 ] || fail "$n pixels differ from the board after the resumed replay"
pass "space pauses the replay and again lets it end"

click_at "$SCORECARD_X" "$SCORECARD_Y"
settle
capture card
[ "$(yellow card)" -gt 100 ] || fail "no yellow row on the score card"
click_at $((1280 - $(cm 2))) $(cm 2.5)
settle
capture closed
[ "$(yellow closed)" -eq 0 ] || fail "the score card stayed after a click"
pass "the score card shows the current row in yellow and a click closes it"

stop_program
exit 0
