#!/usr/bin/env bash
# End-to-end test of the Zuzeve Zuzeviro's explanation, with the program's
# own controls only (real clicks and keys):
#   - the main menu's explorer button opens the explorer, its hexagon box
#     shows the hexagon's first type (TTTTTT);
#   - "Explain Heesch Type" starts the walk paused on its introduction;
#     space resumes each pause (the program shows it is waiting by its
#     blinking "Press space bar to continue." under the tile area); the tile
#     area changes as the edge pairs are explained and the labels collected,
#     and the walk ends resting on the type name with the labels in their
#     edge colours (red, green and blue) on its letters;
#   - holding a point of the tile's boundary shows the partner hands at the
#     partner point on the opposite side; after 't' holding it shows none.
#
# Window pixels as explorer_to_design.sh lays them out (u = 28.35 pixels,
# the 1280 x 730 window).
#
# usage: explorer_explain.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: explorer_explain.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"
unset TILVANO_START_COMMANDS

# The main menu's explorer button, the hexagon box, "Explain Heesch Type",
# the tile area (left, upper edge, right, lower edge), the prompt's line
# and the selected variant's type name.
read -r MENU_X MENU_Y HEX_X HEX_Y EXPLAIN_X EXPLAIN_Y AL AT AR AB PROMPT_Y NAME_X NAME_Y < <(python3 - <<'PY'
u = 28.3465
W, H = 1280, 730
k = (H - 4 * u) / 4
L, B, R, T = 5 * u, u, W - u, H - u
g = (R - L - 10 * u) / 4
area = (L + u / 2, B + 2.5 * u, R - 5.5 * u, T - u - g / 4 - u / 2)
vals = [W - 35.91 * u + 7.75 * u / 2, H - 4.28 * u + 3.75 * u / 2,
        2.5 * u, 0.5 * u + 3 * (k + u) + k / 2,
        area[2] + 0.39 * u + 2.375 * u, area[1] + 10.73 * u + 0.5 * u,
        area[0], area[1], area[2], area[3],
        area[3] - u,
        L + 1.5 * u, T - g / 4]
print(" ".join(str(int(round(v))) for v in vals))
PY
)

# One reader of the captures for the whole run (a Python start costs more
# than a frame of the walk).  Its requests, one a line, answered one a line:
#   state NAME PREVIOUS -> "CHANGED PROMPT RED GREEN BLUE": whether the tile
#     area above the prompt's line (where "Press space bar to continue."
#     blinks) differs from PREVIOUS, whether the prompt is shown, and the
#     pixels of each edge colour on the type name;
#   diffin A B X Y W H -> how many pixels of the box differ.
READER_PY="$(cat <<'PY'
import sys
work = sys.argv[1]
al, at, ar, py, nx, ny = (int(v) for v in sys.argv[2:8])
button = [int(v) for v in sys.argv[8:12]]
def box(w, px, b):
    x, y, bw, bh = b
    return b"".join(px[((y + r) * w + x) * 3:((y + r) * w + x + bw) * 3] for r in range(bh))
def read(name):
    d = open("%s/%s.ppm" % (work, name), "rb").read()
    parts = d.split(b"\n", 3)
    return int(parts[1].split()[0]), parts[3]
def rows_differ(w, a, b, x0, x1, y0, y1):
    n = 0
    for y in range(y0, y1):
        s, e = (y * w + x0) * 3, (y * w + x1) * 3
        if a[s:e] != b[s:e]:
            n += sum(1 for i in range(s, e, 3) if a[i:i + 3] != b[i:i + 3])
    return n
prompt_seen = prompt_candidate = None
for line in sys.stdin:
    cmd, *args = line.split()
    if cmd == "state":
        w, a = read(args[0])
        _, b = read(args[1])
        changed = any(a[(y * w + al) * 3:(y * w + ar) * 3] != b[(y * w + al) * 3:(y * w + ar) * 3]
                      for y in range(at + 2, py - 25))
        counts = [0, 0, 0]
        for y in range(ny - 30, ny + 5):
            row = a[(y * w + nx - 5) * 3:(y * w + nx + 200) * 3]
            for i in range(0, len(row), 3):
                for k, c in enumerate(((255, 0, 0), (0, 255, 0), (0, 0, 255))):
                    if all(abs(row[i + j] - c[j]) < 60 for j in range(3)):
                        counts[k] += 1
        # The prompt: dark text on the white tile area, centred on its line.
        # The first time (the introduction's pause, where nothing else is
        # drawn there) it is known by its dark pixels, in two captures in a
        # row alike (a capture can catch a frame half drawn), and kept;
        # later only that very picture is the prompt: while the labels are
        # collected, the hand carrying them and its dashed line cross the
        # prompt's line, and their dark pixels are no pause.
        cx = (al + ar) // 2
        region = b"".join(a[(y * w + cx - 150) * 3:(y * w + cx + 150) * 3] for y in range(py - 12, py + 12))
        if prompt_seen is None:
            # Only once the button reads "Stop Explanation": before, the
            # explorer's hint lies on the prompt's line.
            dark = sum(1 for i in range(0, len(region), 3) if max(region[i:i + 3]) < 100)
            prompt = False
            if dark > 60 and box(w, a, button) != box(w, read("explain_button")[1], button):
                if region == prompt_candidate:
                    prompt_seen, prompt = region, True
                prompt_candidate = region
            else:
                prompt_candidate = None
        else:
            prompt = region == prompt_seen
        print(int(changed), int(prompt), *counts)
    elif cmd == "diffin":
        w, a = read(args[0])
        _, b = read(args[1])
        x, y, bw, bh = (int(v) for v in args[2:6])
        print(rows_differ(w, a, b, x, x + bw, y, y + bh))
PY
)"

ask() {  # ask REQUEST...: the reader's answer
    echo "$*" >&"${READER[1]}"
    local answer
    read -r answer <&"${READER[0]}"
    echo "$answer"
}
# capture_still NAME: captures NAME until the tile area has stood still for a
# whole second (30 s at most): two captures alike a moment apart may come
# before a slow machine has drawn a single frame.
capture_still() {
    capture "$1"
    cp "$WORK/$1.ppm" "$WORK/$1.previous.ppm"
    local end still_end
    end=$(deadline 30)
    still_end=$(deadline 1)
    while before "$end"; do
        sleep 0.2
        capture "$1"
        if [ "$(ask diffin "$1.previous" "$1" "$AL" "$AT" $((AR - AL)) $((AB - AT)))" != 0 ]; then
            cp "$WORK/$1.ppm" "$WORK/$1.previous.ppm"
            still_end=$(deadline 1)
        elif ! before "$still_end"; then
            return 0
        fi
    done
}

start_program ""
read -r _ _ W H < <(geometry "$WIN")
[ "$W" = 1280 ] && [ "$H" = 730 ] || fail "window is ${W}x${H}, expected 1280x730"

# ---- the explorer on the hexagon's first type -------------------------------------
# The explorer's grey background (0.5) in the window's corner.
grey_corner() {
    local r g b
    read -r r g b < <(pixel "$1" 4 4)
    (( r >= 125 && r <= 129 && g >= 125 && g <= 129 && b >= 125 && b <= 129 )) && echo 1 || echo 0
}
click_at "$MENU_X" "$MENU_Y"
explorer_end=$(deadline 30)
while before "$explorer_end"; do
    capture explorer
    [ "$(grey_corner explorer)" = 1 ] && break
    sleep 0.5
done
[ "$(grey_corner explorer)" = 1 ] || fail "the main menu's explorer button did not open the explorer"
click_at "$HEX_X" "$HEX_Y"

# ---- Explain Heesch Type -------------------------------------------------------------
# The button as it reads before the walk.
BUTTON_BOX="$((EXPLAIN_X - 60)) $((EXPLAIN_Y - 10)) 121 21"
capture explain_button
# shellcheck disable=SC2086
coproc READER { python3 -u -c "$READER_PY" "$WORK" "$AL" "$AT" "$AR" "$PROMPT_Y" "$NAME_X" "$NAME_Y" $BUTTON_BOX; }
click_at "$EXPLAIN_X" "$EXPLAIN_Y"
capture previous
# The walk pauses on its introduction, after each edge pair and with the
# labels on the name; a pause is known by its blinking prompt, not by a
# still picture (a slow machine's frames can stand still for a while while
# the walk runs).  After space the walk is under way again once the tile
# area moves; with the labels on the name the walk has ended.  A budget of
# time, not of captures, bounds the whole walk.
changes=0 ended=0 resumed=0 red=0 green=0 blue=0
walk_end=$((SECONDS + 240))
while [ "$SECONDS" -lt "$walk_end" ]; do
    capture walk
    read -r changed prompt red green blue < <(ask state walk previous)
    cp "$WORK/walk.ppm" "$WORK/previous.ppm"
    [ "$changed" = 1 ] && changes=$((changes + 1))
    [ "$prompt" = 1 ] || { sleep 0.1; continue; }
    if [ "$red" -gt 20 ] && [ "$green" -gt 20 ] && [ "$blue" -gt 20 ]; then
        ended=1
        break
    fi
    xdotool key space
    resumed=$((resumed + 1))
    cp "$WORK/walk.ppm" "$WORK/paused.ppm"
    moving=0 resume_end=$((SECONDS + 30))
    while [ "$SECONDS" -lt "$resume_end" ]; do
        capture walk
        read -r changed prompt _ < <(ask state walk paused)
        if [ "$changed" = 1 ]; then moving=1; break; fi
        sleep 0.1
    done
    [ "$moving" = 1 ] || fail "after space the walk did not go on (pause $resumed)"
    changes=$((changes + 1))
    cp "$WORK/walk.ppm" "$WORK/previous.ppm"
done
[ "$resumed" -ge 3 ] || fail "the walk paused only $resumed times (introduction and two pairs expected)"
[ "$changes" -ge 6 ] || fail "the tile area changed in only $changes of the frames of the walk"
[ "$ended" = 1 ] || fail "the walk did not end on the labelled name (red $red, green $green, blue $blue)"
pass "the walk ran through $changes changing frames, resumed $resumed times, and ended on the labelled name"
# Space lets the collecting finish: the explanation is over once its
# button reads "Explain Heesch Type" again (as before the walk; it reads
# "Stop Explanation" while the walk runs).  Until then a press in the tile
# area would come while the walk still holds the tile.
[ "$(ask diffin explain_button walk $BUTTON_BOX)" != 0 ] ||
    fail "while the walk rested on the name its button still read \"Explain Heesch Type\""
xdotool key space
over=0 over_end=$(deadline 60)
while before "$over_end"; do
    capture walk
    if [ "$(ask diffin explain_button walk $BUTTON_BOX)" = 0 ]; then over=1; break; fi
    sleep 0.2
done
[ "$over" = 1 ] || fail "after space the explanation did not end (its button still reads otherwise)"
capture_still done

# ---- partner hands -------------------------------------------------------------------
# A point of the tile's right-hand boundary, a little above the middle:
# the first pixel from the area's right edge that is neither white nor the
# yellow disc.
read -r CX CY < <(python3 - "$WORK/done.ppm" "$AL" "$AT" "$AR" "$AB" <<'PY'
import sys
d = open(sys.argv[1], "rb").read(); parts = d.split(b"\n", 3)
w, h = map(int, parts[1].split()); px = parts[3]
al, at, ar, ab = (int(v) for v in sys.argv[2:6])
cx, cy = (al + ar) // 2, (at + ab) // 2
y = cy - 40
for x in range(ar - 5, cx, -1):
    i = (y * w + x) * 3
    r, g, b = px[i], px[i + 1], px[i + 2]
    if (r, g, b) != (255, 255, 255) and not (r > 240 and g > 240 and b < 80):
        print(x - 1, y)
        break
else:
    print(0, 0)
PY
)
[ "$CX" -gt 0 ] || fail "no tile boundary right of the tile area's middle"
# The partner of a point on a translated side is on the opposite side.
read -r QX QY < <(awk -v x="$CX" -v y="$CY" -v l="$AL" -v r="$AR" -v t="$AT" -v b="$AB" \
    'BEGIN{printf "%d %d\n", (l + r) - x, (t + b) - y}')
held_change() {  # held_change NAME: pixels around the partner that differ from "released"
    ask diffin released "$1" $((QX - 60)) $((QY - 60)) 121 121
}
# hold_point NAME [SHOWN]: captures NAME while the point is held, then lets
# go; with SHOWN it holds until the partner hand shows (20 s at most), else
# for two seconds.
hold_point() {
    xdotool mousemove --window "$WIN" "$CX" "$CY" sleep 0.2 mousedown 1 sleep 0.6
    capture "$1"
    if [ -n "${2:-}" ]; then
        local end
        end=$(deadline 20)
        while before "$end" && [ "$(held_change "$1")" -le 300 ]; do
            sleep 0.2
            capture "$1"
        done
    else
        sleep 1.4
        capture "$1"
    fi
    xdotool mouseup 1 sleep 0.2 mousemove --window "$WIN" 640 720 sleep 0.3
}
# The first press puts a point there; the second holds that point.
hold_point first
capture_still released
hold_point hands_on shown
on="$(held_change hands_on)"
[ "$on" -gt 300 ] || fail "holding the point showed no partner hand ($on pixels changed at the partner)"
xdotool key t
sleep 0.3
capture_still released
hold_point hands_off
off="$(held_change hands_off)"
[ "$off" -lt 60 ] || fail "after 't' holding the point still changed $off pixels at the partner"
pass "a held point shows its partner hand ($on pixels), and none after 't' ($off)"

running || fail "the program ended"
echo "PASS"
