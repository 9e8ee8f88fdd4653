#!/usr/bin/env bash
# End-to-end test of the laser-cut screen's options pane ('W' opens it),
# driven with real clicks on its rows and scripted save answers:
#   - each sheet row sets its export mode and ticks only itself, and
#     "Export To SVG..." writes that sheet: the kerf test, the attribute
#     sheet, the anchored sheet and the simple sheet;
#   - each border row (rectangle, offset, circle, oval, mirror, dovetail)
#     makes its border, which keeps to the material on the screen, and
#     ticks only its row, and the export writes the bordered sheet, which
#     holds that border and every copy on its page, and its "_morph.svg":
#     first without anchors, then with one anchor of each set ('[' on a
#     copy marked tile only); without anchors the anchored and the
#     attribute sheet too hold each border and every copy on their page
#     (the kerf test sheet takes no border);
#   - "Solver Fill Path" runs the tour solver over the tile's lattice: the
#     layout shows the path, and the export writes the sheet with it and,
#     beside it, the lattice (.tsp) and the tour (.tour), which visits every
#     lattice point once; "Scan Line Fill Path" replaces it, with no tour.
# Every sheet is valid SVG 1.1 and renders.
#
# The options pane opens 2u right of and 2u below the window's top-left
# corner (u = 28.35 pixels); its rows lie 1.2u apart, ten to a column, the
# columns 9u apart.
#
# usage: laser_cut_sheets.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: laser_cut_sheets.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"
# shellcheck source=laser_screen.bash
source "$HERE/laser_screen.bash"

# ROW_X and ROW_Y (laser_screen.bash): the middle of each row's check box.
click_row() { click_at "${ROW_X[$1]}" "${ROW_Y[$1]}"; }
# expect_ticked NAME ON COMMAND...: once the program has settled, in a new
# capture NAME, of the rows of the commands exactly ON shows its cross (none
# for 0): dark pixels inside the box, which an empty box has only on its
# frame.
expect_ticked() {
    local name=$1 on=$2 boxes=() c got
    shift 2
    for c in "$@"; do boxes+=("$c:${ROW_X[$c]}:${ROW_Y[$c]}"); done
    capture_steady "$name"
    got="$(ticked_rows "$name" "${boxes[@]}")"
    [ "$got" = "${on/#0/}" ] || fail "in $name the rows ticked of $* are '$got', not '${on/#0/}'"
}
# ticked_rows NAME COMMAND:X:Y...: the commands whose box shows a cross.
ticked_rows() {
    local name=$1
    shift
    python3 - "$WORK/$name.ppm" "$@" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
parts = data.split(b"\n", 3)
w = int(parts[1].split()[0])
px = parts[3]
ticked = []
for box in sys.argv[2:]:
    c, x, y = box.split(":")
    x, y = int(x), int(y)
    dark = sum(1 for yy in range(y - 6, y + 6) for xx in range(x - 6, x + 6)
               if max(px[3 * (yy * w + xx):3 * (yy * w + xx) + 3]) <= 60)
    if dark > 6:
        ticked.append(c)
print(" ".join(ticked))
PY
}
# export_to NAME [morph]: "Export To SVG..." ('F') with the next scripted
# name; with "morph" (a border is set) until its morph sheet is written too,
# which follows the sheet itself.
export_to() {
    key F
    wait_for_file "$OUT/$1.svg" || fail "no sheet $1.svg: $(tail -n 5 "$WORK/app.log")"
    [ "${2:-}" != morph ] || wait_for_file "$OUT/$1_morph.svg" ||
        fail "no morph sheet beside $1.svg: $(ls "$OUT")"
}

cp "$(dirname "$BIN")/data/mainMenuSlides/01_fish.txt" "$WORK/design.txt" || fail "no sample design to open"
OUT="$WORK/sheets"
mkdir -p "$OUT"
MODES=(499 498 497 496)
MODE_NAMES=(kerf attribute anchored simple)
BORDERS=(490 495 491 492 493 489)
BORDER_NAMES=(rectangle offset circle oval mirror dovetail)
# The bordered sheets made before any anchor is set, in a folder of their own.
PLAIN="$OUT/plain"
mkdir -p "$PLAIN"
script="path:$WORK/design.txt"
for name in "${MODE_NAMES[@]}"; do script="$script;path:$OUT/$name"; done
for name in "${BORDER_NAMES[@]}"; do script="$script;path:$PLAIN/$name;path:$PLAIN/${name}_anchored;path:$PLAIN/${name}_attribute"; done
for name in "${BORDER_NAMES[@]}" fill scan; do script="$script;path:$OUT/$name"; done

export TILVANO_START_COMMANDS="751,452" WINDOW_TITLE="^Tilvano"
start_program "$script"
capture_steady layout
read -r kx ky kn < <(look layout filled)
[ "$kn" -gt 200 ] || fail "the start commands showed no layout"

# ---- 1. the sheet rows --------------------------------------------------------------------------
key W
capture_changed pane layout 2000 >/dev/null
expect_ticked pane 498 "${MODES[@]}"
for i in "${!MODES[@]}"; do
    click_row "${MODES[$i]}"
    capture ticks
    expect_ticked ticks "${MODES[$i]}" "${MODES[@]}"
    export_to "${MODE_NAMES[$i]}"
done
grep -q -- "-0.00700" "$OUT/kerf.svg" || fail "the kerf test row wrote no kerf test"
grep -q "#ff6600" "$OUT/simple.svg" || fail "the simple sheet row wrote no material border"
[ "$(md5sum "$OUT"/*.svg | awk '{print $1}' | sort -u | wc -l)" -eq 4 ] || fail "two sheet rows wrote the same sheet"
[ -e "$OUT/simple_morph.svg" ] && fail "the simple sheet wrote a morph sheet"
pass "the four sheet rows set their modes and tick only themselves, and each writes its own sheet"

# ---- 2. the border rows, without anchors and with both anchor sets --------------------------------
# A copy beside the key copy, right of the pane, marked tile only.  Each
# border on the sheet as the screen shows it: the bordered sheet holds the
# border ("#00ffff") and every copy inside its page, and the morph sheet
# lies beside it.
tool_cell 2
click_at $((kx + 120)) "$ky"
# inside_page SHEET: every coordinate the sheet draws lies on its page.
inside_page() {
    python3 - "$1" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
w, h = map(float, re.search(r'viewBox="\s*0 0 ([\d.]+) ([\d.]+)"', text).groups())
points = []
for d in re.findall(r'\b(?:d|points)="([^"]*)"', text):
    numbers = [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", d)]
    points += list(zip(numbers[0::2], numbers[1::2]))
for e in re.finditer(r'<ellipse([^>]*)>', text):
    a = dict((k, float(v)) for k, v in re.findall(r'(cx|cy|rx|ry)=\s*"([-\d.]+)"', e.group(1)))
    points += [(a["cx"] - a["rx"], a["cy"] - a["ry"]), (a["cx"] + a["rx"], a["cy"] + a["ry"])]
tol = 2
out = [p for p in points if not (-tol <= p[0] <= w + tol and -tol <= p[1] <= h + tol)]
assert points, "nothing drawn"
assert not out, "%d of %d points off the %g x %g page, e.g. %s" % (len(out), len(points), w, h, out[:3])
PY
}
# Without a border too the simple sheet (its key-tile samples beside the
# material) and the anchored sheet (the tessellation's copy beside it) hold
# everything on their page.
for name in simple anchored; do
    out="$(inside_page "$OUT/$name.svg" 2>&1)" || fail "the $name sheet: $out"
done
# check_sheet FILE WHAT: valid, rendered, the border on it, everything on its page.
check_sheet() {
    valid_svg "$1"
    grep -q 'stroke="#00ffff"' "$1" || fail "the $2 holds no border"
    local out
    out="$(inside_page "$1" 2>&1)" || fail "the $2: $out"
}
read -r mx0 my0 mx1 my1 < <(look layout material)
for i in "${!BORDERS[@]}"; do
    name=${BORDER_NAMES[$i]}
    click_row "${BORDERS[$i]}"
    capture ticks
    expect_ticked ticks "${BORDERS[$i]}" "${BORDERS[@]}"
    # On the screen too the border keeps to the material.
    key W
    capture_changed bordered ticks 1000 >/dev/null
    n="$(look bordered blue_outside "$mx0" "$my0" "$mx1" "$my1")"
    [ "$n" -eq 0 ] || fail "the $name border shows $n pixels outside the material ($mx0 $my0 $mx1 $my1)"
    key W
    capture_changed pane bordered 1000 >/dev/null
    key F
    wait_for_file "$PLAIN/$name.svg" || fail "no sheet $name.svg: $(tail -n 5 "$WORK/app.log")"
    wait_for_file "$PLAIN/${name}_morph.svg" || fail "no morph sheet beside the $name-bordered sheet: $(ls "$PLAIN")"
    check_sheet "$PLAIN/$name.svg" "$name-bordered sheet"
    valid_svg "$PLAIN/${name}_morph.svg"
    # The same border on the anchored and the attribute sheet.
    for mode in 497:anchored 498:attribute; do
        click_row "${mode%%:*}"
        key F
        wait_for_file "$PLAIN/${name}_${mode#*:}.svg" || fail "no $name-bordered ${mode#*:} sheet: $(ls "$PLAIN")"
        check_sheet "$PLAIN/${name}_${mode#*:}.svg" "${mode#*:} sheet with the $name border"
    done
    click_row 496
done
[ "$(md5sum "$PLAIN"/*.svg | awk '{print $1}' | sort -u | wc -l)" -eq 24 ] ||
    fail "two borders wrote the same sheet: $(md5sum "$PLAIN"/*.svg)"
pass "without anchors each border keeps to the material on the screen and is on its bordered, anchored and attribute sheets, every copy on the page, the morph sheet beside the bordered one"

# '[' makes the copies marked 2 anchor set 0, those marked 1 (the key copy) set 1.
key bracketleft
for i in "${!BORDERS[@]}"; do
    click_row "${BORDERS[$i]}"
    capture ticks
    expect_ticked ticks "${BORDERS[$i]}" "${BORDERS[@]}"
    export_to "${BORDER_NAMES[$i]}" morph
    check_sheet "$OUT/${BORDER_NAMES[$i]}.svg" "${BORDER_NAMES[$i]}-bordered sheet with anchors"
done
# The bordered sheet closes the gap to the material whatever the border;
# the morph sheet carries the border.
[ "$(md5sum "$OUT"/*_morph.svg | awk '{print $1}' | sort -u | wc -l)" -eq 6 ] ||
    fail "two border rows wrote the same morph sheet"
pass "each border row makes its border and ticks only its row; each export writes the bordered sheet and its morph sheet"

# ---- 3. the fill paths ----------------------------------------------------------------------------
capture before_fill
click_row 486
changed="$(capture_changed filled before_fill 300)"
[ "$changed" -ge 300 ] || fail "the solver fill path changed the layout in $changed pixels only"
expect_ticked filled 486 486 487
grep -q "scripted message" "$WORK/app.log" && fail "making the fill path said: $(grep "scripted message" "$WORK/app.log")"
export_to fill morph
# The problem and the tour are written after the sheet.
for f in fill.tsp fill.tour; do wait_for_file "$OUT/$f" || fail "no $f beside the sheet: $(ls "$OUT")"; done
[ "$(stat -c %s "$OUT/fill.svg")" -gt "$(($(stat -c %s "$OUT/dovetail.svg") + 1000))" ] ||
    fail "the sheet with the fill path holds no more than the one without"
python3 - "$OUT/fill.tsp" "$OUT/fill.tour" <<'PY' || fail "the fill path's tour is not a tour of its lattice"
import sys
problem = open(sys.argv[1]).read().split("\n")
n = int(next(l for l in problem if l.startswith("DIMENSION")).split(":")[1])
start = problem.index("NODE_COORD_SECTION") + 1
nodes = [tuple(map(int, l.split()[1:])) for l in problem[start:start + n]]
assert problem[start + n] == "EOF", "the node section is not n lines"
assert n > 50, "only %d lattice points" % n
assert len(set(nodes)) == n, "a lattice point twice"
# A square lattice: every coordinate a whole number of steps from the
# first, within the problem's rounding to whole numbers.
steps = []
for axis in (0, 1):
    values = sorted(set(p[axis] for p in nodes))
    gaps = [b - a for a, b in zip(values, values[1:])]
    single = [g for g in gaps if g < 1.5 * min(gaps)]
    span = values[-1] - values[0]
    step = span / round(span * len(single) / sum(single))
    assert all(abs((v - values[0]) / step - round((v - values[0]) / step)) < 0.1 for v in values), "off the lattice"
    steps.append(step)
assert abs(steps[0] - steps[1]) < 0.5, "the lattice is not square: %s" % steps
tour = open(sys.argv[2]).read().split()
count, edges = int(tour[0]), int(tour[1])
assert count == n and edges == n, "the tour has %d nodes and %d edges for %d points" % (count, edges, n)
assert len(tour) == 2 + 3 * n, "the tour file is not n edges long"
lines = [tuple(map(int, tour[2 + 3 * i:5 + 3 * i])) for i in range(n)]
assert sorted(l[0] for l in lines) == list(range(n)), "not every lattice point once"
assert all(lines[i][1] == lines[(i + 1) % n][0] for i in range(n)), "an edge does not start where the last ended"
print("the tour visits each of the %d lattice points once" % n)
PY
pass "the solver fill path shows on the layout, the sheet carries it, and its tour visits every lattice point once"

capture before_scan
click_row 487
capture_changed scanned before_scan 50 >/dev/null
expect_ticked scanned 487 486 487
export_to scan morph
[ -e "$OUT/scan.tsp" ] || [ -e "$OUT/scan.tour" ] && fail "the scan lines wrote a tour"
cmp -s "$OUT/scan.svg" "$OUT/fill.svg" && fail "the scan line fill path wrote the same sheet as the tour"
grep -q "scripted message" "$WORK/app.log" && fail "an export said: $(grep "scripted message" "$WORK/app.log")"
pass "the scan line fill path replaces the tour, and its sheet has no tour beside it"

# ---- every sheet ------------------------------------------------------------------------------------
# Four sheets of the modes, then every export with a border (and both
# anchor sets) a bordered sheet and its morph sheet: 20.
sheets=("$OUT"/*.svg)
[ "${#sheets[@]}" -eq 20 ] || fail "not the 20 sheets asked for: $(ls "$OUT")"
xmllint --noout --nonet --dtdvalid "$DTD" "${sheets[@]}" 2>"$WORK/xmllint.log" ||
    fail "a sheet is not valid SVG 1.1: $(head -n 5 "$WORK/xmllint.log")"
for f in "${sheets[@]}"; do rsvg-convert -o "$f.png" "$f" || fail "$f does not render"; done
pass "all 20 sheets are valid SVG 1.1 and render"
