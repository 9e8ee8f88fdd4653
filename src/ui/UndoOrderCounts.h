// What the tools pane shows of the undo order: the counts on its Undo and
// Redo buttons and whether the history replay runs.  The undo order belongs
// to the application, which defines currentUndoOrderCounts()
// (app/UndoOrderCounts.cpp), the way its dispatcher defines processCommand.
#pragma once

struct UndoOrderCounts {
    // The steps Undo can take back (during a replay, those not yet undone).
    int undoCount = 0;
    // The steps Redo can make again.
    int redoCount = 0;
    // The steps "Undo Tile" / "Redo Tile" and "Undo Paint" / "Redo Paint"
    // take back or make again, each pressed in turn: the order's steps of
    // the tile, and of the drawing (drawn tools and their changes).
    int tileUndoCount = 0;
    int tileRedoCount = 0;
    int paintUndoCount = 0;
    int paintRedoCount = 0;
    bool replaying = false;
};

UndoOrderCounts currentUndoOrderCounts();
