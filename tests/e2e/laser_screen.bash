# Shared part of the laser-cut screen's end-to-end tests, sourced after
# x_session.bash: the window's height, centimetres in pixels, the laser
# tool grid's cells, the options pane's rows, the way to the screen through
# the main menu, the SVG and G-code checks and a look at one capture.
#
# The screens are laid out in centimetres: u = 28.35 pixels.

H=730
DTD=/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-SVG11-20110816/svg11.dtd
cm() { python3 -c "print(int(round($1 * 28.3465)))"; }
# The laser tool grid: cells of 2u from 7.39u right of the window's left
# edge, its row 4.88u to 2.88u above the bottom.
TOOL_Y=$((H - $(cm 3.88)))
tool_cell() { click_at $(($(cm 7.39) + $(cm 2) * $1 + $(cm 1))) "$TOOL_Y"; }
key() { xdotool key "$1"; }
# open_laser_screen: "Open Tile..." on the main menu (the dialog script
# answers with $WORK/design.txt), then "Output Screen".
open_laser_screen() {
    click_at $((1280 - $(cm 3.41))) $((H - $(cm 3.53)))
    wait_for_title "Tilvano: design.txt" || fail "after Open Tile... the title reads '$(title)'"
    settle
    click_at $((1280 - $(cm 13.64) + 14)) $((H - $(cm 1.9) + 14))
    settle
}

# The options pane ('W') opens 2u right of and 2u below the window's
# top-left corner; its rows lie 1.2u apart, ten to a column, the columns 9u
# apart.  ROW_X and ROW_Y: the middle of each row's check box, by the
# command the row sends.
declare -A ROW_X ROW_Y
row_index=0
for row_command in 490 495 449 461 476 477 491 492 493 489 496 497 498 499 486 487; do
    read -r ROW_X[$row_command] ROW_Y[$row_command] <<<"$(awk -v i=$row_index 'BEGIN { u = 28.3465;
        printf "%d %d\n", (3 + 9 * int(i / 10)) * u + 0.5, (3.5 + 1.2 * (i % 10)) * u + 0.5 }')"
    row_index=$((row_index + 1))
done

# gcode_check FILE: the G-code check (tests/export/pancake_gcode_check)
# with the packages the window tests installed beside the program, or,
# when they cannot be loaded from there (not installed yet), its own copy
# of them from the lock file.
gcode_check() {
    local check
    check="$(dirname "$BIN")/pancake_gcode_check"
    if ! (cd "$check" 2>/dev/null && node -e "require('gcode-parser'); require('gcode-toolpath')" 2>/dev/null); then
        check="$WORK/gcode_check"
        mkdir -p "$check"
        cp "$HERE/../tools/polyline_gcode_check/package.json" "$HERE/../tools/polyline_gcode_check/package-lock.json" "$check/"
        npm ci --no-audit --no-fund --prefix "$check" >"$WORK/npm.log" 2>&1 ||
            fail "the G-code check's packages: $(tail -n 5 "$WORK/npm.log")"
    fi
    NODE_PATH="$check/node_modules" node "$HERE/../export/pancake_gcode_check/check.js" "$1" >"$WORK/check.log" 2>&1 ||
        fail "the G-code check: $(tail -n 5 "$WORK/check.log")"
}

valid_svg() {
    [ -s "$1" ] || fail "no sheet $1"
    xmllint --noout --nonet --dtdvalid "$DTD" "$1" 2>"$WORK/xmllint.log" ||
        fail "$1 is not valid SVG 1.1: $(head -n 5 "$WORK/xmllint.log")"
    rsvg-convert -o "$1.png" "$1" || fail "$1 does not render"
}

# A python helper over one capture: "material" prints the material's box
# (x0 y0 x1 y1, the colour (255, 255, 204)); "filled" the centre and count
# of the filled copies' pixels (neither material, grey, black, white nor
# the red outlines); "blue_outside X0 Y0 X1 Y1" the count of border-blue
# pixels outside the box; "disc X0 Y0 X1 Y1" the centre of a pancake
# tool's translucent disc inside the box.
look() {
    python3 - "$WORK/$1.ppm" "${@:2}" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
parts = data.split(b"\n", 3)
w, h = map(int, parts[1].split())
px = parts[3]
what = sys.argv[2]
def rgb(x, y):
    i = 3 * (y * w + x)
    return px[i], px[i + 1], px[i + 2]
if what == "material":
    xs = [x for y in range(40, 600, 4) for x in range(0, w, 2) if rgb(x, y) == (255, 255, 204)]
    ys = [y for y in range(40, 600, 2) for x in range(40, w - 40, 8) if rgb(x, y) == (255, 255, 204)]
    print(min(xs), min(ys), max(xs), max(ys))
elif what == "filled":
    xs = ys = n = 0
    for y in range(40, 600):
        for x in range(40, 1240):
            r, g, b = rgb(x, y)
            if (r, g, b) == (255, 255, 204) or abs(r - g) < 8 and abs(g - b) < 8 or r > 200 and g < 60 and b < 60:
                continue
            xs += x; ys += y; n += 1
    print(n and "%d %d %d" % (xs // n, ys // n, n) or "0 0 0")
elif what == "blue_outside":
    # Border-blue pixels outside the box (x0 y0 x1 y1, two pixels of
    # margin) in the layout's area above the tool grid.
    x0, y0, x1, y1 = map(int, sys.argv[3:7])
    n = 0
    for y in range(40, 600):
        for x in range(40, 1240):
            if x0 - 2 <= x <= x1 + 2 and y0 - 2 <= y <= y1 + 2:
                continue
            r, g, b = rgb(x, y)
            n += r < 80 and g < 80 and b > 180
    print(n)
elif what == "disc":
    x0, y0, x1, y1 = map(int, sys.argv[3:7])
    box = [10 ** 9, 10 ** 9, -1, -1]
    for y in range(y0, y1):
        for x in range(x0, x1):
            r, g, b = rgb(x, y)
            if abs(r - 224) <= 3 and g >= 254 and abs(b - 193) <= 3:
                box = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
    print("0 0" if box[2] < 0 else "%d %d" % ((box[0] + box[2] + 1) // 2, (box[1] + box[3] + 1) // 2))
PY
}
