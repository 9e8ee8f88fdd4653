#pragma once
// What a design-screen test leaves behind it, taken away: the paint tools,
// the tile, the screen's switches, the undo order and its unsaved changes,
// as at start-up.
#include "app/CUndoStack.h"
#include "app/DesignScreenState.h"
#include "app/PaintController.h"
#include "app/DesignScreen.h"
#include "tile/heesch_base.h"
#include "ui/CAnimationPane.h"
#include "ui/CToolsPane.h"

inline void clearOpenDesign() {
    clearPaintTools();
    delete current_tile;
    current_tile = nullptr;
    resetDesignScreenSwitches();
    undo_order.clearUndoStack();
    clearDocumentModified();
}

// The design screen's panes as the program opens them: an earlier test may
// have left one sliding (the laser's sheet closes the tools pane).
inline void openDesignPanes() {
    makeDesignPanes();
    tools_pane->setOpenFraction(CSlidingPane::kOpen);
    animation_pane->setOpenFraction(CSlidingPane::kOpen);
}
