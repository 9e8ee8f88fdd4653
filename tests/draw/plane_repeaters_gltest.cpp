// One frame of the plane animations under the tessellation walk: which
// copies are placed, which one moves from where and how far (recorded at
// the repeaters' two drawing steps, which then draw for real), the matrix
// of the move, and what OpenGL is asked to draw (feedback).
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/ViewMapping.h"
#include "draw/AnimationRepeaters.h"
#include "draw/DrawSettings.h"
#include "draw/TileDrawingTestHelpers.h"
#include "draw/TileFill.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "support/GLTestWindow.h"
#include "support/RecordingRepeater.h"
#include "support/TestSupport.h"
#include "tile/HeeschFactory.h"

using namespace testing_support;

namespace {

// The first colour is red, which tests below look for in the drawn vertices and tell apart from
// the yellow that a repeater sets up itself.
const float kColours[6][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}};

// The pair that identifies a copy in the tessellation; the tile turns it into a growth order.
struct Placed {
    int block, copy;
};

// What one moving copy was drawn with. The matrices are held by value, since the repeater's own
// source matrix can change in a later walk.
struct Move {
    Matrix3x3 source, target;
    int sourceCopy, targetCopy;
    float t;
    bool hand, forceTarget;
};

// Keeps what the repeater draws, then draws it.
template <class Base>
class Recording : public Base {
public:
    using Base::Base;
    // Both lists grow over successive walks of one repeater, so a test that walks twice clears
    // what it counts again.
    std::vector<Placed> placed;
    std::vector<Move> moves;
    // Counted by the Big Bang recorder alone; it stays 0 in the others.
    int keyTileDrawings = 0;

protected:
    // The call is noted before the base class draws, so the list keeps the order in which the walk
    // placed the copies.
    void drawPlacedCopy(const Matrix3x3 m, int block, int copy, CHeeschBase* tile) override {
        placed.push_back({block, copy});
        Base::drawPlacedCopy(m, block, copy, tile);
    }
    void drawMovingCopy(CHeeschBase* tile, const Matrix3x3 target, int targetCopy, float t,
                        bool hand, bool forceTarget) override {
        Move mv{};
        // The source is not an argument of this step but state the repeater set earlier, so it is
        // read from its members. They need this-> because the base class depends on the template
        // parameter. The target arrives as a plain pointer, hence the copy of nine numbers.
        std::copy(this->m_sourceMatrix, this->m_sourceMatrix + 9, mv.source);
        std::copy(target, target + 9, mv.target);
        mv.sourceCopy = this->m_sourceCopy;
        mv.targetCopy = targetCopy;
        mv.t = t;
        mv.hand = hand;
        mv.forceTarget = forceTarget;
        moves.push_back(mv);
        Base::drawMovingCopy(tile, target, targetCopy, t, hand, forceTarget);
    }
};

class RecordingBigBang : public Recording<CBigBangPlaneAnimRepeater> {
public:
    using Recording<CBigBangPlaneAnimRepeater>::Recording;

protected:
    void drawKeyTile(CHeeschBase* tile) override {
        keyTileDrawings++;
        CBigBangPlaneAnimRepeater::drawKeyTile(tile);
    }
};

using RecordingGrowth = Recording<CTilePlaneAnimRepeater>;
using RecordingByBlocks = Recording<CTilePlaneByBlocksAnimRepeater>;

// The tolerance is absolute and applies to each entry by itself, to translations as well as to the
// turning part.
bool sameMatrix(const Matrix3x3 a, const Matrix3x3 b, float tol = 1e-4f) {
    for (int k = 0; k < 9; k++)
        if (std::fabs(a[k] - b[k]) > tol) return false;
    return true;
}

// A test calls prepare() for a tile and then walks its own repeater over it. The fill list and the
// recorded visits belong to the tile prepared last, so a repeater or a lookup must not mix them
// with an earlier tile.
class PlaneRepeaters : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        setIdentity(m_identity);
        // This setting is shared by the whole program, so its value is kept here and put back in
        // TearDown.
        m_symbols = showMoveSymbols;
        showMoveSymbols = false;
    }
    void TearDown() override {
        showMoveSymbols = m_symbols;
        GLTest::TearDown();
    }

    // A tile of the type with its copies in the window numbered for the
    // growth, its fill list made, and the copies the walk visits.
    std::unique_ptr<CHeeschBase> prepare(int code) {
        // A type that cannot be made returns null before anything is touched, and the caller's
        // ASSERT_TRUE stops there.
        auto tile = tile_drawing_test::makeTile(code);
        if (!tile) return tile;
        // The visible copies are worked out before they are numbered, for the numbering runs over
        // them. The walk comes last, so the visits it records can be looked up by order.
        tile->computeVisibleTiles(view_left, view_top, view_right, view_bottom, false);
        tile->buildVisibleSpiralOrder();
        m_fill = prepareTileFillList(tile.get());
        m_visits.visits.clear();
        tile->tessellate(m_identity, m_visits);
        return tile;
    }
    // The visit whose copy has growth order n, or null.
    const RepeaterVisit* visitOfOrder(CHeeschBase& tile, int n) const {
        // The pointer leads into the recorded visits and holds until the next prepare() clears
        // them.
        for (const RepeaterVisit& v : m_visits.visits)
            if (tile.getSpiralOrder(v.block, v.copy) == n) return &v;
        return nullptr;
    }
    int orderOf(CHeeschBase& tile, const Placed& p) const { return tile.getSpiralOrder(p.block, p.copy); }

    Matrix3x3 m_identity;
    unsigned int m_fill = 0;
    RecordingRepeater m_visits;
    bool m_symbols = false;
};

// Copy codes of every type the factory makes.
std::vector<int> allCodes() {
    std::vector<int> codes;
    for (int i = 0; i < getHeeschTypeCount(); i++) codes.push_back(getHeeschTypeInfo(i)->code);
    return codes;
}

TEST_F(PlaneRepeaters, GrowthPlacesTheOrdersUpToTheStepAndMovesTheNextFromTheLastPlaced) {
    // The whole part of the step is the last order in place and the fraction is how far the next
    // has come. At 2.5 orders 0, 1 and 2 stand and order 3 is half way from the place of order 2.
    // At 0.003 the fraction is too small to count, so nothing moves.
    const struct {
        float step;
        int placed;    // orders 0 .. placed - 1 in place
        float moveT;   // 0: nothing moves
    } cases[] = {{0.003f, 1, 0}, {1.0f, 2, 0}, {2.5f, 3, 0.5f}, {3.25f, 4, 0.25f}};
    // Catches the assertions raised during the walks; the test ends by requiring that there were
    // none.
    AssertionRecorder asserts;
    for (int code : allCodes()) {
        auto tile = prepare(code);
        ASSERT_TRUE(tile) << code;
        const std::string name = std::to_string(code);
        for (const auto& c : cases) {
            // Order c.placed is the one that would move, so it must be in view for the expected
            // source and target to exist.
            if (!visitOfOrder(*tile, c.placed)) continue;  // too few copies in view
            RecordingGrowth rep(nullptr, 2, kColours, false, nullptr, m_fill, true, false, false);
            rep.setAnimationStep(c.step, true, true, false, false);
            tile->tessellate(m_identity, rep);
            std::vector<int> orders;
            for (const Placed& p : rep.placed) orders.push_back(orderOf(*tile, p));
            // The walk meets the copies in its own order and not by growth order, so the orders
            // are sorted before they are compared with 0, 1, 2 and so on.
            std::sort(orders.begin(), orders.end());
            std::vector<int> expected;
            for (int n = 0; n < c.placed; n++) expected.push_back(n);
            EXPECT_EQ(orders, expected) << name << " at " << c.step;
            if (c.moveT == 0) {
                EXPECT_TRUE(rep.moves.empty()) << name << " at " << c.step;
                continue;
            }
            ASSERT_EQ(rep.moves.size(), 1u) << name << " at " << c.step;
            const Move& mv = rep.moves[0];
            EXPECT_NEAR(mv.t, c.moveT, 1e-5) << name;
            // The move starts at the highest order in place and ends at the one after it: for 3.25
            // that is from order 3 to order 4.
            EXPECT_TRUE(sameMatrix(mv.source, visitOfOrder(*tile, c.placed - 1)->m)) << name;
            EXPECT_TRUE(sameMatrix(mv.target, visitOfOrder(*tile, c.placed)->m)) << name;
            EXPECT_FALSE(mv.forceTarget);
        }
    }
    EXPECT_EQ(asserts.count(), 0u);
    expectDrawingConventions("plane growth");
}

TEST_F(PlaneRepeaters, StepsOutOfRangeAreHeldToWholeWalks) {
    auto tile = prepare(4010);
    ASSERT_TRUE(tile);
    size_t numbered = 0;
    // Copies with an order of 255 or more are left out of the count, as the growth never places
    // them, however large the step.
    for (const RepeaterVisit& v : m_visits.visits)
        if (tile->getSpiralOrder(v.block, v.copy) < 255) numbered++;
    // A huge step places every numbered copy and a huge negative one places none. Not-a-number and
    // -0.5 both behave like step 0, with order 0 alone in place. No case may leave a copy on the
    // move.
    const struct {
        float step;
        size_t placed;
    } cases[] = {{1e20f, numbered}, {-1e20f, 0}, {std::nanf(""), 1}, {-0.5f, 1}};
    for (const auto& c : cases) {
        RecordingGrowth rep(nullptr, 2, kColours, false, nullptr, m_fill, true, false, false);
        rep.setAnimationStep(c.step, true, true, false, false);
        tile->tessellate(m_identity, rep);
        EXPECT_EQ(rep.placed.size(), c.placed) << c.step;
        EXPECT_TRUE(rep.moves.empty()) << c.step;
    }
}

TEST_F(PlaneRepeaters, MovesFromTheKeyTileWhenAsked) {
    auto tile = prepare(4010);
    ASSERT_TRUE(tile);
    RecordingGrowth rep(nullptr, 2, kColours, false, nullptr, m_fill, true, true, true);
    rep.setAnimationStep(2.5f, true, true, false, true);
    tile->tessellate(m_identity, rep);
    ASSERT_EQ(rep.moves.size(), 1u);
    // At 2.5 the move would otherwise start from the place of order 2; here it starts from the
    // identity, the place of copy 0.
    EXPECT_TRUE(sameMatrix(rep.moves[0].source, m_identity));
    EXPECT_EQ(rep.moves[0].sourceCopy, 0);
    EXPECT_TRUE(rep.moves[0].hand);
}

TEST_F(PlaneRepeaters, AMoveIsDrawnOnlyWhenThisWalkMetBothItsEnds) {
    auto tile = prepare(4010);
    ASSERT_TRUE(tile);
    RecordingGrowth rep(nullptr, 2, kColours, false, nullptr, m_fill, true, false, false);
    rep.setAnimationStep(2.5f, true, true, false, false);
    tile->tessellate(m_identity, rep);
    ASSERT_EQ(rep.moves.size(), 1u);
    // Beyond the copies in view: neither end is met, and the ends of the
    // last walk must not stand in for them.
    rep.moves.clear();
    // This step asks for a move from order 240 to order 241.
    rep.setAnimationStep(240.5f, true, true, false, false);
    tile->tessellate(m_identity, rep);
    EXPECT_TRUE(rep.moves.empty());
    // The same repeater walked again with a new step finds its ends again.
    rep.setAnimationStep(1.5f, true, true, false, false);
    // The step is now 1.5, so order 2 is on its way from order 1 and both are in view.
    tile->tessellate(m_identity, rep);
    ASSERT_EQ(rep.moves.size(), 1u);
    EXPECT_TRUE(sameMatrix(rep.moves[0].target, visitOfOrder(*tile, 2)->m));
}

TEST_F(PlaneRepeaters, WithoutTheMovingCopyNothingMovesAndNothingIsOutlined) {
    auto tile = prepare(4010);
    ASSERT_TRUE(tile);
    // The third argument of setAnimationStep decides whether the moving copy is drawn. The three
    // placed copies are there either way, so the difference between the two rounds is the moving
    // copy alone.
    for (bool drawMoving : {false, true}) {
        RecordingGrowth rep(nullptr, 2, kColours, false, nullptr, m_fill, false, false, false);
        rep.setAnimationStep(2.5f, true, drawMoving, false, false);
        const auto records = captureFeedback([&] { tile->tessellate(m_identity, rep); });
        EXPECT_EQ(rep.placed.size(), 3u);
        EXPECT_EQ(rep.moves.size(), drawMoving ? 1u : 0u);
        EXPECT_GT(countRecords(records, GL_POLYGON_TOKEN), 0);
        // Borders are off for the placed copies, so any line found belongs to the moving one,
        // which is outlined even then.
        if (drawMoving)
            EXPECT_GT(countLines(records), 0);
        else
            EXPECT_EQ(countLines(records), 0);
    }
}

TEST_F(PlaneRepeaters, TheMovingCopysPlaceIsShownInGreyOutlinedInBlue) {
    auto tile = prepare(4010);
    ASSERT_TRUE(tile);
    for (bool showTarget : {false, true}) {
        RecordingGrowth rep(nullptr, 2, kColours, false, nullptr, m_fill, false, false, false);
        // The moving copy is switched off and its target is switched on or off, so grey and blue
        // can come from the target alone.
        rep.setAnimationStep(2.5f, true, false, showTarget, false);
        const auto records = captureFeedback([&] { tile->tessellate(m_identity, rep); });
        int grey = 0, blue = 0;
        for (const FeedbackRecord& r : records)
            for (const FeedbackVertex& v : r.vertices) {
                const bool isGrey = std::fabs(v.r - 0.7f) < 0.01f && std::fabs(v.g - 0.7f) < 0.01f &&
                                    std::fabs(v.b - 0.7f) < 0.01f;
                const bool isBlue = v.r < 0.01f && v.g < 0.01f && v.b > 0.99f;
                if (isGrey && !r.isLine()) grey++;
                // One of the copies' fill colours is pure blue too, so blue counts only on lines.
                // None of them is grey, but grey is held to fills to match what is drawn.
                if (isBlue && r.isLine()) blue++;
            }
        EXPECT_EQ(grey > 0, showTarget);
        EXPECT_EQ(blue > 0, showTarget);
        // Only the border of the target: the placed copies have none.
        int lines = countLines(records);
        EXPECT_EQ(lines > 0, showTarget);
    }
    expectDrawingConventions("target shown");
}

TEST_F(PlaneRepeaters, TextureNameZeroDrawsUntexturedWithoutErrors) {
    auto tile = prepare(6130);
    ASSERT_TRUE(tile);
    // All names but one are 0, which in OpenGL means no texture, so the walk meets textured and
    // untextured copies in turn.
    GLuint textures[6] = {};
    textures[1] = tile_drawing_test::makeSolidTexture(10, 200, 30);
    // Takes away an error left from before, so that the check after the walk speaks for the
    // repeater.
    glGetError();
    CTilePlaneAnimRepeater rep(nullptr, 2, kColours, true, textures, m_fill, true, false, true);
    rep.setAnimationStep(5.5f, true, true, true, true);
    const auto records = captureFeedback([&] { tile->tessellate(m_identity, rep); });
    EXPECT_GT(countRecords(records, GL_POLYGON_TOKEN), 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    GLint bound = -1;
    // The binding is read before the texture is deleted: deleting a bound texture sets the binding
    // to 0 and would hide one left behind.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    glDeleteTextures(1, &textures[1]);
    expectDrawingConventions("texture name 0");
}

TEST_F(PlaneRepeaters, ByBlocksPlacesTheFirstVisitAndMovesTheSecondHalfWay) {
    auto tile = prepare(4010);
    ASSERT_TRUE(tile);
    // Step 2.0 below needs three copies to place.
    ASSERT_GE(m_visits.visits.size(), 3u);
    // fromKeyTile is ignored by this order.
    RecordingByBlocks rep(nullptr, 2, kColours, false, nullptr, m_fill, true, true, false);
    rep.setAnimationStep(0.5f, true, true, false, false);
    tile->tessellate(m_identity, rep);
    ASSERT_EQ(rep.placed.size(), 1u);
    EXPECT_EQ(rep.placed[0].block, 0);
    EXPECT_EQ(rep.placed[0].copy, 0);
    ASSERT_EQ(rep.moves.size(), 1u);
    EXPECT_NEAR(rep.moves[0].t, 0.5f, 1e-6);
    // This order follows the walk itself and not the growth numbers, so the ends are looked up by
    // position among the visits.
    EXPECT_TRUE(sameMatrix(rep.moves[0].source, m_visits.visits[0].m));
    EXPECT_TRUE(sameMatrix(rep.moves[0].target, m_visits.visits[1].m));
    // At 2.0 three copies stand and nothing moves.
    rep.placed.clear();
    rep.moves.clear();
    rep.setAnimationStep(2.0f, true, true, false, false);
    tile->tessellate(m_identity, rep);
    EXPECT_EQ(rep.placed.size(), 3u);
    EXPECT_TRUE(rep.moves.empty());
}

TEST_F(PlaneRepeaters, BigBangMovesEveryCopyOutOfTheKeyTile) {
    // At 1.0 every copy is placed and nothing moves. Before that the key tile alone is placed and
    // all the others share one t. At 0.004 that t is held to 0 and no move is drawn. The key tile
    // is drawn once more on top when isometries are off.
    const struct {
        float step;
        bool isometries;
        bool allPlaced;
        float t;
        int keyTileOnTop;
    } cases[] = {
        {1.0f, false, true, 0, 1},
        {1.0f, true, true, 0, 0},
        {0.96f, true, false, 1.0f, 0},  // 5% ahead, stopped at 1
        {0.5f, false, false, 0.5f, 1},
        {0.004f, false, false, 0, 1},
    };
    for (int code : {4010, allCodes().back()}) {
        auto tile = prepare(code);
        ASSERT_TRUE(tile);
        const size_t visits = m_visits.visits.size();
        for (const auto& c : cases) {
            RecordingBigBang rep(nullptr, 2, kColours, false, nullptr, m_fill, true, c.isometries);
            rep.setAnimationStep(c.step, true, true, false, true);
            tile->tessellate(m_identity, rep);
            const std::string what = std::to_string(code) + " at " + std::to_string(c.step);
            EXPECT_EQ(rep.keyTileDrawings, c.keyTileOnTop) << what;
            if (c.allPlaced) {
                EXPECT_EQ(rep.placed.size(), visits) << what;
                EXPECT_TRUE(rep.moves.empty()) << what;
                continue;
            }
            ASSERT_EQ(rep.placed.size(), 1u) << what;
            EXPECT_EQ(rep.placed[0].block, 0);
            EXPECT_EQ(rep.placed[0].copy, 0);
            // Every visited copy but the key tile moves, which makes one move fewer than there are
            // visits.
            EXPECT_EQ(rep.moves.size(), c.t > 0 ? visits - 1 : 0u) << what;
            for (const Move& mv : rep.moves) {
                EXPECT_FLOAT_EQ(mv.t, c.t) << what;
                EXPECT_TRUE(sameMatrix(mv.source, m_identity)) << what;
                EXPECT_EQ(mv.hand, c.isometries) << what;
                // The target is forced for these moves, unlike in the growth, where the same flag
                // stays false.
                EXPECT_TRUE(mv.forceTarget) << what;
            }
        }
    }
    expectDrawingConventions("Big Bang");
}

TEST_F(PlaneRepeaters, TheMoveMatrixAtTheEndOfTheWayCarriesTheSourceOntoTheTarget) {
    GLuint textures[6];
    // One name for each of the six colours; 40 * k reaches 200 at most and so fits in the unsigned
    // char.
    for (int k = 0; k < 6; k++)
        textures[k] = tile_drawing_test::makeSolidTexture((unsigned char)(40 * k), 90, 200);
    for (int code : allCodes()) {
        auto tile = prepare(code);
        ASSERT_TRUE(tile);
        for (bool textured : {false, true}) {
            RecordingBigBang rep(nullptr, 2, kColours, textured, textures, m_fill, true, true);
            Matrix3x3 move;
            // Before any walk there has been no move, and the matrix must be the identity.
            rep.getMoveMatrix(move);
            EXPECT_TRUE(sameMatrix(move, m_identity));
            // At 0.96 with isometries the copies are already at t = 1 but are still drawn as
            // moves. At 1.0 they would all be placed and no move would be recorded.
            rep.setAnimationStep(0.96f, true, true, false, true);
            tile->tessellate(m_identity, rep);
            ASSERT_FALSE(rep.moves.empty()) << code;
            // The repeater keeps the matrix of its latest move, so it is compared with the last
            // one recorded.
            const Move& last = rep.moves.back();
            ASSERT_FLOAT_EQ(last.t, 1.0f);
            Matrix3x3 inverse, expected;
            invertMatrix(last.source, inverse);
            // At the end of the way the move is the target times the inverse of the source: undo
            // the source's placing, then apply the target's. The comparison is looser than
            // elsewhere, at 2e-3.
            multiplyMatrix(last.target, inverse, expected);
            rep.getMoveMatrix(move);
            EXPECT_TRUE(sameMatrix(move, expected, 2e-3f)) << code << (textured ? " textured" : "");
        }
    }
    glDeleteTextures(6, textures);
    expectDrawingConventions("move matrix");
}

TEST_F(PlaneRepeaters, TexturedWithoutTextureNamesReportsAndDrawsInColours) {
    auto tile = prepare(4010);
    ASSERT_TRUE(tile);
    // It must exist before the repeaters do, because the constructors raise the assertions, one
    // each.
    AssertionRecorder asserts;
    CTilePlaneAnimRepeater growth(nullptr, 2, kColours, true, nullptr, m_fill, true, false, false);
    CBigBangPlaneAnimRepeater bang(nullptr, 2, kColours, true, nullptr, m_fill, true, false);
    EXPECT_EQ(asserts.count(), 2u);
    EXPECT_TRUE(asserts.sawExpression("texNames"));
    EXPECT_FALSE(growth.isTextured());
    EXPECT_FALSE(bang.isTextured());
    growth.setAnimationStep(2.5f, true, true, false, false);
    bang.setAnimationStep(0.5f, true, true, false, false);
    const auto records = captureFeedback([&] {
        tile->tessellate(m_identity, growth);
        tile->tessellate(m_identity, bang);
    });
    EXPECT_GT(countRecords(records, GL_POLYGON_TOKEN), 0);
    // Filled in the copies' colours, not in a texture's.
    bool coloured = false;
    // Red is the first of the given colours, so a red vertex shows that the fill fell back on
    // them.
    for (const FeedbackRecord& r : records)
        for (const FeedbackVertex& v : r.vertices)
            if (v.r > 0.99f && v.g < 0.01f && v.b < 0.01f) coloured = true;
    EXPECT_TRUE(coloured);
    expectDrawingConventions("textured without names");
}

}  // namespace

namespace {

TEST_F(PlaneRepeaters, ColoursNotReadyAreSetUpFromTheTilesColourCount) {
    auto tile = prepare(4010);
    ASSERT_TRUE(tile);
    for (bool ready : {true, false}) {
        RecordingGrowth rep(nullptr, 2, kColours, false, nullptr, m_fill, false, false, false);
        rep.setColorsReady(ready);
        // This small step places a single copy, so every polygon vertex below belongs to copy 0
        // and must have that copy's colour.
        rep.setAnimationStep(0.003f, true, false, false, false);
        const auto records = captureFeedback([&] { tile->tessellate(m_identity, rep); });
        ASSERT_EQ(rep.placed.size(), 1u);
        // Given colours, or yellow first from the set-up.
        const float* first = rep.color(0);
        EXPECT_EQ(first[0], ready ? kColours[0][0] : 1.0f) << ready;
        // Red and yellow differ in green alone, so this is the line that tells the given colours
        // from those set up by the repeater.
        EXPECT_EQ(first[1], ready ? kColours[0][1] : 1.0f) << ready;
        EXPECT_EQ(first[2], ready ? kColours[0][2] : 0.0f) << ready;
        // Copies take their colour through the tile's own table, so the expected one is looked up
        // there and not assumed to be the first.
        const float* expected = rep.color(tile->m_copyColor[0]);
        int polygons = 0;
        for (const FeedbackRecord& r : records)
            if (r.token == GL_POLYGON_TOKEN)
                for (const FeedbackVertex& v : r.vertices) {
                    polygons++;
                    EXPECT_NEAR(v.r, expected[0], 0.01f);
                    EXPECT_NEAR(v.g, expected[1], 0.01f);
                    EXPECT_NEAR(v.b, expected[2], 0.01f);
                }
        EXPECT_GT(polygons, 0) << ready;
    }
}

}  // namespace
