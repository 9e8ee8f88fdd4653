#!/usr/bin/env bash
# Whether the designer's memory stays flat while a screen is left running:
# for each screen asked for, starts the program on a private Xvfb screen,
# leaves it alone for ROUNDS full rounds of its loop, samples its resident
# memory (VmRSS) every SAMPLE seconds, and prints the resident memory after
# each round and the growth a round after the first.  Where the loop shows
# the slides, a round has ended once every slide file of the data folder's
# "mainMenuSlides" has been shown again since the round before: the
# openings of the files are watched through inotify, so the program runs
# exactly as a user runs it.  The other loops repeat without showing
# slides: a round of theirs is ROUND_SECONDS of it.
# Run by hand: it takes many minutes a screen and is no test of the suite.
# Two soaks at once need two copies of the program's folder: each counts
# the openings of its slide folder, which the other's program makes too.
#
#   bench/soak-memory.sh [PROGRAM] [SCREEN...]
#
# PROGRAM defaults to build/tilvano.  A SCREEN is one of
#   menu     the main menu, its slides growing one after the other
#   slides   the animation screen's slide show (the main menu's
#            "Slide Show...", command 785)
#   demo     the free design screen playing demonstration scripts, one
#            picked at random each time the last has finished (784, 609,
#            520)
#   laser    the free design screen's laser-cutter animation, over and
#            over (demonstration script 8: 784, 608, 520)
#   bigbang  the animation screen's Big Bang repeating ('b'), on a sample
#            design opened with "Open Tile..."
#   growth   the animation screen's growth, which grows and shrinks
#            again and again ('a'), on the same design
#   game     the game's first level with its key tile morphing (';')
# or a list of start commands (TILVANO_START_COMMANDS) of another loop
# that shows the slides.  Without any, the main menu and the slide show are
# run, one after the other.
#
# ROUNDS (default 4) full rounds are waited for, at most TIMEOUT seconds
# (default 3600) a screen; ROUND_SECONDS (default 60) is a round of a loop
# that shows no slides; SAMPLE (default 5) is the seconds between
# samples; SCREEN_SIZE (default 1280x800) the Xvfb screen, which the window
# fills (a smaller one grows fewer copies a slide, and so runs a round
# sooner); CORES (such as 2-7) pins the program and its X server to those
# processor cores (taskset); LOG (a folder) keeps every sample there, one
# file a screen ("seconds rss_kb rounds" a line).  LIMIT_MB (default 5) is
# the growth a round may add after the first: the exit status is 1 when a
# screen grew more, on average over the rounds after the first.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
bin=$(readlink -f "${1:-$here/build/tilvano}")
[ -x "$bin" ] || { echo "no program at $bin" >&2; exit 2; }
shift || true
screens=("$@")
[ ${#screens[@]} -gt 0 ] || screens=(menu slides)
rounds=${ROUNDS:-4}
timeout=${TIMEOUT:-3600}
round_seconds=${ROUND_SECONDS:-60}
sample=${SAMPLE:-5}
limit_mb=${LIMIT_MB:-5}
size=${SCREEN_SIZE:-1280x800}
slides="$(dirname "$bin")/data/mainMenuSlides"
[ -d "$slides" ] || { echo "no slide folder at $slides" >&2; exit 2; }
# The design the animation screen's loops open: the first slide.
sample_design=$(find "$slides" -name '*.txt' | sort | head -n 1)
command -v python3 >/dev/null || { echo "python3 is needed to watch the slide files" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid="" app_pid="" watch_pid=""
stop() {
    local p
    for p in "$app_pid" "$watch_pid" "$xvfb_pid"; do
        [ -n "$p" ] && kill "$p" 2>/dev/null && wait "$p" 2>/dev/null || true
    done
    app_pid="" watch_pid="" xvfb_pid=""
}
cleanup() {
    stop
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Prints "ready" once the watch stands, then "round" each time every slide
# file of the folder has been shown since the last such line (the names
# come from inotify's open events on the folder).  Reading the folder as a
# slide list opens its files one right after the other: the openings that
# follow the folder's own opening, each within a second of the one before,
# are that reading and show no slide (a slide is shown for many seconds;
# on a busy machine the reading's openings lay more than a tenth of a
# second apart and were taken for a round of slides at start-up).
# Runs as the watch process itself (exec), so that stopping it stops it.
watch_rounds() {
    exec python3 - "$slides" <<'PY'
import ctypes, os, struct, sys, time
folder = sys.argv[1]
names = {n for n in os.listdir(folder) if n.endswith(".txt")}
libc = ctypes.CDLL("libc.so.6", use_errno=True)
fd = libc.inotify_init1(0)
IN_OPEN, IN_ISDIR = 0x20, 0x40000000
if fd < 0 or libc.inotify_add_watch(fd, folder.encode(), IN_OPEN) < 0:
    sys.exit("inotify: " + os.strerror(ctypes.get_errno()))
print("ready", flush=True)
seen, listing_until = set(), 0.0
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
        elif name in names:
            seen.add(name)
            if seen == names:
                print("round", flush=True)
                seen = set()
PY
}

rss_kb() { awk '/^VmRSS:/ {print $2}' /proc/"$1"/status 2>/dev/null || echo 0; }

failed=0
# One screen: its name, its start commands, the keys typed once the window
# is up, the dialog answers (TILVANO_DIALOG_SCRIPT) and how its rounds are
# told: "slides" (every slide shown again) or "time" (ROUND_SECONDS).
soak() {
    local name=$1 commands=$2 keys=${3:-} dialogs=${4:-} by=${5:-slides}
    local pin=()
    [ -n "${CORES:-}" ] && pin=(taskset -c "$CORES")
    : >"$work/display"
    "${pin[@]}" Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 2; }
    export DISPLAY=":$(head -n 1 "$work/display")" GSETTINGS_BACKEND=memory
    : >"$work/rounds"
    watch_rounds >"$work/rounds" 2>"$work/watch.log" &
    watch_pid=$!
    for _ in $(seq 100); do grep -q ready "$work/rounds" && break; sleep 0.1; done
    grep -q ready "$work/rounds" || { echo "the slide folder cannot be watched:" >&2; cat "$work/watch.log" >&2; exit 2; }
    # A home of its own: nothing the user keeps is read or changed.
    mkdir -p "$work/home"
    local dialog_env=()
    [ -n "$dialogs" ] && dialog_env=(TILVANO_DIALOG_SCRIPT="$dialogs")
    env HOME="$work/home" TILVANO_START_COMMANDS="$commands" "${dialog_env[@]}" "${pin[@]}" "$bin" \
        >"$work/app.log" 2>&1 &
    app_pid=$!
    if [ -n "$keys" ]; then
        local window=""
        for _ in $(seq 300); do
            window=$(xdotool search --onlyvisible --name '^Tilvano' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
            sleep 0.1
        done
        [ -n "$window" ] || { echo "$name: no window to type to" >&2; exit 2; }
        # The start commands run once the first picture is drawn.
        for _ in $(seq 300); do grep -q "start commands run" "$work/app.log" && break; sleep 0.1; done
        sleep 1
        local key
        for key in $keys; do xdotool key --window "$window" "$key" 2>/dev/null; sleep 0.5; done
    fi
    local start log=/dev/null
    start=$(date +%s)
    if [ -n "${LOG:-}" ]; then
        mkdir -p "$LOG"
        log="$LOG/$name.samples"
        : >"$log"
    fi
    local done=0 seen rss=0 now after=() peak=0
    while [ "$done" -lt "$rounds" ]; do
        kill -0 "$app_pid" 2>/dev/null || { echo "the program ended:" >&2; tail "$work/app.log" >&2; exit 2; }
        now=$(($(date +%s) - start))
        [ "$now" -le "$timeout" ] || { echo "$name: only $done rounds in $timeout s" >&2; failed=1; break; }
        rss=$(rss_kb "$app_pid")
        [ "$rss" -gt "$peak" ] && peak=$rss
        if [ "$by" = time ]; then
            seen=$((now / round_seconds))
        else
            seen=$(grep -c '^round' "$work/rounds" || true)
        fi
        while [ "$done" -lt "$seen" ]; do
            done=$((done + 1))
            after+=("$rss")
            awk -v c="$name" -v d="$done" -v t="$now" -v r="$rss" \
                'BEGIN {printf "%s: round %d ended at %d s, RSS %.1f MB\n", c, d, t, r / 1024}'
        done
        echo "$now $rss $done" >>"$log"
        [ "$done" -lt "$rounds" ] && sleep "$sample"
    done
    stop
    if [ ${#after[@]} -ge 2 ]; then
        local first=${after[0]} last=${after[-1]} n=$((${#after[@]} - 1))
        awk -v a="$first" -v b="$last" -v n="$n" -v l="$limit_mb" -v c="$name" -v p="$peak" '
            BEGIN {
                g = (b - a) / 1024 / n
                printf "%s: after the first round %+.2f MB a round over %d rounds (peak %.1f MB): %s\n",
                       c, g, n, p / 1024, g < l ? "flat" : "GROWS"
                exit(g < l ? 0 : 1)
            }' || failed=1
    fi
}

for screen in "${screens[@]}"; do
    case "$screen" in
        menu) soak main-menu "" ;;
        slides) soak slide-show 785 ;;
        demo) soak demonstration 784,609,520 "" "" time ;;
        laser) soak laser-cutter 784,608,520 "" "" time ;;
        bigbang) soak big-bang 751 b "path:$sample_design" time ;;
        growth) soak growth 751 a "path:$sample_design" time ;;
        game) soak game-morph 788 semicolon "" time ;;
        *) soak "$screen" "$screen" ;;
    esac
done
exit "$failed"
