// The morph paths of a tile: one path per moving point (every inner point
// of every independent edge), from its place on the straight polygon to its
// place on the tile, its first point held on the segment of its edge.  The
// animation screen and the morph editor build them alike.
#pragma once

class CHeeschBase;
class CToolStack;

// One independent edge (a C edge with its first half only): its first
// vertex and its end, z holding the running count of moving points before
// the edge (start) and up to its end (end).
struct MorphSegment {
    float p[2][3];
};

namespace morph_paths {

constexpr int kMaxMorphPaths = 500;
constexpr int kMaxMorphSegments = 6;

// The paths of the tile, white, width 3, end points locked, with the
// segments they lie on in `segments` (room for kMaxMorphSegments) and their
// count in `segmentCount`.  Null (segments 0) without a tile, while it
// morphs, or when the tile refuses because its edges hold more than
// kMaxMorphPaths moving points (it says so in a message box).
CToolStack* buildMorphPaths(CHeeschBase* tile, MorphSegment segments[], int& segmentCount);

}  // namespace morph_paths
