// CToolStack: an ordered list of paint tools, drawn from the bottom (index
// 0) up, with the redo tail above the live tools, the selection, an animated
// undo and redo (the tool that goes or comes back is drawn partially while it
// disappears or reappears), an animated replay of the whole drawing, grouping,
// and the tools section of the tessellation file.
//
// The stack owns its tools and destroys them when they are dropped, cleared
// or when it is destroyed.  Live tools are [0, count), the redo tail
// [count, total); count <= total <= 500.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "draw/CArtLayer.h"
#include "geometry/TilePoint.h"
#include "tile/CMorphPaths.h"

class CDrawTool;
class CHeeschBase;

// The drawing code sees the stack as the paint art (CArtLayer); the morph
// sees a stack of polylines as the paths it follows (CMorphPaths).
class CToolStack : public CArtLayer, public CMorphPaths {
public:
    static constexpr int kMaxTools = 500;

    CToolStack();
    ~CToolStack() override;
    CToolStack(const CToolStack&) = delete;
    CToolStack& operator=(const CToolStack&) = delete;

    // ---- content -------------------------------------------------------------
    // Drops the redo tail and puts the tool on top, taking ownership; nothing
    // for null.  A full stack keeps nothing more (the tool is destroyed).
    void pushTool(CDrawTool* tool);
    // Whether a tool pushed now would be kept: the live tools and those that
    // removals hold (each needs its place back when its removal is undone)
    // number fewer than kMaxTools.
    bool isFull() const { return m_count + heldToolCount() >= kMaxTools; }
    // Shifts every stored tool up and puts the tool at index 0 (a full stack
    // destroys it instead); the changes, kept by place, move up with them.
    void insertToolAtBottom(CDrawTool* tool);
    // The bottom live tool, taken out (the caller owns it), or null.
    CDrawTool* removeBottomTool();
    // Live tool i taken out (the caller owns it), the tools above it and the
    // redo tail moving down one place; null outside 0 .. count - 1.
    CDrawTool* takeToolAt(int index);
    // The top live tool, no longer counted but still stored, or null.
    CDrawTool* popTopTool();
    // Destroys every stored tool.
    void clearTools();
    // A copy of the selected tool moved by (0.05, 0.05), pushed, selected and
    // recorded as a paint step on the undo order.  False when nothing was copied.
    bool duplicateSelectedTool();
    // Takes the tool out of the live tools (those above it move down a
    // place) as a tool change step: undoing it puts the tool back at its
    // place, redoing it takes it out again.  The caller records the step in
    // its undo order.  False when there is no such tool.  Unless immediate,
    // the drawing shows the tool going as the undo animation does (see
    // undoToolChange).
    bool removeSelectedTool(bool immediate = true);
    bool removeToolAt(int index, bool immediate = true);
    // The selected tool one place down / up the stack, kept as a tool
    // change step (see beginToolChange).
    bool moveSelectedToolDown();
    bool moveSelectedToolUp();
    // One group of every live tool (which then is the only tool).  Refused,
    // with a line on standard output, when there are more live tools than a
    // group holds.  The caller rebuilds the undo order afterwards.
    bool groupAllTools();
    // The top live tool, when it is a group, replaced by its members.
    bool ungroupLastTool();
    void setAllLineWidths(float w);
    // Every tool by `m`: the live ones and those the history holds (the
    // undone tools, the states the changes give back), so that Undo and
    // Redo after a move or scale of the art give back tools where the art
    // now lies.
    void transformTools(const Matrix3x3 m);
    void clipToolsToTile(CHeeschBase* tile) override;
    void resetClips();
    bool hasRasterTools() const;
    bool startAnimations();
    void stopAnimations();
    bool tickAnimations();

    int getToolCount() const { return m_count; }
    int getTotalCount() const { return m_total; }
    // Tool i of the live tools, or null outside 0 .. count - 1.
    CDrawTool* getTool(int i) const;
    bool isEmpty() const override { return m_count == 0; }

    // ---- selection and mouse ---------------------------------------------------
    int getSelectedIndex();
    void setSelectedIndex(int i) { m_selected = i < 0 ? -1 : i; }
    CDrawTool* getSelectedTool();
    void selectNextTool();
    bool selectToolAt(float x, float y, bool shift);
    bool toolStackMouseDown(float x, float y, bool press, bool shift, bool ctrl);
    bool toolStackMouseDrag(float x, float y, bool latticeSnap, bool endPointSnap);

    // ---- undo, redo and their animation -----------------------------------------
    bool undoTool(bool immediate);
    bool redoTool(bool immediate);
    // Whether a tool is still drawn partially as it goes or comes back (a
    // tool undone or redone, a removal done, undone or redone).  The stack
    // holds the finished step meanwhile: only the drawing lags behind.
    bool isUndoAnimating() const;
    bool stepUndoAnimation();
    // Ends an undo or redo animation at once: the drawing shows what the
    // stack holds.
    void finishUndoAnimation();
    int getUndoCount() const;
    int getRedoCount() const;
    float getUndoPosition() const { return m_undoPosition; }
    // The steps of the tools' history one Undo after another takes back
    // (while replaying, from the replay's position): each live tool, each
    // change, and each tool a removal holds (it comes back with the
    // removal's undo, and then its own step takes it).  And those Redo
    // gives again: the redo tail and the changes that can be redone.
    int getHistoryUndoCount() const { return getUndoCount() + heldToolCount() + m_changeTop; }
    int getHistoryRedoCount() const { return getRedoCount() + getChangeRedoCount(); }

    // ---- changes of live tools: moves, resizes, recolours, restacking, removals ---
    // A change is one step of its own, undone and redone apart from the
    // tools' own undo (which takes whole tools away and gives them back).
    // The caller records the step in its undo order when endToolChange or a
    // restacking answers true, and asks undoToolChange/redoToolChange when
    // that order says a change is next.
    //
    // Notes live tool i's state before the user changes it (a grab with
    // the arrow, a new colour or width): a copy the tool makes of itself
    // (CDrawTool::duplicate), also of a tool no file restores.  A tool
    // that cannot be copied is left unnoted.
    void beginToolChange(int index);
    // Ends the change begun last: true when the tool now differs from its
    // noted state (CDrawTool::sameAs: what a screen shows of it or a file
    // holds changed), the change then kept as a step (dropping what could
    // be redone, tools as well as changes).
    bool endToolChange();
    bool isToolChangeBegun() const { return m_changeBefore != nullptr; }
    // The tool back as it was before the step / as the step left it.
    // Unless immediate, a removal's tool is drawn partially while it comes
    // back at its place (undo) or goes again (redo), as the undo animation
    // draws a tool undone or redone.
    bool undoToolChange(bool immediate = true);
    bool redoToolChange(bool immediate = true);
    // Live tool i as the change kept last left it: replaced by `replacement`
    // (taken over), the tool it replaces kept with that change, so that
    // undoing and redoing the change exchange both.  For what a change of
    // one tool makes of others (a fill that flows again around a moved
    // shape, or that a restacking or a removal took a shape from under).
    // False, nothing taken, when the last change is not the newest step of
    // the changes or i is no live tool (or the changed tool itself; a
    // restacking's own two places and a removal's place may be replaced).
    bool replaceInLastChange(int index, CDrawTool* replacement);
    // What taking live tool `index` out for good makes of the tools' steps
    // an undo order holds: those of its undo part (undoSteps, oldest first,
    // as historyForFile takes them) and of its redo part (redoSteps, the
    // next to redo first).
    struct TakenOut {
        // The tool (the caller owns it); null when there is no such tool.
        CDrawTool* tool = nullptr;
        // The steps that go, by their places in undoSteps and redoSteps: the
        // paint step that made the tool, and the changes of it alone.
        std::vector<int> undoStepsGone, redoStepsGone;
        // The undo part's steps below this place go as well (0: none): a
        // change of the tool together with others (fills that flowed again
        // around it) cannot be told apart from it, nor can a history that
        // does not fit the tools; the steps below would undo to pictures
        // never shown.
        int undoStepsCutBelow = 0;
        // Every step of the redo part goes, with the tools' redo (for the
        // same reasons, met on the way up).
        bool redoGone = false;
    };
    // Live tool `index` taken out as though it had never been made (a fill
    // path that another replaces, a backdrop a show laid under the art):
    // the changes, kept by place, are moved to the places without it, and
    // those that only moved, restacked or changed it go, so that every
    // other step can still be undone and redone.  The caller drops the
    // steps the answer names from its order.
    TakenOut takeToolOutForGood(int index, const std::vector<int>& undoSteps, const std::vector<int>& redoSteps);
    // A copy live tool i makes of itself (CDrawTool::duplicate; a clip to
    // the tile is not part of it), or null.
    CDrawTool* copyTool(int index) const;
    int getChangeUndoCount() const { return m_changeTop; }
    int getChangeRedoCount() const { return (int)m_changes.size() - m_changeTop; }
    // For each change that can be undone, oldest first, the lowest place
    // among the tools it touched.
    std::vector<int> changedToolPlaces() const;
    void clearToolChanges();

    // ---- replay ----------------------------------------------------------------------
    void startToolReplay(bool forward, bool playOnce) override;
    bool stepToolReplay() override;
    void stopToolReplay() override { m_bReplaying = 0; }
    bool isReplaying() const override { return m_bReplaying != 0; }
    bool isReplayDone() const override { return m_bReplayDone != 0; }
    float getReplayPosition() const { return m_replayPosition; }
    // The bottom `tools` live tools stand whole through every replay: it
    // starts above them and goes back down to them, not past them (the
    // backdrop a show lays under the art).  0 at construction.
    void setReplayFloor(int tools) { m_replayFloor = tools > 0 ? tools : 0; }
    bool getPenPoint(float out[2]) const override;
    // 0 with the pen tool's colour, a negative value when there is none.
    int getPenColor(float out[3]) const override;
    void drawPenPoint(const float* rgb) const override;
    void drawPenPointMirrors(const float* rgb, CHeeschBase* tile) const override;

    // ---- drawing ---------------------------------------------------------------------
    // Whether the drawing shows its layout paths (fill paths, which only the
    // output screen's layout draws; off by default) and may select them.
    void setShowLayoutPaths(bool show) { m_bShowLayoutPaths = show; }
    bool showsLayoutPaths() const { return m_bShowLayoutPaths; }
    bool shows(const CDrawTool* tool) const;
    // Every live tool (the undo animation or the replay drawing one of them
    // partially), each followed, when mirrorCount is 1 or 2, by its copies
    // under the OpenGL matrices m1 and, with two mirrors, under m1 then m2
    // and under m2 alone.  The tile is the one partially drawn tools clip to.
    void drawTools(CHeeschBase* tile, bool skipRaster, int mirrorCount, const float* m1,
                   const float* m2) override;
    void drawToolsTransformed(CHeeschBase* tile, bool skipRaster, const Matrix3x3 m,
                              int mirrorCount, const float* m1, const float* m2);
    // The whole stack under the tile's mirror matrices (nothing for a tile
    // without mirror lines).
    void drawMirrorCopies(CHeeschBase* tile, bool skipRaster) override;
    // Live tools 0 .. end - 1, each whole, with their copies under the
    // mirror matrices of mirrorTile when one is given: the art a tool at
    // place `end` was made over.
    void drawToolsBelow(int end, bool skipRaster, CHeeschBase* mirrorTile);
    // drawTools with the tile's mirror matrices, then the mirror copies of
    // the extra tool when one is given.
    void drawToolsWithMirrors(CHeeschBase* tile, CDrawTool* extraTool);
    float getLongestPathLength() const;
    // For stacks of polylines (the morph paths): into out[i] the point of
    // tool i at fraction t of its own path, or at length t x the longest
    // path (capped at its end).  At most `room` entries are written; the
    // entry of a tool that is no polyline is left as it was.  Queries only:
    // nothing is drawn.  Both answer the tool count.
    int getPathPointsAtFraction(TilePoint out[], int room, float t) override;
    int getPathPointsAtLength(TilePoint out[], int room, float t) override;
    // Tool i's point count and control points when it is a polyline (the
    // turtle morph's targets); a count of 0 for any other tool.
    int getPolylinePointCount(int i) const override;
    void getPolylinePoints(int i, TilePoint out[]) const override;

    // ---- the tools' history in the tessellation file ---------------------------------
    // What a file makes of one step of the tools' history: kept (a paint
    // step of a tool a file gives back), left out (it only added or changed
    // tools a file does not give back, so the pictures a file can show are
    // the same without it), or not restorable, and then neither is any step
    // before it.  A file holds the drawing as it stands, not what undoes
    // its changes: a move, resize, recolour, restacking or removal of tools
    // a file gives back is not restorable.
    enum class StepFate { kKept, kLeftOut, kNotRestorable };
    struct StepInFile {
        StepFate fate = StepFate::kNotRestorable;
        // For a paint step whose tool is still in the drawing and has a
        // record in files: that record's place among the records written
        // (the live tools, bottom first, less those files leave out), from
        // 0; otherwise -1.
        int record = -1;
    };
    // For the steps of the tools' history an undo order holds (kinds
    // CUndoOrder::kPaintStep and kToolChangeStep, oldest first, the latest
    // standing for the live tools and the changes that can be undone): what
    // a file makes of each.  A step the stack holds nothing for (a paint
    // step beyond the live tools, a change beyond those kept) is not
    // restorable.
    std::vector<StepInFile> historyForFile(const std::vector<int>& steps) const;
    // For each record a file writes of the live tools (bottom first, less
    // those files leave out): whether a reader passes it over (interior
    // traces and fill paths, made again from the tile, never read back).
    std::vector<bool> recordsPassedOver() const;
    // Reads the changes section that files of version 27 (written by an
    // earlier version of the program) hold after the undo order; they
    // become the changes that can be undone (the latest last), replacing
    // those held.  On any fault answers false
    // with the reason in lastReadError() and leaves the stack as it was.
    bool readToolChanges(FILE* file, int version);
    // Whether the live tools and the changes can stand behind those steps
    // (as historyForFile takes them): every paint step has a live tool to
    // take away, every change step a change whose places hold tools at its
    // point of the history, each change has its step, and the tools that
    // removals hold fit beside the live ones.  Otherwise false with the
    // reason in `why`.
    bool historyFits(const std::vector<int>& steps, std::string& why) const;
    // Takes over the other stack's tools and changes (its own are destroyed
    // first); the other stack is left empty.
    void moveContentsFrom(CToolStack& other);

    // ---- the tools section of the tessellation file -------------------------------
    // The live tools (the redo tail is not written).  False when a record
    // cannot be written (a bitmap that does not compress).
    bool writeToolStack(FILE* file);
    // Reads a section of 0..500 tools.  On any fault (a bad count, a record
    // the factory cannot make, a record cut short or damaged) answers false
    // with the reason in lastReadError() and leaves the stack as it was.
    bool readToolStack(FILE* file, int version);
    const char* lastReadError() const { return m_readError; }
    // The records the last successful read passed over (interior traces and
    // fill paths), by their place in the section, from 0.
    const std::vector<int>& skippedRecords() const { return m_skippedRecords; }

private:
    // Live tool `index` out of the stack (those above it move down a place),
    // the selection following; the changes are the caller's to mend.
    CDrawTool* takeOut(int index);
    void dropRedoTools();
    void dropRedoChanges();
    bool swapTools(int a, int b);
    // Undoing and redoing a change are the same exchanges, made in the
    // opposite order (a restacking's swap and the tools it made others of
    // may share places).
    bool exchangeChange(int change, bool undo, bool immediate);
    void drawWhole(CDrawTool* tool, bool skipRaster, int mirrorCount, const float* m1,
                   const float* m2);
    // Tool i of the stack (or, with i -1, a tool the stack does not hold
    // now: no pen is shown for it) drawn up to fraction f.
    void drawPartialTool(CDrawTool* tool, int i, float f, CHeeschBase* tile, int mirrorCount,
                         const float* m1, const float* m2);
    // The removal whose tool is drawn going or coming back: the tool, its
    // place, and whether it goes (the removal done, the tool held by it);
    // null when there is none, or the change no longer holds that tool
    // where it did.
    CDrawTool* animatedRemoval(int* place, bool* going) const;
    void startRemovalAnimation(int change, CDrawTool* tool, bool going);
    void endRemovalAnimation();
    // While a removal's tool goes, tool i as the picture showed it before
    // the removal (a fill that flows again once the tool has gone).
    CDrawTool* shownWhileGoing(int change, int i) const;

    CDrawTool* m_toolStack[kMaxTools];
    int m_count;  // live tools
    int m_total;  // stored tools
    float m_undoPosition;
    float m_animStep;
    unsigned char m_bReplaying;
    float m_replayStep;
    float m_replayPosition;
    float m_signedStep;
    unsigned int m_replayDeadline;
    unsigned char m_bPlayOnce;
    unsigned char m_bReplayDone;
    int m_replayFloor = 0;
    int m_selected;
    bool m_bShowLayoutPaths = false;
    int m_penTool;
    float m_penPoint[2];
    char m_readError[200];
    std::vector<int> m_skippedRecords;
    // A tool change: the tool at `index` exchanged with `other` (its state
    // on the far side of the step), or, without `other`, the tools at
    // `index` and `swapWith` exchanged (restacking), or a removal: the tool
    // taken from `index`, held in `other` while the removal is done.
    struct ToolChange {
        int index;
        int swapWith;
        CDrawTool* other;
        // Further tools the change exchanges with the same step: (place,
        // the tool on the far side of the step).
        std::vector<std::pair<int, CDrawTool*>> alsoExchanged;
        bool removal = false;
    };
    // The tools removals hold (those of the changes that can be undone).
    int heldToolCount() const;
    // historyForFile, with the reason the walk back stopped short (when it
    // did) in `why`.
    std::vector<StepInFile> walkHistoryBack(const std::vector<int>& steps, std::string* why) const;
    static void deleteChangeTools(ToolChange& change);
    std::vector<ToolChange> m_changes;  // [0, m_changeTop) undoable, the rest redoable
    int m_changeTop = 0;
    CDrawTool* m_changeBefore = nullptr;
    int m_changeIndex = -1;
    // The removal animated: its change, its tool, the fraction of the tool
    // drawn and the fraction it moves to (0 going, 1 coming back).
    int m_removalChange = -1;
    CDrawTool* m_removalTool = nullptr;
    float m_removalShown = 0;
    float m_removalTarget = 0;
};

// The paint layer of the free design screen, and a second layer that the
// design screen draws over the tessellation.
extern CToolStack main_tool_stack;
extern CToolStack overlay_tool_stack;

// Shows a drawing's layout paths for as long as it lives (the output
// screen's layout and pancakes); nothing for no drawing.
class LayoutPathsShown {
public:
    explicit LayoutPathsShown(CToolStack* drawing)
        : m_drawing(drawing), m_was(drawing && drawing->showsLayoutPaths()) {
        if (m_drawing) m_drawing->setShowLayoutPaths(true);
    }
    ~LayoutPathsShown() {
        if (m_drawing) m_drawing->setShowLayoutPaths(m_was);
    }
    LayoutPathsShown(const LayoutPathsShown&) = delete;
    LayoutPathsShown& operator=(const LayoutPathsShown&) = delete;

private:
    CToolStack* m_drawing;
    bool m_was;
};
