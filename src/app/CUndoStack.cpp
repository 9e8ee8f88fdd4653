#include "app/CUndoStack.h"

#include <algorithm>
#include <cstring>

#include "base/Assertion.h"
#include "base/Clock.h"
#include "base/FileHelpers.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"

static const char* const kSource = "CUndoStack";

CUndoStack undo_order;

CUndoStack::CUndoStack()
    : m_top(0), m_redoTop(0), m_replayActive(false), m_replayPosition(0), m_replayDirection(-1),
      m_replayDeadline(0), m_replayWaiting(false) {
    std::memset(m_kinds, 0, sizeof m_kinds);
    if (this == &undo_order) registerUndoOrder(this);
}

CUndoStack::~CUndoStack() {
    // Steps made while the program shuts down go unrecorded.
    if (registeredUndoOrder() == this) registerUndoOrder(nullptr);
}

bool CUndoStack::isSameHistory(int a, int b) {
    const auto tools = [](int k) { return k == kPaintStep || k == kToolChangeStep; };
    return a == b || (tools(a) && tools(b));
}

void CUndoStack::pushUndoKind(int kind) {
    m_pushCount++;
    m_changeCount++;
    if (m_top >= kMaxSteps) {
        // Full: the oldest step gives way (its edit stays in its own
        // history, only no longer reachable through this order).
        std::memmove(m_kinds, m_kinds + 1, kMaxSteps - 1);
        m_top--;
        m_redoTop = m_top;
        if (m_replayPosition > 0) m_replayPosition--;
        for (auto& removal : m_removals)
            if (removal.first > 0) removal.first--;
    }
    if (m_top < m_redoTop) {
        // Make room at the top: the redo entries move up by one (the last
        // one falls off when the stack is full).
        int last = m_redoTop < kMaxSteps ? m_redoTop : kMaxSteps - 1;
        std::memmove(m_kinds + m_top + 1, m_kinds + m_top, last - m_top);
        m_redoTop = last + 1;
    }
    m_kinds[m_top++] = (char)kind;
    if (m_redoTop < m_top) m_redoTop = m_top;
    if (m_top < m_redoTop) {
        // Drop the redo entries of the pushed kind, keeping the others in
        // order.  Paint steps and tool changes share the tools: a step of
        // either ends the redo of both.
        int w = m_top;
        for (int r = m_top; r < m_redoTop; r++)
            if (!isSameHistory(m_kinds[r], kind)) m_kinds[w++] = m_kinds[r];
        m_redoTop = w;
    }
}

int CUndoStack::popUndoKind() {
    if (m_top < 1) return 0;
    m_top--;
    m_changeCount++;
    // The steps undone and redone from here on were shown as they come.
    for (auto& removal : m_removals) removal.first = std::min(removal.first, m_top);
    return m_kinds[m_top];
}

int CUndoStack::takeRedoKind() {
    int redo_top = m_redoTop, top = m_top;
    TV_ASSERT(redo_top > top, kSource);
    if (m_top >= m_redoTop) return 0;
    m_changeCount++;
    return m_kinds[m_top++];
}

void CUndoStack::appendUndoKinds(int kind, int n) {
    int redo_top = m_redoTop, top = m_top;
    TV_ASSERT(top == redo_top, kSource);
    if (n > 0 && m_top + n <= kMaxSteps - 1) {
        for (int i = 0; i < n; i++) m_kinds[m_top++] = (char)kind;
    }
    m_redoTop = m_top;
}

void CUndoStack::appendRedoKinds(int kind, int n) {
    int redo_top = m_redoTop, top = m_top;
    TV_ASSERT(redo_top >= top, kSource);
    if (n > 0 && m_redoTop + n < kMaxSteps) {
        for (int i = 0; i < n; i++) m_kinds[m_redoTop++] = (char)kind;
    }
}

int CUndoStack::countUndoOfKind(int kind) const {
    int n = 0;
    for (int i = 0; i < m_top; i++) n += (m_kinds[i] == kind);
    return n;
}

void CUndoStack::dropStepsOfKind(int kind) {
    int w = 0, top = m_top;
    std::vector<std::pair<int, int>> removals = m_removals;
    for (int r = 0; r < m_redoTop; r++) {
        if (m_kinds[r] == kind) {
            if (r < m_top) top--;
            for (size_t i = 0; i < removals.size(); i++)
                if (r < m_removals[i].first) removals[i].first--;
            continue;
        }
        m_kinds[w++] = m_kinds[r];
    }
    m_top = top;
    m_redoTop = w;
    m_removals.swap(removals);
    if (m_replayPosition > m_top) m_replayPosition = m_top;
}

bool CUndoStack::removeUndoStepOfKind(int kind, int nth) {
    for (int i = 0, seen = 0; i < m_top; i++) {
        if (m_kinds[i] != kind || seen++ != nth) continue;
        std::memmove(m_kinds + i, m_kinds + i + 1, (size_t)(m_redoTop - i - 1));
        m_top--;
        m_redoTop--;
        for (auto& removal : m_removals)
            if (i < removal.first) removal.first--;
        m_changeCount++;
        return true;
    }
    return false;
}

int CUndoStack::countRedoOfKind(int kind) const {
    int n = 0;
    for (int i = m_top; i < m_redoTop; i++) n += (m_kinds[i] == kind);
    return n;
}

bool CUndoStack::bringUndoKindToTop(int kind) {
    if (m_top < 1) return false;
    if (m_kinds[m_top - 1] == kind) return true;
    for (int i = m_top - 2; i >= 0; i--) {
        if (m_kinds[i] == kind) {
            std::memmove(m_kinds + i, m_kinds + i + 1, m_top - 1 - i);
            m_kinds[m_top - 1] = (char)kind;
            return true;
        }
    }
    return false;
}

bool CUndoStack::bringRedoKindToFront(int kind) {
    if (m_top >= m_redoTop) return false;
    if (m_kinds[m_top] == kind) return true;
    for (int i = m_top + 1; i < m_redoTop; i++) {
        if (m_kinds[i] == kind) {
            std::memmove(m_kinds + m_top + 1, m_kinds + m_top, i - m_top);
            m_kinds[m_top] = (char)kind;
            return true;
        }
    }
    return false;
}

void CUndoStack::clearUndoStack() {
    m_top = 0;
    m_redoTop = 0;
    m_removals.clear();
    m_replayActive = false;
}

bool CUndoStack::isReplaying() {
    if (m_top == 0 && m_redoTop == 0) m_replayActive = false;
    return m_replayActive;
}

void CUndoStack::writeUndoOrder(FILE* file, int /*version*/) const {
    std::fprintf(file, "%d %d //top, redo_top\n", m_top, m_top);
    for (int i = 0; i < m_top; i++) std::fprintf(file, "%d\n", m_kinds[i]);
    std::fprintf(file, "\n");
}

bool CUndoStack::readUndoOrder(FILE* file, int /*version*/) {
    int top = 0, redoTop = 0;
    if (std::fscanf(file, "%d %d", &top, &redoTop) != 2 || top < 0 || redoTop < top ||
        redoTop > kMaxSteps)
        return false;
    skipLine(file);
    char kinds[kMaxSteps];
    for (int i = 0; i < redoTop; i++) {
        int k = 0;
        if (std::fscanf(file, "%d", &k) != 1 || (k != kTileStep && k != kPaintStep && k != kToolChangeStep))
            return false;
        kinds[i] = (char)k;
    }
    std::memcpy(m_kinds, kinds, redoTop);
    m_top = top;
    m_redoTop = redoTop;
    m_removals.clear();
    m_replayActive = false;
    return true;
}

// ---- beside the histories of a file -------------------------------------------------

std::vector<std::pair<int, int>> CUndoStack::changesTouching(const std::vector<int>& changedTools) const {
    const int changeSteps = countUndoOfKind(kToolChangeStep);
    std::vector<std::pair<int, int>> changes;
    for (int i = 0; i < m_top; i++) {
        if (m_kinds[i] != kToolChangeStep) continue;
        // The latest changes are the ones the tools hold; an older step's
        // change is gone and may have touched any tool.
        const int held = (int)changes.size() - (changeSteps - (int)changedTools.size());
        changes.emplace_back(i, held >= 0 ? changedTools[(size_t)held] : 0);
    }
    return changes;
}

int CUndoStack::firstStepAfterChanges(int tools, const std::vector<std::pair<int, int>>& changes) const {
    // Paint step k of the undo part stands for tool k + (tools - paint steps).
    std::vector<int> toolsBefore((size_t)m_top);
    for (int i = 0, n = tools - countUndoOfKind(kPaintStep); i < m_top; i++) {
        toolsBefore[(size_t)i] = n;
        if (m_kinds[i] == kPaintStep) n++;
    }
    int firstKept = 0;
    for (const auto& change : changes)
        for (int j = std::min(change.first, m_top) - 1; j >= firstKept; j--)
            if (m_kinds[j] == kPaintStep && toolsBefore[(size_t)j] > change.second) {
                firstKept = j + 1;
                break;
            }
    return firstKept;
}

bool CUndoStack::removeSelectedTool(CToolStack& tools) {
    const int place = tools.getSelectedIndex();
    if (place < 0) return false;
    // The changes are kept by place, which the removal shifts: they go, and
    // their steps with them, but what they keep out of a file stays out:
    // each is kept as a removal's mark is, before the steps that followed
    // it once its own step and those of the changes before it are gone.
    std::vector<std::pair<int, int>> changes;
    if (tools.getChangeUndoCount() + tools.getChangeRedoCount() > 0) {
        changes = changesTouching(tools.changedToolPlaces());
        for (size_t i = 0; i < changes.size(); i++) changes[i].first -= (int)i;
        tools.clearToolChanges();
        dropStepsOfKind(kToolChangeStep);
    }
    m_removals.insert(m_removals.end(), changes.begin(), changes.end());
    const int live = tools.getToolCount();
    if (!tools.removeSelectedTool()) return false;
    if (tools.getToolCount() < live) {
        // The tools from the removed one's place up are a place lower.
        for (auto& removal : m_removals)
            if (removal.second >= place) removal.second--;
        // Read back, undoing the drawing of any tool that lay above the
        // removed one would show the others without it, which the screen
        // never did: the removal counts as a change of its place made now.
        m_removals.emplace_back(m_top, place);
    }
    return true;
}

CUndoStack CUndoStack::orderForFile(int tileTasks, const std::vector<bool>& toolWritten,
                                    const std::vector<int>& changedTools) const {
    CUndoStack out;
    const int tools = (int)toolWritten.size();
    const int tileSteps = countUndoOfKind(kTileStep);
    const int paintSteps = countUndoOfKind(kPaintStep);
    // The file keeps the tools as they now are.  Undoing a paint step read
    // back shows every tool drawn before it as it is now; that is the
    // picture the user saw only when no later change touched one of those
    // tools.  The paint steps up to the latest one that fails this stay out
    // (their tools count as drawn before the history began), so that every
    // Undo after opening gives back a picture of the art that was shown.
    // A removal from under other tools left the same kind of mark, kept
    // apart (see removeSelectedTool).
    std::vector<std::pair<int, int>> changes = changesTouching(changedTools);
    changes.insert(changes.end(), m_removals.begin(), m_removals.end());
    const int firstKept = firstStepAfterChanges(tools, changes);
    // Tile steps missing from the order come first, as the oldest.
    for (int i = tileSteps; i < tileTasks && out.m_top < kMaxSteps; i++)
        out.m_kinds[out.m_top++] = (char)kTileStep;
    int tileSeen = 0, paintSeen = 0;
    for (int i = 0; i < m_top && out.m_top < kMaxSteps; i++) {
        // A change step has nothing to undo once read back.
        if (m_kinds[i] == kToolChangeStep) continue;
        if (m_kinds[i] == kTileStep) {
            if (tileSeen++ < tileSteps - tileTasks) continue;
        } else {
            const int tool = paintSeen++ + tools - paintSteps;
            if (i < firstKept || tool < 0 || !toolWritten[(size_t)tool]) continue;
        }
        out.m_kinds[out.m_top++] = m_kinds[i];
    }
    out.m_redoTop = out.m_top;
    return out;
}

bool CUndoStack::fitsHistories(int tileUndo, int tileRedo, int tools, std::string& why) const {
    const int tileSteps = countUndoOfKind(kTileStep);
    const int paintSteps = countUndoOfKind(kPaintStep);
    const int tileRedos = countRedoOfKind(kTileStep);
    const int paintRedos = countRedoOfKind(kPaintStep);
    const int changes = countUndoOfKind(kToolChangeStep) + countRedoOfKind(kToolChangeStep);
    auto says = [](int n, const char* what) { return std::to_string(n) + " " + what; };
    if (tileSteps != tileUndo)
        why = "the undo order holds " + says(tileSteps, "tile steps") + ", the tile's edit history " +
              says(tileUndo, "tasks to undo");
    else if (paintSteps > tools)
        why = "the undo order holds " + says(paintSteps, "paint steps") + " for " +
              says(tools, "paint tools");
    else if (changes != 0)
        why = "the undo order holds " + says(changes, "tool changes") +
              ", the file no history of tool changes";
    else if (tileRedos != tileRedo || paintRedos != 0)
        why = "the undo order's redo part holds " + says(tileRedos, "tile steps") + " and " +
              says(paintRedos, "paint steps") + ", the histories " + says(tileRedo, "tile tasks") +
              " and no paint step to redo";
    else
        return true;
    return false;
}

void CUndoStack::dropStepsOfSkippedTools(int records, const std::vector<int>& skipped) {
    const int offset = records - countUndoOfKind(kPaintStep);
    for (auto it = skipped.rbegin(); it != skipped.rend(); ++it)
        if (*it - offset >= 0) removeUndoStepOfKind(kPaintStep, *it - offset);
}

// ---- rebuilding --------------------------------------------------------------------

void CUndoStack::rebuildFromStacks(CHeeschBase* tile, CToolStack* tools) {
    clearUndoStack();
    if (tile) appendUndoKinds(kTileStep, tile->getEditUndoCount());
    if (tools) appendUndoKinds(kPaintStep, tools->getUndoCount());
    if (tools) appendUndoKinds(kToolChangeStep, tools->getChangeUndoCount());
    if (tools) appendRedoKinds(kToolChangeStep, tools->getChangeRedoCount());
    if (tools) appendRedoKinds(kPaintStep, tools->getRedoCount());
    if (tile) appendRedoKinds(kTileStep, tile->getEditRedoCount());
}

// ---- history replay ------------------------------------------------------------------

namespace {

const unsigned int kReplayEndPause = 4000;
const unsigned int kImmediateStartPause = 2000;

void undoToolsStep(CToolStack* tools, int kind, bool immediate) {
    if (kind == CUndoStack::kToolChangeStep)
        tools->undoToolChange();
    else
        tools->undoTool(immediate);
}

void redoToolsStep(CToolStack* tools, int kind, bool immediate) {
    if (kind == CUndoStack::kToolChangeStep)
        tools->redoToolChange();
    else
        tools->redoTool(immediate);
}

void updateAndReport(CHeeschBase* tile, int position) {
    tile->updateTile();
    if (tile->isOutlineSelfIntersecting()) std::printf("over lapped line segments %d\n", position);
}

}  // namespace

void CUndoStack::startHistoryReplay(CHeeschBase* tile, CToolStack* tools, bool immediate) {
    if (m_top <= 0 || !tile || !tools) return;
    m_replayActive = true;
    m_replayPosition = m_top;
    m_replayDirection = -1;
    tile->saveReplayState();
    m_replayWaiting = true;
    m_replayDeadline = getClock();
    if (!immediate) return;
    updateAndReport(tile, m_replayPosition);
    while (m_replayPosition > 0) {
        if (m_kinds[m_replayPosition - 1] == kTileStep) {
            tile->undoEditTask(true);
            updateAndReport(tile, m_replayPosition);
        } else {
            undoToolsStep(tools, m_kinds[m_replayPosition - 1], true);
        }
        m_replayPosition--;
    }
    m_replayDirection = 1;
    m_replayDeadline = deadlineAfter(kImmediateStartPause);
}

bool CUndoStack::replayBusy(CHeeschBase* tile, CToolStack* tools) const {
    return tools->isUndoAnimating() || tile->isEditStackAnimating() || tile->m_bGeometryChanged;
}

bool CUndoStack::isReplayIdle(CHeeschBase* tile, CToolStack* tools) {
    if (m_replayActive && m_replayPosition > 0) return false;
    if (tools && tools->isUndoAnimating()) return false;
    if (tile && tile->isEditStackAnimating()) return false;
    return true;
}

void CUndoStack::replayOneStep(CHeeschBase* tile, CToolStack* tools) {
    if (m_replayDirection < 0) {
        if (m_replayPosition > 0) {
            if (m_kinds[m_replayPosition - 1] == kTileStep)
                tile->undoEditTask(false);
            else
                undoToolsStep(tools, m_kinds[m_replayPosition - 1], false);
            m_replayPosition--;
        }
        if (m_replayPosition <= 0) m_replayDirection = 1;
    } else {
        if (m_replayPosition < m_top) {
            m_replayPosition++;
            if (m_kinds[m_replayPosition - 1] == kTileStep)
                tile->redoEditTask(false);
            else
                redoToolsStep(tools, m_kinds[m_replayPosition - 1], false);
        }
        if (m_replayPosition >= m_top) m_replayDirection = -1;
    }
}

bool CUndoStack::stepHistoryReplay(CHeeschBase* tile, CToolStack* tools) {
    if (!m_replayActive || !tile || !tools || replayBusy(tile, tools)) return false;
    if (!m_replayWaiting && (m_replayPosition == 0 || m_replayPosition == m_top)) {
        m_replayWaiting = true;
        m_replayDeadline = deadlineAfter(kReplayEndPause) + 10;
    }
    if (m_replayWaiting && !hasClockPassed(m_replayDeadline)) return false;
    m_replayWaiting = false;
    replayOneStep(tile, tools);
    return true;
}

bool CUndoStack::stepHistoryReplayWithAnimations(CHeeschBase* tile, CToolStack* tools) {
    if (!tile || !tools) return false;
    if (!m_replayActive || replayBusy(tile, tools)) {
        if (!hasClockPassed(m_replayDeadline)) return false;
        bool stepped = tools->stepUndoAnimation();
        if (!stepped) stepped = tile->stepUndoAnimation();
        if (stepped) m_replayDeadline = deadlineIn(20);
        if (tile->isReplayAtSavedTop()) tile->restoreReplayState();
        return stepped;
    }
    if (!m_replayWaiting && (m_replayPosition == 0 || m_replayPosition == m_top)) {
        m_replayWaiting = true;
        m_replayDeadline = deadlineAfter(kReplayEndPause);
    }
    if (m_replayWaiting && !hasClockPassed(m_replayDeadline)) return false;
    m_replayWaiting = false;
    replayOneStep(tile, tools);
    return true;
}

void CUndoStack::stopHistoryReplay(CHeeschBase* tile, CToolStack* tools) {
    m_replayActive = false;
    if (!tile || !tools) return;
    for (int i = m_replayPosition; i < m_top; i++) {
        if (m_kinds[i] == kTileStep)
            tile->redoEditTask(true);
        else
            redoToolsStep(tools, m_kinds[i], true);
    }
    m_replayPosition = m_top;
    tile->restoreReplayState();
}
