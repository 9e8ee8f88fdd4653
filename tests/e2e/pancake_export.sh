#!/usr/bin/env bash
# End-to-end test of the pancake screen's ']' export: with the save dialog
# answered by the script, a drawn oval is written as a two-panel SVG page
# (valid SVG 1.1 that renders) and as G-code beside it (the printer
# check of that G-code is in the window tests); a second ']' onto the same name asks before replacing the
# ".txt" and "No" keeps it.  Cancel writes nothing.
#
# usage: pancake_export.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: pancake_export.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

DTD=/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-SVG11-20110816/svg11.dtd
cm() { python3 -c "print(int(round($1 * 28.3465)))"; }
cell_x() { python3 -c "print(int(1280 - 22.68 * 28.3465 + ($1 + 0.5) * 2 * 28.3465))"; }
CELL_Y=$((730 - $(cm 3.83) + $(cm 1)))

export TILVANO_START_COMMANDS=screen:10
start_program "cancel;path:$WORK/cake.svg;path:$WORK/cake.svg;no"
capture_steady griddle
xdotool mousemove --window "$WIN" "$(cell_x 3)" "$CELL_Y"; synced; xdotool click 1; synced
drag_in_window 300 200 600 450
capture_steady oval

xdotool key --window "$WIN" bracketright
synced
[ -e "$WORK/cake.svg" ] && fail "Cancel wrote the page"
pass "Cancel writes nothing"

xdotool key --window "$WIN" bracketright
wait_for_file "$WORK/cake.txt" || fail "no G-code written: $(cat "$WORK/app.log")"
synced
xmllint --noout --nonet --dtdvalid "$DTD" "$WORK/cake.svg" || fail "the page is not valid SVG 1.1"
rsvg-convert -o "$WORK/cake.png" "$WORK/cake.svg" || fail "the page does not render"
grep -q M106 "$WORK/cake.txt" || fail "the G-code never starts the pump"
pass "the page and the G-code are written"

echo "a design" >"$WORK/cake.txt"
xdotool key --window "$WIN" bracketright
synced
[ "$(cat "$WORK/cake.txt")" = "a design" ] || fail "the .txt was replaced after No"
pass "a second export asks before replacing the .txt; No keeps it"
