// Drawing one tile: fills through the fill list, outlines, edges, markers,
// clipped outlines and labels.
#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/freeglut.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "base/ViewMapping.h"
#include "draw/TileDrawingTestHelpers.h"
#include "draw/TileFill.h"
#include "draw/TileLabels.h"
#include "draw/TileMarkers.h"
#include "draw/TileOutline.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "support/GLTestWindow.h"
#include "support/TestSupport.h"
#include "tile/HeeschFactory.h"
#include "tile/TestTiles.h"
#include "tile/heesch_base.h"

using namespace tile_drawing_test;
using testing_support::FeedbackRecord;
using testing_support::RGB;

namespace {

// The same red in two forms: floats for the drawing calls and bytes for comparing the pixels read
// back.
const float kRed[3] = {1, 0, 0};
const RGB kRedPixel{255, 0, 0};

// Two tests switch the tessellator off. Restoring it in TearDown and not at the end of those tests
// means it also happens when an ASSERT leaves a test early.
class TileDrawing : public testing_support::GLTest {
protected:
    void TearDown() override {
        useGluTessellator = true;
        testing_support::GLTest::TearDown();
    }
};

// Display lists that exist among the first names.
int countDisplayLists() {
    // The count is only meaningful as a comparison between two moments. Names start at 1 because 0
    // is never a display list, and lists numbered 5000 or higher are not seen.
    int n = 0;
    for (GLuint id = 1; id < 5000; id++)
        if (glIsList(id)) n++;
    return n;
}

// Pixels of the record's inside are red and of its outside white, away from
// its outline by more than three pixels; answers how many were checked.
int expectFilledExactly(const testing_support::GLTestWindow& window, const CTileGeometry& record,
                        const char* what) {
    const std::vector<TilePoint> outline = outlineOf(record);
    // Three pixels in world units for a window 512 pixels wide, about 0.006. Closer to the
    // outline, rounding in the rasterizer may put a pixel on either side.
    const float margin = 3.0f / 512;
    int checked = 0, wrong = 0;
    // A step of 0.0137 is about seven pixels, which gives some 66 samples in each direction, or
    // about 4,300 before the margin is taken off.
    for (float y = 0.05f; y < 0.95f; y += 0.0137f)
        for (float x = 0.05f; x < 0.95f; x += 0.0137f) {
            const TilePoint p{x, y};
            if (distanceToOutline(p, outline) < margin) continue;
            const bool inside = pointInPolygon(p, outline.data(), (int)outline.size());
            const RGB expected = inside ? kRedPixel : testing_support::kWhite;
            checked++;
            // The counter only advances when the colours differ, as the second condition is not
            // evaluated otherwise. The first five differences are printed in full; the rest are
            // just counted for the check at the end.
            if (window.worldPixel(x, y) != expected && ++wrong <= 5)
                ADD_FAILURE() << what << ": at (" << x << ", " << y << ") "
                              << window.worldPixel(x, y) << " instead of " << expected;
        }
    EXPECT_EQ(wrong, 0) << what;
    // Callers can compare this with a minimum, so that a margin that swallows nearly all samples
    // does not pass as a correct fill.
    return checked;
}

}  // namespace

// ---- fills -------------------------------------------------------------------

// Seven edges of 600 points each: the whole outline is filled, through a
// fill made for one call and through the fill list, without a point left out.
TEST_F(TileDrawing, FillTakesEverySevenEdgesOf600Points) {
    CTileGeometry record;
    // Seven edges of 600 points make an outline of 4,200 points, with waves that make it concave
    // in many places. A fill that stopped early would leave a visible piece white.
    makeWavyPolygon(record, 7, 600, 0.5f, 0.5f, 0.4f, 0.04f);
    for (bool throughList : {false, true}) {
        window().clearToWhite();
        // The fill reports dropped points on stderr, so the stream is captured around both the
        // building of a list and the one-call fill.
        testing::internal::CaptureStderr();
        if (throughList) {
            const unsigned int list = makeTileFillList(record);
            ASSERT_NE(list, 0u);
            // A non-zero last argument replays that list; 0 makes the call build a fill of its own
            // from the record.
            fillTileColored(record, kRed, list);
        } else {
            fillTileColored(record, kRed, 0);
        }
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_THAT(errors, testing::Not(testing::HasSubstr("exceeded max points")));
        readBack();
        // Of the roughly 4,300 samples, more than 3,000 must lie far enough from the outline to be
        // compared.
        EXPECT_GT(expectFilledExactly(window(), record, throughList ? "list" : "one call"), 3000);
        testing_support::expectDrawingConventions("fillTileColored");
    }
}

// The cached fill of a tile whose four edges hold 600 points each covers
// the whole display outline.
TEST_F(TileDrawing, CachedFillOfA600PointTileCoversItsOutline) {
    auto tile = makeTile(4010);
    ASSERT_TRUE(tile);
    makeWavyEdges(*tile, 600, 0.05f);
    int total = 0;
    // The display tile is what gets filled, so the points are counted there. This confirms that
    // the long edges reached it before the fill is judged.
    for (int e = 0; e < tile->m_displayTile.numberEdges; e++)
        total += tile->m_displayTile.edgePointCount[e];
    ASSERT_EQ(total, 2400);
    // This list belongs to the cache and is also held in tileFillList. It is prepared from the
    // tile, unlike makeTileFillList, which takes a bare record.
    const unsigned int list = prepareTileFillList(tile.get());
    ASSERT_NE(list, 0u);
    fillTileColored(tile->m_displayTile, kRed, list);
    readBack();
    expectFilledExactly(window(), tile->m_displayTile, "600-point TTTT");
}

TEST_F(TileDrawing, OneCallFillLeavesNoListAndKeepsTheCachedFill) {
    auto tile = makeTile(4010);
    ASSERT_TRUE(tile);
    // The cached list has to exist before the one-call fills run, since the test is about whether
    // they disturb it.
    const unsigned int cached = prepareTileFillList(tile.get());
    ASSERT_NE(cached, 0u);
    CTileGeometry other;
    makeWavyPolygon(other, 5, 30, 0.8f, 0.2f, 0.1f, 0.0f);

    const int before = countDisplayLists();
    // All four kinds of fill run between the two counts. An unchanged count means that whatever
    // lists they made for themselves are gone again.
    fillTileColored(other, kRed, 0);
    const float translucent[4] = {0, 0, 1, 0.5f};
    fillTileBlended(other, translucent, 0);
    fillTileWireframe(other);
    fillTileTextured(other);
    EXPECT_EQ(countDisplayLists(), before);

    // The cached list still holds the tile's own fill.
    window().clearToWhite();
    fillTileColored(tile->m_displayTile, kRed, tileFillList);
    readBack();
    // An unchanged list name is not enough, since a list can be rebuilt under the same name. The
    // pixel check that follows covers the contents.
    EXPECT_EQ(tileFillList, cached);
    expectFilledExactly(window(), tile->m_displayTile, "cached fill after one-call fills");
}

TEST_F(TileDrawing, EditingTheKeyTileRebuildsTheFillOnceAndLaterFramesReuseIt) {
    auto tile = makeTile(4010);
    ASSERT_TRUE(tile);
    prepareTileFillList(tile.get());
    EXPECT_EQ(tile->m_bDisplayDirty, 0);

    // An edit: the next preparation re-derives the tile and rebuilds.
    tile->m_masterTile.edges[0][0].h -= 0.1f;
    tile->m_bGeometryChanged = 1;
    prepareTileFillList(tile.get());
    // Both flags must be down after one call: the geometry has been derived again and the fill has
    // been made from it. A flag left up would cause a rebuild on every frame.
    EXPECT_EQ(tile->m_bGeometryChanged, 0);
    EXPECT_EQ(tile->m_bDisplayDirty, 0);
    fillTileColored(tile->m_displayTile, kRed, tileFillList);
    readBack();
    expectFilledExactly(window(), tile->m_displayTile, "after the edit");

    // A change the tile was not told about does not reach the cached fill:
    // later frames replay the list without building it again.
    const CTileGeometry built = tile->m_displayTile;
    // The display points move by 0.2 without a flag being set. If the preparation rebuilt the list
    // regardless, the picture would show the moved shape and not the copy.
    for (int e = 0; e < 4; e++)
        for (int j = 0; j < tile->m_displayTile.edgePointCount[e]; j++)
            tile->m_displayTile.edges[e][j].h += 0.2f;
    window().clearToWhite();
    prepareTileFillList(tile.get());
    fillTileColored(tile->m_displayTile, kRed, tileFillList);
    readBack();
    expectFilledExactly(window(), built, "second frame");
}

TEST_F(TileDrawing, FillListFollowsTheTileItIsPreparedFor) {
    auto first = makeTile(4010);
    auto second = makeTile(4020);
    ASSERT_TRUE(first && second);
    for (CHeeschBase* t : {first.get(), second.get()}) {
        // The two tiles are edited by different amounts so that their shapes cannot be mistaken
        // for each other, even where their starting outlines agree.
        t->m_masterTile.edges[0][0].h -= (t == first.get()) ? 0.1f : -0.05f;
        t->m_bGeometryChanged = 1;
    }
    prepareTileFillList(first.get());
    prepareTileFillList(second.get());
    // The first tile has no change pending by now, since its own preparation came first. The cache
    // holds the second tile's fill, so it has to notice the change of tile and not just look at
    // the flags.
    prepareTileFillList(first.get());
    fillTileColored(first->m_displayTile, kRed, tileFillList);
    readBack();
    expectFilledExactly(window(), first->m_displayTile, "first tile again");
}

TEST_F(TileDrawing, TriangulatedFillsAndSmallRecords) {
    // From here on the fills go through the triangulation instead of the GLU tessellator. The
    // fixture's TearDown turns the tessellator back on.
    useGluTessellator = false;
    CTileGeometry triangle;
    // Three edges of one point each give a record of just three points, the smallest that encloses
    // an area.
    makeWavyPolygon(triangle, 3, 1, 0.5f, 0.5f, 0.3f, 0);
    fillTileColored(triangle, kRed, 0);
    readBack();
    expectFilledExactly(window(), triangle, "triangle as one polygon");

    window().clearToWhite();
    CTileGeometry wavy;
    // Five wavy edges of 40 points make 200 points, which need a real triangulation. The list path
    // is used here, so both ways of filling are covered without the tessellator.
    makeWavyPolygon(wavy, 5, 40, 0.5f, 0.5f, 0.35f, 0.06f);
    const unsigned int list = makeTileFillList(wavy);
    ASSERT_NE(list, 0u);
    fillTileColored(wavy, kRed, list);
    readBack();
    expectFilledExactly(window(), wavy, "triangulated list");
    testing_support::expectDrawingConventions("triangulated fill");
}

TEST_F(TileDrawing, TriangulationRefusalGivesNoList) {
    useGluTessellator = false;
    CTileGeometry flat;
    makeWavyPolygon(flat, 4, 1, 0.5f, 0.5f, 0.3f, 0);
    // With the same v for every vertex the outline encloses no area, and the triangulation cannot
    // produce triangles from it.
    for (int e = 0; e < 4; e++) flat.edges[e][0].v = 0.5f;  // all on one line
    testing::internal::CaptureStdout();
    // A failed build is reported as 0. That is also the value that asks for a one-call fill, so
    // the next call tries the triangulation again, fails again and has to return without drawing.
    EXPECT_EQ(makeTileFillList(flat), 0u);
    fillTileColored(flat, kRed, 0);
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                testing::HasSubstr("An exception occurred."));
    readBack();
    EXPECT_EQ(window().countPixels(kRedPixel), 0);
}

TEST_F(TileDrawing, BlendedWireframeAndTexturedFills) {
    CTileGeometry record;
    makeWavyPolygon(record, 4, 1, 0.5f, 0.5f, 0.3f, 0);

    // Blue at half strength over white leaves red at 255 * (1 - 0.5), about 127, and blue at 255.
    // The tolerance of 2 covers the rounding of the blend.
    const float halfBlue[4] = {0, 0, 1, 0.5f};
    fillTileBlended(record, halfBlue, 0);
    readBack();
    const RGB centre = worldPixel(0.5f, 0.5f);
    EXPECT_NEAR(centre.r, 127, 2);
    EXPECT_NEAR(centre.b, 255, 1);
    testing_support::expectDrawingConventions("fillTileBlended");

    window().clearToWhite();
    fillTileWireframe(record);
    readBack();
    EXPECT_GT(window().countPixels(kRedPixel), 100);
    // The point lies inside the square but away from the triangles' sides. A white pixel there
    // shows that lines were drawn and not areas.
    EXPECT_EQ(worldPixel(0.45f, 0.6f), testing_support::kWhite);  // inside a triangle, not filled
    GLint mode[2];
    // The query returns two values, for front and back faces, so the array needs room for both.
    // The mode must be back at GL_FILL, or later fills would come out as lines.
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_FILL);
    testing_support::expectDrawingConventions("fillTileWireframe");

    window().clearToWhite();
    // Every texel has the same colour, so the expected pixel does not depend on the texture
    // coordinates the fill chooses.
    const GLuint texture = makeSolidTexture(0, 200, 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    fillTileTextured(record);
    readBack();
    EXPECT_EQ(worldPixel(0.5f, 0.5f), (RGB{0, 200, 0}));
    testing_support::expectDrawingConventions("fillTileTextured");
    glDeleteTextures(1, &texture);
}

// ---- outlines ------------------------------------------------------------------

namespace {

// The k-th line must run from point k to point k + 1, and the last one back to point 0. Order and
// direction count, so a loop that starts elsewhere or runs backwards fails even though it looks
// the same.
void expectLoopAtPoints(const std::vector<FeedbackRecord>& records,
                        const std::vector<TilePoint>& points, const std::string& what) {
    std::vector<const FeedbackRecord*> lines;
    for (const FeedbackRecord& r : records)
        if (r.isLine()) lines.push_back(&r);
    // The equality has to be fatal, since the loop below indexes the lines by point number and
    // would read past the end if there were fewer.
    ASSERT_EQ(lines.size(), points.size()) << what;
    int off = 0;
    for (size_t k = 0; k < points.size(); k++) {
        int px, py, qx, qy;
        worldToPixel(points[k].h, points[k].v, &px, &py);
        const TilePoint& next = points[(k + 1) % points.size()];
        worldToPixel(next.h, next.v, &qx, &qy);
        const auto& v = lines[k]->vertices;
        // Positions are compared in window pixels with one pixel of slack, because worldToPixel
        // yields whole numbers while feedback keeps fractions.
        if (std::fabs(v[0].px - px) > 1 || std::fabs(v[0].py - py) > 1 ||
            std::fabs(v[1].px - qx) > 1 || std::fabs(v[1].py - qy) > 1)
            if (++off <= 3)
                ADD_FAILURE() << what << ": segment " << k << " from (" << v[0].px << ", "
                              << v[0].py << ") instead of (" << px << ", " << py << ")";
    }
    EXPECT_EQ(off, 0) << what;
}

}  // namespace

TEST_F(TileDrawing, TileOutlineIsOneLoopThroughEveryDisplayPoint) {
    struct Case {
        int code;
        int points;
    } cases[] = {{4010, 1}, {4020, 9}, {4030, 40}, {4010, 600}};
    for (const Case& c : cases) {
        auto tile = makeTile(c.code);
        ASSERT_TRUE(tile);
        // The cases give outlines of 4, 36, 160 and 2,400 points. For a single point per edge the
        // tile is used as made, since there is no inner point to move.
        if (c.points > 1) makeWavyEdges(*tile, c.points, 0.04f);
        const std::vector<TilePoint> points = outlineOf(tile->m_displayTile);
        const float green[3] = {0, 1, 0};
        const auto records = testing_support::captureFeedback(
            [&] { drawTileOutline(2, false, green, tile.get(), false); });
        const std::string what =
            "type " + std::to_string(c.code) + ", " + std::to_string(points.size()) + " points";
        expectLoopAtPoints(records, points, what);
        // Each outline point is also drawn as a GL point, which covers the gap that wide lines
        // leave at a corner.
        EXPECT_EQ(testing_support::countRecords(records, GL_POINT_TOKEN), (int)points.size())
            << what;
        for (const FeedbackRecord& r : records)
            if (r.isLine()) {
                // The first line is enough to check the colour, as the loop is a single primitive
                // drawn in one colour.
                EXPECT_EQ(r.vertices[0].g, 1.0f) << what;
                break;
            }
        testing_support::expectDrawingConventions("drawTileOutline");
    }
}

TEST_F(TileDrawing, TileOutlineHaloIsAClosedWhiteStripUnderTheLoop) {
    auto tile = makeTile(4020);
    ASSERT_TRUE(tile);
    makeWavyEdges(*tile, 9, 0.04f);
    // One line is expected per outline point in each of the two passes, since a closed loop has as
    // many segments as points.
    const int n = (int)outlineOf(tile->m_displayTile).size();
    const auto records = testing_support::captureFeedback(
        [&] { drawTileOutline(3, true, kRed, tile.get(), false); });
    int white = 0, red = 0;
    // A line counts as white when red and green are both full. Anything else falls into the red
    // count, so a line in an unexpected colour would break the totals.
    for (const FeedbackRecord& r : records)
        if (r.isLine()) (r.vertices[0].r == 1 && r.vertices[0].g == 1 ? white : red)++;
    EXPECT_EQ(white, n);  // the strip back to the first point
    EXPECT_EQ(red, n);
    // The halo and the loop each put a point on every outline point, which doubles the number.
    EXPECT_EQ(testing_support::countRecords(records, GL_POINT_TOKEN), 2 * n);
    testing_support::expectDrawingConventions("drawTileOutline with halo");
}

TEST_F(TileDrawing, OutlineOfAnEditedTileShowsTheNewShapeAndDropsTheFill) {
    auto tile = makeTile(4010);
    ASSERT_TRUE(tile);
    prepareTileFillList(tile.get());
    // The test needs a cached fill to begin with; otherwise finding none after the edit would say
    // nothing.
    ASSERT_NE(tileFillList, 0u);
    tile->m_masterTile.edges[0][0] = TilePoint{0.2f, 0.25f};
    tile->m_bGeometryChanged = 1;
    drawTileOutline(0, false, kRed, tile.get(), false);  // width 0: only brings it up to date
    EXPECT_EQ(tile->m_bGeometryChanged, 0);
    // Bringing the geometry up to date here uses up the change flag. Dropping the list at the same
    // moment keeps the next preparation from replaying a fill of the old shape.
    EXPECT_EQ(tileFillList, 0u);
    const auto records = testing_support::captureFeedback(
        [&] { drawTileOutline(1, false, kRed, tile.get(), false); });
    expectLoopAtPoints(records, outlineOf(tile->m_displayTile), "edited");
    EXPECT_NEAR(tile->m_displayTile.edges[0][0].h, 0.2f, 1e-6);
}

TEST_F(TileDrawing, MirrorOutlineShowsTheIndependentHalfInColour) {
    auto tile = makeTile(4010);
    ASSERT_TRUE(tile);
    makeWavyEdges(*tile, 5, 0.04f);
    tile->m_numberMirrors = 1;
    // The three entries name the vertices where the mirror starts and ends and the one between
    // them on the independent side.
    tile->m_mirrorVertex[0] = 0;  // a: edges a and b in colour, then V(c), dashed back to V(a)
    tile->m_mirrorVertex[1] = 2;
    tile->m_mirrorVertex[2] = 1;
    const int total = (int)outlineOf(tile->m_displayTile).size();
    const auto records = testing_support::captureFeedback(
        [&] { drawTileOutline(2, false, kRed, tile.get(), true); });
    int grey = 0, red = 0;
    for (const FeedbackRecord& r : records) {
        if (!r.isLine()) continue;
        if (r.vertices[0].r == 1 && r.vertices[0].g == 0) red++;
        // The complete outline lies underneath in light grey and the independent half is drawn
        // over it in colour, so the two are counted separately: 4 * 5 = 20 grey segments.
        if (std::fabs(r.vertices[0].r - 0.8f) < 1e-3f) grey++;
    }
    EXPECT_EQ(grey, total);
    // Edges 0 and 1 (5 points each) then V(2): 10 segments, and the mirror segment.
    EXPECT_EQ(red, 11);
    testing_support::expectDrawingConventions("drawMirrorTileOutline");

    // Without the mirror mode the whole outline is drawn.
    const auto plain = testing_support::captureFeedback(
        [&] { drawTileOutline(2, false, kRed, tile.get(), false); });
    // With mirror mode off, the same tile gives one line per outline point, although its mirror
    // entries are still set.
    EXPECT_EQ(testing_support::countLines(plain), total);
}

TEST_F(TileDrawing, RecordOutlinesAndEdgesKeepTheConventions) {
    auto tile = makeTile(4030);
    ASSERT_TRUE(tile);
    makeWavyEdges(*tile, 7, 0.04f);
    const CTileGeometry& d = tile->m_displayTile;
    const int total = (int)outlineOf(d).size();
    // A 2 x 3 matrix stored row by row: the identity with a shift of 0.1 in h and 0.2 in v. It
    // moves the outline without changing its number of segments.
    const float shift[6] = {1, 0, 0.1f, 0, 1, 0.2f};
    // Each case names a drawing call and the number of lines it must produce; -1 leaves the number
    // unchecked, so only the conventions are tested. The vertex polygons have one line per edge,
    // as they skip the inner points.
    struct Case {
        const char* name;
        std::function<void()> draw;
        int lines;
    } cases[] = {
        {"drawRecordOutline", [&] { drawRecordOutline(d); }, total},
        {"drawOutlineColored", [&] { drawOutlineColored(d, kRed, 4); }, total},
        {"drawOutlineTransformed", [&] { drawOutlineTransformed(d, shift); }, total},
        {"drawColoredEdgesTransformed", [&] { drawColoredEdgesTransformed(shift, d, tile.get()); },
         total},
        {"drawColoredEdges", [&] { drawColoredEdges(d, tile.get()); }, 2 * total + total},
        {"drawCopyOutlines", [&] { drawCopyOutlines(tile.get()); }, -1},
        {"drawVertexPolygonAt", [&] { drawVertexPolygonAt(0.1f, 0, d); }, d.numberEdges},
        {"drawVertexPolygonWhiteAt", [&] { drawVertexPolygonWhiteAt(0.1f, 0, d); }, d.numberEdges},
        {"drawVertexPolygonFraction", [&] { drawVertexPolygonFraction(tile.get(), true, 0.5f); },
         d.numberEdges},
        {"drawMorphTarget", [&] { drawMorphTarget(tile.get(), true, true); }, -1},
    };
    for (const Case& c : cases) {
        // The calls are stored as functions and run here one at a time, so a broken convention is
        // reported under the name of the call that broke it.
        const auto records = testing_support::captureFeedback(c.draw);
        if (c.lines >= 0) {
            EXPECT_EQ(testing_support::countLines(records), c.lines) << c.name;
        }
        testing_support::expectDrawingConventions(c.name);
    }
}

TEST_F(TileDrawing, EdgeStripsRunToTheNextVertexInTheEdgeColour) {
    auto tile = makeTile(4010);
    ASSERT_TRUE(tile);
    makeWavyEdges(*tile, 6, 0.04f);
    const CTileGeometry& d = tile->m_displayTile;
    const float identity[6] = {1, 0, 0, 0, 1, 0};
    for (int e = 0; e < 4; e++) {
        float rgb[3];
        tile->getEdgeColor(e, rgb);
        // The strip sets no colour of its own in this check: it is expected to come out in the
        // current one, so the edge's colour is set beforehand.
        glColor3fv(rgb);
        const auto records =
            testing_support::captureFeedback([&] { drawEdgeStripTransformed(identity, d, e); });
        // A strip has as many segments as the edge has points, since it ends on the first point of
        // the next edge. Six points and that vertex make six segments; without it a gap would
        // remain before each corner.
        ASSERT_EQ(testing_support::countLines(records), d.edgePointCount[e]) << "edge " << e;
        const FeedbackRecord& last = records.back();
        // The modulo takes the last edge back to the first vertex, so edge 3 ends where edge 0
        // begins.
        EXPECT_NEAR(last.vertices[1].x, d.edges[(e + 1) % 4][0].h, 2.0f / 512);
        EXPECT_NEAR(last.vertices[1].y, d.edges[(e + 1) % 4][0].v, 2.0f / 512);
        EXPECT_FLOAT_EQ(last.vertices[0].r, rgb[0]);
        EXPECT_FLOAT_EQ(last.vertices[0].g, rgb[1]);
    }
    // The current colour outlives the test's drawing calls, so it is put back to black.
    glColor3f(0, 0, 0);
}

TEST_F(TileDrawing, MorphLinksOnlyWhenTheFirstEdgesMatch) {
    auto tile = makeTile(4010);
    ASSERT_TRUE(tile);
    tile->m_morphTarget = tile->m_masterTile;
    // Each target vertex is moved 0.05 to the right of its original, so a link between the two is
    // a horizontal line of a known length.
    for (int e = 0; e < 4; e++) tile->m_morphTarget.edges[e][0].h += 0.05f;
    auto whiteLines = [&] {
        const auto records =
            testing_support::captureFeedback([&] { drawMorphTarget(tile.get(), false, true); });
        // Links are recognised by being white and more than 0.04 wide, just below the shift of
        // 0.05. The size keeps out small white lines that are not links.
        int n = 0;
        for (const FeedbackRecord& r : records)
            if (r.isLine() && r.vertices.size() == 2 && r.vertices[0].r == 1 &&
                r.vertices[0].g == 1 && r.vertices[0].b == 1 &&
                std::fabs(r.vertices[0].x - r.vertices[1].x) > 0.04f)
                n++;
        return n;
    };
    EXPECT_EQ(whiteLines(), 4);
    // Edge 0 of the target now has three points against one in the key tile. Points can no longer
    // be paired one to one, so all links are left out, including those of the other three edges.
    padEdgePoints(tile->m_morphTarget, 0, 3);
    EXPECT_EQ(whiteLines(), 0);
}

// ---- clipped outlines ------------------------------------------------------------

TEST_F(TileDrawing, ClippedPolylineKeepsTheInsideRuns) {
    const float identity[6] = {1, 0, 0, 0, 1, 0};
    // Each case gives a polyline, the number of lines left after clipping to the unit square, and
    // where the first one starts. A segment with one end inside is cut at the border: from (-0.5,
    // 0.5) to (0.5, 0.5) it starts at (0, 0.5). A segment with both ends outside is dropped, even
    // if it crosses the square.
    struct Case {
        const char* name;
        std::vector<TilePoint> points;
        int lines;
        TilePoint firstStart;
    } cases[] = {
        {"all outside", {{-0.5f, -0.5f}, {-0.4f, 0.2f}, {-0.2f, 1.5f}}, 0, {0, 0}},
        {"passing through with both ends outside", {{-0.5f, 0.5f}, {1.5f, 0.5f}}, 0, {0, 0}},
        {"entering", {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.7f}}, 2, {0, 0.5f}},
        {"inside, leaving", {{0.5f, 0.5f}, {0.5f, 1.5f}}, 1, {0.5f, 0.5f}},
        {"in, out, in", {{0.2f, 0.5f}, {1.5f, 0.5f}, {0.8f, 0.2f}}, 2, {0.2f, 0.5f}},
    };
    for (const Case& c : cases) {
        const auto records = testing_support::captureFeedback([&] {
            drawClippedPolyline(identity, c.points.data(), (int)c.points.size(), 0, 0, 1, 1);
        });
        EXPECT_EQ(testing_support::countLines(records), c.lines) << c.name;
        if (c.lines > 0 && !records.empty()) {
            EXPECT_NEAR(records[0].vertices[0].x, c.firstStart.h, 2.0f / 512) << c.name;
            EXPECT_NEAR(records[0].vertices[0].y, c.firstStart.v, 2.0f / 512) << c.name;
        }
        for (const FeedbackRecord& r : records)
            for (const auto& v : r.vertices) {
                // Two pixels of slack absorb the rounding of the cut points. A segment that was
                // kept whole would overshoot the square by far more than that.
                EXPECT_GE(v.x, -2.0f / 512) << c.name;
                EXPECT_LE(v.x, 1 + 2.0f / 512) << c.name;
            }
    }
    // The border belongs to the rectangle, so its corner (1, 0) counts as inside, while a point
    // just beyond the right side does not.
    EXPECT_TRUE(isPointInRect(TilePoint{1, 0}, 0, 0, 1, 1));
    EXPECT_FALSE(isPointInRect(TilePoint{1.001f, 0.5f}, 0, 0, 1, 1));
}

TEST_F(TileDrawing, ClippedRecordOutlineDrawsOnlyWhatLiesInTheRectangle) {
    auto tile = makeTile(4010);
    ASSERT_TRUE(tile);
    const float identity[6] = {1, 0, 0, 0, 1, 0};
    const CTileGeometry& d = tile->m_displayTile;
    const auto whole = testing_support::captureFeedback(
        [&] { drawClippedRecordOutline(identity, d, 0, 0, 1, 1); });
    // The tile lies within the unit square and has one point per edge, so its four sides survive
    // the clipping unchanged.
    EXPECT_EQ(testing_support::countLines(whole), 4);
    const auto none = testing_support::captureFeedback(
        [&] { drawClippedRecordOutline(identity, d, 2, 2, 3, 3); });
    EXPECT_EQ(testing_support::countLines(none), 0);
}

// ---- point markers -------------------------------------------------------------

namespace {
class HalfEditableSquare : public test_tiles::SquareTTTT {
public:
    // Edges 0 and 1 may be edited and 2 and 3 may not, so a single drawing shows both marker
    // colours.
    bool canEditEdge(int edge) override { return edge < 2; }
};
}  // namespace

TEST_F(TileDrawing, VertexMarkerIsWhiteOnEditableEdgesAndBlackElsewhere) {
    HalfEditableSquare tile;
    // The tile is constructed directly here, so its display geometry has to be derived before the
    // markers read it.
    tile.updateTile();
    drawVertexMarkers(tile.m_displayTile, &tile, 0.03f);
    readBack();
    for (int e = 0; e < 4; e++) {
        const TilePoint v = tile.m_displayTile.edges[e][0];
        // The pixel at the vertex itself is the centre of the marker, away from the marker's
        // outline, so it shows the fill colour.
        EXPECT_EQ(worldPixel(v.h, v.v), e < 2 ? testing_support::kWhite : testing_support::kBlack)
            << "vertex " << e;
    }
    testing_support::expectDrawingConventions("drawVertexMarkers");
}

TEST_F(TileDrawing, MarkersFollowThePointTypes) {
    auto tile = makeTile(4010);
    ASSERT_TRUE(tile);
    CTileGeometry key = tile->m_masterTile;
    // The changes are made to a copy of the key geometry, with five points on edge 0 at h = 0.2,
    // 0.35, 0.5, 0.65 and 0.8. The tile itself is still needed for its colours and for what may be
    // edited.
    key.edgePointCount[0] = 5;
    const int types[5] = {kVertexPoint, kCornerPoint, kSmoothPoint, kSplinePoint, kFixedPoint};
    for (int j = 0; j < 5; j++) {
        key.edges[0][j] = TilePoint{0.2f + 0.15f * j, 0.5f};
        key.pointType[0][j] = (uint8_t)types[j];
    }
    const float s = 0.02f;
    // Each row sets one point's type and gives the expected size. With s = 0.02 a corner point
    // gets 0.03 and a spline point 0.01; a type that is not known, here 9, is treated like a
    // spline point.
    struct SizeCase {
        int index;
        int type;
        float size;
    } sizes[] = {{0, kVertexPoint, s},      {0, k3FoldCentrePoint, 5 * s / 3},
                 {0, k2FoldCentrePoint, s}, {1, kCornerPoint, 1.5f * s},
                 {2, kSmoothPoint, s},      {3, kSplinePoint, s / 2},
                 {4, kFixedPoint, 2 * s},   {1, 9, s / 2}};
    for (const SizeCase& c : sizes) {
        CTileGeometry probe = key;
        probe.pointType[0][c.index] = (uint8_t)c.type;
        EXPECT_FLOAT_EQ(getPointMarkerSize(probe, 0, c.index, s), c.size) << "type " << c.type;
    }

    // On mid-grey both white and black parts of a marker stand out, which neither a white nor a
    // black background would allow.
    glClearColor(0.5f, 0.5f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    drawPointMarkers(key, tile.get(), s, false, false);
    readBack();
    const RGB grey{127, 127, 127};
    // The background is read from the window and checked to within 1, since 0.5 may become 127 or
    // 128. The exact comparisons below then use the value that was really stored.
    const RGB background = worldPixel(0.5f, 0.2f);
    EXPECT_NEAR(background.r, grey.r, 1);
    // A corner point has size 1.5 * s, so 1.3 * s above its centre is still inside. The same
    // distance to the side is not, which shows that the diamond is taller than it is wide.
    EXPECT_EQ(worldPixel(0.35f, 0.5f - 1.3f * s),
              testing_support::kWhite);                          // inside the tall diamond
    EXPECT_EQ(worldPixel(0.35f + 1.3f * s, 0.5f), background);   // beside it
    EXPECT_EQ(worldPixel(0.5f, 0.5f), testing_support::kWhite);  // smooth disc
    EXPECT_EQ(worldPixel(0.5f, 0.5f - 1.3f * s), background);
    EXPECT_EQ(worldPixel(0.65f, 0.5f), testing_support::kWhite);  // spline point, s / 2
    // The spline marker reaches s / 2 from its centre, so 0.8 * s is clear of it, though it would
    // fall inside a smooth disc of size s.
    EXPECT_EQ(worldPixel(0.65f, 0.5f - 0.8f * s), background);
    // The fixed point: an ellipse in the edge's colour towards the next vertex.
    const TilePoint next = key.edges[1][0];
    // The direction from the fixed point at (0.8, 0.5) to the next vertex, scaled to length 1
    // below. The ellipse is turned this way, so the samples have to be taken along it.
    float ux = next.h - 0.8f, uy = next.v - 0.5f;
    const float len = std::sqrt(ux * ux + uy * uy);
    ux /= len;
    uy /= len;
    float edgeColour[3];
    tile->getEdgeColor(0, edgeColour);
    const RGB fill{(unsigned char)(edgeColour[0] * 255), (unsigned char)(edgeColour[1] * 255),
                   (unsigned char)(edgeColour[2] * 255)};
    // The ellipse reaches 2 * s along its axis: 1.2 * s is inside and 2.5 * s is outside.
    EXPECT_EQ(worldPixel(0.8f + 1.2f * s * ux, 0.5f + 1.2f * s * uy), fill);
    EXPECT_EQ(worldPixel(0.8f + 2.5f * s * ux, 0.5f + 2.5f * s * uy), background);
    testing_support::expectDrawingConventions("drawPointMarkers");

    // Leaving out vertices and spline points.
    auto lines = [&](const std::function<void()>& draw) {
        return testing_support::countLines(testing_support::captureFeedback(draw));
    };
    // The flags are tested by subtraction: the lines of the markers that are left out, drawn one
    // by one, must be exactly what is missing from the full drawing.
    const int all = lines([&] { drawPointMarkers(key, tile.get(), s, false, false); });
    int vertices = 0;
    for (int e = 0; e < key.numberEdges; e++)
        vertices += lines([&] { drawPointMarker(key, e, 0, tile.get(), s); });
    // Point 3 of edge 0 is the one spline point in the record, as the other edges hold just their
    // vertex. That is why a single marker accounts for the whole difference.
    const int spline = lines([&] { drawPointMarker(key, 0, 3, tile.get(), s); });
    EXPECT_GT(vertices, 0);
    EXPECT_GT(spline, 0);
    EXPECT_EQ(lines([&] { drawPointMarkers(key, tile.get(), s, true, false); }), all - vertices);
    EXPECT_EQ(lines([&] { drawPointMarkers(key, tile.get(), s, true, true); }),
              all - vertices - spline);
}

TEST_F(TileDrawing, EditableMarkersCoverIndependentEdgesAndHalfOfEachCEdge) {
    auto tile = makeTile(4030);  // TCTC: T pair 0-2, C edges 1 and 3
    ASSERT_TRUE(tile);
    makeWavyEdges(*tile, 9, 0.04f);
    CTileGeometry probe = tile->m_masterTile;
    // Every inner point smooth: each marker is an outlined disc of 8 sides,
    // each vertex one of 12.
    for (int e = 0; e < probe.numberEdges; e++)
        for (int j = 1; j < probe.edgePointCount[e]; j++) probe.pointType[e][j] = kSmoothPoint;
    int expectedLines = 0;
    for (int e = 0; e < probe.numberEdges; e++) {
        // An edge that the user cannot shape on its own keeps a count of 0, such as the second
        // edge of the T pair, whose partner has the lower number.
        int count = 0;
        if (probe.edgeType[e] == k2FoldEdge)
            count = probe.edgePointCount[e] / 2 + 1;
        else if (e < probe.associatedEdge[e])
            count = probe.edgePointCount[e];
        // The first marker is the vertex with 12 sides and the others are discs with 8. Five
        // markers give 12 + 8 * 4 = 44 lines and nine give 12 + 8 * 8 = 76.
        if (count > 0) expectedLines += 12 + 8 * (count - 1);
    }
    ASSERT_GT(expectedLines, 0);
    const auto records = testing_support::captureFeedback(
        [&] { drawEditablePointMarkers(probe, tile.get(), 0.01f, false); });
    // No two markers share a segment, but Mesa may report a segment of a
    // loop twice in a row when its immediate-mode vertex buffer fills inside
    // the loop (where depends on all drawn before): such a repeat is the
    // driver's.
    int lines = 0;
    const FeedbackRecord* previous = nullptr;
    for (const FeedbackRecord& r : records) {
        if (!r.isLine()) continue;
        // Both end points must agree bit for bit with the line before. Records other than lines
        // are skipped without touching the previous one, so they do not hide a repeat.
        const bool repeat = previous && std::memcmp(previous->vertices.data(), r.vertices.data(),
                                                    2 * sizeof(testing_support::FeedbackVertex)) == 0;
        lines += !repeat;
        previous = &r;
    }
    EXPECT_EQ(lines, expectedLines);
    testing_support::expectDrawingConventions("drawEditablePointMarkers");
}

// ---- labels ------------------------------------------------------------------------

TEST_F(TileDrawing, TypeNameDrawsDigitsAsIndicesAndMAsTStar) {
    TilePoint letters[7];
    // The value -9 lies outside the window, so an entry that still holds it was not written by the
    // call.
    for (auto& p : letters) p = TilePoint{-9, -9};
    const auto records = testing_support::captureFeedback(
        [&] { drawTypeNameLabel("TG1M", 0.2f, 0.5f, 0, letters, nullptr); });
    std::vector<const FeedbackRecord*> bitmaps;
    for (const FeedbackRecord& r : records)
        if (r.token == GL_BITMAP_TOKEN) bitmaps.push_back(&r);
    // Four characters give five bitmaps, because the M is drawn as a T followed by a star.
    ASSERT_EQ(bitmaps.size(), 5u);  // T, G, 1, T, *
    // Heights are compared in window pixels, which count upwards from the bottom, so a lower
    // character has the smaller value. World coordinates would turn the comparisons round.
    const float baseline = bitmaps[0]->vertices[0].py;
    EXPECT_FLOAT_EQ(bitmaps[1]->vertices[0].py, baseline);
    EXPECT_LT(bitmaps[2]->vertices[0].py, baseline);  // the index sits lower on the screen
    EXPECT_FLOAT_EQ(bitmaps[3]->vertices[0].py, baseline);
    EXPECT_GT(bitmaps[4]->vertices[0].py, baseline);  // the star sits higher
    EXPECT_GT(bitmaps[4]->vertices[0].px, bitmaps[3]->vertices[0].px);
    // Letter positions of T, G and M.
    EXPECT_NEAR(letters[0].h, 0.2f, 2.0f / 512);
    EXPECT_GT(letters[1].h, letters[0].h);
    EXPECT_GT(letters[2].h, letters[1].h);
    // Positions are recorded for letters and not for the digit: T, G and M fill three entries, and
    // the fourth keeps its starting value.
    EXPECT_EQ(letters[3].h, -9);

    // A line break starts again at x, half a centimetre lower.
    const auto twoLines = testing_support::captureFeedback(
        [&] { drawTypeNameLabel("T\nC", 0.2f, 0.5f, 0, nullptr, nullptr); });
    ASSERT_EQ(testing_support::countRecords(twoLines, GL_BITMAP_TOKEN), 2);
    EXPECT_NEAR(twoLines[1].vertices[0].px, twoLines[0].vertices[0].px, 1);
    // The factor pixels_per_unit_y is negative, as world y grows downwards, so the minus sign
    // makes the expected drop positive.
    EXPECT_NEAR(twoLines[0].vertices[0].py - twoLines[1].vertices[0].py,
                -pixels_per_unit_y * view_cm_scale / 2, 1.5);
}

TEST_F(TileDrawing, LabelsWriteTheirTexts) {
    auto tile = makeTile(4010);
    ASSERT_TRUE(tile);
    const CTileGeometry& key = tile->m_masterTile;
    // Each character drawn leaves one bitmap record, so this gives the length of the text on the
    // screen. It does not compare the characters themselves.
    auto characters = [](const std::function<void()>& draw) {
        return testing_support::countRecords(testing_support::captureFeedback(draw),
                                             GL_BITMAP_TOKEN);
    };
    int expected = 0;
    char text[80];
    for (int e = 0; e < 4; e++)
        expected += std::snprintf(text, sizeof text, " %d (%.2f,%.2f)", e, key.edges[e][0].h,
                                  key.edges[e][0].v);
    EXPECT_EQ(characters([&] { drawVertexCoordinates(key); }), expected);
    // Two characters for each of the four edges.
    EXPECT_EQ(characters([&] { drawEditableEdgeNumbers(tile.get()); }), 4 * 2);

    expected = 0;
    for (int c = 0; c < tile->m_numTilesNeeded; c++)
        expected += std::snprintf(text, sizeof text, "%d #%d %d", 3, c, tile->getSpiralOrder(3, c));
    EXPECT_EQ(characters([&] { drawCopyNumbers(tile.get(), 3); }), expected);
    EXPECT_EQ(characters([&] { drawTileTypeName(0.1f, 0.1f, tile.get()); }),
              (int)std::strlen(tile->getTypeName()));
    EXPECT_EQ(characters([&] { drawHeeschTypeName(4010, 0.1f, 0.1f, 0, nullptr); }), 4);
    testing_support::expectDrawingConventions("labels");

    testing::internal::CaptureStdout();
    printEdgePointCounts(key);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Edge 0 , 1 points\nEdge 1 , 1 points\nEdge 2 , 1 points\nEdge 3 , 1 points\n");
}

// ---- padding -----------------------------------------------------------------------

TEST_F(TileDrawing, PaddingSplitsTheFirstLongestSegment) {
    CTileGeometry record;
    makeWavyPolygon(record, 4, 1, 0.5f, 0.5f, 0.3f, 0);
    // The end points are copied before the padding, as they define the chord on which the new
    // points must lie.
    const TilePoint a = record.edges[0][0], b = record.edges[1][0];
    padEdgePoints(record, 0, 3);
    ASSERT_EQ(record.edgePointCount[0], 3);
    // The chord's midpoint first, then the midpoint of the first half.
    EXPECT_NEAR(record.edges[0][1].h, a.h + (b.h - a.h) / 4, 1e-6);
    EXPECT_NEAR(record.edges[0][1].v, a.v + (b.v - a.v) / 4, 1e-6);
    EXPECT_NEAR(record.edges[0][2].h, (a.h + b.h) / 2, 1e-6);
    // Inserted points are marked as spline points and not as points that were placed on purpose.
    EXPECT_EQ(record.pointType[0][1], kSplinePoint);
    EXPECT_EQ(record.pointType[0][2], kSplinePoint);

    // Asking for more than an edge holds stops at the edge's room.
    padEdgePoints(record, 1, 5000);
    // The request for 5,000 points is cut to the size of the edge's array. Writing on would run
    // into the storage that follows it, so the neighbouring edge must keep its single point.
    EXPECT_EQ(record.edgePointCount[1], MAX_POINTS);
    EXPECT_EQ(record.edgePointCount[2], 1);
}

// Each copy of the block as the key tile's vertex polygon carried by the
// copy's transform.
TEST_F(TileDrawing, CopyOutlinesThroughTheirTransformsMatchTheCopies) {
    // The factory hands over a raw pointer, so this test owns the tile and deletes it at the end.
    CHeeschBase* tile = createHeeschTile(4020);  // CCCC: copies turned about edge centres
    ASSERT_NE(tile, nullptr);
    tile->updateTile();
    const auto records = testing_support::captureFeedback([&] { drawCopyOutlinesTransformed(tile); });
    const int copies = tile->m_numTilesNeeded;
    // Copy 0 is the key tile and is not drawn, so at least one more copy is needed for the loops
    // below to check anything.
    ASSERT_GT(copies, 1);
    // Every vertex drawn is a vertex of one of copies 1.. of the block.
    int vertices = 0;
    for (const FeedbackRecord& r : records)
        for (const testing_support::FeedbackVertex& v : r.vertices) {
            vertices++;
            bool onCopy = false;
            for (int c = 1; c < copies && !onCopy; c++) {
                Matrix3x3 m;
                // The expected place is computed independently of the drawing: the copy's own
                // transform is applied to each key vertex until one falls on the vertex that was
                // drawn.
                tile->getCopyTransform(m, c);
                for (int e = 0; e < tile->m_masterTile.numberEdges && !onCopy; e++) {
                    TilePoint p = tile->m_masterTile.edges[e][0];
                    transformPoint(m, p);
                    // A distance of 1e-3 is about half a pixel, enough for rounding but too little
                    // to take one vertex of a tile for another.
                    onCopy = std::hypot(p.h - v.x, p.v - v.y) < 1e-3f;
                }
            }
            EXPECT_TRUE(onCopy) << v.x << ", " << v.y;
        }
    // One loop of four vertices per copy, two vertices a segment.
    EXPECT_EQ(vertices, (copies - 1) * 4 * 2);
    delete tile;
    testing_support::expectDrawingConventions("copy outlines");
}
