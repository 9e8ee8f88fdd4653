#!/usr/bin/env bash
# Draws the design view's frames with an earlier commit and with the working
# tree and compares them pixel by pixel (see bench/design_frame_compare.cpp).
#
#   scripts/compare-design-frames.sh [BASE_COMMIT] [WORK_DIR]
#
# BASE_COMMIT defaults to the merge base with main.  The earlier sources are
# unpacked with `git archive` into WORK_DIR (default a temporary folder), the
# comparison program and its scene from the working tree are put into them,
# and both are built in Release.  Every pixel that differs must show a colour
# the earlier frame has at that pixel or one of its eight neighbours; the
# numbers of differing pixels and of those out of that tolerance are
# reported.  EXACT=1 demands identical frames.  Exits with the comparison's
# status.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
base=${1:-$(git -C "$here" merge-base HEAD main)}
work=${2:-$(mktemp -d)}
jobs=${JOBS:-3}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-/work} CCACHE_DIR=${CCACHE_DIR:-/work/.ccache}
export CCACHE_NOHASHDIR=true

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

mkdir -p "$work/src" "$work/frames"
git -C "$here" archive "$base" | tar -x -C "$work/src"
for f in bench/DesignViewScene.h bench/FrameTolerance.h bench/design_frame_compare.cpp \
  tests/draw/TileDrawingTestHelpers.h; do
  cp "$here/$f" "$work/src/$f"
done

build() {  # source folder, build folder
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DTILVANO_BENCH=ON "${launcher[@]}" >/dev/null
  cmake --build "$2" -j"$jobs" --target design_frame_compare >/dev/null
}
build "$work/src" "$work/build-base"
build "$here" "$work/build-work"

xvfb=(xvfb-run -a -s "-screen 0 1280x800x24")
"${xvfb[@]}" "$work/build-base/design_frame_compare" --write "$work/frames"
echo "compared with $base:"
compare=(--compare "$work/frames")
if [ "${EXACT:-0}" = 1 ]; then compare+=(--exact); fi
"${xvfb[@]}" "$work/build-work/design_frame_compare" "${compare[@]}"
