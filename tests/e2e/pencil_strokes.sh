#!/usr/bin/env bash
# End-to-end test of the pencil and the flat polyline on the free design
# screen (784 through TILVANO_START_COMMANDS, a test aid; the single key
# tile, the square (563..717, 288..441), with both panes open), with real
# mouse events:
#   - a pencil stroke (tool mode 11) drawn inside the tile: pixels along it
#     take the paint colour (red);
#   - in the select mode a click on it shows its point markers; a click on
#     the path between two of them adds one marker, and a Control-click on
#     that marker takes it away again (the picture as before, exactly);
#   - a flat polyline drag (tool mode 6) shows 7 equally spaced markers;
#   - "Undo" five times (the two strokes and the three clicks on the
#     pencil's path, each a change of its points and so a step) brings back
#     the start picture exactly, "Redo" five times the drawing;
#   - "Save Tile As..." and "Open Tile..." (answered by the dialog script)
#     bring the strokes back as they were drawn.
#
# usage: pencil_strokes.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: pencil_strokes.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

away() { xdotool mousemove --window "$WIN" 640 720; }
click_at() {
    xdotool mousemove --window "$WIN" "$1" "$2"
    synced
    if [ -n "${3:-}" ]; then
        xdotool keydown "$3"
        synced
        xdotool click 1
        synced
        xdotool keyup "$3"
    else
        xdotool click 1
    fi
    synced
}

# marks NAME X Y W H: how many separate dark shapes (markers, handles) lie
# in the box.
marks() {
    python3 - "$HERE" "$WORK/$1.ppm" "$2" "$3" "$4" "$5" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from pixels import read_ppm
w, h, px = read_ppm(sys.argv[2])
x0, y0, bw, bh = (int(v) for v in sys.argv[3:7])
def dark(x, y):
    i = (y * w + x) * 3
    return px[i] < 100 and px[i + 1] < 100 and px[i + 2] < 100
seen, shapes = set(), 0
for y in range(y0, y0 + bh):
    for x in range(x0, x0 + bw):
        if (x, y) in seen or not dark(x, y):
            continue
        shapes += 1
        stack = [(x, y)]
        seen.add((x, y))
        while stack:
            cx, cy = stack.pop()
            for nx, ny in ((cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)):
                if x0 <= nx < x0 + bw and y0 <= ny < y0 + bh and (nx, ny) not in seen and dark(nx, ny):
                    seen.add((nx, ny))
                    stack.append((nx, ny))
print(shapes)
PY
}

# The window's title names the saved file, so it is found by its start.
WINDOW_TITLE='^Tilvano'
export TILVANO_START_COMMANDS=784
start_program "path:$WORK/strokes.txt;yes;path:$WORK/strokes.txt"
away
capture_steady start

# ---- the pencil -------------------------------------------------------------------
pick_tool_mode 11
drag_in_window 590 320 690 410
away
capture_steady pencil
red="$(colour_in pencil 630 350 21 21 255 0 0)"
[ "$red" -ge 5 ] || fail "only $red red pixels along the pencil stroke"
pass "the pencil stroke is drawn in the paint colour ($red pixels at its middle)"

# ---- its points in the select mode -----------------------------------------------------
pick_tool_mode 1
click_at 640 365
away
capture_steady shown
BOX="580 310 120 110"
before="$(marks pencil $BOX)"
shown="$(marks shown $BOX)"
[ "$shown" -ge $((before + 2)) ] || fail "the click showed $shown shapes, $before before it"
click_at 621 348                  # on the path between two points
away
capture_steady added
added="$(marks added $BOX)"
[ "$added" -eq $((shown + 1)) ] || fail "a click on the path gave $added shapes, $shown before"
click_at 621 348 ctrl
away
left="$(capture_settled removed shown 0)"
[ "$left" -eq 0 ] || fail "after the Control-click $left pixels differ from before the point was added"
pass "the click showed $((shown - before)) markers and handles; a click on the path added a marker, a Control-click took it away"

# ---- the flat polyline -------------------------------------------------------------------
pick_tool_mode 6
drag_in_window 580 420 700 420
away
capture_steady flat
flat="$(marks flat 570 410 140 20)"
[ "$flat" -eq 7 ] || fail "the flat polyline shows $flat markers"
spacing="$(python3 - "$HERE" "$WORK/flat.ppm" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from pixels import read_ppm
w, h, px = read_ppm(sys.argv[2])
y = 414  # above the line, through the markers' outlines
xs = [x for x in range(570, 710) if px[(y * w + x) * 3] < 100]
# the middle of each run of dark pixels
runs, start = [], None
for x in range(570, 711):
    d = x in xs
    if d and start is None:
        start = x
    if not d and start is not None:
        runs.append((start + x - 1) / 2)
        start = None
gaps = [b - a for a, b in zip(runs, runs[1:])]
print(round(max(gaps) - min(gaps)) if len(gaps) >= 6 else 99)
PY
)"
[ "$spacing" -le 2 ] || fail "the flat polyline's markers are not equally spaced (spread $spacing pixels)"
pass "a flat polyline drag shows 7 equally spaced markers"

# ---- undo and redo ---------------------------------------------------------------------------
click_at 640 520                  # nothing there: no tool stays selected
away
capture_steady drawn
# Five steps: the pencil, the three clicks on its path (each changes its
# points) and the flat polyline.
for _ in 1 2 3 4 5; do pane_click 50 432; done    # "Undo"
away
left="$(capture_settled undone start 0)"
[ "$left" -eq 0 ] || fail "after Undo five times $left pixels differ from the start"
for _ in 1 2 3 4 5; do pane_click 149 432; done   # "Redo"
away
left="$(capture_settled redone drawn 0)"
[ "$left" -eq 0 ] || fail "after Redo five times $left pixels differ from the drawing"
pass "Undo five times gave back the start picture exactly, Redo five times the drawing"

# ---- save and open ---------------------------------------------------------------------------
pane_click 1175 556               # "Save Tile As..."
wait_for_file "$WORK/strokes.txt" || fail "Save Tile As... wrote nothing"
# The art goes, so that the file must bring it back.
for _ in 1 2 3 4 5; do pane_click 50 432; done
away
left="$(capture_settled cleared start 0)"
[ "$left" -eq 0 ] || fail "after Undo five times $left pixels differ from the start"
pane_click 1175 605               # "Open Tile...", the changes given up ("yes")
away
left="$(capture_settled opened drawn 0)"
[ "$left" -eq 0 ] || fail "the opened design differs from the saved one in $left pixels"
pass "the strokes came back from the saved file as drawn"

running || fail "the program ended"
echo "PASS"
