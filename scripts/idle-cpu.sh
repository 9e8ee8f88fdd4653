#!/usr/bin/env bash
# What the designer costs while nobody touches it: for each screen asked
# for, starts the program on a private Xvfb screen of 1280 x 800, lets it
# settle, and prints the share of one processor core it used over the
# measuring time (the time all of its threads ran, the renderer's included,
# as the scheduler counts it), and beside it the share the X server (that
# Xvfb) used meanwhile to put the program's frames on its screen.
#
#   scripts/idle-cpu.sh [PROGRAM] [SCREEN...]
#
# PROGRAM defaults to build/tilvano.  A SCREEN is one of
#   menu     the main menu, its slides growing and holding
#   tile     the tile edit screen standing still
#   art      the art edit screen standing still (the tile edit screen's "n")
#   design   the design screen standing still
# or a list of start commands (TILVANO_START_COMMANDS, such as 799 or
# 784,707).  Without any, the main menu and the tile edit screen are
# measured, one after the other.
#
# MEASURE_SECONDS (default 10) is the measuring time; SETTLE (seconds, default 5)
# the wait for the start-up to end; CORES (such as 0,1) pins the program
# to those processor cores (taskset).  The load average is printed with
# the figures: on a busy machine run it a few times and give the start-up
# a longer SETTLE.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
bin=$(readlink -f "${1:-$here/build/tilvano}")
[ -x "$bin" ] || { echo "no program at $bin" >&2; exit 2; }
shift || true
screens=("$@")
[ ${#screens[@]} -gt 0 ] || screens=(menu tile)
seconds=${MEASURE_SECONDS:-10}

work=$(mktemp -d)
xvfb_pid="" app_pid=""
stop() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
    app_pid="" xvfb_pid=""
}
cleanup() {
    stop
    rm -rf "$work"
}
trap cleanup EXIT

# Nanoseconds on a processor so far, summed over a process's threads (the
# scheduler's own count, finer than the clock ticks of /proc/PID/stat).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {printf "%.0f\n", n}'; }

# One screen: its name, the start commands, and keys typed once the window
# is up.
measure() {
    local name=$1 commands=$2 keys=$3
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 2; }
    export DISPLAY=":$(head -n 1 "$work/display")" GSETTINGS_BACKEND=memory
    local pin=()
    [ -n "${CORES:-}" ] && pin=(taskset -c "$CORES")
    TILVANO_START_COMMANDS="$commands" "${pin[@]}" "$bin" >"$work/app.log" 2>&1 &
    app_pid=$!
    # Settled: the window is up and the start-up (reading slides, the
    # first frames) is over.
    local window=""
    for _ in $(seq 150); do
        window=$(xdotool search --onlyvisible --name '^Tilvano$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        kill -0 "$app_pid" 2>/dev/null || { echo "the program ended:" >&2; tail "$work/app.log" >&2; exit 2; }
        sleep 0.1
    done
    sleep 1
    for key in $keys; do xdotool key --window "$window" "$key" 2>/dev/null; sleep 0.5; done
    sleep "${SETTLE:-5}"

    local a0 x0 a1 x1 start end
    a0=$(cpu_ns "$app_pid")
    x0=$(cpu_ns "$xvfb_pid")
    start=$(date +%s.%N)
    sleep "$seconds"
    a1=$(cpu_ns "$app_pid")
    x1=$(cpu_ns "$xvfb_pid")
    end=$(date +%s.%N)
    kill -0 "$app_pid" 2>/dev/null || { echo "the program ended while measured:" >&2; tail "$work/app.log" >&2; exit 2; }
    awk -v a="$((a1 - a0))" -v x="$((x1 - x0))" -v s="$start" -v e="$end" -v c="$name" \
        -v l="$(cut -d ' ' -f 1-3 /proc/loadavg)" -v p="${CORES:+, pinned to cores $CORES}" \
        'BEGIN{printf "%s: %.2f%% of a core over %.1f s (Xvfb %.2f%%; load %s%s)\n", c, 100 * a / 1e9 / (e - s), e - s, 100 * x / 1e9 / (e - s), l, p}'
    stop
}

for screen in "${screens[@]}"; do
    case "$screen" in
        menu) measure "main menu" "" "" ;;
        tile) measure "tile edit" 799 "" ;;
        art) measure "art edit" 799 n ;;
        design) measure "design screen" 784 "" ;;
        *) measure "$screen" "$screen" "" ;;
    esac
done
