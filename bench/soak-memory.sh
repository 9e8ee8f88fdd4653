#!/usr/bin/env bash
# Whether the designer's memory stays flat in every loop a user leaves
# running and in every interaction a user repeats: for each loop asked
# for, starts the program on a private Xvfb screen (x_session.bash), runs
# the loop for its first round and then MINUTES more, samples the
# program's anonymous resident memory (RssAnon: VmRSS also counts file
# pages, which the kernel takes back under pressure and so hides anonymous
# growth) every SAMPLE seconds (an interaction's at the point of its cycle
# where it began, a demonstration script's once a run, as it starts), fits
# a line through every sample after the first round and fails the loop when
# it rises LIMIT MB a minute or more.
# The limit is one rate for every loop: 0.1 MB a minute is 1 MB in ten
# minutes of an animation, and, at the pace the interactions run (a drag
# or a pan about every second), well under a kilobyte an action.
#
# Each loop is checked to be running, from the state the program publishes
# (TILVANO_PUBLISH_STATE, x_session.bash): a loop that shows an animation
# must draw frames, at least one every STILL seconds (a key or start
# command lost on the way would otherwise measure a still screen as flat),
# the demonstration start a script at least every two of its cycles,
# and every action of an interaction must be handled (the program has
# caught up with its input and drawn its frame) and change what it changes
# (a drag the picture round the dragged vertex, an undo the art's red
# pixels, a screen change the window).  A loop that stops running fails.
#
# Run by hand: each loop takes its first round and MINUTES more.  Loops run
# JOBS at a time, side by side, each with its own X server and its own copy
# of the program's folder (the slide loops watch their slide folder).
#
#   bench/soak-memory.sh [PROGRAM] [LOOP...]
#
# PROGRAM defaults to build/tilvano (a Release build measures what users
# run).  The loops, all of them when none is named:
#   time loops, the first round being whole cycles of the loop that fill
#   at least WARM minutes:
#   menu     the main menu, its slides growing one after the other (a round:
#            every slide file of "mainMenuSlides" shown again, seen through
#            inotify)
#   slides   the animation screen's slide show (785; rounds as the menu's)
#   demo     the free design screen playing its longest demonstration
#            script over and over (784, 606, 520), sampled once a script
#   laser    the free design screen's laser-cutter animation over and over
#            (784, 608, 520: a demonstration script too, sampled as demo)
#   bigbang  the animation screen's Big Bang repeating ('b') on the first
#            slide's design, opened with "Open Tile..." (751)
#   growth   the animation screen's growth, which grows and shrinks again
#            and again ('a'), on the same design
#   game     the game's first level with its key tile morphing (';')
#   replay   the tile edit screen's edit-history replay ('j', "Animate")
#            of a dozen drags of a vertex, with the partner hands
#   interactions, the first round being their first three minutes (the
#   pictures and caches each screen keeps are made on the way):
#   drag     the tile edit screen (799): one vertex dragged out and back,
#            the partner hands shown in every copy
#   undo     the art edit screen: the last of three ovals undone (Ctrl+Z)
#            and redone (Ctrl+Y), each animated
#   options  the laser-cut screen (751, 452) with no copy painted: "whole
#            tiles only" ('w') and the flip ('v') switched in turn
#   pan      the laser-cut screen with every copy painted with the tile and
#            its art: the layout dragged back and forth
#   screens  from the art edit screen the laser-cut screen ('n'), the
#            animation screen ('p') and the art edit screen again ('A'),
#            round and round, each checked to be the screen it should be
#
# Why whole cycles over several minutes: the program keeps the memory it
# frees for the next frame (its trim threshold: Mesa's software renderer
# allocates and frees its working memory every frame), so RssAnon is the
# heap's high-water mark, which rises in steps while the loop's cycles meet
# new peaks (a slide's growth drawn at another moment) or meet the same
# peak where the heap had not reached before (a buffer the heap now holds
# instead of a mapping of its own, a frame's vertices laid over pages never
# touched), and then levels off; one pass of the slide show (half a minute)
# leaves it still rising for minutes, where the memory in use is already
# the same in every pass (to 10 kB, measured with mallinfo2).  A leak
# rises on, however long the first round.  The program gives the free
# memory back when the screen changes and when the demonstration starts
# its next script: the screens loop stays level, and the demo's RssAnon
# falls at each script's start and climbs to the script's peak within
# seconds, so a sample anywhere in a script (90 to 140 MB) says where the
# script was, not what the program keeps, and the script's peak varies by
# a MB or two with where its working memory lands.  The demo is sampled
# once a script instead: the RssAnon the program read of itself right
# after it gave the free memory back as the script started, published with
# the count of scripts started (kept=, scripts=), the memory it keeps from
# one script to the next.  It plays one script (the longest) over and
# over: each script picked at random (609) leaves memory of its own behind
# (those readings spread over 3.5 MB), where one script's lie within 0.2 MB.
#
# Why 30 minutes after the first round: the renderer keeps some memory
# for good the first time a frame needs it (a 1 MB block, once in a
# while entering the animation screen in the screens loop, its memory in
# use the same to a few kB before and after for the rest of the run), and
# such a step can come late, after the first round.  A line fitted over T
# minutes turns a single step of S MB into at most about 1.5 S / T MB a
# minute (a step at the middle), so over 10 minutes one 1 MB step reads as
# 0.15, over the limit, and over 30 minutes as 0.05 at most, under it,
# while a leak reads as its own rate however long the run.
#
# MINUTES (30) measured after the first round; WARM (5) minutes the first
# round of a time loop lasts at least; SAMPLE (10) seconds between
# samples; LIMIT (0.1) MB a minute; STILL (60) seconds a time loop may go
# without a frame; JOBS (1) loops at a time; LOG (a folder) keeps
# each loop's samples ("seconds rss_anon_kb actions round" a line) and its
# program output; CORES (such as 2-7) pins each program to those cores
# (taskset).  LP_NUM_THREADS is 1 unless set, so that machines compare:
# Mesa's software renderer otherwise draws with one thread a core.
#
# The table at the end gives each loop's RssAnon at the end of its first
# round and at its end, the fitted rate, and for an interaction its count
# and the rate an action; the exit status is 1 when a loop grew or did
# not run.
set -uo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
minutes=${MINUTES:-30}
warm=${WARM:-5}
sample=${SAMPLE:-10}
limit=${LIMIT:-0.1}
still=${STILL:-60}
export LP_NUM_THREADS=${LP_NUM_THREADS:-1}

# ---- one loop, run as a process of its own: soak-memory.sh --one LOOP PROGRAM ----
if [ "${1:-}" = --one ]; then
    loop=$2
    BIN=$(readlink -f "$3")
    HERE="$here/tests/e2e"
    # shellcheck source=../tests/e2e/x_session.bash
    source "$HERE/x_session.bash"
    # A folder of its own: the program, its data (the slide loops watch
    # their slide folder for openings) and a home nothing else reads.
    mkdir -p "$WORK/prog" "$WORK/home"
    cp "$BIN" "$WORK/prog/tilvano"
    cp -r "$(dirname "$BIN")/data" "$WORK/prog/data"
    BIN="$WORK/prog/tilvano"
    if [ -n "${CORES:-}" ]; then
        printf '#!/bin/sh\nexec taskset -c %s "%s" "$@"\n' "$CORES" "$BIN" >"$WORK/prog/pinned"
        chmod +x "$WORK/prog/pinned"
        BIN="$WORK/prog/pinned"
    fi
    export HOME="$WORK/home" WINDOW_TITLE="^Tilvano"
    slides="$WORK/prog/data/mainMenuSlides"
    design="$WORK/design.txt"
    cp "$(find "$slides" -name '*.txt' | sort | head -n 1)" "$design"
    log="${LOG:+$LOG/$loop.samples}"
    [ -n "$log" ] && { mkdir -p "$LOG"; : >"$log"; }
    finish() {
        [ -n "${LOG:-}" ] && cp "$WORK/app.log" "$LOG/$loop.app.log" 2>/dev/null
        stop_program
    }

    rss_kb() { awk '/^RssAnon:/ {print $2}' "/proc/$APP_PID/status" 2>/dev/null; }
    # The window's pictures: "now" against "then", pixels that differ in a box.
    snap() { pixels capture "$WIN" "$WORK/$1.ppm" 2>/dev/null || fail "$loop: cannot capture the window"; }
    changed_in() { pixels diffin "$WORK/$1.ppm" "$WORK/$2.ppm" "$3" "$4" "$5" "$6"; }
    # changed_after NAME REFERENCE MIN X Y W H: once the program has
    # handled the input sent and drawn its frame, NAME captured: whether at
    # least MIN pixels of the box differ from REFERENCE.
    changed_after() {
        synced
        snap "$1"
        [ "$(changed_in "$2" "$1" "$4" "$5" "$6" "$7")" -ge "$3" ]
    }
    # A drag in six steps at the pace of a hand, the button held between.
    quick_drag() {
        xdotool mousemove --window "$WIN" "$1" "$2" mousedown 1
        local i
        for i in 1 2 3 4 5 6; do
            sleep 0.03
            xdotool mousemove --window "$WIN" $(($1 + ($3 - $1) * i / 6)) $(($2 + ($4 - $2) * i / 6))
        done
        sleep 0.03
        xdotool mouseup 1
    }
    key() { xdotool key "$1"; }
    cm() { awk -v c="$1" 'BEGIN{printf "%d\n", c * 28.3465 + 0.5}'; }

    # ---- the loops: setup, then what one action is ------------------------------------
    # ACTION is empty for a time loop; an interaction's action does one
    # step and checks that it took effect (true), or answers false.
    round_by=time round_seconds=180 action="" sample_by=time
    flip=0
    # drag_in_turn X0 Y0 X1 Y1 MIN X Y W H: a drag from (X0, Y0) to (X1, Y1)
    # or back, in turn; whether at least MIN pixels of the box changed.
    drag_in_turn() {
        cp "$WORK/now.ppm" "$WORK/then.ppm"
        if [ "$flip" = 0 ]; then quick_drag "$1" "$2" "$3" "$4"; else quick_drag "$3" "$4" "$1" "$2"; fi
        flip=$((1 - flip))
        changed_after now then "$5" "$6" "$7" "$8" "$9"
    }
    # The vertex out to (753, 252) or back to (717, 288); the picture round
    # both places changes.
    drag_action() { drag_in_turn 717 288 753 252 40 690 225 90 90; }
    # Red art pixels of the view (above the band of buttons).
    red_count() { pixels count "$WORK/$1.ppm" 0 0 1280 600 255 0 0 40; }
    until_red() {  # until_red MIN MAX SECONDS: until the red count lies in MIN..MAX
        local end n
        end=$(deadline "$3")
        while before "$end"; do
            snap now
            n=$(red_count now)
            [ "$n" -ge "$1" ] && [ "$n" -le "$2" ] && return 0
            sleep 0.1
        done
        return 1
    }
    undo_action() {
        # Undone: back to the red of two ovals; redone: the red of three,
        # each once its animation has run on the program's clock.
        if [ "$flip" = 0 ]; then
            key ctrl+z
            synced
            until_red 0 $((red_two + red_third / 4)) 60 || return 1
        else
            key ctrl+y
            synced
            until_red $((red_three - red_third / 4)) 100000000 60 || return 1
        fi
        flip=$((1 - flip))
    }
    options_action() {
        cp "$WORK/now.ppm" "$WORK/then.ppm"
        if [ "$flip" = 0 ]; then key w; else key v; fi
        flip=$(((flip + 1) % 4))
        changed_after now then 200 40 40 1200 540
    }
    pan_action() { drag_in_turn 600 300 660 330 200 40 40 1200 540; }
    # Which screen the window shows: the laser-cut screen by its material,
    # the art edit screen by its palette's arrow cell framed in red.
    material() { pixels count "$WORK/$1.ppm" 40 40 1200 540 255 255 204 2; }
    palette_arrow() {
        local r g b
        read -r r g b < <(pixels pixel "$WORK/$1.ppm" $((1280 - $(cm 22.68) + 2)) $((730 - $(cm 3.83) + 28)))
        [ "$r" -ge 200 ] && [ "$g" -le 40 ] && [ "$b" -le 40 ]
    }
    screens_action() {
        # From the art edit screen 'n' to the laser-cut screen, there 'p' to
        # the animation screen, there 'A' back to the art edit screen.
        cp "$WORK/now.ppm" "$WORK/then.ppm"
        case "$flip" in 0) key n ;; 1) key p ;; *) key A ;; esac
        changed_after now then 20000 0 0 1280 730 || return 1
        case "$flip" in
            0) [ "$(material now)" -ge 20000 ] ;;
            1) [ "$(material now)" -lt 2000 ] && ! palette_arrow now ;;
            *) palette_arrow now ;;
        esac || return 1
        flip=$(((flip + 1) % 3))
    }

    case "$loop" in
        menu) export TILVANO_START_COMMANDS=""; round_by=slides ;;
        slides) export TILVANO_START_COMMANDS=785; round_by=slides ;;
        demo) export TILVANO_START_COMMANDS=784,606,520; cycle=240 sample_by=scripts ;;
        laser) export TILVANO_START_COMMANDS=784,608,520; cycle=120 sample_by=scripts ;;
        bigbang | growth) export TILVANO_START_COMMANDS=751; cycle=90 ;;
        game) export TILVANO_START_COMMANDS=788; cycle=60 ;;
        replay) export TILVANO_START_COMMANDS=799; cycle=60 ;;
        drag | screens) export TILVANO_START_COMMANDS=799 ;;
        undo) export TILVANO_START_COMMANDS=799 ;;
        options | pan) export TILVANO_START_COMMANDS=751,452 ;;
        *) echo "$loop: no such loop" >&2; exit 2 ;;
    esac
    [ -z "$TILVANO_START_COMMANDS" ] && unset TILVANO_START_COMMANDS
    # A timed loop's first round: whole cycles up to WARM minutes or past.
    [ -n "${cycle:-}" ] && round_seconds=$(((warm * 60 + cycle - 1) / cycle * cycle))

    # The slide rounds: "round" each time every slide file has been opened
    # since the last one.  Reading the folder as a slide list opens the
    # files one right after the other: a file's first opening is that
    # reading at start-up (on a busy machine its openings lie seconds
    # apart), and openings within a second of the folder's own opening, or
    # of the one before, are a reading later on.
    watch_rounds() {
        exec "$PYTHON3" -I -S - "$slides" <<'PY'
import ctypes, os, struct, sys, time
folder = sys.argv[1]
names = {n for n in os.listdir(folder) if n.endswith(".txt")}
libc = ctypes.CDLL("libc.so.6", use_errno=True)
fd = libc.inotify_init1(0)
IN_OPEN, IN_ISDIR = 0x20, 0x40000000
if fd < 0 or libc.inotify_add_watch(fd, folder.encode(), IN_OPEN) < 0:
    sys.exit("inotify: " + os.strerror(ctypes.get_errno()))
print("ready", flush=True)
seen, listed, listing_until = set(), set(), 0.0
while True:
    data = os.read(fd, 65536)
    now = time.monotonic()
    at = 0
    while at + 16 <= len(data):
        _, mask, _, size = struct.unpack_from("iIII", data, at)
        name = data[at + 16:at + 16 + size].rstrip(b"\0").decode(errors="replace")
        at += 16 + size
        if mask & IN_ISDIR or not name or now <= listing_until:
            listing_until = now + 1.0
        elif name in names and name not in listed:
            listed.add(name)
        elif name in names:
            seen.add(name)
            if seen == names:
                print("round", flush=True)
                seen = set()
PY
    }
    if [ "$round_by" = slides ]; then
        watch_rounds >"$WORK/rounds" 2>"$WORK/watch.log" &
        watch_pid=$!
        ready_by=$(deadline 30)
        until grep -q ready "$WORK/rounds" 2>/dev/null; do
            before "$ready_by" || fail "$loop: the slide folder cannot be watched: $(cat "$WORK/watch.log")"
            sleep 0.1
        done
    fi

    start_program "path:$design"
    snap now
    case "$loop" in
        bigbang) key b ;;
        growth) key a ;;
        game) key semicolon ;;
        replay | drag)
            # The help bubble put away by a press beside it; a dozen drags
            # of the vertex make the history the replay shows.
            click_at 486 211
            synced
            snap now
            for _ in 1 2 3 4 5 6 7 8 9 10 11 12; do drag_action || fail "$loop: a drag moved nothing"; done
            if [ "$loop" = replay ]; then key j; else action=drag_action; fi
            ;;
        undo)
            # The art edit screen ('n' after the help is put away), its start
            # bubble put away by a press outside the tile, then three red
            # ovals drawn with the oval cell in the key tile.
            click_at 100 200
            key n
            synced
            read -r bx by < <(to_window 0.1 0.1)
            click_at "$bx" "$by"
            click_at $((1280 - $(cm 22.68) + $(cm 2) * 3 + $(cm 1))) $((730 - $(cm 3.83) + 28))
            snap now
            red_counts=()
            for at in "0.37 0.37 0.45 0.45" "0.53 0.37 0.61 0.45" "0.45 0.53 0.55 0.62"; do
                read -r x0 y0 x1 y1 <<<"$at"
                read -r ax ay < <(to_window "$x0" "$y0")
                read -r bx by < <(to_window "$x1" "$y1")
                before_red=$(red_count now)
                quick_drag "$ax" "$ay" "$bx" "$by"
                synced
                until_red $((before_red + 200)) 100000000 60 || fail "undo: an oval drew no red"
                red_counts+=("$(red_count now)")
            done
            red_two=${red_counts[1]} red_three=${red_counts[2]}
            red_third=$((red_three - red_two))
            action=undo_action
            ;;
        options) action=options_action ;;
        pan)
            # Every copy painted with its tile and art: the tool of cell 1
            # dragged from the material's middle column (where every row
            # has a copy: a press beside the copies would pan the layout)
            # out to either side, row by row; then the arrow's cell.
            tool_y=$((730 - $(cm 3.88)))
            click_at $(($(cm 7.39) + $(cm 2) * 1 + $(cm 1))) "$tool_y"
            for y in 90 130 170 210 250 290 330 370 410 450; do
                quick_drag 640 "$y" 390 "$y"
                quick_drag 640 "$y" 890 "$y"
            done
            click_at $(($(cm 7.39) + $(cm 1))) "$tool_y"
            synced
            snap now
            action=pan_action
            ;;
        screens)
            # The art edit screen, as for undo, its start bubble put away.
            click_at 100 200
            key n
            synced
            read -r bx by < <(to_window 0.1 0.1)
            click_at "$bx" "$by"
            synced
            snap now
            palette_arrow now || fail "screens: the art edit screen shows no palette"
            action=screens_action
            ;;
    esac

    # ---- the run: actions (or none) and a sample every SAMPLE seconds ----------------
    start=${EPOCHREALTIME/./}
    elapsed() { echo $(((${EPOCHREALTIME/./} - start) / 1000000)); }
    rounds=0 rounds_before_warm=0 actions=0 round_end=-1 last_sample=-1000 last_look=-1000 last_change=0
    samples="$WORK/samples"
    : >"$samples"
    frames=$(state_field frames)
    scripts=$(state_field scripts)
    last_script=0
    while :; do
        running || fail "$loop: the program ended: $(tail -n 5 "$WORK/app.log")"
        now_s=$(elapsed)
        if [ -n "$action" ]; then
            $action || fail "$loop: action $((actions + 1)) changed nothing on the screen"
            actions=$((actions + 1))
        else
            sleep 0.5
        fi
        # The first round ends with the loop's first cycle.
        if [ "$round_end" -lt 0 ]; then
            if [ "$round_by" = slides ]; then
                # The first round: the rounds of slides up to the first to
                # end WARM minutes or more after the start.
                rounds=$(grep -c '^round' "$WORK/rounds" || true)
                [ "$now_s" -lt $((warm * 60)) ] && rounds_before_warm=$rounds
                [ "$rounds" -gt "$rounds_before_warm" ] && round_end=$now_s
                [ "$now_s" -le 3600 ] || fail "$loop: no round of slides in an hour"
            elif [ "$now_s" -ge "$round_seconds" ]; then
                round_end=$now_s
            fi
        fi
        # An interaction is sampled where its cycle began (flip 0: the
        # vertex dragged back, the oval redone, back on the art edit
        # screen): each screen and each half of a cycle holds memory of its
        # own, and samples taken anywhere in the cycle swing by as much as
        # the screens loop's 5 MB, a swing the fitted line turns into a
        # rate that changes sign from run to run.  The demonstration is
        # sampled once a script, as it starts (see above).
        if [ "$sample_by" = scripts ]; then
            # The count and the memory kept as the last script started,
            # from one reading of the state (one callback's).
            # (A reading the X server did not answer is passed over.)
            state=" $(pixels state "$WIN" 2>/dev/null) "
            now_scripts=${state#* scripts=} kept=${state#* kept=}
            now_scripts=${now_scripts%% *} kept=${kept%% *}
            if [[ "$now_scripts" =~ ^[0-9]+$ && "$kept" =~ ^-?[0-9]+$ && "$now_scripts" != "$scripts" ]]; then
                [ "$kept" -gt 0 ] || fail "$loop: the program cannot read its memory as a script starts"
                echo "$now_s $kept $actions $([ "$round_end" -ge 0 ] && echo 1 || echo 0)" >>"$samples"
                scripts=$now_scripts last_script=$now_s
            elif [ $((now_s - last_script)) -gt $((cycle * 2)) ]; then
                fail "$loop: no script started for $((now_s - last_script)) s (state:$state)"
            fi
        elif [ $((now_s - last_sample)) -ge "$sample" ] && [ "$flip" = 0 ]; then
            last_sample=$now_s
            echo "$now_s $(rss_kb) $actions $([ "$round_end" -ge 0 ] && echo 1 || echo 0)" >>"$samples"
        fi
        # A time loop shows its animation: frames keep coming.
        if [ -z "$action" ] && [ $((now_s - last_look)) -ge "$sample" ]; then
            last_look=$now_s
            now_frames=$(state_field frames)
            [ -n "$now_frames" ] || fail "$loop: the program publishes no frame count"
            if [ "$now_frames" -gt "$frames" ]; then
                frames=$now_frames last_change=$now_s
            elif [ $((now_s - last_change)) -gt "$still" ]; then
                fail "$loop: no frame drawn for $((now_s - last_change)) s"
            fi
        fi
        [ "$round_end" -ge 0 ] && [ $((now_s - round_end)) -ge $((minutes * 60)) ] && break
    done
    [ -n "$log" ] && cp "$samples" "$log"
    finish
    # The line fitted through the samples after the first round.
    awk -v loop="$loop" -v limit="$limit" '
        $4 == 1 { n++; t = $1 / 60; m = $2 / 1024; st += t; sm += m; stt += t * t; stm += t * m
                  if (n == 1) { m0 = m; a0 = $3; t0 = $1 } m1 = m; a1 = $3; t1 = $1 }
        { if (NR == 1) first = $2 / 1024 }
        END {
            if (n < 3) { printf "%s: too few samples after the first round (%d)\n", loop, n; exit 2 }
            slope = (n * stm - st * sm) / (n * stt - st * st)
            per = ""
            if (a1 > a0) per = sprintf(", %d actions, %+.2f kB an action", a1 - a0, slope * 1024 * (t1 - t0) / 60 / (a1 - a0))
            printf "%s: RssAnon %.1f MB at the start, %.1f MB after the first round, %.1f MB at the end; %+.3f MB/min over %d samples (%.1f min)%s: %s\n",
                   loop, first, m0, m1, slope, n, (t1 - t0) / 60, per, slope < limit ? "flat" : "GROWS"
            exit slope < limit ? 0 : 1
        }' "$samples"
    exit $?
fi

# ---- the loops, JOBS at a time ------------------------------------------------------
bin=$(readlink -f "${1:-$here/build/tilvano}")
[ -x "$bin" ] || { echo "no program at $bin" >&2; exit 2; }
shift || true
loops=("$@")
[ ${#loops[@]} -gt 0 ] || loops=(menu slides demo laser bigbang growth game replay drag undo options pan screens)
jobs_at_once=${JOBS:-1}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "soak: ${loops[*]} with $bin, $minutes min after each first round, LP_NUM_THREADS=$LP_NUM_THREADS"
running_jobs=0
for loop in "${loops[@]}"; do
    while [ "$running_jobs" -ge "$jobs_at_once" ]; do
        wait -n
        running_jobs=$((running_jobs - 1))
    done
    (bash "$0" --one "$loop" "$bin" >"$out/$loop.out" 2>&1; echo $? >"$out/$loop.status") &
    running_jobs=$((running_jobs + 1))
done
wait
failed=0
echo
for loop in "${loops[@]}"; do
    status=$(cat "$out/$loop.status" 2>/dev/null || echo 2)
    result=$(grep -E "^$loop: |^FAIL: " "$out/$loop.out" | tail -n 1)
    [ -n "$result" ] || result="$loop: ended without a result: $(tail -n 3 "$out/$loop.out")"
    echo "$result"
    [ "$status" = 0 ] || failed=1
done
exit "$failed"
