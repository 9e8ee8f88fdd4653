// The bordered sheet and its morph value companion: valid SVG 1.1 that
// renders, for square, hexagon and mirror types with and without a table,
// morph lists and a dovetail border tool; the border polygon's points and
// tabs, and no polygon for the two corners alone (the laser-cut screen's
// case: a closed line along the material's edge would be cut); every point
// on the page, which holds the material and, beside it, the copy of the
// tessellation and the half-size sample, so that nothing but the pieces is
// cut on the material; the dovetail's grown cut paths kept to the material;
// no pieces without morph lists; one dovetail on the first two-point
// morphed edge; a failed write keeps the old file.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/DataFolder.h"
#include "export/ExportRepeaters.h"
#include "draw/hershey_test_support.h"
#include "export/BorderedLaserSheet.h"
#include "export/LaserLayoutFixture.h"
#include "export/SvgTextChecks.h"
#include "geometry/CEdgesList.h"
#include "tile/CMorphEdgeLists.h"
#include "platform/DialogScript.h"
#include "support/RecordingRepeater.h"
#include "support/SvgChecks.h"
#include "support/TestSupport.h"
#include "tile/CTessAttributeTable.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/ClosedShapeTools.h"
#include "tools/CToolStack.h"
#include "tools/polyLineTool.h"

using svg_text::count;

namespace {

using laser_layout::kIdentity;

bool same(const TilePoint& a, const TilePoint& b) {
    return std::fabs(a.h - b.h) < 1e-4f && std::fabs(a.v - b.v) < 1e-4f;
}

// The screen's border points: the material's lower corners.
struct Bordered : laser_layout::Layout {
    explicit Bordered(int code) : Layout(code, 1, true) {}
    bool write(const std::string& path, bool withTable, bool withMorph, float W, float H,
               float stroke = 10) {
        const TilePoint corners[2] = {{x0, y0}, {x1, y0}};
        return writeBorderedLaserSheet(kIdentity, tile.get(), &drawing, path.c_str(), 1, x0, y0, x1,
                                       y1, W, H, stroke, &borderTools, "Tile 3",
                                       withTable ? &table : nullptr, corners, 2,
                                       withMorph ? &morph : nullptr);
    }
    bool writeMorph(const std::string& path, bool withTable, float W, float H, float stroke = 10) {
        return writeMorphLabelSheet(kIdentity, path.c_str(), x0, y0, x1, y1, W, H, stroke, &morph,
                                    tile.get(), &drawing, withTable ? &table : nullptr, &borderTools);
    }
};

void expectValidAndRendered(const std::string& path) { laser_layout::expectValidAndRendered(path, 20); }

// The page at least the material (materialW x materialH units) and every
// point drawn on it.
void expectEverythingOnThePage(const std::string& text, float materialW, float materialH) {
    float w = 0, h = 0;
    ASSERT_TRUE(svg_text::pageSize(text, w, h));
    EXPECT_GE(w, materialW);
    EXPECT_GE(h, materialH);
    int off = 0;
    for (const TilePoint& p : svg_text::allPoints(text)) off += p.h < -0.005f || p.v < -0.005f || p.h > w + 0.005f || p.v > h + 0.005f;
    EXPECT_EQ(off, 0) << "points off the " << w << " x " << h << " page";
}

// The boxes of the closed polylines of a colour, in sheet units.
std::vector<std::array<float, 4>> boxesOf(const std::string& text, const std::string& colour) {
    std::vector<std::array<float, 4>> out;
    size_t at = 0;
    for (const auto& line : svg_text::polylines(text)) {
        at = text.find("<polyline", at);
        const size_t s = text.find("stroke=\"", at) + 8;
        const bool wanted = text.substr(s, text.find('"', s) - s) == colour;
        at++;
        if (!wanted || line.empty()) continue;
        std::array<float, 4> b = {1e9f, 1e9f, -1e9f, -1e9f};
        for (const TilePoint& p : line)
            b = {std::min(b[0], p.h), std::min(b[1], p.v), std::max(b[2], p.h), std::max(b[3], p.v)};
        out.push_back(b);
    }
    return out;
}

class BorderedSheet : public ::testing::Test {
protected:
    void SetUp() override { setDataFolder(hershey_test::kBuildDataFolder.c_str()); }
    hershey_test::ScopedHersheyState m_fonts;
};

}  // namespace

TEST(BorderPolygon, FewerThanThreePointsMakeNoPolygon) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    CEdgeLists edges;
    const TilePoint corners[2] = {{-1, -2}, {5, -2}};
    for (int n : {0, 1, 2})
        for (CHeeschBase* t : {tile.get(), (CHeeschBase*)nullptr}) {
            std::vector<TilePoint> out(7, TilePoint{9, 9});
            EXPECT_EQ(buildBorderPolygon(&edges, out, corners, n, t), 0) << n;
            EXPECT_TRUE(out.empty()) << n;
        }
}

TEST(BorderPolygon, EdgesCornersAndTwoHalfSizeTabs) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    tile->updateTile();
    CEdgeLists edges;
    const int e = edges.createNewEdge();
    for (const TilePoint& p : {TilePoint{0, 0}, TilePoint{0.5f, 0.2f}, TilePoint{1, 0}})
        edges.AddPointToEdge(p.h, p.v, 0, e);
    const TilePoint border[4] = {{0, 0}, {1, 0}, {4, 0}, {4, -3}};

    // Without a tile: the edge from P0 to P1, then the corners.
    std::vector<TilePoint> out;
    ASSERT_EQ(buildBorderPolygon(&edges, out, border, 4, nullptr), 5);
    const TilePoint plain[5] = {{0, 0}, {0.5f, 0.2f}, {1, 0}, {4, 0}, {4, -3}};
    for (int i = 0; i < 5; i++) EXPECT_TRUE(same(out[i], plain[i])) << i;

    // With a tile: the runs of the display outline, halved and turned.
    TilePoint run1[300], run2[300];
    const int n1 = tile->getDisplayOutlineRun(1, 3, true, run1, 300);
    const int n2 = tile->getDisplayOutlineRun(3, 1, true, run2, 300);
    ASSERT_GT(n1, 1);
    ASSERT_GT(n2, 1);
    const int n = buildBorderPolygon(&edges, out, border, 4, tile.get());
    ASSERT_EQ(n, 3 + n1 + 2 + n2);
    ASSERT_EQ((int)out.size(), n);
    for (int i = 0; i < 3; i++) EXPECT_TRUE(same(out[i], plain[i])) << i;
    // First tab: (x, y) -> (-y/2, x/2), its first point 0.35 of the free
    // length along P1 -> P2 (length 3, unit (1, 0)).
    const float c1 = 0.5f * std::hypot(run1[n1 - 1].h - run1[0].h, run1[n1 - 1].v - run1[0].v);
    const TilePoint start1{1 + 0.35f * (3 - c1), 0};
    for (int i = 0; i < n1; i++) {
        const TilePoint want{start1.h + (-0.5f * run1[i].v + 0.5f * run1[0].v),
                             start1.v + (0.5f * run1[i].h - 0.5f * run1[0].h)};
        EXPECT_TRUE(same(out[3 + i], want)) << i;
    }
    EXPECT_TRUE(same(out[3 + n1], border[2]));
    EXPECT_TRUE(same(out[4 + n1], border[3]));
    // Second tab: a half turn, its first point 0.65 of the same free length
    // from P3 towards P0 (unit (-0.8, 0.6)).
    const TilePoint start2{4 - 0.8f * 0.65f * (3 - c1), -3 + 0.6f * 0.65f * (3 - c1)};
    for (int i = 0; i < n2; i++) {
        const TilePoint want{start2.h - 0.5f * (run2[i].h - run2[0].h),
                             start2.v - 0.5f * (run2[i].v - run2[0].v)};
        EXPECT_TRUE(same(out[5 + n1 + i], want)) << i;
    }
}

TEST_F(BorderedSheet, EverySheetIsValidAndRenders) {
    for (int code : {4010, 6010, 3160}) {
        Bordered s(code);
        for (bool table : {false, true})
            for (bool morph : {false, true}) {
                const std::string name = std::to_string(code) + (table ? "_table" : "") + (morph ? "_morph" : "");
                SCOPED_TRACE(name);
                const std::string path = testing_support::tempPath("bordered_" + name + ".svg");
                ASSERT_TRUE(s.write(path, table, morph, 6, 3));
                expectValidAndRendered(path);
                const std::string text = testing_support::readWholeFile(path);
                expectEverythingOnThePage(text, 3000, 1500);
                // Block outlines only with morph lists, each piece cut once:
                // neither the patch's outline (which the pieces' outlines
                // hold) nor, for the two corners alone, a border polygon.
                const int black = count(text, "stroke=\"#000000\"");
                EXPECT_EQ(black, morph ? s.morph.getNumberOfBlocks() : 0);
                if (morph) {
                    const std::string morphPath = morphLabelSheetName(path);
                    ASSERT_TRUE(s.writeMorph(morphPath, table, 6, 3));
                    expectValidAndRendered(morphPath);
                }
            }
    }
}

// With morph lists the pieces are cut on the material in black; the copy of
// the tessellation, its outlines grown by the kerf in blue, and the
// half-size sample stand beside it (right of 500 W), never over the pieces.
// The dovetail border's cut paths, grown by the kerf, stay on the material.
TEST_F(BorderedSheet, OnlyThePiecesAreCutOnTheMaterial) {
    for (bool table : {false, true}) {
        SCOPED_TRACE(table ? "table" : "no table");
        Bordered s(4010);
        const std::string path = testing_support::tempPath(std::string("bordered_beside") + (table ? "_t" : "") + ".svg");
        ASSERT_TRUE(s.write(path, table, true, 6, 3, 0.4f));
        const std::string text = testing_support::readWholeFile(path);
        expectEverythingOnThePage(text, 3000, 1500);
        const auto copies = boxesOf(text, "#0000ff");
        ASSERT_FALSE(copies.empty());
        for (const auto& b : copies) EXPECT_GT(b[0], 3000) << b[0];
        // The half-size sample: the one magenta outline, right of the material.
        const auto samples = boxesOf(text, "#ff00ff");
        ASSERT_EQ(samples.size(), 1u);
        EXPECT_GT(samples[0][0], 3000);
    }
}

// A dovetail border on the material's whole rectangle: its cut paths lie
// on the material's edges, and their kerf-grown copies ("#ff00ff" paths)
// keep to the material, cut where it ends.
TEST_F(BorderedSheet, DovetailCutsKeepToTheMaterial) {
    Bordered s(4010);
    static const float kBlack[3] = {0, 0, 0}, kRed[3] = {1, 0, 0};
    s.borderTools.clearTools();
    auto* dove = new strokeDoveTailRectTool(s.x0, s.y0, true, false, kBlack, kRed, 1, false, false);
    dove->setP2(s.x1, s.y1);
    s.borderTools.pushTool(dove);
    const std::string path = testing_support::tempPath("bordered_dovetail.svg");
    ASSERT_TRUE(s.write(path, true, true, 3, 3, 0.4f));
    const std::string text = testing_support::readWholeFile(path);
    expectEverythingOnThePage(text, 1500, 1500);
    int grown = 0;
    for (size_t at = text.find("<path"); at != std::string::npos; at = text.find("<path", at + 1)) {
        const std::string element = text.substr(at, text.find("/>", at) - at);
        if (element.find("stroke=\"#ff00ff\"") == std::string::npos) continue;
        grown++;
        for (const TilePoint& p : svg_text::allPoints(element)) {
            EXPECT_GE(p.h, -0.005f);
            EXPECT_LE(p.h, 1500.005f);
            EXPECT_GE(p.v, -0.005f);
            EXPECT_LE(p.v, 1500.005f);
        }
    }
    EXPECT_EQ(grown, 3);
}

TEST_F(BorderedSheet, MorphValueSheetHoldsEdgesValuesAndOneDovetail) {
    Bordered s(4010);
    const std::string path = testing_support::tempPath("values_morph.svg");
    ASSERT_TRUE(s.writeMorph(path, false, 6, 3));
    const std::string text = testing_support::readWholeFile(path);
    const int edges = s.morph.getNumberOfEdges();
    ASSERT_GT(edges, 2);
    EXPECT_EQ(count(text, "stroke=\"#0000ff\""), edges);
    EXPECT_EQ(count(text, "font-family =\"Times\""), edges);
    // The square's edges are straight: the first gets the only dovetail.
    EXPECT_EQ(count(text, "stroke=\"#000000\""), 1);
    // The border tool through the material fit.
    EXPECT_GE(count(text, "#00ffff"), 1);
    EXPECT_NE(text.find("viewBox=\" 0 0 3000 1500\""), std::string::npos);
    EXPECT_EQ(morphLabelSheetName("/tmp/sheet.svg"), "/tmp/sheet_morph.svg");
}

TEST_F(BorderedSheet, AFailedWriteKeepsTheOldFile) {
    platform::DialogScript::enable();
    platform::DialogScript::clear();
    const std::string path = testing_support::tempPath("bordered_kept.svg");
    testing_support::writeWholeFile(path, "old sheet");
    EXPECT_FALSE(writeBorderedLaserSheet(kIdentity, nullptr, nullptr, path.c_str(), 1, 0, 0, 1, 1, 1,
                                         1, 1, nullptr, nullptr, nullptr, nullptr, 0, nullptr));
    EXPECT_FALSE(writeMorphLabelSheet(kIdentity, path.c_str(), 0, 0, 1, 1, 1, 1, 1, nullptr, nullptr,
                                      nullptr, nullptr, nullptr));
    EXPECT_EQ(testing_support::readWholeFile(path), "old sheet");
    EXPECT_EQ(platform::DialogScript::log().size(), 2u);
    platform::DialogScript::clear();
}
