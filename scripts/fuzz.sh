#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build-fuzz/) and runs each of
# them, a few at a time, starting from the kept corpus and fresh seeds made
# by the system's own writers.
#   scripts/fuzz.sh [seconds per target, default 600] [targets at once, default 3]
# New corpus entries go to build-fuzz/corpus/<reader>/, failing inputs to
# build-fuzz/findings/<reader>/; copy a failing input (once mended) into
# tests/fuzz/corpus/<reader>/ so that every build replays it.
# Needs clang with its libFuzzer runtime (Debian: clang, libclang-rt-14-dev).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
parallel=${2:-3}
readers=(tile_record old_tile attribute_table bmp tga clipboard_dib wav tool_file tsplib tour isometry_level document morph_paths laser_parameters laser_rectangles)

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DTILVANO_FUZZ=ON -DTILVANO_BENCH=OFF >/dev/null
targets=(fuzz_seeds)
for r in "${readers[@]}"; do targets+=("fuzz_$r"); done
cmake --build build-fuzz -j "$parallel" --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=0
rm -rf build-fuzz/seeds
build-fuzz/fuzz_seeds build-fuzz/seeds >/dev/null

run() {
  local r=$1
  local corpus=build-fuzz/corpus/$r findings=build-fuzz/findings/$r
  mkdir -p "$corpus" "$findings"
  cp -n tests/fuzz/corpus/"$r"/* build-fuzz/seeds/"$r"/* "$corpus"/ 2>/dev/null || true
  build-fuzz/fuzz_"$r" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=1 \
    -artifact_prefix="$findings"/ "$corpus" >build-fuzz/fuzz_"$r".log 2>&1 || true
  echo "$r: $(grep -E '^#[0-9]+' build-fuzz/fuzz_"$r".log | tail -1)"
  echo "$r: $(ls "$findings" | wc -l) failing inputs in $findings"
}

running=0
for r in "${readers[@]}"; do
  run "$r" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait
