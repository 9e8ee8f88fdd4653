/*
 * Keeps the order of steps as an array of kinds: [0, m_top) can be undone, [m_top, m_redoTop)
 * redone, with 0 <= m_top <= m_redoTop <= kMaxSteps. The edits themselves live in the tile and the
 * tools, so an entry is tied to its edit by its place among entries of its history, and a change
 * here has to match a change there. Undo and redo move m_top across the array, while a replay
 * walks m_replayPosition between 0 and m_top and leaves the kinds alone. The file functions work
 * out which part of the order a reader can rebuild from the saved tile and drawing.
 */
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
    // Comparing addresses singles out the global; a temporary stack, such as the one in
    // readsBackAs, must not take over the recording.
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
        // With m_top at kMaxSteps there is no room for redo entries, so setting both ends equal
        // loses none.
        m_redoTop = m_top;
        // The steps moved down by one, so the replay position follows to stay at the same step.
        if (m_replayPosition > 0) m_replayPosition--;
    }
    // The redo entries are moved rather than overwritten because those of the other history
    // survive a push. With tile, paint | tile, paint (the bar marks m_top), pushing paint first
    // gives tile, paint, paint | tile, paint; the filter below then drops the last paint and
    // leaves tile, paint, paint | tile.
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

// The entry stays in the array: lowering m_top turns it into the first redo entry, where
// takeRedoKind finds it. The caller has to undo the matching edit in the history of the kind
// returned.
int CUndoStack::popUndoKind() {
    if (m_top < 1) return 0;
    m_top--;
    m_changeCount++;
    return m_kinds[m_top];
}

int CUndoStack::takeRedoKind() {
    int redo_top = m_redoTop, top = m_top;
    TV_ASSERT(redo_top > top, kSource);
    // Should execution go on after a failed assertion, 0 is returned and the order is left as it
    // was.
    if (m_top >= m_redoTop) return 0;
    m_changeCount++;
    return m_kinds[m_top++];
}

// Expects an empty redo part, since the new entries are written from m_top on. A batch goes in
// whole or not at all: from m_top = 1990, nine steps reach 1999 and are taken, ten are not.
void CUndoStack::appendUndoKinds(int kind, int n) {
    int redo_top = m_redoTop, top = m_top;
    TV_ASSERT(top == redo_top, kSource);
    if (n > 0 && m_top + n <= kMaxSteps - 1) {
        for (int i = 0; i < n; i++) m_kinds[m_top++] = (char)kind;
    }
    m_redoTop = m_top;
}

// Adds behind the existing redo entries, so what is appended first is redone first. As with the
// undo part, a batch that does not fit is left out whole.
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

// Compacts both parts in one pass, lowering top for each entry dropped from the undo part so that
// the boundary stays between the same steps. Dropping paint from tile, paint, tile | paint, tile
// leaves tile, tile | tile: m_top goes from 3 to 2, m_redoTop from 5 to 3.
void CUndoStack::dropStepsOfKind(int kind) {
    int w = 0, top = m_top;
    for (int r = 0; r < m_redoTop; r++) {
        if (m_kinds[r] == kind) {
            if (r < m_top) top--;
            continue;
        }
        m_kinds[w++] = m_kinds[r];
    }
    m_top = top;
    m_redoTop = w;
    if (m_replayPosition > m_top) m_replayPosition = m_top;
}

bool CUndoStack::removeUndoStepOfKind(int kind, int nth) {
    for (int i = 0, seen = 0; i < m_top; i++) {
        // seen counts matching entries alone, because the || skips the increment for other kinds.
        // In tile, paint, tile, paint, asking for paint with nth = 1 passes index 1 and removes
        // index 3.
        if (m_kinds[i] != kind || seen++ != nth) continue;
        std::memmove(m_kinds + i, m_kinds + i + 1, (size_t)(m_redoTop - i - 1));
        m_top--;
        m_redoTop--;
        m_changeCount++;
        return true;
    }
    return false;
}

void CUndoStack::cutBelow(int first) {
    if (first <= 0) return;
    // The clamp keeps the redo part whole, however large the cut.
    if (first > m_top) first = m_top;
    std::memmove(m_kinds, m_kinds + first, (size_t)(m_redoTop - first));
    m_top -= first;
    m_redoTop -= first;
    m_replayPosition = std::max(0, m_replayPosition - first);
    m_changeCount++;
}

void CUndoStack::fitStepsToHistory(int kind, int undoable) {
    // Undoing the steps below the oldest one that is gone would show
    // pictures never shown: the tile or the art as the gone step left it,
    // with what came before it taken back.  They go with it.
    int surplus = countUndoOfKind(kind) - std::max(undoable, 0);
    // Finds the last surplus step, counted from the oldest, and cuts through it. In tile, paint,
    // tile, tile with one undoable tile step, surplus is 2: index 0 brings it to 1, index 2 to 0,
    // and cutBelow(3) leaves the last tile step alone. The paint step between goes as well.
    for (int i = 0; i < m_top && surplus > 0; i++) {
        if (m_kinds[i] != kind || --surplus > 0) continue;
        cutBelow(i + 1);
        return;
    }
}

int CUndoStack::countRedoOfKind(int kind) const {
    int n = 0;
    for (int i = m_top; i < m_redoTop; i++) n += (m_kinds[i] == kind);
    return n;
}

// Changes the order alone, not the edits: the entry moves to m_top - 1, those above it slide down
// by one, and their order among themselves stays. A following popUndoKind then returns this kind.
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

int CUndoStack::countUndoOfHistory(int kind) const {
    int n = 0;
    for (int i = 0, top = getUndoCount(); i < top; i++) n += isSameHistory(m_kinds[i], kind) ? 1 : 0;
    return n;
}

int CUndoStack::countRedoOfHistory(int kind) const {
    int n = 0;
    for (int i = getUndoCount(); i < m_redoTop; i++) n += isSameHistory(m_kinds[i], kind) ? 1 : 0;
    return n;
}

bool CUndoStack::bringUndoHistoryToTop(int kind) {
    for (int i = m_top - 1; i >= 0; i--) {
        if (!isSameHistory(m_kinds[i], kind)) continue;
        // The entry's own kind is put back, not the one asked for: a search for kPaintStep may
        // stop at a kToolChangeStep, which is undone by a different call.
        const char k = m_kinds[i];
        std::memmove(m_kinds + i, m_kinds + i + 1, (size_t)(m_top - 1 - i));
        m_kinds[m_top - 1] = k;
        return true;
    }
    return false;
}

// Mirror of bringUndoHistoryToTop: the redo entries before the one found move up by one into its
// place. With tile, tile, paint as redo part, asking for paint gives paint, tile, tile.
bool CUndoStack::bringRedoHistoryToFront(int kind) {
    for (int i = m_top; i < m_redoTop; i++) {
        if (!isSameHistory(m_kinds[i], kind)) continue;
        const char k = m_kinds[i];
        std::memmove(m_kinds + m_top + 1, m_kinds + m_top, (size_t)(i - m_top));
        m_kinds[m_top] = k;
        return true;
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
    m_replayActive = false;
}

bool CUndoStack::isReplaying() {
    // An order without steps has nothing to replay, so asking ends the replay; that is why this
    // method is not const.
    if (m_top == 0 && m_redoTop == 0) m_replayActive = false;
    return m_replayActive;
}

void CUndoStack::writeUndoOrder(FILE* file, int /*version*/) const {
    // m_top is written for both counts, which gives the reader an empty redo part.
    std::fprintf(file, "%d %d //top, redo_top\n", m_top, m_top);
    for (int i = 0; i < m_top; i++) std::fprintf(file, "%d\n", m_kinds[i]);
    std::fprintf(file, "\n");
}

bool CUndoStack::readUndoOrder(FILE* file, int /*version*/) {
    int top = 0, redoTop = 0;
    if (std::fscanf(file, "%d %d", &top, &redoTop) != 2 || top < 0 || redoTop < top ||
        redoTop > kMaxSteps)
        return false;
    // Passes the label behind the counts, so the next %d meets the first kind.
    skipLine(file);
    // The kinds are gathered here and copied once they have all passed, so a bad entry leaves the
    // members untouched. The check of redoTop above keeps the loop inside this buffer.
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
    m_replayActive = false;
    return true;
}

// ---- beside the histories of a file -------------------------------------------------

bool CUndoStack::isToolsStep(int kind) { return kind == kPaintStep || kind == kToolChangeStep; }

std::vector<int> CUndoStack::toolSteps() const {
    std::vector<int> steps;
    for (int i = 0; i < m_top; i++)
        if (isToolsStep(m_kinds[i])) steps.push_back(m_kinds[i]);
    return steps;
}

bool CUndoStack::removeSelectedTool(CToolStack& tools, bool immediate) {
    if (!tools.removeSelectedTool(immediate)) return false;
    // Recorded after the tools have made the change; a refused removal must leave no entry without
    // an edit behind it.
    pushUndoKind(kToolChangeStep);
    return true;
}

bool CUndoStack::restackSelectedTool(CToolStack& tools, bool up) {
    if (!(up ? tools.moveSelectedToolUp() : tools.moveSelectedToolDown())) return false;
    pushUndoKind(kToolChangeStep);
    return true;
}

// The tools number their steps without the tile's steps between them, so undoAt and redoAt
// translate the tools' numbers into places in m_kinds. The tools decide which steps go; this
// method marks those places and closes the gaps in one pass.
CDrawTool* CUndoStack::takeToolOutForGood(CToolStack& tools, int index) {
    std::vector<int> undoAt, redoAt, undoSteps, redoSteps;
    for (int i = 0; i < m_redoTop; i++) {
        if (!isToolsStep(m_kinds[i])) continue;
        (i < m_top ? undoAt : redoAt).push_back(i);
        (i < m_top ? undoSteps : redoSteps).push_back(m_kinds[i]);
    }
    const CToolStack::TakenOut out = tools.takeToolOutForGood(index, undoSteps, redoSteps);
    if (!out.tool) return nullptr;
    std::vector<bool> drop((size_t)m_redoTop, false);
    for (int k : out.undoStepsGone) drop[(size_t)undoAt[(size_t)k]] = true;
    for (int r : out.redoStepsGone) drop[(size_t)redoAt[(size_t)r]] = true;
    if (out.redoGone)
        for (int i : redoAt) drop[(size_t)i] = true;
    // Turns a count of tools steps into a cut through the whole order, tile steps included. In
    // tile, paint, tile, paint the tools steps stand at 1 and 3; a count of 1 gives cut = 2, and
    // the first tile step goes with the first paint step.
    const int cut = out.undoStepsCutBelow > 0 ? undoAt[(size_t)out.undoStepsCutBelow - 1] + 1 : 0;
    for (int i = 0; i < cut; i++) drop[(size_t)i] = true;
    int w = 0, top = m_top, position = m_replayPosition;
    for (int i = 0; i < m_redoTop; i++) {
        if (!drop[(size_t)i]) {
            m_kinds[w++] = m_kinds[i];
            continue;
        }
        // m_top and the replay position each drop by the number of entries removed below them, so
        // both still stand between the same surviving steps.
        if (i < m_top) top--;
        if (i < m_replayPosition) position--;
    }
    if (w != m_redoTop) m_changeCount++;
    m_top = top;
    m_redoTop = w;
    m_replayPosition = std::max(0, position);
    return out.tool;
}

namespace {

// The order a reader of `written` makes of it beside records of which those
// in `passedOver` are passed over: whether it is `shown`, and fits the
// tools it reads (a paint step for each, at most).
bool readsBackAs(const std::vector<char>& written, const std::vector<bool>& passedOver,
                 const std::vector<char>& shown) {
    // Checked first, because pushing onto a full stack drops the oldest entry and the comparison
    // would run on a shortened order.
    if (written.size() > (size_t)CUndoStack::kMaxSteps) return false;
    CUndoStack read;
    for (char k : written) read.pushUndoKind(k);
    std::vector<int> skipped;
    for (size_t i = 0; i < passedOver.size(); i++)
        if (passedOver[i]) skipped.push_back((int)i);
    // Puts the order through the same dropping of skipped records that a reader applies.
    read.dropStepsOfSkippedTools((int)passedOver.size(), skipped);
    if (read.getTop() != (int)shown.size()) return false;
    for (int i = 0; i < read.getTop(); i++)
        if (read.kindAt(i) != shown[(size_t)i]) return false;
    const int restored = (int)std::count(passedOver.begin(), passedOver.end(), false);
    return (int)std::count(shown.begin(), shown.end(), (char)CUndoOrder::kPaintStep) <= restored;
}

// `shown` with the paint steps a reader drops put in: its paint steps stand
// for the top records that a reader restores, one each, bottom first; a
// paint step for every record passed over among them follows the step of
// the record below it.
std::vector<char> withStepsOfPassedOver(const std::vector<char>& shown, const std::vector<bool>& passedOver) {
    const int records = (int)passedOver.size();
    int record = records;
    // Walks down from the top record until one restored record has been met for each paint step
    // shown; record then stands at the one belonging to the first paint step.
    for (int left = (int)std::count(shown.begin(), shown.end(), (char)CUndoOrder::kPaintStep);
         left > 0 && record > 0;)
        if (!passedOver[(size_t)--record]) left--;
    std::vector<char> written;
    for (char k : shown) {
        written.push_back(k);
        if (k != CUndoOrder::kPaintStep) continue;
        // With records 0 to 3, of which 1 and 3 are passed over, and paint, tile, paint shown, the
        // walk above stops at record 0. The first paint is followed by one for record 1, the
        // second by one for record 3: paint, paint, tile, paint, paint.
        for (record++; record < records && passedOver[(size_t)record]; record++)
            written.push_back(CUndoOrder::kPaintStep);
    }
    return written;
}

}  // namespace

HistoryInFile CUndoStack::historyForFile(int tileTasks, const CToolStack& tools) const {
    HistoryInFile h;
    tileTasks = std::max(tileTasks, 0);
    std::vector<int> at;
    for (int i = 0; i < m_top; i++)
        if (isToolsStep(m_kinds[i])) at.push_back(i);
    // One fate comes back for each tools step, in the same order as the places in at.
    const std::vector<CToolStack::StepInFile> fates = tools.historyForFile(toolSteps());
    // The file's history begins above the latest step it cannot give back
    // (the steps below would undo to pictures never shown)...
    int first = 0;
    for (size_t k = 0; k < fates.size(); k++)
        if (fates[k].fate == CToolStack::StepFate::kNotRestorable) first = std::max(first, at[k] + 1);
    // ... and above the tile steps whose tasks the tile no longer holds.
    for (int i = m_top - 1, seen = 0; i >= 0; i--)
        if (m_kinds[i] == kTileStep && ++seen > tileTasks) {
            // With tileTasks = 2 and tile, paint, tile, tile, the count from the top reaches 3 at
            // index 0, so the file's history begins at index 1.
            first = std::max(first, i + 1);
            break;
        }
    // What a reader is to give back (`shown`: the tile's steps and those
    // of the tools it restores), and the order as made: with the steps of
    // the records a reader passes over (interior traces, fill paths) that
    // are still in the drawing, which the reader drops again; the steps of
    // tools that no file holds any more are left out.
    std::vector<char> shown, made;
    int tileKept = 0;
    for (int i = 0, k = 0; i < m_top; i++) {
        // k has to advance for steps below first too, so the fate is looked up before they are
        // skipped; otherwise later steps would get the wrong fates.
        const CToolStack::StepInFile* f = isToolsStep(m_kinds[i]) ? &fates[(size_t)k++] : nullptr;
        if (i < first) continue;
        const bool kept = !f || f->fate == CToolStack::StepFate::kKept;
        if (kept) shown.push_back(m_kinds[i]);
        if (kept || (m_kinds[i] == kPaintStep && f->record >= 0)) made.push_back(m_kinds[i]);
        if (m_kinds[i] == kTileStep) tileKept++;
    }
    // The reader takes the paint steps for the top records: where the
    // drawing's restackings moved the records passed over away from their
    // steps, their steps go where the records now stand.  An order that
    // would still not read back as it should (none is known) is left out
    // whole rather than written to be refused.
    const std::vector<bool> passedOver = tools.recordsPassedOver();
    const std::vector<char>* written = nullptr;
    const std::vector<char> placed = withStepsOfPassedOver(shown, passedOver);
    // The order as made is tried first, and the rearranged one serves when that does not read back
    // as shown. With neither, tileKept falls to 0 and the tile's tasks all count as left out.
    if (readsBackAs(made, passedOver, shown))
        written = &made;
    else if (readsBackAs(placed, passedOver, shown))
        written = &placed;
    else
        tileKept = 0;
    if (written) {
        // Fits the array, as readsBackAs refuses anything longer than kMaxSteps.
        std::copy(written->begin(), written->end(), h.order.m_kinds);
        h.order.m_top = (int)written->size();
    }
    h.order.m_redoTop = h.order.m_top;
    h.tileTasksLeftOut = tileTasks - tileKept;
    return h;
}

bool CUndoStack::fitsHistories(int tileUndo, int tileRedo, const CToolStack& tools, std::string& why) const {
    const int tileSteps = countUndoOfKind(kTileStep);
    const int tileRedos = countRedoOfKind(kTileStep);
    const int toolRedos = countRedoOfKind(kPaintStep) + countRedoOfKind(kToolChangeStep);
    auto says = [](int n, const char* what) { return std::to_string(n) + " " + what; };
    // Equality is required, not just enough tasks: each tile entry stands for one task, and one
    // too many or too few would pair the rest with the wrong edits.
    if (tileSteps != tileUndo) {
        why = "the undo order holds " + says(tileSteps, "tile steps") + ", the tile's edit history " +
              says(tileUndo, "tasks to undo");
        return false;
    }
    if (tileRedos != tileRedo || toolRedos != 0) {
        why = "the undo order's redo part holds " + says(tileRedos, "tile steps") + " and " +
              says(toolRedos, "drawing steps") + ", the histories " + says(tileRedo, "tile tasks") +
              " and no drawing step to redo";
        return false;
    }
    // historyFits puts its own reason into why, which is then wrapped in the message below.
    if (!tools.historyFits(toolSteps(), why)) {
        why = "the undo order does not fit the drawing (" + why + ")";
        return false;
    }
    return true;
}

void CUndoStack::dropStepsOfSkippedTools(int records, const std::vector<int>& skipped) {
    // Paint steps stand for the top records, so the lowest ones may have none. With 5 records and
    // 3 paint steps offset is 2: record 3 is paint step 1, and record 1 gives -1 and is passed by.
    const int offset = records - countUndoOfKind(kPaintStep);
    // Goes from the highest place down, so a removal does not shift the places still to come.
    for (auto it = skipped.rbegin(); it != skipped.rend(); ++it)
        if (*it - offset >= 0) removeUndoStepOfKind(kPaintStep, *it - offset);
}

// ---- rebuilding --------------------------------------------------------------------

void CUndoStack::rebuildFromStacks(CHeeschBase* tile, CToolStack* tools) {
    // The histories do not tell how their steps were interleaved, so each kind goes in as one
    // block: Undo then takes tool changes first, paint steps next and tile edits last. The undo
    // blocks must precede the redo blocks, because appendUndoKinds asserts an empty redo part.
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
    // Saved before the first step is undone; stopHistoryReplay restores it at the end.
    tile->saveReplayState();
    // Waiting with a deadline of now lets the first step go without the end pause, which
    // stepHistoryReplay would otherwise begin because the position equals m_top.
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
    // m_replayWaiting is still set, so the climb from position 0 begins once this shorter pause is
    // over.
    m_replayDirection = 1;
    m_replayDeadline = deadlineAfter(kImmediateStartPause);
}

// The next step has to wait until the animation of the last one has ended and the tile has no
// geometry change pending.
bool CUndoStack::replayBusy(CHeeschBase* tile, CToolStack* tools) const {
    return tools->isUndoAnimating() || tile->isEditStackAnimating() || tile->m_bGeometryChanged;
}

bool CUndoStack::isReplayIdle(CHeeschBase* tile, CToolStack* tools) {
    // A replay standing at position 0 does not count as busy; there the animations alone decide.
    if (m_replayActive && m_replayPosition > 0) return false;
    if (tools && tools->isUndoAnimating()) return false;
    if (tile && tile->isEditStackAnimating()) return false;
    return true;
}

// At position p the steps [0, p) are in effect: going down undoes step p - 1 and then lowers p,
// going up raises p first and redoes the same step. The direction turns on reaching an end, so
// with two steps the position runs 2, 1, 0, 1, 2 and round again until the replay is stopped.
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
    // Reaching either end starts the pause once; the flag keeps later ticks from pushing the
    // deadline further away.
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
    // Also runs without a replay, so the animation of an ordinary undo is moved on here.
    // m_replayDeadline then spaces the animation steps, whereas in a replay with nothing animating
    // it times the pause at the ends.
    if (!m_replayActive || replayBusy(tile, tools)) {
        if (!hasClockPassed(m_replayDeadline)) return false;
        bool stepped = tools->stepUndoAnimation();
        // The tile's animation moves when the tools had nothing to animate, so the two do not
        // advance in the same tick.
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
    // Redoes from the replay position upwards, in the order the steps were made and without
    // animation, so tile and tools again match the m_top steps of the undo part. The saved state
    // is restored after that.
    for (int i = m_replayPosition; i < m_top; i++) {
        if (m_kinds[i] == kTileStep)
            tile->redoEditTask(true);
        else
            redoToolsStep(tools, m_kinds[i], true);
    }
    m_replayPosition = m_top;
    tile->restoreReplayState();
}
