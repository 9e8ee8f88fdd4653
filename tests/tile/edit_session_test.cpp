// Scripted edit sessions through the mouse handlers and the whole-tile
// operations, on the quadrilateral types the factory makes: after every step
// the tile still tiles the plane, and the edit stack takes the tile back to
// every recorded state, immediately and animated, and forward again.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "EditTestHelpers.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "support/TilingCheck.h"

using namespace edit_test;

namespace {

class EditSession : public EditFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        EditFixture::SetUp();
        tile = make(GetParam());
        if (!tile) GTEST_SKIP() << "type " << GetParam() << " is not built yet";
        tile->updateTile();
        states.push_back(capture(*tile));
    }

    // One scripted step: it must push exactly one task and leave a sound
    // tiling; the state after it is recorded.
    void step(const char* what, const std::function<void()>& action) {
        SCOPED_TRACE(what);
        const int before = tile->getEditUndoCount();
        action();
        runAnimation(*tile);
        EXPECT_EQ(tile->getEditUndoCount(), before + 1) << what << " recorded no task";
        EXPECT_FALSE(tile->isEditStackAnimating());
        EXPECT_TRUE(testing_support::tilingIsSound(*tile)) << what;
        states.push_back(capture(*tile));
    }

    TilePoint centroid() {
        TilePoint c;
        tile->getCopyCentroid(c, 0);
        return c;
    }

    // Midpoint of the first display segment of edge e and a point a little
    // further from the tile's centroid.
    void pointOnEdge(int e, TilePoint& at, TilePoint& out, float distance) {
        tile->updateTile();
        const CTileGeometry& d = tile->m_displayTile;
        const TilePoint a = d.edges[e][0];
        const TilePoint b = d.edgePointCount[e] > 1 ? d.edges[e][1]
                                                     : d.edges[(e + 1) % d.numberEdges][0];
        at = midpoint(a, b);
        const TilePoint c = centroid();
        const float dh = at.h - c.h, dv = at.v - c.v;
        const float len = std::sqrt(dh * dh + dv * dv);
        out = TilePoint{at.h + distance * dh / len, at.v + distance * dv / len};
    }

    // Every kind of edit once: points inserted, dragged, toggled and
    // deleted, a vertex and a dependent edge's point dragged, the tile
    // turned, flipped and dragged whole.
    void editEveryWay() {
        TilePoint at, to;
        step("insert a corner point on edge 0 and drag it out", [&] {
            pointOnEdge(0, at, to, 0.03f);
            ASSERT_TRUE(drag(*tile, at.h, at.v, to.h, to.v, 1));
        });
        step("drag vertex 1", [&] {
            const TilePoint v = vertex(*tile, 1);
            ASSERT_TRUE(drag(*tile, v.h, v.v, v.h + 0.03f, v.v - 0.02f, 0));
        });
        step("insert a smooth point on edge 1 and drag it out", [&] {
            pointOnEdge(1, at, to, 0.025f);
            ASSERT_TRUE(drag(*tile, at.h, at.v, to.h, to.v, 3));
        });
        step("drag a point of a dependent edge", [&] {
            const CTileGeometry& t = tile->m_masterTile;
            int e = t.numberEdges - 1;
            while (e > 0 && !(t.associatedEdge[e] <= e && t.edgePointCount[e] > 1)) e--;
            const TilePoint p = point(*tile, e, 1);
            ASSERT_TRUE(drag(*tile, p.h, p.v, p.h + 0.01f, p.v + 0.015f, 0));
        });
        step("toggle the first inserted point", [&] {
            int e = 0, p = 0;
            tile->canonicalPoint(0, 1, e, p);
            const TilePoint q = point(*tile, e, p);
            ASSERT_TRUE(tile->tileMouseTogglePoint(q.h, q.v));
        });
        step("delete the smooth point of edge 1", [&] {
            int e = 0, p = 0;
            tile->canonicalPoint(1, 1, e, p);
            const TilePoint q = point(*tile, e, p);
            uint8_t result = 255;
            ASSERT_TRUE(tile->tileMouseDown(q.h, q.v, 2, result, true));
            EXPECT_EQ(result, 0);
            tile->tileMouseUp();
        });
        step("turn the tile by 30 degrees", [&] {
            Matrix3x3 m;
            ASSERT_TRUE(tile->rotateTile(30, m, true, true));
        });
        step("flip the tile over", [&] {
            Matrix3x3 m;
            tile->flipTile(true, m, true);
        });
        step("drag the whole tile", [&] {
            const TilePoint c = centroid();
            ASSERT_TRUE(drag(*tile, c.h, c.v, c.h + 0.02f, c.v + 0.01f, 0));
        });
    }

    // The recorded states, from the last back to the first and forward
    // again, each undo and redo at once, then animated.
    void checkHistoryGivesBackEveryState() {
        const int tasks = (int)states.size() - 1;
        ASSERT_EQ(tile->getEditUndoCount(), tasks);
        for (const bool immediate : {true, false}) {
            SCOPED_TRACE(immediate ? "at once" : "animated");
            for (int k = tasks - 1; k >= 0; k--) {
                ASSERT_TRUE(tile->undoEditTask(immediate));
                runAnimation(*tile);
                EXPECT_FALSE(tile->isEditStackAnimating());
                EXPECT_TRUE(sameState(capture(*tile), states[k])) << "undo to state " << k;
            }
            EXPECT_FALSE(tile->undoEditTask(true));
            for (int k = 1; k <= tasks; k++) {
                ASSERT_TRUE(tile->redoEditTask(immediate));
                runAnimation(*tile);
                EXPECT_TRUE(sameState(capture(*tile), states[k])) << "redo to state " << k;
                EXPECT_TRUE(testing_support::tilingIsSound(*tile)) << "after redo " << k;
            }
            EXPECT_FALSE(tile->redoEditTask(true));
        }
        EXPECT_EQ(tile->m_artTransformKind, 0);
    }

    std::unique_ptr<CHeeschBase> tile;
    std::vector<TileState> states;
};

TEST_P(EditSession, EveryStepTilesAndTheHistoryReplaysExactly) {
    editEveryWay();
    checkHistoryGivesBackEveryState();
}

// A move or a scale of the tile that is no step of its own (a fit to the
// screen, the design screen's shrink) takes the history along, also while
// an undo is under way: afterwards every undo and redo gives back the
// recorded states moved and scaled the same way, for each kind of edit.
TEST_P(EditSession, TheHistoryFollowsAMoveAndAScaleOfTheTile) {
    step("grow the tile by a tenth", [&] { ASSERT_TRUE(tile->scaleTileStep(1.1f)); });
    editEveryWay();
    // Each map as the key tile's own operation beside the history's, and
    // as a map of the recorded points.
    struct Map {
        const char* what;
        std::function<void(CHeeschBase&)> onTile;
        std::function<TilePoint(TilePoint)> onPoint;
    };
    // The maps take the tile far from where it was edited: no turn redone
    // on it may meet the edge of the area it may use.
    tile->setAllowedArea(-4, -4, 4, 4);
    const TilePoint c = centroid();
    Matrix3x3 shrink;
    makeScale(shrink, 0.8f);
    setFixedPoint(shrink, c.h, c.v);
    shrink[2] += 0.01f;
    shrink[5] -= 0.02f;
    TilePoint w{0, 0};  // the first vertex where the scale about it finds it
    const Map maps[] = {
        {"a matrix", [&](CHeeschBase& t) {
             t.transformTile(shrink, nullptr, &t.m_masterTile);
             t.transformEditHistory(shrink);
         },
         [&](TilePoint p) {
             transformPoint(shrink, p);
             return p;
         }},
        {"a move", [](CHeeschBase& t) {
             t.translateTile(&t.m_masterTile, &t.m_masterTile, 0.04f, -0.03f);
             t.translateEditHistory(0.04f, -0.03f);
         },
         [](TilePoint p) { return TilePoint{p.h + 0.04f, p.v - 0.03f}; }},
        {"a scale about the first vertex", [&](CHeeschBase& t) {
             w = vertex(t, 0);
             t.scaleTileAboutFirstVertex(1.2f);
             t.scaleEditHistoryAbout(1.2f, w.h, w.v);
         },
         [&](TilePoint p) { return TilePoint{w.h + 1.2f * (p.h - w.h), w.v + 1.2f * (p.v - w.v)}; }},
    };
    const int tasks = (int)states.size() - 1;
    for (const Map& map : maps) {
        SCOPED_TRACE(map.what);
        // The map comes while the undo of the whole tile's drag is under
        // way: the undo goes on to the state before the drag, mapped.
        ASSERT_TRUE(tile->undoEditTask(false));
        for (int i = 0; i < 5; i++) {
            advanceClock();
            tile->tickUndoAnimation();
        }
        ASSERT_TRUE(tile->isEditStackAnimating());
        map.onTile(*tile);
        tile->m_bGeometryChanged = 1;
        for (TileState& s : states)
            for (TilePoint& p : s.points) p = map.onPoint(p);
        runAnimation(*tile);
        EXPECT_TRUE(sameState(capture(*tile), states[(size_t)tasks - 1]));
        ASSERT_TRUE(tile->redoEditTask(true));
        EXPECT_TRUE(sameState(capture(*tile), states.back()));
        checkHistoryGivesBackEveryState();
    }
}

TEST_P(EditSession, HistoryReplayLoopsAndStopsWhereItStarted) {
    TilePoint at, to;
    step("insert", [&] {
        pointOnEdge(0, at, to, 0.03f);
        ASSERT_TRUE(drag(*tile, at.h, at.v, to.h, to.v, 1));
    });
    step("vertex", [&] {
        const TilePoint v = vertex(*tile, 2);
        ASSERT_TRUE(drag(*tile, v.h, v.v, v.h + 0.02f, v.v + 0.02f, 0));
    });
    step("flip", [&] {
        Matrix3x3 m;
        tile->flipTile(false, m, true);
    });
    const TileState end = capture(*tile);

    tile->startEditReplay(false);
    ASSERT_TRUE(tile->isEditReplayRunning());
    // Backwards to the first task, then forwards to the last.
    bool reachedStart = false, backAtEnd = false;
    for (int i = 0; i < 20000 && !(reachedStart && backAtEnd); i++) {
        advanceClock();
        tile->stepEditReplay();
        if (tile->getEditUndoCount() == 0 && !tile->isEditStackAnimating() && !reachedStart) {
            EXPECT_TRUE(sameState(capture(*tile), states[0]));
            reachedStart = true;
        }
        if (reachedStart && tile->isReplayAtSavedTop() && !tile->isEditStackAnimating())
            backAtEnd = true;
    }
    EXPECT_TRUE(reachedStart);
    EXPECT_TRUE(backAtEnd);
    tile->stopEditReplay();
    EXPECT_FALSE(tile->isEditReplayRunning());
    EXPECT_TRUE(sameState(capture(*tile), end));
    EXPECT_EQ(tile->getEditUndoCount(), 3);
    EXPECT_EQ(tile->getEditRedoCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Quadrilaterals, EditSession, ::testing::Values(4010, 4020, 4030, 4040),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string("Type") + std::to_string(info.param);
                         });

}  // namespace
