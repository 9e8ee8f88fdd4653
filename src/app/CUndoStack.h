// The order in which tile steps and paint steps were made, so that one Undo
// and one Redo can work across the tile's edit stack and the paint tools in
// the order the user made them.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tile/CUndoOrder.h"

class CHeeschBase;
class CToolStack;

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
    // Drops the undo part's step that is the nth (from 0, oldest first) of
    // its kind; false when there is none.
    bool removeUndoStepOfKind(int kind, int nth);
    int countRedoOfKind(int kind) const;
    bool bringUndoKindToTop(int kind);
    bool bringRedoKindToFront(int kind);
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

    // The removal of the selected tool of `tools` as Delete makes it: an
    // undo of the tool (by the Undo Paint command of the screen, 709),
    // which Redo gives back on top; the tools' changes go first, and their
    // steps with them (they are kept by place).  What a file written later
    // must leave out for it is kept in mind: the paint steps made before
    // the removal of tools that lay above the removed one (undoing one of
    // them once read back would show the others without it), and those the
    // dropped changes kept out.  False when no tool is selected.
    bool removeSelectedTool(CToolStack& tools);

    // The order as a file holds it beside the histories written with it:
    // the undo part only, with one tile step per task the tile can undo
    // (surplus steps, the oldest first, are dropped: their tasks left a
    // full edit stack; missing ones go first) and at most one paint step
    // per tool written, and no tool change (the file holds the tools as they
    // are, without their changes).  Paint step k stands for tool k + (tools - paint
    // steps): the tools below the first step came without one (a picture
    // an imported tile brought) and stay so.  toolWritten[i] tells whether
    // tool i of the undo part is written; a step of a tool left out goes
    // with it, as do surplus paint steps.  changedTools holds, for each
    // change the tools still hold (oldest first, the latest change steps),
    // the lowest place among the tools it touched; a change step beyond
    // them may have touched any.  A paint step made before a change of a
    // tool drawn before that step would, read back, show that tool as
    // changed: the paint steps up to the latest such one are left out, as
    // are those a removal left out (see removeSelectedTool).
    CUndoStack orderForFile(int tileTasks, const std::vector<bool>& toolWritten,
                            const std::vector<int>& changedTools = {}) const;
    // Whether the order can stand beside histories read from the same file:
    // its undo part holds one tile step per task the tile can undo and at
    // most one paint step per tool; its redo part one tile step per task
    // the tile can redo and no paint step (a drawing is read without redo
    // entries); neither part a tool change.  Otherwise false, with the reason in `why`.
    bool fitsHistories(int tileUndo, int tileRedo, int tools, std::string& why) const;
    // Drops the paint steps of tools a reader passed over: skipped holds
    // their places among `records` tool records, in rising order, with
    // the steps standing for the records as orderForFile lays them out.
    void dropStepsOfSkippedTools(int records, const std::vector<int>& skipped);

private:
    static bool isSameHistory(int a, int b);
    // One step of the replay (undo going down, redo going up), animated.
    void replayOneStep(CHeeschBase* tile, CToolStack* tools);
    bool replayBusy(CHeeschBase* tile, CToolStack* tools) const;
    // For each change step of the undo part, oldest first: (its place in
    // the order, the lowest place among the tools it touched), from the
    // places the tools hold for their latest changes (see orderForFile).
    std::vector<std::pair<int, int>> changesTouching(const std::vector<int>& changedTools) const;
    // Where the paint steps a file may keep begin, for `tools` live tools
    // and the changes given as changesTouching lays them out: after the
    // latest paint step made before a change of a tool under its own.
    int firstStepAfterChanges(int tools, const std::vector<std::pair<int, int>>& changes) const;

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
    // The marks removals left (see removeSelectedTool), as changesTouching
    // lays out changes: (the place in the order the removal stands before,
    // the lowest place among the tools it touched).  Each follows the steps
    // it stands before; an Undo below it brings it down, the steps undone
    // and redone from there having been shown as they come.
    std::vector<std::pair<int, int>> m_removals;
};

// The program's one undo order.
extern CUndoStack undo_order;
