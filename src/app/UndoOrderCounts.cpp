#include "ui/UndoOrderCounts.h"

#include "app/CUndoStack.h"

UndoOrderCounts currentUndoOrderCounts() {
    UndoOrderCounts counts;
    // Asked first: an emptied order ends its replay here, and the counts
    // then no longer come from the replay's position.
    counts.replaying = undo_order.isReplaying();
    counts.undoCount = undo_order.getUndoCount();
    counts.redoCount = undo_order.undoStepCount();
    counts.tileUndoCount = undo_order.countUndoOfHistory(CUndoStack::kTileStep);
    counts.tileRedoCount = undo_order.countRedoOfHistory(CUndoStack::kTileStep);
    counts.paintUndoCount = undo_order.countUndoOfHistory(CUndoStack::kPaintStep);
    counts.paintRedoCount = undo_order.countRedoOfHistory(CUndoStack::kPaintStep);
    return counts;
}
