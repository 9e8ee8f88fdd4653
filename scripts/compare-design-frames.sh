#!/usr/bin/env bash
# The design view's frames (every type, three edge shapes, two zooms, and the
# frames of a drag) drawn with an earlier commit and with the working tree,
# compared pixel by pixel (scripts/compare-frames.sh).
#
#   scripts/compare-design-frames.sh [BASE_COMMIT] [WORK_DIR]
exec "$(dirname "$0")/compare-frames.sh" design_frame_compare "$@"
