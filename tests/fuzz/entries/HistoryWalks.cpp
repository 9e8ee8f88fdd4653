#include "fuzz/HistoryWalks.h"

#include "app/CUndoStack.h"
#include "base/Clock.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"

namespace history_walks {
namespace {

// Ticks one walk may take: a replay of a long history runs for minutes of
// animation clock, and its first part shows what the rest would.
const int kTickBudget = 200;

// The walks run at the fastest animation speed (each drag in five frames,
// no pauses), as the speed slider's end sets it.
class FastestAnimations {
public:
    FastestAnimations() : m_saved(waitTimeMultiplier) { waitTimeMultiplier = 0; }
    ~FastestAnimations() { waitTimeMultiplier = m_saved; }

private:
    float m_saved;
};

// One animation tick of the design screen, as the shell runs it: the tile's
// replay or animation, the undo order's replay, the paint tools' animation,
// then the picture, which derives a changed tile.
void tick(CHeeschBase& tile, CToolStack* tools, CUndoStack* order) {
    advanceClock();
    const bool orderReplays = order && order->isReplaying();
    if (tile.isEditReplayRunning())
        tile.stepEditReplay();
    else if (orderReplays)
        tile.tickUndoAnimation();
    else
        tile.stepUndoAnimation();
    if (orderReplays) order->stepHistoryReplay(&tile, tools);
    if (tools) tools->stepUndoAnimation();
    if (tile.m_bGeometryChanged) tile.updateTile();
}

// The animation screen's tick of its own replay of the design's history.
void animationScreenTick(CHeeschBase& tile, CToolStack& tools, CUndoStack& order) {
    advanceClock();
    order.stepHistoryReplayWithAnimations(&tile, &tools);
    if (tile.m_bGeometryChanged) tile.updateTile();
}

// Ticks until `reached` says so or the budget runs out.
template <typename Tick, typename Reached>
void tickUntil(Tick tickOnce, Reached reached) {
    for (int i = 0; i < kTickBudget && !reached(); i++) tickOnce();
}

// Ticks until the tile's animation has ended.
void settle(CHeeschBase& tile, CToolStack* tools, CUndoStack* order) {
    tickUntil([&] { tick(tile, tools, order); },
              [&] { return !tile.isEditStackAnimating() && !(tools && tools->isUndoAnimating()); });
}

// The tile's replay started, run until `reached`, and stopped.
template <typename Reached>
void tileReplay(CHeeschBase& tile, bool quick, bool immediate, Reached reached) {
    if (quick)
        tile.startQuickEditReplay(immediate);
    else
        tile.startEditReplay(immediate);
    tickUntil([&] { tick(tile, nullptr, nullptr); }, reached);
    tile.stopEditReplay();
    tile.updateTile();
}

// The undo order's replay started, run until `reached` with the given tick,
// and stopped.
template <typename Tick, typename Reached>
void designReplay(CHeeschBase& tile, CToolStack& tools, CUndoStack& order, bool immediate,
                  Tick tickOnce, Reached reached) {
    order.startHistoryReplay(&tile, &tools, immediate);
    tickUntil(tickOnce, reached);
    order.stopHistoryReplay(&tile, &tools);
    tile.updateTile();
    settle(tile, &tools, nullptr);
}

void undoKind(CHeeschBase& tile, CToolStack& tools, int kind) {
    if (kind == CUndoStack::kTileStep)
        tile.undoEditTask(false);
    else if (kind == CUndoStack::kToolChangeStep)
        tools.undoToolChange();
    else
        tools.undoTool(false);
}

void redoKind(CHeeschBase& tile, CToolStack& tools, int kind) {
    if (kind == CUndoStack::kTileStep)
        tile.redoEditTask(false);
    else if (kind == CUndoStack::kToolChangeStep)
        tools.redoToolChange();
    else
        tools.redoTool(false);
}

}  // namespace

void walkTileHistory(CHeeschBase& tile) {
    FastestAnimations fastest;
    tile.finishUndoAnimation();
    tile.updateTile();
    const int undo = tile.getEditUndoCount();
    const int all = undo + tile.getEditRedoCount();
    if (all <= 0) return;
    const int half = undo / 2;
    // Stopped on the way down, and on the way back up past half the history.
    for (const bool quick : {false, true}) {
        tileReplay(tile, quick, false, [&] { return tile.getEditUndoCount() <= half; });
        bool turned = false;
        tileReplay(tile, quick, false, [&] {
            turned = turned || tile.getEditUndoCount() == 0;
            return turned && tile.getEditUndoCount() >= all / 2 && !tile.isEditStackAnimating();
        });
    }
    // Started at once (everything undone) and stopped after a few steps up.
    tileReplay(tile, false, true, [&] { return tile.getEditUndoCount() >= 1; });
    tileReplay(tile, true, true,
               [&] { return tile.getEditUndoCount() >= all && !tile.isEditStackAnimating(); });

    // Undo and Redo pressed faster than their animations run: each press
    // finishes the animation before it, with a tick or none in between.
    for (int i = 0; i < undo; i++) {
        tile.undoEditTask(false);
        if (i % 2) tick(tile, nullptr, nullptr);
    }
    for (int i = 0; i < all; i++) {
        tile.redoEditTask(false);
        if (i % 2 == 0) tick(tile, nullptr, nullptr);
    }
    settle(tile, nullptr, nullptr);
    // Back to where the history stood.
    while (tile.getEditUndoCount() > undo) tile.undoEditTask(true);
    // Everything undone and redone at once, with no picture in between.
    for (int i = 0; i < undo; i++) tile.undoEditTask(true);
    for (int i = 0; i < undo; i++) tile.redoEditTask(true);
    tile.updateTile();
}

void walkDesignHistory(CHeeschBase& tile, CToolStack& tools, CUndoStack& order) {
    FastestAnimations fastest;
    tile.finishUndoAnimation();
    tile.updateTile();
    const int top = order.getTop();
    if (top <= 0) return;
    auto designTick = [&] { tick(tile, &tools, &order); };
    auto screenTick = [&] { animationScreenTick(tile, tools, order); };
    const int half = top / 2;
    // Stopped on the way down, and on the way back up, as the design screen
    // and as the animation screen step the replay.
    for (const bool onScreen : {false, true}) {
        auto step = [&] { onScreen ? screenTick() : designTick(); };
        designReplay(tile, tools, order, false, step,
                     [&] { return order.getReplayPosition() <= half; });
        bool turned = false;
        designReplay(tile, tools, order, false, step, [&] {
            turned = turned || order.getReplayPosition() == 0;
            return turned && order.getReplayPosition() >= (top + 1) / 2;
        });
    }
    // Started at once (everything undone) and stopped at once: every step
    // is redone back to back.
    designReplay(tile, tools, order, true, designTick, [] { return true; });

    // Undo and Redo pressed faster than their animations run.
    for (int i = 0; i < top && !order.isEmpty(); i++) {
        undoKind(tile, tools, order.popUndoKind());
        if (i % 2) designTick();
    }
    for (int i = 0; i < top && order.canRedo(); i++) {
        redoKind(tile, tools, order.takeRedoKind());
        if (i % 2 == 0) designTick();
    }
    settle(tile, &tools, &order);
    tile.finishUndoAnimation();
    tile.updateTile();
}

}  // namespace history_walks
