#!/usr/bin/env bash
# End-to-end test of the tile animations in the designer's window, started
# through the start-up commands (TILVANO_START_COMMANDS, a test aid; 784 first
# opens the design screen):
#   - 703 grows the tessellation from the key tile: the first pictures show
#     the key tile and at most the copy flying in, later ones fill the view
#     copy by copy;
#   - 514 traces the key tile's outline with the pencil (the poly grid
#     switched off by 509): pixels change along the traced edges and
#     nowhere far from them.
# Pictures are polled with generous limits; no duration is asserted.
#
# The start-up square runs from (0.35, 0.35) to (0.65, 0.65) in world units;
# in the 1280 x 730 window world (0, 0) is drawn at window pixel (384, 109)
# counted from the top-left, at 512 pixels per world unit.
#
# usage: tile_animations.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: tile_animations.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

# The key tile's box in window pixels, with a margin for its outline.
KX0=555; KY0=280; KX1=725; KY1=450

# black_counts NAME -> "inside outside": black pixels in the key tile's box
# and elsewhere below the type name (the top 60 rows).
black_counts() {
    python3 - "$WORK/$1.ppm" "$KX0" "$KY0" "$KX1" "$KY1" <<'PY'
import sys
path, x0, y0, x1, y1 = sys.argv[1], *map(int, sys.argv[2:6])
with open(path, "rb") as f:
    data = f.read()
parts = data.split(maxsplit=4)
w, h = int(parts[1]), int(parts[2])
pix = parts[4][-w * h * 3:]
inside = outside = 0
for y in range(60, h):
    row = pix[y * w * 3:(y + 1) * w * 3]
    for x in range(0, w, 1):
        if row[3 * x] == 0 and row[3 * x + 1] == 0 and row[3 * x + 2] == 0:
            if x0 <= x <= x1 and y0 <= y <= y1:
                inside += 1
            else:
                outside += 1
print(inside, outside)
PY
}

stop_program() {
    kill "$APP_PID" 2>/dev/null
    wait "$APP_PID" 2>/dev/null
    APP_PID=""
}

# ---- growth ------------------------------------------------------------------
# The key tile shows its edges in their colours; the copies are outlined in
# black.  The first picture (a second after the window appears) holds the
# key tile and the first few copies only; the count of black pixels beyond
# the key tile then rises step by step to several times its first value.
export TILVANO_START_COMMANDS=784,703
start_program ""
capture grow0
read -r _ FIRST < <(black_counts grow0)
[ "$FIRST" -gt 100 ] || fail "no copy is drawn ($FIRST black pixels beyond the key tile)"
LAST=$FIRST; RISES=0
# Sampled every fifteen ticks of the program's clock until the view has
# filled in.
grow_end=$(deadline 120)
i=0
while before "$grow_end"; do
    i=$((i + 1))
    wait_ticks 15
    capture "grow$i"
    running || fail "the program ended"
    read -r _ N < <(black_counts "grow$i")
    [ "$N" -gt "$LAST" ] && RISES=$((RISES + 1))
    LAST=$N
    [ "$RISES" -ge 6 ] && [ "$N" -ge $((3 * FIRST)) ] && break
done
# A busy machine takes the first picture later in the growth, so the view
# is asked to fill to three times what that picture holds, not more.
[ "$RISES" -ge 6 ] || fail "the view filled in only $RISES steps"
[ "$LAST" -ge $((3 * FIRST)) ] || fail "the growth went only from $FIRST to $LAST black pixels"
pass "copies appear one after another ($RISES rises, $FIRST -> $LAST black pixels)"
stop_program

# ---- pencil trace ----------------------------------------------------------------
# The poly grid switched off (509), so that only the trace changes pixels.
export TILVANO_START_COMMANDS=784,509
start_program ""
capture_steady still
stop_program
export TILVANO_START_COMMANDS=784,509,514
start_program ""
CHANGED=0
trace_end=$(deadline "$SETTLE_BUDGET")
i=0
while before "$trace_end"; do
    i=$((i + 1))
    synced
    capture "trace$i"
    running || fail "the program ended"
    # Pixels change along the key tile's edges (its box), not far away.
    N="$(differing still "trace$i")"
    OUT="$(differing_outside still "trace$i" 480 200 320 330)"
    if [ "$N" -ge 200 ]; then
        [ "$OUT" -eq 0 ] || fail "the trace changed $OUT pixels away from the key tile"
        CHANGED=$N
        break
    fi
    wait_ticks 15
done
[ "$CHANGED" -ge 200 ] || fail "the pencil trace changed no pixels along the edges"
pass "the pencil trace changes $CHANGED pixels along the traced edges"

running || fail "the program ended"
echo "PASS"
