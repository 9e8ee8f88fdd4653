#!/usr/bin/env bash
# End-to-end journey of the main menu, driven as a new user would (real
# clicks and keys, no start-up aid), never moving the mouse to wake the
# program:
#   - back from another screen the slide growing has the bubble it had,
#     and the right arrow then shows the next slide with its own line:
#     back from "Create Your Own Tessellation..." ("Main" on its first
#     step), from the game ("Main" there), and from the animation screen
#     that "Open Tile..." leads to with a design of the user's; a damaged
#     file opened from the menu leaves the slide and its bubble as they were;
#   - in the smallest window (1024 x 710) the explorer's button stands in
#     the band of buttons under the picture, between "Exit" and "Create
#     Your Own Tessellation...", and a click on it opens the explorer.
#
# Which bubble goes with which slide is read from a first run, where the
# right arrow alone steps from the first slide through the next three.  A
# slide is told by its title (the box at the top of the content), its line
# by the bubble's lower part, which holds text on every line the program
# ships (the bubble hangs from its pointer at (0.65, 0.45) of the content,
# growing upwards with its text).
#
# Places in u = 28.35 pixels from the window's right and bottom edges, as
# the screens lay them out, in the 1280 x 730 window.
#
# usage: main_menu_bubble_and_row.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: main_menu_bubble_and_row.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=guided_session.bash
source "$HERE/guided_session.bash"

TITLE=(622 50 36 17)
BUBBLE=(856 180 270 56)
NAMES=(first second third fourth)
# "Open Tile..." and "Credits..." share the right column; the game's button
# stands left of "Slide Show...".
OPEN_X=$(from_right "5.91 - 2.5")
OPEN_Y=$(from_bottom "4.28 - 0.75")
GAME_X=$(from_right "19.91 - 3")
# "Main" on the game (6.05u from the content's left) and on the animation
# screen.
GAME_MAIN_X=$(px "6.05 + 1.75")
GAME_MAIN_Y=$(from_bottom 1.05)
ANIMATION_MAIN_X=60
ANIMATION_MAIN_Y=699

# ---- the slides and their lines, by the right arrow alone ---------------------------------------
# drawn K: slide K's title and bubble, captured.
drawn() {
    shot "slide$1" && [ "$(pixels black "$WORK/slide$1.ppm" "${TITLE[@]}")" -gt 10 ] &&
        [ "$(pixels black "$WORK/slide$1.ppm" "${BUBBLE[@]}")" -gt 100 ]
}
start_program ""
for k in 0 1 2 3; do
    [ "$k" -gt 0 ] && xdotool key --window "$WIN" Right
    shows_when_synced "the ${NAMES[$k]} slide with its title and bubble" drawn "$k"
done
for a in 0 1 2 3; do
    for b in 0 1 2 3; do
        [ "$a" -lt "$b" ] || continue
        [ "$(pixels diffin "$WORK/slide$a.ppm" "$WORK/slide$b.ppm" "${TITLE[@]}")" -gt 0 ] ||
            fail "the ${NAMES[$a]} and ${NAMES[$b]} slides have the same title"
        [ "$(pixels diffin "$WORK/slide$a.ppm" "$WORK/slide$b.ppm" "${BUBBLE[@]}")" -gt 0 ] ||
            fail "the ${NAMES[$a]} and ${NAMES[$b]} slides have the same bubble"
    done
done
stop_program
pass "the right arrow shows four slides, each with a bubble of its own"

# ---- back on the menu -----------------------------------------------------------------------------
# A design of the user's (a copy of a shipped one) and a damaged file.
cp "$(dirname "$BIN")/data/Museum/CCC.txt" "$WORK/own.txt" || fail "no shipped design to copy"
printf 'not a design\n' >"$WORK/damaged.txt"
start_program "path:$WORK/own.txt;path:$WORK/damaged.txt;ok"
# shows_slide K WHEN: the slide growing is slide K of the first run, and
# its bubble is the one it had there.
shows_slide() {
    local k=$1 when=$2 j
    synced
    shot now
    [ "$(pixels diffin "$WORK/slide$k.ppm" "$WORK/now.ppm" "${TITLE[@]}")" -eq 0 ] ||
        fail "$when, the ${NAMES[$k]} slide is not the one shown"
    [ "$(pixels diffin "$WORK/slide$k.ppm" "$WORK/now.ppm" "${BUBBLE[@]}")" -eq 0 ] && return 0
    for j in 0 1 2 3; do
        [ "$(pixels diffin "$WORK/slide$j.ppm" "$WORK/now.ppm" "${BUBBLE[@]}")" -eq 0 ] &&
            fail "$when, the ${NAMES[$k]} slide grows under the bubble of the ${NAMES[$j]}"
    done
    fail "$when, the ${NAMES[$k]} slide grows under a bubble of none of the four"
}
shows_slide 0 "at the start"

press "$CREATE_X" "$CREATE_Y"
settled_shows "step 1" shape_framed 0
press "$MAIN_X" "$MAIN_Y"
shows_slide 0 "back from the first step"

press "$GAME_X" "$CREATE_Y"
game() { shot game && rgb_near game $((GAME_MAIN_X + 20)) "$GAME_MAIN_Y" 255 255 255; }
settled_shows "the game with its \"Main\" button" game
press "$GAME_MAIN_X" "$GAME_MAIN_Y"
shows_slide 0 "back from the game"
xdotool key --window "$WIN" Right
shows_slide 1 "after the right arrow"

# "Open Tile..." with a design of the user's: the animation screen, whose
# "Main" leads back.
press "$OPEN_X" "$OPEN_Y"
wait_for_title "Tilvano: own.txt" || fail "\"Open Tile...\" did not open the design ($(title))"
press "$ANIMATION_MAIN_X" "$ANIMATION_MAIN_Y"
wait_for_title "Tilvano" || fail "\"Main\" did not lead back to the main menu ($(title))"
shows_slide 1 "back from the design opened"
xdotool key --window "$WIN" Right
shows_slide 2 "after the right arrow"

# A damaged file: a message, and the menu stays as it was.
press "$OPEN_X" "$OPEN_Y"
synced
grep -q 'scripted message' "$WORK/app.log" || fail "the damaged file was opened without a message"
shows_slide 2 "after a damaged file"
xdotool key --window "$WIN" Right
shows_slide 3 "after the right arrow"
pass "back on the main menu every slide grows under its own bubble"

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
