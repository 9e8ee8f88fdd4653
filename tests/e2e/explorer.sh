#!/usr/bin/env bash
# End-to-end test of the Zuzeve Zuzeviro, the credit page and a
# demonstration script, driven with real clicks:
#   - entered with command 771: picking the quadrilateral, its "Glide
#     Reflection" tab and a variant changes the tile area;
#   - dragging a point of the tile changes it; "Tessellate" fills the area;
#   - "Edit This Tile" opens the free design screen with that tile;
#   - "Main Menu" returns to the main menu;
#   - "Credits..." on the main menu shows the credit page, a click removes it;
#   - commands 784, 603 and 520: script 3 switches the tessellation on.
#
# The explorer is laid out in centimetres (u = 28.35 pixels) from the
# window's edges; the positions below follow that layout in the 1280 x 730
# window.
#
# usage: explorer.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: explorer.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

# The layout in pixels, from the explorer's rules.
read -r POLY_X POLY1_Y TAB2_X TAB_Y VAR1_X VAR_Y AREA_X AREA_Y AREA_W AREA_H BTN_X \
    TESS_Y EDIT_Y MENU_Y < <(python3 - <<'PY'
u = 28.3465
W, H = 1280, 730
k = (H - 4 * u) / 4
L, B, R, T = 5 * u, u, W - u, H - u
e = (R - L - 5 * u) / 6
g = (R - L - 10 * u) / 4
area_top = B + 2.5 * u                   # upper edge on screen
area_bottom = T - u - g / 4 - u / 2      # lower edge on screen
area_left, area_right = L + u / 2, R - 5.5 * u
vals = [2.5 * u, 0.5 * u + (k + u) + k / 2,
        L + 2 * (e + u) + e / 2, B + u,
        L + u + (g + u) + g / 2, T - u - g / 8,
        area_left, area_top, area_right - area_left, area_bottom - area_top,
        area_right + 0.39 * u + 2.375 * u,
        area_top + 8.23 * u, area_top + 16.1 * u, area_top + 0.48 * u]
print(" ".join(str(int(round(v))) for v in vals))
PY
)

click_at() {
    xdotool mousemove --window "$WIN" "$1" "$2"
    synced
    xdotool click 1
    synced
}
area_diff() {  # pixels of the tile area that differ between two captures
    python3 - "$WORK/$1.ppm" "$WORK/$2.ppm" "$AREA_X" "$AREA_Y" "$AREA_W" "$AREA_H" <<'PY'
import sys
def read(p):
    d = open(p, "rb").read()
    parts = d.split(b"\n", 3)
    w, h = map(int, parts[1].split())
    return w, parts[3]
w, a = read(sys.argv[1]); _, b = read(sys.argv[2])
x0, y0, ww, hh = map(int, sys.argv[3:7])
n = 0
for y in range(y0, y0 + hh):
    i = (y * w + x0) * 3
    n += sum(1 for j in range(i, i + ww * 3, 3) if a[j:j + 3] != b[j:j + 3])
print(n)
PY
}
area_nonwhite() { pixels nonwhite "$WORK/$1.ppm" "$AREA_X" "$AREA_Y" "$AREA_W" "$AREA_H"; }

# ---- 1. the explorer: polygon, tab, variant -------------------------------------
export TILVANO_START_COMMANDS=771
start_program ""
capture_steady start
read -r r g b < <(pixel start 4 4)
[ "$r $g $b" = "127 127 127" ] || [ "$r $g $b" = "128 128 128" ] || fail "no grey explorer background ($r $g $b)"
click_at "$POLY_X" "$POLY1_Y"
capture_steady quad
read -r r g b < <(pixel quad $((POLY_X + 150)) 20)
[ "$g" -gt 200 ] && [ "$r" -lt 30 ] || fail "the panel is not the quadrilateral's green ($r $g $b)"
click_at "$TAB2_X" "$TAB_Y"
capture_steady glide
click_at "$VAR1_X" "$VAR_Y"
capture_steady variant
changed="$(area_diff glide variant)"
[ "$changed" -gt 300 ] || fail "picking a variant did not change the tile area ($changed pixels)"
pass "quadrilateral, 'Glide Reflection' and a variant: the tile area changed ($changed pixels)"

# ---- 2. drag a point of the tile; tessellate -----------------------------------------
# A press on the tile's outline: scan right, a little below the area's
# centre (off the dashed glide axes through the tile's middle), past the
# white and the yellow disc to the first edge.
cx=$((AREA_X + AREA_W / 2 + 6)); cy=$((AREA_Y + AREA_H / 2 + 12))
ex="$(python3 - "$WORK/variant.ppm" "$cx" "$cy" <<'PY'
import sys
d = open(sys.argv[1], "rb").read(); parts = d.split(b"\n", 3)
w, h = map(int, parts[1].split()); px = parts[3]
x, y = int(sys.argv[2]), int(sys.argv[3])
while x < w - 1:
    i = (y * w + x) * 3
    r, g, b = px[i], px[i + 1], px[i + 2]
    if not (r > 240 and g > 240) and not (r > 240 and g > 240 and b < 120):
        print(x); break
    x += 1
else:
    print(-1)
PY
)"
[ "$ex" -gt 0 ] || fail "no tile outline right of the area's centre"
drag_in_window "$ex" "$cy" $((ex + 40)) $((cy + 30))
capture_steady dragged
changed="$(area_diff variant dragged)"
[ "$changed" -gt 100 ] || fail "dragging the tile's outline changed nothing ($changed pixels)"
pass "dragging a point of the tile reshaped it ($changed pixels)"
before="$(area_nonwhite dragged)"
click_at "$BTN_X" "$TESS_Y"
capture_steady tessellated
after="$(area_nonwhite tessellated)"
[ "$after" -gt $((before * 2)) ] || fail "'Tessellate' did not fill the area ($before -> $after ink)"
pass "'Tessellate' fills the tile area ($before -> $after non-white pixels)"

# ---- 3. Edit This Tile ---------------------------------------------------------------
click_at "$BTN_X" "$EDIT_Y"
capture_steady design
read -r r g b < <(pixel design 640 4)
[ "$r $g $b" = "255 255 255" ] || fail "the design screen is not shown ($r $g $b at the top)"
drawn="$(nonwhite design)"
[ "$drawn" -gt 500 ] || fail "the design screen shows no tile ($drawn)"
# It is the shown tile with its history: Ctrl+Z takes the drag back.
xdotool mousemove --window "$WIN" 640 700
xdotool key ctrl+z 2>/dev/null
undone="$(capture_changed undone design 50)"
[ "$undone" -ge 50 ] || fail "the tile arrived without its edit ($undone pixels changed by Ctrl+Z)"
pass "'Edit This Tile' opens the free design screen with the edited tile ($drawn non-white pixels; Ctrl+Z changes $undone)"
kill "$APP_PID"; wait "$APP_PID" 2>/dev/null

# ---- 4. Main Menu ------------------------------------------------------------------------
start_program ""
capture_steady explorer2
click_at "$BTN_X" "$MENU_Y"
capture menu  # the menu's slides keep growing: no still picture to wait for
read -r r g b < <(pixel menu 4 4)
[ "$r $g $b" != "127 127 127" ] && [ "$r $g $b" != "128 128 128" ] || fail "'Main Menu' left the explorer on the screen"
[ "$(differing explorer2 menu)" -gt 100000 ] || fail "'Main Menu' did not change the screen"
pass "'Main Menu' returns to the main menu"
kill "$APP_PID"; wait "$APP_PID" 2>/dev/null
unset TILVANO_START_COMMANDS

# ---- 5. Credits... ------------------------------------------------------------------------
start_program ""
capture main
u="28.3465"
read -r CX CY < <(python3 -c "u=$u; print(int(1280 - 5.91*u + 2.5*u), int(730 - 2.28*u + 0.75*u))")
click_at "$CX" "$CY"
capture credits
cream() { read -r r g b < <(pixel "$1" 640 365); [ "$r" = 255 ] && [ "$g" -ge 244 ] && [ "$g" -le 249 ] && [ "$b" -ge 213 ] && [ "$b" -le 219 ]; }
cream credits || fail "'Credits...' shows no credit page ($(pixel credits 640 365) in the middle)"
pass "'Credits...' shows the credit page"
click_at 640 365
capture closed
! cream closed || fail "a click did not remove the credit page"
pass "a click removes the credit page"
kill "$APP_PID"; wait "$APP_PID" 2>/dev/null

# ---- 6. a demonstration script ---------------------------------------------------------------
export TILVANO_START_COMMANDS=784
start_program ""
capture_steady single
export TILVANO_START_COMMANDS=784,603,520
kill "$APP_PID"; wait "$APP_PID" 2>/dev/null
start_program ""
# Only the design area between the panes counts.  The script runs on: the
# wait is for the tessellation it switches on.
design_ink() { pixels nonwhite "$WORK/$1.ppm" 200 0 880 730; }
single="$(design_ink single)"
tessellated() { capture scripted; [ "$(design_ink scripted)" -gt $((single * 2)) ]; }
wait_until "$SETTLE_BUDGET" tessellated
scripted="$(design_ink scripted)"
[ "$scripted" -gt $((single * 2)) ] || fail "script 3 did not switch the tessellation on ($single -> $scripted)"
pass "script 3 switches the tessellation on ($single -> $scripted non-white pixels)"
