#!/usr/bin/env bash
# End-to-end test of the morph editor, driven with real clicks and keys:
#   - "Open Tile..." on the main menu, answered by the dialog script with a
#     design, shows it on the animation screen; '8' there shows the screen
#     titled "Morph Editor";
#   - "Options...", then its "Path Morph" box: the green path-morphed
#     outline and the white paths lie on black, in place of the
#     tessellation;
#   - at t 0.5 (fifty '2') a press and drag on the middle of a path bends it
#     and the green outline changes;
#   - 'p' goes back to the animation screen in design mode with the design
#     as it was.
#
# The screens are laid out in centimetres: u = 28.35 pixels; the row of
# buttons lies in the band under the content.
#
# usage: morph_editor.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: morph_editor.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

H=730
cm() { python3 -c "print(int(round($1 * 28.3465)))"; }
# click_button X_CM_FROM_LEFT Y_CM_ABOVE_BOTTOM: a click 0.5u inside the
# button whose top-left corner is there.
click_button() { click_at $(($(cm "$1") + 14)) $((H - $(cm "$2") + 14)); }

cp "$(dirname "$BIN")/data/mainMenuSlides/01_fish.txt" "$WORK/design.txt" || fail "no sample design to open"

# ---- 1. '8' on the animation screen ------------------------------------------------
start_program "path:$WORK/design.txt"
click_at $((1280 - $(cm 3.41))) $((H - $(cm 3.53)))
wait_for_title "Tilvano: design.txt" || fail "after Open Tile... the title reads '$(title)'"
capture_steady animation
xdotool key 8
capture_steady editor
# "Morph Editor" in white in the title label's box (13.55u, bottom - 1.55u).
label="$(colour_in editor $(cm 13.55) $((H - $(cm 1.55))) $(cm 6) $(cm 1.25) 255 255 255)"
[ "$label" -gt 60 ] || fail "no white title on the screen ($label pixels)"
[ "$(pixels diffin "$WORK/animation.ppm" "$WORK/editor.ppm" $(cm 13.55) $((H - $(cm 1.55))) $(cm 6) $(cm 1.25))" -gt 60 ] ||
    fail "the title box reads as on the animation screen"
pass "'8' on the animation screen shows the morph editor"

# ---- 2. "Options...", then "Path Morph" -----------------------------------------------
click_button 9.05 1.55
# The pane's rows: 1.2u apart from 1u under its top-left corner (57, 57);
# a click on the box 0.5u into the row.
row_y() { python3 -c "print(int(round(57 + (1 + 1.2 * $1) * 28.3465 + 14)))"; }
click_at 83 "$(row_y 9)"   # "Path Morph"
click_at 83 "$(row_y 6)"   # "Show Morph Algorithm": the paths drawn
click_button 9.05 1.55     # the pane closed
capture_steady path
# The content between the frame band: black, but for the outlines and paths.
black="$(pixels black "$WORK/path.ppm" 40 45 1200 590)"
[ "$black" -gt 600000 ] || fail "the preview does not lie on black ($black of 708000 pixels)"
green="$(colour_in path 40 45 1200 590 0 178 0)"
[ "$green" -gt 300 ] || fail "no green outline ($green pixels)"
pass "'Path Morph' draws the green outline and the paths on black"

# ---- 3. at t 0.5 a dragged path bends the outline -----------------------------------------
xdotool key --delay 15 $(printf '2 %.0s' $(seq 50))
capture_steady half
# The middle of the left path: the centre of the white pixels left of the
# middle of the content that the tessellation alone does not have.
read -r PX PY < <(python3 - "$WORK/half.ppm" "$WORK/editor.ppm" <<'PY'
import sys
def read(name):
    data = open(name, "rb").read()
    # P6 header: four fields
    parts, pos = [], 0
    while len(parts) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        parts.append(data[start:pos])
    return int(parts[1]), data[pos + 1:]
w, px = read(sys.argv[1])
_, plain = read(sys.argv[2])
xs, ys = [], []
for y in range(45, 600):  # above the title box
    for x in range(40, 640):
        i = 3 * (y * w + x)
        if px[i] == 255 and px[i + 1] == 255 and px[i + 2] == 255 and plain[i:i + 3] != px[i:i + 3]:
            xs.append(x)
            ys.append(y)
print(round(sum(xs) / len(xs)) if xs else -1, round(sum(ys) / len(ys)) if ys else -1)
PY
)
[ "$PX" -gt 0 ] || fail "no morph path drawn at t 0.5"
# The first press selects the path (its handles show), the second bends it.
click_at "$PX" "$PY"
drag_in_window "$PX" "$PY" $((PX - 50)) $((PY + 40))
capture_steady bent
changed="$(pixels diffin "$WORK/half.ppm" "$WORK/bent.ppm" 40 45 1200 590)"
green_before="$(colour_in half 40 45 600 590 0 178 0)"
green_after="$(colour_in bent 40 45 600 590 0 178 0)"
[ "$changed" -gt 100 ] && [ "$green_before" != "$green_after" ] ||
    fail "the outline stayed as it was after the drag ($changed pixels changed; green $green_before, then $green_after)"
pass "at t 0.5 a path dragged at its middle bends the green outline"

# ---- 4. 'p' back to the animation screen, in design mode, the design kept ------------------
xdotool key p
capture_steady back
# The animation screen's "Output Screen" (design mode only): R - 13.64u, bottom - 1.9u.
[ "$(pixel back $((1280 - $(cm 13.64) + 5)) $((H - $(cm 1.9) + 5)))" = "255 255 255" ] ||
    fail "'p' did not lead to the animation screen in design mode"
[ "$(title)" = "Tilvano: design.txt" ] || fail "the title reads '$(title)'"
# The same design as before the editor: the tessellation as first shown.
[ "$(pixels diffin "$WORK/animation.ppm" "$WORK/back.ppm" 40 45 1200 590)" -lt 2000 ] ||
    fail "the design shown is not the one opened"
pass "'p' leads back to the animation screen in design mode with the design kept"
