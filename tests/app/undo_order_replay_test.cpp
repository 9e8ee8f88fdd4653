// The undo order over both histories: rebuilt from the stacks and replayed
// as an animation under the test clock.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "app/CUndoStack.h"
#include "base/Clock.h"
#include "tile/HeeschFactory.h"
#include "tile/TypeTestHelpers.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/ToolTestHelpers.h"

using tool_tests::BoxTool;

namespace {

class UndoOrderReplay : public ::testing::Test {
protected:
    void SetUp() override {
        tile.reset(createHeeschTile(4040));
        ASSERT_TRUE(tile);
        tile->updateTile();
        start = tile->m_masterTile;
        // One tile edit (it also lands on the global order, emptied by
        // m_globals), then two paint tools.
        ASSERT_TRUE(type_test::pressDragRelease(*tile, TilePoint{0.65f, 0.35f}, TilePoint{0.72f, 0.28f}));
        tile->updateTile();
        dragged = tile->m_masterTile;
        tools.pushTool(new BoxTool(0.1f, 0.2f, 0.2f, 0.1f));
        tools.pushTool(new BoxTool(0.3f, 0.4f, 0.4f, 0.3f));
        order.appendUndoKinds(CUndoStack::kTileStep, 1);
        order.appendUndoKinds(CUndoStack::kPaintStep, 2);
    }

    // One animation tick of the design screen, as the shell runs it.
    bool tick() {
        advanceClock();
        if (order.isReplaying())
            tile->tickUndoAnimation();
        else
            tile->stepUndoAnimation();
        const bool stepped = order.stepHistoryReplay(tile.get(), &tools);
        tools.stepUndoAnimation();
        if (tile->m_bGeometryChanged) tile->updateTile();  // the drawing
        return stepped;
    }

    bool sameTile(const CTileGeometry& g) const {
        return std::memcmp(&g.edges, &tile->m_masterTile.edges, sizeof g.edges) == 0;
    }

    type_test::EditingGlobals globals;
    std::unique_ptr<CHeeschBase> tile;
    CToolStack tools;
    CUndoStack order;
    CTileGeometry start{}, dragged{};
};

}  // namespace

TEST_F(UndoOrderReplay, RebuiltFromTheStacks) {
    tools.undoTool(true);
    tile->undoEditTask(true);
    order.rebuildFromStacks(tile.get(), &tools);
    EXPECT_EQ(order.getTop(), 1);
    EXPECT_EQ(order.getRedoTop(), 3);
    EXPECT_EQ(order.kindAt(0), CUndoStack::kPaintStep);
    EXPECT_EQ(order.kindAt(1), CUndoStack::kPaintStep);  // the tools' redo first
    EXPECT_EQ(order.kindAt(2), CUndoStack::kTileStep);
    tile->redoEditTask(true);
    tools.redoTool(true);
    order.rebuildFromStacks(tile.get(), &tools);
    EXPECT_EQ(order.getTop(), 3);
    EXPECT_EQ(order.kindAt(0), CUndoStack::kTileStep);
    EXPECT_FALSE(order.canRedo());
}

TEST_F(UndoOrderReplay, SwingsDownAndUpPausingAtEachEnd) {
    CUndoStack empty;
    empty.startHistoryReplay(tile.get(), &tools, false);
    EXPECT_FALSE(empty.isReplaying());

    order.startHistoryReplay(tile.get(), &tools, false);
    ASSERT_TRUE(order.isReplaying());
    EXPECT_FALSE(order.isReplayIdle(tile.get(), &tools));
    std::vector<int> positions{order.getReplayPosition()};
    std::vector<unsigned int> times{getClock()};
    for (int i = 0; i < 2000 && positions.size() < 9; i++) {
        if (tick()) {
            positions.push_back(order.getReplayPosition());
            times.push_back(getClock());
            if (order.getReplayPosition() == 0) {
                EXPECT_EQ(tools.getToolCount(), 0);
            }
        }
        // At the bottom, once the animations are done, the tile is back at its start.
        if (order.getReplayPosition() == 0 && !tile->isEditStackAnimating()) {
            EXPECT_TRUE(sameTile(start));
        }
    }
    EXPECT_EQ(positions, (std::vector<int>{3, 2, 1, 0, 1, 2, 3, 2, 1}));
    // Four seconds (at speed 1) at the bottom before going up again.
    EXPECT_GE(times[4] - times[3], 4000u);
    EXPECT_LT(times[2] - times[1], 4000u);

    // Stopping redoes what the replay undid and puts the tile back.
    order.stopHistoryReplay(tile.get(), &tools);
    EXPECT_FALSE(order.isReplaying());
    EXPECT_EQ(tools.getToolCount(), 2);
    tile->finishUndoAnimation();
    tile->updateTile();
    EXPECT_TRUE(sameTile(dragged));
    EXPECT_EQ(tile->getEditUndoCount(), 1);
}

TEST_F(UndoOrderReplay, ImmediateStartUndoesAllAtOnceAndRisesAfterTwoSeconds) {
    order.startHistoryReplay(tile.get(), &tools, true);
    EXPECT_EQ(order.getReplayPosition(), 0);
    EXPECT_EQ(order.getReplayDirection(), 1);
    EXPECT_EQ(tools.getToolCount(), 0);
    EXPECT_FALSE(tools.isUndoAnimating());
    tile->updateTile();
    EXPECT_TRUE(sameTile(start));
    const unsigned int started = getClock();
    unsigned int firstStep = 0;
    for (int i = 0; i < 200 && !firstStep; i++)
        if (tick()) firstStep = getClock();
    ASSERT_NE(firstStep, 0u);
    EXPECT_GE(firstStep - started, 2000u);
    EXPECT_LT(firstStep - started, 2100u);
    EXPECT_EQ(order.getReplayPosition(), 1);
    order.stopHistoryReplay(tile.get(), &tools);
    EXPECT_EQ(tools.getToolCount(), 2);
}
