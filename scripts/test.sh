#!/usr/bin/env bash
# Installs what is missing, builds Tilvano and runs the whole test suite.
#   scripts/test.sh             normal build in build/
#   scripts/test.sh --sanitize  AddressSanitizer + UBSan build in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  cmake_args=(-DCMAKE_BUILD_TYPE=Debug -DTILVANO_SANITIZE=ON -DTILVANO_BENCH=OFF)
fi

scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build" "${cmake_args[@]}" >/dev/null
# What the suite runs, not the benchmarks (`cmake --build build` builds
# those too): on a two-core machine they would add minutes to every run.
cmake --build "$build" -j "$jobs" --target tilvano tilvano_tests tilvano_gl_tests isometry_positions

export GSETTINGS_BACKEND=memory
# The end-to-end tests spend most of their time waiting for the program's
# animations; each counts as two jobs (CMakeLists.txt), so four of them run
# side by side, on two cores as on eight, beside the quicker tests.
test_jobs=$((jobs < 8 ? 8 : jobs))
run_ctest=(ctest --test-dir "$build" --output-on-failure -j "$test_jobs" --timeout 600)
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x800x24" "${run_ctest[@]}"
else
  "${run_ctest[@]}"
fi
