#!/usr/bin/env bash
# End-to-end journey of the main menu, driven as a new user would (real
# clicks, no start-up aid), never moving the mouse to wake the program:
#   - back from another screen, the slide shown again (the fish) has the
#     bubble it had, not the line of the slide after it;
#   - in the smallest window (1024 x 710) the explorer's button stands in
#     the band of buttons under the picture, between "Exit" and "Create
#     Your Own Tessellation...", and a click on it opens the explorer.
#
# Places in u = 28.35 pixels from the window's right and bottom edges, as
# the main menu lays them out; the bubble hangs at (0.65, 0.45) of the
# content, its text inside (860..1125, 163..236) of the 1280 x 730 window.
#
# usage: main_menu_bubble_and_row.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: main_menu_bubble_and_row.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=guided_session.bash
source "$HERE/guided_session.bash"

BUBBLE="860 163 265 73"
TITLE="600 46 80 26"

start_program ""
# The first slide with its title and the bubble's first line.
first_slide() {
    shot menu && [ "$(pixels black "$WORK/menu.ppm" $TITLE)" -gt 20 ] &&
        [ "$(pixels black "$WORK/menu.ppm" $BUBBLE)" -gt 200 ]
}
shows_when_synced "the first slide with its bubble" first_slide
press "$CREATE_X" "$CREATE_Y"
settled_shows "step 1" shape_framed 0
press "$MAIN_X" "$MAIN_Y"
# The same slide again: its title as before.
same_slide() { shot back && [ "$(pixels diffin "$WORK/menu.ppm" "$WORK/back.ppm" $TITLE)" -eq 0 ]; }
shows_when_synced "the main menu showing the first slide again" same_slide
[ "$(pixels diffin "$WORK/menu.ppm" "$WORK/back.ppm" $BUBBLE)" -eq 0 ] ||
    fail "caught up, the first slide shown again has another bubble"
pass "back on the main menu the slide has its own bubble"

# ---- the smallest window ------------------------------------------------------------------------
xdotool windowsize "$WIN" 1024 710
resized() { read -r _ _ W H < <(geometry "$WIN"); [ "$W" = 1024 ] && [ "$H" = 710 ]; }
await 10 "the window at 1024 x 710" resized
# In the band: "Exit" from u, the explorer's button after it, "Create Your
# Own Tessellation..." from 26.66u left of the right edge at most.
EXIT_RIGHT=$(px "1 + 3.75")
BAND_Y=$((710 - $(px 2.4)))
in_band() {
    shot narrow && rgb_near narrow $((EXIT_RIGHT + $(px 1))) "$BAND_Y" 255 255 255 4 &&
        [ "$(pixels black "$WORK/narrow.ppm" $((EXIT_RIGHT + 8)) $((710 - $(px 4))) 110 $(px 3))" -gt 100 ]
}
shows_when_synced "the explorer's button in the band under the picture" in_band
press $((EXIT_RIGHT + $(px 1))) "$BAND_Y"
# The explorer: grey around its panels.
explorer() { shot explorer && rgb_near explorer 3 3 128 128 128; }
shows_when_synced "the explorer opened from the button in the band" explorer
pass "in the smallest window the explorer's button stands in the band and opens the explorer"

running || fail "the program ended"
echo "PASS"
