// The drawing repeaters under the tessellation walk: what reaches the
// window (pixels read back) and what OpenGL is asked to draw (feedback).
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ViewMapping.h"
#include "draw/TileRepeats.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "base/CRectF.h"
#include "support/GLTestWindow.h"
#include "support/RecordingRepeater.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

using namespace testing_support;

namespace {

using Visit = RepeaterVisit;
using Recorder = RecordingRepeater;

// Reads the matrix as two rows of three, with the translation in m[2] and m[5]. A translation by
// (0.1, -0.05) takes (0.4, 0.4) to (0.5, 0.35).
TilePoint apply(const Matrix3x3 m, const TilePoint& p) {
    return TilePoint{m[0] * p.h + m[1] * p.v + m[2], m[3] * p.h + m[4] * p.v + m[5]};
}

// Allocates for the largest outline a tile can have, then shrinks to the count the call returns,
// so size() is the real number of points and callers can wrap indices with it.
std::vector<TilePoint> displayOutline(CHeeschBase& tile) {
    std::vector<TilePoint> out(MAX_TILE_EDGES * MAX_POINTS);
    out.resize(tile.getDisplayOutline(true, out.data(), (int)out.size()));
    return out;
}

// Returns null when the factory yields no tile, so each test asserts the result before using it.
// Otherwise the tile has already been through updateTile.
std::unique_ptr<CHeeschBase> makeTile(int code) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(code));
    if (tile) tile->updateTile();
    return tile;
}

// Projects p onto the line through a and b and clamps the parameter to 0..1, so a point beyond an
// end is measured to that end. For a = (0, 0), b = (1, 0), p = (2, 1), t goes from 2 to 1 and the
// distance is about 1.41. A segment of zero length keeps t = 0 and measures to a.
float segmentDistance(const TilePoint& p, const TilePoint& a, const TilePoint& b) {
    const float dh = b.h - a.h, dv = b.v - a.v;
    const float len2 = dh * dh + dv * dv;
    float t = len2 > 0 ? ((p.h - a.h) * dh + (p.v - a.v) * dv) / len2 : 0;
    t = std::max(0.0f, std::min(1.0f, t));
    return std::hypot(a.h + t * dh - p.h, a.v + t * dv - p.v);
}

// Distance of p from the closed polyline.
float outlineDistance(const TilePoint& p, const std::vector<TilePoint>& loop) {
    // An empty loop leaves this large start value, which reads as "far from everything" in the
    // comparisons that use it.
    float d = 1e9f;
    for (size_t k = 0; k < loop.size(); k++)
        d = std::min(d, segmentDistance(p, loop[k], loop[(k + 1) % loop.size()]));
    return d;
}

// Compares red, green and blue only; alpha is ignored. The tolerance allows for rounding of the
// colours that come back through feedback.
bool sameColour(const FeedbackVertex& v, float r, float g, float b) {
    return std::fabs(v.r - r) < 0.01f && std::fabs(v.g - g) < 0.01f && std::fabs(v.b - b) < 0.01f;
}

// Demands more than 4 pixels of margin on each side, so a point on the window's rim counts as
// outside and is not probed.
bool inWindow(const TilePoint& p) {
    int px = 0, py = 0;
    worldToPixel(p.h, p.v, &px, &py);
    return px > 4 && py > 4 && px < GLTestWindow::kWidth - 4 && py < GLTestWindow::kHeight - 4;
}

class TileRepeaters : public GLTest {
protected:
    Matrix3x3 identity;
    void SetUp() override {
        // The base fixture is set up first, before the test adds its own state.
        GLTest::SetUp();
        setIdentity(identity);
    }
};

// ---- CTileDrawRepeater ---------------------------------------------------------

// The default repeater draws the outline of every visited copy where the
// walk places it, in the tile's border colour, and nothing inside.
TEST_F(TileRepeaters, DrawRepeaterOutlinesEveryCopyOfTheWalk) {
    auto tile = makeTile(4040);
    ASSERT_TRUE(tile);
    const float red[3] = {1, 0, 0};
    tile->setBorderColor(red);
    tile->setBorderThickness(3);
    tile->computeVisibleTiles(-0.2f, -0.1f, 1.2f, 1.1f, false);
    // Records the matrix, block and copy of each visit. The drawing repeater then walks the same
    // tile with the same start matrix, so these visits say where its outlines must appear.
    Recorder rec;
    tile->tessellate(identity, rec);
    ASSERT_GT(rec.visits.size(), 8u);

    CTileDrawRepeater draw;
    tile->tessellate(identity, draw);
    expectDrawingConventions("CTileDrawRepeater");
    // The pixels are fetched once the walk has drawn; the worldPixel checks below depend on this
    // order.
    readBack();

    const std::vector<TilePoint> outline = displayOutline(*tile);
    const RGB redPixel{255, 0, 0};
    int checked = 0;
    for (const Visit& v : rec.visits) {
        for (size_t k = 0; k < outline.size(); k++) {
            const TilePoint a = apply(v.m, outline[k]);
            const TilePoint b = apply(v.m, outline[(k + 1) % outline.size()]);
            // Probes the middle of each segment, as far as possible from the joints where
            // neighbouring segments meet.
            const TilePoint mid{(a.h + b.h) / 2, (a.v + b.v) / 2};
            if (!inWindow(mid)) continue;
            EXPECT_EQ(worldPixel(mid.h, mid.v), redPixel)
                << "block " << v.block << " copy " << v.copy << " segment " << k;
            checked++;
        }
        // Averages the outline points in the tile's own coordinates and places the result
        // afterwards. The mapping is affine, so this equals averaging the placed points. The check
        // relies on the average lying inside the tile, clear of its border.
        TilePoint centre{0, 0};
        for (const TilePoint& p : outline) {
            centre.h += p.h / outline.size();
            centre.v += p.v / outline.size();
        }
        centre = apply(v.m, centre);
        if (inWindow(centre)) {
            EXPECT_EQ(worldPixel(centre.h, centre.v), kWhite);
        }
    }
    // Segments outside the window are skipped silently, so without this count the test could pass
    // having probed nothing.
    EXPECT_GT(checked, 40);
}

TEST_F(TileRepeaters, DrawRepeaterForBlockZeroOnlyLeavesTheOtherBlocksOut) {
    auto tile = makeTile(4040);
    ASSERT_TRUE(tile);
    const float red[3] = {1, 0, 0};
    tile->setBorderColor(red);
    tile->setBorderThickness(3);
    tile->computeVisibleTiles(-0.2f, -0.1f, 1.2f, 1.1f, false);
    // The recorder has no block restriction, so it also lists the copies that the drawing repeater
    // is expected to skip.
    Recorder rec;
    tile->tessellate(identity, rec);

    CTileDrawRepeater draw;
    draw.setRepeatBlockOnly(true);
    tile->tessellate(identity, draw);
    readBack();

    const std::vector<TilePoint> outline = displayOutline(*tile);
    // Placed outlines of the block 0 copies, kept to recognise segments of other blocks that
    // coincide with a border that was drawn.
    std::vector<std::vector<TilePoint>> blockZero;
    for (const Visit& v : rec.visits)
        if (v.block == 0) {
            std::vector<TilePoint> loop;
            for (const TilePoint& p : outline) loop.push_back(apply(v.m, p));
            blockZero.push_back(loop);
        }
    ASSERT_FALSE(blockZero.empty());
    const RGB redPixel{255, 0, 0};
    int drawn = 0, left = 0;
    for (const Visit& v : rec.visits)
        for (size_t k = 0; k < outline.size(); k++) {
            const TilePoint a = apply(v.m, outline[k]);
            const TilePoint b = apply(v.m, outline[(k + 1) % outline.size()]);
            const TilePoint mid{(a.h + b.h) / 2, (a.v + b.v) / 2};
            if (!inWindow(mid)) continue;
            if (v.block == 0) {
                EXPECT_EQ(worldPixel(mid.h, mid.v), redPixel);
                drawn++;
                continue;
            }
            // Neighbouring tiles share edges, so a segment belonging to another block may rightly
            // be red. Only midpoints at least 0.02 from each block 0 outline are required to stay
            // white.
            float nearest = 1e9f;
            for (const auto& loop : blockZero) nearest = std::min(nearest, outlineDistance(mid, loop));
            if (nearest < 0.02f) continue;  // shared with a copy of block 0
            EXPECT_EQ(worldPixel(mid.h, mid.v), kWhite)
                << "block " << v.block << " copy " << v.copy << " segment " << k;
            left++;
        }
    EXPECT_GT(drawn, 0);
    // Shows that enough segments belonged to other blocks alone; if all were shared or off the
    // window, the white check would never have run.
    EXPECT_GT(left, 10);
}

// The order of what the repeater draws for one copy, by the colour of each
// feedback record: border-coloured outline, black and white point markers,
// then lines in the edge colours.
TEST_F(TileRepeaters, DrawRepeaterFlagsChooseOutlineMarkersAndColouredEdges) {
    auto tile = makeTile(4010);
    ASSERT_TRUE(tile);
    // Must differ from black, white and the edge colours, because the phases below are told apart
    // by colour alone.
    const float border[3] = {0.2f, 0.6f, 0.4f};
    tile->setBorderColor(border);
    // Give edge 0 an inner corner point so that there are markers to draw.
    const TilePoint v0 = tile->m_masterTile.edges[0][0], v1 = tile->m_masterTile.edges[1][0];
    tile->insertPointAt(0, 0, (v0.h + v1.h) / 2, (v0.v + v1.v) / 2, kCornerPoint);
    // The point was inserted after makeTile had updated the tile, so the geometry is marked as
    // changed and the tile updated again before its outline is read.
    tile->m_bGeometryChanged = 1;
    tile->updateTile();
    // With one copy the phases appear once. Several copies would repeat them, giving "BMEBME"
    // instead of "BME".
    tile->resetToSingleTile();
    Matrix3x3 base;
    setIdentity(base);
    // A start matrix other than the identity shows that the drawing follows the matrix passed to
    // the walk and not the tile's own coordinates.
    base[2] = 0.1f;
    base[5] = -0.05f;

    struct Case {
        const char* what;
        bool outline, points, colorEdges;
        const char* phases;  // B border colour, M markers, E edge colours
    };
    // The flags are not independent. Coloured edges need the outline flag to appear at all, and
    // they replace the border-coloured outline unless points are drawn too, in which case both are
    // present with the markers between them.
    const Case cases[] = {
        {"outline", true, false, false, "B"},
        {"points", false, true, false, "M"},
        {"outline and points", true, true, false, "BM"},
        {"outline and coloured edges", true, false, true, "E"},
        {"all three", true, true, true, "BME"},
        {"coloured edges without outline", false, false, true, ""},
        {"nothing", false, false, false, ""},
    };
    const std::vector<TilePoint> outline = displayOutline(*tile);
    std::vector<TilePoint> placed;
    for (const TilePoint& p : outline) placed.push_back(apply(base, p));
    for (const Case& c : cases) {
        CTileDrawRepeater draw(c.outline, c.points, c.colorEdges);
        const auto records = captureFeedback([&] { tile->tessellate(base, draw); });
        expectDrawingConventions(c.what);
        std::string phases;
        int edgeLines = 0;
        for (const FeedbackRecord& r : records) {
            // A record without vertices has no colour to classify, and vertices[0] would be out of
            // range.
            if (r.vertices.empty()) continue;
            const FeedbackVertex& v = r.vertices[0];
            char phase = '?';
            if (sameColour(v, border[0], border[1], border[2]))
                phase = 'B';
            else if (sameColour(v, 0, 0, 0) || sameColour(v, 1, 1, 1))
                phase = 'M';
            else
                phase = 'E';
            // Collapses runs of the same phase, so records classed B, B, M, M, E give "BME"
            // whatever the number of lines or markers.
            if (phases.empty() || phases.back() != phase) phases.push_back(phase);
            // Outlines and edges lie on the placed outline.
            if (phase != 'M' && r.isLine()) {
                for (const FeedbackVertex& fv : r.vertices)
                    EXPECT_LT(outlineDistance(TilePoint{fv.x, fv.y}, placed), 2e-3f) << c.what;
            }
            if (phase == 'E' && r.isLine()) edgeLines++;
        }
        EXPECT_EQ(phases, c.phases) << c.what;
        if (c.colorEdges && c.outline) {
            // The edge phase must give one line record per outline segment, so none is missing or
            // drawn twice.
            EXPECT_EQ(edgeLines, (int)outline.size()) << c.what;
        }
    }
}

// ---- CTileGridRepeater ---------------------------------------------------------

TEST_F(TileRepeaters, GridRepeaterWithOnlyTheStippledOutlineDrawsTheVertexPolygons) {
    auto tile = makeTile(4010);
    ASSERT_TRUE(tile);
    // Feedback reports only what survives clipping: keep every copy in view.
    tile->computeVisibleTiles(0.1f, 0.15f, 0.9f, 0.85f, false);
    Recorder rec;
    tile->tessellate(identity, rec);
    ASSERT_GT(rec.visits.size(), 4u);
    for (const Visit& v : rec.visits)
        for (int e = 0; e < tile->m_masterTile.numberEdges; e++)
            ASSERT_TRUE(inWindow(apply(v.m, tile->m_masterTile.edges[e][0])));
    // Only the fourth argument, the stippled outline, is on.
    CTileGridRepeater grid(false, false, false, true, false, false);
    const auto records = captureFeedback([&] { tile->tessellate(identity, grid); });
    expectDrawingConventions("stippled grid");
    const int n = tile->m_masterTile.numberEdges;
    // Each copy draws its n edges twice, once in white and once in grey. Four edges and five
    // copies would give 40 lines.
    EXPECT_EQ(countLines(records), 2 * n * (int)rec.visits.size());
    EXPECT_EQ((size_t)countLines(records), records.size()) << "nothing but lines";
    int white = 0, grey = 0;
    size_t k = 0;
    // Records are matched by position: copies in walk order, and within a copy all white edges
    // before all grey ones. k runs on across copies and is never reset.
    for (const Visit& v : rec.visits) {
        std::vector<TilePoint> vertices;
        for (int e = 0; e < n; e++) vertices.push_back(apply(v.m, tile->m_masterTile.edges[e][0]));
        // The bound on k keeps the index valid when fewer records arrive than expected, since the
        // count check above does not stop the test.
        for (int pass = 0; pass < 2; pass++)
            for (int e = 0; e < n && k < records.size(); e++, k++) {
                const FeedbackRecord& r = records[k];
                ASSERT_EQ(r.vertices.size(), 2u);
                (pass == 0 ? white : grey) +=
                    sameColour(r.vertices[0], pass == 0 ? 1.0f : 0.3f, pass == 0 ? 1.0f : 0.3f,
                               pass == 0 ? 1.0f : 0.3f);
                EXPECT_NEAR(r.vertices[0].x, vertices[e].h, 1e-3);
                EXPECT_NEAR(r.vertices[0].y, vertices[e].v, 1e-3);
                EXPECT_NEAR(r.vertices[1].x, vertices[(e + 1) % n].h, 1e-3);
                EXPECT_NEAR(r.vertices[1].y, vertices[(e + 1) % n].v, 1e-3);
            }
    }
    EXPECT_EQ(white, n * (int)rec.visits.size());
    EXPECT_EQ(grey, n * (int)rec.visits.size());
}

// Numbers at the centroid under the copy's matrix; the matrix box beside it,
// labelled "Inv" when only the inverse is asked for.  One copy placed by a
// translation.
TEST_F(TileRepeaters, GridRepeaterNumbersAndMatrices) {
    auto tile = makeTile(4010);
    ASSERT_TRUE(tile);
    tile->resetToSingleTile();
    Matrix3x3 base;
    setIdentity(base);
    base[2] = 0.05f;
    base[5] = 0.1f;
    const TilePoint c = apply(base, CHeeschBase::getTileCentroid(tile->m_masterTile));

    struct Case {
        const char* what;
        bool tileNumber, blockNumber, matrix, inverse, isometry;
        int numberBitmaps;  // characters of the number text
        bool box;
    };
    // Both numbers together take 6 characters, one more than the 2 and 3 they take separately.
    const Case cases[] = {
        {"nothing", false, false, false, false, false, 0, false},
        {"isometry alone draws nothing", false, false, false, false, true, 0, false},
        {"copy number", true, false, false, false, false, 2, false},
        {"block number", false, true, false, false, false, 3, false},
        {"both numbers", true, true, false, false, false, 6, false},
        {"matrix", false, false, true, false, false, 0, true},
        {"inverse", false, false, false, true, false, 0, true},
        {"matrix wins over inverse", false, false, true, true, false, 0, true},
    };
    // -1 means not measured, so a box case that never ran cannot satisfy the checks after the
    // loop.
    int matrixBitmaps = -1, inverseBitmaps = -1, bothBitmaps = -1;
    for (const Case& k : cases) {
        // The fixed false in fourth place keeps the stippled outline off, so any line counted
        // below would be an error.
        CTileGridRepeater grid(k.tileNumber, k.blockNumber, k.matrix, false, k.inverse, k.isometry);
        const auto records = captureFeedback([&] { tile->tessellate(base, grid); });
        expectDrawingConventions(k.what);
        const int bitmaps = countRecords(records, GL_BITMAP_TOKEN);
        const int polygons = countRecords(records, GL_POLYGON_TOKEN);
        if (!k.box) {
            EXPECT_EQ(bitmaps, k.numberBitmaps) << k.what;
            EXPECT_EQ(polygons, 0) << k.what;
            EXPECT_EQ(countLines(records), 0) << k.what;
            if (bitmaps > 0) {
                // The first character sits at the centroid.
                for (const FeedbackRecord& r : records)
                    if (r.token == GL_BITMAP_TOKEN) {
                        EXPECT_NEAR(r.vertices[0].x, c.h, 2e-3) << k.what;
                        EXPECT_NEAR(r.vertices[0].y, c.v, 2e-3) << k.what;
                        // Later characters stand further along the text, so only the first can be
                        // compared with the centroid.
                        break;
                    }
            }
            continue;
        }
        EXPECT_GT(polygons, 0) << k.what;
        // The box hangs from the centroid moved by (-3u, -2u).
        float minX = 1e9f, minY = 1e9f;
        // The smallest x and y over all polygon vertices give the lower left corner of the box.
        for (const FeedbackRecord& r : records)
            if (r.token == GL_POLYGON_TOKEN)
                for (const FeedbackVertex& v : r.vertices) {
                    minX = std::min(minX, v.x);
                    minY = std::min(minY, v.y);
                }
        EXPECT_NEAR(minX, c.h - 3 * view_cm_scale, 2e-3) << k.what;
        EXPECT_NEAR(minY, c.v - 2 * view_cm_scale, 2e-3) << k.what;
        // This case has to be tested first, because k.matrix is true for it as well.
        if (k.matrix && k.inverse)
            bothBitmaps = bitmaps;
        else if (k.matrix)
            matrixBitmaps = bitmaps;
        else
            inverseBitmaps = bitmaps;
    }
    EXPECT_GT(matrixBitmaps, 0);
    // The inverse moves by (-0.05, -0.1), so a difference of exactly 3 also requires both matrices
    // to print at the same length.
    EXPECT_EQ(inverseBitmaps, matrixBitmaps + 3) << "the \"Inv\" label";
    EXPECT_EQ(bothBitmaps, matrixBitmaps);
}

// ---- CTileClippedRepeater ------------------------------------------------------

TEST_F(TileRepeaters, ClippedRepeaterKeepsEveryLineInsideTheRectangle) {
    auto tile = makeTile(4040);
    ASSERT_TRUE(tile);
    tile->computeVisibleTiles(-0.5f, -0.5f, 1.5f, 1.5f, false);
    // The arguments are left, top, right, bottom with y pointing up, so top (0.8) is greater than
    // bottom (0.3).
    const CRectF clip(0.2f, 0.8f, 0.7f, 0.3f);
    CTileClippedRepeater clipped(clip, nullptr);
    const auto records = captureFeedback([&] { tile->tessellate(identity, clipped); });
    expectDrawingConventions("clipped repeater");
    // Stops here if little was drawn, as the checks in the loop would pass on an empty list.
    ASSERT_GT(countLines(records), 10);
    for (const FeedbackRecord& r : records) {
        ASSERT_TRUE(r.isLine());
        for (const FeedbackVertex& v : r.vertices) {
            EXPECT_TRUE(sameColour(v, 0.9f, 0, 0));
            EXPECT_GE(v.x, clip.left - 1e-3f);
            EXPECT_LE(v.x, clip.right + 1e-3f);
            EXPECT_GE(v.y, clip.bottom - 1e-3f);
            EXPECT_LE(v.y, clip.top + 1e-3f);
        }
    }
    // A rectangle away from every copy draws nothing.
    CTileClippedRepeater away(CRectF(50, 51, 51, 50), nullptr);
    EXPECT_EQ(captureFeedback([&] { tile->tessellate(identity, away); }).size(), 0u);
}

// ---- CTileBlockOutlineRepeater -------------------------------------------------

TEST_F(TileRepeaters, BlockOutlineRepeaterDrawsThePolygonOncePerBlock) {
    auto tile = makeTile(4040);
    ASSERT_TRUE(tile);
    tile->computeVisibleTiles(0.1f, 0.1f, 0.9f, 0.9f, false);
    // Given in the tile's coordinates; each visit's matrix places it, so one polygon serves all
    // blocks.
    const TilePoint square[4] = {{0.4f, 0.4f}, {0.5f, 0.4f}, {0.5f, 0.5f}, {0.4f, 0.5f}};
    CTileBlockOutlineRepeater blocks(4, square);
    Recorder byBlocks, all;
    tile->tessellateByBlocks(identity, byBlocks);
    tile->tessellate(identity, all);
    ASSERT_GT(byBlocks.visits.size(), 1u);
    // Feedback reports only what survives clipping: keep every polygon in view.
    for (const Visit& v : byBlocks.visits)
        for (const TilePoint& p : square) ASSERT_TRUE(inWindow(apply(v.m, p)));

    const auto records = captureFeedback([&] { tile->tessellateByBlocks(identity, blocks); });
    // Fatal on a mismatch, because the loop below indexes records[4 * b + e] without a bounds
    // check.
    ASSERT_EQ(countLines(records), 4 * (int)byBlocks.visits.size());
    for (size_t b = 0; b < byBlocks.visits.size(); b++)
        for (int e = 0; e < 4; e++) {
            const TilePoint p = apply(byBlocks.visits[b].m, square[e]);
            EXPECT_NEAR(records[4 * b + e].vertices[0].x, p.h, 1e-3);
            EXPECT_NEAR(records[4 * b + e].vertices[0].y, p.v, 1e-3);
        }
    // Under the copy-by-copy walk only the visits of copy 0 draw.
    int copyZero = 0;
    for (const Visit& v : all.visits) copyZero += v.copy == 0;
    EXPECT_EQ(countLines(captureFeedback([&] { tile->tessellate(identity, blocks); })),
              4 * copyZero);
    // Some visits must be of other copies, otherwise the count above could not tell drawing on
    // copy 0 from drawing on each visit.
    EXPECT_LT(copyZero, (int)all.visits.size());
    expectDrawingConventions("block outline repeater");

    // A count of zero with a null pointer is accepted and draws nothing.
    CTileBlockOutlineRepeater empty(0, nullptr);
    EXPECT_EQ(empty.getPointCount(), 0);
    EXPECT_EQ(captureFeedback([&] { tile->tessellateByBlocks(identity, empty); }).size(), 0u);
    std::vector<TilePoint> tooMany(kMaxBlockOutlinePoints + 10, TilePoint{0.5f, 0.5f});
    std::unique_ptr<CTileBlockOutlineRepeater> big(
        new CTileBlockOutlineRepeater((int)tooMany.size(), tooMany.data()));
    // Ten points too many are passed; the count is capped at the limit instead of the outline
    // being rejected.
    EXPECT_EQ(big->getPointCount(), kMaxBlockOutlinePoints);
}

}  // namespace
