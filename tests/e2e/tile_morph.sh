#!/usr/bin/env bash
# End-to-end test of "Morph Tile" in the designer's window, reached through
# the start-up commands (TILVANO_START_COMMANDS, a test aid): a tile whose
# first edge bulges is opened (File > Open File..., answered by the dialog
# script), and with the morph started its picture changes from one
# screenshot to the next while the edges straighten and bend back; without
# the morph the same tile's picture holds still.
#
# usage: tile_morph.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: tile_morph.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

# A TTTT square of an earlier program (file units 0..256 to the world's
# 0..1) whose first edge bulges through two inner points; its partner
# follows by the derivation.
python3 "$HERE/old_tile_file.py" "$WORK/curvy.tile" --edge0 100,30 156,30

# The window's title names the opened file, so it is found by its start.
WINDOW_TITLE='^Tilvano'
start_with() {
    export TILVANO_START_COMMANDS="$1"
    start_program "path:$WORK/curvy.tile"
}
stop_program() {
    kill "$APP_PID" 2>/dev/null
    wait "$APP_PID" 2>/dev/null
    APP_PID=""
}

# ---- without the morph the picture holds still ----------------------------------
start_with "784,751"
# The opened design drawn first (slow on a busy machine), then two pictures
# of it apart in time.
capture_steady still0
sleep 0.7   # the picture holds while time passes
capture still1
running || fail "the program ended"
[ "$(differing still0 still1)" -eq 0 ] || fail "the picture changes without a morph"
pass "without the morph the picture holds still"
stop_program

# ---- with the morph it changes from one screenshot to the next ------------------
start_with "784,751,503"
capture morph0
changed=0
prev=morph0
for k in 1 2 3 4 5 6; do
    wait_ticks 24
    synced
    capture "morph$k"
    [ "$(differing "$prev" "morph$k")" -gt 50 ] && changed=$((changed + 1))
    prev="morph$k"
done
running || fail "the program ended"
[ "$changed" -ge 3 ] || fail "only $changed of 6 successive screenshots changed while morphing"
pass "$changed of 6 successive screenshots changed while the tile morphs"

echo "PASS"
