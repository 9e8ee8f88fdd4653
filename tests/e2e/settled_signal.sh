#!/usr/bin/env bash
# End-to-end test of the state the program publishes for the journeys'
# waits (TILVANO_PUBLISH_STATE, set by x_session.bash):
#   - on the free design screen (784, 706 through TILVANO_START_COMMANDS, a
#     test aid) with nothing moving, `settle` answers; each Up arrow sent
#     just before it (the key tile grows) is handled and drawn by the time it
#     answers, and the count of input handled grows by one a key;
#   - input sent in one burst, then a wait: every event of the burst is
#     counted by the time `synced` answers;
#   - a program left alone long enough for its ticks to rest still answers;
#   - on the main menu, whose sample designs move on for good, `synced`
#     answers and frames keep coming, while `settle` runs out of time.
#
# usage: settled_signal.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: settled_signal.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

# ---- the design screen: nothing moves --------------------------------------------
export TILVANO_START_COMMANDS=784,706
start_program ""
xdotool mousemove --window "$WIN" 640 720
settle
capture grown0
[ "$(state_field idle)" = 1 ] || fail "settled, yet the state reads '$PROGRAM_STATE'"
input0="$(state_field input)"
for i in 1 2 3 4 5; do
    xdotool key Up
    settle
    capture "grown$i"
    n="$(differing "grown$((i - 1))" "grown$i")"
    [ "$n" -ge 200 ] || fail "Up arrow $i: settled with only $n pixels changed"
done
input5="$(state_field input)"
[ "$((input5 - input0))" -eq 5 ] || fail "five keys handled, the input count went from $input0 to $input5"
pass "each Up arrow is handled and drawn when the program says it has settled; the input count grew by 5"

# ---- a burst of input -------------------------------------------------------------------
# Twenty pointer moves in one xdotool run, then one wait: all are counted.
moves=()
for i in $(seq 1 20); do moves+=(mousemove --window "$WIN" $((600 + i)) 720); done
xdotool "${moves[@]}"
synced
input25="$(state_field input)"
[ "$((input25 - input5))" -ge 20 ] || fail "twenty moves sent, the input count went from $input5 to $input25"
pass "a burst of twenty moves is handled by the time the program has caught up ($((input25 - input5)) events)"

# ---- a resting program answers ----------------------------------------------------------
# Half a second of quiet ticks slows them to one a second; the ping wakes them.
sleep 2
frames_before="$(state_field frames)"
settle 30
[ "$(state_field frames)" = "$frames_before" ] || fail "a ping alone drew frames ($frames_before, then $(state_field frames))"
pass "a resting program answers a ping without drawing"
stop_program

# ---- the main menu: its designs move on for good ----------------------------------------
unset TILVANO_START_COMMANDS
start_program ""
synced
wait_frames 10
pixels settle "$WIN" 3 >/dev/null 2>&1 && fail "the main menu settled, yet its sample designs move on"
pass "on the main menu the program catches up and draws on, and never settles"

running || fail "the program ended"
echo "PASS"
