#!/usr/bin/env bash
# End-to-end test of the road from the main menu to the free design screen,
# with the program's own controls only (real clicks and keys, no start-up
# commands):
#   - the main menu's "Use Zuzeve Zuzeviro to create a new tessellation."
#     button opens the explorer;
#   - the quadrilateral, its "Glide Reflection" tab and a variant pick a
#     type; "Edit This Tile" opens the free design screen with that tile and
#     its tools pane;
#   - a line and a rectangle drawn with the tools pane's tools, then the
#     paint bucket fills the rectangle's inside and nothing around it;
#     Ctrl+Z takes the fill back and Ctrl+Y gives it again;
#   - File > Save File As... writes the design; after one more line,
#     File > Open File... of that file (the loss of the line agreed to)
#     shows the saved picture again;
#   - in the explorer the right button opens its drawn File menu under the
#     pointer (not GLUT's): a release where it was pressed closes it and
#     does nothing, a release on "Export Tile as SVG..." writes the page;
#   - the design screen's own File menu at its top (press on "File", release
#     on the entry): Export Tile as SVG... writes the tile's page, and the
#     laser entries of the right button's File menu open a laser rectangle
#     file, save it again and write the box face sheet over its second
#     rectangle: valid SVG 1.1 that renders;
#   - standard output holds no listing of the slide files, no pane layout
#     lines and no matrix complaints.
#
# The screens are laid out in centimetres, u = 28.35 pixels, in the 1280 x
# 730 window; on the design screen the shapes are placed by the tile's
# outline as drawn.
#
# usage: explorer_to_design.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: explorer_to_design.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"
# shellcheck source=explorer_route.bash
source "$HERE/explorer_route.bash"
unset TILVANO_START_COMMANDS

SAVE_AS_ENTRY=1
OPEN_ENTRY=2
EXPORT_SVG_ENTRY=3
BOX_SHEET_ENTRY=4
SAVE_RECTANGLES_ENTRY=5
OPEN_RECTANGLES_ENTRY=6
DTD=/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-SVG11-20110816/svg11.dtd

read -r MENU_X MENU_Y POLY_X POLY1_Y TAB2_X TAB_Y VAR1_X VAR_Y EDIT_X EDIT_Y FILE_Y < <(explorer_places)

# wait_for_colour NAME X Y R G B: captures NAME until pixel (X, Y) is within
# 2 of the colour (true) or 15 s pass.
wait_for_colour() {
    local r g b
    budget_59=$(deadline 30)
    while before "$budget_59"; do
        capture "$1"
        read -r r g b < <(pixel "$1" "$2" "$3")
        [ $((r - $4)) -ge -2 ] && [ $((r - $4)) -le 2 ] && [ $((g - $5)) -ge -2 ] &&
            [ $((g - $5)) -le 2 ] && [ $((b - $6)) -ge -2 ] && [ $((b - $6)) -le 2 ] && return 0
        sleep 0.5
    done
    return 1
}
red_in() { colour_in "$1" "$2" "$3" "$4" "$5" 255 0 0; }

# The drawn File menus (u = 28.35 pixels): entries u high and 10.5 u wide.
# drawn_menu BUTTON PX PY EX EY: presses BUTTON at (PX, PY), moves with it
# held to (EX, EY) and releases it there, each step handled and drawn (the
# menu lays itself out as it is drawn) before the next.
drawn_menu() {
    xdotool mousemove --window "$WIN" "$2" "$3"
    synced
    xdotool mousedown "$1"
    synced
    xdotool mousemove --window "$WIN" $((($2 + $4) / 2)) $((($3 + $5) / 2))
    synced
    xdotool mousemove --window "$WIN" "$4" "$5"
    synced
    xdotool mouseup "$1"
    synced
}
# The centre of entry I of a menu whose entries start at (X, Y).
entry_x() { awk -v x="$1" 'BEGIN{printf "%d", x + 5.25 * 28.3465}'; }
entry_y() { awk -v y="$1" -v i="$2" 'BEGIN{printf "%d", y + (i + 0.5) * 28.3465}'; }

start_program "path:$WORK/explorer.svg;path:$WORK/design.txt;yes;path:$WORK/design.txt;path:$WORK/tile.svg;path:$WORK/rects.txt;path:$WORK/rects_saved.txt;path:$WORK/box.svg"
read -r _ _ W H < <(geometry "$WIN")
[ "$W" = 1280 ] && [ "$H" = 730 ] || fail "window is ${W}x${H}, expected 1280x730"

# ---- the main menu's button to the explorer ----------------------------------------
# The background slides keep growing: the click goes in at once.
click_at "$MENU_X" "$MENU_Y"
wait_for_colour explorer 4 4 127 127 127 || fail "the main menu's explorer button did not open the explorer"
pass "the main menu's button opens the explorer"

# ---- a type, then Edit This Tile ----------------------------------------------------------
click_at "$POLY_X" "$POLY1_Y"
click_at "$TAB2_X" "$TAB_Y"
click_at "$VAR1_X" "$VAR_Y"
capture_steady variant

# ---- the explorer's File menu on the right button -------------------------------------------
# A right click in the tile area: the drawn menu opens and closes again,
# choosing nothing; GLUT's popup menu never shows.
RX=500 RY=300
drawn_menu 3 "$RX" "$RY" "$RX" "$RY"
[ "$(menus | grep -c .)" -eq 0 ] || fail "the right button opened GLUT's popup menu in the explorer"
left="$(capture_settled clicked variant 0)"
[ "$left" -eq 0 ] || fail "after a right click in place $left pixels differ (the menu stayed open)"
[ -e "$WORK/explorer.svg" ] && fail "a right click in place chose an entry"
# Pressed, held over "Export Tile as SVG..." (the second entry, after
# "Open File...", starting a tenth of u right of and below the press) and
# released there.
GAP=3
xdotool mousemove --window "$WIN" "$RX" "$RY"
synced
xdotool mousedown 3
synced
[ "$(menus | grep -c .)" -eq 0 ] || fail "the right button opened GLUT's popup menu in the explorer"
capture menu_open
[ "$(differing menu_open variant)" -gt 2000 ] || fail "the right button showed no menu in the explorer"
xdotool mousemove --window "$WIN" "$(entry_x $((RX + GAP)))" "$(entry_y $((RY + GAP)) 1)"
synced
xdotool mouseup 3
wait_for_file "$WORK/explorer.svg" || fail "the release on 'Export Tile as SVG...' wrote no page"
left="$(capture_settled menu_closed variant 0)"
[ "$left" -eq 0 ] || fail "after the choice $left pixels differ (the menu stayed open)"
pass "the explorer's right button: its File menu under the pointer, a release on an entry chooses it, a click in place nothing"
# The left button on the File title, released beside the menu: it closes.
drawn_menu 1 "$EDIT_X" "$FILE_Y" "$EDIT_X" $((FILE_Y + 250))
left="$(capture_settled title_closed variant 0)"
[ "$left" -eq 0 ] || fail "the File title's menu stayed open after a release beside it ($left pixels)"

click_at "$EDIT_X" "$EDIT_Y"
wait_for_colour design 640 4 255 255 255 || fail "'Edit This Tile' did not leave the explorer"
capture_steady design
# The tools pane stands open at the left, its tool grid's title bar first.
[ "$(pixels nonwhite "$WORK/design.ppm" 10 20 180 400)" -gt 2000 ] ||
    fail "no tools pane at the left of the design screen"
[ "$(nonwhite design)" -gt 5000 ] || fail "the design screen shows no tile"
pass "'Edit This Tile' opens the free design screen with the tile and its tools pane"

# ---- a line, a rectangle, the bucket -------------------------------------------------------
# The tile stands where the explorer showed it: the box of its black outline
# in the design area gives the places, in tenths of its width and height.
read -r TX TY TW TH < <(tile_outline_box design)
[ "$TW" -gt 60 ] && [ "$TH" -gt 60 ] || fail "no tile outline found on the design screen (${TW}x${TH})"
at() { echo $((TX + TW * $1 / 10)) $((TY + TH * $2 / 10)); }
read -r LX0 LY0 < <(at 2 2)
read -r LX1 LY1 < <(at 8 2)
read -r RX0 RY0 < <(at 3 4)
read -r RX1 RY1 < <(at 7 8)
read -r CX CY < <(at 5 6)
pick_open_tool_mode 5
quick_drag "$LX0" "$LY0" "$LX1" "$LY1"
changed="$(capture_changed line design 100)"
[ "$changed" -ge 100 ] || fail "the line tool drew nothing ($changed pixels changed)"
pick_open_tool_mode 7
quick_drag "$RX0" "$RY0" "$RX1" "$RY1"
capture_steady shape
# The rectangle's inside, a margin within its outline, and a band of the
# tile left of it.
IX=$((RX0 + 4)) IY=$((RY0 + 4)) IW=$((RX1 - RX0 - 8)) IH=$((RY1 - RY0 - 8))
[ "$(red_in shape "$IX" "$IY" "$IW" "$IH")" -eq 0 ] || fail "the rectangle's inside is red before the fill"
outside_red() { red_in "$1" $((TX + TW / 10)) "$RY0" $((RX0 - TX - TW / 10 - 4)) $((RY1 - RY0)); }
before_outside="$(outside_red shape)"
pick_open_tool_mode 12
click_at "$CX" "$CY"
xdotool mousemove --window "$WIN" 1200 700
changed="$(capture_changed filled shape 1000)"
[ "$changed" -ge 1000 ] || fail "the bucket changed only $changed pixels"
capture_steady filled
inside="$(red_in filled "$IX" "$IY" "$IW" "$IH")"
[ "$inside" -eq $((IW * IH)) ] || fail "the bucket filled $inside of the $((IW * IH)) pixels inside the rectangle"
[ "$(outside_red filled)" -eq "$before_outside" ] || fail "the fill spilled out of the rectangle"
pass "the bucket filled the rectangle's inside ($inside pixels) and nothing around it"

xdotool key ctrl+z
left="$(capture_settled undone shape 0)"
[ "$left" -eq 0 ] || fail "after Ctrl+Z $left pixels differ from the picture before the fill"
xdotool key ctrl+y
left="$(capture_settled redone filled 0)"
[ "$left" -eq 0 ] || fail "after Ctrl+Y $left pixels differ from the filled picture"
pass "Ctrl+Z takes the fill back as one step, Ctrl+Y gives it again"

# ---- Save As, then Open ------------------------------------------------------------------
# The select mode, which an opened design starts in too.
pick_open_tool_mode 1
capture_steady saved
choose_from_menu "$FILE_MENU" "$ROOT_ENTRIES" "$SAVE_AS_ENTRY"
wait_for_file "$WORK/design.txt" || fail "File > Save File As... wrote no design.txt"
head -n 1 "$WORK/design.txt" | grep -qx "development tessellation file" ||
    fail "design.txt does not start as a tessellation file"
# A change that is in no file, which the open then replaces (after asking).
read -r EX0 EY0 < <(at 2 9)
read -r EX1 EY1 < <(at 8 9)
pick_open_tool_mode 5
quick_drag "$EX0" "$EY0" "$EX1" "$EY1"
changed="$(capture_changed changed saved 100)"
[ "$changed" -ge 100 ] || fail "the second line drew nothing ($changed pixels changed)"
choose_from_menu "$FILE_MENU" "$ROOT_ENTRIES" "$OPEN_ENTRY"
left="$(capture_settled opened saved 0)"
[ "$left" -eq 0 ] || fail "the opened design differs from the saved picture in $left pixels"
pass "Save As, then Open of the same file shows the same picture"

# ---- the File menu's exports of the free design screen -----------------------------------
valid_svg() {
    xmllint --noout --nonet --dtdvalid "$DTD" "$1" || fail "$1 is not valid SVG 1.1"
    rsvg-convert -o "$1.png" "$1" || fail "$1 does not render"
}
# The screen's own File menu: its title right of the tools pane's column
# (200 pixels) at the window's top, the entries below it.
read -r FX FY EX0 EY0 < <(awk 'BEGIN{u = 28.3465; printf "%d %d %d %d\n", 200 + u / 4 + 1.25 * u, u / 8 + u / 2, 200 + u / 4, u / 8 + u}')
drawn_menu 1 "$FX" "$FY" "$(entry_x "$EX0")" "$(entry_y "$EY0" "$EXPORT_SVG_ENTRY")"
wait_for_file "$WORK/tile.svg" || fail "File > Export Tile as SVG... wrote no page: $(tail -n 5 "$WORK/app.log")"
synced
valid_svg "$WORK/tile.svg"
pass "File > Export Tile as SVG... writes the tile's page, valid and rendering"

# A rectangle file as the program writes one: the second rectangle is where
# the box face sheet goes.
cp "$HERE/../fuzz/corpus/laser_rectangles/seed" "$WORK/rects.txt"
choose_from_menu "$FILE_MENU" "$ROOT_ENTRIES" "$OPEN_RECTANGLES_ENTRY"
choose_from_menu "$FILE_MENU" "$ROOT_ENTRIES" "$SAVE_RECTANGLES_ENTRY"
wait_for_file "$WORK/rects_saved.txt" || fail "the laser rectangles read were not saved again"
head -n 1 "$WORK/rects_saved.txt" | grep -q '^1\.5' || fail "the saved rectangles lost the zoom they were read with"
choose_from_menu "$FILE_MENU" "$ROOT_ENTRIES" "$BOX_SHEET_ENTRY"
wait_for_file "$WORK/box.svg" || fail "File > Write Laser Cutter File... wrote no sheet: $(tail -n 5 "$WORK/app.log")"
synced
valid_svg "$WORK/box.svg"
pass "the laser rectangles open and save from the File menu, and the box face sheet is written over them"

running || fail "the program ended"
grep -E 'mainMenuSlides|OpenGL version|h_max|calculateTransformationFromMatrix|setOrigin|right mouse down|sizeof\(CHeeschBase\)' "$WORK/app.log" &&
    fail "standard output still holds the lines above"
pass "standard output holds none of the listings"
echo "PASS"
