// The tile morph: its timeline under the test clock, the frames (linear,
// turtle), excluded edges, the trail, the way back to the tile, saving and
// undo during a morph, and the one-shot queries.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "base/Clock.h"
#include "platform/DialogScript.h"
#include "support/TestSupport.h"
#include "tile/RecordTestHelpers.h"
#include "tile/TestTiles.h"
#include "tile/heesch_base.h"
#include "tile/heesch_morph_trail.h"
#include "tools/CToolStack.h"
#include "tools/polyLineTool.h"

using testing_support::AssertionRecorder;

namespace {

// A square tile whose two independent edges bulge, re-derived.
std::unique_ptr<CHeeschBase> curvedSquare(int perEdge, float bulge = 0.4f) {
    auto tile = std::make_unique<test_tiles::SquareTTTT>();
    // The helper writes points into the independent edges. The dependent ones follow when
    // updateTile derives them, so it has to run before a test copies the key tile.
    test_tiles::shapeIndependentEdges(*tile, perEdge, bulge, false);
    tile->updateTile();
    return tile;
}

// Compares the records byte for byte, so point slots past edgePointCount count as well. This is
// stricter than comparing the points in use, and suits tiles that must come back bit-exact.
bool sameRecord(const CTileGeometry& a, const CTileGeometry& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Looks at the slots in use, up to each edge's edgePointCount; stale values behind them do not
// matter.
bool allFinite(const CTileGeometry& t) {
    for (int e = 0; e < t.numberEdges; e++)
        for (int j = 0; j < t.edgePointCount[e]; j++)
            if (!std::isfinite(t.edges[e][j].h) || !std::isfinite(t.edges[e][j].v)) return false;
    return true;
}

// The wait multiplier and the morph trail live outside the tile. The fixture therefore puts both
// back after each test, so that no test sees what the one before it left.
class TileMorph : public ::testing::Test {
protected:
    void SetUp() override {
        m_multiplier = waitTimeMultiplier;
        // With a multiplier of 1 the waits have their plain length. A test that wants another
        // value sets it after this.
        waitTimeMultiplier = 1;
        platform::DialogScript::clear();
    }
    void TearDown() override {
        waitTimeMultiplier = m_multiplier;
        freeMorphTrail();
    }
    // Waits for the next step on the clock and takes it.
    static void step(CHeeschBase& tile) {
        // The guard ends the wait after 100000 ticks. A deadline that is not reached then shows up
        // as a failed step instead of a hang.
        int guard = 0;
        while (!hasClockPassed(tile.m_morphDeadline) && guard++ < 100000) advanceClock(1);
        ASSERT_TRUE(tile.stepMorph(nullptr, nullptr));
    }
    // Tests for equality, so the frame wanted must still lie ahead; if it is the current one, no
    // step is taken.
    static void stepTo(CHeeschBase& tile, int frame) {
        while (tile.m_morphFrame != frame) step(tile);
    }
    float m_multiplier = 1;
};

}  // namespace

TEST_F(TileMorph, PlayOnceTimelineAndBitExactRestore) {
    // The doubled multiplier lengthens the hold checked below but leaves the number of frames at
    // 200.
    waitTimeMultiplier = 2;
    auto tile = curvedSquare(8);
    const CTileGeometry before = tile->m_masterTile;
    tile->startMorph(false, false, true);
    EXPECT_EQ(tile->m_morphFrameCount, 200);
    EXPECT_FLOAT_EQ(tile->getMorphParameter(), 1);
    EXPECT_TRUE(sameRecord(tile->m_morphSource, before));

    // The parameter falls from 1 to 0 over the first half and climbs back over the second, as |1 -
    // 2 * frame / 200|: frame 50 gives 0.5, frame 100 gives 0 and frame 150 gives 0.5 again. The
    // done flag is already set at the middle and stays set to the end.
    struct Check {
        int frame;
        float parameter;
        bool done;
    } checks[] = {{50, 0.5f, false}, {100, 0, true}, {150, 0.5f, true}, {200, 1, true}};
    for (const Check& c : checks) {
        stepTo(*tile, c.frame);
        EXPECT_FLOAT_EQ(tile->getMorphParameter(), c.parameter) << c.frame;
        EXPECT_EQ(tile->m_bMorphDone != 0, c.done) << c.frame;
        EXPECT_TRUE(allFinite(tile->m_masterTile)) << c.frame;
        if (c.frame == 100 || c.frame == 200) {
            // A hold of one second, times the multiplier, before it counts
            // as finished.
            EXPECT_FALSE(tile->isMorphFinished());
            // One second times the multiplier 2 is 2000 ticks: after 1999 the hold is still on,
            // and one more ends it.
            advanceClock(1999);
            EXPECT_FALSE(tile->isMorphFinished());
            advanceClock(1);
            EXPECT_TRUE(tile->isMorphFinished());
        }
        // At parameter 0 an edge keeps just its vertex, since a straight edge needs no inner
        // points.
        if (c.frame == 100) {
            EXPECT_EQ(tile->m_masterTile.edgePointCount[0], 1);
            EXPECT_EQ(tile->m_masterTile.edgePointCount[1], 1);
        }
    }
    // Frame 200 must already equal the start bit for bit, before restoreMorphSource has had a
    // chance to copy anything back.
    EXPECT_TRUE(sameRecord(tile->m_masterTile, before));
    tile->restoreMorphSource();
    EXPECT_FALSE(tile->m_bMorphing);
    EXPECT_TRUE(sameRecord(tile->m_masterTile, before));
    // Restoring also drops the trail. Its count is then 0, unlike the -1 of a trail that is set up
    // but has no frame yet.
    EXPECT_EQ(getMorphTrailCount(), 0);
}

// Recording begins at the middle frame, so the count at a later frame is frame - middle + 1. A
// full morph ends with 200 - 100 + 1 = 101 entries, a quarter one with 50 - 25 + 1 = 26.
TEST_F(TileMorph, TrailRecordsOneFramePerStepOnTheWayBack) {
    struct Case {
        bool quarter;
        int frames, entries;
    } cases[] = {{false, 200, 101}, {true, 50, 26}};
    for (const Case& c : cases) {
        auto tile = curvedSquare(6);
        tile->startMorph(false, c.quarter, false);
        // Right after the start the memory is there, as the non-null entry shows, but the count of
        // -1 says that nothing has been recorded.
        EXPECT_EQ(getMorphTrailCount(), -1);
        ASSERT_NE(getMorphTrailEntry(0), nullptr);
        const int middle = c.frames / 2;
        // One frame past the middle there are two entries, the straight tile and the first frame
        // of the way back; each further step adds one.
        stepTo(*tile, middle + 1);
        EXPECT_EQ(getMorphTrailCount(), 2);
        step(*tile);
        EXPECT_EQ(getMorphTrailCount(), 3);
        stepTo(*tile, c.frames);
        EXPECT_EQ(getMorphTrailCount(), c.entries);
        // The last entry is the tile itself.
        EXPECT_TRUE(sameRecord(*getMorphTrailEntry(c.entries - 1), tile->m_morphSource));
        // Restoring gives up the trail, so a pointer from getMorphTrailEntry must not be used
        // after this call.
        tile->restoreMorphSource();
        EXPECT_EQ(getMorphTrailEntry(0), nullptr);
    }
}

// The excluded edge is compared with exact equality, because it has to be left alone and not
// blended between two equal shapes. Point 0 is part of the loop, so the edge's vertex must stay in
// place too.
TEST_F(TileMorph, ExcludedEdgeKeepsItsShapeInEveryFrame) {
    for (bool turtle : {false, true}) {
        auto tile = curvedSquare(10);
        tile->m_bTurtleMorph = turtle;
        tile->m_bMorphEdge[1] = 0;
        const CTileGeometry before = tile->m_masterTile;
        tile->startMorph(false, false, false);
        for (int f = 1; f <= 200; f++) {
            step(*tile);
            const CTileGeometry& key = tile->m_masterTile;
            ASSERT_EQ(key.edgePointCount[1], before.edgePointCount[1]) << turtle << " " << f;
            for (int j = 0; j < before.edgePointCount[1]; j++) {
                ASSERT_EQ(key.edges[1][j].h, before.edges[1][j].h) << turtle << " " << f;
                ASSERT_EQ(key.edges[1][j].v, before.edges[1][j].v) << turtle << " " << f;
            }
            // Without this check a morph that moved nothing would pass. Frame 50 is halfway to the
            // straight shape, where the other edge must differ from its start.
            if (f == 50) {
                // The morphing edge has moved toward its chord.
                EXPECT_NE(key.edges[0][5].v, before.edges[0][5].v) << turtle;
            }
        }
    }
}

// An edge with perEdge inner points holds perEdge + 1 with its vertex, so the three sizes give 9,
// 300 and 600 points: a short edge, a long one that fits the arrays and one that does not.
TEST_F(TileMorph, TurtleFramesOfLongEdgesNeedNoAssertion) {
    // 300 points go through the turtle arrays; 600 (and the next vertex) do
    // not fit and blend linearly.
    for (int perEdge : {8, 299, 599}) {
        auto tile = curvedSquare(perEdge);
        tile->m_bTurtleMorph = 1;
        AssertionRecorder rec;
        tile->startMorph(false, false, false);
        stepTo(*tile, 50);
        EXPECT_TRUE(allFinite(tile->m_masterTile)) << perEdge;
        // The index is a quarter of the way along the edge: 9 / 4 = 2, 300 / 4 = 75 and 600 / 4 =
        // 150. The point must differ from both source and target there, which proves that frame 50
        // is a real in-between shape whichever blend was used.
        const TilePoint mid = tile->m_masterTile.edges[0][(perEdge + 1) / 4];
        const TilePoint src = tile->m_morphSource.edges[0][(perEdge + 1) / 4];
        const TilePoint dst = tile->m_morphTarget.edges[0][(perEdge + 1) / 4];
        EXPECT_NE(mid.v, src.v) << perEdge;
        EXPECT_NE(mid.v, dst.v) << perEdge;
        stepTo(*tile, 120);
        EXPECT_TRUE(allFinite(tile->m_masterTile)) << perEdge;
        // The recorder was set up before startMorph, so this count covers both the way out and the
        // way back.
        EXPECT_EQ(rec.count(), 0u) << perEdge;
    }
}

// With a bulge of 0 source and target have the same shape, so each blend of them must give it
// again. The frames are still computed in floats, hence the tolerance. Frames 30 and 70 lie on the
// way out, 130 on the way back.
TEST_F(TileMorph, StraightTileDoesNotChange) {
    for (bool turtle : {false, true}) {
        auto tile = curvedSquare(8, 0);
        tile->m_bTurtleMorph = turtle;
        const CTileGeometry before = tile->m_masterTile;
        tile->startMorph(false, false, false);
        for (int f : {30, 70, 130}) {
            stepTo(*tile, f);
            for (int e = 0; e < 4; e++)
                for (int j = 0; j < before.edgePointCount[e]; j++) {
                    EXPECT_NEAR(tile->m_masterTile.edges[e][j].h, before.edges[e][j].h, 1e-5f);
                    EXPECT_NEAR(tile->m_masterTile.edges[e][j].v, before.edges[e][j].v, 1e-5f);
                }
        }
    }
}

TEST_F(TileMorph, FrameFractionAndStartAtMiddle) {
    auto tile = curvedSquare(4);
    tile->startMorph(false, false, false);
    // The fraction covers the way out, frames 0 to 100 of the 200, so 0.5 gives frame 50. Values
    // outside 0 to 1 are clamped, and NaN, which fails ordinary comparisons, must end at frame 0.
    const struct {
        float f;
        int frame;
    } cases[] = {{0, 0}, {0.5f, 50}, {1, 100}, {-3, 0}, {7, 100}, {NAN, 0}};
    for (const auto& c : cases) {
        tile->setMorphFrameFraction(c.f);
        EXPECT_EQ(tile->m_morphFrame, c.frame) << c.f;
    }
    // Starting at the middle of the quarter-length morph puts the frame at 50 / 2 = 25, with the
    // straight shape already in the key tile before any step is taken.
    tile->startMorph(true, true, false);
    EXPECT_EQ(tile->m_morphFrameCount, 50);
    EXPECT_EQ(tile->m_morphFrame, 25);
    EXPECT_EQ(tile->m_masterTile.edgePointCount[0], 1);
    EXPECT_FLOAT_EQ(tile->getMorphParameter(), 0);
}

// Frames f and 200 - f have the same parameter, so the morph can change direction without a jump.
// From 150 away from the tile it goes on from 200 - 150 = 50, and the first step gives 51; from 40
// toward the tile it goes on from 160 and gives 161.
TEST_F(TileMorph, StepTowardGoesTheShortWayAndStops) {
    auto tile = curvedSquare(4);
    tile->startMorph(false, false, false);
    const struct {
        int from;
        bool towardTile;
        int firstFrame, endFrame;
    } cases[] = {{0, false, 1, 100}, {150, false, 51, 100}, {100, true, 101, 200}, {40, true, 161, 200}};
    for (const auto& c : cases) {
        // The frame is set by hand without computing its shape, which is enough here because the
        // test looks at frame numbers alone.
        tile->m_morphFrame = c.from;
        tile->m_bMorphTowardTile = c.towardTile;
        int steps = 0;
        while (true) {
            while (!hasClockPassed(tile->m_morphDeadline)) advanceClock(1);
            if (!tile->stepMorphToward()) break;
            if (steps++ == 0) {
                EXPECT_EQ(tile->m_morphFrame, c.firstFrame) << c.from;
            }
            // The way to either end is at most 100 steps, so reaching 300 means that
            // stepMorphToward does not stop.
            ASSERT_LT(steps, 300);
        }
        EXPECT_EQ(tile->m_morphFrame, c.endFrame) << c.from;
    }
}

TEST_F(TileMorph, SavingOrUndoingDuringAMorphKeepsTheTile) {
    auto tile = curvedSquare(8);
    const CTileGeometry before = tile->m_masterTile;
    const std::string plain = record_test::writeTileText(*tile);
    tile->startMorph(false, false, false);
    // Frame 37 is a blended shape, and at frame 100 the inner points are gone from the key tile.
    // The saved text must equal the text from before the morph in both cases, so it cannot come
    // from the current frame.
    for (int f : {37, 100}) {
        stepTo(*tile, f);
        const std::string saved = record_test::writeTileText(*tile);
        EXPECT_EQ(saved, plain) << f;
        int version = 0;
        auto back = record_test::readTileText(saved, version);
        ASSERT_TRUE(back) << f;
        // Edges 0 and 1 are the independent ones; 2 and 3 are derived from them. The small
        // tolerance allows for the passage of the numbers through text.
        for (int e = 0; e < 2; e++) {
            ASSERT_EQ(back->m_masterTile.edgePointCount[e], before.edgePointCount[e]);
            for (int j = 0; j < before.edgePointCount[e]; j++)
                EXPECT_NEAR(back->m_masterTile.edges[e][j].v, before.edges[e][j].v, 1e-6f);
        }
        EXPECT_TRUE(tile->m_bMorphing);  // saving leaves the morph running
    }
    // No edit was made, so what undo has to do here is end the morph and put the tile back. Redo
    // must do the same below, from an early frame.
    tile->undoEditTask(true);
    EXPECT_FALSE(tile->m_bMorphing);
    EXPECT_TRUE(sameRecord(tile->m_masterTile, before));
    tile->startMorph(false, false, false);
    stepTo(*tile, 20);
    tile->redoEditTask(true);
    EXPECT_FALSE(tile->m_bMorphing);
    EXPECT_TRUE(sameRecord(tile->m_masterTile, before));
}

TEST_F(TileMorph, OneShotQueriesLeaveTheKeyTile) {
    auto tile = curvedSquare(8);
    const CTileGeometry before = tile->m_masterTile;
    const CTileGeometry display = tile->m_displayTile;
    static CTileGeometry out;
    // Parameter 1 gives the display copy and not the key tile, so the result is compared with
    // m_displayTile.
    tile->getLinearMorphGeometry(out, 1);
    EXPECT_TRUE(sameRecord(out, display));
    tile->getTurtleMorphGeometry(out, 0, nullptr);
    EXPECT_EQ(out.edgePointCount[0], 1);
    tile->getLinearMorphGeometry(out, 0.5f);
    EXPECT_TRUE(allFinite(out));
    const TilePoint a = out.edges[0][4];
    tile->getTurtleMorphGeometry(out, 0.5f, nullptr);
    EXPECT_TRUE(allFinite(out));
    EXPECT_NE(a.v, display.edges[0][4].v);
    // The queries write to the caller's record. They must neither touch the key tile nor leave a
    // morph running.
    EXPECT_TRUE(sameRecord(tile->m_masterTile, before));
    EXPECT_FALSE(tile->m_bMorphing);
}

TEST_F(TileMorph, PathAndEdgeQueriesRespectTheirRoom) {
    auto tile = curvedSquare(8);
    TilePoint target[16], source[16], ends[2 * MAX_TILE_EDGES];
    int edges = 0;
    // Two independent edges of 8 inner points each.
    EXPECT_EQ(tile->getMorphPathPoints(target, source, 16, ends, edges), 16);
    EXPECT_EQ(edges, 2);
    EXPECT_NEAR(target[0].h, source[0].h, 0.2f);
    EXPECT_EQ(ends[0].h, tile->m_masterTile.edges[0][0].h);
    EXPECT_TRUE(platform::DialogScript::log().empty());
    // One slot too few gives no points at all, not the first 15, and shows one message.
    EXPECT_EQ(tile->getMorphPathPoints(target, source, 15, ends, edges), 0);
    EXPECT_EQ(platform::DialogScript::log().size(), 1u);

    static TilePoint straight[2 * 600];
    int counts[MAX_TILE_EDGES] = {};
    ASSERT_EQ(tile->getStraightEdgePoints(straight, 600, counts), 2);
    // The list for an edge holds its start vertex, the 8 inner points and its end vertex, 10 in
    // all.
    EXPECT_EQ(counts[0], 10);
    EXPECT_NEAR(straight[5].v, tile->m_masterTile.edges[0][0].v, 1e-6f);  // on the level chord
    auto big = curvedSquare(599);
    // 599 inner points and two vertices make 601, one more than the room of 600 for an edge, so
    // the query returns 0 and shows the second message.
    EXPECT_EQ(big->getStraightEdgePoints(straight, 600, counts), 0);
    EXPECT_EQ(platform::DialogScript::log().size(), 2u);

    big->startMorph(false, false, false);
    EXPECT_EQ(big->getStraightEdgePoints(straight, 600, counts), 0);
    EXPECT_EQ(big->getMorphPathPoints(target, source, 16, ends, edges), 0);
}

namespace {

// A stack of straight two-point paths from `from[i]` to `to[i]`.
void fillPaths(CToolStack& stack, const std::vector<TilePoint>& from, const std::vector<TilePoint>& to) {
    const float black[3] = {0, 0, 0};
    // Both lists must have the same length, because `to` is read up to the size of `from`. The
    // order of pushing decides which inner point a path belongs to.
    for (size_t i = 0; i < from.size(); i++) {
        auto* tool = new polyLineTool(0, 0, black, 1, false, false);
        const TilePoint p[2] = {from[i], to[i]};
        tool->setPointsAndFlags(2, false, p, nullptr);
        stack.pushTool(tool);
    }
}

}  // namespace

TEST_F(TileMorph, PathFramesTakeInnerPointsFromThePaths) {
    // 2 edges of 8 inner points: 16 inner points in all.
    struct Case {
        // Fewer paths than inner points, exactly as many, and more.
        int tools;
        bool byLength;
    } cases[] = {{3, false}, {3, true}, {16, false}, {40, false}};
    for (const Case& c : cases) {
        auto tile = curvedSquare(8);
        tile->m_bMorphPathMode = c.byLength;
        TilePoint target[16], source[16], ends[2 * MAX_TILE_EDGES];
        int edges = 0;
        ASSERT_EQ(tile->getMorphPathPoints(target, source, 16, ends, edges), 16);
        // Path i runs 0.1 down from the straight place of inner point i
        // (every path as long as the others, so length and fraction agree).
        std::vector<TilePoint> from, to;
        for (int i = 0; i < c.tools; i++) {
            // With 40 paths, those from 16 on start again at the places of the first points. They
            // must have no effect.
            const TilePoint a = target[i % 16];
            from.push_back(a);
            to.push_back(TilePoint{a.h, a.v + 0.1f});
        }
        CToolStack paths;
        fillPaths(paths, from, to);
        tile->startMorph(false, false, false);
        // The steps are taken by hand because the fixture's step passes no paths to stepMorph.
        for (int f = 1; f <= 50; f++) {
            while (!hasClockPassed(tile->m_morphDeadline)) advanceClock(1);
            ASSERT_TRUE(tile->stepMorph(&paths, nullptr));
        }
        // Frame 50: halfway along every path; inner points without a path
        // stay on their straight places, paths beyond them are ignored.
        TilePoint now[16];
        // Inner points are numbered through both edges, and the 1 skips the vertex in slot 0:
        // number 10 is point 3 of edge 1.
        for (int i = 0; i < 16; i++) now[i] = tile->m_masterTile.edges[i / 8][1 + i % 8];
        for (int i = 0; i < 16; i++) {
            // Half of a path 0.1 long is 0.05.
            const float lift = i < c.tools ? 0.05f : 0;
            EXPECT_NEAR(now[i].h, target[i].h, 1e-5f) << c.tools << " " << i;
            EXPECT_NEAR(now[i].v, target[i].v + lift, 1e-5f) << c.tools << " " << i;
        }
    }
}

TEST_F(TileMorph, TurtleTargetsOfTheStraightEdgesGiveTheStraighteningFrames) {
    auto tile = curvedSquare(8);
    tile->m_bTurtleMorph = 1;
    static TilePoint straight[MAX_TILE_EDGES * 10];
    int counts[MAX_TILE_EDGES] = {};
    ASSERT_EQ(tile->getStraightEdgePoints(straight, 10, counts), 2);
    CToolStack targets;
    const float black[3] = {0, 0, 0};
    // The points of edge k start at 10 * k, since each edge was given room for 10.
    for (int k = 0; k < 2; k++) {
        auto* tool = new polyLineTool(0, 0, black, 1, false, false);
        tool->setPointsAndFlags(counts[k], false, straight + 10 * k, nullptr);
        targets.pushTool(tool);
    }
    for (int f : {20, 70, 130}) {
        tile->startMorph(false, false, false);
        // Setting the frame and calling applyMorphFrame computes its shape directly, without
        // waiting for the clock. The same frame can so be made twice, without targets and with
        // them.
        tile->m_morphFrame = f;
        tile->applyMorphFrame(nullptr, nullptr);
        const CTileGeometry plain = tile->m_masterTile;
        tile->applyMorphFrame(nullptr, &targets);
        for (int e = 0; e < 2; e++)
            for (int j = 1; j < 9; j++) {
                EXPECT_NEAR(tile->m_masterTile.edges[e][j].h, plain.edges[e][j].h, 1e-5f) << f;
                EXPECT_NEAR(tile->m_masterTile.edges[e][j].v, plain.edges[e][j].v, 1e-5f) << f;
            }
        // The next pass starts a new morph from the key tile, so the tile itself has to be back
        // there and not a blended frame.
        tile->restoreMorphSource();
    }
    // A target of other lengths gives other frames: the targets are used.
    straight[1].h += 0.05f;
    static_cast<polyLineTool*>(targets.getTool(0))->setPointsAndFlags(counts[0], false, straight, nullptr);
    tile->startMorph(false, false, false);
    // Frame 90 has parameter 0.1, close to the straight end, where a target has a strong effect.
    tile->m_morphFrame = 90;
    tile->applyMorphFrame(nullptr, nullptr);
    const TilePoint plain = tile->m_masterTile.edges[0][4];
    tile->applyMorphFrame(nullptr, &targets);
    // Point 1 of the target was moved but point 4 of the edge is checked: the turtle frame follows
    // the target's lengths, so a change near the start carries on along the edge.
    EXPECT_GT(std::fabs(tile->m_masterTile.edges[0][4].h - plain.h), 1e-3f);
}
