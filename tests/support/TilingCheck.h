// A reusable check that a tile object tiles the plane: it walks a view
// rectangle with a recording repeater and verifies the walk and the tiling
// it produces.  Meant to be called for every tile type:
//
//   EXPECT_TRUE(testing_support::tilingIsSound(tile));
//
// What is checked (each failure becomes one line of the report):
//  - walk: startRepeat once before and endRepeat once after the visits; the
//    visits come block by block along the spiral, copies in order inside a
//    block, one per numbered copy, in tile-number order; each copy matrix is
//    the block's lattice translation times the copy's own transform; every
//    copy of blocks 0..224 whose display bounds meet the view is visited;
//    the block-wise walk visits each block with a visible copy once, with
//    copy 0 and the block translation;
//  - cover: each sample of a grid in the inner window that lies farther than
//    the tolerance from every copy's outline lies inside exactly one copy
//    (inverse copy matrix, then point in polygon on the display outline);
//  - edges: every edge of a copy whose neighbours are all visible coincides
//    with an edge of a neighbouring copy - traversed the other way when both
//    copies have the same orientation, the same way when one is mirrored;
//  - lattice: the area of the lattice cell equals the copies per block times
//    the tile's area.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/TilePoint.h"

class CHeeschBase;

namespace testing_support {

struct TilingCheckOptions {
    // View rectangle x0, y0, x1, y1 (world units): the unit square with a
    // margin by default.
    float view[4] = {-0.5f, -0.5f, 1.5f, 1.5f};
    // The samples cover the view shrunk by this fraction of its size on
    // every side.
    float insetFraction = 0.05f;
    int samplesPerSide = 41;
    // Samples closer than this to an outline are not tested; edge points
    // closer than this count as coinciding.
    float tolerance = 1e-3f;
    // Relative tolerance of the lattice cell area.
    float areaTolerance = 1e-3f;
    // At most this many lines per kind of failure in the report.
    int maxMessagesPerKind = 8;
    // A view without a copy whose neighbours are all in it fails, unless
    // this is cleared (for a view kept small because the walk reaches no
    // farther); the edges of any inner copies are checked either way.
    bool requireInnerCopies = true;
};

struct TilingCheckResult {
    std::vector<std::string> failures;
    int copiesVisited = 0;
    int blocksVisited = 0;
    int samplesTested = 0;
    int innerCopies = 0;
    int edgesMatched = 0;
    double cellArea = 0;
    double tileArea = 0;

    bool ok() const { return failures.empty(); }
    // Every failure on its own line, then the counts.
    std::string report() const;
};

TilingCheckResult checkTiling(CHeeschBase& tile,
                              const TilingCheckOptions& options = TilingCheckOptions());

// Whether the display outline of the key tile is a simple closed curve: no
// two segments that are not neighbours cross or come closer than gapFraction
// times the outline's length, and no two neighbours run back along each
// other.  A point closer than mergeFraction times that length to the one
// before it counts as the same point.  The failure names the two segments.
::testing::AssertionResult outlineIsSimple(CHeeschBase& tile, double gapFraction = 1e-6,
                                           double mergeFraction = 1e-5);

// The same as a gtest assertion result carrying the report.
::testing::AssertionResult tilingIsSound(CHeeschBase& tile,
                                         const TilingCheckOptions& options = TilingCheckOptions());

}  // namespace testing_support
