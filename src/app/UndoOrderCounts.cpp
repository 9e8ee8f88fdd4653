#include "ui/UndoOrderCounts.h"

#include "app/CUndoStack.h"

UndoOrderCounts currentUndoOrderCounts() {
    UndoOrderCounts counts;
    // Asked first: an emptied order ends its replay here, and the counts
    // then no longer come from the replay's position.
    counts.replaying = undo_order.isReplaying();
    counts.undoCount = undo_order.getUndoCount();
    counts.redoCount = undo_order.undoStepCount();
    return counts;
}
