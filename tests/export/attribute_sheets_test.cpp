// The attribute sheets: valid SVG 1.1 that renders for square, hexagon and
// mirror types, with and without morph lists and the pieces flag; read back,
// with the flag every morphed edge is stroked once, without it every piece
// is its own closed outline (so shared edges twice); the stroke width in
// points; pages of at least 4 x 4 inches without the fit comment.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/DataFolder.h"
#include "export/ExportRepeaters.h"
#include "draw/hershey_test_support.h"
#include "export/AttributeLaserSheets.h"
#include "export/LaserLayoutFixture.h"
#include "export/SvgEdgeLists.h"
#include "export/SvgTextChecks.h"
#include "tile/CMorphEdgeLists.h"
#include "support/RecordingRepeater.h"
#include "support/SvgChecks.h"
#include "support/TestSupport.h"
#include "tile/CTessAttributeTable.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/OvalTools.h"
#include "tools/polyLineTool.h"

using svg_text::count;

namespace {

using laser_layout::kIdentity;

// Adds a circle tool to the shared layout and wraps the two attribute writers, so that the tests
// vary only the path and the flag. Both writers get the same 3 by 3 inch material and a stroke of
// 1 point. Only writePieces passes the morph lists, and only writeTiles passes the circle.
struct AttributeLayout : laser_layout::Layout {
    // Owned here and lent to writeTiles as a raw pointer, so it has to outlive the call.
    std::unique_ptr<OvalFillStrokePolyTool> circle;

    // A square material and table values without zeroes: visits 0, 1, 2, 3 get 1, 2, 3, 1, so each
    // visited copy carries a value.
    explicit AttributeLayout(int code) : Layout(code, 1, false) {
        static const float kRed[3] = {1, 0, 0};
        TilePoint c;
        tile->getCopyCentroid(c, 0);
        // Opposite corners 0.05 either side of the key copy's centroid make a circle 0.1 tile
        // units across.
        circle.reset(new OvalFillStrokePolyTool(c.h - 0.05f, c.v - 0.05f, true, true, kRed, kRed, 1, false, false));
        circle->setP2(c.h + 0.05f, c.v + 0.05f);
    }
    bool writePieces(const std::string& path, int flag) {
        return writeAttributeLaserSheet(kIdentity, tile.get(), &drawing, path.c_str(), 1, x0, y0, x1, y1,
                                        3, 3, 1, nullptr, &table, flag, &morph, nullptr, nullptr,
                                        nullptr, nullptr);
    }
    bool writeTiles(const std::string& path, int flag) {
        return writeTileAttributeLaserSheet(kIdentity, tile.get(), &drawing, path.c_str(), 1, x0, y0,
                                            x1, y1, 3, 3, 1, nullptr, &table, flag, circle.get());
    }
};

// The threshold is low because the sheets are mostly thin lines: a 2000 unit page renders 400
// pixels wide, and a 6.944 unit stroke is then about 1.4 pixels.
void expectValidAndRendered(const std::string& path) { laser_layout::expectValidAndRendered(path, 20); }

// A new fixture object is made for each test, with m_fonts constructed before SetUp sets the data
// folder and destroyed after the test body.
class AttributeSheets : public ::testing::Test {
protected:
    void SetUp() override { setDataFolder(hershey_test::kBuildDataFolder.c_str()); }
    hershey_test::ScopedHersheyState m_fonts;
};

}  // namespace

TEST_F(AttributeSheets, EverySheetIsValidAndRenders) {
    for (int code : {4010, 6010, 3160}) {
        AttributeLayout s(code);
        for (int flag : {0, 1}) {
            SCOPED_TRACE(std::to_string(code) + " flag " + std::to_string(flag));
            // Code and flag are both in the name, so no combination overwrites another's sheet or
            // the PNG rendered next to it.
            const std::string a = testing_support::tempPath("attr_" + std::to_string(code) + "_" + std::to_string(flag) + ".svg");
            const std::string b = testing_support::tempPath("tileattr_" + std::to_string(code) + "_" + std::to_string(flag) + ".svg");
            ASSERT_TRUE(s.writePieces(a, flag));
            ASSERT_TRUE(s.writeTiles(b, flag));
            for (const std::string& path : {a, b}) {
                // A fatal failure inside this helper returns only from the helper; the checks
                // below still run.
                expectValidAndRendered(path);
                const std::string text = testing_support::readWholeFile(path);
                // At 500 units per inch the material is 1500 units each way, so 2000 shows the 4
                // inch minimum at work.
                EXPECT_NE(text.find("viewBox=\" 0 0 2000 2000\""), std::string::npos);
                EXPECT_EQ(text.find("x_scale"), std::string::npos);
            }
        }
    }
}

TEST_F(AttributeSheets, SharedEdgesOnceWithThePiecesFlagTwiceWithout) {
    AttributeLayout s(4010);
    const int edges = s.morph.getNumberOfEdges();
    const int interior = s.morph.newInteriorEdgeLists()->getNumberOfEdges();
    const int blocks = s.morph.getNumberOfBlocks();
    // Without interior edges the two modes would give the same total, and the test could not tell
    // them apart.
    ASSERT_GT(interior, 0);
    ASSERT_GT(blocks, 1);

    const std::string once = testing_support::tempPath("attr_once.svg");
    ASSERT_TRUE(s.writePieces(once, 1));
    std::string text = testing_support::readWholeFile(once);
    EXPECT_EQ(count(text, "stroke=\"#000000\""), edges);
    // One point is 0.0138888 inch: 6.944 units.
    EXPECT_NE(text.find("stroke-width=\"6.9"), std::string::npos);

    const std::string pieces = testing_support::tempPath("attr_pieces.svg");
    ASSERT_TRUE(s.writePieces(pieces, 0));
    text = testing_support::readWholeFile(pieces);
    // Each piece closed, and its straight edges each one outline point:
    // the outlines together hold every shared edge twice.
    int outlinePoints = 0, closed = 0;
    for (size_t at = text.find("<path d=\"M"); at != std::string::npos; at = text.find("<path d=\"M", at + 1)) {
        const size_t st = text.find("stroke=\"", at) + 8;
        if (text.substr(st, 7) != "#000000") continue;
        // The data up to the closing z has one comma per point, so counting commas counts points.
        const std::string data = text.substr(at, text.find('z', at) - at);
        outlinePoints += (int)std::count(data.begin(), data.end(), ',');
        closed++;
    }
    EXPECT_EQ(closed, blocks);
    // For example, two squares sharing a side have 7 edges, 1 of them interior: 2 * 1 + 6 = 8
    // points, 4 for each outline.
    EXPECT_EQ(outlinePoints, 2 * interior + (edges - interior));
}

// Scattered cut copies make many separate exterior chains: every one is
// written, however many there are.
TEST_F(AttributeSheets, EveryExteriorChainIsWritten) {
    AttributeLayout s(4010);
    // Widening the window by 3 units on each side brings in more copies; it must come before the
    // tessellation that records them.
    s.tile->computeVisibleTiles(s.x0 - 3, s.y0 - 3, s.x1 + 3, s.y1 + 3, true);
    testing_support::RecordingRepeater rec;
    s.tile->tessellate(kIdentity, rec);
    // Clears the values the layout's constructor set, which would otherwise leave the copies
    // between the chosen ones filled.
    s.table.fill(0);
    // Visits 0, 3, 6 and so on get the value 2, and the rest stay 0.
    for (size_t i = 0; i < rec.visits.size(); i += 3) s.table.setAttribute(rec.visits[i].block, rec.visits[i].copy, 2);
    CEdgeLists edges;
    CTileGenEdgeListRepeater collect(&edges, &s.table, false);
    s.tile->tessellate(kIdentity, collect);
    std::vector<TilePoint> points;
    std::vector<int> chainEnds;
    // The expected number of chains comes from chainEnds, computed from the same tile and table
    // that writeTiles is given below.
    orderOutsideEdges(edges, points, false, false, nullptr, &chainEnds);
    // Makes sure the layout really is scattered, so that a limit on the number of chains would
    // show.
    ASSERT_GT(chainEnds.size(), 10u);

    const std::string path = testing_support::tempPath("tileattr_chains.svg");
    ASSERT_TRUE(s.writeTiles(path, 0));
    const std::string text = testing_support::readWholeFile(path);
    EXPECT_EQ(count(text, "stroke=\"#ff00ff\""), (int)chainEnds.size());
    laser_layout::expectValidAndRendered(path, 20);
}
