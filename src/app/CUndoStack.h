// The order in which tile steps and paint steps were made, so that one Undo
// and one Redo can work across the tile's edit stack and the paint tools in
// the order the user made them.
#pragma once

#include <cstdio>

class CUndoStack {
public:
    enum { kTileStep = 1, kPaintStep = 2, kMaxSteps = 2000 };

    CUndoStack();

    // Records a new step of the kind at the top; redo entries of the same
    // kind are dropped, those of the other kind stay.  A full stack ignores it.
    void pushUndoKind(int kind);
    // The kind of the step to undo, 0 when there is none.
    int popUndoKind();
    // The kind of the step to redo (asserts that there is one).
    int takeRedoKind();
    void appendUndoKinds(int kind, int n);
    void appendRedoKinds(int kind, int n);
    int countUndoOfKind(int kind) const;
    int countRedoOfKind(int kind) const;
    bool bringUndoKindToTop(int kind);
    bool bringRedoKindToFront(int kind);
    void clearUndoStack();

    int getTop() const { return m_top; }
    int getRedoTop() const { return m_redoTop; }
    int kindAt(int i) const { return (i >= 0 && i < kMaxSteps) ? m_kinds[i] : 0; }
    bool canRedo() const { return m_top < m_redoTop; }
    bool isEmpty() const { return m_top == 0; }
    // How many steps were ever pushed (a full stack counts them too); the
    // shell compares it to tell whether the document changed.
    unsigned long getPushCount() const { return m_pushCount; }
    bool isReplaying();
    bool isReplayAtTop() const { return m_replayPosition == m_top; }
    int getUndoCount() const { return m_replayActive ? m_replayPosition : m_top; }
    int undoStepCount() const { return m_redoTop - (m_replayActive ? m_replayPosition : m_top); }

    // The section of the tessellation file.  Redo entries are not saved.
    void writeUndoOrder(FILE* file, int version) const;
    // Reads the section; answers false (and leaves the stack empty) when the
    // counts are out of range or the file ends early.
    bool readUndoOrder(FILE* file, int version);

private:
    int m_top;
    int m_redoTop;
    char m_kinds[kMaxSteps];
    bool m_replayActive;
    int m_replayPosition;
    int m_replayDirection;
    unsigned int m_replayDeadline;
    bool m_replayWaiting;
    unsigned long m_pushCount = 0;
};

// The program's one undo order.
extern CUndoStack undo_order;
