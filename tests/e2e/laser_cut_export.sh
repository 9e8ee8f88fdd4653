#!/usr/bin/env bash
# End-to-end test of exporting from the laser-cut screen, driven with real
# clicks and keys and scripted save answers:
#   - "Open Tile..." and "Output Screen": a painted layout written as the
#     attribute sheet ('F', the start mode) and the kerf test sheet ('#');
#   - PancakeBot ('b'): "+ Pancake" twice, a copy and a rotation handle
#     dragged, ']' writes a .GCODE beside the chosen name that passes the
#     G-code check; a copy dragged off the griddle brings "Batter is off the
#     griddle!" and writes nothing;
#   - the other modes, reached through the start commands: the
#     simple sheet (the same way up as the screen: a copy marked in the upper
#     left is cut in the upper left), the bordered sheet with its
#     "_morph.svg" when both anchor sets hold copies, the anchored sheet.
# Every name is chosen without an extension in a folder whose name has a
# dot: the files go beside the name, the folder's name untouched.  Every
# sheet is valid SVG 1.1 and renders.  The writers rename a finished file
# into place, so a file that is there is whole.
#
# The screens are laid out in centimetres: u = 28.35 pixels; a world unit
# is 512 pixels, the window's pixel (384 + 512 x, 109 + 512 y).
#
# usage: laser_cut_export.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: laser_cut_export.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

# shellcheck source=laser_screen.bash
source "$HERE/laser_screen.bash"

cp "$(dirname "$BIN")/data/mainMenuSlides/01_fish.txt" "$WORK/design.txt" || fail "no sample design to open"
OUT="$WORK/sheets.of.day"
mkdir -p "$OUT"

# ---- 1. the attribute and kerf test sheets, then PancakeBot --------------------------------
start_program "path:$WORK/design.txt;path:$OUT/attr;path:$OUT/kerf;path:$OUT/pancakes"
open_laser_screen
capture_steady laser
read -r mx0 my0 mx1 my1 < <(look laser material)
[ "$mx1" -gt "$mx0" ] || fail "no material drawn"
# Paint: the tile-only tool on two copies beside the key copy.
read -r kx ky kn < <(look laser filled)
[ "$kn" -gt 200 ] || fail "no filled key copy ($kn pixels)"
tool_cell 2
click_at $((kx - 120)) "$ky"
click_at $((kx + 120)) "$ky"
tool_cell 0
capture painted
read -r _ _ pn < <(look painted filled)
[ "$pn" -gt $((2 * kn)) ] || fail "painting filled no more copies ($pn against $kn pixels)"
key F
wait_for_file "$OUT/attr.svg" || fail "'F' wrote no attribute sheet: $(tail -n 5 "$WORK/app.log")"
key numbersign
wait_for_file "$OUT/kerf.svg" || fail "'#' wrote no kerf test sheet"
for f in attr kerf; do valid_svg "$OUT/$f.svg"; done
[ "$(ls "$OUT" | grep -c '\.svg$')" -eq 2 ] || fail "other files were written: $(ls "$OUT")"
grep -q "scripted message" "$WORK/app.log" && fail "an export said: $(grep "scripted message" "$WORK/app.log")"
pass "the painted layout's attribute and kerf test sheets are valid SVG 1.1 and render"

key b
capture_steady bubbles
read -r mx0 my0 mx1 my1 < <(look bubbles material)
# A press on the empty griddle puts the help bubbles away.
click_at $((mx0 + 30)) $((my0 + 30))
capture_steady griddle
[ "$(pixels diff "$WORK/bubbles.ppm" "$WORK/griddle.ppm")" -gt 2000 ] ||
    fail "a press on the griddle left the help bubbles"
read -r cx cy < <(look griddle disc "$mx0" "$my0" "$mx1" "$my1")
[ "$cx" -gt 0 ] || fail "no pancake tool on the griddle"
# "+ Pancake" twice: copies 2 and 3 start 0.1 right of and below copy 1.
for _ in 1 2; do click_at $(($(cm 27.12) + $(cm 1.8))) $((H - $(cm 3.93) + $(cm 0.6))); done
settle
capture three
[ "$(pixels diffin "$WORK/griddle.ppm" "$WORK/three.ppm" "$mx0" "$my0" $((mx1 - mx0)) $((my1 - my0)))" -gt 500 ] ||
    fail "'+ Pancake' added no copies"
d=51     # 0.1 world units
arm=71   # the rotation handle: 2.5u right of the centre
# Copy 3, on top, dragged by its centre 250 pixels right and 80 up: the
# two new copies start with their lower tips over the griddle's edge.
drag_in_window $((cx + d)) $((cy + d)) $((cx + d + 250)) $((cy + d - 80))
settle
capture moved
read -r c3x c3y < <(look moved disc $((cx + d + 150)) "$my0" "$mx1" "$my1")
[ "$c3x" -gt $((cx + d + 240)) ] && [ "$c3y" -lt $((cy + d - 70)) ] || fail "copy 3 did not follow the drag (its tool at $c3x $c3y)"
# Copy 2's rotation handle dragged a quarter round its centre, then the
# copy dragged up and to the left.
drag_in_window $((cx + d + arm)) $((cy + d)) $((cx + d)) $((cy + d + arm))
settle
capture turned
turned="$(pixels diffin "$WORK/moved.ppm" "$WORK/turned.ppm" "$mx0" "$my0" $((mx1 - mx0)) $((my1 - my0)))"
[ "$turned" -gt 500 ] || fail "dragging the rotation handle turned nothing ($turned pixels)"
drag_in_window $((cx + d)) $((cy + d)) $((cx + d - 300)) $((cy + d - 60))
settle
capture placed
[ "$(pixels diff "$WORK/turned.ppm" "$WORK/placed.ppm")" -gt 500 ] || fail "copy 2 did not follow the drag"
pass "'+ Pancake' twice, copies dragged and one turned by its handle"

key bracketright
wait_for_file "$OUT/pancakes.GCODE" || fail "']' wrote no G-code: $(tail -n 5 "$WORK/app.log")"
[ ! -e "$OUT/pancakes.svg" ] && [ ! -e "$OUT/pancakes" ] || fail "']' wrote more than the G-code: $(ls "$OUT")"
gcode_check "$OUT/pancakes.GCODE"
pass "']' writes pancakes.GCODE beside the chosen name, and it passes the G-code check"

# Copy 3 dragged on to the right: its tool stops at the content's edge, the
# copy goes over the griddle's.
rm -f "$OUT/pancakes.GCODE"
drag_in_window "$c3x" "$c3y" 1275 "$c3y"
settle
key bracketright
synced
grep -q 'scripted message "Batter is off the griddle!": Please arrange the tile pancakes so that they fit on the griddle' "$WORK/app.log" ||
    fail "no message for batter off the griddle: $(grep scripted "$WORK/app.log")"
[ -e "$OUT/pancakes.GCODE" ] && fail "a copy off the griddle still wrote G-code"
[ "$(grep -c 'scripted save' "$WORK/app.log")" -eq 3 ] || fail "the refused export still asked for a name"
pass "a copy dragged off the griddle brings the message and no file"
kill "$APP_PID" 2>/dev/null
wait "$APP_PID" 2>/dev/null

# ---- 2. the simple and bordered sheets (mode 496) -----------------------------------------------
# The start commands open the design at once: the title names it.
export TILVANO_START_COMMANDS="751,452,496" WINDOW_TITLE="^Tilvano"
start_program "path:$WORK/design.txt;path:$OUT/simple;path:$OUT/bordered"
capture_steady laser496
read -r kx ky kn < <(look laser496 filled)
[ "$kn" -gt 200 ] || fail "the start commands showed no layout"
read -r mx0 my0 mx1 my1 < <(look laser496 material)
# Only a copy in the material's upper left is cut: the scissors on the key
# copy, the tile-only tool on the upper-left copy.
tool_cell 4
click_at "$kx" "$ky"
tool_cell 2
click_at $((mx0 + (mx1 - mx0) * 22 / 100)) $((my0 + (my1 - my0) * 30 / 100))
tool_cell 0
capture marked
read -r fx fy fn < <(look marked filled)
[ "$fn" -gt 200 ] && [ "$fx" -lt $(((mx0 + mx1) / 2)) ] && [ "$fy" -lt $(((my0 + my1) / 2)) ] ||
    fail "the marked copy is not in the material's upper left on the screen ($fx $fy, $fn pixels)"
key F
wait_for_file "$OUT/simple.svg" || fail "'F' in mode 496 wrote no simple sheet: $(tail -n 5 "$WORK/app.log")"
valid_svg "$OUT/simple.svg"
[ -e "$OUT/simple_morph.svg" ] && fail "the simple sheet wrote a morph sheet"
# Hair-line strokes vanish when rendered small: wide strokes for the pixels,
# and only the 8 by 8 inch material (the key tile's samples stand beside it).
sed -e 's/stroke-width="0.400"/stroke-width="30"/g' \
    -e 's/<svg width="[^"]*" height="[^"]*" viewBox="[^"]*"/<svg width="8.00in" height="8.00in" viewBox=" 0 0 4000 4000"/' \
    "$OUT/simple.svg" >"$WORK/wide.svg"
rsvg-convert -w 400 -h 400 -o "$WORK/wide.png" "$WORK/wide.svg" || fail "the wide copy does not render"
python3 - "$WORK/wide.png" <<'PY' || fail "the simple sheet is not the same way up as the screen"
import sys, zlib, struct
data = open(sys.argv[1], "rb").read()
pos, chunks, w, h = 8, b"", 0, 0
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR":
        w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
        assert depth == 8 and ctype == 6, "expected 8-bit RGBA"
    if kind == b"IDAT":
        chunks += body
    pos += 12 + n
raw = zlib.decompress(chunks)
stride, rows, prev = 4 * w, [], bytearray(4 * w)
for y in range(h):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - 4] if i >= 4 else 0
        b, c = prev[i], prev[i - 4] if i >= 4 else 0
        p = a + b - c
        pr = a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else b if abs(p - b) <= abs(p - c) else c
        line[i] = (line[i] + [0, a, b, (a + b) // 2, pr][f]) & 255
    rows.append(line)
    prev = line
quarter = [0, 0, 0, 0]
for y in range(4, h - 4):
    for x in range(4, w - 4):
        r, g, b, a = rows[y][4 * x:4 * x + 4]
        if a > 100 and b > 150 and ((r > 150 and g < 100) or (g > 150 and r < 100)):
            quarter[(x >= w // 2) + 2 * (y >= h // 2)] += 1
print("cut pixels by quarter:", quarter)
sys.exit(0 if quarter[0] > 20 and quarter[0] > 4 * (quarter[1] + quarter[2] + quarter[3]) else 1)
PY
pass "the simple sheet is valid SVG 1.1, renders, and is the same way up as the screen"

# One anchor of each set, then the oval border (which takes the presses
# inside it from then on): the bordered sheet and its morph sheet beside it.
tool_cell 5
click_at $((mx0 + (mx1 - mx0) * 22 / 100)) $((my0 + (my1 - my0) * 30 / 100))
tool_cell 6
click_at "$kx" "$ky"
tool_cell 0
key B
key F
wait_for_file "$OUT/bordered.svg" || fail "'F' with a border wrote no bordered sheet"
wait_for_file "$OUT/bordered_morph.svg" || fail "no morph sheet beside the bordered sheet: $(ls "$OUT")"
valid_svg "$OUT/bordered.svg"
valid_svg "$OUT/bordered_morph.svg"
pass "with a border and both anchor sets, the bordered sheet and bordered_morph.svg are valid and render"
kill "$APP_PID" 2>/dev/null
wait "$APP_PID" 2>/dev/null

# ---- 3. the anchored sheet (mode 497) --------------------------------------------------------------
export TILVANO_START_COMMANDS="751,452,497"
start_program "path:$WORK/design.txt;path:$OUT/anchored"
capture_steady laser497
read -r kx ky kn < <(look laser497 filled)
[ "$kn" -gt 200 ] || fail "the start commands showed no layout"
tool_cell 1
click_at $((kx - 120)) "$ky"
tool_cell 5
click_at $((kx - 120)) "$ky"
tool_cell 6
click_at "$kx" "$ky"
tool_cell 0
key F
wait_for_file "$OUT/anchored.svg" || fail "'F' in mode 497 wrote no anchored sheet: $(tail -n 5 "$WORK/app.log")"
valid_svg "$OUT/anchored.svg"
[ "$(ls "$OUT" | grep -c '\.svg$')" -eq 6 ] || fail "the sheets written are not the six asked for: $(ls "$OUT")"
pass "the anchored sheet is valid SVG 1.1 and renders; every name went beside itself in the dotted folder"
