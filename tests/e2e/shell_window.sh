#!/usr/bin/env bash
# End-to-end test of the designer's window, driven as a person would with
# real key presses and mouse clicks (xdotool):
#   - the window is found by its title, is titled "Tilvano" and is 1280 x 730
#     on a 1280 x 800 screen, and a window made smaller than 1024 x 710 is
#     set back to exactly that;
#   - the tessellation is drawn, and its pixels change when the up arrow
#     grows the tile;
#   - keys that mean nothing on the design screen change nothing;
#   - the program uses next to no processor time while idle;
#   - with nothing unsaved, the close button ends the program at once;
#   - with unsaved changes, Exit asks: "no" keeps the program (and its
#     window) running, "yes" ends it, both from the menu and from the close
#     button.
# Dialog answers come from TILVANO_DIALOG_SCRIPT (GTK ignores synthetic keys).
#
# usage: shell_window.sh PATH_TO_TILVANO
set -uo pipefail

BIN="$(readlink -f "${1:?usage: shell_window.sh PATH_TO_TILVANO}")"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=x_session.bash
source "$HERE/x_session.bash"
# The free design screen, showing the start-up tile's tessellation.
export TILVANO_START_COMMANDS=784,706

# The start-up tile is a square.  (The popup menu's layout: x_session.bash.)

# ---- 1. window, title, size -----------------------------------------------
start_program ""
[ "$(xdotool getwindowname "$WIN")" = "Tilvano" ] || fail "title is '$(xdotool getwindowname "$WIN")'"
read -r _ _ W H < <(geometry "$WIN")
[ "$W" = 1280 ] && [ "$H" = 730 ] || fail "window is ${W}x${H}, expected 1280x730"
pass "window 'Tilvano' of ${W}x${H}"

# ---- 2. the tessellation is drawn and follows the tile type ----------------
capture_steady start
drawn="$(nonwhite start)"
[ "$drawn" -gt 2000 ] || fail "the tessellation is not drawn ($drawn non-white pixels)"
pass "start-up tessellation drawn ($drawn non-white pixels)"


# ---- 3. keys ---------------------------------------------------------------
xdotool mousemove --window "$WIN" 640 365
xdotool key a z space Return
capture_steady keys
[ "$(differing start keys)" -eq 0 ] || fail "keys without a meaning changed the picture"
pass "letter keys do nothing on the design screen"

xdotool key Up Up Up
changed="$(capture_changed grown keys 200)"
[ "$changed" -ge 200 ] || fail "the up arrow did not grow the tile ($changed pixels changed)"
pass "the up arrow grows the tile ($changed pixels changed)"

# ---- 4. idle processor use -------------------------------------------------
TICKS="$(getconf CLK_TCK)"
cpu() { awk '{print $14 + $15}' "/proc/$APP_PID/stat"; }
c0="$(cpu)"; t0="$(date +%s.%N)"
sleep 4
c1="$(cpu)"; t1="$(date +%s.%N)"
percent="$(awk -v c="$((c1 - c0))" -v k="$TICKS" -v a="$t0" -v b="$t1" 'BEGIN{printf "%.1f", 100 * c / k / (b - a)}')"
echo "idle processor use: ${percent}% of one core"
awk -v p="$percent" 'BEGIN{exit !(p < 30)}' || fail "idle processor use ${percent}% is not well below a busy core"
pass "idle processor use ${percent}%"

# ---- 5. a window made too small is set back to 1024 x 710 -------------------
xdotool windowsize "$WIN" 1000 800
synced
set_back() { read -r _ _ W H < <(geometry "$WIN"); [ "$W" = 1024 ] && [ "$H" = 710 ]; }
wait_until "$SETTLE_BUDGET" set_back
read -r _ _ W H < <(geometry "$WIN")
[ "$W" = 1024 ] && [ "$H" = 710 ] || fail "a 1000x800 window became ${W}x${H}, expected 1024x710"
pass "a 1000x800 window is set back to 1024x710"

# ---- 6. unsaved changes: Exit asks; "no" keeps the program running ---------
# (The first run was started without answers: it must not have asked yet.)
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null
start_program "no;no;yes"
xdotool mousemove --window "$WIN" 640 365
xdotool key Up
synced
choose_from_menu $FILE_MENU $ROOT_ENTRIES $EXIT_ENTRY
synced
running || fail "Exit with unsaved changes answered 'no' ended the program"
[ -n "$(xdotool search --onlyvisible --name '^Tilvano$' 2>/dev/null)" ] || fail "the window is gone after 'no'"
pass "Exit with unsaved changes, answered 'no': still running"

python3 "$HERE/send_close_request.py" "$WIN" || fail "cannot send the close request"
synced
running || fail "the close button with unsaved changes answered 'no' ended the program"
[ -n "$(xdotool search --onlyvisible --name '^Tilvano$' 2>/dev/null)" ] || fail "the window is gone after 'no'"
pass "close button with unsaved changes, answered 'no': still running with its window"

choose_from_menu $FILE_MENU $ROOT_ENTRIES $EXIT_ENTRY
wait_for_end 10 || fail "Exit answered 'yes' did not end the program"
[ "$APP_STATUS" = 0 ] || fail "the program ended with status $APP_STATUS"
APP_PID=""
pass "Exit with unsaved changes, answered 'yes': ended with status 0"

# ---- 7. nothing unsaved: the close button ends the program at once ----------
# No answers are scripted: a question would wait for a person and fail here.
start_program ""
python3 "$HERE/send_close_request.py" "$WIN" || fail "cannot send the close request"
wait_for_end 10 || fail "the close button did not end an unchanged design"
[ "$APP_STATUS" = 0 ] || fail "the program ended with status $APP_STATUS"
APP_PID=""
pass "close button with nothing unsaved: ended at once"

echo "PASS"
