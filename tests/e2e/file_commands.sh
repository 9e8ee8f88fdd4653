#!/usr/bin/env bash
# End-to-end test of saving and opening designs through the File menu, with
# the file dialogs answered by the dialog script:
#   - after a paste and a vertex drag, File > Save File writes a tessellation
#     file (the dialog's name gets .txt), the title names it, and File > Save
#     File As... writes the same bytes; the first dialog starts in the home
#     folder offering "testTess.txt", the later ones in the folder last used
#     (Save As offering the design's own name, the open dialog "Tile");
#   - after another drag, File > Open File... answered "No" changes nothing;
#     answered "Yes" with the saved file it shows the saved picture exactly,
#     and Exit then ends the program without asking;
#   - a second run: a damaged copy of the file changes no pixel, and an
#     earlier program's tile opens with its art.
#
# In the 1280 x 730 window world (0, 0) is drawn at window pixel (384, 109)
# counted from the top-left, at 512 pixels per world unit.
#
# usage: file_commands.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: file_commands.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"
# The free design screen, showing the start-up tile's tessellation.
export TILVANO_START_COMMANDS=784,706

command -v xclip >/dev/null || fail "xclip is not installed (scripts/install-deps.sh)"

SAVE_ENTRY=0
SAVE_AS_ENTRY=1
OPEN_ENTRY=2
EDIT_MENU=1

to_window() { awk -v x="$1" -v y="$2" 'BEGIN{printf "%d %d\n", 384 + 512 * x + 0.5, 109 + 512 * y + 0.5}'; }

# drag WX1 WY1 WX2 WY2: a left drag between two world points.
drag() {
    local ax ay bx by
    read -r ax ay < <(to_window "$1" "$2")
    read -r bx by < <(to_window "$3" "$4")
    xdotool mousemove --window "$WIN" "$ax" "$ay"
    synced
    xdotool mousedown 1
    synced
    for i in 1 2 3 4 5 6; do
        xdotool mousemove --window "$WIN" $((ax + (bx - ax) * i / 6)) $((ay + (by - ay) * i / 6))
        synced
    done
    xdotool mouseup 1
    xdotool mousemove --window "$WIN" 1200 700  # out of the captures' way
}

title() { xdotool getwindowname "$WIN"; }

# ---- the files of the second run: tiles of an earlier program ---------------
# A TTTT square in file units, with white art or a coloured block in it.
python3 "$HERE/old_tile_file.py" "$WORK/white.tile"
python3 "$HERE/old_tile_file.py" "$WORK/art.tile" --block 35

# ---- a red picture on the clipboard -----------------------------------------
python3 - "$WORK/red.bmp" <<'PY'
import struct, sys
w = h = 64
data = bytes([0, 0, 255]) * w * h
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
head = b"BM" + struct.pack("<IHHI", 14 + len(info) + len(data), 0, 0, 14 + len(info))
open(sys.argv[1], "wb").write(head + info + data)
PY
xclip -selection clipboard -t image/bmp -i "$WORK/red.bmp" || fail "xclip could not take the clipboard"

# ---- run 1: save, save as, open ------------------------------------------------
mkdir -p "$WORK/home"
HOME="$WORK/home" start_program "xclipboard;path:$WORK/design;path:$WORK/again.txt;no;yes;path:$WORK/design.txt"
pick_tool_mode 2
capture_steady start

choose_from_menu $EDIT_MENU $ROOT_ENTRIES 0   # Paste
changed="$(capture_changed pasted start 1000)"
[ "$changed" -ge 1000 ] || fail "the paste changed only $changed pixels"
# The paste leaves the select mode; the tile's points are dragged in mode 2.
pick_tool_mode 2
drag 0.65 0.35 0.72 0.28
changed="$(capture_changed edited pasted 200)"
[ "$changed" -ge 200 ] || fail "the drag after the paste changed only $changed pixels"

choose_from_menu $FILE_MENU $ROOT_ENTRIES $SAVE_ENTRY
wait_for_file "$WORK/design.txt" || fail "File > Save File wrote no design.txt"
head -n 1 "$WORK/design.txt" | grep -qx "development tessellation file" ||
    fail "design.txt does not start as a tessellation file"
wait_for_title "Tilvano: design.txt" || fail "the title reads '$(title)'"
pass "File > Save File wrote design.txt and the title reads 'Tilvano: design.txt'"

choose_from_menu $FILE_MENU $ROOT_ENTRIES $SAVE_AS_ENTRY
wait_for_file "$WORK/again.txt" || fail "File > Save File As... wrote nothing"
cmp -s "$WORK/design.txt" "$WORK/again.txt" || fail "Save File As... wrote other bytes"
pass "File > Save File As... wrote the same bytes"

drag 0.35 0.35 0.3 0.3
changed="$(capture_changed dragged edited 200)"
[ "$changed" -ge 200 ] || fail "the second drag changed only $changed pixels"

choose_from_menu $FILE_MENU $ROOT_ENTRIES $OPEN_ENTRY   # answered "no"
left="$(capture_settled kept dragged 0)"
[ "$left" -eq 0 ] || fail "Open answered 'no' changed $left pixels"
pass "File > Open File... answered 'no' changes nothing"

choose_from_menu $FILE_MENU $ROOT_ENTRIES $OPEN_ENTRY   # "yes", then the file
left="$(capture_settled opened edited 0)"
[ "$left" -eq 0 ] || fail "the opened design differs from the saved picture in $left pixels"
pass "File > Open File... answered 'yes' shows the saved design exactly"

# What each file dialog was opened with, as the dialog script reports it.
grep '^scripted \(save\|open\)' "$WORK/app.log" >"$WORK/dialogs.log"
cat >"$WORK/dialogs.want" <<EOF
scripted save "Save As": Tilvano designs (*.txt) in "$WORK/home" offering "testTess.txt"
scripted save "Save As": Tilvano designs (*.txt) in "$WORK" offering "design.txt"
scripted open "Open": Tilvano designs (*.txt) in "$WORK" offering "Tile"
EOF
diff "$WORK/dialogs.want" "$WORK/dialogs.log" >&2 || fail "the file dialogs were not opened as expected"
pass "the first dialog starts in the home folder, the others where the last one ended, each offering its name"

choose_from_menu $FILE_MENU $ROOT_ENTRIES $EXIT_ENTRY
wait_for_end 5 || fail "Exit after opening did not end the program (did it ask?)"
pass "Exit after opening ends without asking"

# ---- run 2: a damaged copy, then an earlier program's tile -----------------------
head -c $(($(stat -c %s "$WORK/design.txt") * 2 / 3)) "$WORK/design.txt" >"$WORK/damaged.txt"
start_program "path:$WORK/damaged.txt;ok;path:$WORK/white.tile;path:$WORK/art.tile"
capture_steady start2
choose_from_menu $FILE_MENU $ROOT_ENTRIES $OPEN_ENTRY
left="$(capture_settled damaged start2 0)"
[ "$left" -eq 0 ] || fail "opening a damaged copy changed $left pixels"
running || fail "the damaged copy ended the program"
pass "a damaged copy changes no pixel"

choose_from_menu $FILE_MENU $ROOT_ENTRIES $OPEN_ENTRY
changed="$(capture_changed white_tile start2 500)"
[ "$changed" -ge 500 ] || fail "the earlier program's tile did not open ($changed pixels changed)"
choose_from_menu $FILE_MENU $ROOT_ENTRIES $OPEN_ENTRY
changed="$(capture_changed art_tile white_tile 2000)"
[ "$changed" -ge 2000 ] || fail "the tile's art shows in only $changed pixels"
pass "an earlier program's tile opens with its art ($changed pixels of art)"

running || fail "the program ended"
echo "PASS"
