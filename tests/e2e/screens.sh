#!/usr/bin/env bash
# End-to-end test of the full-window screens, driven with real clicks:
#   - the program opens on the main menu, its buttons drawn where the layout
#     puts them ("Exit" at the bottom left, 3.75 by 1.25 cm), sample designs
#     growing behind it;
#   - "Open Tile..." with a file from the dialog script shows that file's
#     tessellation and names it in the title;
#   - a press on the "File" menu's title, a drag to "Save As..." and a
#     release write a file that shows the same design when opened again;
#   - 'd' marks the design changed: "Main" asks, "No" stays, "Yes" goes back
#     to the main menu;
#   - after a resize the menus are still where they were;
#   - "Exit" ends the program.
#
# The screens are laid out in centimetres: u = 28.35 pixels (72 points per
# inch at 512 pixels per world unit).  In the 1280 x 730 window the File
# menu's title bar covers (u, u/8) .. (3.5u, 1.125u) from the top-left.
#
# usage: screens.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: screens.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"


# cm X: X centimetres in whole pixels.
cm() { python3 -c "print(int(round($1 * 28.3465)))"; }


# ---- a design to open: saved from the free design screen -----------------------
export TILVANO_START_COMMANDS=784,706
start_program "path:$WORK/design"
choose_from_menu $FILE_MENU $ROOT_ENTRIES 1   # Save File As...
wait_for_file "$WORK/design.txt" || fail "no design.txt to open"
choose_from_menu $FILE_MENU $ROOT_ENTRIES $EXIT_ENTRY
wait_for_end 5 || fail "the first run did not end"
unset TILVANO_START_COMMANDS

# ---- 1. the main menu ----------------------------------------------------------
start_program "path:$WORK/design.txt;path:$WORK/again;path:$WORK/again.txt;no;yes"
# The sample designs grow behind the menu all the time: no steady picture.
capture menu
[ "$(title)" = "Tilvano" ] || fail "the title reads '$(title)'"

# is_frame X Y / is_white X Y / is_grey X Y: the pixel of the last capture
# NAME ($3) is the frame's purple, white, or a grey of the menus' title bars.
is_frame() { read -r r g b < <(pixel "$3" "$1" "$2"); [ "$r" -ge 90 ] && [ "$r" -le 115 ] && [ "$g" -ge 65 ] && [ "$g" -le 90 ] && [ "$b" -ge 165 ] && [ "$b" -le 190 ]; }
is_white() { [ "$(pixel "$3" "$1" "$2")" = "255 255 255" ]; }
is_grey() { read -r r g b < <(pixel "$3" "$1" "$2"); [ "$r" = "$g" ] && [ "$g" = "$b" ] && [ "$r" -ge 140 ] && [ "$r" -le 215 ]; }

# check_exit_button NAME HEIGHT: "Exit" at (u, HEIGHT - 1.78u), 3.75u by 1.25u.
check_exit_button() {
    local x0 y0 w h mid
    x0=$(cm 1) y0=$(($2 - $(cm 1.78))) w=$(cm 3.75) h=$(cm 1.25)
    mid=$((y0 + h / 2))
    is_white $((x0 + w - 6)) "$mid" "$1" || fail "no white button face at the right end of 'Exit' ($1)"
    is_white $((x0 + 4)) $((y0 + 3)) "$1" || fail "no button face at the top left of 'Exit' ($1)"
    is_frame $((x0 - 4)) "$mid" "$1" || fail "'Exit' reaches further left than u ($1)"
    is_frame $((x0 + w + 4)) "$mid" "$1" || fail "'Exit' is wider than 3.75u ($1)"
    is_frame $((x0 + w / 2)) $((y0 - 4)) "$1" || fail "'Exit' begins higher than 1.78u from the bottom ($1)"
    is_frame $((x0 + w / 2)) $((y0 + h + 4)) "$1" || fail "'Exit' is taller than 1.25u ($1)"
}
# check_file_menu NAME: the File menu's title bar at (u, u/8) .. (3.5u, 1.125u).
check_file_menu() {
    is_grey $(cm 2.3) $(cm 0.3) "$1" || fail "no File title bar at (2.3u, 0.3u) ($1): $(pixel "$1" $(cm 2.3) $(cm 0.3))"
    is_grey $(cm 3.3) $(cm 1.0) "$1" || fail "the File title bar does not reach (3.3u, u) ($1)"
    is_frame $(cm 0.8) $(cm 0.6) "$1" || fail "the File title bar begins left of u ($1)"
}

check_exit_button menu 730
check_file_menu menu
for b in "1280-5.91 4.28 Open" "1280-12.91 4.28 Slide" "1280-26.66 4.28 Create" "1280-19.91 4.28 Game" "1280-5.91 2.28 Credits"; do
    read -r xr yb name <<<"$b"
    x=$((1280 - $(cm "${xr#1280-}") + 6)) y=$((730 - $(cm "$yb") + 6))
    is_white "$x" "$y" menu || fail "no '$name' button face at ($x, $y)"
done
content="$(pixels nonwhite "$WORK/menu.ppm" 100 100 600 400)"
[ "$content" -gt 2000 ] || fail "no sample design grows behind the main menu ($content pixels)"
pass "the window opens on the main menu, its buttons where the layout puts them"

# ---- 2. "Open Tile..." -----------------------------------------------------------
click_at $((1280 - $(cm 3.41))) $((730 - $(cm 3.53)))
wait_for_title "Tilvano: design.txt" || fail "after Open Tile... the title reads '$(title)'"
capture_steady opened
drawn="$(pixels nonwhite "$WORK/opened.ppm" 100 100 600 400)"
[ "$drawn" -gt 2000 ] || fail "the opened design's tessellation is not drawn ($drawn pixels)"
pass "Open Tile... shows the file's tessellation, titled '$(title)'"

# ---- 3. File > Save As... with a press, a drag and a release -------------------------
xdotool mousemove --window "$WIN" $(cm 2) $(cm 0.6)
synced
xdotool mousedown 1
synced
for y in $(cm 1.6) $(cm 2.6) $(cm 3.6); do
    xdotool mousemove --window "$WIN" $(cm 5) "$y"
    synced
done
xdotool mouseup 1
wait_for_file "$WORK/again.txt" || fail "File > Save As... wrote no again.txt"
wait_for_title "Tilvano: again.txt" || fail "after Save As... the title reads '$(title)'"
xdotool mousemove --window "$WIN" 640 400
xdotool key o
wait_for_title "Tilvano: again.txt"
left="$(capture_settled reopened opened 0)"
[ "$left" -eq 0 ] || fail "the design saved and opened again differs in $left pixels"
pass "File > Save As... wrote again.txt, which opens to the same design"

# ---- 4. "Main" asks when the design changed ----------------------------------------
xdotool key d
capture_steady changed
click_at $(($(cm 1) + $(cm 1.8))) $((730 - $(cm 1.78) + $(cm 0.6)))   # "Main", answered "no"
left="$(capture_settled stayed changed 0)"
[ "$left" -eq 0 ] || fail "'Main' answered 'no' changed $left pixels"
running || fail "the program ended on 'Main'"
pass "'d' marks the design changed; 'Main' asks and 'No' stays"
click_at $(($(cm 1) + $(cm 1.8))) $((730 - $(cm 1.78) + $(cm 0.6)))   # "yes"
synced
capture back
[ "$(title)" = "Tilvano" ] || fail "'Main' answered 'yes': the title reads '$(title)'"
check_exit_button back 730
x=$((1280 - $(cm 26.66) + 6)) y=$((730 - $(cm 4.28) + 6))
is_white "$x" "$y" back || fail "'Main' answered 'yes' did not show the main menu's buttons"
pass "'Yes' goes back to the main menu"

# ---- 5. a resize keeps the menus in their places -------------------------------------
xdotool windowsize "$WIN" 1100 720
budget_133=$(deadline 10)
while before "$budget_133"; do
    read -r _ _ W H < <(geometry "$WIN")
    [ "$W" = 1100 ] && [ "$H" = 720 ] && break
    sleep 0.1
done
[ "$W" = 1100 ] && [ "$H" = 720 ] || fail "the window is ${W}x${H} after the resize"
synced
capture resized
check_file_menu resized
check_exit_button resized 720
pass "after a resize to ${W}x${H} the menus and 'Exit' are at their places"

# ---- 6. "Exit" ---------------------------------------------------------------------------
xdotool mousemove --window "$WIN" $(($(cm 1) + $(cm 3))) $((720 - $(cm 1.78) + $(cm 0.6)))
synced
xdotool click 1
wait_for_end 5 || fail "'Exit' did not end the program"
pass "'Exit' ends the program"
