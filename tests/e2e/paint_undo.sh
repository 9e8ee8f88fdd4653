#!/usr/bin/env bash
# End-to-end test of a picture pasted into the paint layer and of one undo
# order across tile edits and paint steps, with real mouse and key events:
#   - a 64 x 64 red picture is put on the X clipboard (xclip);
#   - a vertex of the key tile is dragged (a tile step);
#   - right-click, Edit > Paste puts the picture into the paint layer at
#     world (0, 1), its top-left corner, growing up and right on the screen:
#     window pixels (384..448, 557..621) in copy 0;
#   - Ctrl+Z takes the picture away and keeps the drag; Ctrl+Z again undoes
#     the drag and the start picture comes back exactly; Ctrl+Y twice brings
#     back the drag, then the picture, as captured before.
#
# In the 1280 x 730 window world (0, 0) is drawn at window pixel (384, 109)
# counted from the top-left, at 512 pixels per world unit, world y growing
# downward.
#
# usage: paint_undo.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: paint_undo.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"
command -v xclip >/dev/null || fail "xclip is not installed (scripts/install-deps.sh)"

to_window() { awk -v x="$1" -v y="$2" 'BEGIN{printf "%d %d\n", 384 + 512 * x + 0.5, 109 + 512 * y + 0.5}'; }

# red_in NAME X Y W H: how many pixels of the box are pure red.
red_in() {
    python3 - "$WORK/$1.ppm" "$2" "$3" "$4" "$5" <<'PY'
import sys
sys.path.insert(0, sys.argv[0].rsplit("/", 1)[0] if "/" in sys.argv[0] else ".")
path, x0, y0, w, h = sys.argv[1], *map(int, sys.argv[2:6])
with open(path, "rb") as f:
    data = f.read()
# P6 header: magic, width, height, maxval, then one whitespace byte.
fields, pos = [], 0
while len(fields) < 4:
    while data[pos:pos + 1].isspace():
        pos += 1
    if data[pos:pos + 1] == b"#":
        pos = data.index(b"\n", pos)
        continue
    end = pos
    while not data[end:end + 1].isspace():
        end += 1
    fields.append(data[pos:end])
    pos = end
pos += 1
width = int(fields[1])
n = 0
for y in range(y0, y0 + h):
    for x in range(x0, x0 + w):
        i = pos + 3 * (y * width + x)
        if data[i:i + 3] == b"\xff\x00\x00":
            n += 1
print(n)
PY
}

# ---- a red picture on the clipboard ------------------------------------------
python3 - "$WORK/red.bmp" <<'PY'
import struct, sys
w = h = 64
row = bytes([0, 0, 255]) * w  # blue, green, red
data = row * h
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
head = b"BM" + struct.pack("<IHHI", 14 + len(info) + len(data), 0, 0, 14 + len(info))
open(sys.argv[1], "wb").write(head + info + data)
PY
xclip -selection clipboard -t image/bmp -i "$WORK/red.bmp" || fail "xclip could not take the clipboard"

# The single-tile view (the design screen opens on it): there the paint
# layer is drawn as it stands; the tessellation shows it only inside the
# tile's copies, through the captured art.
export TILVANO_START_COMMANDS=784
start_program ""
read -r _ _ W H < <(geometry "$WIN")
[ "$W" = 1280 ] && [ "$H" = 730 ] || fail "window is ${W}x${H}, expected 1280x730"

read -r VX VY < <(to_window 0.65 0.35)
read -r DX DY < <(to_window 0.72 0.28)
PX=384 PY=557 PW=64 PH=64
# Inside the selection box and handles the pasted (selected) picture shows
# in the select mode the paste switches to.
IX=$((PX + 2)) IY=$((PY + 2)) IW=$((PW - 4)) IH=$((PH - 4))

pick_tool_mode 2
capture_steady start
[ "$(red_in start $PX $PY $PW $PH)" -eq 0 ] || fail "red is drawn where the picture will go before the paste"

# ---- drag a vertex (a tile step) ----------------------------------------------
drag_in_window "$VX" "$VY" "$DX" "$DY"
changed="$(capture_changed dragged start 1000)"
[ "$changed" -ge 1000 ] || fail "the drag changed only $changed pixels"
capture_steady dragged
pass "the vertex drag reshaped the tessellation ($changed pixels changed)"

# ---- right-click, Edit > Paste -----------------------------------------------
EDIT_MENU=1
choose_from_menu $EDIT_MENU $ROOT_ENTRIES 0   # Paste
# Away from the picture, so the pointer is not in the captures.
xdotool mousemove --window "$WIN" 1200 700
capture_steady pasted
n="$(red_in pasted $IX $IY $IW $IH)"
[ "$n" -ge $((IW * IH)) ] || fail "after Edit > Paste only $n of $((IW * IH)) pixels at ($IX, $IY) are red"
[ "$(red_in pasted $((PX - 2)) $PY 1 $PH)" -eq 0 ] || fail "red left of the picture"
[ "$(red_in pasted $PX $((PY - 2)) $PW 1)" -eq 0 ] || fail "red above the picture"
# Back to the tile-point mode of the pictures before, where no handles show.
pick_tool_mode 2
capture_steady pasted
pass "Edit > Paste put the red picture at ($PX, $PY) .. ($((PX + PW)), $((PY + PH)))"

# ---- undo and redo across both kinds of step ---------------------------------
xdotool key ctrl+z
left="$(capture_settled undone1 dragged 0)"
[ "$left" -eq 0 ] || fail "after the first Ctrl+Z $left pixels differ from the dragged picture"
pass "Ctrl+Z took the picture away and kept the drag"

xdotool key ctrl+z
left="$(capture_settled undone2 start 0)"
[ "$left" -eq 0 ] || fail "after the second Ctrl+Z $left pixels differ from the start"
pass "Ctrl+Z undid the drag: the start picture is back"

xdotool key ctrl+y
left="$(capture_settled redone1 dragged 0)"
[ "$left" -eq 0 ] || fail "after the first Ctrl+Y $left pixels differ from the dragged picture"
xdotool key ctrl+y
left="$(capture_settled redone2 pasted 0)"
[ "$left" -eq 0 ] || fail "after the second Ctrl+Y $left pixels differ from the pasted picture"
pass "Ctrl+Y twice brought back the drag, then the picture"

running || fail "the program ended"
echo "PASS"
