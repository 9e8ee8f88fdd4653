#!/usr/bin/env bash
# End-to-end test of "Write Laser Cutter File..." on the free design screen:
# 784 and 454 (through TILVANO_START_COMMANDS, a test aid) with the save
# dialog answered by the script write the box face sheet under the chosen
# name, and it is valid SVG 1.1 that renders, with every cut on the face
# inside the face's outline and clear of its slots (svg_sheet_check.py
# --box-face).
#
# usage: laser_box_sheet.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: laser_box_sheet.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

DTD=/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-SVG11-20110816/svg11.dtd
export TILVANO_START_COMMANDS=784,454
start_program "path:$WORK/box.svg"
wait_for_file "$WORK/box.svg" || fail "no sheet written: $(cat "$WORK/app.log")"
synced
xmllint --noout --nonet --dtdvalid "$DTD" "$WORK/box.svg" || fail "the sheet is not valid SVG 1.1"
rsvg-convert -o "$WORK/box.png" "$WORK/box.svg" || fail "the sheet does not render"
grep -q 'stroke="#ff6600"' "$WORK/box.svg" || fail "the face outline is missing"
grep -q 'stroke="#00ffff"' "$WORK/box.svg" || fail "the wall's slots are missing"
out="$(python3 "$HERE/svg_sheet_check.py" --box-face "$WORK/box.svg" 2>&1)" || fail "$out"
pass "the box face sheet is written, valid and renders, its cuts on the face inside the face's outline and clear of its slots"
