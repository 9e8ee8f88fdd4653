#!/usr/bin/env bash
# End-to-end test of moving and reshaping the laser-cut screen's border
# with the mouse: the design opened with the main menu's "Open Tile..."
# and the animation screen's "Output Screen" button shows the laser-cut
# screen; the options pane ('W') chooses the rectangle border and the
# simple / bordered sheet; with the border on, a press on a copy beside the
# key copy, inside the border, marks the copy tile only (the border takes
# presses on its outline and handles only); a drag on the border's outline
# moves it, a drag of its lower-left handle reshapes it; '[' makes both
# anchor sets from the marks and "Export To
# SVG..." ('F') writes the
# bordered sheet and beside it the morph sheet, which carries the border
# (stroked "#00ffff") where it was dragged on the material.  Both sheets
# are valid SVG 1.1 and render.
#
# usage: laser_cut_border_drag.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: laser_cut_border_drag.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"
# shellcheck source=laser_screen.bash
source "$HERE/laser_screen.bash"

# The options pane's rows by command (its order: ten to a column, rows
# 1.2u apart, columns 9u apart, from 2u right of and below the corner).
row_at() {
    awk -v i="$1" 'BEGIN { u = 28.3465; printf "%d %d\n", (3 + 9 * int(i / 10)) * u + 0.5, (3.5 + 1.2 * (i % 10)) * u + 0.5 }'
}
RECTANGLE_ROW=0
BORDERED_SHEET_ROW=10

cp "$(dirname "$BIN")/data/mainMenuSlides/01_fish.txt" "$WORK/design.txt" || fail "no sample design to open"
OUT="$WORK/sheets"
mkdir -p "$OUT"

export WINDOW_TITLE="^Tilvano"
start_program "path:$WORK/design.txt;path:$OUT/bordered"
open_laser_screen
capture_steady layout
read -r mx0 my0 mx1 my1 < <(look layout material)
[ "$mx1" -gt "$((mx0 + 200))" ] || fail "no material on the laser-cut screen"
read -r kx ky kn < <(look layout filled)
[ "$kn" -gt 200 ] || fail "Open Tile... and Output Screen showed no layout"

# ---- the rectangle border and the bordered sheet, from the options pane ----------------------------
key W
capture_changed pane layout 2000 >/dev/null
read -r x y < <(row_at $RECTANGLE_ROW)
click_at "$x" "$y"
read -r x y < <(row_at $BORDERED_SHEET_ROW)
click_at "$x" "$y"
key W
capture_changed bordered pane 2000 >/dev/null
capture_steady bordered

# ---- a copy beside the key copy, inside the border, marked tile only: '[' makes the anchor sets ----
tool_cell 2
click_at $((kx + 120)) "$ky"
tool_cell 0
changed="$(capture_changed marked bordered 200)"
[ "$changed" -ge 200 ] || fail "a press on a copy inside the border did not mark it ($changed pixels changed)"
pass "with the border on, a press on a copy inside it marks the copy"

# ---- a drag on the border's outline moves it ------------------------------------------------------
DX=-40
DY=-25
# The border's right side a quarter of the way down: clear of its handles,
# the pane, the tool grid and the copies' anchors.
px=$mx1
py=$(((3 * my0 + my1) / 4))
drag_in_window "$px" "$py" $((px + DX)) $((py + DY))
changed="$(capture_changed moved marked 200)"
[ "$changed" -ge 200 ] || fail "a drag on the border's outline did not move it ($changed pixels changed)"

# ---- a drag of the lower-left handle reshapes it ---------------------------------------------------
# The handle stands an eighth of a centimetre outside the border's corner.
HX=$((mx0 + DX - 3))
HY=$((my1 + DY + 3))
RX=60
RY=-30
drag_in_window "$HX" "$HY" $((HX + RX)) $((HY + RY))
capture_changed reshaped moved 200 >/dev/null

# ---- the bordered sheet -------------------------------------------------------------------------------
# Both anchor sets (the morph sheet needs them): the copy marked tile only
# is set 0, the key copy (tile and art) set 1.  The drags kept the layout.
key bracketleft
key F
budget_83=$(deadline 60)
while before "$budget_83"; do [ -s "$OUT/bordered_morph.svg" ] && break; sleep 0.2; done
[ -s "$OUT/bordered.svg" ] || fail "no bordered sheet: $(tail -n 5 "$WORK/app.log")"
[ -s "$OUT/bordered_morph.svg" ] || fail "no morph sheet beside the bordered sheet: $(ls "$OUT")"
valid_svg "$OUT/bordered.svg"
valid_svg "$OUT/bordered_morph.svg"

# The border's corners on the sheet, in the material's share of the page:
# the left edge moved by the two drags, the right by the first only; the
# bottom by both, the top by the first.
python3 - "$OUT/bordered_morph.svg" "$mx0" "$my0" "$mx1" "$my1" "$DX" "$DY" "$RX" "$RY" <<'PY' || fail "the border on the sheet is not where it was dragged"
import re, sys
text = open(sys.argv[1]).read()
mx0, my0, mx1, my1, dx, dy, rx, ry = map(float, sys.argv[2:])
view = re.search(r'viewBox="\s*0 0 ([\d.]+) ([\d.]+)"', text)
page_w, page_h = float(view.group(1)), float(view.group(2))
m = re.search(r'<polyline[^>]*?points="([^"]*)"[^>]*?stroke="#00ffff"|<polyline[^>]*?stroke="#00ffff"[^>]*?points="([^"]*)"', text, re.S)
assert m, "no border polyline on the sheet"
nums = [float(v) for v in re.findall(r"-?[\d.]+", m.group(1) or m.group(2))]
xs, ys = nums[0::2], nums[1::2]
# The material fills the page (the frame's fit): pixels to sheet units.
# Capture rows count from the top, as the sheet's y does.
kx = page_w / (mx1 - mx0 + 1)
ky = page_h / (my1 - my0 + 1)
want = {"left": (dx + rx) * kx, "right": page_w + dx * kx, "top": dy * ky, "bottom": page_h + (dy + ry) * ky}
got = {"left": min(xs), "right": max(xs), "top": min(ys), "bottom": max(ys)}
tolerance = 0.02 * page_w
bad = [k for k in want if abs(want[k] - got[k]) > tolerance]
print("border on the sheet:", {k: round(v) for k, v in got.items()}, "wanted:", {k: round(v) for k, v in want.items()})
assert not bad, "sides off: %s" % bad
PY
pass "the rectangle border moved and reshaped with the mouse lies on the exported sheet where it was dragged"
