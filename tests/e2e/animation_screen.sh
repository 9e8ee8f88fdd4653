#!/usr/bin/env bash
# End-to-end test of the animation screen, driven with real clicks and keys:
#   - "Open Tile..." on the main menu, answered by the dialog script with a
#     design, shows it on the animation screen in design mode ("Output
#     Screen" drawn, the slide-show buttons not);
#   - after a click on "Tessellating", "Big Bang" or "Morph" the picture
#     changes between two samples taken with no input;
#   - a drag in the content and its release leave the plane drifting;
#   - 'k' shows the tessellation over the whole window, without the frame;
#   - space stops the picture and shows the paused message;
#   - 'A' on the main menu shows the screen in slide-show mode, with the
#     slide counter.
#
# The screens are laid out in centimetres: u = 28.35 pixels.  The animation
# screen's row of buttons lies in the band under the content, 2.8u above the
# window's bottom edge.
#
# usage: animation_screen.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: animation_screen.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

H=730
cm() { python3 -c "print(int(round($1 * 28.3465)))"; }
# click_button X_CM_FROM_LEFT (negative: from the right) Y_CM_ABOVE_BOTTOM:
# a click 0.5u inside the button whose top-left corner is there.
click_button() {
    local x
    x=$(python3 -c "x=$1; print(int(round((x if x > 0 else 1280/28.3465 + x) * 28.3465 + 14)))")
    click_at "$x" $((H - $(cm "$2") + 14))
}
is_frame() { read -r r g b < <(pixel "$3" "$1" "$2"); [ "$r" -ge 90 ] && [ "$r" -le 115 ] && [ "$g" -ge 65 ] && [ "$g" -le 90 ] && [ "$b" -ge 165 ] && [ "$b" -le 190 ]; }
is_white() { [ "$(pixel "$3" "$1" "$2")" = "255 255 255" ]; }
# moving NAME: two samples fifteen frames apart, with no input, differ.
moving() {
    synced
    capture "$1.a"
    wait_frames 15
    capture "$1.b"
    local n
    n="$(differing "$1.a" "$1.b")"
    [ "$n" -ge 200 ] || fail "$1: the picture stood still ($n pixels changed)"
}

# ---- a design to open: a sample design of the data folder the build made ------
cp "$(dirname "$BIN")/data/mainMenuSlides/01_fish.txt" "$WORK/design.txt" || fail "no sample design to open"

# ---- 1. "Open Tile..." lands on the animation screen in design mode ------------
start_program "path:$WORK/design.txt"
click_at $((1280 - $(cm 3.41))) $((H - $(cm 3.53)))
wait_for_title "Tilvano: design.txt" || fail "after Open Tile... the title reads '$(title)'"
capture_steady design
# "Output Screen": 4.75u by 1.25u from (R - 13.64u, bottom - 1.9u).
is_white $((1280 - $(cm 13.64) + 5)) $((H - $(cm 1.9) + 5)) design || fail "no 'Output Screen' button"
# "Start Slide Show" (R - 14.86u, bottom - 1.55u) is a slide-show button.
is_frame $((1280 - $(cm 14.5))) $((H - $(cm 1.05))) design || fail "a slide-show button shows in design mode"
drawn="$(pixels nonwhite "$WORK/design.ppm" 100 100 600 400)"
[ "$drawn" -gt 2000 ] || fail "the design's tessellation is not drawn ($drawn pixels)"
pass "Open Tile... shows the design on the animation screen in design mode"

# ---- 2. the animation buttons ----------------------------------------------------
click_button 4.05 2.8      # "Tessellating"
moving tessellating
click_button 9.05 2.8      # "Big Bang"
moving bigbang
click_button 22.3 2.8      # "Morph"
moving morph
pass "'Tessellating', 'Big Bang' and 'Morph' set the picture in motion"

# ---- 3. a thrown plane drifts on ----------------------------------------------------
drag_in_window 400 300 560 360
moving plane
pass "a drag and its release leave the plane drifting"

# ---- 4. full window ---------------------------------------------------------------------
xdotool key k
synced
capture full
for p in "$(cm 0.6) 365" "$((1280 - $(cm 0.6))) 365" "640 $((H - $(cm 1)))" "$((1280 - $(cm 6))) $((H - $(cm 2.3)))"; do
    read -r x y <<<"$p"
    is_frame "$x" "$y" full && fail "the frame band shows at ($x, $y) in full window"
done
pass "'k' draws the tessellation over the whole window, with no frame band"

# ---- 5. the pause -----------------------------------------------------------------------
xdotool key space
settle
capture paused.a
sleep 1   # the paused picture holds
capture paused.b
[ "$(differing paused.a paused.b)" -eq 0 ] || fail "the picture moves while paused"
# The message's white box hangs above (10u, bottom - u/4), u + 18 pixels high;
# its top strip holds no text.
top=$((H - $(cm 0.25) - $(cm 1) - 18))
strip="$(pixels nonwhite "$WORK/paused.b.ppm" $(($(cm 10) + 4)) $((top + 3)) $(cm 5) 3)"
[ "$strip" -eq 0 ] || fail "no paused message box ($strip pixels of its top strip are not white)"
pass "space stops the picture and shows the paused message"

# ---- 6. slide-show mode from the main menu ----------------------------------------------
xdotool key space
click_at 640 300           # any click ends full window
xdotool key m
synced
xdotool key A
synced
capture slides   # the slides keep moving: no steady picture to wait for
# Without a design (the main menu has none) the screen draws no frame: the
# buttons' black outlines tell which are shown.
edge() { pixels black "$WORK/$1.ppm" $((1280 - $(cm "$2") - 3)) $((H - $(cm "$3"))) 7 8; }
[ "$(edge slides 14.86 1.25)" -gt 3 ] || fail "no 'Start Slide Show' in slide-show mode"
# "Output Screen"'s top edge, above the row of the slide-show button.
top_edge() { pixels black "$WORK/$1.ppm" $((1280 - $(cm 11))) $((H - $(cm 1.9) - 3)) 8 7; }
[ "$(top_edge design)" -gt 3 ] || fail "no top edge of 'Output Screen' in design mode"
[ "$(top_edge slides)" -eq 0 ] || fail "'Output Screen' shows in slide-show mode"
[ "$(edge design 14.86 1.25)" -eq 0 ] || fail "'Start Slide Show' showed in design mode"
# The slide counter ("n/N", white) begins at u/4 in the frame's left band,
# its baseline 2u above the bottom; in design mode the band is bare there.
counter() { pixels nonwhite "$WORK/$1.ppm" $(cm 0.25) $((H - $(cm 2.5))) $(cm 0.9) $(cm 0.6); }
area=$(($(cm 0.9) * $(cm 0.6)))
[ "$(counter design)" -eq "$area" ] || fail "white in the left band in design mode"
[ "$(counter slides)" -lt "$area" ] || fail "no slide counter in slide-show mode"
pass "'A' on the main menu shows the slide-show mode with its counter"
# The program is ended by the session's clean-up.
