#!/usr/bin/env bash
# What the designer costs while nobody touches it: starts the program on a
# private Xvfb screen of 1280 x 800, lets it settle, and prints the share
# of one processor core it used over the measuring time (the time all of
# its threads ran, the renderer's included, as the scheduler counts it).
#
#   scripts/idle-cpu.sh [PROGRAM] [START_COMMANDS] [SECONDS]
#
# PROGRAM defaults to build/tilvano.  START_COMMANDS (TILVANO_START_COMMANDS)
# chooses the screen: empty for the main menu (its slides growing and
# holding), 799 for the tile edit screen standing still.  SECONDS defaults
# to 10; SETTLE (seconds, default 5) is the wait for the start-up to end.
# The figure is measured from outside the process; on a busy machine run it
# a few times and give the start-up a longer SETTLE.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
bin=$(readlink -f "${1:-$here/build/tilvano}")
commands=${2:-}
seconds=${3:-10}
[ -x "$bin" ] || { echo "no program at $bin" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid="" app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$(head -n 1 "$work/display")" GSETTINGS_BACKEND=memory

TILVANO_START_COMMANDS="$commands" "$bin" >"$work/app.log" 2>&1 &
app_pid=$!

# Nanoseconds on a processor so far, summed over the process's threads
# (the scheduler's own count, finer than the clock ticks of /proc/PID/stat).
cpu_ns() { cat /proc/"$app_pid"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {printf "%.0f\n", n}'; }

# Settled: the window is up and the start-up (reading slides, the first
# frames) is over.
for _ in $(seq 150); do
    xdotool search --onlyvisible --name '^Tilvano$' >/dev/null 2>&1 && break
    kill -0 "$app_pid" 2>/dev/null || { echo "the program ended:" >&2; tail "$work/app.log" >&2; exit 2; }
    sleep 0.1
done
sleep "${SETTLE:-5}"

t0=$(cpu_ns)
start=$(date +%s.%N)
sleep "$seconds"
t1=$(cpu_ns)
end=$(date +%s.%N)
kill -0 "$app_pid" 2>/dev/null || { echo "the program ended while measured:" >&2; tail "$work/app.log" >&2; exit 2; }
awk -v t="$((t1 - t0))" -v s="$start" -v e="$end" -v c="${commands:-main menu}" \
    'BEGIN{printf "%s: %.2f%% of a core over %.1f s\n", c, 100 * t / 1e9 / (e - s), e - s}'
