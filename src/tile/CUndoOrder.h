// CUndoOrder: the order of the user's steps as the editing code records it.
// The tile's edit stack and the paint tools each note the step they have
// just made, so that one Undo and one Redo can follow the steps across both
// in the order the user made them.
//
// The program's undo order (undo_order, app/CUndoStack.h) registers itself
// when it is constructed, before anything is edited; with none registered
// the steps go unrecorded.
#pragma once

class CUndoOrder {
public:
    // A paint step adds a tool (or takes one away); a tool change step moves,
    // resizes, recolours or restacks a tool already there.
    enum { kTileStep = 1, kPaintStep = 2, kToolChangeStep = 3 };

    virtual ~CUndoOrder() = default;

    // Records a new step of the kind at the top.
    virtual void pushUndoKind(int kind) = 0;
    // How many steps of the kind the undo part holds.
    virtual int countUndoOfKind(int kind) const = 0;
    // Forgets every step of the kind, undo and redo part (their history was
    // let go of).
    virtual void dropStepsOfKind(int kind) = 0;
    // The history of the kind lost its oldest entries and can now undo
    // `undoable` steps: steps the order holds beyond them go, with every
    // step made before them.
    virtual void fitStepsToHistory(int kind, int undoable) = 0;
};

// The order the steps are recorded in, or null.
CUndoOrder* registeredUndoOrder();
void registerUndoOrder(CUndoOrder* order);
// Records a new step of the kind in the registered order, if there is one.
void recordUndoStep(int kind);
// Tells the registered order, if there is one, that the history of the
// kind lost its oldest entries and can undo `undoable` steps.
void recordHistoryLost(int kind, int undoable);
