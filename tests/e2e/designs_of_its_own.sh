#!/usr/bin/env bash
# End-to-end test: nothing replaces the user's design, or takes its file
# name, without asking; with real clicks and keys.
#   - a design opened with "Open Tile..." and saved as a.txt (File > Save
#     As...): on the morph editor ('8') the right arrow keeps it, so Save
#     As... before and after writes the same bytes;
#   - every route by which the program brings in a design of its own: the
#     main menu's slides (and its right arrow), a slide show's step ("Slide
#     Show..."), a sample tile chosen on the tile choice screen ('n'), and a
#     game level ("The Flipping Tile Game...", its right arrow).  After each
#     the title names no file, as Save names none: File > Save writes
#     nothing where it is not offered, and on the sample tile, edited
#     ('r'), it asks for a name.  a.txt keeps its bytes and nothing in the
#     data folder changes.
#
# The screens are laid out in centimetres: u = 28.35 pixels; the window is
# 1280 x 730.
#
# usage: designs_of_its_own.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: designs_of_its_own.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"

cm() { python3 -c "print(int(round($1 * 28.3465)))"; }
DATA="$(dirname "$BIN")/data"
data_sum() { (cd "$DATA" && find . -type f -print0 | sort -z | xargs -0 md5sum | md5sum); }
saves_asked() { grep -c '^scripted save ' "$WORK/app.log"; }
# main_menu_button X_CM_FROM_RIGHT: a click on the main menu's button in the
# row 4.28u above the bottom whose left edge lies there.
main_menu_button() { click_at $((1280 - $(cm "$1") + $(cm 3))) $((730 - $(cm 4.28) + $(cm 1.8))); }
# until_title TITLE WHAT: the title must become TITLE within 3 s.
until_title() { wait_for_title "$1" || fail "$2: the title reads '$(title)', not '$1'"; }

# A design that is no slide: the first sample tile of the tile choice screens.
SAMPLE="$(find "$DATA/Museum" -name '*.txt' | sort | head -n 1)"
[ -n "$SAMPLE" ] || fail "no sample design in $DATA/Museum"
cp "$SAMPLE" "$WORK/design.txt"
BEFORE_DATA="$(data_sum)"

# The answers: the file to open, a.txt and b.txt to save as, the question on
# leaving the edited sample tile, and a cancel for each Save that asks.
start_program "path:$WORK/design.txt;path:$WORK/a;path:$WORK/b;cancel;yes"

# ---- 1. the morph editor's right arrow keeps the design -----------------------------
click_at $((1280 - $(cm 3.41))) $((730 - $(cm 3.53)))   # "Open Tile..."
until_title "Tilvano: design.txt" "Open Tile..."
choose_from_screens_file_menu 2   # Save As...
wait_for_file "$WORK/a.txt" || fail "Save As... wrote no a.txt"
until_title "Tilvano: a.txt" "Save As..."
cp "$WORK/a.txt" "$WORK/a.kept"
capture animation
xdotool key 8
[ "$(capture_changed_moving editor animation 2000)" -ge 2000 ] || fail "'8' showed no morph editor"
# The keys are taken in order: the Save As... after Right sees what it did.
xdotool key Right
choose_from_screens_file_menu 2   # Save As...
wait_for_file "$WORK/b.txt" || fail "Save As... after Right wrote no b.txt"
cmp -s "$WORK/a.txt" "$WORK/b.txt" || fail "the design saved after Right differs from the one saved before"
until_title "Tilvano: b.txt" "Save As... after Right"
pass "Right on the morph editor keeps the opened, saved design (the same bytes saved before and after)"

# check_route WHAT: the title names no file, a.txt kept its bytes, and a
# File > Save here either asks or is not offered (writes nothing).
check_route() {
    local asked_before
    until_title "Tilvano" "$1"
    asked_before="$(saves_asked)"
    choose_from_screens_file_menu 1   # Save
    [ "$(saves_asked)" = "$asked_before" ] || fail "$1: Save asked for a name where it is not offered"
    cmp -s "$WORK/a.txt" "$WORK/a.kept" || fail "$1: a.txt changed"
    [ "$(data_sum)" = "$BEFORE_DATA" ] || fail "$1: the data folder changed"
}

# ---- 2. the main menu's slides ----------------------------------------------------------
xdotool key m   # "Main": the design is saved, nothing to ask
check_route "the main menu"
capture slide0
xdotool key Right
[ "$(capture_changed_moving slide slide0 2000)" -ge 2000 ] || fail "Right on the main menu showed no next slide"
check_route "the main menu's next slide"
pass "the main menu's slides name no file and leave a.txt as it was"

# ---- 3. a slide show's step ----------------------------------------------------------------
capture menu
main_menu_button 12.91   # "Slide Show..."
[ "$(capture_changed_moving show menu 2000)" -ge 2000 ] || fail "\"Slide Show...\" showed no slide"
check_route "the slide show"
xdotool key m
until_title "Tilvano" "back from the slide show"
pass "the slide show's slides name no file and leave a.txt as it was"

# ---- 4. a sample tile chosen -------------------------------------------------------------------
VL=$(cm 1.2) VT=$(cm 1.3) VR=$((1280 - $(cm 1.2))) VB=$((730 - $(cm 3.2)))
cell_centre() {
    python3 -c "
top = $VT + ($VB - $VT) * $3 / 5
cw = ($VR - $VL) / $2; ch = ($VB - top) / $1
print(int($VL + $5 * cw + cw / 2), int(top + $4 * ch + ch / 2))"
}
capture menu
main_menu_button 26.66   # "Create Your Own Tessellation..."
[ "$(capture_changed_moving shapes menu 2000)" -ge 2000 ] || fail "no base shapes shown"
read -r x y < <(cell_centre 1 5 3.5 0 1)
click_at "$x" "$y"       # the quadrilateral
click_at $((1280 - $(cm 3.36) + $(cm 1))) $((730 - $(cm 3.05) + $(cm 0.5)))   # the "2" arrow
[ "$(capture_changed_moving quads shapes 2000)" -ge 2000 ] || fail "no tile choice shown"
read -r x y < <(cell_centre 2 6 3.0 0 0)
click_at "$x" "$y"       # TTTT
xdotool key n            # to the tile edit screen
xdotool key r            # an edit: the tile turned
asked="$(saves_asked)"
choose_from_screens_file_menu 1   # Save: asks, answered cancel
[ "$(saves_asked)" -gt "$asked" ] || fail "Save on the edited sample tile did not ask for a name"
cmp -s "$WORK/a.txt" "$WORK/a.kept" || fail "Save on the sample tile changed a.txt"
[ "$(data_sum)" = "$BEFORE_DATA" ] || fail "Save on the sample tile changed the data folder"
[ "$(title)" = "Tilvano" ] || fail "after the cancelled Save the title reads '$(title)'"
pass "a sample tile names no file, and Save on it asks for a name"
xdotool key m            # "Main" asks about the edit: yes
until_title "Tilvano" "back from the sample tile"

# ---- 5. a game level -------------------------------------------------------------------------------
capture menu
main_menu_button 19.91   # "The Flipping Tile Game..."
[ "$(capture_changed_moving game menu 2000)" -ge 2000 ] || fail "no game shown"
until_title "Tilvano" "the game"
capture game
xdotool key Right        # the next level
[ "$(capture_changed_moving level2 game 500)" -ge 500 ] || fail "Right in the game showed no next level"
until_title "Tilvano" "the game's next level"
cmp -s "$WORK/a.txt" "$WORK/a.kept" || fail "the game changed a.txt"
[ "$(data_sum)" = "$BEFORE_DATA" ] || fail "the game changed the data folder"
pass "the game's levels name no file and leave a.txt and the data folder as they were"

kill "$APP_PID" 2>/dev/null
exit 0
