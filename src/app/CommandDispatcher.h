// The numbered commands.  Menu entries, pane buttons, keys, scripts and the
// screens all end in processCommand; this is the dispatcher and the table of
// what each id does to the design screen's state (app/DesignScreenState.h).
#pragma once

#include "base/CommandSink.h"

class CHeeschBase;


// Asks before the program ends: answers true at once when the document has
// no unsaved changes, otherwise asks the user (Yes leaves, No stays).
bool confirmQuit();
// Asks whether unsaved changes may be lost (Yes / No); answers true for Yes.
bool confirmDiscard(const char* caption, const char* text);

// Makes a new tile of the type code the design screen's tile, without
// asking (the type commands 3020..6130 ask first when there are unsaved
// changes).  A code the type factory cannot make leaves everything
// unchanged.  Answers whether a tile was made.
bool setTileType(int code);
// Makes `tile` (owned from now on) the design screen's tile; null does
// nothing.  With unsaved changes the user is asked first: No deletes `tile`
// and keeps the design.  Answers whether the tile was installed.
bool setCurrentTile(CHeeschBase* tile);

// Handlers that other parts of the shell call directly.
void toggleTessellation();
void enterDesignScreen();
void stopDesignAnimations();
// Starts or stops the replay of the tile's edit history.
void toggleEditReplay();
// Starts the tile's morph, or ends it and puts the tile back.
void toggleMorph();
// One step back or forward in the undo order, tile or paint.
void undoStep();
void redoStep();

// ---- the command table ------------------------------------------------------

typedef void (*CommandHandler)(int id, const void* arg);

// One row: the ids first..last run `handler`.  A row whose target is not
// built yet is still listed, so that the id is recognised; its handler is
// null and the command does nothing.
struct CommandEntry {
    int first;
    int last;
    CommandHandler handler;
    const char* label;  // the menu or button text that issues it, "" for none
};

// The row that handles `id` (the first that covers it), or null.
const CommandEntry* findCommand(int id);
// The whole table, in dispatch order.
const CommandEntry* commandTable(int* count);

// Tile type codes reaching the dispatcher.
const int kFirstTileTypeCode = 3020;
const int kLastTileTypeCode = 6130;

// The zoom and speed ranges of commands 450 and 508.
const float kMinViewZoom = 0.1f;
const float kMaxViewZoom = 3.0f;
const float kMinWaitTimeMultiplier = 0.0f;
const float kMaxWaitTimeMultiplier = 5.0f;
