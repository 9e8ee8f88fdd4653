#!/usr/bin/env bash
# The other screens' frames (the table of scenes in
# bench/screen_frame_compare.cpp) drawn with an earlier commit and with the
# working tree, compared pixel by pixel (scripts/compare-frames.sh).
#
#   scripts/compare-screen-frames.sh [BASE_COMMIT] [WORK_DIR]
exec "$(dirname "$0")/compare-frames.sh" screen_frame_compare "$@"
