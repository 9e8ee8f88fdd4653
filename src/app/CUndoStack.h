// The order in which tile steps and paint steps were made, so that one Undo
// and one Redo can work across the tile's edit stack and the paint tools in
// the order the user made them.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tile/CUndoOrder.h"
#include "tools/CToolStack.h"

class CDrawTool;
class CHeeschBase;
struct HistoryInFile;

class CUndoStack : public CUndoOrder {
public:
    enum { kMaxSteps = 2000 };

    // The program's undo_order registers itself as the order the tile and
    // the paint tools record their steps in; other stacks are copies kept
    // aside and do not.
    CUndoStack();
    ~CUndoStack() override;

    // Records a new step of the kind at the top; redo entries of the same
    // history are dropped (paint steps and tool changes are one history, the
    // tools'), those of the other stay.  A full stack drops its
    // oldest entry to make room, so the latest steps are always recorded.
    void pushUndoKind(int kind) override;
    // The kind of the step to undo, 0 when there is none.
    int popUndoKind();
    // The kind of the step to redo (asserts that there is one).
    int takeRedoKind();
    void appendUndoKinds(int kind, int n);
    void appendRedoKinds(int kind, int n);
    int countUndoOfKind(int kind) const override;
    void dropStepsOfKind(int kind) override;
    // A history that lost its oldest entries can undo `undoable` steps of
    // the kind: when the order holds more, its oldest steps of the kind go,
    // and every step below them, whose undo would now give back pictures
    // never shown.
    void fitStepsToHistory(int kind, int undoable) override;
    // Drops the undo part's step that is the nth (from 0, oldest first) of
    // its kind; false when there is none.
    bool removeUndoStepOfKind(int kind, int nth);
    int countRedoOfKind(int kind) const;
    bool bringUndoKindToTop(int kind);
    bool bringRedoKindToFront(int kind);
    // The same for a whole history: the tile's steps, or the tools' (paint
    // steps and tool changes alike, whichever came last): how many Undo
    // (during a replay, from its position) and Redo hold, and the latest
    // one brought to the top of the undo part or the front of the redo
    // part (false when there is none), so that "Undo Paint" takes the
    // drawing's last step although a tile step came after it.
    int countUndoOfHistory(int kind) const;
    int countRedoOfHistory(int kind) const;
    bool bringUndoHistoryToTop(int kind);
    bool bringRedoHistoryToFront(int kind);
    void clearUndoStack();
    // The order made anew from the histories: the tile's undoable edits,
    // the tools' undo count, then their undoable changes (undo part); the
    // tools' redoable changes, their redo count, then the tile's redoable
    // edits (redo part).  Either may be null.
    void rebuildFromStacks(CHeeschBase* tile, CToolStack* tools);

    // ---- history replay: every step undone one by one, then redone ----------
    // Only when there are steps.  immediate: every step is undone at once and
    // the replay goes up again after 2 s x speed.
    void startHistoryReplay(CHeeschBase* tile, CToolStack* tools, bool immediate);
    bool isReplayIdle(CHeeschBase* tile, CToolStack* tools);
    // One step on the animation tick; true when it undid or redid a step.
    bool stepHistoryReplay(CHeeschBase* tile, CToolStack* tools);
    bool stepHistoryReplayWithAnimations(CHeeschBase* tile, CToolStack* tools);
    // Redoes whatever the replay has undone and puts the tile back.
    void stopHistoryReplay(CHeeschBase* tile, CToolStack* tools);
    int getReplayPosition() const { return m_replayPosition; }
    int getReplayDirection() const { return m_replayDirection; }

    int getTop() const { return m_top; }
    int getRedoTop() const { return m_redoTop; }
    int kindAt(int i) const { return (i >= 0 && i < kMaxSteps) ? m_kinds[i] : 0; }
    bool canRedo() const { return m_top < m_redoTop; }
    bool isEmpty() const { return m_top == 0; }
    // How many steps were ever pushed (a full stack counts them too); the
    // shell compares it to tell whether the document changed.
    unsigned long getPushCount() const { return m_pushCount; }
    // How often the order changed: a step pushed, undone, redone or
    // dropped from the undo part.  Whoever keeps a design beside the order
    // compares it to tell whether the design changed, so that no handler
    // has to remember to say so.
    unsigned long getChangeCount() const { return m_changeCount; }
    bool isReplaying();
    bool isReplayAtTop() const { return m_replayPosition == m_top; }
    int getUndoCount() const { return m_replayActive ? m_replayPosition : m_top; }
    int undoStepCount() const { return m_redoTop - (m_replayActive ? m_replayPosition : m_top); }

    // The section of the tessellation file.  Redo entries are not saved.
    void writeUndoOrder(FILE* file, int version) const;
    // Reads the section; answers false (and leaves the stack as it was) when
    // the counts are out of range, a kind is not 1, 2 or 3, or the file ends
    // early.
    bool readUndoOrder(FILE* file, int version);

    // Delete of the selected tool of `tools`: the tool taken out as a tool
    // change step, recorded here (Undo puts it back at its place); unless
    // immediate the drawing shows it going as the undo animation does.
    // False when no tool is selected.
    bool removeSelectedTool(CToolStack& tools, bool immediate = true);
    // The selected tool of `tools` one place up or down the stack, recorded
    // as a tool change step.  False when it cannot move.
    bool restackSelectedTool(CToolStack& tools, bool up);

    // Live tool `index` of `tools` taken out as though it had never been
    // made (CToolStack::takeToolOutForGood), its steps with it: the paint
    // step that made it and the changes of it alone; every other step stays
    // (unless the history cannot be told apart from it, and then the steps
    // below).  The caller owns the tool; null when there is no such tool.
    CDrawTool* takeToolOutForGood(CToolStack& tools, int index);

    // What a file written beside the tile (with `tileTasks` edits it can
    // undo) and the tools holds of the order (see HistoryInFile).
    HistoryInFile historyForFile(int tileTasks, const CToolStack& tools) const;
    // Whether the order can stand beside histories read from the same file:
    // its undo part holds one tile step per task the tile can undo, and its
    // steps of the drawing fit the tools and their changes
    // (CToolStack::historyFits); its redo part one tile step per task the
    // tile can redo and no step of the drawing (a drawing is read without
    // redo entries).  Otherwise false, with the reason in `why`.
    bool fitsHistories(int tileUndo, int tileRedo, const CToolStack& tools, std::string& why) const;
    // Drops the paint steps of tools a reader passed over: skipped holds
    // their places among `records` tool records, in rising order, with the
    // paint steps standing for the top records.  (Files of version 27,
    // which keep the drawing's changes, left such steps out when written.)
    void dropStepsOfSkippedTools(int records, const std::vector<int>& skipped);

private:
    static bool isSameHistory(int a, int b);
    static bool isToolsStep(int kind);
    // The kinds of the undo part's steps of the tools, oldest first.
    std::vector<int> toolSteps() const;
    // Drops the steps [0, first) of the order.
    void cutBelow(int first);
    // One step of the replay (undo going down, redo going up), animated.
    void replayOneStep(CHeeschBase* tile, CToolStack* tools);
    bool replayBusy(CHeeschBase* tile, CToolStack* tools) const;

    int m_top;
    int m_redoTop;
    char m_kinds[kMaxSteps];
    bool m_replayActive;
    int m_replayPosition;
    int m_replayDirection;
    unsigned int m_replayDeadline;
    bool m_replayWaiting;
    unsigned long m_pushCount = 0;
    unsigned long m_changeCount = 0;
};

// What a file holds of an undo order: each step's undo gives back the
// picture the session showed before the step, as the file gives the tile
// and the tools back.  A file holds the tile's tasks and the drawing as it
// stands, not what undoes a change of the drawing: a step it cannot give
// back (a move, resize, recolour, restacking or removal of tools a file
// gives back, a tile task the tile no longer holds) is left out with every
// step below it; a step that only added or changed tools a file does not
// give back is left out alone.  The paint steps of records a reader passes
// over (interior traces, fill paths) are written where the reader drops
// them again.
struct HistoryInFile {
    // The undo part written (no redo part): tile steps and paint steps.
    CUndoStack order;
    // The tile's oldest undoable tasks the file leaves out.
    int tileTasksLeftOut = 0;
};

// The program's one undo order.
extern CUndoStack undo_order;
