// The tools' history in the tessellation file: what a file keeps of the
// steps of the drawing, and the changes (moves, resizes, recolours,
// restackings, removals, with the tools on their far side) that files of
// version 27, written by an earlier version of the program, hold, so that
// such a design read back undoes them as the session did.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/CScopedCLocale.h"
#include "base/FileHelpers.h"
#include "tile/CUndoOrder.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "tools/FigureTools.h"
#include "tools/ToolFactory.h"

namespace {

// Changes a section may hold: as many as an undo order has steps.
const int kMaxChangesInFile = 2000;
// The kinds of change a section holds.
enum { kReplaceInFile = 1, kRestackInFile = 2, kRemovalInFile = 3 };

}  // namespace

int CToolStack::heldToolCount() const {
    int held = 0;
    for (int i = 0; i < m_changeTop; i++) held += m_changes[(size_t)i].removal ? 1 : 0;
    return held;
}

std::vector<CToolStack::StepInFile> CToolStack::walkHistoryBack(const std::vector<int>& steps,
                                                                 std::string* why) const {
    std::vector<StepInFile> out(steps.size());
    // The live tools at each point of the walk: whether a file gives each
    // back, and the place of its record in a file of the drawing as it
    // stands (-1 for a tool no longer there, or one files leave out).
    struct Live {
        bool restored;
        int record;
    };
    std::vector<Live> live;
    for (int i = 0, written = 0; i < m_count; i++)
        live.push_back({isRestoredFromFiles(m_toolStack[i]), isLeftOutOfFiles(m_toolStack[i]) ? -1 : written++});
    auto stop = [&](size_t k, const std::string& reason) {
        if (why && why->empty()) *why = "step " + std::to_string(k + 1) + " of the drawing's " +
                                         std::to_string(steps.size()) + ": " + reason;
    };
    int change = m_changeTop - 1;
    for (size_t k = steps.size(); k-- > 0;) {
        StepInFile& step = out[k];
        if (steps[k] == CUndoOrder::kPaintStep) {
            if (live.empty()) return stop(k, "a drawing step without a tool"), out;
            step.fate = live.back().restored ? StepFate::kKept : StepFate::kLeftOut;
            step.record = live.back().record;
            live.pop_back();
            continue;
        }
        if (steps[k] != CUndoOrder::kToolChangeStep || change < 0)
            return stop(k, "a change step without its change"), out;
        const ToolChange& c = m_changes[(size_t)change--];
        const int n = (int)live.size();
        bool valid = c.removal ? c.other && c.index >= 0 && c.index <= n
                               : c.index >= 0 && c.index < n &&
                                     (c.other || (c.swapWith >= 0 && c.swapWith < n && c.swapWith != c.index));
        for (const auto& also : c.alsoExchanged)
            valid = valid && also.second && also.first >= 0 && also.first < n &&
                    (c.removal || also.first != c.index || !c.other);
        if (!valid) return stop(k, "a change of places the drawing does not hold then"), out;
        // Whether the tools the change is about come back from a file.
        bool mainKept = true, mainGone = true, alsoKept = true;
        if (c.removal) {
            mainKept = isRestoredFromFiles(c.other);
            mainGone = !mainKept;
        } else if (c.other) {
            mainKept = live[(size_t)c.index].restored && isRestoredFromFiles(c.other);
            mainGone = !live[(size_t)c.index].restored;
        } else {
            mainKept = live[(size_t)c.index].restored && live[(size_t)c.swapWith].restored;
            mainGone = !mainKept;
        }
        for (const auto& also : c.alsoExchanged)
            alsoKept = alsoKept && live[(size_t)also.first].restored && isRestoredFromFiles(also.second);
        if (mainGone && c.alsoExchanged.empty()) {
            // Only tools a file does not give back: without them the step
            // shows nothing new.
            step.fate = StepFate::kLeftOut;
        } else if (mainKept && alsoKept) {
            // A change a file holds nothing to undo: the walk goes on
            // below it only to check what a file of an earlier version
            // (which held the changes) brings.
            step.fate = StepFate::kNotRestorable;
        } else {
            return stop(k, "a change of tools a file does not give back"), out;
        }
        // The tools as they were before the change.
        if (c.removal)
            live.insert(live.begin() + c.index, Live{isRestoredFromFiles(c.other), -1});
        else if (!c.other)
            std::swap(live[(size_t)c.index], live[(size_t)c.swapWith]);
    }
    if (why && why->empty()) {
        if (change >= 0)
            *why = std::to_string(change + 1) + " changes of the drawing have no step";
        else if (m_count + heldToolCount() > kMaxTools)
            *why = "the drawing holds more than " + std::to_string(kMaxTools) + " tools";
    }
    return out;
}

std::vector<CToolStack::StepInFile> CToolStack::historyForFile(const std::vector<int>& steps) const {
    return walkHistoryBack(steps, nullptr);
}

std::vector<bool> CToolStack::recordsPassedOver() const {
    std::vector<bool> passedOver;
    for (int i = 0; i < m_count; i++)
        if (!isLeftOutOfFiles(m_toolStack[i])) passedOver.push_back(!isRestoredFromFiles(m_toolStack[i]));
    return passedOver;
}

bool CToolStack::historyFits(const std::vector<int>& steps, std::string& why) const {
    why.clear();
    walkHistoryBack(steps, &why);
    return why.empty();
}

namespace {

// The change's tools, while they are read (freed unless handed over).
struct ChangeBeingRead {
    int kind = 0, index = 0, swapWith = -1;
    std::unique_ptr<CDrawTool> tool;
    std::vector<std::pair<int, std::unique_ptr<CDrawTool>>> also;
};

}  // namespace

bool CToolStack::readToolChanges(FILE* file, int version) {
    m_readError[0] = '\0';
    clearToolReadError();
    const CScopedCLocale cLocale;
    auto refuse = [&](const std::string& why) {
        std::snprintf(m_readError, sizeof m_readError, "%s", why.c_str());
        return false;
    };
    int n = 0;
    if (std::fscanf(file, "%d", &n) != 1) return refuse("the drawing's changes are missing");
    if (n < 0 || n > kMaxChangesInFile)
        return refuse("the drawing holds " + std::to_string(n) + " changes (0 to " +
                      std::to_string(kMaxChangesInFile) + " are possible)");
    skipLine(file);
    std::vector<ChangeBeingRead> read((size_t)n);
    for (int i = 0; i < n; i++) {
        ChangeBeingRead& c = read[(size_t)i];
        const std::string which = "change " + std::to_string(i + 1) + " of " + std::to_string(n);
        int fills = 0;
        if (std::fscanf(file, "%d %d %d %d", &c.kind, &c.index, &c.swapWith, &fills) != 4)
            return refuse(which + " is cut short");
        skipLine(file);
        if (c.kind < kReplaceInFile || c.kind > kRemovalInFile || c.index < 0 ||
            c.index >= kMaxTools || (c.kind == kRestackInFile) != (c.swapWith >= 0) ||
            c.swapWith >= kMaxTools || fills < 0 || fills > kMaxTools)
            return refuse(which + " is damaged");
        auto readTool = [&](std::unique_ptr<CDrawTool>& into) {
            bool skipped = false;
            into.reset(readToolRecord(file, version, &skipped));
            return into != nullptr;
        };
        if (c.kind != kRestackInFile && !readTool(c.tool))
            return refuse(which + ": " + (toolReadError()[0] ? toolReadError() : "a tool that is not restored"));
        for (int j = 0; j < fills; j++) {
            int place = -1;
            if (std::fscanf(file, "%d", &place) != 1 || place < 0 || place >= kMaxTools)
                return refuse(which + ": a fill's place is damaged");
            skipLine(file);
            std::unique_ptr<CDrawTool> fill;
            if (!readTool(fill))
                return refuse(which + ": " + (toolReadError()[0] ? toolReadError() : "a tool that is not restored"));
            c.also.emplace_back(place, std::move(fill));
        }
    }
    clearToolChanges();
    for (ChangeBeingRead& r : read) {
        ToolChange c{r.index, r.swapWith, r.tool.release(), {}};
        c.removal = r.kind == kRemovalInFile;
        for (auto& also : r.also) c.alsoExchanged.emplace_back(also.first, also.second.release());
        m_changes.push_back(c);
    }
    m_changeTop = (int)m_changes.size();
    return true;
}

void CToolStack::moveContentsFrom(CToolStack& other) {
    if (&other == this) return;
    stopToolReplay();
    clearTools();
    std::copy(other.m_toolStack, other.m_toolStack + other.m_total, m_toolStack);
    m_count = other.m_count;
    m_total = other.m_total;
    m_undoPosition = (float)m_count;
    m_changes.swap(other.m_changes);
    m_changeTop = other.m_changeTop;
    std::fill(other.m_toolStack, other.m_toolStack + other.m_total, nullptr);
    other.m_count = other.m_total = 0;
    other.m_undoPosition = 0;
    other.m_changes.clear();
    other.m_changeTop = 0;
    other.m_selected = -1;
}
