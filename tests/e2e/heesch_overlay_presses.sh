#!/usr/bin/env bash
# End-to-end journey of the Heesch overlay on the free design screen, driven
# as a new user would (real clicks, no start-up aid), never moving the mouse
# to wake the program.  The design screen is reached from the main menu's
# explorer button and the explorer's "Create Tile"; the tools pane's "Show
# Heesch Overlay" lays the translucent panel over the unit square.  While it
# is shown:
#   - a press beside the panel reaches the window's other controls:
#     "Tessellate" shows the copies around the key tile;
#   - its own check box closes it.
#
# The free design screen of the 1280 x 730 window: the tools pane along the
# left edge (200 pixels, open while the pointer rests on it), the unit
# square from (384, 109) to (896, 621).
#
# usage: heesch_overlay_presses.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: heesch_overlay_presses.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=guided_session.bash
source "$HERE/guided_session.bash"

# The explorer's "Create Tile", right of its tile area (see
# explorer_explain_button.sh).
read -r MENU_X MENU_Y CREATE_TILE_X CREATE_TILE_Y < <(awk -v u="$U" 'BEGIN{
    W = 1280; H = 730; R = W - u; B = u
    printf "%d %d %d %d\n", W - 32.035 * u, H - 2.405 * u, R - 5.5 * u + 0.39 * u + 2.375 * u, B + 2.5 * u + 18.48 * u}')
OVERLAY_BOX_X=16 OVERLAY_BOX_Y=626
TESSELLATE_X=92 TESSELLATE_Y=566
# Outside the panel: the design view left of the unit square.
BESIDE="210 40 170 650"

start_program ""
press "$MENU_X" "$MENU_Y"
explorer() { shot explorer && rgb_near explorer 3 3 128 128 128; }
shows_when_synced "the explorer" explorer
press "$CREATE_TILE_X" "$CREATE_TILE_Y"
# The design screen: its tools pane's light blue beside the white view.
design() { shot design && rgb_near design 190 520 204 229 242 && rgb_near design 300 300 255 255 255 2; }
settled_shows "the free design screen" design

press "$OVERLAY_BOX_X" "$OVERLAY_BOX_Y"
panel() { shot panel && rgb_near panel 390 115 166 166 210; }
settled_shows "the Heesch overlay's panel over the unit square" panel
press "$TESSELLATE_X" "$TESSELLATE_Y"
copies() { shot copies && [ "$(pixels diffin "$WORK/panel.ppm" "$WORK/copies.ppm" $BESIDE)" -gt 2000 ]; }
settled_shows "Tessellate showing copies beside the panel" copies
rgb_near copies 390 115 166 166 210 || fail "the panel went with Tessellate"
pass "beside the panel, Tessellate shows the copies"
press "$OVERLAY_BOX_X" "$OVERLAY_BOX_Y"
closed() { shot closed && ! rgb_near closed 390 115 166 166 210 && ! rgb_near closed 640 200 166 166 210; }
settled_shows "the panel closed by its check box" closed
pass "the check box closes the panel"

running || fail "the program ended"
echo "PASS"
