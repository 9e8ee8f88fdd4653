#!/usr/bin/env bash
# End-to-end test of the type explorer's keys and File menu, reached from
# the main menu with real clicks and keys:
#   - the quadrilateral's TTTT square: a drag of its top-left vertex moves
#     the top-right one along; after 'o' the same drag moves the
#     bottom-right one the other way and leaves the top-right one;
#   - 'P' prints the pane buttons' layout on standard output;
#   - File > "Export Tile as SVG..." writes the hexagon the explorer shows
#     (six corners, not the design screen's square), a valid SVG page.
#
# The explorer fills the 1280 x 730 window; the positions below are where
# its layout (u = 28.35 pixels) puts the boxes, the square's corners (the
# square of side 0.3, 154 pixels, centred on the tile area) and the File
# menu under "Main Menu".
#
# usage: explorer_tile_keys.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: explorer_tile_keys.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"
# shellcheck source=explorer_road.bash
source "$HERE/explorer_road.bash"

# The square's corners: top-left (V0), top-right (V1), bottom-right (V2).
V0_X=549 V0_Y=276 V1_X=703 V2_Y=430
FILE_TITLE="1160 155"

is_white() { [ "$(pixel "$1" "$2" "$3")" = "255 255 255" ]; }
# A vertex marker (a white disc) stands at (X, Y) in the last capture.
marker_at() { is_white now "$1" "$2"; }
no_marker_at() { ! is_white now "$1" "$2"; }

# The slow drag of a vertex, the button held throughout; then the picture
# once the program has settled.
drag_vertex() {
    drag_in_window "$1" "$2" "$3" "$4"
    xdotool mousemove --window "$WIN" 640 690
    settle
    capture now
}

SVG="$WORK/shown.svg"
start_program "path:$SVG"

# ---- the explorer, from the main menu ------------------------------------------
open_explorer
show_quadrilateral
marker_at $V0_X $V0_Y && marker_at $V1_X $V0_Y || fail "the quadrilateral's TTTT square is not shown"
pass "the main menu's button opens the explorer, the quadrilateral shows the TTTT square"

# ---- 'o': which vertex follows ---------------------------------------------------------
# The vertex after the dragged one follows it.
drag_vertex $V0_X $V0_Y $((V0_X + 40)) $V0_Y
marker_at $((V1_X + 40)) $V0_Y || fail "the top-right vertex did not follow the drag"
marker_at $V1_X $V2_Y || fail "the bottom-right vertex moved"
pass "a drag of the top-left vertex moves the top-right one along"

xdotool key --window "$WIN" o
settle
drag_vertex $((V0_X + 40)) $V0_Y $((V0_X + 80)) $V0_Y
marker_at $((V1_X - 40)) $V2_Y || fail "after 'o' the bottom-right vertex did not move back"
no_marker_at $V1_X $V2_Y || fail "after 'o' the bottom-right vertex is still where it was"
marker_at $((V1_X + 40)) $V0_Y || fail "after 'o' the top-right vertex moved"
no_marker_at $((V1_X + 80)) $V0_Y || fail "after 'o' the top-right vertex followed the drag"
pass "after 'o' the same drag moves the bottom-right vertex the other way instead"

# ---- 'P': the layout on standard output -------------------------------------------------
xdotool key --window "$WIN" P
settle
grep -q 'mp_paneButtons\[5\]->setWidthHeigth(4.75 \* view_cm_scale , 2.00 \* view_cm_scale);' "$WORK/app.log" ||
    fail "'P' printed no layout"
[ "$(grep -c '^mp_paneButtons\[[0-5]\]->setOrigin(' "$WORK/app.log")" = 6 ] || fail "'P' did not print six origins"
grep -q '^mp_paneButtons\[3\]->setOrigin(0.39 \* view_cm_scale + x , -0.02 \* view_cm_scale + y);$' "$WORK/app.log" ||
    fail "'Main Menu' is not printed where it stands"
pass "'P' prints the six pane buttons' places and sizes"

# ---- File > Export Tile as SVG... -----------------------------------------------------
# shellcheck disable=SC2086
click_at $HEX_BOX
settle
capture now
no_marker_at $V0_X $V0_Y || fail "the hexagon did not replace the square"
# A press on the title, down the entries to the second, the release there.
read -r TX TY <<<"$FILE_TITLE"
pointer_path 1 "$TX $TY" "$TX $((TY + 30))" "$TX $((TY + 57))" "$TX $((TY + 59))"
settle
[ -s "$SVG" ] || fail "the export wrote no file"
xmllint --noout --nonet --dtdvalid /usr/share/xml/w3c-sgml-lib/schema/dtd/REC-SVG11-20110816/svg11.dtd "$SVG" ||
    fail "the exported page is no valid SVG"
rsvg-convert -o "$WORK/shown.png" "$SVG" || fail "the exported page does not render"
# The outline path of the tile: one "L" to each corner, the last back to
# the start (the hexagon's edges are straight, one segment each).
corners="$(python3 - "$SVG" <<'PY'
import re, sys
paths = re.findall(r'<path[^>]*\sd\s*=\s*"([^"]*)"', open(sys.argv[1]).read())
print(max(len(re.findall(r'L', d)) for d in paths) if paths else 0)
PY
)"
[ "$corners" = 6 ] || fail "the exported outline has $corners corners, not the hexagon's six"
pass "File > Export Tile as SVG... writes the hexagon shown, a valid SVG page"
