#!/usr/bin/env bash
# End-to-end test of the design view keeping the user's work and its picture,
# with real key presses and mouse clicks (xdotool):
#   - popup menus are drawn (not black) the first time they open, and the
#     window is drawn again where a closed menu was;
#   - with an edited design, opening another design asks: "no" keeps the
#     design (the picture does not change);
#   - the down arrow shrinks the tile one edit step at a time: 100 presses and
#     100 Ctrl+Z give back the start picture exactly, 100 Ctrl+Y the shrunk
#     one; after 1,000 presses the tile is still the square it was, smaller;
#   - while a real question box is up, the window is drawn again: the popup
#     menu just closed does not stay on it; keys and clicks made on the
#     window behind it do nothing, then or after it closes;
#   - a real file dialog fits the screen it opens on.
#
# The free design screen (reached with start commands) shows the
# tessellation of a C4C4C4C4 tile: the square from
# 0.35 to 0.65 in world units, centred at window pixel (640, 365) of the
# 1280 x 730 window, 512 pixels per world unit.
#
# usage: design_view_keeps_work.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: design_view_keeps_work.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"
# The free design screen, showing the start-up tile's tessellation.
export TILVANO_START_COMMANDS=784,706

CX=640
CY=365

# capture_root NAME: the whole screen (menus and dialogs are windows of their own).
capture_root() { pixels capture root "$WORK/$1.ppm" || fail "cannot capture the screen"; }

# shown_window NAME_PATTERN: the id of the window so named once it shows
# (nothing after 15 s).
shown_window() {
    local end id
    end=$(deadline 15)
    while before "$end"; do
        id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)"
        [ -n "$id" ] && echo "$id" && return 0
        sleep 0.1
    done
}

# black_share NAME WINDOW: per cent of WINDOW's pixels that are black in NAME.
black_share() {
    local x y w h
    read -r x y w h < <(geometry "$2")
    echo $((100 * $(pixels black "$WORK/$1.ppm" "$x" "$y" "$w" "$h") / (w * h)))
}

# menu_drawn NAME WINDOW: captures the screen as NAME until WINDOW (a menu)
# is less than half black or 5 s pass; prints the black share.
menu_drawn() {
    local share=100
    budget_46=$(deadline 10)
    while before "$budget_46"; do
        sleep 0.2
        capture_root "$1"
        share="$(black_share "$1" "$2")"
        [ "$share" -lt 50 ] && break
    done
    echo "$share"
}

# reach NAME DX DY: steps from the tile's centre to the first drawn pixel.
reach() { pixels reach "$WORK/$1.ppm" "$CX" "$CY" "$2" "$3"; }

# keys N KEY: N presses of KEY, over the window.
keys() {
    xdotool mousemove --window "$WIN" "$CX" "$CY"
    xdotool key --repeat "$1" --delay 1 "$2"
}

# ---- 1. popup menus are drawn the first time they open -----------------------
start_program "no"
capture_steady start
xdotool mousemove --window "$WIN" 300 250
xdotool click 3
wait_for_menus 1 || fail "the right button opened no popup menu"
root_menu="$(menus | head -n 1)"
share="$(menu_drawn menu_open "$root_menu")"
[ "$share" -lt 50 ] || fail "the first popup menu is ${share}% black"
read -r rx ry rw rh < <(geometry "$root_menu")
xdotool mousemove $((rx + rw / 2)) $((ry + 2 + (rh - 4) / ROOT_ENTRIES / 2))
wait_for_menus 2 || fail "the File submenu did not open"
for m in $(menus); do
    [ "$m" = "$root_menu" ] && continue
    share="$(menu_drawn submenu_open "$m")"
    [ "$share" -lt 50 ] || fail "the first File submenu is ${share}% black"
done
xdotool mousemove --window "$WIN" 5 5
xdotool click 1  # outside the menu: closes it, reaches nothing else
wait_for_menus 0 || fail "the popup menu did not close"
left="$(capture_settled menu_closed start 0)"
[ "$left" -eq 0 ] || fail "$left pixels still differ where the menu was"
pass "popup menus are drawn when they first open, and the window where they were"

# ---- 2. opening another design asks before the edited design is lost --------
keys 1 Up
changed="$(capture_changed edited start 200)"
[ "$changed" -ge 200 ] || fail "the up arrow did not grow the tile"
capture_steady edited
choose_from_menu $FILE_MENU $ROOT_ENTRIES 2   # Open File...
running || fail "the program ended while opening a design"
capture_steady kept
[ "$(differing edited kept)" -eq 0 ] || fail "answered 'no', the design changed anyway"
pass "another design, answered 'no': the edited design stays"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null

# ---- 3. the down arrow: undoable steps, and a tile that keeps its shape ------
start_program ""
capture_steady start
keys 100 Down
capture_steady shrunk
changed="$(differing start shrunk)"
[ "$changed" -ge 1000 ] || fail "100 down arrows changed only $changed pixels"
keys 100 ctrl+z
left="$(capture_settled undone start 0)"
[ "$left" -eq 0 ] || fail "after 100 down arrows and 100 Ctrl+Z $left pixels differ from the start"
pass "100 down arrows, then 100 Ctrl+Z: the start picture exactly"
keys 100 ctrl+y
left="$(capture_settled redone shrunk 0)"
[ "$left" -eq 0 ] || fail "after 100 Ctrl+Y $left pixels differ from the shrunk picture"
pass "100 Ctrl+Y: the shrunk picture exactly"

keys 900 Down
capture_steady smallest
running || fail "the program ended during 1,000 down arrows"
# The start square reaches 76 pixels from its centre on every side.  Now it
# is still a square about the same centre, a third of that size or more.
r="$(reach start 1 0)"
[ "$r" -ge 70 ] && [ "$r" -le 80 ] || fail "the start tile reaches $r pixels right, expected about 76"
sides=""
for d in "1 0" "-1 0" "0 1" "0 -1"; do
    # shellcheck disable=SC2086
    s="$(reach smallest $d)"
    [ "$s" -ge 24 ] && [ "$s" -le 40 ] || fail "after 1,000 down arrows the tile reaches $s pixels ($d)"
    sides="$sides $s"
done
read -r a b c e <<<"$sides"
for s in $b $c $e; do
    [ $((s - a)) -le 2 ] && [ $((a - s)) -le 2 ] || fail "after 1,000 down arrows the tile is no square:$sides"
done
[ "$(differing shrunk smallest)" -eq 0 ] || fail "shrinking went on past the smallest tile"
pass "1,000 down arrows: still the square, smaller (reaches$sides pixels)"

# ---- 4. the window is drawn while a question box is up ------------------------
# The same program, its design changed and no answers scripted: Exit opens
# the real question box.
cp "$WORK/smallest.ppm" "$WORK/before.ppm"
choose_from_menu $FILE_MENU $ROOT_ENTRIES $EXIT_ENTRY
DIALOG="$(shown_window '^Exit$')"
[ -n "$DIALOG" ] || fail "Exit with unsaved changes showed no question"
read -r wx wy _ _ < <(geometry "$WIN")
read -r dx dy dw dh < <(geometry "$DIALOG")
n=0
budget_155=$(deadline 12)
while before "$budget_155"; do
    sleep 0.3
    capture during
    n="$(pixels diffout "$WORK/before.ppm" "$WORK/during.ppm" \
        $((dx - wx)) $((dy - wy)) "$dw" "$dh")"
    [ "$n" -eq 0 ] && break
done
[ "$n" -eq 0 ] || fail "while the question is up $n pixels beside it differ (the menu stays painted)"
pass "while the question is up the window shows the design, not the closed menu"

# Keys and clicks on the window behind the question are meant for no one:
# three up arrows would grow the tile, the right button open the popup menu.
xdotool key --window "$WIN" Up Up Up
xdotool mousemove --window "$WIN" 300 250 click 3 sleep 0.2 mousemove --window "$WIN" 640 365 sleep 0.3
python3 "$HERE/send_close_request.py" "$DIALOG" || fail "cannot close the question box"
budget_167=$(deadline 10)
while before "$budget_167"; do
    [ -z "$(xdotool search --onlyvisible --name '^Exit$' 2>/dev/null)" ] && break
    sleep 0.1
done
running || fail "closing the question box ended the program"
settle
[ "$(menus | grep -c .)" -eq 0 ] || fail "a right click made behind the question opened the popup menu after it"
left="$(capture_settled after before 0)"
[ "$left" -eq 0 ] || fail "after the question box closed $left pixels differ (keys made behind it acted)"
pass "the question box closed unanswered: the program runs on, its window whole, and nothing made behind it acts"

# ---- 5. a file dialog fits the screen -------------------------------------------------
# GTK's file chooser opened 822 pixels tall on this 800-pixel screen, its
# buttons beyond the edge.
choose_from_menu $FILE_MENU $ROOT_ENTRIES 3   # Export Tile as SVG...
DIALOG="$(shown_window '^Export Single Tile as SVG file$')"
[ -n "$DIALOG" ] || fail "File > Export Tile as SVG... showed no file dialog"
fits=0
budget_206=$(deadline 10)
while before "$budget_206"; do
    read -r dx dy dw dh < <(geometry "$DIALOG")
    if [ "$dy" -ge 0 ] && [ $((dy + dh)) -le "$SCREEN_H" ] && [ "$dx" -ge 0 ] && [ $((dx + dw)) -le "$SCREEN_W" ]; then
        fits=1
        break
    fi
    sleep 0.2
done
[ "$fits" = 1 ] || fail "the file dialog (${dw}x${dh} at $dx,$dy) does not fit the ${SCREEN_W}x${SCREEN_H} screen"
python3 "$HERE/send_close_request.py" "$DIALOG" || fail "cannot close the file dialog"
pass "the file dialog (${dw}x${dh} at $dx,$dy) fits the ${SCREEN_W}x${SCREEN_H} screen"

echo "PASS"
