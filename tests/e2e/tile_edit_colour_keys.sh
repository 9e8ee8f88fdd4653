#!/usr/bin/env bash
# End-to-end test of the key tile's coloured edges on the tile edit screen,
# reached through the guided flow with real clicks and keys:
#   - "Create Your Own Tessellation...", the quadrilateral, the "2" arrow,
#     the TTTT cell and 'n' open the tile edit screen;
#   - the key tile's edges show in their colours (edges 1 and 3 in green,
#     a curve of some 150 pixels each);
#   - 'K' turns the colours off and 'K' again on.
#
# The screens are laid out in centimetres: u = 28.35 pixels; the window is
# 1280 x 730.
#
# usage: tile_edit_colour_keys.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: tile_edit_colour_keys.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

cm() { python3 -c "print(int(round($1 * 28.3465)))"; }
nonwhite_in() { pixels nonwhite "$WORK/$1.ppm" "$2" "$3" "$4" "$5"; }
# The content rectangle of the guided screens: inset 1.2u at the sides,
# 1.3u at the top and 3.2u (4.25u on the tile edit screen) at the bottom.
VL=$(cm 1.2) VT=$(cm 1.3) VR=$((1280 - $(cm 1.2))) VB=$((730 - $(cm 3.2))) EDIT_VB=$((730 - $(cm 4.25)))
# cell_centre ROWS COLUMNS SHARE ROW COLUMN -> "x y" (the grid below the
# preview's SHARE fifths of the content).
cell_centre() {
    python3 -c "
top = $VT + ($VB - $VT) * $3 / 5
cw = ($VR - $VL) / $2; ch = ($VB - top) / $1
print(int($VL + $5 * cw + cw / 2), int(top + $4 * ch + ch / 2))"
}
# Drawn cells of a grid: how many of the cells' middle halves hold a picture.
drawn_cells() {
    local rows=$1 cols=$2 share=$3 name=$4 top cw ch r c x y n=0
    top=$(python3 -c "print(int($VT + ($VB - $VT) * $share / 5))")
    cw=$(((VR - VL) / cols)) ch=$(((VB - top) / rows))
    for r in $(seq 0 $((rows - 1))); do
        for c in $(seq 0 $((cols - 1))); do
            x=$((VL + c * cw + cw / 4)) y=$((top + r * ch + ch / 4))
            [ "$(nonwhite_in "$name" "$x" "$y" $((cw / 2)) $((ch / 2)))" -gt 300 ] && n=$((n + 1))
        done
    done
    echo $n
}
shapes_shown() { [ "$(drawn_cells 1 5 3.5 now)" -eq 5 ]; }
quads_shown() { [ "$(drawn_cells 2 6 3.0 now)" -ge 11 ]; }
# Green in the tile edit screen's content: edges 1 and 3 when coloured, and
# the translation arrow between them (some 400 pixels) always.
green_pixels() { pixels count "$WORK/$1.ppm" "$VL" "$VT" $((VR - VL)) $((EDIT_VB - VT)) 0 255 0 60; }
edges_coloured() { [ "$(green_pixels now)" -gt 1000 ]; }
edges_plain() { [ "$(green_pixels now)" -lt $((COLOURED / 2)) ]; }
edges_coloured_again() { [ "$(green_pixels now)" -gt $((COLOURED * 9 / 10)) ]; }
# After a key or a click: the frame the program drew for it (a preview may
# keep growing, so caught up with rather than settled).
look() { synced; capture now; }

start_program ""
click_at $((1280 - $(cm 26.66) + $(cm 3))) $((730 - $(cm 4.28) + $(cm 1.8)))  # "Create Your Own Tessellation..."
look
shapes_shown || fail "the base shapes are not shown"
read -r x y < <(cell_centre 1 5 3.5 0 1)
click_at "$x" "$y"
click_at $((1280 - $(cm 3.36) + $(cm 1))) $((730 - $(cm 3.05) + $(cm 0.5)))   # the "2" arrow
look
quads_shown || fail "the quadrilateral tile types are not shown"
read -r x y < <(cell_centre 2 6 3.0 0 0)
click_at "$x" "$y"                                                             # TTTT
xdotool key --window "$WIN" n
look
edges_coloured || fail "the tile edit screen shows the key tile's edges without their colours"
capture coloured
COLOURED=$(green_pixels coloured)
pass "the tile edit screen shows the key tile's edges in their colours ($(green_pixels coloured) green pixels)"

xdotool key --window "$WIN" K
look
edges_plain || fail "'K' did not turn the edge colours off ($(green_pixels now) green pixels)"
pass "'K' turns the edge colours off"
xdotool key --window "$WIN" K
look
edges_coloured_again || fail "'K' again did not turn the edge colours on"
pass "'K' again turns them on"
