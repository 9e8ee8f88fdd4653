/*
 * Keeps an ordered array of drawing tools: the live ones fill places 0 to m_count - 1, and undone
 * ones wait for redo from there up to m_total. Beside it runs a list of changes to live tools
 * (edits, swaps, removals), split the same way at m_changeTop; pushing a tool or recording a
 * change drops both redo tails. Undo and redo alter the array at once, while m_undoPosition or the
 * removal fields trail behind for the animation. Drawing reads those positions, or the replay
 * position, and sets the pen point and m_animStep, so each drawing decides how far the next
 * animation or replay step goes.
 */
#include "tools/CToolStack.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/Assertion.h"
#include "base/Clock.h"
#include "base/Redisplay.h"
#include "base/ViewMapping.h"
#include "draw/TextHelpers.h"
#include "draw/TileMirrorMatrices.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/CUndoOrder.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/CGroupTool.h"
#include "tools/FigureTools.h"
#include "tools/ToolFactory.h"
#include "tools/polyLineTool.h"

CToolStack main_tool_stack;
CToolStack overlay_tool_stack;

namespace {

const char* const kSource = "CToolStack";

// The matrices are multiplied onto the current one and taken off again afterwards. A t at either
// end, such as the 0 that drawWhole passes for its copies, draws the tool whole; a t of 0.4 draws
// it in part. The null pen argument keeps a mirrored copy from overwriting the pen point of the
// tool itself.
void drawUnder(CDrawTool* tool, const float* first, const float* second, float t) {
    glPushMatrix();
    if (first) glMultMatrixf(first);
    if (second) glMultMatrixf(second);
    if (t < 0.001f || t > 0.999f)
        tool->draw(false);
    else
        tool->drawPartial(t, nullptr);
    glPopMatrix();
}

// The tool under m1, and with two mirrors also under m1 then m2 and under m2.
void drawToolMirrorCopies(CDrawTool* tool, int mirrorCount, const float* m1, const float* m2,
                          float t) {
    // The unmirrored tool is not drawn here. One mirror gives one copy and two mirrors give three,
    // so the second matrix counts only when the first is there too.
    if (mirrorCount <= 0 || !m1) return;
    drawUnder(tool, m1, nullptr, t);
    if (mirrorCount >= 2 && m2) {
        drawUnder(tool, m1, m2, t);
        drawUnder(tool, m2, nullptr, t);
    }
}

}  // namespace

// A place of -1 in m_selected or m_penTool means no tool, and a pen point of -1000 means no pen.
// getPenPoint tests for these values, so a change here must be matched there.
CToolStack::CToolStack()
    : m_toolStack{}, m_count(0), m_total(0), m_undoPosition(0), m_animStep(0.05f),
      m_bReplaying(0), m_replayStep(0.05f), m_replayPosition(0), m_signedStep(0.05f),
      m_replayDeadline(0), m_bPlayOnce(0), m_bReplayDone(0), m_selected(-1), m_penTool(-1),
      m_penPoint{-1000, -1000}, m_readError{} {}

CToolStack::~CToolStack() { clearTools(); }

// ---- content ------------------------------------------------------------------------

void CToolStack::dropRedoTools() {
    // The slots are cleared as well as the tools deleted, because clearTools and the next push
    // rely on nothing stale lying at or above m_total.
    for (int i = m_count; i < m_total; i++) {
        delete m_toolStack[i];
        m_toolStack[i] = nullptr;
    }
    m_total = m_count;
}

// Takes ownership of the tool in every case: on a full stack it is deleted, so a caller must
// compare the count before and after if it wants to go on using the pointer. duplicateSelectedTool
// does just that.
void CToolStack::pushTool(CDrawTool* tool) {
    if (!tool) return;
    // The redo tail has to go first, since the new tool takes the slot at m_count, where the first
    // undone tool may still stand.
    dropRedoTools();
    dropRedoChanges();
    if (m_count > 0) m_toolStack[m_count - 1]->deselect();
    if (isFull()) {
        delete tool;  // nobody holds it any more
    } else {
        m_toolStack[m_count] = tool;
        // A tool that arrives selected takes the selection over; any other leaves nothing
        // selected, matching the deselect above.
        m_selected = tool->isSelected() ? m_count : -1;
        m_count++;
    }
    m_total = m_count;
    m_undoPosition = (float)m_count;
    endRemovalAnimation();
}

// Unlike pushTool this keeps the redo tools and the recorded changes and renumbers them instead.
// The room test therefore uses m_total, not m_count, because the redo tail needs its slots too.
// Ownership passes to the stack, and a tool that finds no room is deleted.
void CToolStack::insertToolAtBottom(CDrawTool* tool) {
    if (!tool) return;
    if (m_total >= kMaxTools) {
        delete tool;
        return;
    }
    // Every tool moves up a place, and so do the places the changes keep:
    // the new tool lies under every one of them.
    for (ToolChange& c : m_changes) {
        c.index++;
        // A swapWith of -1 marks a change that is not a swap and must stay -1, or it would turn
        // into a swap with place 0.
        if (c.swapWith >= 0) c.swapWith++;
        for (auto& also : c.alsoExchanged) also.first++;
    }
    if (m_changeIndex >= 0) m_changeIndex++;
    std::memmove(m_toolStack + 1, m_toolStack, m_total * sizeof m_toolStack[0]);
    m_toolStack[0] = tool;
    m_count++;
    m_total++;
    m_undoPosition = (float)m_count;
}

CDrawTool* CToolStack::removeBottomTool() { return takeToolAt(0); }

// The changes refer to tools by place and would point at the wrong ones after the shift, so they
// are all cleared. takeToolOutForGood is the way to take a tool out and keep the history. The
// caller owns the returned tool.
CDrawTool* CToolStack::takeToolAt(int index) {
    if (index < 0 || index >= m_count) return nullptr;
    clearToolChanges();
    return takeOut(index);
}

// Closes the gap over the redo tail as well, so undone tools stay directly above the live ones. It
// neither checks the index nor touches the recorded changes; both are left to its callers. The
// selection follows its tool: with place 3 selected, taking out place 1 leaves 2 selected.
CDrawTool* CToolStack::takeOut(int index) {
    CDrawTool* tool = m_toolStack[index];
    std::memmove(m_toolStack + index, m_toolStack + index + 1, (m_total - index - 1) * sizeof m_toolStack[0]);
    m_toolStack[m_total - 1] = nullptr;
    m_count--;
    m_total--;
    m_undoPosition = (float)m_count;
    if (m_selected == index)
        m_selected = -1;
    else if (m_selected > index)
        m_selected--;
    return tool;
}

namespace {

// A place among the tools once the tool at place `out` (another) is gone.
int placeWithout(int place, int out) { return place > out ? place - 1 : place; }

}  // namespace

// Takes a live tool out and rewrites the history as if it had never been there. undoSteps and
// redoSteps list the kinds of step in order, the newest undo step last and the next redo step
// first. One walk goes down the undo steps and one up the redo steps, each tracking the tool's
// place so that every change can be dropped or renumbered. The result names the steps the caller's
// own lists must lose, and hands over the tool.
CToolStack::TakenOut CToolStack::takeToolOutForGood(int index, const std::vector<int>& undoSteps,
                                                    const std::vector<int>& redoSteps) {
    TakenOut result;
    if (index < 0 || index >= m_count) return result;
    // The changes are renumbered below: a removal still shown going or
    // coming back is shown done.
    endRemovalAnimation();
    std::vector<bool> gone(m_changes.size(), false);
    // The further tools a change exchanges stand at their places after it.
    auto alsoAt = [](const ToolChange& c, int place) {
        for (const auto& also : c.alsoExchanged)
            if (also.first == place) return true;
        return false;
    };
    auto moveAlso = [](ToolChange& c, int out) {
        for (auto& also : c.alsoExchanged) also.first = placeWithout(also.first, out);
    };
    // A move, resize, recolour or restacking seen from the tool at `pos`:
    // true when it is a change of that tool alone (`to` then becomes the
    // tool's place on the change's far side), else the change's places are
    // renumbered without the tool.
    auto changeOfToolAlone = [](ToolChange& c, int pos, int& to) {
        // A change without a held tool is a swap. If the tool is one of the pair the swap means
        // nothing without it, and the tool continues at the pair's other place: for a swap of 2
        // and 3, a tool at 3 came from 2.
        if (!c.other && (pos == c.index || pos == c.swapWith)) {
            to = pos == c.index ? c.swapWith : c.index;
            return true;
        }
        // An edit leaves the tool where it stands, so `to` keeps the value the caller gave it.
        if (c.other && pos == c.index) return true;
        c.index = placeWithout(c.index, pos);
        if (!c.other) c.swapWith = placeWithout(c.swapWith, pos);
        return false;
    };
    // Down the undo part: the tool stands at `pos` after each step, until
    // the paint step that made it.
    int pos = index, tools = m_count, change = m_changeTop - 1;
    int changesCut = -1;  // the changes up to this one go
    size_t k = undoSteps.size();
    while (pos >= 0 && k > 0) {
        k--;
        if (undoSteps[k] == CUndoOrder::kPaintStep && tools > 0) {
            // Undoing a paint step takes the topmost tool away. With three tools and pos 2 the
            // count falls to 2, which equals pos, so this step made the tool and the walk ends.
            // Otherwise a tool above it went and pos stays. Paint steps use up no entry of the
            // change list.
            if (--tools == pos) {
                result.undoStepsGone.push_back((int)k);
                pos = -1;
            }
            continue;
        }
        if (undoSteps[k] != CUndoOrder::kToolChangeStep || change < 0) {
            // A step the tools do not explain: nothing below it can be
            // placed.
            result.undoStepsCutBelow = (int)k + 1;
            changesCut = change;
            break;
        }
        ToolChange& c = m_changes[(size_t)change];
        int before = pos;
        bool alone = false;
        // The places in alsoExchanged count the tools as they stand after the change, so this test
        // has to use pos before the walk moves it to the near side.
        const bool withOthers = alsoAt(c, pos);
        if (c.removal) {
            // Before the removal a tool stood at c.index, so one now at that place or above was
            // one higher. For a removal at 1, a tool now at 1 came from 2, while a tool at 0 was
            // at 0 already. The count rises again by the removed tool.
            before = pos >= c.index ? pos + 1 : pos;
            c.index = placeWithout(c.index, before);
            tools++;
        } else {
            alone = changeOfToolAlone(c, pos, before);
        }
        // A change that ties this tool to others cannot be split: dropping it would lose the
        // others' exchange, and keeping it would bring this tool back. It goes together with
        // everything older.
        if (withOthers || (alone && !c.alsoExchanged.empty())) {
            result.undoStepsCutBelow = (int)k + 1;
            changesCut = change;
            break;
        }
        if (alone) {
            // The change is only marked here. Erasing it now would shift the indexes that both
            // walks and the rebuild below depend on.
            gone[(size_t)change] = true;
            result.undoStepsGone.push_back((int)k);
        } else {
            moveAlso(c, pos);
        }
        pos = before;
        change--;
    }
    // A tool older than the steps: the older changes have no step to undo
    // them by, and no walk places them.
    if (pos >= 0 && result.undoStepsCutBelow == 0) changesCut = change;
    // Up the redo part, from the tool where it stands now, until a step
    // takes it out.
    pos = index;
    change = m_changeTop;
    for (size_t r = 0; r < redoSteps.size() && pos >= 0; r++) {
        // A redone paint step adds its tool on top, above this one, so the place does not move.
        if (redoSteps[r] == CUndoOrder::kPaintStep) continue;
        if (redoSteps[r] != CUndoOrder::kToolChangeStep || change >= (int)m_changes.size()) {
            result.redoGone = true;
            break;
        }
        ToolChange& c = m_changes[(size_t)change];
        int after = pos;
        bool alone = false;
        // The redo would remove this very tool, so the change has nothing left to do. A place of
        // -1 ends the walk, since later steps cannot concern a tool that is gone.
        if (c.removal && c.index == pos) {
            alone = true;
            after = -1;
        } else if (c.removal) {
            // Walking forward, the removal of a lower tool brings this one down: at place 3, with
            // the removal at 1, it ends at 2.
            after = pos > c.index ? pos - 1 : pos;
            c.index = placeWithout(c.index, pos);
        } else {
            alone = changeOfToolAlone(c, pos, after);
        }
        // Here the test uses the place after the change, the numbering alsoExchanged is kept in.
        // Redo steps build on each other, so one that cannot be kept takes the whole redo part
        // with it, not only the steps beyond it.
        if ((after >= 0 && alsoAt(c, after)) || (alone && !c.alsoExchanged.empty())) {
            result.redoGone = true;
            break;
        }
        if (alone) {
            gone[(size_t)change] = true;
            result.redoStepsGone.push_back((int)r);
        } else {
            moveAlso(c, after);
        }
        pos = after;
        change++;
    }
    if (result.redoGone) {
        dropRedoTools();
        // redoGone already covers every redo step, so the single ones collected before the break
        // are cleared. The undone tools and the undone changes go as well.
        result.redoStepsGone.clear();
        for (size_t i = (size_t)m_changeTop; i < m_changes.size(); i++) gone[i] = true;
    }
    // changesCut stays -1 when nothing is cut, and the loop then does nothing.
    for (int i = 0; i <= changesCut; i++) gone[(size_t)i] = true;
    std::vector<ToolChange> kept;
    int top = 0;
    // Rebuilds the list in its old order and deletes the tools held by the dropped changes.
    // Entries hold plain pointers, so copying a kept one moves its tools over without duplicating
    // them. The new top counts the kept changes from the undo part: with a top of 3 and one of
    // those gone it becomes 2.
    for (size_t i = 0; i < m_changes.size(); i++) {
        if (gone[i]) {
            deleteChangeTools(m_changes[i]);
            continue;
        }
        kept.push_back(m_changes[i]);
        if ((int)i < m_changeTop) top++;
    }
    m_changes.swap(kept);
    m_changeTop = top;
    // An edit begun on this tool and not yet ended loses its noted copy; an edit of a higher tool
    // follows that tool one place down.
    if (m_changeIndex == index) {
        delete m_changeBefore;
        m_changeBefore = nullptr;
        m_changeIndex = -1;
    } else if (m_changeIndex > index) {
        m_changeIndex--;
    }
    result.tool = takeOut(index);
    return result;
}

// Only m_count falls; the pointer stays in its slot and m_total is unchanged. A caller that means
// to keep or delete the tool must clear the slot first, as ungroupLastTool does, or dropRedoTools
// would delete it a second time.
CDrawTool* CToolStack::popTopTool() {
    if (m_count < 1) return nullptr;
    endRemovalAnimation();
    m_count--;
    return m_toolStack[m_count];
}

// A tool is held either by the array or by a change, not by both, so clearing the changes first
// and then the array deletes each one once.
void CToolStack::clearTools() {
    clearToolChanges();
    for (int i = 0; i < m_total; i++) {
        TV_ASSERT(m_toolStack[i] != NULL, kSource);
        delete m_toolStack[i];
        m_toolStack[i] = nullptr;
    }
    m_count = m_total = 0;
    m_undoPosition = 0;
    m_selected = -1;
}

CDrawTool* CToolStack::getTool(int i) const {
    if (i < 0 || i >= m_count) return nullptr;
    return m_toolStack[i];
}

bool CToolStack::duplicateSelectedTool() {
    CDrawTool* selected = getSelectedTool();
    if (!selected) return false;
    CDrawTool* copy = selected->cloneTool();
    if (!copy) return false;
    // A small offset keeps the copy from lying exactly over its original.
    copy->translate(0.05f, 0.05f);
    const int before = m_count;
    pushTool(copy);
    // The copy has been deleted by pushTool in this case, so it must not be touched, and no undo
    // step may be recorded for it.
    if (m_count == before) return false;  // a full stack kept nothing
    m_selected = m_count - 1;
    recordUndoStep(CUndoOrder::kPaintStep);
    copy->select();
    return true;
}

bool CToolStack::removeSelectedTool(bool immediate) { return removeToolAt(getSelectedIndex(), immediate); }

// The tool is not deleted: the change recorded below takes ownership, so undo can put it back at
// the same place. Selection is lost even when another tool was selected.
bool CToolStack::removeToolAt(int index, bool immediate) {
    if (index < 0 || index >= m_count) return false;
    // With both redo tails gone, m_total equals m_count and the new change becomes the topmost
    // one, which the m_changeTop - 1 below relies on.
    dropRedoTools();
    dropRedoChanges();
    CDrawTool* tool = m_toolStack[index];
    tool->deselect();
    std::memmove(m_toolStack + index, m_toolStack + index + 1, (m_total - index - 1) * sizeof m_toolStack[0]);
    m_toolStack[m_total - 1] = nullptr;
    m_count--;
    m_total--;
    m_undoPosition = (float)m_count;
    m_selected = -1;
    ToolChange removal{index, -1, tool, {}};
    removal.removal = true;
    m_changes.push_back(removal);
    m_changeTop++;
    endRemovalAnimation();
    // Started after the change is in the list, because animatedRemoval looks the tool up through
    // that change. An immediate removal leaves no animation and is drawn as done.
    if (!immediate) startRemovalAnimation(m_changeTop - 1, tool, true);
    return true;
}

// swapTools moves the tools but not m_selected, so the selection is carried along here. The bottom
// tool, place 0, cannot go lower.
bool CToolStack::moveSelectedToolDown() {
    const int s = getSelectedIndex();
    if (s <= 0 || !swapTools(s, s - 1)) return false;
    m_selected = s - 1;
    return true;
}

bool CToolStack::moveSelectedToolUp() {
    const int s = getSelectedIndex();
    if (s < 0 || s >= m_count - 1 || !swapTools(s, s + 1)) return false;
    m_selected = s + 1;
    return true;
}

// Records only the two places. A swap is its own inverse, so undo and redo both repeat it and no
// tool needs to be held.
bool CToolStack::swapTools(int a, int b) {
    if (a < 0 || b < 0 || a >= m_count || b >= m_count || a == b) return false;
    std::swap(m_toolStack[a], m_toolStack[b]);
    dropRedoTools();
    dropRedoChanges();
    endRemovalAnimation();
    m_changes.push_back(ToolChange{a, b, nullptr, {}});
    m_changeTop++;
    return true;
}

// ---- changes of live tools ----------------------------------------------------------------

void CToolStack::deleteChangeTools(ToolChange& change) {
    delete change.other;
    change.other = nullptr;
    for (auto& also : change.alsoExchanged) delete also.second;
    change.alsoExchanged.clear();
}

// Changes at or above m_changeTop have been undone; the tools they hold, such as the edited
// version of a tool, can be reached only by redo and are deleted with them.
void CToolStack::dropRedoChanges() {
    for (size_t i = (size_t)m_changeTop; i < m_changes.size(); i++) deleteChangeTools(m_changes[i]);
    m_changes.resize((size_t)m_changeTop);
}

void CToolStack::clearToolChanges() {
    endRemovalAnimation();
    for (ToolChange& c : m_changes) deleteChangeTools(c);
    m_changes.clear();
    m_changeTop = 0;
    delete m_changeBefore;
    m_changeBefore = nullptr;
    m_changeIndex = -1;
}

// Call this before editing a live tool and endToolChange after it. The copy noted here is what
// undo brings back; a second begin without an end throws the first copy away.
void CToolStack::beginToolChange(int index) {
    delete m_changeBefore;
    m_changeBefore = nullptr;
    m_changeIndex = -1;
    if (index < 0 || index >= m_count) return;
    // The tool copies itself: a tool whose record no reader makes again
    // (an interior trace, the laser hot spot) is noted as it is too.
    m_changeBefore = m_toolStack[index]->duplicate();
    if (m_changeBefore) m_changeIndex = index;
}

// Returns true only when the tool differs from its noted copy, so a press without an edit adds
// nothing to undo and keeps the redo tails. The note is cleared up front, so each way out leaves
// no edit pending.
bool CToolStack::endToolChange() {
    CDrawTool* before = m_changeBefore;
    const int index = m_changeIndex;
    m_changeBefore = nullptr;
    m_changeIndex = -1;
    if (!before) return false;
    // The stack may have shrunk since the begin, and the place is tested before it is used.
    if (index >= m_count || before->sameAs(*m_toolStack[index])) {
        delete before;
        return false;
    }
    dropRedoTools();
    dropRedoChanges();
    endRemovalAnimation();
    // The earlier copy passes to the change, which owns it from here on.
    m_changes.push_back(ToolChange{index, -1, before, {}});
    m_changeTop++;
    return true;
}

// Carries a change out in either direction by exchanging what the array and the change hold. For
// an edit the same swap serves both: after undo the change holds the edited tool, ready for redo.
// The caller moves m_changeTop; this function does not.
bool CToolStack::exchangeChange(int change, bool undo, bool immediate) {
    if (CDrawTool* s = getSelectedTool()) s->deselect();
    m_selected = -1;
    endRemovalAnimation();
    ToolChange& c = m_changes[(size_t)change];
    // Undoing a removal needs a held tool, a place no higher than m_count and a free slot; redoing
    // one needs a live tool at the place and nothing held. Other changes need a live place and
    // either a held tool or a valid partner to swap with. Nothing in the array has been altered
    // when this fails.
    if (c.removal ? (undo ? !c.other || c.index > m_count || m_total >= kMaxTools
                          : c.other || c.index >= m_count)
                  : c.index >= m_count || (!c.other && (c.swapWith < 0 || c.swapWith >= m_count)))
        return false;
    auto exchangeAlso = [&] {
        for (auto& also : c.alsoExchanged) {
            if (also.first >= m_count) continue;
            std::swap(m_toolStack[also.first], also.second);
            also.second->deselect();
        }
    };
    // The others were made after the change itself: undone first, redone last.
    if (undo) exchangeAlso();
    if (c.removal && undo) {
        // The tool back at its place, the tools above it (the redo tail too)
        // a place higher.
        std::memmove(m_toolStack + c.index + 1, m_toolStack + c.index, (m_total - c.index) * sizeof m_toolStack[0]);
        m_toolStack[c.index] = c.other;
        c.other = nullptr;
        m_count++;
        m_total++;
        m_undoPosition = (float)m_count;
        if (!immediate) startRemovalAnimation(change, m_toolStack[c.index], false);
    } else if (c.removal) {
        c.other = m_toolStack[c.index];
        c.other->deselect();
        std::memmove(m_toolStack + c.index, m_toolStack + c.index + 1,
                     (m_total - c.index - 1) * sizeof m_toolStack[0]);
        m_toolStack[m_total - 1] = nullptr;
        m_count--;
        m_total--;
        m_undoPosition = (float)m_count;
        if (!immediate) startRemovalAnimation(change, c.other, true);
    } else if (c.other) {
        std::swap(m_toolStack[c.index], c.other);
        c.other->deselect();
        m_toolStack[c.index]->deselect();
    } else {
        std::swap(m_toolStack[c.index], m_toolStack[c.swapWith]);
    }
    if (!undo) exchangeAlso();
    return true;
}

// Adds a further replaced tool to the newest change, so that one undo brings both back. It works
// only while nothing has been undone, as the top of the list would otherwise not be the last
// change made. On true the change owns the old tool and the stack the replacement; on false the
// replacement stays with the caller.
bool CToolStack::replaceInLastChange(int index, CDrawTool* replacement) {
    if (!replacement || index < 0 || index >= m_count || m_changeTop < 1 ||
        m_changeTop != (int)m_changes.size())
        return false;
    // An edit already holds the earlier version of its own place, so replacing that place again is
    // refused. After a removal the same index means a different tool and is allowed.
    ToolChange& c = m_changes[(size_t)(m_changeTop - 1)];
    // A removal's place holds the tool that came down into it.
    if (!c.removal && ((c.other && index == c.index) || (!c.other && c.swapWith < 0))) return false;
    c.alsoExchanged.emplace_back(index, m_toolStack[index]);
    m_toolStack[index] = replacement;
    return true;
}

CDrawTool* CToolStack::copyTool(int index) const {
    if (index < 0 || index >= m_count) return nullptr;
    return m_toolStack[index]->duplicate();
}

// Gives one place for each change that can still be undone, oldest first. A swap reports the lower
// of its two: 3 and 2 give 2.
std::vector<int> CToolStack::changedToolPlaces() const {
    std::vector<int> places;
    for (int i = 0; i < m_changeTop; i++) {
        const ToolChange& c = m_changes[(size_t)i];
        places.push_back(c.other || c.swapWith < 0 ? c.index : std::min(c.index, c.swapWith));
    }
    return places;
}

bool CToolStack::undoToolChange(bool immediate) {
    if (m_changeTop < 1) return false;
    m_changeTop--;
    return exchangeChange(m_changeTop, true, immediate);
}

bool CToolStack::redoToolChange(bool immediate) {
    if (m_changeTop >= (int)m_changes.size()) return false;
    // The top moves up first, so the change to redo is the one just below it; undo lowers the top
    // first and then uses the top itself.
    m_changeTop++;
    return exchangeChange(m_changeTop - 1, false, immediate);
}

// Both limits are tested before anything is touched, so a refusal leaves the stack as it was.
// Afterwards the group is the only tool, and the redo tools and all recorded changes are gone, as
// their places have no meaning any more.
bool CToolStack::groupAllTools() {
    if (m_count < 1) return false;  // nothing to group
    if (m_count > CGroupTool::kMaxMembers) {
        std::printf("too many tools to group: %d (a group holds %d)\n", m_count,
                    CGroupTool::kMaxMembers);
        return false;
    }
    int deepest = 0;
    for (int i = 0; i < m_count; i++) {
        const int d = CGroupTool::nestingDepthOf(m_toolStack[i]);
        if (d > deepest) deepest = d;
    }
    // The new group adds one level around its deepest member, hence the + 1.
    if (deepest + 1 > CGroupTool::kMaxNesting) {
        std::printf("groups nested deeper than %d are refused\n", CGroupTool::kMaxNesting);
        return false;
    }
    clearToolChanges();
    CGroupTool* group = new CGroupTool();
    for (int i = 0; i < m_count; i++) {
        m_toolStack[i]->deselect();
        group->addMember(m_toolStack[i], i);
        // Emptying the slot hands the member to the group. dropRedoTools runs below with m_count
        // at 0 and deletes whatever the array still holds, which must then be only the redo tools.
        m_toolStack[i] = nullptr;
    }
    m_count = 0;
    dropRedoTools();
    group->updateBoundingBox();
    m_toolStack[0] = group;
    m_count = m_total = 1;
    m_undoPosition = 1;
    m_selected = 0;
    return true;
}

// Only the topmost tool is tried, and only if it is a group. Its members are pushed in the order
// the group gives them up, so the first one removed ends lowest.
bool CToolStack::ungroupLastTool() {
    if (m_count < 1 || m_toolStack[m_count - 1]->getType() != kGroupToolType) return false;
    clearToolChanges();
    CGroupTool* group = static_cast<CGroupTool*>(popTopTool());
    // The group leaves its slot before the members are pushed (a push drops
    // what lies above the live tools).
    m_toolStack[m_count] = nullptr;
    dropRedoTools();
    while (CDrawTool* member = group->removeFirstMember()) pushTool(member);
    delete group;
    m_undoPosition = (float)m_count;
    return true;
}

void CToolStack::setAllLineWidths(float w) {
    for (int i = 0; i < m_count; i++) m_toolStack[i]->setLineWidth(w);
}

// The redo tools, the tools held by changes and the noted copy are transformed along with the live
// ones; without that, an undo would bring a tool back in its old position.
void CToolStack::transformTools(const Matrix3x3 m) {
    // Each tool the stack owns once (the animated removal's tool is one of
    // them).
    for (int i = 0; i < m_total; i++)
        if (m_toolStack[i]) m_toolStack[i]->transform(m);
    for (ToolChange& c : m_changes) {
        if (c.other) c.other->transform(m);
        for (auto& also : c.alsoExchanged) also.second->transform(m);
    }
    if (m_changeBefore) m_changeBefore->transform(m);
}

void CToolStack::clipToolsToTile(CHeeschBase* tile) {
    for (int i = 0; i < m_count; i++) m_toolStack[i]->clipToTile(tile);
}

void CToolStack::resetClips() {
    for (int i = 0; i < m_count; i++) m_toolStack[i]->resetClip();
}

bool CToolStack::hasRasterTools() const {
    for (int i = 0; i < m_count; i++)
        if (m_toolStack[i]->isRaster()) return true;
    return false;
}

bool CToolStack::startAnimations() {
    bool any = false;
    for (int i = 0; i < m_count; i++) {
        if (!m_toolStack[i]->isAnimated()) continue;
        m_toolStack[i]->startAnimation();
        any = true;
    }
    return any;
}

void CToolStack::stopAnimations() {
    for (int i = 0; i < m_count; i++) m_toolStack[i]->stopAnimation();
}

bool CToolStack::tickAnimations() {
    bool any = false;
    for (int i = 0; i < m_count; i++) {
        if (!m_toolStack[i]->isAnimated()) continue;
        m_toolStack[i]->advancePhase();
        any = true;
    }
    return any;
}

// ---- selection and mouse ----------------------------------------------------------------

int CToolStack::getSelectedIndex() {
    // As unsigned, -1 becomes a huge number, so one comparison rejects both negative and too large
    // places. If 3 was selected and only two tools are left, the selection is reset to -1.
    if (!((unsigned)m_selected < (unsigned)m_count && (unsigned)m_selected < (unsigned)m_total))
        m_selected = -1;
    return m_selected;
}

CDrawTool* CToolStack::getSelectedTool() {
    const int s = getSelectedIndex();
    return s >= 0 ? m_toolStack[s] : nullptr;
}

void CToolStack::selectNextTool() {
    if (m_count < 1) {
        m_selected = -1;
        return;
    }
    // Goes round from the top tool to place 0, and from -1, no selection, also to 0. Only the
    // index moves; select is not called on the tool.
    m_selected = (m_selected + 1) % m_count;
    if (m_selected < 0) m_selected = 0;
}

bool CToolStack::selectToolAt(float x, float y, bool shift) {
    (void)shift;
    bool hit = false;
    // The loop does not stop at the first hit: when several tools lie under the point, the last
    // and therefore topmost one stays in m_selected. Tools that are not shown cannot be picked.
    for (int i = 0; i < m_count; i++) {
        if (!shows(m_toolStack[i]) || !m_toolStack[i]->pick(x, y)) continue;
        m_toolStack[i]->select();
        m_selected = i;
        hit = true;
    }
    return hit;
}

// Handles press and release alike. Without a selected tool a release does nothing and a press
// picks one. With a selected tool, a release goes to it, and a press is offered to it first; only
// when it declines is another tool looked for.
bool CToolStack::toolStackMouseDown(float x, float y, bool press, bool shift, bool ctrl) {
    CDrawTool* selected = getSelectedTool();
    if (!selected || !selected->isSelected()) {
        if (!press) return false;
        if (!selectToolAt(x, y, shift)) return false;
        // The base press, whatever the tool's class.
        m_toolStack[m_selected]->CDrawTool::mouseDown(x, y, false, false);
        return true;
    }
    if (!press) return selected->mouseUp(x, y);
    if (selected->mouseDown(x, y, shift, ctrl)) return true;
    // With shift held the present selection survives a press that the tool did not take.
    if (!shift) {
        selected->deselect();
        m_selected = -1;
    }
    if (selectToolAt(x, y, shift)) return true;
    postRedisplay();
    return false;
}

bool CToolStack::toolStackMouseDrag(float x, float y, bool latticeSnap, bool endPointSnap) {
    CDrawTool* selected = getSelectedTool();
    if (!selected || !selected->isSelected()) return false;
    if (endPointSnap) {
        float p[2] = {x, y};
        // The first tool from the bottom that reports a snap wins, and p then replaces the mouse
        // position. The dragged tool is left out so that it cannot snap to its own ends.
        for (int i = 0; i < m_count; i++) {
            if (i == m_selected) continue;
            if (m_toolStack[i]->snapToEndPoint(p, view_cm_scale / 6)) break;
        }
        x = p[0];
        y = p[1];
    }
    return selected->mouseDrag(x, y, latticeSnap, endPointSnap);
}

// ---- undo, redo -----------------------------------------------------------------------------

bool CToolStack::undoTool(bool immediate) {
    if (CDrawTool* s = getSelectedTool()) s->deselect();
    m_selected = -1;
    if (m_count < 1) return false;
    endRemovalAnimation();
    m_undoPosition = (float)m_count;
    m_count--;
    if (immediate) m_undoPosition = (float)m_count;
    return true;
}

// The mirror image of undoTool: the count rises and the position stays one below it until
// stepUndoAnimation catches up.
bool CToolStack::redoTool(bool immediate) {
    if (CDrawTool* s = getSelectedTool()) s->deselect();
    m_selected = -1;
    if (m_count >= m_total) return false;
    endRemovalAnimation();
    m_undoPosition = (float)m_count;
    m_count++;
    if (immediate) m_undoPosition = (float)m_count;
    return true;
}

bool CToolStack::isUndoAnimating() const {
    int place = 0;
    bool going = false;
    return std::fabs(m_undoPosition - m_count) > 0.001f || animatedRemoval(&place, &going) != nullptr;
}

void CToolStack::finishUndoAnimation() {
    m_undoPosition = (float)m_count;
    endRemovalAnimation();
}

// m_removalShown is the part of the tool still to be seen: it runs from 1 to 0 for a tool that
// goes, and from 0 to 1 for one that undo brings back.
void CToolStack::startRemovalAnimation(int change, CDrawTool* tool, bool going) {
    m_removalChange = change;
    m_removalTool = tool;
    m_removalShown = going ? 1.0f : 0.0f;
    m_removalTarget = going ? 0.0f : 1.0f;
}

void CToolStack::endRemovalAnimation() {
    m_removalChange = -1;
    m_removalTool = nullptr;
}

// Checks that the noted animation still fits the stack before giving the tool out. The noted
// pointer is only compared with what the change or the array holds, so a tool no longer found
// there is not returned.
CDrawTool* CToolStack::animatedRemoval(int* place, bool* going) const {
    if (!m_removalTool || m_removalChange < 0 || m_removalChange >= (int)m_changes.size()) return nullptr;
    const ToolChange& c = m_changes[(size_t)m_removalChange];
    if (!c.removal) return nullptr;
    if (c.other) {
        // Done: the change holds the tool.
        if (c.other != m_removalTool || c.index > m_count) return nullptr;
    } else if (c.index >= m_count || m_toolStack[c.index] != m_removalTool) {
        return nullptr;
    }
    *place = c.index;
    *going = c.other != nullptr;
    return m_removalTool;
}

// The change's exchanged entry holds the version from before the removal, so the neighbours keep
// their old look while the tool goes.
CDrawTool* CToolStack::shownWhileGoing(int change, int i) const {
    for (const auto& also : m_changes[(size_t)change].alsoExchanged)
        if (also.first == i && also.second) return also.second;
    return m_toolStack[i];
}

// Makes one step and returns true if anything moved, including the step that reaches the end. A
// removal takes precedence over the undo position. With the step at its initial 0.05, one tool
// takes about 20 calls.
bool CToolStack::stepUndoAnimation() {
    int place = 0;
    bool going = false;
    if (animatedRemoval(&place, &going)) {
        const float step = m_removalTarget > m_removalShown ? m_animStep : -m_animStep;
        m_removalShown += step;
        m_signedStep = step;
        if ((step > 0 && m_removalShown >= m_removalTarget - 0.001f) ||
            (step < 0 && m_removalShown <= m_removalTarget + 0.001f))
            endRemovalAnimation();
        return true;
    }
    const float c = (float)m_count;
    if (m_undoPosition < c - 0.001f) {
        m_undoPosition += m_animStep;
        m_signedStep = m_animStep;
        // Stops exactly on the count, so a step larger than the rest of the way cannot run past it
        // and turn back.
        if (m_undoPosition > c) m_undoPosition = c;
        return true;
    }
    if (m_undoPosition > c + 0.001f) {
        m_undoPosition -= m_animStep;
        m_signedStep = -m_animStep;
        if (m_undoPosition < c) m_undoPosition = c;
        return true;
    }
    return false;
}

// While replaying, the counts follow the replay instead of the stack: at position 2.6 with five
// tools in all, 2 are counted as done and 3 as still to come.
int CToolStack::getUndoCount() const { return m_bReplaying ? (int)m_replayPosition : m_count; }

int CToolStack::getRedoCount() const {
    return m_bReplaying ? m_total - (int)m_replayPosition : m_total - m_count;
}

// ---- replay -----------------------------------------------------------------------------------

void CToolStack::startToolReplay(bool forward, bool playOnce) {
    m_bPlayOnce = 0;
    m_bReplayDone = 0;
    const int floor = std::min(m_replayFloor, m_count);
    if (m_count - floor < 1) {
        m_bReplaying = 0;
        m_bReplayDone = 1;
        return;
    }
    m_bReplaying = 1;
    if (forward) {
        m_replayPosition = (float)floor;
        m_signedStep = m_replayStep;
    } else {
        m_replayPosition = (float)m_count;
        m_signedStep = -m_replayStep;
    }
    m_bPlayOnce = playOnce ? 1 : 0;
    m_replayDeadline = getClock();
}

bool CToolStack::stepToolReplay() {
    if ((m_bPlayOnce && m_bReplayDone) || !m_bReplaying || !hasClockPassed(m_replayDeadline))
        return false;
    // m_signedStep gives only the direction here. The distance is m_animStep, which
    // drawPartialTool sets from the tool being drawn, so the pace can change from tool to tool.
    if (m_signedStep > 0)
        m_replayPosition += m_animStep;
    else
        m_replayPosition -= m_animStep;
    const float c = (float)m_count, floor = (float)std::min(m_replayFloor, m_count);
    bool atEnd = false;
    if (m_replayPosition <= floor) {
        m_replayPosition = floor;
        // Reaching an end turns the direction round, so the replay runs to and fro until it is
        // stopped, unless it was started to play once.
        m_signedStep = m_replayStep;
        if (m_bPlayOnce) m_bReplayDone = 1;
        atEnd = true;
    } else if (m_replayPosition >= c) {
        m_replayPosition = c;
        m_signedStep = -m_replayStep;
        if (m_bPlayOnce) m_bReplayDone = 1;
        atEnd = true;
    }
    const unsigned int now = getClock();
    if (atEnd) {
        // In clock units, the wait is longest at an end, shorter after a finished tool and
        // shortest within one.
        m_replayDeadline = now + (m_bPlayOnce ? 300 : 1000);
    } else {
        // Repeated float steps may stop just short of a whole tool. For 2.9998 the added 0.0005
        // makes the floor 3 and frac -0.0002, which counts as whole; 2.5 gives 0.5 and does not.
        const float frac = m_replayPosition - std::floor(m_replayPosition + 0.0005f);
        const bool whole = std::fabs(frac) < 0.001f;
        m_replayDeadline = now + (whole ? 200 : 20);
    }
    return true;
}

// Valid only after drawTools, which resets the point and lets the partly drawn tool fill it in.
// False means no tool is being drawn with a pen, though out is written all the same.
bool CToolStack::getPenPoint(float out[2]) const {
    out[0] = m_penPoint[0];
    out[1] = m_penPoint[1];
    return m_penTool >= 0 && m_penPoint[0] > -999;
}

int CToolStack::getPenColor(float out[3]) const {
    // The limit is m_total because a tool being undone is drawn from the slot at m_count, just
    // above the live ones. Returns 0 when the colour was given and -1 when there is no tool.
    if (m_penTool < 0 || m_penTool >= m_total || !m_toolStack[m_penTool]) return -1;
    m_toolStack[m_penTool]->getColor(out);
    return 0;
}

void CToolStack::drawPenPoint(const float* rgb) const {
    float pen[2];
    if (!getPenPoint(pen)) return;
    float colour[3] = {0, 0, 0};
    if (rgb)
        colour[0] = rgb[0], colour[1] = rgb[1], colour[2] = rgb[2];
    else if (getPenColor(colour) < 0)
        colour[0] = colour[1] = colour[2] = 0;
    const CDrawTool* tool = m_penTool < m_total ? m_toolStack[m_penTool] : nullptr;
    const float width = tool ? tool->getLineWidth() : 0;
    // The hand leans the way the replay goes: to the left while it runs
    // backward.
    drawHandIcon(pen[0], pen[1], colour, width, false, false, m_signedStep < 0);
}

void CToolStack::drawPenPointMirrors(const float* rgb, CHeeschBase* tile) const {
    if (!tile) return;
    GLMatrix4 m1, m2;
    const int mirrors = tileMirrorMatrices(tile, m1, m2);
    if (mirrors < 1) return;
    glMatrixMode(GL_MODELVIEW);
    // Draws the hand under the same matrices as drawToolMirrorCopies uses for the tool, so each
    // hand sits on its own copy: under m1, then m1 with m2, then m2 alone.
    glPushMatrix();
    glMultMatrixf(m1);
    drawPenPoint(rgb);
    if (mirrors >= 2) {
        glMultMatrixf(m2);
        drawPenPoint(rgb);
    }
    glPopMatrix();
    if (mirrors >= 2) {
        glPushMatrix();
        glMultMatrixf(m2);
        drawPenPoint(rgb);
        glPopMatrix();
    }
}

// ---- drawing ------------------------------------------------------------------------------------

bool CToolStack::shows(const CDrawTool* tool) const {
    return tool && (m_bShowLayoutPaths || !tool->isLayoutPath());
}

// With mirrors, a tool that has both outline and fill is drawn in two passes: first everything,
// then outlines alone with the fill switched off. Otherwise the fill of a copy could cover the
// outline drawn before it.
void CToolStack::drawWhole(CDrawTool* tool, bool skipRaster, int mirrorCount, const float* m1,
                           const float* m2) {
    if (!shows(tool)) return;
    tool->draw(skipRaster);
    if (mirrorCount <= 0) return;
    drawToolMirrorCopies(tool, mirrorCount, m1, m2, 0);
    if (tool->hasOutlineAndFill()) {
        // Every outline lies over every mirrored fill.
        tool->drawOutlinePass();
        tool->setFill(false);
        drawToolMirrorCopies(tool, mirrorCount, m1, m2, 0);
        // hasOutlineAndFill was true on entry, so switching the fill on again restores the tool.
        tool->setFill(true);
    }
}

// Draws the tool up to the fraction f and lets it report the pen point. It also sets the step for
// the next tick, which is how drawing governs the speed of replay and undo.
void CToolStack::drawPartialTool(CDrawTool* tool, int i, float f, CHeeschBase* tile, int mirrorCount,
                                 const float* m1, const float* m2) {
    if (!shows(tool)) {
        // Not drawn here: the replay passes it at once.
        m_animStep = 1;
        return;
    }
    tool->setTile(tile);
    tool->drawPartial(f, m_penPoint);
    if (mirrorCount > 0) {
        drawToolMirrorCopies(tool, mirrorCount, m1, m2, f);
        if (tool->hasOutlineAndFill()) {
            tool->setFill(false);
            drawToolMirrorCopies(tool, mirrorCount, m1, m2, f);
            tool->setFill(true);
        }
    }
    // A larger multiplier slows things down: a replay speed of 0.05 with a multiplier of 2 gives
    // steps of 0.025, or about 40 for a tool. At 0.01 or less the factor is held at 100, which
    // avoids dividing by zero.
    const float inc = waitTimeMultiplier > 0.01f ? 1.0f / waitTimeMultiplier : 100.0f;
    m_animStep = tool->getReplaySpeed() * inc;
    m_penTool = i;
}

// Draws the stack in one of three states: replay first, then a running removal, then the ordinary
// undo position. Mirrors without their matrix are dropped at the start, so the helpers get only
// counts they can serve.
void CToolStack::drawTools(CHeeschBase* tile, bool skipRaster, int mirrorCount, const float* m1,
                           const float* m2) {
    if (!m1) mirrorCount = 0;
    if (!m2 && mirrorCount > 1) mirrorCount = 1;
    m_penPoint[0] = m_penPoint[1] = -1000;
    m_penTool = -1;
    if (m_bReplaying) {
        // Position 2.4 of five draws tools 0 and 1 whole and tool 2 at 0.4. The small addition
        // makes a position of 2.999995 count as three whole tools.
        int n = (int)(m_replayPosition + 0.00001f);
        if (n > m_count) n = m_count;
        for (int i = 0; i < n; i++) drawWhole(m_toolStack[i], skipRaster, mirrorCount, m1, m2);
        const float f = m_replayPosition - n;
        if (n < m_count && f > 0.0001f && f < 0.99999f)
            drawPartialTool(m_toolStack[n], n, f, tile, mirrorCount, m1, m2);
        return;
    }
    int place = 0;
    bool going = false;
    if (CDrawTool* removed = animatedRemoval(&place, &going)) {
        // The removal's tool at its place, under the tools above it.  While
        // it goes, the fills its removal made flow again stay as they were
        // until it has gone.
        for (int i = 0; i <= m_count; i++) {
            if (i == place)
                drawPartialTool(removed, going ? -1 : i, m_removalShown, tile, mirrorCount, m1, m2);
            if (i == m_count) break;
            if (i == place && !going) continue;
            drawWhole(going ? shownWhileGoing(m_removalChange, i) : m_toolStack[i], skipRaster, mirrorCount,
                      m1, m2);
        }
        return;
    }
    // Below zero a redo is running: position 2.3 with a count of 3 draws the top tool at 0.3.
    // Above zero an undo is running: position 2.3 with a count of 2 draws at 0.3 the undone tool
    // still in slot 2.
    const float d = m_undoPosition - m_count;
    if (d < -0.0001f && m_count > 0) {
        for (int i = 0; i < m_count - 1; i++)
            drawWhole(m_toolStack[i], skipRaster, mirrorCount, m1, m2);
        drawPartialTool(m_toolStack[m_count - 1], m_count - 1, d + 1, tile, mirrorCount, m1, m2);
    } else {
        for (int i = 0; i < m_count; i++)
            drawWhole(m_toolStack[i], skipRaster, mirrorCount, m1, m2);
        if (d > 0.0001f && m_count < m_total)
            drawPartialTool(m_toolStack[m_count], m_count, d, tile, mirrorCount, m1, m2);
    }
}

// Without a tile the mirror count is 0 and drawWhole returns before it reads the matrices, which
// are unset in that case.
void CToolStack::drawToolsBelow(int end, bool skipRaster, CHeeschBase* mirrorTile) {
    GLMatrix4 m1, m2;
    const int n = mirrorTile ? tileMirrorMatrices(mirrorTile, m1, m2) : 0;
    for (int i = 0; i < std::min(end, m_count); i++) drawWhole(m_toolStack[i], skipRaster, n, m1, m2);
}

void CToolStack::drawToolsTransformed(CHeeschBase* tile, bool skipRaster, const Matrix3x3 m,
                                      int mirrorCount, const float* m1, const float* m2) {
    GLMatrix4 g;
    toGLMatrix(m, g);
    glPushMatrix();
    glMultMatrixf(g);
    drawTools(tile, skipRaster, mirrorCount, m1, m2);
    glPopMatrix();
}

// Draws the copies but not the original, each as a complete pass over the stack, so a whole copy
// lies over the one before. Every pass also resets the pen point.
void CToolStack::drawMirrorCopies(CHeeschBase* tile, bool skipRaster) {
    GLMatrix4 m1, m2;
    const int n = tileMirrorMatrices(tile, m1, m2);
    if (n == 0) return;
    glPushMatrix();
    glMultMatrixf(m1);
    drawTools(nullptr, skipRaster, 0, nullptr, nullptr);
    glPopMatrix();
    if (n < 2) return;
    glPushMatrix();
    glMultMatrixf(m1);
    glMultMatrixf(m2);
    drawTools(nullptr, skipRaster, 0, nullptr, nullptr);
    glPopMatrix();
    glPushMatrix();
    glMultMatrixf(m2);
    drawTools(nullptr, false, 0, nullptr, nullptr);
    glPopMatrix();
}

// Here the copies are drawn tool by tool, so a tool lies over the copies of those below it.
// extraTool gets only its mirrored copies, on top of everything; the tool itself is not drawn.
void CToolStack::drawToolsWithMirrors(CHeeschBase* tile, CDrawTool* extraTool) {
    GLMatrix4 m1, m2;
    const int n = tileMirrorMatrices(tile, m1, m2);
    drawTools(nullptr, false, n, m1, m2);
    if (extraTool) drawToolMirrorCopies(extraTool, n, m1, m2, 0);
}

float CToolStack::getLongestPathLength() const {
    float longest = 0;
    for (int i = 0; i < m_count; i++) {
        const float l = m_toolStack[i]->getPathLength();
        if (l > longest) longest = l;
    }
    return longest;
}

// Entry i of out belongs to tool i, and entries for tools that are not polylines are left
// untouched. The return value is the number of live tools, which can exceed both room and the
// number of entries written.
int CToolStack::getPathPointsAtFraction(TilePoint out[], int room, float t) {
    for (int i = 0; i < m_count && i < room; i++)
        if (auto* poly = dynamic_cast<polyLineTool*>(m_toolStack[i])) poly->getPointAtFraction(t, out[i]);
    return m_count;
}

int CToolStack::getPolylinePointCount(int i) const {
    auto* poly = dynamic_cast<const polyLineTool*>(getTool(i));
    return poly ? poly->getNumPoints() : 0;
}

void CToolStack::getPolylinePoints(int i, TilePoint out[]) const {
    if (auto* poly = dynamic_cast<const polyLineTool*>(getTool(i))) poly->getControlPoints(out);
}

// All paths advance by the same length instead of the same share. At t = 0.5 with a longest path
// of 10, a path of length 4 is asked for its point at 5. The longest is taken over all live tools,
// even those beyond room.
int CToolStack::getPathPointsAtLength(TilePoint out[], int room, float t) {
    // Every path's length fresh first, so a stale one is not taken as 0.
    float longest = 0;
    for (int i = 0; i < m_count; i++)
        if (auto* poly = dynamic_cast<polyLineTool*>(m_toolStack[i]))
            longest = std::max(longest, poly->getFreshPathLength());
    for (int i = 0; i < m_count && i < room; i++)
        if (auto* poly = dynamic_cast<polyLineTool*>(m_toolStack[i]))
            poly->getPointAtLength(t * longest, out[i]);
    return m_count;
}

// ---- file section ------------------------------------------------------------------------------

bool CToolStack::writeToolStack(FILE* file) {
    // Passing effects (the laser hot spot) have no record to come back as.
    int written = 0;
    // The count comes first and tells the reader how many records follow, so both loops must leave
    // out exactly the same tools. Undone tools are not written.
    for (int i = 0; i < m_count; i++) written += isLeftOutOfFiles(m_toolStack[i]) ? 0 : 1;
    std::fprintf(file, "%d\n", written);
    // Cleared beforehand so that a message left from an earlier write is not taken for a failure
    // of this one.
    clearToolWriteError();
    for (int i = 0; i < m_count; i++)
        if (!isLeftOutOfFiles(m_toolStack[i])) m_toolStack[i]->writeTool(file);
    // A record that could not be written (a picture that did not compress)
    // leaves its reason behind.
    return toolWriteError()[0] == '\0' && !std::ferror(file);
}

// Reads all the records into a separate list and replaces the stack only when the last one has
// succeeded. After a failure the old tools are still in place, and m_readError says what went
// wrong.
bool CToolStack::readToolStack(FILE* file, int version) {
    m_readError[0] = '\0';
    clearToolReadError();
    int n = 0;
    if (std::fscanf(file, "%d", &n) != 1) {
        std::snprintf(m_readError, sizeof m_readError, "the paint tools section is missing");
        return false;
    }
    // This limit also covers the copy into the fixed array at the end, since the list can hold no
    // more than n tools.
    if (n < 0 || n > kMaxTools) {
        std::snprintf(m_readError, sizeof m_readError,
                      "the paint tools section holds %d tools (0 to %d are possible)", n,
                      kMaxTools);
        return false;
    }
    std::vector<CDrawTool*> made;
    std::vector<int> skippedRecords;
    made.reserve(n);
    for (int i = 0; i < n; i++) {
        bool skipped = false;
        CDrawTool* tool = readToolRecord(file, version, &skipped);
        // Tested before the null check, as a skipped record is not an error. Its number within the
        // file is kept, and the tools after it close up.
        if (skipped) {
            skippedRecords.push_back(i);
            continue;
        }
        if (!tool) {
            std::snprintf(m_readError, sizeof m_readError, "paint tool %d of %d: %s", i + 1, n,
                          toolReadError());
            // The stack does not own these tools yet, so they have to be deleted here.
            for (CDrawTool* t : made) delete t;
            return false;
        }
        made.push_back(tool);
    }
    clearTools();
    n = (int)made.size();
    for (int i = 0; i < n; i++) m_toolStack[i] = made[i];
    m_count = m_total = n;
    m_undoPosition = (float)n;
    // A replay position from the old tools would have no meaning for the new ones.
    m_bReplaying = 0;
    m_skippedRecords.swap(skippedRecords);
    return true;
}
