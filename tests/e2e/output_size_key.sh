#!/usr/bin/env bash
# End-to-end test of the key '9' on the output (laser-cut) screen, with real
# clicks and keys (no start-up commands; the file dialogs answered by the
# dialog script): elsewhere '9' puts a view's zoom back to 1, but here the
# zoom is the size of the tiles to cut, which no stray key may change
# behind the user's back.
#   - "Open Tile..." on the main menu opens a design, "Output Screen" lays
#     it out on the material;
#   - 'q' saves the layout's parameters (zoom, tile area, material...);
#   - '9', then 'q' again: the same parameters, byte for byte.
#
# The screens are laid out in centimetres: u = 28.35 pixels; the window is
# 1280 x 730.
#
# usage: output_size_key.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: output_size_key.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"
unset TILVANO_START_COMMANDS

cm() { awk -v c="$1" 'BEGIN{printf "%d\n", c * 28.3465 + 0.5}'; }
# The laser screen shows its material in (255, 255, 204).
on_output_screen() {
    capture output
    [ "$(pixels count "$WORK/output.ppm" 40 40 1200 560 255 255 204 2)" -gt 20000 ]
}

cp "$(dirname "$BIN")/data/mainMenuSlides/01_fish.txt" "$WORK/design.txt" || fail "no sample design to open"
start_program "path:$WORK/design.txt;path:$WORK/before.txt;path:$WORK/after.txt"
read -r _ _ W H < <(geometry "$WIN")
[ "$W" = 1280 ] && [ "$H" = 730 ] || fail "window is ${W}x${H}, expected 1280x730"

# After each click or key the journey waits until the program has handled
# it and drawn the frame it asked for (synced), then looks once.
click_at $((1280 - $(cm 3.41))) $((730 - $(cm 3.53)))
synced
[ "$(title)" = "Tilvano: design.txt" ] || fail "after Open Tile... the title reads '$(title)'"
click_at $((1280 - $(cm 13.64) + 14)) $((730 - $(cm 1.9) + 14))
synced
on_output_screen || fail "'Output Screen' showed no material"
pass "'Output Screen' lays the design out on the material"

xdotool key --window "$WIN" q
synced
[ -s "$WORK/before.txt" ] || fail "'q' saved no layout parameters"
grep -q 'zoom scale' "$WORK/before.txt" || fail "the parameters hold no zoom"
xdotool key --window "$WIN" 9
xdotool key --window "$WIN" q
synced
[ -s "$WORK/after.txt" ] || fail "the second 'q' saved no layout parameters"
cmp -s "$WORK/before.txt" "$WORK/after.txt" ||
    fail "'9' changed the layout: $(diff "$WORK/before.txt" "$WORK/after.txt" | grep '^[<>]' | head -n 4 | tr '\n' ' ')"
pass "'9' leaves the size of the tiles to cut as it was"

running || fail "the program ended"
echo "PASS"
