#!/usr/bin/env bash
# End-to-end test of the slide view (screen mode 3, reached through the
# start-up seam), driven with real clicks and keys:
#   - a slide folder chosen through the folder dialog, "Next" shows a
#     slide, "Next" again another, and "Prev." the first one again;
#   - 'h' hides the slide strip;
#   - "Run" shows the next slide by itself.
#
# The strip takes the bottom 50 pixels of the 1280 x 730 window; its
# buttons are 1 u high, 0.5 u below its top edge (u = 28.35 pixels):
# "Run" from 21 u, "Prev." from 18 u, "Next" from 25.75 u.
#
# usage: slide_view.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: slide_view.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

cm() { python3 -c "print(int(round($1 * 28.3465)))"; }
# button_x A WIDTH: the middle of a strip button placed at A u, WIDTH u wide.
button_x() { python3 -c "print(int(round(($1 + $2 / 2) * 28.3465)))"; }
STRIP_Y=$((730 - 50 + $(cm 1)))
PREV_X=$(button_x 18 1.5) NEXT_X=$(button_x 25.75 1.5) RUN_X=$(button_x 21 3.25)
# Pixels of the view above the strip that differ between two captures.
above_strip() { pixels diffin "$WORK/$1.ppm" "$WORK/$2.ppm" 0 0 1280 680; }
in_strip() { pixels diffin "$WORK/$1.ppm" "$WORK/$2.ppm" 0 680 1280 50; }

# Three slides of the sample designs, in a folder of their own.
mkdir -p "$WORK/slides"
DATA="$(dirname "$BIN")/data/mainMenuSlides"
cp "$DATA/01_fish.txt" "$DATA/04_stars.txt" "$DATA/07_kites.txt" "$WORK/slides/" || fail "no sample slides in $DATA"

export TILVANO_START_COMMANDS=mode:3,416
start_program "path:$WORK/slides"

# ---- 1. Next, Next, Prev. ---------------------------------------------------------
capture_steady start
click_at "$NEXT_X" "$STRIP_Y"
capture_steady first
n="$(above_strip start first)"
[ "$n" -ge 5000 ] || fail "\"Next\" did not show a slide ($n pixels differ)"
click_at "$NEXT_X" "$STRIP_Y"
capture_steady second
n="$(above_strip first second)"
[ "$n" -ge 5000 ] || fail "the second \"Next\" did not change the tile ($n pixels differ)"
pass "\"Next\" changes the tile ($n pixels differ)"
click_at "$PREV_X" "$STRIP_Y"
capture_steady back
n="$(above_strip second back)"
[ "$n" -ge 5000 ] || fail "\"Prev.\" did not change the tile ($n pixels differ)"
m="$(above_strip first back)"
[ "$m" -le $((n / 10)) ] || fail "\"Prev.\" did not show the first slide again ($m pixels differ from it)"
pass "\"Prev.\" shows the slide before ($n pixels change, $m differ from the first picture)"

# ---- 2. 'h' hides the strip ----------------------------------------------------------
xdotool key --window "$WIN" h
capture_steady hidden
n="$(in_strip back hidden)"
[ "$n" -ge 3000 ] || fail "'h' did not hide the strip ($n pixels changed)"
pass "'h' hides the strip ($n pixels changed)"
click_at 640 300  # brings the strip back
capture_steady shown
[ "$(in_strip back shown)" -le 200 ] || fail "a click did not bring the strip back"

# ---- 3. Run ------------------------------------------------------------------------------
click_at "$RUN_X" "$STRIP_Y"
n=0
budget_70=$(deadline "$SETTLE_BUDGET")
while before "$budget_70"; do
    sleep 0.5
    capture running
    n="$(above_strip shown running)"
    [ "$n" -ge 5000 ] && break
done
[ "$n" -ge 5000 ] || fail "\"Run\" did not show the next slide by itself ($n pixels differ)"
pass "\"Run\" shows the next slide by itself ($n pixels differ)"
