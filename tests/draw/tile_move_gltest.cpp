// The copy moving into place: where it lies along its isometry for every
// tile type, which copy's texture or colour it shows, the growth values
// that move it, the isometry between two copies, the rotation marks, the
// hands and the outlines of the same family.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ViewMapping.h"
#include "draw/DrawSettings.h"
#include "tools/HandDrawings.h"
#include "draw/TessellationDrawing.h"
#include "draw/TileDrawingTestHelpers.h"
#include "draw/TileFill.h"
#include "draw/TileMoveDrawing.h"
#include "draw/move_isometry_helpers.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "support/GLTestWindow.h"
#include "support/TestSupport.h"
#include "tile/HeeschFactory.h"
#include "tools/CDrawTool.h"
#include "tools/polyLineTool.h"

using namespace tile_drawing_test;
using isometry_test::rebuild;
using testing_support::AssertionRecorder;
using testing_support::FeedbackRecord;
using testing_support::FeedbackVertex;
using testing_support::RGB;

namespace {

// The tests append a subfolder name straight to this path, so it must end with a separator.
const std::string kBuildData = TILVANO_BUILD_DATA_FOLDER;

// World units covered by one pixel across the window. checkMove uses it as its tolerance, so a
// drawn vertex may miss its place by less than a pixel's width.
float pixelSize() { return (view_right - view_left) / testing_support::GLTestWindow::kWidth; }

// Flattens the records in drawing order. The hands test indexes into the result by the number of
// vertices drawn before the hand, so the order matters as much as the content.
std::vector<FeedbackVertex> allVertices(const std::vector<FeedbackRecord>& records) {
    std::vector<FeedbackVertex> out;
    for (const auto& r : records) out.insert(out.end(), r.vertices.begin(), r.vertices.end());
    return out;
}

// The vertices away from the window's edges: a line the window clips ends
// where it leaves the window, not at a point of the drawing.
std::vector<FeedbackVertex> unclipped(const std::vector<FeedbackVertex>& vertices) {
    // The half pixel margin catches vertices that clipping has put on the border itself, whose
    // window coordinates are 0 or the full width or height, give or take rounding.
    const float w = testing_support::GLTestWindow::kWidth, h = testing_support::GLTestWindow::kHeight;
    std::vector<FeedbackVertex> out;
    for (const FeedbackVertex& v : vertices)
        if (v.px > 0.5f && v.py > 0.5f && v.px < w - 0.5f && v.py < h - 0.5f) out.push_back(v);
    return out;
}

// The placement of copy c of the block at `offset`, as a plane matrix.
void copyPlacement(const CHeeschBase& tile, int c, const TilePoint& offset, Matrix3x3 m) {
    // Entries 2 and 5 hold the translation of the plane matrix. Adding the offset there shifts the
    // copy after its own rotation or reflection, so the offset is in world directions and not in
    // those of the copy. The matrix is an array parameter, so the caller's matrix is filled.
    fromGLMatrix(tile.m_copyMatrix[c], m);
    m[2] += offset.h;
    m[5] += offset.v;
}

std::vector<TilePoint> placedOutline(const CHeeschBase& tile, const Matrix3x3 m) {
    std::vector<TilePoint> out = outlineOf(tile.m_displayTile);
    for (TilePoint& p : out) transformPoint(m, p);
    return out;
}

// Measures to the listed points and not to the segments between them, so a vertex lying midway
// along an outline edge counts as far away. An empty list gives 1e30, which fails each tolerance
// check made with it.
float nearestDistance(const FeedbackVertex& v, const std::vector<TilePoint>& points) {
    float best = 1e30f;
    for (const TilePoint& p : points) best = std::min(best, std::hypot(v.x - p.h, v.y - p.v));
    return best;
}

// Every type the factory makes, at its default shape, with the copies in
// the window numbered and ordered for the growth.
std::vector<std::unique_ptr<CHeeschBase>> allTypes() {
    std::vector<std::unique_ptr<CHeeschBase>> tiles;
    // A code for which makeTile gives null is skipped, so the result may hold fewer tiles than the
    // factory lists. The visible copies are computed before the spiral order, which is built over
    // them.
    for (int i = 0; i < getHeeschTypeCount(); i++) {
        auto tile = makeTile(getHeeschTypeInfo(i)->code);
        if (!tile) continue;
        tile->computeVisibleTiles(view_left, view_top, view_right, view_bottom, false);
        tile->buildVisibleSpiralOrder();
        tiles.push_back(std::move(tile));
    }
    return tiles;
}


// The tests compare this before and after a drawing call: a difference means that the call pushed
// a matrix without popping it, or the reverse.
GLint modelViewDepth() {
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    return depth;
}

// Keeps the two global display switches from leaking between tests. Symbols are off by default
// here so that the vertices captured from a move belong to the copy itself; the tests that change
// the switches need not put them back.
class TileMove : public testing_support::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        m_symbols = showMoveSymbols;
        m_figure = showRotationFigure;
        showMoveSymbols = false;
    }
    void TearDown() override {
        showMoveSymbols = m_symbols;
        showRotationFigure = m_figure;
        unloadHandSprites();
        GLTest::TearDown();
    }
    bool m_symbols = true, m_figure = true;
};

}  // namespace

namespace {

// Draws copy a moving onto copy b at t = 1 and t = 0.5 and checks where
// the drawing lies: on copy b, then half way (a reflection or glide flat on
// its mirror line).  Answers the kind of the move.
int checkMove(CHeeschBase& tile, int a, int b, const TilePoint& offsetA, const TilePoint& offsetB,
              const std::string& name) {
    // Both offsets go into the matrices as well as into the drawing call, so the expected places
    // and the drawing describe the same two copies, even when they lie in different blocks.
    const float tolerance = pixelSize();
    Matrix3x3 A, B;
    copyPlacement(tile, a, offsetA, A);
    copyPlacement(tile, b, offsetB, B);
    const std::vector<TilePoint> target = placedOutline(tile, B);
    const std::vector<TilePoint> source = placedOutline(tile, A);
    const GLint depth = modelViewDepth();
    // Captures the moving copy at one value of t, without fill list or textures, and drops the
    // vertices made by clipping. With no vertex left the distance checks would pass on nothing,
    // hence the checks for an empty result below.
    auto draw = [&](float t) {
        return unclipped(allVertices(testing_support::captureFeedback([&] {
            drawIsometryMovedTile(&tile, a, b, offsetA, offsetB, t, 0, nullptr, true, 0);
        })));
    };
    const auto landed = draw(1);
    EXPECT_FALSE(landed.empty()) << name;
    // The largest of the nearest distances: each drawn vertex must lie on some vertex of copy B.
    // The check runs one way, so it does not show that each vertex of copy B was drawn.
    float worst = 0;
    for (const FeedbackVertex& v : landed) worst = std::max(worst, nearestDistance(v, target));
    EXPECT_LT(worst, tolerance) << name << ": copy A lies on copy B";

    TilePoint point{0, 0}, second{0, 0};
    int angle = 0;
    // The answer selects how the three outputs are read: for 0 the second point is the translation
    // vector, for 1 (reflection) and 2 (glide) the two points span the mirror line, and for 3 the
    // angle in degrees turns about the first point.
    const int kind = fitIsometryBetweenCopies(&tile, A, B, point, second, angle);
    EXPECT_GE(kind, 0) << name;
    const auto half = draw(0.5f);
    EXPECT_FALSE(half.empty()) << name;
    worst = 0;
    for (const FeedbackVertex& v : half) {
        float d = 0;
        if (kind == 1 || kind == 2) {
            // Half way through turning over, the copy stands edge on to the viewer, so its
            // vertices collapse onto the mirror line. Their distance from that line is all that
            // can be checked, not where along it they lie.
            d = distanceToLine(TilePoint{v.x, v.y}, point, second);
        } else {
            Matrix3x3 partial;
            if (kind == 0) {
                setIdentity(partial);
                partial[2] = second.h / 2;
                partial[5] = second.v / 2;
            } else {
                // The angle is a whole number of degrees, so it is divided as a float: 45 gives
                // 22.5, where integer division would give 22 and place the expected outline
                // slightly off.
                makeRotation(partial, angle / 2.0f, point);
            }
            // Half of the isometry is applied on top of copy A's placement. Starting from the
            // master outline instead would lose the place and direction from which the move sets
            // out.
            std::vector<TilePoint> moved = source;
            for (TilePoint& p : moved) transformPoint(partial, p);
            d = nearestDistance(v, moved);
        }
        worst = std::max(worst, d);
    }
    EXPECT_LT(worst, tolerance) << name << " kind " << kind << " at t = 0.5";
    EXPECT_EQ(modelViewDepth(), depth) << name;
    return kind;
}

// No type relates two copies by a plain reflection: a square whose copy 1
// is its mirror image in the line x = 0.8.
std::unique_ptr<CHeeschBase> mirroredSquare() {
    auto tile = makeTile(4010);
    Matrix3x3 mirror;
    // The mirror line takes x to 1.6 - x and keeps y, so a point at x = 0.3 goes to x = 1.3.
    makeReflection(mirror, TilePoint{0.8f, 0}, TilePoint{0.8f, 1});
    tile->setCopyMatrix(mirror, 1);
    return tile;
}

}  // namespace

TEST_F(TileMove, EveryTypesMovingCopyLandsOnTheNextAndPassesHalfWay) {
    int kinds[4] = {0, 0, 0, 0};
    for (const auto& tile : allTypes()) {
        const int code = tile->getTileType();
        // A growth value is an order plus a fraction: 3.5 asks for the copy of order 3 on its way
        // to that of order 4, with t = 0.5. Ten steps per type bring in different pairs of copies.
        for (int order = 0; order < 10; order++) {
            const std::string name = std::to_string(code) + " order " + std::to_string(order);
            GrowthMove move;
            ASSERT_TRUE(findGrowthMove(tile.get(), order + 0.5f, move)) << name;
            EXPECT_FLOAT_EQ(move.t, 0.5f) << name;
            const int kind =
                checkMove(*tile, move.copyA, move.copyB, move.offsetA, move.offsetB, name);
            // A failed fit has already been reported inside checkMove. The guard keeps its
            // negative answer from being used as an index.
            if (kind >= 0) kinds[kind]++;
        }
    }
    // The types' growth moves are translations, glides and rotations.
    EXPECT_GT(kinds[0], 0);
    EXPECT_GT(kinds[2], 0);
    EXPECT_GT(kinds[3], 0);
    auto mirrored = mirroredSquare();
    // The offset is at right angles to the mirror, so the move stays a plain reflection: x goes to
    // 1.6 - x + 0.25 = 1.85 - x, a mirror at x = 0.925. An offset with a part along the line would
    // make it a glide.
    EXPECT_EQ(checkMove(*mirrored, 0, 1, TilePoint{0, 0}, TilePoint{0.25f, 0}, "reflection"), 1);
}

TEST_F(TileMove, TheGrowthMovesTheCopyOfTheNextOrderOnlyPastAFraction) {
    auto tile = makeTile(4010);
    ASSERT_TRUE(tile);
    tile->computeVisibleTiles(view_left, view_top, view_right, view_bottom, false);
    GrowthMove move;
    ASSERT_TRUE(findGrowthMove(tile.get(), 3.5f, move));
    EXPECT_FLOAT_EQ(move.t, 0.5f);
    int blockA = -1, blockB = -1;
    // A GrowthMove names the copies but not their blocks, so the blocks are searched for. Blocks
    // other than 0 are passed over where the copy has no number, and the first match is kept.
    for (int b = 0; b < kNumTileBlocks; b++)
        for (int c = 0; c < tile->m_numTilesNeeded; c++) {
            if (tile->m_tileNumber[b][c] < 0 && b != 0) continue;
            if (tile->getSpiralOrder(b, c) == 3 && c == move.copyA && blockA < 0) blockA = b;
            if (tile->getSpiralOrder(b, c) == 4 && c == move.copyB && blockB < 0) blockB = b;
        }
    EXPECT_GE(blockA, 0) << "copy A is of order 3";
    EXPECT_GE(blockB, 0) << "copy B is of order 4";
    // Growth values for which no copy moves: the negative ones, and those from 255 upwards.
    for (float g : {-1.0f, -2.0f, 255.0f, 300.0f})
        EXPECT_FALSE(findGrowthMove(tile.get(), g, move)) << g;

    // In pixels: 3.04 draws what 3 draws, 3.5 draws more.
    unsigned int textures[kMaxArtTextures];
    // The red value differs from one texture to the next (20 for k = 0, 60 for k = 1), so the
    // pictures compared below also differ when a copy changes its texture and not just its place.
    for (int k = 0; k < kMaxArtTextures; k++)
        textures[k] = makeSolidTexture((unsigned char)(40 * k + 20), 200, 100);
    // Draws the whole tessellation at growth g and samples every third pixel in both directions,
    // which is enough to notice a moving copy while keeping the comparison small.
    auto picture = [&](float g) {
        window().clearToWhite();
        drawTessellation(tile.get(), true, false, g, textures, true, false, 0);
        readBack();
        std::vector<RGB> pixels;
        for (int y = 0; y < testing_support::GLTestWindow::kHeight; y += 3)
            for (int x = 0; x < testing_support::GLTestWindow::kWidth; x += 3)
                pixels.push_back(pixel(x, y));
        return pixels;
    };
    const auto whole = picture(3);
    EXPECT_EQ(picture(3.04f), whole) << "no moving copy at t = 0.04";
    EXPECT_NE(picture(3.5f), whole) << "the copy of order 4 half way";
    glDeleteTextures(kMaxArtTextures, textures);
    testing_support::expectDrawingConventions("growth");
}

namespace {

// A block-0 pair of copies of each kind of move (a glide, a reflection, a
// rotation, a translation), with the copies' matrices.
struct KindPair {
    // Points into the list of tiles of the test and does not own the tile, so that list must
    // outlive the pair. Null means that no pair of this kind has been found yet, and then A and B
    // hold nothing usable.
    CHeeschBase* tile = nullptr;
    int a = -1, b = -1;
    TilePoint offsetB{0, 0};
    Matrix3x3 A, B;
};

// Compiles a fill far larger than the window, so that a probed pixel shows the fill's colour
// wherever the move has carried the copy. The textures used with it are of one colour, so the
// stretched texture coordinates do not matter. The caller deletes the list.
GLuint hugeQuadList() {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1000, -1000);
    glTexCoord2f(1, 0);
    glVertex2f(1000, -1000);
    glTexCoord2f(1, 1);
    glVertex2f(1000, 1000);
    glTexCoord2f(0, 1);
    glVertex2f(-1000, 1000);
    glEnd();
    glEndList();
    return list;
}

}  // namespace

TEST_F(TileMove, TheMovingCopyShowsTheTargetsArtOnceItHasLandedOrTurnedOver) {
    // Held for the whole test because the pairs keep plain pointers into it.
    const auto tiles = allTypes();
    KindPair pairs[4];
    // Copy b may lie in a neighbouring block: copies of a block are seldom
    // mirror images of each other.
    for (const auto& tile : tiles) {
        float v1h, v1v, v2h, v2v;
        tile->getTranslationVectors(v1h, v1v, v2h, v2v);
        for (int i = -1; i <= 1; i++)
            for (int j = -1; j <= 1; j++)
                for (int a = 0; a < tile->m_numTilesNeeded; a++)
                    for (int b = 0; b < tile->m_numTilesNeeded; b++) {
                        // The two ends need different copies, since the colours 1 and 2 are set
                        // per copy further down: with a equal to b the second would overwrite the
                        // first.
                        if (a == b) continue;
                        // The offset of the neighbouring block, in whole steps of the two
                        // translation vectors: i = 1 and j = -1 give the first vector less the
                        // second.
                        const TilePoint offset{i * v1h + j * v2h, i * v1v + j * v2v};
                        Matrix3x3 A, B;
                        copyPlacement(*tile, a, TilePoint{0, 0}, A);
                        copyPlacement(*tile, b, offset, B);
                        TilePoint p, q;
                        int angle = 0;
                        const int kind = fitIsometryBetweenCopies(tile.get(), A, B, p, q, angle);
                        // The negative answer is tested first, before it can serve as an index.
                        // Plain reflections are left to the mirrored square below, and the first
                        // pair found for each other kind is kept.
                        if (kind < 0 || kind == 1 || pairs[kind].tile) continue;
                        pairs[kind].tile = tile.get();
                        pairs[kind].a = a;
                        pairs[kind].b = b;
                        pairs[kind].offsetB = offset;
                        copyMatrix(A, pairs[kind].A);
                        copyMatrix(B, pairs[kind].B);
                    }
    }
    auto mirrored = mirroredSquare();
    pairs[1].tile = mirrored.get();
    pairs[1].a = 0;
    pairs[1].b = 1;
    setIdentity(pairs[1].A);
    fromGLMatrix(mirrored->m_copyMatrix[1], pairs[1].B);
    const RGB sourceColour{200, 40, 40}, targetColour{40, 40, 200};
    unsigned int textures[6];
    for (int k = 0; k < 6; k++) textures[k] = makeSolidTexture(0, 160, 0);
    // Frees entries 1 and 2 before they are replaced; otherwise their names would be lost and the
    // final delete could not release them.
    glDeleteTextures(2, textures + 1);
    textures[1] = makeSolidTexture(sourceColour.r, sourceColour.g, sourceColour.b);
    textures[2] = makeSolidTexture(targetColour.r, targetColour.g, targetColour.b);
    // The coloured move takes fractions instead of bytes, so 200 becomes about 0.784. Rows 1 and 2
    // match the colour numbers given to copies a and b; the other rows stay black, so a wrong
    // number shows up in the pixel.
    float colours[6][3] = {};
    for (int i = 0; i < 3; i++) {
        colours[1][i] = (&sourceColour.r)[i] / 255.0f;
        colours[2][i] = (&targetColour.r)[i] / 255.0f;
    }
    const GLuint quad = hugeQuadList();

    struct Case {
        float t;
        bool target;
    };
    // The glide turns over at half way; the others land at t = 1.
    const std::vector<Case> glide = {{0.45f, false}, {0.55f, true}, {0.99f, true}};
    // At 0.99 these moves must still show the source and at 1.0 the target, which pins the change
    // to the landing itself. For the glide 0.45 and 0.55 enclose the turning point.
    const std::vector<Case> other = {{0.45f, false}, {0.55f, false}, {0.99f, false}, {1.0f, true}};
    for (int kind = 0; kind < 4; kind++) {
        KindPair& p = pairs[kind];
        ASSERT_TRUE(p.tile) << "a pair of kind " << kind;
        CHeeschBase* tile = p.tile;
        // One tile can serve several kinds, so its colours and border are put back at the end of
        // the round; the next kind would otherwise start from altered values.
        const int savedA = tile->m_copyColor[p.a], savedB = tile->m_copyColor[p.b];
        const float savedBorder = tile->m_borderThickness;
        tile->m_copyColor[p.a] = 1;
        tile->m_copyColor[p.b] = 2;
        tile->m_borderThickness = 0;
        const TilePoint zero{0, 0};
        // The fill turned part way over stands out of the drawing's depth
        // range except near its mirror line: look there.
        TilePoint mirrorPoint, mirrorEnd, look{(view_left + view_right) / 2,
                                              (view_top + view_bottom) / 2};
        int mirrorAngle = 0;
        // The fit stands first in the condition because it also fills the two mirror points used
        // in the projection. The centre of the window is then moved to the nearest point of the
        // mirror line.
        if (fitIsometryBetweenCopies(tile, p.A, p.B, mirrorPoint, mirrorEnd, mirrorAngle) == kind &&
            (kind == 1 || kind == 2))
            projectPointOnLine(TilePoint{look.h, look.v}, mirrorPoint, mirrorEnd, look);

        struct Drawing {
            const char* name;
            std::function<void(float)> draw;
        } drawings[] = {
            {"growth move",
             [&](float t) {
                 drawIsometryMovedTile(tile, p.a, p.b, zero, p.offsetB, t, quad, textures, true, 0);
             }},
            {"textured move",
             [&](float t) {
                 drawTileMoveTextured(tile, p.a, p.b, p.A, p.B, nullptr, t, false, quad, textures,
                                      true, false);
             }},
            {"coloured move", [&](float t) {
                 drawTileMoveColored(tile, nullptr, p.a, p.b, p.A, p.B, nullptr, t, false, quad,
                                     true, colours, false);
             }}};
        for (const Drawing& d : drawings) {
            for (const Case& c : kind == 2 ? glide : other) {
                const std::string name = std::string(d.name) + " kind " + std::to_string(kind) +
                                         " t " + std::to_string(c.t);
                window().clearToWhite();
                const GLint depth = modelViewDepth();
                d.draw(c.t);
                EXPECT_EQ(modelViewDepth(), depth) << name;
                readBack();
                EXPECT_EQ(worldPixel(look.h, look.v), c.target ? targetColour : sourceColour) << name;
                testing_support::expectDrawingConventions(name.c_str());
            }
            // In the pencil-trace state nothing is filled.
            tile->m_bPencilTrace = 1;
            window().clearToWhite();
            // Both values of t are ones at which the fill is normally visible, before the change
            // to the target's look, so a wholly white window shows that the pencil-trace state
            // suppressed it.
            d.draw(kind == 2 ? 0.3f : 0.99f);
            readBack();
            EXPECT_EQ(window().countPixels(testing_support::kWhite),
                      testing_support::GLTestWindow::kWidth * testing_support::GLTestWindow::kHeight)
                << d.name << " kind " << kind << " in pencil-trace state";
            // Cleared before the next way of drawing, whose cases expect a filled copy on the same
            // tile.
            tile->m_bPencilTrace = 0;
        }
        // Without copy colours both ends show the first texture.
        window().clearToWhite();
        drawTileMoveTextured(tile, p.a, p.b, p.A, p.B, nullptr, 1, false, quad, textures, false,
                             false);
        readBack();
        EXPECT_EQ(pixel(640, 365), (RGB{0, 160, 0})) << "kind " << kind;
        // Forced to the target from the start.
        window().clearToWhite();
        drawTileMoveTextured(tile, p.a, p.b, p.A, p.B, nullptr, 0.3f, false, quad, textures, true,
                             true);
        readBack();
        // At t = 0.3 an unforced move would still show the source, as the cases at 0.45 do, so the
        // target's colour here comes from the last argument.
        EXPECT_EQ(pixel(640, 365), targetColour) << "kind " << kind << " forced";
        tile->m_copyColor[p.a] = savedA;
        tile->m_copyColor[p.b] = savedB;
        tile->m_borderThickness = savedBorder;
    }
    glDeleteLists(quad, 1);
    glDeleteTextures(6, textures);
}

TEST_F(TileMove, TheIsometryBetweenAnyTwoCopiesRebuildsTheirRelation) {
    int pairs = 0;
    for (const auto& tile : allTypes()) {
        // Pairs run in both directions and include a copy with itself, whose relation is the
        // identity; the fit must give a kind for that too.
        for (int a = 0; a < tile->m_numTilesNeeded; a++)
            for (int b = 0; b < tile->m_numTilesNeeded; b++) {
                const std::string name = std::to_string(tile->getTileType()) + " " +
                                         std::to_string(a) + " -> " + std::to_string(b);
                Matrix3x3 A, B, expected, rebuilt;
                fromGLMatrix(tile->m_copyMatrix[a], A);
                fromGLMatrix(tile->m_copyMatrix[b], B);
                // The relation is the map M with M A = B, that is B times the inverse of A. It
                // carries the placed copy a onto the placed copy b.
                multiplyByInverse(A, B, expected);
                TilePoint point{0, 0}, second{0, 0};
                int angle = 0;
                // Swallows whatever the fit prints during the many calls. The capture must be
                // ended again before the next one starts, so nothing that can leave the loop
                // stands between the two calls.
                testing::internal::CaptureStdout();
                const int kind = fitIsometryBetweenCopies(tile.get(), A, B, point, second, angle);
                testing::internal::GetCapturedStdout();
                ASSERT_GE(kind, 0) << name;
                // A half turn is reported as 180 and not as -180, so that each rotation has one
                // angle.
                EXPECT_GE(angle, -179) << name;
                EXPECT_LE(angle, 180) << name;
                rebuild(kind, point, second, angle, rebuilt);
                // The first six entries are the two upper rows, which hold the linear part and the
                // translation. The bound of 1e-3 leaves room for single precision in the fit and
                // the rebuilding.
                for (int i = 0; i < 6; i++) EXPECT_NEAR(rebuilt[i], expected[i], 1e-3) << name << " entry " << i;
                pairs++;
            }
    }
    EXPECT_GT(pairs, 36 * 2);
}

TEST_F(TileMove, AMoveThatIsNoIsometryFailsAndLeavesTheMatrixStackAsItWas) {
    auto tile = makeTile(4010);
    ASSERT_TRUE(tile);
    Matrix3x3 A, B;
    setIdentity(A);
    // Doubling the size changes lengths, so no translation, reflection, glide or rotation takes A
    // to B.
    makeScale(B, 2);
    const GLint depth = modelViewDepth();
    AssertionRecorder recorder;
    std::vector<FeedbackRecord> records = testing_support::captureFeedback([&] {
        drawTileMoveTextured(tile.get(), 0, 1, A, B, nullptr, 0.5f, true, 0, nullptr, true, false);
        drawTileMoveColored(tile.get(), nullptr, 0, 1, A, B, nullptr, 0.5f, true, 0, true,
                            nullptr, false);
    });
    // One assertion for each of the two drawing calls. Neither may leave anything drawn, and the
    // modelview depth must come out as it went in even when the move is given up.
    EXPECT_EQ(recorder.count(), 2u);
    EXPECT_TRUE(recorder.sawExpression("false"));
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(modelViewDepth(), depth);
    Matrix3x3 partial;
    // 7 lies outside the kinds 0 to 3, so no partial matrix can be built for it.
    EXPECT_FALSE(multiplyPartialIsometry(7, TilePoint{0, 0}, TilePoint{1, 0}, 0, 0.5f, partial));
    EXPECT_EQ(modelViewDepth(), depth);
    testing_support::expectDrawingConventions("no isometry");
}

TEST_F(TileMove, RotationMarksDrawOneBladePerFoldAndNothingForImpossibleTurns) {
    const float light[3] = {0.9f, 0.9f, 1}, blue[3] = {0, 0, 1};
    // Counts the polygons of one mark, through either of the two drawing functions, so that both
    // are held to the same table of cases.
    auto blades = [&](int n, bool sized) {
        return testing_support::countRecords(testing_support::captureFeedback([&] {
                                                 if (sized)
                                                     drawNFoldRotationMarkSized(0.5f, 0.5f, n, 0.5f, light,
                                                                                blue, 0.02f, 0.1f);
                                                 else
                                                     drawNFoldRotationMark(0.5f, 0.5f, n, 0.5f, light, blue);
                                             }),
                                             GL_POLYGON_TOKEN);
    };
    for (bool sized : {false, true}) {
        // The number of polygons in one blade is measured with a full turn and not written down,
        // so the blade's shape can change without touching the cases.
        const int one = blades(360, sized);
        EXPECT_GT(one, 0);
        // The folds are 360 divided by the size of the angle, in whole numbers and without regard
        // to sign: -120 gives 3, and 270 gives 1. Zero and angles beyond a full turn either way
        // draw nothing.
        struct Case {
            int angle, folds;
        } cases[] = {{360, 1}, {180, 2}, {-120, 3}, {90, 4}, {60, 6}, {-60, 6}, {270, 1},
                     {0, 0},   {361, 0}, {-400, 0}, {720, 0}};
        for (const Case& c : cases)
            EXPECT_EQ(blades(c.angle, sized), c.folds * one) << c.angle << (sized ? " sized" : "");
    }
    testing_support::expectDrawingConventions("rotation marks");
}

TEST_F(TileMove, TheDashedOutlineAndTheTransformedVertexPolygon) {
    const auto records = testing_support::captureFeedback([] { drawDashedOutline(); });
    // The four sides of the unit square are drawn twice, once in white and once in black, which
    // makes eight lines.
    ASSERT_EQ(testing_support::countLines(records), 8);
    int white = 0, black = 0;
    for (const auto& r : records) {
        for (const FeedbackVertex& v : r.vertices) {
            EXPECT_TRUE((std::fabs(v.x) < 1e-4 || std::fabs(v.x - 1) < 1e-4) &&
                        (std::fabs(v.y) < 1e-4 || std::fabs(v.y - 1) < 1e-4));
        }
        (r.vertices[0].r > 0.5f ? white : black)++;
    }
    EXPECT_EQ(white, 4);
    EXPECT_EQ(black, 4);
    testing_support::expectDrawingConventions("dashed outline");

    auto tile = makeTile(4010);
    ASSERT_TRUE(tile);
    ASSERT_EQ(tile->m_masterTile.numberEdges, 4);
    Matrix3x3 m;
    makeRotation(m, 90, TilePoint{0.5f, 0.5f});
    // Shifting after the rotation tells the two steps apart: the centre (0.5, 0.5) stays put under
    // the quarter turn and ends at (0.75, 0.5).
    m[2] += 0.25f;
    const auto quad = testing_support::captureFeedback(
        [&] { drawVertexPolygonTransformed(m, tile->m_masterTile); });
    ASSERT_EQ(testing_support::countLines(quad), 4);
    // Line e must start at the transformed first point of edge e, so the order of the vertices is
    // checked and not just the shape.
    for (int e = 0; e < 4; e++) {
        TilePoint p = tile->m_masterTile.edges[e][0];
        transformPoint(m, p);
        EXPECT_LT(nearestDistance(quad[e].vertices[0], {p}), 1e-4) << "vertex " << e;
    }
}

TEST_F(TileMove, HandsAreDrawnAtTheirHotPointsOrNotAtAll) {
    auto tile = makeTile(4010);
    ASSERT_TRUE(tile);
    Matrix3x3 source;
    setIdentity(source);
    const TilePoint vector{0.3f, 0.1f};
    auto drawn = [&] {
        return allVertices(testing_support::captureFeedback([&] {
            drawIsometryHand(tile.get(), 0, TilePoint{0, 0}, vector, 0, source, 0, 0.5f, true);
        }));
    };
    auto pincher = [] {
        return testing_support::captureFeedback([] { drawPincherAt(0.7f, 0.4f); });
    };
    // A folder without hand files gives the baseline: the translation symbol is still drawn, the
    // hand and the pincher are not. It is taken before the real hands are loaded, since the vertex
    // counts below are compared with it.
    loadHandSprites((kBuildData + "missing/").c_str());
    const auto symbolOnly = drawn();
    EXPECT_FALSE(symbolOnly.empty()) << "the translation symbol";
    EXPECT_TRUE(pincher().empty());

    loadHandSprites(kBuildData.c_str());
    ASSERT_TRUE(getHandDrawing(kSlidingHand));
    const auto withHand = drawn();
    auto* hand = static_cast<polyLineTool*>(getHandDrawing(kSlidingHand));
    // A polyline of n points is captured as n - 1 separate lines with two ends each, so 5 points
    // would add 8 vertices. The match also guarantees that the index used below exists.
    ASSERT_EQ(withHand.size(), symbolOnly.size() + 2 * (hand->getRenderPointCount() - 1));
    // The hand's first point, carried to the copy's centre plus half the
    // vector, less the hot point.
    TilePoint r, h;
    tile->getCopyCentroid(r, 0);
    getSlidingHandHotPoint(h);
    const TilePoint first = hand->getPoints()[0];
    // Subtracting the hot point puts that spot of the hand, and not its origin, on the moving
    // centre. Half of the vector adds (0.15, 0.05).
    const TilePoint want{first.h + r.h - h.h + 0.5f * vector.h, first.v + r.v - h.v + 0.5f * vector.v};
    // The symbol's vertices come first, so the hand begins right after as many vertices as the
    // baseline had.
    EXPECT_LT(nearestDistance(withHand[symbolOnly.size()], {want}), 1e-4);

    auto* tweezers = static_cast<polyLineTool*>(getHandDrawing(kRightPincher));
    ASSERT_TRUE(tweezers);
    const auto at = pincher();
    ASSERT_FALSE(at.empty());
    getPincherHotPoint(h);
    const TilePoint tip = tweezers->getPoints()[0];
    // The same rule without a copy: the hot point of the tweezers lands on (0.7, 0.4), the place
    // asked for in the call, and their other points keep their distance from it.
    EXPECT_LT(nearestDistance(at[0].vertices[0], {TilePoint{tip.h + 0.7f - h.h, tip.v + 0.4f - h.v}}),
              1e-4);
    testing_support::expectDrawingConventions("hands");
}

TEST_F(TileMove, TheMoveCarriesItsSymbolAndATurnItsFigure) {
    const auto tiles = allTypes();
    bool seen[4] = {false, false, false, false};
    for (const auto& tile : tiles)
        for (int order = 0; order < 6; order++) {
            GrowthMove move;
            if (!findGrowthMove(tile.get(), order + 0.5f, move)) continue;
            Matrix3x3 A, B;
            copyPlacement(*tile, move.copyA, move.offsetA, A);
            copyPlacement(*tile, move.copyB, move.offsetB, B);
            TilePoint p, q;
            int angle = 0;
            const int kind = fitIsometryBetweenCopies(tile.get(), A, B, p, q, angle);
            // The first growth move of each kind is enough. The negative answer is tested before
            // seen is indexed.
            if (kind < 0 || seen[kind]) continue;
            seen[kind] = true;
            // Sets the global switches and leaves them set; each call passes both, and TearDown
            // restores the values from before the test.
            auto polygons = [&](bool symbols, bool figure) {
                showMoveSymbols = symbols;
                showRotationFigure = figure;
                return testing_support::countRecords(
                    testing_support::captureFeedback([&] {
                        drawIsometryMovedTile(tile.get(), move.copyA, move.copyB, move.offsetA,
                                              move.offsetB, 0.5f, 0, nullptr, true, 0);
                    }),
                    GL_POLYGON_TOKEN);
            };
            const std::string name = "kind " + std::to_string(kind);
            // The baseline has the figure switched on but the symbols off. The symbol is then
            // counted with the figure off, so each later comparison adds one part of the drawing.
            const int bare = polygons(false, true);
            const int symbol = polygons(true, false);
            EXPECT_GT(symbol, bare) << name << ": the symbol";
            if (kind == 3)
                EXPECT_GT(polygons(true, true), symbol) << name << ": the n-fold figure";
            else
                EXPECT_EQ(polygons(true, true), symbol) << name << ": no figure";
        }
    // Reflections are left out because the types' growth moves are translations, glides and
    // rotations. Without this check the test could pass having met no move at all.
    EXPECT_TRUE(seen[0] && seen[2] && seen[3]);
    testing_support::expectDrawingConventions("move symbols");
}
