#!/usr/bin/env bash
# Installs what is missing, builds Tilvano and runs the whole test suite.
#   scripts/test.sh             normal build in build/
#   scripts/test.sh --sanitize  AddressSanitizer + UBSan build in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."

# A run leaves nothing in a folder it does not own: what it writes outside
# its build folder goes into a temporary folder of its own (TMPDIR for the
# build and the tests, below it the tests' caches and settings), removed
# when the script ends, whether the tests pass, fail or are interrupted.
run_folder="$(mktemp -d "${TMPDIR:-/tmp}/tilvano-tests.XXXXXX")"
trap 'rm -rf "$run_folder"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
mkdir "$run_folder/tmp"
export TMPDIR="$run_folder/tmp"

# The test builds carry line tables only (file, line and function, as a
# failure's or a sanitizer's trace shows them), not the full debug
# information, which costs a tenth of the build on a small machine.
build=build
sanitize=
cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  sanitize=1
  cmake_args=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1
    -DTILVANO_SANITIZE=ON -DTILVANO_BENCH=OFF)
fi

scripts/install-deps.sh
# Ninja for a new build folder: it starts a test binary's files while the
# library's last ones compile, where make waits for the whole library, and
# keeps both cores of a small machine busy.  A folder made before keeps
# its generator.
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null; then
  cmake_args+=(-G Ninja)
fi
jobs=$(nproc 2>/dev/null || echo 2)
# Four compile jobs more than cores: a job waiting for the disk leaves its
# core to another, and on a shared machine the build's share of its cores
# grows with its jobs (on two cores beside a busy loop on each, four jobs
# have two thirds of the cores, six three quarters).
build_jobs=$((jobs + 4))
# The logic and the window tests each run in one shard per two cores, and in
# at least three and four: on a small machine that other work shares, the
# suite's share of the cores grows with its processes (on two cores with a
# busy loop on each, one logic and one window process took 26 minutes
# sanitized, two and three 24).  A shard has costs of its own (the renderer
# compiling its shaders, the sanitizer's memory), so the counts stay small.
shards=$((jobs / 2 > 1 ? jobs / 2 : 1))
cmake_args+=(-DTILVANO_LOGIC_SHARDS="$((shards > 3 ? shards : 3))" -DTILVANO_GL_SHARDS="$((shards > 4 ? shards : 4))")
# What the suite runs, not the benchmarks (`cmake --build build` builds
# those too): on a two-core machine they would add minutes to every run.
targets=(tilvano tilvano_tests tilvano_gl_tests isometry_positions e2e_pixels)
# The sanitized build links the test files the normal build compiled, when
# there is one (CMakeLists.txt, TILVANO_TEST_OBJECTS_FROM): brought up to
# date first, they are not compiled a second time.
if [ -n "$sanitize" ] && [ -f build/CMakeCache.txt ] && ! grep -q '^TILVANO_SANITIZE:BOOL=ON' build/CMakeCache.txt; then
  cmake --build build -j "$build_jobs" --target tilvano_tests tilvano_gl_tests
  cmake_args+=(-DTILVANO_TEST_OBJECTS_FROM="$PWD/build")
elif [ -n "$sanitize" ]; then
  cmake_args+=(-DTILVANO_TEST_OBJECTS_FROM=)
fi
cmake -S . -B "$build" "${cmake_args[@]}" >/dev/null
cmake --build "$build" -j "$build_jobs" --target "${targets[@]}"

export GSETTINGS_BACKEND=memory
# The renderer's shader cache, the toolkit's settings folder and list of
# recent files, and npm's logs, which would otherwise be written into the
# home folder, go into the run's folder too (npm's package cache stays
# where it is: the next run installs the G-code check from it).
export XDG_CACHE_HOME="$run_folder/cache" XDG_CONFIG_HOME="$run_folder/config" \
  XDG_DATA_HOME="$run_folder/data" npm_config_logs_dir="$run_folder/npm-logs"
# Two runs: the end-to-end journeys (label e2e), then every other test.  The
# journeys spend most of their time waiting for the program's animations,
# which run on the clock; beside the processor-bound logic and window tests
# on a two-core machine each journey's frames came three times as slowly,
# and the suite took twice as long as the two runs one after the other.
# Each journey counts as two jobs (CMakeLists.txt), so four of them run side
# by side, on two cores as on eight.  Both runs run whole; the script fails
# if either did.
test_jobs=$((jobs < 8 ? 8 : jobs))
run_ctest=(ctest --test-dir "$build" --output-on-failure -j "$test_jobs" --timeout 600)
if [ -z "${DISPLAY:-}" ]; then
  run_ctest=(xvfb-run -a -s "-screen 0 1280x800x24" "${run_ctest[@]}")
fi
status=0
"${run_ctest[@]}" -L e2e || status=1
"${run_ctest[@]}" -LE e2e || status=1
exit "$status"
