// The walk over the shown copies and what is built on it: the same visits
// as the tessellation walk, the refusal of tiles it cannot walk, gathered
// edges shared once, the copy under a point, the convex point test, the
// tool paths per copy, the laser animation's edges, and the outline and
// matrices text.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Assertion.h"
#include "export/ExportRepeaters.h"
#include "draw/hershey_test_support.h"
#include "export/SvgTextChecks.h"
#include "export/TessellationCopies.h"
#include "geometry/CEdgesList.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "platform/DialogScript.h"
#include "support/TestSupport.h"
#include "support/RecordingRepeater.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tile/types/CHeeschTTTT.h"
#include "tools/CToolStack.h"
#include "tools/polyLineTool.h"

using hershey_test::captureOutput;
using svg_text::count;
using testing_support::RecordingRepeater;

namespace {

const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

struct Visit {
    Matrix3x3 m;
    int block, copy;
    float dx, dy;
    const CTileGeometry* geometry;
};

void record(CHeeschBase*, const CTileGeometry* g, const Matrix3x3 m, int block, int copy, float dx,
            float dy, void* data) {
    Visit v;
    for (int k = 0; k < 9; k++) v.m[k] = m[k];
    v.block = block, v.copy = copy, v.dx = dx, v.dy = dy, v.geometry = g;
    static_cast<std::vector<Visit>*>(data)->push_back(v);
}

std::unique_ptr<CHeeschBase> shownTile(int code, float x0 = -0.3f, float y0 = -0.3f,
                                       float x1 = 1.3f, float y1 = 1.3f) {
    std::unique_ptr<CHeeschBase> t(createHeeschTile(code));
    t->computeVisibleTiles(x0, y0, x1, y1, false);
    return t;
}

// A square type whose lattice collapses.
class CZeroLatticeTile : public CHeeschTTTT {
public:
    void getTranslationVectors(float& a, float& b, float& c, float& d) override {
        CHeeschTTTT::getTranslationVectors(a, b, c, d);
        c = d = 0;
    }
};

std::unique_ptr<polyLineTool> stroke(const std::vector<TilePoint>& points, const float rgb[3]) {
    std::unique_ptr<polyLineTool> t(new polyLineTool(0, 0, rgb, 1, false, false));
    EXPECT_TRUE(t->setPointsAndFlags((int)points.size(), false, points.data(), nullptr));
    return t;
}

}  // namespace

TEST(CopyWalk, VisitsWhatTheTessellationWalkVisitsWithTheBlockOffsets) {
    for (int code : {4010, 6010, 3160}) {
        SCOPED_TRACE(code);
        auto tile = shownTile(code);
        RecordingRepeater rec;
        tile->tessellate(kIdentity, rec);
        std::vector<Visit> visits;
        const CTileGeometry* g = &tile->m_displayTile;
        ASSERT_TRUE(visitTessellationCopies(tile.get(), g, record, &visits));
        ASSERT_EQ(visits.size(), rec.visits.size());
        ASSERT_GT(visits.size(), 8u);
        float v[4];
        tile->getTranslationVectors(v[0], v[1], v[2], v[3]);
        for (size_t i = 0; i < visits.size(); i++) {
            EXPECT_EQ(visits[i].block, rec.visits[i].block);
            EXPECT_EQ(visits[i].copy, rec.visits[i].copy);
            EXPECT_EQ(visits[i].geometry, g);
            for (int k = 0; k < 9; k++) EXPECT_FLOAT_EQ(visits[i].m[k], rec.visits[i].m[k]);
            // The matrix is the block's translation times the copy transform.
            Matrix3x3 C;
            tile->getCopyTransform(C, visits[i].copy);
            EXPECT_NEAR(visits[i].m[2], C[2] + visits[i].dx, 1e-4);
            EXPECT_NEAR(visits[i].m[5], C[5] + visits[i].dy, 1e-4);
            int li, lj;
            CHeeschBase::getBlockLatticePosition(visits[i].block, li, lj);
            EXPECT_NEAR(visits[i].dx, li * v[0] + lj * v[2], 1e-5);
        }
    }
    // Only copy 0 of block 0 shown: one visit, no ring.
    auto single = shownTile(4010);
    single->resetToSingleTile();
    std::vector<Visit> visits;
    ASSERT_TRUE(visitTessellationCopies(single.get(), nullptr, record, &visits));
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_EQ(visits[0].block, 0);
    // The last shown number reached in the middle of ring 1: the ring is
    // walked to its end, every shown copy in it visited.
    for (int b = 0; b < kNumTileBlocks; b++)
        for (int c = 0; c < kMaxTileCopies; c++) single->m_tileNumber[b][c] = -1;
    single->m_tileNumber[0][0] = 0;
    single->m_tileNumber[1][0] = 1;
    single->m_tileNumber[8][2] = 2;  // the last block of ring 1
    single->m_tileNumber[9][0] = 3;  // ring 2: never reached
    single->m_lastTileVisible = 1;
    visits.clear();
    visitTessellationCopies(single.get(), nullptr, record, &visits);
    ASSERT_EQ(visits.size(), 3u);
    EXPECT_EQ(visits[2].block, 8);
    EXPECT_EQ(visits[2].copy, 2);
}

TEST(CopyWalk, ATileItCannotWalkIsReportedAndNothingIsVisited) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<CHeeschBase>()> make;
    };
    const Case cases[] = {
        {"nineteen copies",
         [] {
             auto t = shownTile(4010);
             t->m_numTilesNeeded = 19;
             return t;
         }},
        {"a zero lattice vector",
         [] {
             std::unique_ptr<CHeeschBase> t(new CZeroLatticeTile());
             t->resetToSingleTile();
             return t;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto tile = c.make();
        std::vector<Visit> visits;
        tv::CountedChecks checks;
        EXPECT_FALSE(visitTessellationCopies(tile.get(), nullptr, record, &visits));
        EXPECT_GE(checks.failures(), 1);
        EXPECT_TRUE(visits.empty());
        std::unique_ptr<CEdgeLists> edges(gatherTessellationEdges(tile.get(), nullptr));
        EXPECT_EQ(edges->getNumberOfEdges(), 0);
        CToolStack tools;
        std::unique_ptr<CEdgeLists> laser(gatherLaserAnimationEdges(tile.get(), nullptr, &tools));
        EXPECT_EQ(laser->getNumberOfEdges(), 0);
    }
}

TEST(CopyWalk, GatheredEdgesAreSharedOnceAndEveryCopyIsRecorded) {
    for (int code : {4010, 6010, 3160}) {
        SCOPED_TRACE(code);
        auto tile = shownTile(code, 0.2f, 0.2f, 0.9f, 0.9f);
        std::vector<Visit> visits;
        visitTessellationCopies(tile.get(), nullptr, record, &visits);
        std::unique_ptr<CEdgeLists> edges(gatherTessellationEdges(tile.get(), nullptr));
        const int n = tile->m_masterTile.numberEdges;
        // Each copy's edges, minus one for each edge two copies share.
        int shared = 0;
        for (int e = 0; e < edges->getNumberOfEdges(); e++)
            if (edges->getEdgeRecord(e)->adjacentBlock[1] != -1) shared++;
        EXPECT_GT(shared, 0);
        EXPECT_EQ(edges->getNumberOfEdges() + shared, (int)visits.size() * n);
        EXPECT_EQ(edges->getNumberOfBlocks(), std::min((int)visits.size(), MAX_EDGE_BLOCKS));
    }
}

TEST(CopyWalk, TheCopyUnderAPointIsFoundInBlockAndCopyOrder) {
    auto tile = shownTile(4010);
    float v[4];
    tile->getTranslationVectors(v[0], v[1], v[2], v[3]);
    // The centre of every copy of the first 121 blocks is found as that copy.
    int checked = 0;
    for (int b = 0; b < 121; b += 7) {
        for (int c = 0; c < tile->m_numTilesNeeded; c++) {
            TilePoint centre;
            tile->getCopyCentroid(centre, c);
            int i, j;
            CHeeschBase::getBlockLatticePosition(b, i, j);
            int block = -1, copy = -1;
            ASSERT_TRUE(findCopyAtPoint(tile.get(), centre.h + i * v[0] + j * v[2],
                                        centre.v + i * v[1] + j * v[3], &block, &copy));
            EXPECT_EQ(block, b);
            EXPECT_EQ(copy, c);
            checked++;
        }
    }
    EXPECT_GT(checked, 20);
    // A shared vertex of copies goes to the first in block and copy order;
    // the key tile's first vertex is on copy 0 of block 0.
    const TilePoint corner = tile->m_masterTile.edges[0][0];
    int block = -1, copy = -1;
    ASSERT_TRUE(findCopyAtPoint(tile.get(), corner.h, corner.v, &block, &copy));
    EXPECT_EQ(block, 0);
    EXPECT_EQ(copy, 0);
    // Ring 6 lies beyond the search even where copies are shown.
    TilePoint centre;
    tile->getCopyCentroid(centre, 0);
    int i, j;
    CHeeschBase::getBlockLatticePosition(121, i, j);
    EXPECT_FALSE(findCopyAtPoint(tile.get(), centre.h + i * v[0] + j * v[2],
                                 centre.v + i * v[1] + j * v[3], &block, &copy));
}

TEST(CopyWalk, ThePointTestTakesEitherOrientationAndItsBoundary) {
    const TilePoint ccw[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const TilePoint cw[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    struct Case {
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        {0.5f, 0.5f, true},  {0, 0.5f, true},  // on the closing edge of both orders
        {0.5f, 0, true},     {1, 1, true},     // an edge and a vertex
        {1.5f, 0.5f, false}, {0.5f, -0.01f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pointInConvexPolygon(ccw, 4, c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(pointInConvexPolygon(cw, 4, c.x, c.y), c.inside) << c.x << "," << c.y;
    }
    // Inside the bounding box but outside a triangle.
    const TilePoint tri[3] = {{0, 0}, {1, 0}, {0, 1}};
    EXPECT_FALSE(pointInConvexPolygon(tri, 3, 0.9f, 0.9f));
    EXPECT_TRUE(pointInConvexPolygon(tri, 3, 0.5f, 0.5f));
    EXPECT_FALSE(pointInConvexPolygon(tri, 0, 0, 0));
}

TEST(CopyWalk, ToolPathsAreWrittenOncePerCopyOrOnceForTheKeyTile) {
    auto tile = shownTile(4010);
    std::vector<Visit> visits;
    visitTessellationCopies(tile.get(), nullptr, record, &visits);
    const float red[3] = {1, 0, 0}, blue[3] = {0, 0, 1};
    CToolStack tools;
    tools.pushTool(stroke({{0.4f, 0.4f}, {0.6f, 0.6f}}, red).release());
    tools.pushTool(stroke({{0.4f, 0.6f}, {0.6f, 0.4f}}, blue).release());
    const Matrix3x3 base = {100, 0, 0, 0, 100, 0, 0, 0, 1};
    const std::string all = captureOutput([&](FILE* f) {
        writeToolPathsSvg(tile.get(), nullptr, &tools, base, f, "#123456", "#abcdef", 1, false);
    });
    EXPECT_EQ(count(all, "<polyline"), 2 * (int)visits.size());
    EXPECT_EQ(count(all, "#123456"), (int)visits.size());
    EXPECT_EQ(count(all, "#abcdef"), (int)visits.size());  // the blue tool's alternate
    const std::string key = captureOutput([&](FILE* f) {
        writeToolPathsSvg(tile.get(), nullptr, &tools, base, f, "#123456", "#abcdef", 1, true);
    });
    const auto lines = svg_text::polylines(key);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0][0].h, 40);
    EXPECT_FLOAT_EQ(lines[0][1].v, 60);
    // Colour texts keep 15 characters.
    const std::string longColour = captureOutput([&](FILE* f) {
        writeToolPathsSvg(tile.get(), nullptr, &tools, base, f, "#0123456789abcdefXYZ", "b", 1,
                          true);
    });
    EXPECT_EQ(count(longColour, "\"#0123456789abcd\""), 1);
}

TEST(CopyWalk, TheLaserAnimationTakesArtTileEdgesAndMirroredArt) {
    const float red[3] = {0.2f, 0.3f, 0.4f};
    for (int code : {4010, 3160}) {
        SCOPED_TRACE(code);
        auto tile = shownTile(code, 0.2f, 0.2f, 0.9f, 0.9f);
        std::vector<Visit> visits;
        visitTessellationCopies(tile.get(), nullptr, record, &visits);
        CToolStack tools;
        tools.pushTool(stroke({{0.45f, 0.45f}, {0.5f, 0.55f}, {0.55f, 0.45f}}, red).release());
        std::unique_ptr<CEdgeLists> edges(
            gatherLaserAnimationEdges(tile.get(), &tile->m_masterTile, &tools));
        std::unique_ptr<CEdgeLists> tileEdges(gatherTessellationEdges(tile.get(), nullptr));
        int art = 0, blue = 0;
        for (int e = 0; e < edges->getNumberOfEdges(); e++) {
            float c[3];
            edges->getEdgeColor(c, e);
            const CEdgeRecord* r = edges->getEdgeRecord(e);
            if (c[2] == 1 && c[0] == 0) {
                blue++;
                EXPECT_EQ(r->lineWidth, 2);
            } else {
                art++;
                EXPECT_EQ(r->lineWidth, 1);
            }
        }
        const int copies = (int)visits.size();
        EXPECT_EQ(art, tile->getNumberMirrors() ? 2 * copies : copies);
        EXPECT_EQ(blue, tileEdges->getNumberOfEdges());
    }
}

TEST(CopyWalk, TheOutlineAndMatricesTextHoldEveryPointAndTheFlippedMatrices) {
    auto tile = shownTile(4010);
    // A key tile of N points: N + 2 lines.
    tile->m_masterTile.edges[0][0] = TilePoint{0.25f, 0.1f};
    int total = 0;
    for (int e = 0; e < tile->m_masterTile.numberEdges; e++)
        total += tile->m_masterTile.edgePointCount[e];
    const std::string outline =
        captureOutput([&](FILE* f) { writeTileOutlineText(f, tile.get()); });
    const auto lines = svg_text::lines(outline);
    ASSERT_EQ(lines.size(), (size_t)total + 3);  // the last "line" is empty
    EXPECT_EQ(lines[0], std::to_string(total));
    EXPECT_EQ(lines[1], "  0.25000   0.90000");
    EXPECT_EQ(lines[total + 1], lines[1]);
    EXPECT_EQ(lines.back(), "");

    // A copy transform with a tiny entry is written as 0; the matrix is
    // F C F with F the y flip.
    const Matrix3x3 c1 = {0, -1, 0.5f, 1, -3e-7f, 0.25f, 0, 0, 1};
    tile->setCopyMatrix(c1, 1);
    const std::string text = captureOutput([&](FILE* f) { writeCopyMatricesText(f, tile.get()); });
    const auto m = svg_text::lines(text);
    ASSERT_GE(m.size(), 2u + 4 * 4);
    EXPECT_EQ(m[0], "");
    EXPECT_EQ(m[1], std::to_string(tile->m_numTilesNeeded));
    // Copy 1 starts after copy 0's three rows and empty line.
    EXPECT_EQ(m[6], " 0.00000  1.00000 -0.50000 ");
    EXPECT_EQ(m[7], "-1.00000  0.00000  0.75000 ");  // -3e-7 written as 0
    EXPECT_EQ(m[8], " 0.00000  0.00000  1.00000 ");
    EXPECT_EQ(m[9], "");
}

TEST(CopyWalk, TheOutlineTextExportWritesBothPartsWholeOrSaysWhy) {
    using platform::Answer;
    using platform::DialogScript;
    testing_support::ScriptedDialogs scripted;
    auto tile = shownTile(4010);
    const std::string path = testing_support::tempPath("outline.txt");
    DialogScript::push(Answer::Ok, path);
    EXPECT_EQ(exportTileOutlineText(tile.get()), 1);
    const std::string want = captureOutput([&](FILE* f) {
        writeTileOutlineText(f, tile.get());
        writeCopyMatricesText(f, tile.get());
    });
    EXPECT_EQ(testing_support::readWholeFile(path), want);
    // Cancelled: nothing asked of the file, nothing said.
    DialogScript::push(Answer::Cancel);
    EXPECT_EQ(exportTileOutlineText(tile.get()), 0);
    // A folder that is not there: a message naming the file.
    const std::string missing = testing_support::tempPath("no_folder/outline.txt");
    DialogScript::push(Answer::Ok, missing);
    EXPECT_EQ(exportTileOutlineText(tile.get()), 0);
    int messages = 0;
    for (const auto& r : DialogScript::log())
        if (r.kind == "message") {
            messages++;
            EXPECT_NE(r.text.find(missing), std::string::npos);
        }
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(exportTileOutlineText(nullptr), 0);
}
