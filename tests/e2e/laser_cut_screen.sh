#!/usr/bin/env bash
# End-to-end test of the laser-cut screen, driven with real clicks and keys:
#   - "Open Tile..." on the main menu, then "Output Screen", shows the
#     design laid out on the material (only the key copy filled);
#   - "zoom+" changes the area text and the layout;
#   - the scissors cell, then a click on the key copy, leaves it uncut;
#   - 'q' (scripted save answer), a zoom change, then 'Q' (scripted open
#     answer) bring the saved layout back as it was drawn.
#
# The screens are laid out in centimetres: u = 28.35 pixels.  The rows of
# widgets lie in the band under the content.
#
# usage: laser_cut_screen.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: laser_cut_screen.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

H=730
cm() { python3 -c "print(int(round($1 * 28.3465)))"; }
# The material colour (1, 1, 0.8) in the content.
material() { pixels count "$WORK/$1.ppm" 40 40 1200 560 255 255 204 2; }
# The key copy's fill: the one filled copy, found as the middle of the
# content's pixels that are neither material, red outline nor grey (the
# content around the material, black and white among them).
fill_centre() {
    python3 - "$WORK/$1.ppm" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
parts = data.split(b"\n", 3)
w, h = map(int, parts[1].split())
px = parts[3]
xs = ys = n = 0
for y in range(40, 600):
    for x in range(40, 1240):
        i = 3 * (y * w + x)
        r, g, b = px[i], px[i + 1], px[i + 2]
        if (r, g, b) == (255, 255, 204) or abs(r - g) < 8 and abs(g - b) < 8 or r > 200 and g < 60 and b < 60:
            continue
        xs += x; ys += y; n += 1
print(n and "%d %d %d" % (xs // n, ys // n, n) or "0 0 0")
PY
}

cp "$(dirname "$BIN")/data/mainMenuSlides/01_fish.txt" "$WORK/design.txt" || fail "no sample design to open"
PARAMS="$WORK/layout.txt"

# ---- 1. "Open Tile...", then "Output Screen" ---------------------------------------
start_program "path:$WORK/design.txt;path:$PARAMS;path:$PARAMS"
click_at $((1280 - $(cm 3.41))) $((H - $(cm 3.53)))
wait_for_title "Tilvano: design.txt" || fail "after Open Tile... the title reads '$(title)'"
settle
click_at $((1280 - $(cm 13.64) + 14)) $((H - $(cm 1.9) + 14))
settle
capture first
[ "$(material first)" -gt 20000 ] || fail "no material drawn ($(material first) pixels)"
read -r kx ky kn < <(fill_centre first)
[ "$kn" -gt 200 ] || fail "no filled key copy ($kn pixels)"
pass "'Output Screen' lays the design out on the material"

# ---- 2. "zoom+" -------------------------------------------------------------------------
# The area text: at the content's top left.
click_at $(($(cm 5.39) + 14)) $((H - $(cm 2.58) + 14))
settle
capture zoomed
text="$(pixels diffin "$WORK/first.ppm" "$WORK/zoomed.ppm" 40 35 700 25)"
[ "$text" -gt 10 ] || fail "'zoom+' left the area text as it was"
layout="$(pixels diffin "$WORK/first.ppm" "$WORK/zoomed.ppm" 40 70 1200 500)"
[ "$layout" -gt 200 ] || fail "'zoom+' left the layout as it was ($layout pixels)"
pass "'zoom+' changes the area text and the layout"

# ---- 3. the scissors, then the key copy -------------------------------------------------
read -r kx ky kn < <(fill_centre zoomed)
[ "$kn" -gt 200 ] || fail "no filled key copy after zoom+"
# The tool grid: cells of 2u from 7.39u right of the window's left edge, its
# row 4.88u to 2.88u above the bottom; the scissors are column 4.
click_at $(($(cm 16.39))) $((H - $(cm 3.88)))
settle
click_at "$kx" "$ky"
settle
capture cut
read -r _ _ left < <(fill_centre cut)
[ "$left" -lt $((kn / 10)) ] || fail "the key copy is still filled after the scissors ($left of $kn pixels)"
pass "the scissors then a click on the key copy leave it out of the cut"

# ---- 4. 'q', a zoom change, 'Q' -----------------------------------------------------------
xdotool key q
wait_for_file "$PARAMS" || fail "'q' wrote no parameter file"
head -n 1 "$PARAMS" | grep -qx "Laser Box Parameters" || fail "the parameter file has no magic line"
settle
capture saved
xdotool key Z
settle
capture changed
[ "$(pixels diff "$WORK/saved.ppm" "$WORK/changed.ppm")" -gt 200 ] || fail "'Z' changed nothing"
xdotool key Q
settle
capture loaded
back="$(pixels diff "$WORK/saved.ppm" "$WORK/loaded.ppm")"
[ "$back" -lt 50 ] || fail "'Q' did not bring the saved layout back ($back pixels differ)"
pass "'q', a zoom change and 'Q' bring the saved layout back"
