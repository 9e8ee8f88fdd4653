#!/usr/bin/env bash
# End-to-end journey of the Zuzeve Zuzeviro's explanation button, driven as
# a new user would (real clicks, no start-up aid), never moving the mouse to
# wake the program:
#   - "Explain Heesch Type" starts the explanation and reads "Stop
#     Explanation";
#   - choosing another shape during the explanation shows the new shape's
#     tile, which explains nothing: the button reads "Explain Heesch Type"
#     again, with no further event;
#   - a click on it then starts the new tile's explanation, and one more
#     stops it.
#
# The explorer fills the 1280 x 730 window: its polygon boxes down the left
# (triangle, quadrilateral, pentagon, hexagon), the buttons right of the
# tile area (u = 28.35 pixels), as explorer_explain.sh lays them out.
#
# usage: explorer_explain_button.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: explorer_explain_button.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=guided_session.bash
source "$HERE/guided_session.bash"

read -r MENU_X MENU_Y QUAD_X QUAD_Y BX BY BW BH < <(awk -v u="$U" 'BEGIN{
    W = 1280; H = 730; k = (H - 4 * u) / 4; L = 5 * u; R = W - u; T = H - u; B = u
    g = (R - L - 10 * u) / 4
    right = R - 5.5 * u; top = B + 2.5 * u
    printf "%d %d %d %d %d %d %d %d\n", W - 32.035 * u, H - 2.405 * u, 2.5 * u, 0.5 * u + (k + u) + k / 2,
        right + 0.39 * u + 2, top + 10.73 * u + 2, 4.75 * u - 4, u - 4}')

start_program ""
press "$MENU_X" "$MENU_Y"
# The explorer: the triangle's red around the panel.
explorer() { shot first && rgb_near first 1260 700 230 0 0; }
shows_when_synced "the explorer with the triangle chosen" explorer
# button_reads NAME OTHER: the explanation button looks the same in both.
button_reads() { [ "$(pixels diffin "$WORK/$1.ppm" "$WORK/$2.ppm" "$BX" "$BY" "$BW" "$BH")" -eq 0 ]; }
[ "$(pixels black "$WORK/first.ppm" "$BX" "$BY" "$BW" "$BH")" -gt 40 ] || fail "no label on the explanation button"

press $((BX + BW / 2)) $((BY + BH / 2))
stop_shown() { shot started && ! button_reads started first; }
shows_when_synced "the button reading Stop Explanation" stop_shown
pass "Explain Heesch Type starts the explanation"

# Another shape during the explanation: the quadrilateral's green around
# the panel, and its tile, which explains nothing.
press "$QUAD_X" "$QUAD_Y"
quadrilateral() { shot quad && rgb_near quad 1260 700 0 230 0; }
shows_when_synced "the quadrilateral chosen" quadrilateral
button_reads quad first || fail "caught up, the quadrilateral's tile (which explains nothing) has a button reading Stop Explanation"
pass "another shape's tile shows Explain Heesch Type"

press $((BX + BW / 2)) $((BY + BH / 2))
restarted() { shot again && button_reads again started; }
shows_when_synced "the quadrilateral's explanation started" restarted
press $((BX + BW / 2)) $((BY + BH / 2))
stopped() { shot stopped && button_reads stopped first; }
shows_when_synced "the explanation stopped" stopped
pass "the button starts the new tile's explanation and stops it"

running || fail "the program ended"
echo "PASS"
