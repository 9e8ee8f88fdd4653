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
python3 - "$WORK/curvy.tile" <<'PY'
import struct, sys
def i16(v): return struct.pack("<h", v)
b = i16(12) + b"Vellicor File\0" + i16(4010) + i16(4)
edges = [(0, 2, [(64, 64), (100, 30), (156, 30)]), (0, 3, [(192, 64)]), (0, 0, [(192, 192)]),
         (0, 1, [(64, 192)])]
for kind, partner, points in edges:
    b += i16(kind) + i16(partner) + i16(len(points))
    for h, v in points:
        b += i16(h) + i16(v)
b += i16(0) + i16(0) + i16(-1) + b"Old tile\0" + i16(2) + bytes(256)
b += i16(0) + i16(0) * 3 + i16(1)
art = bytes(256 * 256)
open(sys.argv[1], "wb").write(b + struct.pack("<i", len(art)) + art)
PY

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
