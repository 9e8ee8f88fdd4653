#!/usr/bin/env bash
# Draws the frames of one of the frame comparison programs
# (bench/design_frame_compare.cpp, bench/screen_frame_compare.cpp) with an
# earlier commit and with the working tree and compares them pixel by pixel.
#
#   scripts/compare-frames.sh PROGRAM [BASE_COMMIT] [WORK_DIR]
#
# BASE_COMMIT defaults to the merge base with main.  The earlier sources are
# unpacked with `git archive` into WORK_DIR (default a temporary folder); the
# program and the bench headers it draws its scenes with are put into them
# from the working tree (the scenes are set up through interfaces both trees
# share), and both are built in Release.  Every pixel that differs must show
# a colour the earlier frame has at that pixel or one of its eight
# neighbours; the numbers of differing pixels and of those out of that
# tolerance are reported.  EXACT=1 demands identical frames.  Exits with the
# comparison's status.
set -euo pipefail

program=${1:?usage: compare-frames.sh PROGRAM [BASE_COMMIT] [WORK_DIR]}
here=$(cd "$(dirname "$0")/.." && pwd)
base=${2:-$(git -C "$here" merge-base HEAD main)}
work=${3:-$(mktemp -d)}
jobs=${JOBS:-3}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-/work} CCACHE_DIR=${CCACHE_DIR:-/work/.ccache}
export CCACHE_NOHASHDIR=true

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

mkdir -p "$work/src" "$work/frames"
git -C "$here" archive "$base" | tar -x -C "$work/src"
cp "$here"/bench/*.h "$work/src/bench/"
cp "$here/bench/$program.cpp" "$work/src/bench/"
cp "$here/tests/draw/TileDrawingTestHelpers.h" "$work/src/tests/draw/"

build() {  # source folder, build folder
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DTILVANO_BENCH=ON "${launcher[@]}" >/dev/null
  cmake --build "$2" -j"$jobs" --target "$program" tilvano_generated_data >/dev/null
}
build "$work/src" "$work/build-base"
build "$here" "$work/build-work"

# The screen is wider than the 1280-pixel frames: the design frames keep a
# pixel of margin round the view.
xvfb=(xvfb-run -a -s "-screen 0 1300x800x24")
"${xvfb[@]}" "$work/build-base/$program" --write "$work/frames"
echo "compared with $base:"
compare=(--compare "$work/frames")
if [ "${EXACT:-0}" = 1 ]; then compare+=(--exact); fi
"${xvfb[@]}" "$work/build-work/$program" "${compare[@]}"
