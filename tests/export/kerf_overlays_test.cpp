// The kerf repeater's groups and the inset outline sized to its tile.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "draw/hershey_test_support.h"
#include "export/KerfAndOverlays.h"
#include "tools/SerpentineGrid.h"
#include "export/SvgTextChecks.h"
#include "geometry/OffsetTile.h"
#include "support/RecordingRepeater.h"
#include "support/TileFixtures.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/polyLineTool.h"

using hershey_test::captureOutput;
using svg_text::count;

namespace {
const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
}

TEST(KerfRepeater, EachVisibleCopyGetsAGroupWithItsOffsetOutlineAndEveryTool) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    tile->computeVisibleTiles(-0.3f, -0.3f, 1.3f, 1.3f, false);
    testing_support::RecordingRepeater rec;
    tile->tessellate(kIdentity, rec);
    // The recorder and the kerf repeater are driven by the same tessellate call over the same
    // visible copies, so k is the number of groups to expect.
    const int k = (int)rec.visits.size();
    // Blocks of this type have four copies, so more than four visits means the output spans more
    // than one block.
    ASSERT_GT(k, 4);
    const float red[3] = {1, 0, 0}, blue[3] = {0, 0, 1};
    CToolStack tools;
    for (const float* c : {red, blue}) {
        polyLineTool* t = new polyLineTool(0, 0, c, 1, false, false);
        const TilePoint pts[2] = {{0.4f, 0.4f}, {0.6f, 0.5f}};
        ASSERT_TRUE(t->setPointsAndFlags(2, false, pts, nullptr));
        tools.pushTool(t);
    }
    const std::string text = captureOutput([&](FILE* f) {
        // The colour has 22 characters, three more than are kept, so XYZ must be missing from each
        // stroke attribute.
        CKerfTilePaintToolsRepeater kerf(f, tile->getDisplayTile(), "#00ff00abcdefabcdefXYZ", 0.4f,
                                         0.01f, &tools);
        tile->tessellate(kIdentity, kerf);
    });
    EXPECT_EQ(count(text, "<g>\n"), k);
    EXPECT_EQ(count(text, "</g>\n"), k);
    EXPECT_EQ(count(text, "stroke=\"#00ff00abcdefabcdef\""), k);  // 19 characters kept
    // Each tool is drawn once in each group. With the outline that makes three strokes a copy, and
    // three different colours keep their counts apart.
    EXPECT_EQ(count(text, "stroke=\"#ff0000\""), k);
    EXPECT_EQ(count(text, "stroke=\"#0000ff\""), k);
    // The outline is the display tile grown by the offset, through each
    // copy's matrix: copy 0's outline is the grown tile itself.
    const auto lines = svg_text::polylines(text);
    const std::vector<TilePoint> grown = offsetTileOutline(*tile->getDisplayTile(), 0.01f);
    // The written polyline has one point more than the outline because it returns to its start.
    // Taking lines[0] relies on copy 0 being visited first and on its outline being written before
    // the tools.
    ASSERT_EQ(lines[0].size(), grown.size() + 1);
    EXPECT_NEAR(lines[0][0].h, grown[0].h, 0.006);
}

TEST(InsetOutline, ASevenBySixHundredPointTileIsInsetWhole) {
    // Every edge is filled to its limit, so an output buffer or loop bound smaller than the
    // largest tile would show up here.
    const int total = MAX_TILE_EDGES * MAX_POINTS;
    const std::unique_ptr<CTileGeometry> t =
        testing_support::roundTile(MAX_TILE_EDGES, MAX_POINTS, 0);
    std::vector<TilePoint> out;
    ASSERT_EQ(insetTileOutlinePoints(*t, 0.1f, out), total);
    ASSERT_EQ((int)out.size(), total);
    // Counter-clockwise: a positive distance moves every point inward.
    for (int i = 0; i < total; i += 97) EXPECT_NEAR(std::hypot(out[i].h, out[i].v), 0.9, 1e-3) << i;
    // The sampling can step over the last point, which is the first to be lost if the outline is
    // cut short.
    EXPECT_NEAR(std::hypot(out[total - 1].h, out[total - 1].v), 0.9, 1e-3);
    // An empty record gives nothing.
    std::unique_ptr<CTileGeometry> empty(new CTileGeometry());
    std::memset(empty.get(), 0, sizeof *empty);
    // out still holds the full outline from above, so finding it empty shows that the call clears
    // old points even when it has none to give.
    EXPECT_EQ(insetTileOutlinePoints(*empty, 0.1f, out), 0);
    EXPECT_TRUE(out.empty());
}

TEST(SerpentineGrid, NoPointInsideTheTileKeepsNoneAndTouchesNothing) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    tile->updateTile();
    std::vector<TilePoint> points = {{5, 5}, {6, 6}, {-3, 2}};
    // With no point kept, the array must hold its old values, not half-moved ones.
    EXPECT_EQ(keepPointsInsideTile(tile.get(), points.data(), 3), 0);
    EXPECT_FLOAT_EQ(points[0].h, 5);
    EXPECT_FLOAT_EQ(points[2].h, -3);
    TilePoint c;
    tile->getCopyCentroid(c, 0);
    std::vector<TilePoint> mixed = {{5, 5}, c, {6, 6}, {c.h + 0.01f, c.v}};
    // Kept points move to the front in their old order: slots 1 and 3 end up in 0 and 1. Only the
    // first entries, as many as the returned count, are meaningful afterwards.
    ASSERT_EQ(keepPointsInsideTile(tile.get(), mixed.data(), 4), 2);
    EXPECT_FLOAT_EQ(mixed[0].h, c.h);
    EXPECT_FLOAT_EQ(mixed[1].h, c.h + 0.01f);
}
