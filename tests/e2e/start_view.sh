#!/usr/bin/env bash
# End-to-end test of the start view (screen mode 2, reached through the
# start-up seam), driven with real clicks and keys:
#   - the white panel lies in the translucent blue frame;
#   - "Credits..." shows the credit page, and a click closes it;
#   - 'm' opens the free design screen.
#
# The buttons are placed from the window's right and bottom edges in
# centimetres: u = 28.35 pixels; "Credits..." spans (R - 5.91u, B - 2.28u)
# .. (R - 0.91u, B - 0.78u) in the 1280 x 730 window.
#
# usage: start_view.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: start_view.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

cm() { python3 -c "print(int(round($1 * 28.3465)))"; }
# The frame's (0.2, 0.2, 0.85) at alpha 0.8 over white.
is_frame() { read -r r g b < <(pixel "$1" "$2" "$3"); [ "$r" -ge 88 ] && [ "$r" -le 96 ] && [ "$g" -ge 88 ] && [ "$g" -le 96 ] && [ "$b" -ge 220 ] && [ "$b" -le 228 ]; }
# The credit page's cream card (1, 0.97, 0.85).
cream_in() { pixels count "$WORK/$1.ppm" 540 300 200 130 255 247 216 6; }

export TILVANO_START_COMMANDS=mode:2
start_program ""

# ---- 1. the start view -----------------------------------------------------------
capture_steady start
is_frame start $(cm 0.5) 365 || fail "no frame band at the left edge: $(pixel start $(cm 0.5) 365)"
is_frame start 640 $((730 - $(cm 4.5))) || fail "no frame band along the bottom"
[ "$(pixel start $(cm 3) 300)" = "255 255 255" ] || fail "the panel is not white"
[ "$(cream_in start)" -eq 0 ] || fail "the credit page shows before it was asked for"
pass "the white panel in its frame"

# ---- 2. "Credits..." and the click that closes it --------------------------------
click_at $((1280 - $(cm 3.41))) $((730 - $(cm 1.53)))
capture_steady credits
n="$(cream_in credits)"
[ "$n" -ge 20000 ] || fail "\"Credits...\" did not show the credit page ($n cream pixels)"
pass "\"Credits...\" shows the credit page ($n cream pixels)"

click_at 640 200
capture_steady closed
[ "$(cream_in closed)" -eq 0 ] || fail "a click did not close the credit page"
is_frame closed $(cm 0.5) 365 || fail "the start view is not back after the credit page"
pass "a click closes the credit page"

# ---- 3. 'm': the free design screen -----------------------------------------------
xdotool key --window "$WIN" m
capture_steady design
is_frame design $(cm 0.5) 365 && fail "'m' left the start view up"
is_frame design 640 $((730 - $(cm 4.5))) && fail "'m' left the start view's frame"
n="$(pixels diffin "$WORK/closed.ppm" "$WORK/design.ppm" 0 0 1280 730)"
[ "$n" -ge 20000 ] || fail "'m' did not change the picture ($n pixels)"
pass "'m' opens the free design screen"
