// The interior trace: the key tile's outline offset inward and closed, a new
// offset traced at the next draw, an empty trace where nothing is left, and
// a stored trace passed over by the reader with its paint step, so a design
// reads back with the tools around it and an undo order that fits them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/CUndoStack.h"
#include "app/TessellationFile.h"
#include "draw/CTransformColorMaps.h"
#include "geometry/OffsetTile.h"
#include "platform/DialogScript.h"
#include "support/TestSupport.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/InteriorTracePoly.h"
#include "tools/ShapeTools.h"
#include "tools/ToolFactory.h"
#include "tools/ToolTestHelpers.h"

namespace {

// Checks a traced outline by measuring its points against a square whose inset can be worked out
// by hand, then follows such a trace through saving and reading. The trace works lazily: a changed
// offset or a clip reset leaves it to be rebuilt when its render points are next asked for. It can
// be given a tile record directly or the address of a tile pointer, and the second form looks the
// tile up anew at each rebuild. The last tests tie tools to undo steps, since dropping a stored
// trace must also drop its paint step.
const float kBlack[3] = {0, 0, 0};

// The square 0.25..0.75 as a key-tile record.
CTileGeometry squareRecord() {
    CTileGeometry t{};
    const TilePoint corners[4] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}};
    t.numberEdges = 4;
    for (int e = 0; e < 4; e++) {
        // An edge stores just its starting corner; the end of the side is the next edge's first
        // point, and edge 3 runs back to edge 0.
        t.edges[e][0] = corners[e];
        t.edgePointCount[e] = 1;
    }
    return t;
}

// For a point inside the square this is the distance to the nearest side: (0.26, 0.5) gives the
// least of 0.01, 0.49, 0.25 and 0.25, which is 0.01. Outside, the result is negative, so a trace
// on the wrong side fails the comparisons too.
float distanceToSquare(const TilePoint& p) {
    return std::min(std::min(p.h - 0.25f, 0.75f - p.h), std::min(p.v - 0.25f, 0.75f - p.v));
}

}  // namespace

TEST(InteriorTrace, TracesTheOutlineInsideAndClosesIt) {
    CTileGeometry square = squareRecord();
    InteriorTracePoly trace(0, 0, kBlack, 1, true, false, -0.01f, &square);
    EXPECT_STREQ(trace.m_name, "Interior Trace");
    EXPECT_EQ(trace.getType(), kInteriorTraceToolType);
    EXPECT_TRUE(trace.isSelected());
    const std::vector<TilePoint> offset = offsetTileOutline(square, -0.01f);
    ASSERT_GE(offset.size(), 4u);
    const int n = trace.getRenderPointCount();
    // One point more than the offset outline, because the trace repeats its first point at the end
    // to close itself.
    ASSERT_EQ(n, (int)offset.size() + 1);
    const TilePoint* r = trace.getRenderPoints();
    // Compared exactly, not within a tolerance: the closing point has to be the same as the first.
    EXPECT_EQ(r[n - 1].h, r[0].h);
    EXPECT_EQ(r[n - 1].v, r[0].v);
    for (int i = 0; i < n; i++) {
        EXPECT_NEAR(distanceToSquare(r[i]), 0.01f, 2e-4f) << i;
        EXPECT_EQ(trace.getPenFlags()[i], 1);
    }
    // An inset of 0.01 on both sides shortens a side from 0.5 to 0.48, and the path runs along
    // four of them.
    EXPECT_NEAR(trace.getFreshPathLength(), 4 * 0.48f, 1e-3f);
}

TEST(InteriorTrace, ChangingTheOffsetTracesAnewAtTheNextDraw) {
    CTileGeometry square = squareRecord();
    InteriorTracePoly trace(0, 0, kBlack, 1, true, false, -0.01f, &square);
    ASSERT_GT(trace.getRenderPointCount(), 0);
    trace.changeOffset(-0.005f);
    trace.changeOffset(-0.005f);
    // The changes add up: -0.01 - 0.005 - 0.005 = -0.02.
    EXPECT_NEAR(trace.getOffset(), -0.02f, 1e-7f);
    // The field is read directly because getRenderPointCount() would build the new trace and hide
    // that the old points were discarded.
    EXPECT_EQ(trace.m_numRenderPoints, 0);
    const int n = trace.getRenderPointCount();
    ASSERT_GT(n, 4);
    for (int i = 0; i < n; i++) EXPECT_NEAR(distanceToSquare(trace.getRenderPoints()[i]), 0.02f, 2e-4f) << i;
}

TEST(InteriorTrace, NoTileOrAnInsetDeeperThanTheTileGivesAnEmptyTrace) {
    CTileGeometry square = squareRecord();
    // The square's centre is 0.25 from its sides, so an inset of 0.3 leaves nothing to trace.
    InteriorTracePoly deep(0, 0, kBlack, 1, true, false, -0.3f, &square);
    EXPECT_EQ(deep.getRenderPointCount(), 0);
    // The cast picks the constructor taking a tile record; a bare nullptr would fit the one taking
    // the address of a tile pointer equally well.
    InteriorTracePoly none(0, 0, kBlack, 1, true, false, -0.01f, (CTileGeometry*)nullptr);
    EXPECT_EQ(none.getRenderPointCount(), 0);
}

TEST(InteriorTrace, ATraceOfTheCurrentTileSlotFollowsTheTileAndNeverReadsADeletedOne) {
    CHeeschBase* slot = new CHeeschBase;
    slot->m_masterTile = squareRecord();
    // Passes the address of the pointer, so the trace sees whatever tile the slot holds when it is
    // rebuilt.
    InteriorTracePoly trace(0, 0, kBlack, 1, true, false, -0.01f, &slot);
    ASSERT_GT(trace.getRenderPointCount(), 4);
    EXPECT_NEAR(trace.getLeft(), 0.26f, 1e-3f);
    // Another tile takes the slot: the next trace is of it.
    delete slot;
    slot = new CHeeschBase;
    slot->m_masterTile = squareRecord();
    // An edge has a single point here, so moving point 0 of the four edges shifts the whole square
    // by 1, and its inset left side from 0.26 to 1.26.
    for (int e = 0; e < 4; e++) slot->m_masterTile.edges[e][0].h += 1.0f;
    // Makes the next request trace again. Without it the points of the deleted tile's outline
    // would still be the current ones.
    trace.resetClip();
    ASSERT_GT(trace.getRenderPointCount(), 4);
    EXPECT_NEAR(trace.getLeft(), 1.26f, 1e-3f);
    delete slot;
    slot = nullptr;
    trace.resetClip();
    EXPECT_EQ(trace.getRenderPointCount(), 0);
}

TEST(InteriorTrace, ItsRecordIsAPolylineRecordThatReadersPassOver) {
    CTileGeometry square = squareRecord();
    InteriorTracePoly trace(0.1f, 0.2f, kBlack, 1, true, false, -0.01f, &square);
    const std::string record = tool_tests::writeToString([&](FILE* f) { trace.writeTool(f); });
    // rfind with position 0 tests the start of the record and nothing further along.
    EXPECT_EQ(record.rfind("37\n", 0), 0u);
    bool skipped = false;
    CDrawTool* back = tool_tests::readFromString<CDrawTool*>(
        record, [&](FILE* f) { return readToolRecord(f, kToolRecordVersion, &skipped); });
    EXPECT_EQ(back, nullptr);
    EXPECT_TRUE(skipped);
}

TEST(InteriorTrace, RemovingThePaintStepOfAToolKeepsTheOrderOfTheRest) {
    CUndoStack order;
    for (int kind : {1, 2, 2, 1, 2}) order.pushUndoKind(kind);
    // The index counts steps of the given kind from 0. The paint steps are the entries of kind 2,
    // at positions 1, 2 and 4, so index 1 removes position 2 and leaves 1, 2, 1, 2.
    EXPECT_TRUE(order.removeUndoStepOfKind(CUndoStack::kPaintStep, 1));
    ASSERT_EQ(order.getTop(), 4);
    const int want[4] = {1, 2, 1, 2};
    for (int i = 0; i < 4; i++) EXPECT_EQ(order.kindAt(i), want[i]) << i;
    // Two paint steps are left, with indices 0 and 1, so index 2 finds nothing and the order stays
    // as it is.
    EXPECT_FALSE(order.removeUndoStepOfKind(CUndoStack::kPaintStep, 2));
    EXPECT_EQ(order.getTop(), 4);
}

TEST(InteriorTrace, ADesignWithATraceBetweenTwoLinesReadsBackWithBothLinesAndItsUndoOrder) {
    platform::DialogScript::enable();
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4040));
    ASSERT_TRUE(tile);
    tile->updateTile();
    CToolStack tools;
    CUndoStack order;
    auto* first = new lineTool(0.1f, 0.1f, kBlack, 2, false, false);
    first->dragTo(0.4f, 0.2f);
    tools.pushTool(first);
    order.pushUndoKind(CUndoStack::kPaintStep);
    Matrix3x3 turn;
    tile->rotateTile(30, turn, true, false);
    tile->finishUndoAnimation();
    tile->updateTile();
    order.pushUndoKind(CUndoStack::kTileStep);
    // The trace keeps a pointer into the tile, so the tile must outlive it. The tile is declared
    // before the tool stack and is therefore destroyed after it.
    tools.pushTool(new InteriorTracePoly(0, 0, kBlack, 1, true, false, -0.01f, &tile->m_masterTile));
    order.pushUndoKind(CUndoStack::kPaintStep);
    auto* second = new lineTool(0.5f, 0.6f, kBlack, 3, false, false);
    second->dragTo(0.7f, 0.9f);
    tools.pushTool(second);
    order.pushUndoKind(CUndoStack::kPaintStep);

    const std::string path = testing_support::tempPath("trace-design.txt");
    CTransformColorMaps colours;
    colours.setNumPixelMaps(tile->m_numberColors);
    {
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(writeTessellationStream(f, *tile, tools, order, colours, nullptr));
        // Closing flushes the buffered output, so it must happen before the file is read back by
        // name.
        std::fclose(f);
    }
    TessellationDocument doc;
    ASSERT_TRUE(readTessellationDocument(path.c_str(), doc, false, colours));
    ASSERT_EQ(doc.tools->getToolCount(), 2);
    auto* a = dynamic_cast<lineTool*>(doc.tools->getTool(0));
    auto* b = dynamic_cast<lineTool*>(doc.tools->getTool(1));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(a->getX2(), 0.4f);
    EXPECT_FLOAT_EQ(a->getLineWidth(), 2);
    EXPECT_FLOAT_EQ(b->getX1(), 0.5f);
    EXPECT_FLOAT_EQ(b->getLineWidth(), 3);
    // The trace's paint step went with it: line, tile step, line.
    ASSERT_EQ(doc.undoOrder.getTop(), 3);
    EXPECT_EQ(doc.undoOrder.kindAt(0), CUndoStack::kPaintStep);
    EXPECT_EQ(doc.undoOrder.kindAt(1), CUndoStack::kTileStep);
    EXPECT_EQ(doc.undoOrder.kindAt(2), CUndoStack::kPaintStep);
    // The rule that the reader has to keep: one paint step for each tool on the stack. Three were
    // saved of both, and two of both come back.
    EXPECT_EQ(doc.undoOrder.countUndoOfKind(CUndoStack::kPaintStep), doc.tools->getToolCount());
    std::remove(path.c_str());
}
