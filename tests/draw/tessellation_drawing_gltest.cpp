// Drawing the tessellation: cover and colours of every copy for every tile
// type the factory makes, the growth limit, the walk's matrices, markers,
// paint tools in every copy and the tool stack.
#include <GL/glew.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "base/ViewMapping.h"
#include "draw/DrawSettings.h"
#include "draw/DrawingOutline.h"
#include "draw/TessellationDrawing.h"
#include "draw/TileDrawingTestHelpers.h"
#include "draw/TileFill.h"
#include "draw/TileMarkers.h"
#include "draw/TileOutline.h"
#include "support/GLTestWindow.h"
#include "support/TestSupport.h"
#include "tile/TestTiles.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"

using namespace tile_drawing_test;
using testing_support::FeedbackRecord;
using testing_support::RGB;

namespace {

// Gives each test a GL window and kMaxArtTextures solid textures whose colours can be worked out
// from their index, so a pixel read back tells which texture filled it.
class TessellationDrawing : public testing_support::GLTest {
protected:
    // The base set-up runs first because creating textures needs a current GL context.
    void SetUp() override {
        testing_support::GLTest::SetUp();
        for (int k = 0; k < kMaxArtTextures; k++) {
            const RGB c = textureColour(k);
            m_textures[k] = makeSolidTexture(c.r, c.g, c.b);
        }
    }
    // The textures go while the context still exists, so before the base tear-down.
    // showSplinePoints is a global that one test switches on; resetting it here keeps it from
    // leaking into later tests even when an assertion ends that test early.
    void TearDown() override {
        glDeleteTextures(kMaxArtTextures, m_textures);
        showSplinePoints = false;
        testing_support::GLTest::TearDown();
    }
    // Red climbs by 40 and blue falls by 30 for each index while green stays at 200, so
    // neighbouring textures differ clearly and none is black or white. Index 0 gives (20, 200,
    // 230) and index 5 gives (220, 200, 80), still within a byte.
    static RGB textureColour(int k) {
        return RGB{(unsigned char)(40 * k + 20), 200, (unsigned char)(230 - 30 * k)};
    }

    // Numbers the copies that meet the whole window.
    static void numberWindowCopies(CHeeschBase& tile) {
        tile.computeVisibleTiles(view_left, view_top, view_right, view_bottom, false);
    }

    unsigned int m_textures[kMaxArtTextures] = {};
};

// A colour of its own for every (block, copy), never black or white.
RGB copyColour(int block, int copy) {
    // The low byte of the index goes to red and the rest is added to green from 64 up. Index 300,
    // for example, gives (44, 65, 128). Colours stay distinct as long as the index is below 192 *
    // 256, where green would wrap.
    const int index = block * kMaxTileCopies + copy + 1;
    return RGB{(unsigned char)(index & 255), (unsigned char)(64 + (index >> 8)), 128};
}

// Walk callback that draws one copy under the matrix the walk has set. The fill comes from
// tileFillList, so prepareTileFillList must have run for this tile, with its final edges, before
// the walk starts.
void fillInCopyColour(CHeeschBase* tile, int block, int copy, void*) {
    const RGB c = copyColour(block, copy);
    // Dividing by 255 lets an eight-bit colour buffer round back to the same byte, which the exact
    // comparison in checkCover depends on.
    const float rgb[3] = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f};
    fillTileColored(tile->m_displayTile, rgb, tileFillList);
    drawTileOutline(tile->m_borderThickness, false, tile->m_borderColor, tile, false);
}

// Counts from one cover check: background is in pixels, while samples and wrong are in grid
// points. A sample is wrong when no copy holds it or when its pixel has another colour than
// expected.
struct CoverResult {
    int background = 0;
    int samples = 0;
    int wrong = 0;
};

// Reads the window back and checks its inner region: no background pixel,
// and every sample away from the outlines in the colour `expected` gives
// for the copy that holds it.
CoverResult checkCover(testing_support::GLTestWindow& window, CHeeschBase& tile,
                       const std::function<RGB(const PlacedCopy&)>& expected,
                       const std::string& what) {
    // All pixel lookups below use the image fetched here, so drawing must be finished before
    // checkCover is called.
    window.readBack();
    CoverResult result;
    // A twentieth of the window is left out on each side, so the check does not depend on what
    // happens right at the window's border.
    const int insetX = window.kWidth / 20, insetY = window.kHeight / 20;
    // The increment sits inside the condition, so every white pixel is counted but only the first
    // three are reported. A drawing that is missing altogether then gives a short log instead of
    // one failure for each pixel.
    for (int py = insetY; py < window.kHeight - insetY; py++)
        for (int px = insetX; px < window.kWidth - insetX; px++)
            if (window.pixel(px, py) == testing_support::kWhite && ++result.background <= 3)
                ADD_FAILURE() << what << ": background at pixel (" << px << ", " << py << ")";

    const std::vector<PlacedCopy> copies = placeVisibleCopies(tile);
    const std::vector<TilePoint> outline = outlineOf(tile.m_displayTile);
    // Three and a half pixels at 512 pixels to the unit, about 0.0068. Points closer than this to
    // an outline may show the border line instead of the fill.
    const float margin = 3.5f / 512;
    for (int sy = 0; sy < 36; sy++)
        for (int sx = 0; sx < 64; sx++) {
            // Multiplying before dividing spreads the integer grid evenly: sx = 0 lands on insetX
            // and sx = 63 on kWidth - insetX. The vertical direction does the same with 36 steps.
            const int px = insetX + (window.kWidth - 2 * insetX) * sx / 63;
            const int py = insetY + (window.kHeight - 2 * insetY) * sy / 35;
            TilePoint p;
            pixelToWorld(px, py, &p.h, &p.v);
            // Moves the point by half a pixel on both axes, so that the geometric test looks at
            // the pixel's centre, the place its colour stands for.
            p.h += 0.5f / pixels_per_unit_x;
            p.v += 0.5f / pixels_per_unit_y;
            const int holder = copyHolding(copies, outline, p, margin);
            // -2 marks a point too near an outline to judge; it is skipped before it counts as a
            // sample. Other negative values mean that no copy holds the point, which is an error.
            if (holder == -2) continue;
            result.samples++;
            if (holder < 0) {
                if (++result.wrong <= 3)
                    ADD_FAILURE() << what << ": no copy holds (" << p.h << ", " << p.v << ")";
                // With no holder there is no copy to index, so the colour comparison below must
                // not be reached.
                continue;
            }
            const RGB want = expected(copies[holder]);
            if (window.pixel(px, py) != want && ++result.wrong <= 3)
                ADD_FAILURE() << what << ": pixel (" << px << ", " << py << ") is "
                              << window.pixel(px, py) << ", copy " << copies[holder].block << "/"
                              << copies[holder].copy << " wants " << want;
        }
    EXPECT_EQ(result.background, 0) << what;
    EXPECT_EQ(result.wrong, 0) << what;
    // Guards against passing without testing anything: of the 64 * 36 = 2304 grid points, more
    // than 1000 must have been far enough from the outlines to be judged.
    EXPECT_GT(result.samples, 1000) << what;
    return result;
}

// Every type the factory makes, and the three quadrilateral types again
// with long wavy edges.
std::vector<std::pair<int, int>> typesToDraw() {
    // Each case is a type code and a number of points for wavy edges; 1 means that the edges stay
    // as the factory made them.
    std::vector<std::pair<int, int>> cases;
    for (int i = 0; i < getHeeschTypeCount(); i++) {
        // Table entries without a create function cannot be built, so they are left out here
        // instead of failing in makeTile.
        const HeeschTypeInfo* info = getHeeschTypeInfo(i);
        if (info && info->create) cases.push_back({info->code, 1});
    }
    for (int code : {4010, 4020, 4030}) cases.push_back({code, 60});
    return cases;
}

std::string caseName(const std::pair<int, int>& c) {
    return "type " + std::to_string(c.first) + (c.second > 1 ? " with wavy edges" : "");
}

}  // namespace

TEST_F(TessellationDrawing, EveryCopyIsFilledInItsOwnColourWithoutGaps) {
    const auto cases = typesToDraw();
    // The three wavy cases are added unconditionally, so six cases mean that the factory supplied
    // at least three types. An empty type table would fail here.
    ASSERT_GE(cases.size(), 6u);
    for (const auto& c : cases) {
        auto tile = makeTile(c.first);
        ASSERT_TRUE(tile) << caseName(c);
        // The edges change before the copies are numbered and the fill list is prepared, because
        // both steps work from the tile's current shape.
        if (c.second > 1) makeWavyEdges(*tile, c.second, 0.05f);
        numberWindowCopies(*tile);
        // checkCover takes white for background, so the picture of the previous type has to be
        // wiped, or it could hide gaps in this one.
        window().clearToWhite();
        prepareTileFillList(tile.get());
        // A growth of -1 sets no limit, so the walk reaches all numbered copies.
        drawTessellationWithCallback(tile.get(), -1, fillInCopyColour, nullptr);
        testing_support::expectDrawingConventions(caseName(c).c_str());
        checkCover(
            window(), *tile, [](const PlacedCopy& p) { return copyColour(p.block, p.copy); },
            caseName(c));
    }
}

TEST_F(TessellationDrawing, TexturedTessellationShowsEachCopysColourTexture) {
    for (const auto& c : typesToDraw()) {
        auto tile = makeTile(c.first);
        ASSERT_TRUE(tile) << caseName(c);
        if (c.second > 1) makeWavyEdges(*tile, c.second, 0.05f);
        numberWindowCopies(*tile);
        window().clearToWhite();
        // Unlike the callback walk above, this call is made without preparing the fill list first.
        drawTessellation(tile.get(), true, false, -1, m_textures, true, false, 0);
        testing_support::expectDrawingConventions(caseName(c).c_str());
        CHeeschBase* t = tile.get();
        // The colour index depends on the copy alone and not on the block, so the same copy has
        // the same texture in every block.
        checkCover(
            window(), *tile,
            [&](const PlacedCopy& p) { return textureColour(t->m_copyColor[p.copy]); },
            caseName(c));
    }
}

TEST_F(TessellationDrawing, WithoutCopyColoursEveryCopyShowsTheFirstTexture) {
    auto tile = makeTile(4030);
    ASSERT_TRUE(tile);
    numberWindowCopies(*tile);
    // With the copy-colour flag off, the textures after the first are passed but must not show,
    // which is why the expected colour ignores the copy.
    drawTessellation(tile.get(), true, false, -1, m_textures, false, false, 0);
    checkCover(
        window(), *tile, [&](const PlacedCopy&) { return textureColour(0); }, "one texture");
}

// ---- the drawing outline ---------------------------------------------------------------

TEST_F(TessellationDrawing, DrawingOutlineKeepsTheVerticesAndStaysWithinAQuarterPixel) {
    struct Case {
        const char* name;
        int code;
        int points;
        float amplitude;
    } cases[] = {{"straight edges", 4030, 1, 0},
                 {"wavy 600-point edges", 4010, 600, 0.05f},
                 {"wavy 120-point edges", 6010, 120, 0.08f}};
    for (const Case& c : cases) {
        auto tile = makeTile(c.code);
        ASSERT_TRUE(tile) << c.name;
        if (c.points > 1) makeWavyEdges(*tile, c.points, c.amplitude);
        // A reference, so it must not outlive the tile made in this round of the loop.
        const CTileGeometry& d = tile->m_displayTile;
        const std::vector<TilePoint> all = outlineOf(d);
        std::vector<TilePoint> kept(kMaxRecordPoints);
        // simplifyRecordOutline writes into the caller's buffer and returns the number of points
        // kept. The buffer starts at the largest record size and is cut down to that number
        // afterwards.
        kept.resize(simplifyRecordOutline(d, kDrawingTolerance, kept.data()));
        // The kept points are display points, in outline order, every vertex
        // among them.
        size_t k = 0;
        // k runs through the kept points while the loops run through all display points, and it
        // advances only on an exact match. The floats may be compared with == because kept points
        // are meant to be copies of display points, not newly computed ones.
        int vertices = 0;
        for (int e = 0; e < d.numberEdges; e++)
            for (int j = 0; j < d.edgePointCount[e]; j++) {
                const TilePoint p = d.edges[e][j];
                const bool match = k < kept.size() && kept[k].h == p.h && kept[k].v == p.v;
                if (j == 0) {
                    EXPECT_TRUE(match) << c.name << ": vertex " << e;
                    vertices++;
                }
                if (match) k++;
            }
        // A kept point that is out of order or not a display point would never match, so k would
        // stick there and end short of the size.
        EXPECT_EQ(k, kept.size()) << c.name;
        // Every display point lies within the tolerance of the kept outline.
        float worst = 0;
        // Finds the display point farthest from the simplified outline. The one per cent added to
        // the limit below allows for float rounding in the distances.
        for (const TilePoint& p : all) worst = std::max(worst, distanceToOutline(p, kept));
        EXPECT_LE(worst, kDrawingTolerance * 1.01f) << c.name;
        if (c.points == 1) {
            EXPECT_EQ((int)kept.size(), vertices) << c.name;
        }
        if (c.points == 600) {
            // The tolerance check alone would also pass if nothing were dropped; this one demands
            // that more than three quarters of the 600-point outline goes.
            EXPECT_LT(kept.size(), all.size() / 4) << c.name;
        }
    }
    // Points on a straight edge add nothing.
    CTileGeometry padded;
    makeWavyPolygon(padded, 4, 1, 0.5f, 0.5f, 0.3f, 0);
    for (int e = 0; e < 4; e++) padEdgePoints(padded, e, 600);
    std::vector<TilePoint> kept(kMaxRecordPoints);
    // Only the four corners may remain, however many points were padded in between them.
    EXPECT_EQ(simplifyRecordOutline(padded, kDrawingTolerance, kept.data()), 4);
}

TEST_F(TessellationDrawing, CopiesAreOutlinedThroughTheDrawingOutline) {
    auto tile = makeTile(4020);
    ASSERT_TRUE(tile);
    makeWavyEdges(*tile, 200, 0.05f);
    // Leaves the key tile as the only outlined copy, so the line records can be matched one to one
    // with a single outline.
    tile->resetToSingleTile();
    const auto records = testing_support::captureFeedback(
        [&] { drawTessellation(tile.get(), false, false, -1, nullptr, false, false, 0); });
    const TilePoint* points = nullptr;
    // The outline is fetched after the drawing call, so these are the points that call used.
    const int count = getTileDrawingOutline(&points);
    ASSERT_GT(count, 4);
    // Fewer points than the display outline proves that the simplified outline is in use; more
    // than four proves that the waves were not flattened away.
    ASSERT_LT(count, (int)outlineOf(tile->m_displayTile).size());
    std::vector<const FeedbackRecord*> lines;
    for (const FeedbackRecord& r : records)
        if (r.isLine()) lines.push_back(&r);
    // A closed outline has as many segments as points. This must be an assertion because the loop
    // below indexes lines up to count.
    ASSERT_EQ((int)lines.size(), count);
    for (int k = 0; k < count; k++) {
        // Segment k has to start at outline point k, to within a pixel and a half.
        EXPECT_NEAR(lines[k]->vertices[0].x, points[k].h, 1.5f / 512);
        EXPECT_NEAR(lines[k]->vertices[0].y, points[k].v, 1.5f / 512);
    }
    // Besides the lines, one GL point is drawn for each outline point.
    EXPECT_EQ(testing_support::countRecords(records, GL_POINT_TOKEN), count);
}

// ---- the walk --------------------------------------------------------------------

namespace {

// One stop of the walk: which copy was visited and the modelview matrix in force at that moment,
// in OpenGL's column-major order.
struct Visit {
    int block, copy;
    float modelView[16];
};

// The matrix is read inside the callback because the walk sets it for each copy; after the walk it
// would no longer tell where this copy was placed.
void recordVisit(CHeeschBase*, int block, int copy, void* data) {
    Visit v{block, copy, {}};
    glGetFloatv(GL_MODELVIEW_MATRIX, v.modelView);
    static_cast<std::vector<Visit>*>(data)->push_back(v);
}

// Runs the walk without drawing and returns its stops in visiting order. A negative growth means
// no limit.
std::vector<Visit> walk(CHeeschBase& tile, float growth) {
    std::vector<Visit> visits;
    drawTessellationWithCallback(&tile, growth, recordVisit, &visits);
    return visits;
}

}  // namespace

TEST_F(TessellationDrawing, WalkVisitsTheNumberedCopiesAtTheirPlaces) {
    for (int code : {4010, 4020, 4030}) {
        auto tile = makeTile(code);
        ASSERT_TRUE(tile);
        numberWindowCopies(*tile);
        const std::vector<PlacedCopy> placed = placeVisibleCopies(*tile);
        const std::vector<Visit> visits = walk(*tile, -1);
        // Numbered copies in walk order, plus the block-0 copies that the
        // callback walk draws whether numbered or not.
        size_t k = 0;
        for (const Visit& v : visits) {
            // placeVisibleCopies lists numbered copies only, so the unnumbered block-0 visits have
            // no partner there and must not advance k.
            if (v.block == 0 && tile->m_tileNumber[0][v.copy] < 0) continue;
            ASSERT_LT(k, placed.size()) << code;
            const PlacedCopy& p = placed[k++];
            EXPECT_EQ(v.block, p.block) << code;
            EXPECT_EQ(v.copy, p.copy) << code;
            const float* g = v.modelView;
            // Picks the two rows of the flat transform out of the column-major matrix: entries 0,
            // 4 and 12 give the new h, entries 1, 5 and 13 the new v. That is the order of the
            // first six entries of p.m.
            const float got[6] = {g[0], g[4], g[12], g[1], g[5], g[13]};
            for (int i = 0; i < 6; i++)
                EXPECT_NEAR(got[i], p.m[i], 1e-4f) << code << " entry " << i;
        }
        // Catches copies that were placed but never visited; the loop alone only notices extra
        // visits.
        EXPECT_EQ(k, placed.size()) << code;
        int blockZero = 0;
        for (const Visit& v : visits) blockZero += v.block == 0;
        EXPECT_EQ(blockZero, tile->m_numTilesNeeded) << code;
    }
}

TEST_F(TessellationDrawing, GrowthLimitDrawsTheCopiesUpToThatOrder) {
    auto tile = makeTile(4010);
    ASSERT_TRUE(tile);
    numberWindowCopies(*tile);
    // The fractional limits check that a value a little off a whole number counts as that number:
    // 3.04 acts like 3 and 7.9999 like 8.
    struct Case {
        float growth;
        int highestOrder;
    } cases[] = {{3, 3}, {3.04f, 3}, {0, 0}, {7.9999f, 8}};
    for (const Case& c : cases) {
        std::set<std::pair<int, int>> expected;
        for (int b = 0; b < kNumTileBlocks; b++)
            for (int k = 0; k < tile->m_numTilesNeeded; k++)
                if ((tile->m_tileNumber[b][k] >= 0 || b == 0) &&
                    tile->getSpiralOrder(b, k) <= c.highestOrder)
                    expected.insert({b, k});
        std::set<std::pair<int, int>> got;
        for (const Visit& v : walk(*tile, c.growth)) got.insert({v.block, v.copy});
        EXPECT_EQ(got, expected) << "growth " << c.growth;
    }

    // The same in pixels: copies of orders 0..3 filled, the others not.
    window().clearToWhite();
    drawTessellation(tile.get(), true, false, 3, m_textures, true, false, 0);
    readBack();
    int filled = 0, empty = 0;
    for (const PlacedCopy& p : placeVisibleCopies(*tile)) {
        TilePoint centre{0, 0};
        // The mean of the outline points serves as a spot inside the copy, away from its border
        // line.
        for (const TilePoint& q : p.outline) centre.h += q.h, centre.v += q.v;
        centre.h /= p.outline.size();
        centre.v /= p.outline.size();
        int px, py;
        worldToPixel(centre.h, centre.v, &px, &py);
        // A numbered copy may only touch the window and have its centre outside, where there is no
        // pixel to read.
        if (px < 0 || py < 0 || px >= window().kWidth || py >= window().kHeight) continue;
        const bool grown = tile->getSpiralOrder(p.block, p.copy) <= 3;
        const RGB want = grown ? textureColour(tile->m_copyColor[p.copy]) : testing_support::kWhite;
        EXPECT_EQ(window().pixel(px, py), want) << "copy " << p.block << "/" << p.copy;
        (grown ? filled : empty)++;
    }
    // Orders 0 to 3 give exactly four filled copies. The lower bound on empty ones makes sure that
    // copies beyond the limit were really looked at.
    EXPECT_EQ(filled, 4);
    EXPECT_GT(empty, 10);
}

TEST_F(TessellationDrawing, SingleTileDrawsTheKeyTileAndStopsBeforeTheRings) {
    auto tile = makeTile(4020);
    ASSERT_TRUE(tile);
    tile->resetToSingleTile();
    const std::vector<Visit> visits = walk(*tile, -1);
    // The callback walk visits all of block 0 even though only the key tile is numbered. The pixel
    // test below shows that drawTessellation fills the key tile but leaves copy 1 white.
    ASSERT_EQ((int)visits.size(), tile->m_numTilesNeeded);  // block 0 only
    for (const Visit& v : visits) EXPECT_EQ(v.block, 0);

    drawTessellation(tile.get(), true, false, -1, m_textures, true, false, 0);
    readBack();
    TilePoint c0, c1;
    tile->getCopyCentroid(c0, 0);
    tile->getCopyCentroid(c1, 1);
    EXPECT_EQ(worldPixel(c0.h, c0.v), textureColour(tile->m_copyColor[0]));
    EXPECT_EQ(worldPixel(c1.h, c1.v), testing_support::kWhite);
}

TEST_F(TessellationDrawing, UntexturedTessellationWritesTheCopyNumbers) {
    auto tile = makeTile(4010);
    ASSERT_TRUE(tile);
    tile->resetToSingleTile();
    int characters = 0;
    char text[48];
    // snprintf returns the length of each label, and the sum is the expected number of characters.
    // Copy 2 with order 5, for instance, reads "0 #2 5" and adds 6.
    for (int c = 0; c < tile->m_numTilesNeeded; c++)
        characters +=
            std::snprintf(text, sizeof text, "%d #%d %d", 0, c, tile->getSpiralOrder(0, c));
    const auto records = testing_support::captureFeedback(
        [&] { drawTessellation(tile.get(), false, false, -1, nullptr, false, false, 0); });
    // Feedback mode reports one bitmap token for each glBitmap call, so each character of a label
    // counts once. The labels cover all block-0 copies, although only the key tile is outlined.
    EXPECT_EQ(testing_support::countRecords(records, GL_BITMAP_TOKEN), characters);
    EXPECT_EQ(testing_support::countLines(records), 4);  // the key tile's outline
    testing_support::expectDrawingConventions("untextured");
}

// Copies near the unit square: every one lies wholly inside the window, so
// feedback reports all of its lines.
namespace {
void numberCentralCopies(CHeeschBase& tile) {
    tile.computeVisibleTiles(0.3f, 0.3f, 0.7f, 0.7f, false);
}
}  // namespace

TEST_F(TessellationDrawing, BorderThicknessDecidesWhichCopiesAreOutlined) {
    auto tile = makeTile(4010);
    ASSERT_TRUE(tile);
    numberCentralCopies(*tile);
    int blockZero = 0, numbered = 0;
    for (int c = 0; c < tile->m_numTilesNeeded; c++) blockZero += tile->m_tileNumber[0][c] >= 0;
    for (int b = 0; b < kNumTileBlocks; b++)
        for (int c = 0; c < tile->m_numTilesNeeded; c++) numbered += tile->m_tileNumber[b][c] >= 0;
    // Without numbered copies outside block 0, the positive and the negative thickness would give
    // the same count and the test could not tell them apart.
    ASSERT_GT(numbered, blockZero);
    // Sets the thickness, draws without fills and divides the line count by the tile's four edges
    // to get the number of outlined copies.
    auto outlined = [&](float thickness) {
        tile->m_borderThickness = thickness;
        const auto records = testing_support::captureFeedback(
            [&] { drawTessellation(tile.get(), false, false, -1, nullptr, false, false, 0); });
        return testing_support::countLines(records) / 4;
    };
    EXPECT_EQ(outlined(2), numbered);
    // A negative thickness outlines only the numbered copies of block 0, and zero outlines none.
    EXPECT_EQ(outlined(-2), blockZero);
    EXPECT_EQ(outlined(0), 0);
}

TEST_F(TessellationDrawing, PencilTraceStateDrawsNoFills) {
    auto tile = makeTile(4010);
    ASSERT_TRUE(tile);
    numberWindowCopies(*tile);
    // Textures and copy colours are still requested below, so it is this state alone that must
    // keep the fills away.
    tile->m_bPencilTrace = 1;
    drawTessellation(tile.get(), true, false, -1, m_textures, true, false, 0);
    readBack();
    for (int k = 0; k < 2; k++) EXPECT_EQ(window().countPixels(textureColour(k)), 0);
    testing_support::expectDrawingConventions("pencil trace");
}

TEST_F(TessellationDrawing, WireframeDrawsTheFillTrianglesAsLines) {
    auto tile = makeTile(4010);
    ASSERT_TRUE(tile);
    tile->resetToSingleTile();
    // With the border off, any black pixel must come from the wireframe triangles.
    tile->m_borderThickness = 0;
    drawTessellation(tile.get(), false, true, -1, nullptr, false, false, 0);
    readBack();
    // Nothing but the fill's triangles as lines: black pixels inside the
    // square, its middle left white.
    TilePoint centre;
    tile->getCopyCentroid(centre, 0);
    // Scans a square of side 0.24 round the centre in steps of one pixel, about 123 by 123. Black
    // must cover more than 100 of these pixels, to show that lines are there, but less than a
    // quarter, to show that the triangles are not filled.
    int black = 0;
    for (float y = centre.v - 0.12f; y <= centre.v + 0.12f; y += 1.0f / 512)
        for (float x = centre.h - 0.12f; x <= centre.h + 0.12f; x += 1.0f / 512)
            black += worldPixel(x, y) == testing_support::kBlack;
    EXPECT_GT(black, 100);
    EXPECT_LT(black, 0.24f * 0.24f * 512 * 512 / 4);
    // This state has two values, for front and back faces, so the array needs room for both. The
    // wireframe drawing must have put fill mode back.
    GLint mode[2];
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_FILL);
}

TEST_F(TessellationDrawing, MarkersAreThoseOfTheKeyTileOrOfTheSplinePoints) {
    auto tile = makeTile(4010);
    ASSERT_TRUE(tile);
    test_tiles::shapeIndependentEdges(*tile, 4, 0.3f,
                                      true);  // smooth points: the spline adds points
    tile->updateTile();
    // If the spline added no points, the markers of the master tile and of the display tile would
    // be equally many and the two cases below could not be told apart.
    ASSERT_GT(outlineOf(tile->m_displayTile).size(), outlineOf(tile->m_masterTile).size());
    tile->resetToSingleTile();
    // llvmpipe sometimes reports the first segment of a line loop twice in a
    // row in feedback mode (it depends on what was drawn before): a segment
    // repeated at once is counted once.
    auto lines = [&](const std::function<void()>& draw) {
        const auto records = testing_support::captureFeedback(draw);
        int n = 0;
        const testing_support::FeedbackRecord* last = nullptr;
        for (const auto& r : records) {
            if (!r.isLine()) continue;
            // Both records must have two vertices before their window positions are compared,
            // since feedback lines are indexed up to vertex 1 here.
            const bool repeated = last && last->vertices.size() == 2 && r.vertices.size() == 2 &&
                                  last->vertices[0].px == r.vertices[0].px &&
                                  last->vertices[0].py == r.vertices[0].py &&
                                  last->vertices[1].px == r.vertices[1].px &&
                                  last->vertices[1].py == r.vertices[1].py;
            if (!repeated) n++;
            // Updated after repeats too, so each segment is compared with the one directly before
            // it. Equal segments that are not adjacent still count separately.
            last = &r;
        }
        return n;
    };
    auto tessellation = [&](bool markers) {
        return lines(
            [&] { drawTessellation(tile.get(), false, false, -1, nullptr, false, markers, 0); });
    };
    // Line count without markers. Subtracting it from the later counts leaves the lines that the
    // markers add.
    const int plain = tessellation(false);
    showSplinePoints = false;
    // With spline points hidden, the markers are the coloured edges plus the points of the master
    // tile. With them shown, further down, they are the points of the display tile and no coloured
    // edges.
    EXPECT_EQ(tessellation(true) - plain, lines([&] {
                  drawColoredEdges(tile->m_displayTile, tile.get());
                  drawPointMarkers(tile->m_masterTile, tile.get(), hit_tolerance, false, false);
              }));
    showSplinePoints = true;
    EXPECT_EQ(tessellation(true) - plain, lines([&] {
                  drawPointMarkers(tile->m_displayTile, tile.get(), hit_tolerance, false, false);
              }));
    testing_support::expectDrawingConventions("markers");
}

TEST_F(TessellationDrawing, WalkReportsBadTilesThroughAssertions) {
    // A square tile whose two translation vectors are both zero, so that the walk's checks on each
    // vector fail.
    class FlatTile : public test_tiles::SquareTTTT {
    public:
        void getTranslationVectors(float& a, float& b, float& c, float& d) override {
            a = b = c = d = 0;
        }
    };
    FlatTile flat;
    flat.updateTile();
    flat.resetToSingleTile();
    {
        // A recorder for each block keeps the failed assertions of one part from satisfying the
        // checks of another. Expressions are matched as text, so rewording an assertion in the
        // drawing code means changing it here as well.
        testing_support::AssertionRecorder rec;
        walk(flat, -1);
        EXPECT_TRUE(rec.sawExpression("vect1_h != 0 || vect1_v != 0"));
        EXPECT_TRUE(rec.sawExpression("vect2_h != 0 || vect2_v != 0"));
    }
    test_tiles::SquareTTTT square;
    square.updateTile();
    square.resetToSingleTile();
    {
        testing_support::AssertionRecorder rec;
        square.m_numberColors = 7;
        drawTessellation(&square, true, false, -1, m_textures, true, false, 0);
        EXPECT_TRUE(rec.sawExpression("numTextures <= 6"));
        // Back to a valid colour count before the next check, so that only the number of copies,
        // 19 against a limit of 18, is out of range.
        square.m_numberColors = 2;
        square.m_numTilesNeeded = 19;
        walk(square, -1);
        EXPECT_TRUE(rec.sawExpression("pHeeschTile->m_numTilesNeeded <= 18"));
        square.m_numTilesNeeded = 4;
    }
}

// ---- per-copy drawings ---------------------------------------------------------------

TEST_F(TessellationDrawing, PolyGridAndColouredEdgesInEveryCopy) {
    auto tile = makeTile(4030);
    ASSERT_TRUE(tile);
    numberCentralCopies(*tile);
    // The expected number of copies comes from the walk, which includes the unnumbered copies of
    // block 0.
    const int copies = (int)walk(*tile, -1).size();
    const int points = (int)outlineOf(tile->m_displayTile).size();

    for (bool smoothing : {false, true}) {
        // Runs each grid with line smoothing off and on, because the drawing has to leave this
        // state as it found it.
        if (smoothing) glEnable(GL_LINE_SMOOTH);
        for (bool dashed : {false, true}) {
            const auto records = testing_support::captureFeedback(
                [&] { drawTessellationPolyGrid(tile.get(), -1, true, dashed, 1); });
            // Four lines for each copy, dashed or not: dashing must not split an edge into
            // separate line records.
            EXPECT_EQ(testing_support::countLines(records), 4 * copies);
            testing_support::expectDrawingConventions("drawTessellationPolyGrid");
            EXPECT_EQ(glIsEnabled(GL_LINE_SMOOTH), smoothing ? GL_TRUE : GL_FALSE);
        }
        glDisable(GL_LINE_SMOOTH);
    }
    const auto edges =
        testing_support::captureFeedback([&] { drawTessellationColoredEdges(tile.get(), -1); });
    // The coloured edges take three lines for each display outline point, in every copy.
    EXPECT_EQ(testing_support::countLines(edges), 3 * points * copies);
    testing_support::expectDrawingConventions("drawTessellationColoredEdges");
}

namespace {

// A paint tool that marks one point and counts how it was drawn.
class PointTool : public CDrawTool {
public:
    // The counter is optional. When given, it must outlive the tool, because the destructor writes
    // to it.
    PointTool(float x, float y, int* destroyed = nullptr)
        : m_x(x), m_y(y), m_destroyed(destroyed) {}
    ~PointTool() override {
        if (m_destroyed) ++*m_destroyed;
    }
    void draw(bool skipRaster) override {
        // Returns before counting, so a raster tool that was skipped leaves draws unchanged.
        if (skipRaster && isRaster()) return;
        draws++;
        glBegin(GL_POINTS);
        glVertex2f(m_x, m_y);
        glEnd();
    }
    int draws = 0;

private:
    float m_x, m_y;
    int* m_destroyed;
};

// Collects the positions of the GL points a drawing produces, in drawing order. Feedback drops
// points outside the view, so the result can be shorter than the number of points sent.
std::vector<TilePoint> drawnPoints(const std::function<void()>& draw) {
    std::vector<TilePoint> out;
    for (const FeedbackRecord& r : testing_support::captureFeedback(draw))
        if (r.token == GL_POINT_TOKEN) out.push_back(TilePoint{r.vertices[0].x, r.vertices[0].y});
    return out;
}

}  // namespace

TEST_F(TessellationDrawing, PaintToolIsDrawnInEveryCopyRasterToolsIncluded) {
    auto tile = makeTile(4020);
    ASSERT_TRUE(tile);
    numberWindowCopies(*tile);
    // The same growth limit as for the tool drawing below, so that visit k and point k belong to
    // the same copy.
    const std::vector<Visit> visits = walk(*tile, 2);
    PointTool tool(0.5f, 0.45f);
    // Marks the tool as raster: if the drawing passed skipRaster as true, draw would return early
    // and the count would stay 0.
    tool.m_bRaster = 1;
    const std::vector<TilePoint> points =
        drawnPoints([&] { drawToolInAllCopies(tile.get(), 2, &tool); });
    EXPECT_EQ(tool.draws, (int)visits.size());
    ASSERT_EQ(points.size(), visits.size());
    for (size_t k = 0; k < visits.size(); k++) {
        // Applies the matrix recorded for the copy to the tool's own position, which gives the
        // place where the point should appear, to within two pixels.
        Matrix3x3 m;
        const float* g = visits[k].modelView;
        fromGLMatrix(g, m);
        TilePoint expected{0.5f, 0.45f};
        transformPoint(m, expected);
        EXPECT_NEAR(points[k].h, expected.h, 2.0f / 512);
        EXPECT_NEAR(points[k].v, expected.v, 2.0f / 512);
    }
}

TEST_F(TessellationDrawing, ToolStackDrawsItsToolsAndTheirMirrorCopies) {
    CToolStack stack;
    EXPECT_TRUE(stack.isEmpty());
    const auto nothing = testing_support::captureFeedback(
        [&] { stack.drawTools(nullptr, false, 0, nullptr, nullptr); });
    EXPECT_TRUE(nothing.empty());

    // The stack takes over the tools it is given and destroys them, so the test must not delete
    // them itself.
    stack.pushTool(new PointTool(0.2f, 0.3f));
    stack.pushTool(new PointTool(0.4f, 0.1f));
    ASSERT_EQ(stack.getToolCount(), 2);
    // Two tools have indices 0 and 1; asking one past the top gives null.
    EXPECT_EQ(stack.getTool(2), nullptr);
    const std::vector<TilePoint> plain =
        drawnPoints([&] { stack.drawTools(nullptr, false, 0, nullptr, nullptr); });
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_NEAR(plain[0].h, 0.2f, 2.0f / 512);  // bottom first
    EXPECT_NEAR(plain[1].h, 0.4f, 2.0f / 512);

    // Mirror x -> 1 - x and y -> 1 - y.
    GLMatrix4 mirrorX, mirrorY;
    Matrix3x3 m;
    setIdentity(m);
    // In the row-major matrix, entry 0 is the factor of x and entry 2 the shift, so x becomes 1 -
    // x and 0.2 maps to 0.8. Entries 4 and 5 do the same for y.
    m[0] = -1, m[2] = 1;
    toGLMatrix(m, mirrorX);
    setIdentity(m);
    m[4] = -1, m[5] = 1;
    toGLMatrix(m, mirrorY);
    const std::vector<TilePoint> one =
        drawnPoints([&] { stack.drawTools(nullptr, false, 1, mirrorX, mirrorY); });
    ASSERT_EQ(one.size(), 4u);
    // The mirror image directly follows its own tool, so index 1 is the first tool reflected and
    // not the second tool.
    EXPECT_NEAR(one[1].h, 0.8f, 2.0f / 512);
    EXPECT_NEAR(one[1].v, 0.3f, 2.0f / 512);
    const std::vector<TilePoint> two =
        drawnPoints([&] { stack.drawTools(nullptr, false, 2, mirrorX, mirrorY); });
    ASSERT_EQ(two.size(), 8u);
    // Two mirrors give four images of each tool, hence eight points. The order goes round the
    // square: the original, mirrored in x, then in both, then in y only.
    const TilePoint expected[4] = {{0.2f, 0.3f}, {0.8f, 0.3f}, {0.8f, 0.7f}, {0.2f, 0.7f}};
    for (int k = 0; k < 4; k++) {
        EXPECT_NEAR(two[k].h, expected[k].h, 2.0f / 512) << k;
        EXPECT_NEAR(two[k].v, expected[k].v, 2.0f / 512) << k;
    }

    // A full stack keeps nothing more; clearing destroys every tool.
    int destroyed = 0;
    // Two tools are already there, so the loop pushes kMaxTools + 1 more: kMaxTools - 2 of them
    // fit, and the last three are refused and destroyed at once.
    for (int i = stack.getToolCount(); i < CToolStack::kMaxTools + 3; i++)
        stack.pushTool(new PointTool(0, 0, &destroyed));
    EXPECT_EQ(stack.getToolCount(), CToolStack::kMaxTools);
    EXPECT_EQ(destroyed, 3);
    stack.clearTools();
    EXPECT_TRUE(stack.isEmpty());
    // The first two tools carry no counter, which is why 2 is taken off.
    EXPECT_EQ(destroyed, CToolStack::kMaxTools + 3 - 2);  // every counted tool, once
}

TEST_F(TessellationDrawing, FarthestVertexFromAPoint) {
    test_tiles::SquareTTTT tile;
    const TilePoint corners[4] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}};
    for (int k = 0; k < 4; k++) tile.m_masterTile.edges[k][0] = corners[k];
    // The corners were written straight into the master tile, so the change flag is set by hand to
    // have updateTile take them up.
    tile.m_bGeometryChanged = 1;
    tile.updateTile();
    TilePoint v[MAX_TILE_EDGES];
    ASSERT_EQ(tile.getCopyVertices(v, 1), 4);
    const TilePoint none{0, 0};
    TilePoint centre;
    tile.getCopyCentroid(centre, 1);
    // All at the same distance: the first one.
    EXPECT_EQ(findFarthestVertex(centre, &tile, 1, none), 0);
    // From just beside vertex k the opposite vertex is the farthest.
    for (int k = 0; k < 4; k++) {
        // Steps one per cent beyond vertex k, away from the centre, so that the opposite corner is
        // clearly the farthest. For k = 3 that is (3 + 2) % 4 = 1.
        const TilePoint near{v[k].h + 0.01f * (v[k].h - centre.h),
                             v[k].v + 0.01f * (v[k].v - centre.v)};
        EXPECT_EQ(findFarthestVertex(near, &tile, 1, none), (k + 2) % 4) << k;
    }
    // The offset moves the copy: seen from the moved centre plus a little to
    // the left and up, vertex 2 (right, down) is farthest.
    const TilePoint offset{5, 3};
    // The point lies (-0.01, -0.02) from the centre of the moved copy. Without the offset the copy
    // stays where it was, the point is then far to its right and below, and vertex 0 becomes the
    // farthest.
    const TilePoint from{centre.h + 5 - 0.01f, centre.v + 3 - 0.02f};
    EXPECT_EQ(findFarthestVertex(from, &tile, 1, offset), 2);
    EXPECT_EQ(findFarthestVertex(from, &tile, 1, none), 0);
}
