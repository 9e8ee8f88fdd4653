#pragma once
// What a design-screen test leaves behind it, taken away: the paint tools,
// the tile, the screen's switches, the undo order and its unsaved changes,
// as at start-up.
#include "app/CUndoStack.h"
#include "app/DesignScreenState.h"
#include "app/PaintController.h"
#include "tile/heesch_base.h"

inline void clearOpenDesign() {
    clearPaintTools();
    delete current_tile;
    current_tile = nullptr;
    resetDesignScreenSwitches();
    undo_order.clearUndoStack();
    clearDocumentModified();
}
