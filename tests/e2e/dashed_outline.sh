#!/usr/bin/env bash
# End-to-end test of the dashed unit square in the designer's window: 784
# and 707 (through TILVANO_START_COMMANDS, a test aid) show the free design
# screen with the single key tile, and in the tile-point tool mode (picked
# in the tools pane) the unit square the art lives in is outlined with black dashes
# over a white band.
#
# In the 1280 x 730 window world (0, 0) is drawn at window pixel (384, 109)
# counted from the top-left, at 512 pixels per world unit, world y growing
# downward; the unit square's sides lie on rows 109 and 621 and columns 384
# and 896.  The key tile (0.35..0.65) lies well inside.
#
# usage: dashed_outline.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: dashed_outline.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

# dashes NAME SIDE: for the side (top, bottom, left, right) of the unit
# square, "dark runs samples": how many runs of dark pixels lie along its
# middle 400 pixels, and how many of those pixels are dark.
dashes() {
    python3 - "$HERE" "$WORK/$1.ppm" "$2" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from pixels import read_ppm
w, h, px = read_ppm(sys.argv[2])
side = sys.argv[3]
def dark(x, y):
    i = (y * w + x) * 3
    return px[i] < 128 and px[i + 1] < 128 and px[i + 2] < 128
if side in ("top", "bottom"):
    y = 109 if side == "top" else 621
    along = [dark(x, y) for x in range(440, 840)]
else:
    x = 384 if side == "left" else 896
    along = [dark(x, y) for y in range(165, 565)]
runs = sum(1 for i, d in enumerate(along) if d and (i == 0 or not along[i - 1]))
print(runs, sum(along))
PY
}

export TILVANO_START_COMMANDS=784,707
start_program ""
read -r _ _ W H < <(geometry "$WIN")
[ "$W" = 1280 ] && [ "$H" = 730 ] || fail "window is ${W}x${H}, expected 1280x730"
pick_tool_mode 2
capture_steady single
running || fail "the program ended"
for side in top bottom left right; do
    read -r RUNS DARK < <(dashes single "$side")
    # 0xF0F0 at factor 1: dashes of 4 pixels every 8, so 400 pixels hold
    # about 50 dashes and 200 dark pixels.
    [ "$RUNS" -ge 35 ] && [ "$RUNS" -le 60 ] || fail "the $side side has $RUNS dashes"
    [ "$DARK" -ge 120 ] && [ "$DARK" -le 280 ] || fail "the $side side has $DARK dark pixels"
done
pass "the unit square is outlined with dashes in the tile-point tool mode"
running || fail "the program ended"
echo "PASS"
