#!/usr/bin/env bash
# End-to-end test of the laser-cutter animation's pause on the free design
# screen, reached from the main menu with real clicks and keys:
#   - the explorer's "Create Tile" opens the design screen, and the
#     animation pane's "Laser Cut" starts the cut (the machine shows);
#   - space holds the cut: "Laser paused, press space bar to resume."
#     stands near the window's lower edge, from 15 units right of its left
#     edge (425 pixels) on the baseline 2 units above the lower edge;
#   - space again resumes the cut: the text goes and the cut goes on.
#
# usage: laser_pause_key.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: laser_pause_key.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"
# shellcheck source=explorer_road.bash
source "$HERE/explorer_road.bash"

LASER_CUT="1137 690"        # the animation pane's "Laser Cut"
# The strip the pause text stands in: its letters, above the material's
# lower border.
TEXT_BOX="425 655 345 14"

# The machine picture's housing at the top left.
machine_shown() { [ "$(colour_in "$1" 66 2 220 52 64 72 80)" -gt 1000 ]; }
# shellcheck disable=SC2086
text_pixels() { pixels count "$WORK/$1.ppm" $TEXT_BOX 0 0 0 60; }

start_program ""
design_screen_with_tttt

open_pane_click $LASER_CUT
xdotool mousemove --window "$WIN" 640 400
# The cut runs on: the frame after the click, not a still picture.
synced
capture running
machine_shown running || fail "\"Laser Cut\" did not start the cut"
[ "$(text_pixels running)" -lt 20 ] || fail "the pause text shows while the laser cuts"
pass "\"Laser Cut\" starts the cut, with no pause text"

xdotool key --window "$WIN" space
synced
capture held
[ "$(text_pixels held)" -gt 150 ] || fail "space did not show \"Laser paused, press space bar to resume.\""
pass "space holds the cut and says so"

xdotool key --window "$WIN" space
synced
capture resumed
[ "$(text_pixels resumed)" -lt 20 ] || fail "space again left the pause text"
# The cut goes on: some frames later the material shows more of it.
wait_frames 30
capture later
[ "$(differing held later)" -gt 50 ] || fail "the cut did not go on after space"
pass "space again resumes the cut and the text goes"
