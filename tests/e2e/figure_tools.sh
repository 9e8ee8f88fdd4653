#!/usr/bin/env bash
# End-to-end test of the figure and closed shape tools in a design, with the
# free design screen reached through the start-up commands:
#   - a design is saved from the start-up tile (File > Save), and an eye, a
#     4-fold pinwheel and a filled closed polygon (red) are written into its
#     paint tools section;
#   - opened at start-up (751), the three shapes appear where they were put;
#   - with "Tools" (504) after the opening, the pinwheel turns: its pixels
#     change between captures while the rest stays;
#   - with "Tools" pressed twice, everything stands still, and three undos
#     (the design records each shape as a paint step) give back the start
#     picture.
#
# In the 1280 x 730 window world (0, 0) is drawn at window pixel (384, 109)
# counted from the top-left, at 512 pixels per world unit, world y growing
# downward.
#
# usage: figure_tools.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: figure_tools.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

SAVE_ENTRY=0
OPEN_COMMAND=751
# The title names the design once it is opened.
WINDOW_TITLE="^Tilvano"
TOOLS_COMMAND=504

to_window() { awk -v x="$1" -v y="$2" 'BEGIN{printf "%d %d\n", 384 + 512 * x + 0.5, 109 + 512 * y + 0.5}'; }
# inside NAME_A NAME_B WX0 WY0 WX1 WY1: pixels that differ inside the world box.
inside() {
    local x0 y0 x1 y1 all out
    read -r x0 y0 < <(to_window "$3" "$4")
    read -r x1 y1 < <(to_window "$5" "$6")
    all="$(differing "$1" "$2")"
    out="$(python3 "$HERE/pixels.py" diffout "$WORK/$1.ppm" "$WORK/$2.ppm" "$x0" "$y0" $((x1 - x0)) $((y1 - y0)))"
    echo $((all - out))
}

# ---- a design of the start-up tile ------------------------------------------
export TILVANO_START_COMMANDS=784
start_program "path:$WORK/base"
capture_steady start
choose_from_menu $FILE_MENU $ROOT_ENTRIES $SAVE_ENTRY
wait_for_file "$WORK/base.txt" || fail "File > Save File wrote no base.txt"
choose_from_menu $FILE_MENU $ROOT_ENTRIES $EXIT_ENTRY
wait_for_end 5 || fail "Exit did not end the program"

# The paint tools section is the line before the undo order's.
python3 - "$WORK/base.txt" "$WORK/design.txt" <<'PY' || fail "base.txt has no paint tools section where expected"
import sys
lines = open(sys.argv[1]).read().split("\n")
at = next(i for i, l in enumerate(lines) if l.endswith("//top, redo_top")) - 1
assert lines[at] == "0", lines[at]

def base(kind, p1, p2, colour=(1, 0, 0), flags=(0, 0, 0), fill=(0, 0, 0), constrain=0):
    return [str(kind), "%f %f" % p1, "%f %f" % p2, "%f %f %f" % colour, "1.000000 ", str(constrain), "0", "0",
            "%d %d %d" % flags, "0.000000 0.000000 0.000000", "%f %f %f" % fill, "%f %f" % p1]

tools = []
tools += base(18, (0.20, 0.20), (0.35, 0.20), constrain=1)   # eye looking right, round
tools += base(10, (0.55, 0.30), (0.70, 0.30))                 # 4-fold pinwheel
polygon = [(0.30, 0.55), (0.45, 0.55), (0.45, 0.70), (0.30, 0.70), (0.30, 0.55)]
tools += base(29, polygon[0], polygon[-1], (0, 0, 0), (1, 1, 1), (1, 0, 0))
tools += [str(len(polygon))] + ["%f %f 0" % p for p in polygon]
lines[at:at + 1] = ["3"] + tools
# Each shape as the paint step that drew it.
lines[at + 1 + len(tools):at + 2 + len(tools)] = ["3 3 //top, redo_top", "2", "2", "2"]
open(sys.argv[2], "w").write("\n".join(lines))
PY

# ---- opened, the shapes appear and stand still ---------------------------------
export TILVANO_START_COMMANDS=784,$OPEN_COMMAND,$TOOLS_COMMAND,$TOOLS_COMMAND
start_program "path:$WORK/design.txt"
capture_steady still
n="$(inside start still 0.19 0.19 0.36 0.36)"
[ "$n" -ge 200 ] || fail "the eye changed only $n pixels"
n="$(inside start still 0.40 0.15 0.85 0.45)"
[ "$n" -ge 500 ] || fail "the pinwheel changed only $n pixels"
n="$(inside start still 0.30 0.55 0.45 0.70)"
[ "$n" -ge 2000 ] || fail "the closed polygon changed only $n pixels"
[ "$(pixel still "$(to_window 0.375 0.625 | cut -d' ' -f1)" "$(to_window 0.375 0.625 | cut -d' ' -f2)")" = "255 0 0" ] ||
    fail "the closed polygon is not filled red"
pass "an eye, a 4-fold pinwheel and a filled closed polygon appear"
sleep 1
capture later
n="$(differing still later)"
[ "$n" -eq 0 ] || fail "with Tools pressed twice $n pixels still change"
pass "Tools pressed again stops the figures"
for _ in 1 2 3; do
    xdotool key ctrl+z
    sleep 0.3
done
left="$(capture_settled undone start 0)"
[ "$left" -eq 0 ] || fail "three undos left $left pixels different from the start picture"
pass "Undo takes the shapes away and restores the start picture"
running || fail "the program ended"
kill "$APP_PID" 2>/dev/null
wait "$APP_PID" 2>/dev/null

# ---- Tools turns the pinwheel ------------------------------------------------------
export TILVANO_START_COMMANDS=784,$OPEN_COMMAND,$TOOLS_COMMAND
start_program "path:$WORK/design.txt"
sleep 1
capture turning1
n="$(capture_changed turning2 turning1 100)"
[ "$n" -ge 100 ] || fail "with Tools on only $n pixels changed between captures"
turned="$(inside turning1 turning2 0.40 0.15 0.85 0.45)"
[ "$turned" -ge 100 ] || fail "the pinwheel turned only $turned pixels"
n="$(inside turning1 turning2 0.28 0.53 0.47 0.72)"
[ "$n" -eq 0 ] || fail "the closed polygon changed $n pixels while the figures turned"
pass "Tools sets the pinwheel turning ($turned pixels of it changed)"
running || fail "the program ended"
