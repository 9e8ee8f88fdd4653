// A tool taken out of the drawing for good (a fill path another replaces,
// the backdrop a show laid under the art) goes as though it had never been
// made: every other step stays, the drawing's changes moved to the places
// without it.  Sessions of drawings, moves, recolours, restackings,
// removals, undos and redos around a fill path are played on one undo
// order and drawing; the path is taken out; then every Redo and every
// Undo must give back the pictures the session showed, without the path,
// each step that only concerned the path gone with it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CUndoStack.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "tools/FillPathTools.h"
#include "tools/ShapeTools.h"
#include "tools/ToolFactory.h"
#include "tools/ToolTestHelpers.h"

namespace {

const float kInk[3] = {0.2f, 0.3f, 0.4f};

struct Design {
    CUndoStack order;
    CToolStack tools;

    // The tools' records, bottom first; those of fill paths left out when
    // asked.
    std::string picture(bool withPaths = true) const {
        std::string s;
        for (int i = 0; i < tools.getToolCount(); i++) {
            CDrawTool* t = tools.getTool(i);
            if (!withPaths && t->getType() == kFillPathToolType) continue;
            s += "|" + tool_tests::writeToString([t](FILE* f) { t->writeTool(f); });
        }
        return s;
    }
    // The rectangle of a letter has a width of its own.
    int placeOf(char letter) const {
        if (letter == 'F') return placeOfPath();
        for (int i = 0; i < tools.getToolCount(); i++)
            if (tools.getTool(i)->getType() != kFillPathToolType &&
                (int)tools.getTool(i)->getLineWidth() == 1 + (letter - 'A'))
                return i;
        return -1;
    }
    int placeOfPath() const {
        for (int i = 0; i < tools.getToolCount(); i++)
            if (tools.getTool(i)->getType() == kFillPathToolType) return i;
        return -1;
    }
    bool undo() {
        const int kind = order.popUndoKind();
        if (kind == CUndoOrder::kToolChangeStep) return tools.undoToolChange();
        return kind == CUndoOrder::kPaintStep && tools.undoTool(true);
    }
    bool redo() {
        if (!order.canRedo()) return false;
        const int kind = order.takeRedoKind();
        if (kind == CUndoOrder::kToolChangeStep) return tools.redoToolChange();
        return kind == CUndoOrder::kPaintStep && tools.redoTool(true);
    }
    // One step in letters: "A" a rectangle drawn, "F" a fill path made,
    // "mA" A moved, "cA" A recoloured, "sA" A restacked up a place, "SA"
    // down ("sF", "SF" the path), "dA" A removed, "u" Undo, "r" Redo.
    // Whether it did what it says.
    bool play(const std::string& step) {
        const char what = step[0];
        const int at = step.size() > 1 ? placeOf(step[1]) : -1;
        switch (what) {
            case 'u': return undo();
            case 'r': return redo();
            case 'F': {
                auto* path = new fillPathTool(0.1f, 0.1f, kInk, 1, false, false);
                const TilePoint points[3] = {{0.1f, 0.1f}, {0.5f, 0.12f}, {0.2f, 0.4f}};
                path->setPoints(3, false, points, 0);
                tools.pushTool(path);
                order.pushUndoKind(CUndoOrder::kPaintStep);
                return true;
            }
            case 'm':
            case 'c': {
                if (at < 0) return false;
                tools.beginToolChange(at);
                if (what == 'm') {
                    tools.getTool(at)->translate(0.01f, 0.02f);
                } else {
                    const float red[3] = {0.9f, 0.1f, (float)order.getTop() / 100};
                    tools.getTool(at)->setFillColor(red);
                }
                if (!tools.endToolChange()) return false;
                order.pushUndoKind(CUndoOrder::kToolChangeStep);
                return true;
            }
            case 's':
            case 'S':
                tools.setSelectedIndex(at);
                return at >= 0 && order.restackSelectedTool(tools, what == 's');
            case 'd':
                tools.setSelectedIndex(at);
                return at >= 0 && order.removeSelectedTool(tools);
            default: {
                const float x = 0.1f * (float)(what - 'A');
                auto* r = new filledRectTool(x, 0.2f, kInk, (float)(1 + (what - 'A')), false, false);
                r->setP2(x + 0.05f, 0.3f);
                tools.pushTool(r);
                order.pushUndoKind(CUndoOrder::kPaintStep);
                return true;
            }
        }
    }
};

// Drops every picture equal to the one before it.
std::vector<std::string> distinct(const std::vector<std::string>& pictures) {
    std::vector<std::string> out;
    for (const std::string& p : pictures)
        if (out.empty() || out.back() != p) out.push_back(p);
    return out;
}

}  // namespace

TEST(ToolTakenOut, EveryOtherStepUndoesAndRedoesToThePicturesShownWithoutIt) {
    const char* const sessions[] = {
        "A F B",
        "A B F mA cB",
        "A F B mB cA dA",
        "F A B sA mB",
        "A B F SF mB",
        "A F sA mA",
        "A F SF sF cA",
        "A F B dA mB u",
        "A F B mA dB u u",
        "A B F C dB mC u u u",
        "A F B C sB mC dA u r",
        "A F B mA u u",
        "A F B mB u u r",
        "C A F sC sC cA mC",
        "A F B SB SB dA mB u",
        "A F B dF u",
        "A F B dF u mA u",
    };
    for (const char* session : sessions) {
        SCOPED_TRACE(session);
        Design d;
        // The pictures shown, without the path: those the steps done left,
        // and those the steps undone left, the next to redo last.
        std::vector<std::string> done{d.picture(false)}, undone;
        std::istringstream steps(session);
        for (std::string step; steps >> step;) {
            ASSERT_TRUE(d.play(step)) << step;
            if (step == "u") {
                undone.push_back(done.back());
                done.pop_back();
            } else if (step == "r") {
                done.push_back(undone.back());
                undone.pop_back();
            } else {
                done.push_back(d.picture(false));
                undone.clear();
            }
            ASSERT_EQ(d.picture(false), done.back()) << "after " << step;
        }
        const int path = d.placeOfPath();
        ASSERT_GE(path, 0);
        delete d.order.takeToolOutForGood(d.tools, path);
        ASSERT_EQ(d.placeOfPath(), -1);
        ASSERT_EQ(d.picture(), done.back()) << "only the path went";

        // Each step that only concerned the path shows nothing any more,
        // and is gone; every other step is still there to undo or redo.
        std::vector<std::string> timeline = done;
        timeline.insert(timeline.end(), undone.rbegin(), undone.rend());
        const std::vector<std::string> pictures = distinct(timeline);
        const size_t now = distinct(done).size() - 1;
        EXPECT_EQ(d.order.getTop(), (int)now);
        EXPECT_EQ(d.order.getRedoTop(), (int)pictures.size() - 1);
        for (size_t i = now + 1; i < pictures.size(); i++) {
            ASSERT_TRUE(d.redo()) << "redo to picture " << i;
            ASSERT_EQ(d.picture(), pictures[i]) << "redo to picture " << i;
        }
        for (size_t i = pictures.size() - 1; i > 0; i--) {
            ASSERT_TRUE(d.undo()) << "undo to picture " << i - 1;
            ASSERT_EQ(d.picture(), pictures[i - 1]) << "undo to picture " << i - 1;
        }
        EXPECT_FALSE(d.undo());
    }
}
