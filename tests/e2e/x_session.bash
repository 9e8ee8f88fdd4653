# Shared part of the end-to-end tests (sourced, not run): a private Xvfb
# screen of 1280 x 800, the designer started on it and found by its title,
# window captures and pixel comparisons, and cleaning up afterwards.
#
# The sourcing script sets BIN (the designer) and HERE (its own folder)
# first.  Afterwards: WORK (a scratch folder), WIN (the window),
# APP_PID, SCREEN_W, SCREEN_H, and the helpers below.
#
# With E2E_KEEP set to a folder path, the scratch folder (captures and the
# program's output) is copied there at the end, for looking into a failure.

WORK="$(mktemp -d)"
XVFB_PID=""
APP_PID=""
WIN=""

cleanup() {
    if [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; then kill "$APP_PID" 2>/dev/null; fi
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null; fi
    if [ -n "${E2E_KEEP:-}" ]; then cp -r "$WORK" "$E2E_KEEP"; fi
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' USR1

fail() {
    if ((BASH_SUBSHELL > 0)); then
        # Inside $(...): the message goes where it is seen, and the journey
        # itself ends (its USR1 trap), not only the subshell.
        echo "FAIL: $*" >&2
        kill -USR1 $$
        exit 1
    fi
    echo "FAIL: $*"
    if [ -n "$APP_PID" ] && [ -f "$WORK/app.log" ]; then
        echo "--- program output"
        tail -n 40 "$WORK/app.log"
    fi
    exit 1
}
pass() { echo "ok: $*"; }

# ---- time budgets ---------------------------------------------------------------
# Every wait ends when the state it waits for is reached or when its budget
# of wall time is spent, never after a count of tries: on a slow or busy
# machine (two cores, a sanitizer build) each try takes longer.
#   end=$(deadline 15); while before "$end"; do ...; done
# deadline SECONDS (whole or decimal) -> the moment, in microseconds.
deadline() {
    local whole=${1%%.*} frac=0
    [[ $1 == *.* ]] && frac=${1#*.}
    frac="${frac}000000"
    echo $((${EPOCHREALTIME/./} + ${whole:-0} * 1000000 + 10#${frac:0:6}))
}
before() { ((${EPOCHREALTIME/./} < $1)); }
# wait_until SECONDS COMMAND...: runs COMMAND (which captures what it looks
# at) until it succeeds (true) or the budget is spent (false).
wait_until() {
    local end
    end=$(deadline "$1")
    shift
    while before "$end"; do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

for tool in xdotool xwininfo python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh)"
done
# The interpreter itself, found once: a version manager's python3 (pyenv's
# shim) costs seconds of processor time at every start, and the tests start
# it for every pixel count they poll, which on a two-core machine slows the
# program they watch.
PYTHON3="$(command python3 -c 'import sys; print(sys.executable)')"
[ -x "$PYTHON3" ] || fail "python3 does not name its interpreter"
# Isolated and without the site module (-I -S): the checks use the standard
# library only, and the site module's search of installed packages took
# half of every start's processor time.  No compiled module is written
# (-B): the checks' own module (pixels.py) would leave one in the sources.
python3() { "$PYTHON3" -I -S -B "$@"; }
# Captures and pixel counts: a small program built beside the designer
# (e2e_pixels.cpp), a few milliseconds a call where ImageMagick's import and
# a Python interpreter took a quarter of a second of processor time each.
PIXELS="$(dirname "$BIN")/e2e_pixels"
[ -x "$PIXELS" ] || fail "e2e_pixels is not built beside the program ($PIXELS)"
pixels() { "$PIXELS" "$@"; }
# sleep without starting a program: every start of /bin/sleep costs tens of
# milliseconds of processor time on a small machine, and the journeys pause
# hundreds of times.  A read that times out on a pipe nobody writes to.
exec {SLEEP_FD}<> <(:)
sleep() { read -r -t "$1" -u "$SLEEP_FD" _ || :; }

# ---- a display -------------------------------------------------------------
# The tests run on a private Xvfb screen of 1280 x 800 even when a display is
# set: the window's size follows the screen's, and windows of tests running
# in parallel on a shared display would cover the one being read and clicked.
if command -v Xvfb >/dev/null; then
    source "$(dirname "${BASH_SOURCE[0]}")/../support/private_display.bash"
    start_private_display "$WORK" || fail "no free display number for Xvfb"
    display_end=$(deadline 20)
    until xdotool getdisplaygeometry >/dev/null 2>&1; do
        before "$display_end" || fail "the X server $DISPLAY did not answer"
        sleep 0.1
    done
elif [ -z "${DISPLAY:-}" ]; then
    fail "neither Xvfb nor a display"
fi
export GSETTINGS_BACKEND=memory
read -r SCREEN_W SCREEN_H < <(xdotool getdisplaygeometry)
echo "display $DISPLAY, screen ${SCREEN_W}x${SCREEN_H}"

# ---- the program -------------------------------------------------------------

# ---- what the program says it has done -------------------------------------------
# The program runs with TILVANO_PUBLISH_STATE set: it publishes on its window
# how far it has got ("ack=K after=A frames=F ticks=T input=I scripts=S kept=M
# idle=0|1").  A wait sends the window a ping behind the input sent so far
# and waits for the program's answer, never for pictures to stop changing.
# PROGRAM_STATE holds the state the last wait saw.
export TILVANO_PUBLISH_STATE=1
# Budgets: generous, for a sanitized program on two busy cores; a program
# that works reaches the state long before.
SETTLE_BUDGET=60
PROGRAM_STATE=""

# settle [BUDGET]: until the program has handled all input sent so far, drawn
# what it asked for, and nothing moves (no animation, no frame pending,
# nothing waiting for the clock, no button held, no menu open).  Both fail
# the journey, saying so when the program has ended.
settle() {
    local budget=${1:-$SETTLE_BUDGET}
    PROGRAM_STATE="$(pixels settle "$WIN" "$budget" 2>/dev/null)" && return 0
    running || fail "the program ended"
    fail "the program did not settle within $budget s (state: ${PROGRAM_STATE:-none})"
}
# synced [BUDGET]: until the program has handled all input sent so far and
# drawn the frame it asked for; animations may go on.
synced() {
    local budget=${1:-$SETTLE_BUDGET}
    PROGRAM_STATE="$(pixels synced "$WIN" "$budget" 2>/dev/null)" && return 0
    running || fail "the program ended"
    fail "the program did not catch up within $budget s (state: ${PROGRAM_STATE:-none})"
}
# state_field NAME: a field of the published state as it stands (frames,
# ticks, input, scripts, kept, ack, after, idle).
state_field() {
    local state
    state="$(pixels state "$WIN")"
    state=" $state "
    state="${state#* $1=}"
    echo "${state%% *}"
}
# wait_frames N [BUDGET]: until the program has drawn N frames more than it
# had when called (an animation moves on); wait_ticks N [BUDGET]: until it
# has run N animation ticks more (its clock has moved N steps on).
wait_frames() { wait_count frames "$@"; }
wait_ticks() { wait_count ticks "$@"; }
wait_count() {
    local budget=${3:-$SETTLE_BUDGET} now
    now="$(state_field "$1")"
    [ -n "$now" ] || fail "the program publishes no $1 count"
    PROGRAM_STATE="$(pixels "$1" "$WIN" $((now + $2)) "$budget" 2>/dev/null)" ||
        fail "the program counted fewer than $2 $1 within $budget s (state: ${PROGRAM_STATE:-none})"
}

# start_program DIALOG_SCRIPT: starts the designer and waits for its window
# (titled as WINDOW_TITLE matches, when set).  The program opens on the main
# menu; tests of the free design screen go there first with
# TILVANO_START_COMMANDS beginning with 784 (and 706 to show the tessellation).
start_program() {
    WIN=""
    TILVANO_DIALOG_SCRIPT="$1" "$BIN" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
    # A sanitized program on two busy cores can take a minute to start.
    local end
    end=$(deadline 90)
    while before "$end"; do
        WIN="$(xdotool search --onlyvisible --name "${WINDOW_TITLE:-^Tilvano\$}" 2>/dev/null | head -n 1)"
        [ -n "$WIN" ] && break
        kill -0 "$APP_PID" 2>/dev/null || fail "the program ended at start-up"
        sleep 0.1
    done
    [ -n "$WIN" ] || fail "no visible window titled Tilvano"
    # The first picture drawn; the start-up commands run after it, and the
    # program says when they have.  The main menu's slides move on for good,
    # so the program is caught up with, not settled.
    local left=$(((end - ${EPOCHREALTIME/./}) / 1000000))
    PROGRAM_STATE="$(pixels frames "$WIN" 1 $((left > 10 ? left : 10)) 2>/dev/null)" ||
        fail "the window showed no picture (state: ${PROGRAM_STATE:-none})"
    if [ -n "${TILVANO_START_COMMANDS:-}" ]; then
        until grep -qx "start commands run" "$WORK/app.log"; do
            before "$end" || fail "the start-up commands did not run (state: $(pixels state "$WIN"))"
            running || fail "the program ended at start-up"
            sleep 0.1
        done
    fi
    synced
}

title() { xdotool getwindowname "$WIN"; }
# wait_for_title TITLE: until the window's title is TITLE (true) or 10 s pass
# after the program has caught up with the input sent (it sets the title as
# it handles the input).
wait_for_title() {
    synced
    local end
    end=$(deadline 10)
    while before "$end"; do
        [ "$(title)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# wait_for_file PATH: until the file exists (true) or 60 s pass.
# A design file found is checked at once (check_design).
wait_for_file() {
    local end
    end=$(deadline 60)
    while before "$end"; do
        if [ -s "$1" ]; then
            [ "$(head -n 1 "$1")" != "development tessellation file" ] || check_design "$1"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# check_design FILE: every design the program writes has the layout
# design_layout_fault checks, or the journey fails.
check_design() {
    local fault
    fault="$(design_layout_fault "$1")"
    [ -z "$fault" ] || fail "$1 is no design file of the layout written: $fault"
}

# design_layout_fault FILE: what is wrong with the layout of a design file
# (nothing printed when nothing is).  Every design the program writes says
# version 26 and holds, after the tile record, the colour block and the
# tools, an undo order of tile steps (1) and paint steps (2) only, followed
# at once by the attribute-table line: no section of the drawing's changes.
design_layout_fault() {
    awk '
        { line[NR] = $0 }
        NR == 1 && $0 != "development tessellation file" { print "no design first line"; bad = 1; exit }
        NR == 2 && $0 != "26 //version #" { print "the version line reads: " $0; bad = 1; exit }
        /\/\/tool changes$/ { print "line " NR " opens a section of the drawing changes"; bad = 1; exit }
        / \/\/top, redo_top$/ { order = NR; top = $1; redo = $2 }
        END {
            if (bad) exit
            if (!order) { print "no undo order"; exit }
            if (top != redo) { print "the undo order counts read: " line[order]; exit }
            for (i = order + 1; i <= order + top; i++)
                if (line[i] != "1" && line[i] != "2") { print "step " i - order " of the undo order is " line[i]; exit }
            if (line[order + top + 1] != "") { print "the undo order does not end with an empty line"; exit }
            after = line[order + top + 2]
            if (after != "0 //no attribute table" && after != "1 //has attribute table")
                print "the undo order is followed by: " after
        }' "$1"
}

running() { kill -0 "$APP_PID" 2>/dev/null && [ "$(awk '{print $3}' "/proc/$APP_PID/stat" 2>/dev/null)" != "Z" ]; }

# wait_for_end SECONDS: true when the program ended (and was reaped) in time.
wait_for_end() {
    local end
    end=$(deadline "$1")
    while before "$end"; do
        if ! running; then
            wait "$APP_PID" 2>/dev/null
            APP_STATUS=$?
            return 0
        fi
        sleep 0.1
    done
    return 1
}

geometry() {  # geometry WINDOW -> "x y w h"
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
                             /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

# ---- pictures ------------------------------------------------------------------

# drag_in_window X0 Y0 X1 Y1: a left-button drag in eight steps, each
# handled and drawn by the program before the next.
drag_in_window() {
    xdotool mousemove --window "$WIN" "$1" "$2"
    synced
    xdotool mousedown 1
    synced
    for i in 1 2 3 4 5 6 7 8; do
        xdotool mousemove --window "$WIN" $(($1 + ($3 - $1) * i / 8)) $(($2 + ($4 - $2) * i / 8))
        synced
    done
    xdotool mouseup 1
    synced
}

# click_at X Y: a left click at window pixel (X, Y), handled by the program;
# the pointer then rests in the middle of the window.
click_at() {
    xdotool mousemove --window "$WIN" "$1" "$2"
    synced
    xdotool click 1
    synced
    xdotool mousemove --window "$WIN" 640 400
}

capture() { pixels capture "$WIN" "$WORK/$1.ppm" || fail "cannot capture the window"; }
# The design area: the window less the columns of the two panes (200
# pixels each side), whose counts and labels follow the histories and the
# animations.
DESIGN_X0=200
DESIGN_W=880
differing() { pixels diffin "$WORK/$1.ppm" "$WORK/$2.ppm" $DESIGN_X0 0 $DESIGN_W 730; }
# differing_outside A B X Y W H: pixels of the design area outside the box that differ.
differing_outside() {
    echo $(($(differing "$1" "$2") - $(pixels diffin "$WORK/$1.ppm" "$WORK/$2.ppm" "$3" "$4" "$5" "$6")))
}
nonwhite() { pixels nonwhite "$WORK/$1.ppm" 0 0 1280 730; }
# pixel NAME X Y -> "R G B" (window pixels, rows from the top)
pixel() { pixels pixel "$WORK/$1.ppm" "$2" "$3"; }

# capture_steady NAME: captures NAME once the program has settled (it has
# handled the input sent and drawn its frames, and nothing moves).
capture_steady() {
    settle
    capture "$1"
}

# capture_changed NAME REFERENCE MIN: captures NAME once the program has
# settled; prints how many of its pixels differ from REFERENCE (the caller
# checks that at least MIN do).
capture_changed() {
    capture_steady "$1"
    differing "$2" "$1"
}

# capture_changed_moving NAME REFERENCE MIN: where an animation runs on (the
# main menu's designs, a slide show): once the program has caught up with the
# input, captures NAME until at least MIN of its pixels differ from
# REFERENCE or the budget is spent; prints the number that differ.
capture_changed_moving() {
    synced
    local n=0 end
    end=$(deadline "$SETTLE_BUDGET")
    while :; do
        capture "$1"
        n="$(differing "$2" "$1")"
        [ "$n" -ge "$3" ] && break
        before "$end" || break
        sleep 0.1
    done
    echo "$n"
}

# capture_settled NAME REFERENCE MAX: as capture_changed (the caller checks
# that at most MAX differ).
capture_settled() {
    capture_steady "$1"
    differing "$2" "$1"
}

# ---- the tools pane -----------------------------------------------------------
# The tools pane lies along the left edge; its tool grid drops down from the
# title bar at (14, 28) .. (71, 85) in cells of 56.7 pixels, two columns,
# cell (row, col) picking tool mode 2 row + col + 1.  Over the tessellation
# the pane is a narrow tab until the pointer rests on it.

# tool_cell MODE -> "X Y", the middle of the mode's cell.
tool_cell() {
    awk -v m="$1" 'BEGIN{u = 28.346457; r = int((m - 1) / 2); c = (m - 1) % 2;
        printf "%d %d\n", 0.5 * u + (c + 0.5) * 2 * u, 3 * u + (r + 0.5) * 2 * u}'
}

# pick_tool_mode MODE: opens the tool grid and releases on the mode's cell,
# then moves the pointer out of the pane (which closes over the tessellation).
# The pane's slides run to their end (settle): nothing else may move.
pick_tool_mode() {
    local cx cy
    read -r cx cy < <(tool_cell "$1")
    xdotool mousemove --window "$WIN" 3 300
    synced
    xdotool mousemove --window "$WIN" 5 310
    settle
    xdotool mousemove --window "$WIN" 42 56
    synced
    xdotool mousedown 1
    synced
    xdotool mousemove --window "$WIN" "$cx" $((cy - 5))
    synced
    xdotool mousemove --window "$WIN" "$cx" "$cy"
    synced
    xdotool mouseup 1
    synced
    xdotool mousemove --window "$WIN" 640 720
    synced
    xdotool mousemove --window "$WIN" 645 725
    settle
}

# pane_click X Y: a click on a pane's widget.  Over the tessellation the
# pointer rests on the pane's edge first, so that it slides open (settle:
# nothing else may move; with an animation running, pane_click_moving).
pane_click() {
    local edge=3
    [ "$1" -ge 640 ] && edge=1276
    xdotool mousemove --window "$WIN" "$edge" "$2"
    synced
    xdotool mousemove --window "$WIN" $((edge + (edge < 640 ? 2 : -2))) $(($2 + 5))
    settle
    xdotool mousemove --window "$WIN" "$1" "$2"
    synced
    xdotool click 1
    synced
}
# pane_click_moving X Y: a click on a widget of a pane that is open already
# (the single key tile's panes) while an animation runs.
pane_click_moving() {
    xdotool mousemove --window "$WIN" "$1" "$2"
    synced
    xdotool click 1
    synced
}
# pane_click_over_animation X Y REFERENCE: pane_click while an animation
# runs over the tessellation: the pointer rests on the pane's edge until the
# pane shows the widget's row as the capture REFERENCE (taken with the pane
# open) shows it, then clicks.
pane_click_over_animation() {
    local edge=3 x0=0
    [ "$1" -ge 640 ] && edge=1276 x0=$((1280 - 200))
    xdotool mousemove --window "$WIN" "$edge" "$2"
    synced
    xdotool mousemove --window "$WIN" $((edge + (edge < 640 ? 2 : -2))) $(($2 + 5))
    pane_row_shown() {
        capture pane_row
        [ "$(pixels diffin "$WORK/$3.ppm" "$WORK/pane_row.ppm" "$x0" $(($2 - 10)) 200 20)" -eq 0 ]
    }
    wait_until "$SETTLE_BUDGET" pane_row_shown "$@" || fail "the pane did not open to show the row at $2"
    xdotool mousemove --window "$WIN" "$1" "$2"
    synced
    xdotool click 1
    synced
}

# colour_in NAME X Y W H R G B: how many pixels of the box are within 60 of
# the colour on every channel.
colour_in() { pixels count "$WORK/$1.ppm" "$2" "$3" "$4" "$5" "$6" "$7" "$8" 60; }

# ---- the popup menu --------------------------------------------------------
# The popup menu: "File" and "Edit".  The File menu's entries end with
# "Exit": five of them, eight on the free design screen, whose three laser
# entries come before it.
FILE_MENU=0
ROOT_ENTRIES=2
EXIT_ENTRY=-1

menus() { xdotool search --onlyvisible --name '^freeglut menu$' 2>/dev/null; }

# wait_for_menus N: until N popup menus are shown (true) or 30 s pass (false).
# Not through the published state: an entry may open a real dialog, which
# holds the program until it is answered.
wait_for_menus() {
    local end
    end=$(deadline 30)
    while before "$end"; do
        [ "$(menus | grep -c .)" -eq "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# choose_from_menu SUBMENU_INDEX SUBMENU_COUNT ENTRY_INDEX: right-click in
# the window to open the popup menu, point at a submenu, then left-click one
# of its entries (indices from 0; -1 is the last entry).
choose_from_menu() {
    local sub=$1 subs=$2 entry=$3
    xdotool mousemove --window "$WIN" 300 250
    synced
    xdotool click 3
    wait_for_menus 1 || fail "the right button opened no popup menu"
    local root
    root="$(menus | head -n 1)"
    read -r rx ry rw rh < <(geometry "$root")
    local rowh=$(((rh - 4) / subs))
    local ey=$((ry + 2 + sub * rowh + rowh / 2))
    xdotool mousemove $((rx + rw / 2)) "$ey"
    wait_for_menus 2 || fail "submenu $sub did not open"
    local submenu=""
    for m in $(menus); do [ "$m" != "$root" ] && submenu="$m"; done
    read -r sx sy sw sh < <(geometry "$submenu")
    local entries=$(((sh - 4) / rowh))  # all menu rows are equally high
    [ "$entry" -lt 0 ] && entry=$((entries + entry))
    # Along the submenu's row first, then down to the entry.
    xdotool mousemove $((sx + 8)) "$ey"
    synced
    xdotool mousemove $((sx + sw / 2)) $((sy + 2 + entry * rowh + rowh / 2))
    synced
    xdotool click 1
    wait_for_menus 0 || fail "the popup menu stayed open after the click"
}

# ---- the design screen's world ------------------------------------------------
# On the free design screen at zoom 1 in the 1280 x 730 window, world (0, 0)
# is drawn at window pixel (384, 109) counted from the top-left, 512 pixels
# per world unit, world y growing downward.

# to_window X Y: the window pixel of a world point ("px py").
to_window() { awk -v x="$1" -v y="$2" 'BEGIN{printf "%d %d\n", 384 + 512 * x + 0.5, 109 + 512 * y + 0.5}'; }
# drawn_around NAME X Y R: how many pixels of the box of half-size R about
# (X, Y) are not white.
drawn_around() {
    pixels nonwhite "$WORK/$1.ppm" $(($2 - $4)) $(($3 - $4)) $((2 * $4 + 1)) $((2 * $4 + 1))
}

# start_program_with COMMANDS: starts the designer with these start-up
# commands and checks the window's size; stop_program ends it, for the next
# start.
start_program_with() {
    export TILVANO_START_COMMANDS="$1"
    start_program ""
    read -r _ _ W H < <(geometry "$WIN")
    [ "$W" = 1280 ] && [ "$H" = 730 ] || fail "window is ${W}x${H}, expected 1280x730"
}
stop_program() {
    kill "$APP_PID" 2>/dev/null
    wait "$APP_PID" 2>/dev/null
    APP_PID=""
}

# ---- quick tool picks and modifier drags ----------------------------------------
# pointer_path BUTTON "X Y" "X Y"...: BUTTON pressed at the first window
# pixel, moved with it held through the others and released at the last,
# each step handled and drawn by the program before the next (a drop-down
# lays itself out as it is drawn, and the release is decided where it
# happens).
pointer_path() {
    local button=$1 p
    shift
    # shellcheck disable=SC2086
    xdotool mousemove --window "$WIN" $1
    synced
    xdotool mousedown "$button"
    synced
    shift
    for p in "$@"; do
        # shellcheck disable=SC2086
        xdotool mousemove --window "$WIN" $p
        synced
    done
    xdotool mouseup "$button"
    synced
}

# pick_open_tool_mode MODE: as pick_tool_mode, for a tools pane that is open
# already (the single key tile, not the tessellation): no rest on the edge.
pick_open_tool_mode() {
    local cx cy
    read -r cx cy < <(tool_cell "$1")
    pointer_path 1 "42 56" "$cx $((cy - 5))" "$cx $cy"
    xdotool mousemove --window "$WIN" 640 720
    synced
}

# drag_with_key KEY X0 Y0 X1 Y1: quick_drag with KEY (shift, ctrl) held
# from before the press until after the release.
drag_with_key() {
    local key=$1
    shift
    xdotool keydown "$key"
    synced
    quick_drag "$@"
    xdotool keyup "$key"
    synced
}

# quick_drag X0 Y0 X1 Y1: drag_in_window in four steps, for the shapes that
# need no close following (figures, text, closed shapes).
quick_drag() {
    pointer_path 1 "$1 $2" "$((($1 * 3 + $3) / 4)) $((($2 * 3 + $4) / 4))" \
        "$((($1 + $3) / 2)) $((($2 + $4) / 2))" "$((($1 + $3 * 3) / 4)) $((($2 + $4 * 3) / 4))" "$3 $4"
}

# open_pane_click X Y: a click on a widget of a pane that is open already.
open_pane_click() {
    xdotool mousemove --window "$WIN" "$1" "$2"
    synced
    xdotool click 1
    synced
}

# ---- the guided screens' menu bar -----------------------------------------------
# The full-window screens draw their own "File" menu at (2u, 0.6u), its
# entries one u apart from 1.6u down (u = 28.35 pixels); it opens on a press
# on its title and runs the entry the button is released on.

# choose_from_screens_file_menu ENTRY: File's entry ENTRY (from 0): a press
# on the title, a drag down the entries to it, a release, each step handled
# and drawn (the menu lays itself out as it is drawn) before the next.
choose_from_screens_file_menu() {
    local u=28.3465 i
    xdotool mousemove --window "$WIN" "$(awk -v u=$u 'BEGIN{printf "%d", 2 * u}')" \
        "$(awk -v u=$u 'BEGIN{printf "%d", 0.6 * u}')"
    synced
    xdotool mousedown 1
    synced
    for i in $(seq 0 "$1"); do
        xdotool mousemove --window "$WIN" "$(awk -v u=$u 'BEGIN{printf "%d", 5 * u}')" \
            "$(awk -v u=$u -v i="$i" 'BEGIN{printf "%d", (1.6 + i) * u + 0.5}')"
        synced
    done
    xdotool mouseup 1
    synced
    xdotool mousemove --window "$WIN" 640 400
}
