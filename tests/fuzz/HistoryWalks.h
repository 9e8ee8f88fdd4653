// The ways the program walks an edit history, run one after another on a
// design that was read: the replays going down and up under the animation
// clock and stopped part of the way, the immediate starts stopped at once
// (which redo everything back to back), and undo and redo pressed faster
// than their animations run.  A walk that trips an internal check reports it
// through the assertion handler, as the fuzz entries' own rules do.
//
// Every walk stops its replay or redoes what it undid, so the design ends
// with the history it started with.  The animation clock moves on.
#pragma once

class CHeeschBase;
class CToolStack;
class CUndoStack;

namespace history_walks {

// The tile's own edit history: its replay (animated and quick) stopped on
// the way down and on the way up, its immediate start stopped, the tasks
// undone and redone in quick succession, and all of them undone and redone
// at once without a picture in between.
void walkTileHistory(CHeeschBase& tile);

// The design's history through its undo order: the replay (as the design
// screen and as the animation screen step it) stopped on the way down and
// on the way up, the immediate start stopped, and Undo and Redo pressed in
// quick succession across both kinds of step.
void walkDesignHistory(CHeeschBase& tile, CToolStack& tools, CUndoStack& order);

}  // namespace history_walks
