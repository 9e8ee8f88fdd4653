#!/usr/bin/env bash
# End-to-end test of the laser-cutter animation on the free design screen:
# the start-up commands (TILVANO_START_COMMANDS, a test aid) open the
# screen (784), choose demonstration script 8 (608) and start it (520),
# which runs command 453.  The window then shows the first material (card)
# under the machine picture at the top left, and the cut grows across the
# tessellation: later pictures differ, with more cut edges drawn.
# Pictures are polled with generous limits; no duration is asserted.
#
# usage: laser_animation.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: laser_animation.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

# The material lies from 3.2 cm right of the window's left edge and 2.2 cm
# below its top (91, 62 in pixels); the machine above it from 2.3 cm.
MAT_X=100; MAT_Y=70; MAT_W=980; MAT_H=590
# cut_pixels NAME: dark pixels on the material (the cut edges and the
# mirrors' hands).
cut_pixels() { pixels count "$WORK/$1.ppm" $MAT_X $MAT_Y $MAT_W $MAT_H 0 0 0 60; }

start_program_with "784 608 520"
# The start-up commands run after the first picture; on a busy machine the
# animation's first frame may come a while later.
budget_28=$(deadline "$SETTLE_BUDGET")
while before "$budget_28"; do
    capture first
    CARD="$(colour_in first $MAT_X $MAT_Y $MAT_W $MAT_H 208 192 160)"
    [ "$CARD" -gt 100000 ] && break
    sleep 0.5
done
[ "$CARD" -gt 100000 ] || fail "the card is not under the cut ($CARD pixels of its colour)"
MACHINE="$(colour_in first 66 2 220 52 64 72 80)"
[ "$MACHINE" -gt 1000 ] || fail "the machine is not drawn ($MACHINE pixels of its housing)"
pass "the card lies under the machine ($CARD and $MACHINE pixels)"

FIRST="$(cut_pixels first)"
LAST=$FIRST
CHANGED=0
cut_end=$(deadline "$SETTLE_BUDGET")
i=0
while before "$cut_end"; do
    i=$((i + 1))
    wait_ticks 30
    capture "later$i"
    running || fail "the program ended"
    [ "$(differing first "later$i")" -gt 50 ] && CHANGED=1
    LAST="$(cut_pixels "later$i")"
    [ "$CHANGED" = 1 ] && [ "$LAST" -gt $((FIRST + 300)) ] && break
done
[ "$CHANGED" = 1 ] || fail "the frames do not change while the laser cuts"
[ "$LAST" -gt $((FIRST + 300)) ] || fail "the cut does not grow ($FIRST -> $LAST dark pixels)"
pass "the head moves across the tessellation and the cut grows ($FIRST -> $LAST dark pixels)"
