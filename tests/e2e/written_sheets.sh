#!/usr/bin/env bash
# End-to-end test of every sheet and page the program writes, each made
# with the program's own controls (real clicks and keys, the file dialogs
# answered through the dialog script) and each checked as a maker would
# before sending it to a machine:
#   - "Open Tile..." on the main menu, "Export Tile as SVG..." from the
#     animation screen's File menu, "Output Screen";
#   - the laser-cut screen's options pane ('W'): the simple, anchored,
#     attribute and kerf test sheets; a copy marked tile only and the two
#     anchor sets (the anchor tools of the tool grid); then each border
#     (rectangle, offset, circle, oval, mirror, dovetail) with the bordered
#     sheet (and its "_morph.svg"), the anchored and the attribute sheet;
#     "Scan Line Fill Path" and its sheet; "PancakeBot" and its G-code;
#   - "Previous", the tile page again (the fill path is no art of it), 'm'
#     to the main menu (the changes discarded), the explorer, "Edit This
#     Tile": on the free design screen a filled oval, "Tessellate", File >
#     "Export Tile as SVG..." and the right button's File > "Write Laser
#     Cutter File..." (the box face sheet).
# Every SVG is valid SVG 1.1 (the DTD), renders (rsvg-convert) and passes
# svg_sheet_check.py: every point of every element on its page, every
# colour a colour, no closed outline without area; on the laser sheets no
# copy cut twice on the material and no cut where the screen shows bare
# material; on the box face sheet every cut on the face inside the face's
# outline (none in the notches of its finger joints) and none through its
# slots.  The G-code passes
# the G-code check.  Every file has the name
# typed; the box sheet's dialog is titled after its menu entry; the kerf
# test pieces have the size of the copies on the simple sheet; the tile
# page of the design screen fills the oval in the colour the screen shows.
#
# The screens are laid out in centimetres: u = 28.35 pixels.
#
# usage: written_sheets.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: written_sheets.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"
# shellcheck source=laser_screen.bash
source "$HERE/laser_screen.bash"
# shellcheck source=explorer_route.bash
source "$HERE/explorer_route.bash"
unset TILVANO_START_COMMANDS

sheet_check() { python3 "$HERE/svg_sheet_check.py" "$@"; }
OUT="$WORK/out"
mkdir -p "$OUT"
cp "$(dirname "$BIN")/data/mainMenuSlides/01_fish.txt" "$WORK/design.txt" || fail "no sample design to open"
# The material the laser-cut screen starts with, inches.
MATERIAL="8 8"

MODES=(496 497 498 499)
MODE_NAMES=(simple anchored attribute kerf)
BORDERS=(490 495 491 492 493 489)
BORDER_NAMES=(rectangle offset circle oval mirror dovetail)
script="path:$WORK/design.txt;path:$OUT/tileA.svg"
for name in "${MODE_NAMES[@]}"; do script="$script;path:$OUT/$name.svg"; done
for name in "${BORDER_NAMES[@]}"; do
    script="$script;path:$OUT/$name.svg;path:$OUT/${name}_anchored.svg;path:$OUT/${name}_attribute.svg"
done
script="$script;path:$OUT/scan.svg;path:$OUT/pancakes.GCODE;path:$OUT/tileB.svg;yes;path:$OUT/page.svg;path:$OUT/box1.svg"

# ---- the waits -----------------------------------------------------------------------------------
# Each step waits for the program to have handled its input and drawn the
# frame after it: settle where nothing moves (the laser-cut and design
# screens), synced where the screen's own animation goes on (the main menu,
# the animation screen, the explorer); then it captures and looks.
# settled_capture NAME: settle, then capture NAME.
settled_capture() {
    settle
    capture "$1"
}
is_pixel() { [ "$(pixel "$1" "$2" "$3")" = "$4" ]; }
# The options pane covers the window from 2u, 2u; its lower right part is
# white while it is shown.
PANE_X=520 PANE_Y=440
pane_shown() { is_pixel "$1" $PANE_X $PANE_Y "255 255 255"; }
pane_hidden() { ! pane_shown "$1"; }
# toggle_pane shown|hidden: 'W', and the pane is so.
toggle_pane() {
    key W
    settled_capture pane
    "pane_$1" pane || fail "'W' left the options pane not $1"
}
# ticked NAME COMMAND: the row's box shows its cross (dark pixels inside
# the box, which an empty box has only on its frame).
ticked() {
    python3 - "$WORK/$1.ppm" "${ROW_X[$2]}" "${ROW_Y[$2]}" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
parts = data.split(b"\n", 3)
w = int(parts[1].split()[0])
px = parts[3]
x, y = int(sys.argv[2]), int(sys.argv[3])
dark = sum(1 for yy in range(y - 6, y + 6) for xx in range(x - 6, x + 6)
           if max(px[3 * (yy * w + xx):3 * (yy * w + xx) + 3]) <= 60)
sys.exit(0 if dark > 6 else 1)
PY
}
# choose_row COMMAND: a click on the row, and its box shows the cross.
choose_row() {
    click_at "${ROW_X[$1]}" "${ROW_Y[$1]}"
    settled_capture row
    ticked row "$1" || fail "the row of command $1 shows no cross after a click"
}
# export_sheet NAME [morph]: "Export To SVG..." ('F'), until the sheet is
# written (and its morph sheet, which follows it, with "morph").
export_sheet() {
    key F
    wait_for_file "$OUT/$1.svg" || fail "no sheet $1.svg: $(tail -n 5 "$WORK/app.log")"
    [ "${2:-}" != morph ] || wait_for_file "$OUT/$1_morph.svg" || fail "no morph sheet beside $1.svg: $(ls "$OUT")"
}
# check_svg FILE CHECK_OPTIONS...: valid, rendered and checked.
check_svg() {
    local f=$1 out
    shift
    valid_svg "$f"
    out="$(sheet_check "$@" "$f" 2>&1)" || fail "$(basename "$f"): $out"
}

# ---- 1. the design and its tile page ------------------------------------------------------------
start_program "$script"
read -r _ _ W H < <(geometry "$WIN")
[ "$W" = 1280 ] && [ "$H" = 730 ] || fail "window is ${W}x${H}, expected 1280x730"
click_at $((1280 - $(cm 3.41))) $((H - $(cm 3.53)))
wait_for_title "Tilvano: design.txt" || fail "after Open Tile... the title reads '$(title)'"
synced
choose_from_screens_file_menu 3
wait_for_file "$OUT/tileA.svg" || fail "the animation screen's File > Export Tile as SVG... wrote no page"
check_svg "$OUT/tileA.svg"
pass "the animation screen's tile page is written, valid, on its page, every colour a colour"

# ---- 2. the laser-cut screen and its four sheets -----------------------------------------------
material_shown() { [ "$(look "$1" material | awk '{print ($3 - $1) * ($4 - $2)}')" -gt 100000 ] 2>/dev/null; }
synced
click_at $((1280 - $(cm 13.64) + 14)) $((H - $(cm 1.9) + 14))
settled_capture layout
material_shown layout || fail "\"Output Screen\" showed no material"
read -r MX0 MY0 MX1 MY1 < <(look layout material)
read -r kx ky kn < <(look layout filled)
[ "$kn" -gt 200 ] || fail "no filled key copy on the layout ($kn pixels)"
toggle_pane shown
for i in "${!MODES[@]}"; do
    choose_row "${MODES[$i]}"
    export_sheet "${MODE_NAMES[$i]}"
done
toggle_pane hidden
cp "$WORK/pane.ppm" "$WORK/plain.ppm"
# The material: the simple sheet's own border ("#ff6600") spans it.
grep -A1 'stroke="#ff6600"' "$OUT/simple.svg" | grep -q " 4000.00, 4000.00 " || fail "the material is not 8 x 8 inches"
SCREEN=(--screen "$WORK/plain.ppm" "$MX0" "$MY0" "$MX1" "$MY1")
for name in simple anchored attribute; do check_svg "$OUT/$name.svg" --material $MATERIAL "${SCREEN[@]}"; done
# The kerf test pieces stand on the page where the screen shows the layout:
# they are no copies of it, and are checked without the screen.
check_svg "$OUT/kerf.svg" --material $MATERIAL
# The kerf test pieces have the size of the key tile on the simple sheet
# (its sample shrunk by the kerf beside the material), give or take their
# own kerfs of at most 0.007 inch.
python3 - "$OUT/simple.svg" "$OUT/kerf.svg" <<'PY' || fail "the kerf test pieces are not the copies' size"
import re, sys
def boxes(path, colour):
    text = open(path).read()
    out = []
    for m in re.finditer(r'<polyline fill="none" stroke="%s"[^>]*points="([^"]*)"' % colour, text):
        n = [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", m.group(1))]
        xs, ys = n[0::2], n[1::2]
        out.append((max(xs) - min(xs), max(ys) - min(ys), min(xs)))
    return out
# The simple sheet's first sample: the key tile shrunk by 0.0025 inch.
sample = [b for b in boxes(sys.argv[1], "#ff00ff") if b[2] > 4000][0]
pieces = boxes(sys.argv[2], "#0000ff")
assert len(pieces) == 3, "%d pieces" % len(pieces)
for w, h, _ in pieces:
    for got, want in ((w, sample[0]), (h, sample[1])):
        assert abs(got - want) <= 2 * 500 * 0.0095, "a piece %.1f where the copy is %.1f" % (got, want)
print("kerf pieces %s, the copy %.1f x %.1f" % (["%.1f x %.1f" % p[:2] for p in pieces], sample[0], sample[1]))
PY
pass "the simple, anchored, attribute and kerf test sheets: valid, on their pages, nothing cut twice or where the screen shows nothing; the kerf pieces true size"

# ---- 3. a copy marked tile only, the two anchor sets, every border ---------------------------------
tool_cell 2
click_at $((kx + 120)) "$ky"
tool_cell 5
click_at $((kx + 120)) "$ky"
tool_cell 6
click_at "$kx" "$ky"
tool_cell 0
# With both anchor sets the layout shows the morph between them.
settled_capture anchored
[ "$(differing plain anchored)" -ge 2000 ] || fail "the anchors changed nothing on the layout"
for i in "${!BORDERS[@]}"; do
    name=${BORDER_NAMES[$i]}
    toggle_pane shown
    choose_row "${BORDERS[$i]}"
    choose_row 496
    export_sheet "$name" morph
    choose_row 497
    export_sheet "${name}_anchored"
    choose_row 498
    export_sheet "${name}_attribute"
    toggle_pane hidden
    cp "$WORK/pane.ppm" "$WORK/$name.ppm"
    SCREEN=(--screen "$WORK/$name.ppm" "$MX0" "$MY0" "$MX1" "$MY1")
    for f in "$name" "${name}_anchored" "${name}_attribute"; do
        check_svg "$OUT/$f.svg" --material $MATERIAL "${SCREEN[@]}"
    done
    # The morph value sheet: a reference of the morph, its copies as they
    # were; on its page, every colour a colour.
    check_svg "$OUT/${name}_morph.svg" --material $MATERIAL
done
pass "every border's bordered (and morph), anchored and attribute sheet: valid, on its page, nothing cut twice or where the screen shows nothing"

# ---- 4. the scan line fill path on the sheet, then PancakeBot's G-code ------------------------------
toggle_pane shown
choose_row 487
choose_row 496
export_sheet scan morph
toggle_pane hidden
cp "$WORK/pane.ppm" "$WORK/scan.ppm"
[ "$(pixels diff "$WORK/dovetail.ppm" "$WORK/scan.ppm")" -gt 300 ] || fail "the fill path shows nothing on the layout"
check_svg "$OUT/scan.svg" --material $MATERIAL --screen "$WORK/scan.ppm" "$MX0" "$MY0" "$MX1" "$MY1"
[ "$(stat -c %s "$OUT/scan.svg")" -gt "$(($(stat -c %s "$OUT/dovetail.svg") + 1000))" ] ||
    fail "the sheet with the fill path holds no more than the one without"
pass "the scan line fill path shows on the layout and its sheet carries it"

# The buttons along the laser-cut screen's foot, 1.2u above its bottom.
FOOT_Y=$((H - $(cm 1.2)))
capture laser
click_at 1006 "$FOOT_Y"   # "PancakeBot"
settled_capture griddle
[ "$(differing laser griddle)" -ge 3000 ] || fail "\"PancakeBot\" showed no griddle"
click_at 1163 "$FOOT_Y"   # "Export To G-Code.."
wait_for_file "$OUT/pancakes.GCODE" || fail "no G-code written: $(tail -n 5 "$WORK/app.log")"
gcode_check "$OUT/pancakes.GCODE"
pass "PancakeBot's G-code is written under the name typed and passes the G-code check"

# ---- 5. the tile page again: the fill path is no art of it -------------------------------------
click_at 53 "$FOOT_Y"   # "Previous"
synced
capture animation
[ "$(differing griddle animation)" -ge 20000 ] || fail "\"Previous\" left the laser-cut screen shown"
choose_from_screens_file_menu 3
wait_for_file "$OUT/tileB.svg" || fail "the second tile page was not written"
cmp -s "$OUT/tileA.svg" "$OUT/tileB.svg" || fail "the fill path changed the tile page: $(diff "$OUT/tileA.svg" "$OUT/tileB.svg" | head -n 5)"
pass "the tile page after the fill path is the page before it"

# ---- 6. the free design screen: its tile page and the box face sheet ---------------------------
key m
end=$(deadline 10)
until grep -q 'scripted message "Discard Changes"' "$WORK/app.log"; do
    before "$end" || fail "'m' asked nothing about the changes: $(grep scripted "$WORK/app.log" | tail -n 3)"
    sleep 0.1
done
wait_for_title "Tilvano" || fail "'m' left the title '$(title)'"
synced
read -r MENU_X MENU_Y POLY_X POLY1_Y TAB2_X TAB_Y VAR1_X VAR_Y EDIT_X EDIT_Y _ < <(explorer_places)
explorer_shown() { is_pixel "$1" 4 4 "127 127 127" || is_pixel "$1" 4 4 "128 128 128"; }
click_at "$MENU_X" "$MENU_Y"
synced
capture explorer
explorer_shown explorer || fail "the main menu's button did not open the explorer"
for place in "$POLY_X $POLY1_Y" "$TAB2_X $TAB_Y" "$VAR1_X $VAR_Y"; do
    click_at $place
    synced
done
capture variant
click_at "$EDIT_X" "$EDIT_Y"
settled_capture design
is_pixel design 640 4 "255 255 255" || fail "'Edit This Tile' did not leave the explorer"
[ "$(differing variant design)" -ge 20000 ] || fail "no design screen"
# The tile's black outline on the design screen gives the oval's place.
read -r TX TY TW TH < <(tile_outline_box design)
[ "$TW" -gt 60 ] && [ "$TH" -gt 60 ] || fail "no tile outline on the design screen (${TW}x${TH})"
# The filled oval: the tool grid's title bar pressed and the release on
# cell (4, 1) of its 2u cells (x_session.bash's tool_cell is laser_screen.bash's here).
read -r OVX OVY < <(awk 'BEGIN{u = 28.346457; printf "%d %d\n", 0.5 * u + 1.5 * 2 * u, 3 * u + 4.5 * 2 * u}')
pointer_path 1 "42 56" "$OVX $((OVY - 5))" "$OVX $OVY"
xdotool mousemove --window "$WIN" 640 720
quick_drag $((TX + TW * 3 / 10)) $((TY + TH * 4 / 10)) $((TX + TW * 6 / 10)) $((TY + TH * 6 / 10))
settled_capture oval
[ "$(differing design oval)" -ge 500 ] || fail "the filled oval drew nothing"
read -r OR OG OB < <(pixel oval $((TX + TW * 45 / 100)) $((TY + TH / 2)))
# The screen's File menu at its top, right of the tools pane's column.
read -r FX FY EX0 EY0 < <(awk 'BEGIN{u = 28.3465; printf "%d %d %d %d\n", 200 + u / 4 + 1.25 * u, u / 8 + u / 2, 200 + u / 4, u / 8 + u}')
pointer_path 1 "$FX $FY" "$((EX0 + 149)) $((EY0 + 50))" "$((EX0 + 149)) $((EY0 + 99))"
wait_for_file "$OUT/page.svg" || fail "File > Export Tile as SVG... wrote no page"
check_svg "$OUT/page.svg"
python3 - "$OUT/page.svg" "$OR" "$OG" "$OB" <<'PY' || fail "the oval is not filled in the colour the screen shows"
import re, sys
r, g, b = map(int, sys.argv[2:5])
fills = re.findall(r'<ellipse[^>]*fill="#([0-9A-Fa-f]{6})"', open(sys.argv[1]).read())
assert fills, "no filled ellipse"
near = [f for f in fills if all(abs(int(f[2 * i:2 * i + 2], 16) - v) <= 3 for i, v in enumerate((r, g, b)))]
assert near, "the ellipse's fill %s, the screen's colour %d %d %d" % (fills, r, g, b)
PY
pass "the design screen's tile page: valid, on its page, the oval filled in the screen's colour"

# The copies shown around the tile (the box sheet takes those that lie
# whole on the face), then the right button's File > "Write Laser Cutter File...".
pane_click 92 567   # "Tessellate"
settled_capture tessellated
[ "$(differing oval tessellated)" -ge 20000 ] || fail "\"Tessellate\" showed no copies"
choose_from_menu "$FILE_MENU" "$ROOT_ENTRIES" 4
wait_for_file "$OUT/box1.svg" || fail "no box sheet under the name typed: $(ls "$OUT")"
[ -e "$OUT/box1_003.svg" ] && fail "the box sheet was written as box1_003.svg too"
grep -q 'scripted save "Write Laser Cutter File"' "$WORK/app.log" ||
    fail "the box sheet's dialog: $(grep 'scripted save' "$WORK/app.log" | tail -n 1)"
check_svg "$OUT/box1.svg" --box-face
pass "the box face sheet: under the name typed, its dialog titled after its entry, valid, every point on its page, every cut on the face inside its outline"

# ---- every file ---------------------------------------------------------------------------------
running || fail "the program ended"
expected=$((1 + 4 + 6 * 4 + 2 + 1 + 2))
sheets=("$OUT"/*.svg)
[ "${#sheets[@]}" -eq "$expected" ] || fail "not the $expected SVG files asked for: $(ls "$OUT")"
grep -q "scripted message" <(grep -v '"Discard Changes"' "$WORK/app.log") &&
    fail "an export said: $(grep "scripted message" "$WORK/app.log" | grep -v Discard)"
pass "all $expected SVG files and the G-code written, under the names typed"
echo "PASS"
