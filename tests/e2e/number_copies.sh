#!/usr/bin/env bash
# End-to-end test of the growth order numbered by hand on the free design
# screen, reached from the main menu with real clicks:
#   - the explorer's "Create Tile" takes the TTTT square to the design
#     screen;
#   - "Number Copies" in the tools pane shows the tessellation; the pane
#     stays open while numbering, also with the pointer gone from it;
#     clicks on two copies number them, Escape ends the numbering (the
#     numbers go, and the next click on a copy numbers nothing);
#   - "Number Copies" again: clicks on three copies (right of, below and
#     left of the key tile) put the numbers 1, 2 and 3 on them, and on no
#     other copy;
#   - "End Numbering", the pointer gone to it straight from the copies (no
#     rest on the pane's edge), takes the numbers away;
#   - "Show Tessellating" then grows the three copies in that order, and no
#     copy without a number.
#
# On the design screen at zoom 1 world (0, 0) is window pixel (384, 109),
# 512 pixels a unit: the key square 0.35 .. 0.65 spans 563 .. 717 across and
# 288 .. 442 down, its copies 154 pixels apart.
#
# usage: number_copies.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: number_copies.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"
# shellcheck source=explorer_road.bash
source "$HERE/explorer_road.bash"

NUMBER_COPIES="92 518"      # the tools pane's "Number Copies" / "End Numbering"
SHOW_TESSELLATING="1175 64" # the animation pane's first button
# The copies' centres: key, right, below, left, above.
KEY="640 365" RIGHT="794 365" BELOW="640 519" LEFT="486 365" ABOVE="640 211"

# A number's box: drawn pixels about the copy's centre.
numbered() { capture now && [ "$(drawn_around now "$1" "$2" 6)" -gt 10 ]; }
unnumbered() { capture now && [ "$(drawn_around now "$1" "$2" 6)" -eq 0 ]; }
# A copy edge drawn at (X, Y): a dark pixel within two pixels (the poly
# grid's dashes under the copies are red and green, not dark).
dark_in() { [ "$(pixels count "$WORK/$1.ppm" $(($2 - 2)) $(($3 - 2)) 5 5 0 0 0 99)" -gt 0 ]; }

start_program ""

# ---- to the design screen -----------------------------------------------------------
design_screen_with_tttt
pass "the explorer's \"Create Tile\" opens the design screen with the TTTT square"

# ---- numbering, ended with Escape ------------------------------------------------------------
open_pane_click $NUMBER_COPIES
settle
capture pane_under_pointer
xdotool mousemove --window "$WIN" 640 690
settle
capture pane_left
# The tools pane's column as it stood with the pointer on "End Numbering".
moved="$(pixels diffin "$WORK/pane_under_pointer.ppm" "$WORK/pane_left.ppm" 0 0 200 730)"
[ "$moved" -lt 100 ] || fail "the tools pane closed as the pointer left it while numbering ($moved pixels changed)"
pass "while numbering the tools pane stays open with the pointer gone from it"
# shellcheck disable=SC2086
numbered $KEY || fail "\"Number Copies\" shows no 0 on the key tile"
for copy in "$RIGHT" "$BELOW"; do
    # shellcheck disable=SC2086
    click_at $copy
    settle
    # shellcheck disable=SC2086
    numbered $copy || fail "the copy at $copy shows no number after its click"
done
xdotool key Escape
settle
# shellcheck disable=SC2086
unnumbered $RIGHT || fail "Escape left the numbers on the copies"
# shellcheck disable=SC2086
click_at $LEFT
settle
# shellcheck disable=SC2086
unnumbered $LEFT || fail "a click after Escape numbered a copy"
pass "Escape ends the numbering: the numbers go and the next click numbers nothing"

# ---- numbering, ended with "End Numbering" ------------------------------------------------------
pane_click $NUMBER_COPIES
xdotool mousemove --window "$WIN" 640 690
settle
numbered $KEY || fail "\"Number Copies\" shows no 0 on the key tile"
unnumbered $RIGHT || fail "a copy shows a number before it was numbered"
for copy in "$RIGHT" "$BELOW" "$LEFT"; do
    # shellcheck disable=SC2086
    click_at $copy
    settle
    # shellcheck disable=SC2086
    numbered $copy || fail "the copy at $copy shows no number after its click"
done
# shellcheck disable=SC2086
unnumbered $ABOVE || fail "a copy that was not clicked shows a number"
pass "each click on a copy puts the next number on it, and only there"

# The pane stayed open: the pointer goes to the button straight from the
# copies, as a user's does.
open_pane_click $NUMBER_COPIES  # "End Numbering"
xdotool mousemove --window "$WIN" 640 690
settle
# shellcheck disable=SC2086
unnumbered $RIGHT || fail "\"End Numbering\" left the numbers"
pass "\"End Numbering\" takes the numbers away"

# ---- the growth in that order ------------------------------------------------------------
pane_click $SHOW_TESSELLATING
xdotool mousemove --window "$WIN" 640 690
synced
# The far edge of each numbered copy, which no other numbered copy draws,
# and the top edge of the copy above, which only that copy draws.
read -r RX RY <<<"$RIGHT"; read -r BX BY <<<"$BELOW"; read -r LX LY <<<"$LEFT"; read -r AX AY <<<"$ABOVE"
first_right="" first_below="" first_left=""
frame=0
# A growth step waits for a frame, and frames come slowly on two busy cores.
end=$(deadline 120)
while before "$end" && [ -z "$first_left" ]; do
    frame=$((frame + 1))
    wait_frames 1      # a frame of the growth after the last capture
    capture growth
    dark_in growth $((AX)) $((AY - 77)) && fail "the copy without a number grew (frame $frame)"
    [ -z "$first_right" ] && dark_in growth $((RX + 77)) "$RY" && first_right=$frame
    [ -z "$first_below" ] && dark_in growth "$BX" $((BY + 77)) && first_below=$frame
    [ -z "$first_left" ] && dark_in growth $((LX - 77)) "$LY" && first_left=$frame
done
[ -n "$first_left" ] || fail "the third copy did not grow (right ${first_right:-never}, below ${first_below:-never})"
[ -n "$first_right" ] && [ -n "$first_below" ] || fail "a numbered copy did not grow"
[ "$first_right" -le "$first_below" ] && [ "$first_below" -le "$first_left" ] ||
    fail "the copies grew out of order (frames $first_right, $first_below, $first_left)"
pass "\"Show Tessellating\" grows the numbered copies in their order (frames $first_right, $first_below, $first_left) and no other"
