// The design screen's commands and animation-tick steps for the tile's own
// animations: the growth of the tessellation (spiral or random order, or
// played once), the pencil trace, the circular wipe and the fade of the
// poly grid.
#pragma once

class CHeeschBase;

// Starts the growth over the view rectangle (switching the tessellation on
// for it), or stops it (switching the tessellation back off when it was
// switched on for it).
void toggleTessellationGrowth(bool playOnce);
// Random order instead of the spiral order; a running growth restarts with
// the new order.
void toggleRandomGrowthOrder();

// Command handlers (ids as in the command table).
void cmdTessellationGrowth(int id, const void* arg);  // 703..705, 713, 714
void cmdPencilTrace(int id, const void* arg);         // 514..516
void cmdCircularWipe(int id, const void* arg);        // 419

// The animation tick's steps for these animations, in the tick's order;
// each answers whether it changed something to redraw.
bool stepTileFade(CHeeschBase* tile);
bool stepTileLabelsAndGrowth(CHeeschBase* tile);
bool stepTilePencilTrace(CHeeschBase* tile);
// The circular wipe's lead-in and progress; its end starts the growth,
// played once.
bool stepCircularWipe(CHeeschBase* tile);

// The wipe's two values live in the tile; both 0 when no wipe runs.
float& wipeLeadIn(CHeeschBase* tile);
float& wipeProgress(CHeeschBase* tile);
