// One rule for the undo order, in the session and in the file: each step's
// undo gives back the picture shown just before that step, whatever order
// the drawings, tile edits, moves, recolours, restackings and removals came
// in; the counts on the Undo buttons are the steps each really takes back.
//
// Sessions of the free design screen, driven through its own handlers, are
// played on a few tile types.  A model keeps the pictures the user saw:
// every step lays its picture on the ones done, Undo takes the last back
// (the picture before it must show), Redo lays it on again.  After the
// session every Ctrl+Z must give back the model's pictures in turn, also
// after a save (which shortens no history of the session).  A file holds
// the drawing as it stands, not what undoes a move, recolour, restacking or
// removal: opened again, the design's history begins above the latest of
// them, and every Ctrl+Z gives back the model's pictures from there.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandDispatcher.h"
#include "app/PaintController.h"
#include "app/ShellTestFixture.h"
#include "app/TessellationFile.h"
#include "support/DesignFileLayout.h"
#include "support/TestSupport.h"
#include "tile/TypeTestHelpers.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "tools/ToolTestHelpers.h"
#include "ui/DesignPaneSettings.h"
#include "ui/UndoOrderCounts.h"

namespace {

class UndoOrderSessions : public testing_support::ShellTest {
protected:
    void TearDown() override {
        main_tool_stack.clearTools();
        ShellTest::TearDown();
    }

    // What the user sees: the tile's outline and every tool's record.
    static std::string picture() {
        current_tile->updateTile();
        std::string s;
        const CTileGeometry& g = current_tile->m_masterTile;
        char p[40];
        for (int e = 0; e < g.numberEdges; e++)
            for (int i = 0; i < g.edgePointCount[e]; i++) {
                std::snprintf(p, sizeof p, "%.4f %.4f;", g.edges[e][i].h, g.edges[e][i].v);
                s += p;
            }
        for (int i = 0; i < main_tool_stack.getToolCount(); i++)
            s += "|" + tool_tests::writeToString([i](FILE* f) { main_tool_stack.getTool(i)->writeTool(f); });
        return s;
    }
    static void finishAnimations() {
        for (int i = 0; i < 400; i++) {
            current_tile->stepUndoAnimation();
            main_tool_stack.stepUndoAnimation();
        }
        current_tile->updateTile();
    }

    // Each letter's rectangle has a line width of its own, which no step
    // here changes: the tool is found by it wherever it moved.
    static int widthOf(char letter) { return 1 + (int)(std::string("ABCX").find(letter)); }
    static void draw(char letter) {
        const float x = 0.05f + 0.2f * (float)(widthOf(letter) - 1);
        tool_mode = 7;
        line_width = (float)widthOf(letter);
        toolCreationMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, 0.05f, 0);
        toolCreationDrag(x + 0.1f, 0.15f);
        toolCreationMouse(GLUT_LEFT_BUTTON, GLUT_UP, x + 0.1f, 0.15f, 0);
    }
    static CDrawTool* toolOf(char letter) {
        for (int i = 0; i < main_tool_stack.getToolCount(); i++)
            if ((int)main_tool_stack.getTool(i)->getLineWidth() == widthOf(letter)) return main_tool_stack.getTool(i);
        return nullptr;
    }
    // A point on the letter's outline, where a click selects it.
    static TilePoint outlinePoint(char letter) {
        CDrawTool* t = toolOf(letter);
        return TilePoint{t->getLeft() + t->getWidth() / 4, t->getTop()};
    }
    // A click in the select mode on the letter's outline selects it.
    static bool select(char letter) {
        if (!toolOf(letter)) return false;
        setToolMode(kPaintEditToolMode);
        const TilePoint p = outlinePoint(letter);
        toolEditMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, p.h, p.v, 0);
        toolEditMouse(GLUT_LEFT_BUTTON, GLUT_UP, p.h, p.v, 0);
        return main_tool_stack.getSelectedTool() == toolOf(letter);
    }
    // A drag of a key tile's vertex, the first one the tile lets go.
    static bool editTile() {
        const int before = current_tile->getEditUndoCount();
        for (int e = 0; e < current_tile->m_masterTile.numberEdges; e++) {
            const TilePoint v = current_tile->m_masterTile.edges[e][0];
            if (type_test::pressDragRelease(*current_tile, v, TilePoint{v.h + 0.02f, v.v - 0.015f}) &&
                current_tile->getEditUndoCount() > before)
                return true;
        }
        return false;
    }

    // One step of a session ("A" draw, "T" tile edit, "mA" move, "cA"
    // recolour, "RA" restack up, "dA" Delete, "u" Ctrl+Z, "r" Ctrl+Y):
    // whether it did what it says.
    static bool play(const std::string& step) {
        static int recolours = 0;
        const char what = step[0];
        const char letter = step.size() > 1 ? step[1] : 0;
        const int steps = undo_order.getTop();
        switch (what) {
            case 'T': return editTile();
            case 'u': processCommand(700); return true;
            case 'r': processCommand(701); return true;
            case 'm': {
                if (!select(letter)) return false;
                const TilePoint p = outlinePoint(letter);
                toolEditMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, p.h, p.v, 0);
                toolEditDrag(p.h, p.v + 0.06f);
                toolEditMouse(GLUT_LEFT_BUTTON, GLUT_UP, p.h, p.v + 0.06f, 0);
                return undo_order.getTop() == steps + 1;
            }
            case 'c':
                if (!select(letter)) return false;
                recolours++;
                paint_color[0] = 0.2f * (float)(recolours % 5);
                paint_color[1] = 0.9f;
                paint_color[2] = 0.1f * (float)(recolours % 7);
                processCommand(430);
                return undo_order.getTop() == steps + 1;
            case 'R':
                // The art edit screen's restacking (the free design screen
                // has no control for it), on the same order and tools.
                return select(letter) && undo_order.restackSelectedTool(main_tool_stack, true);
            case 'd': {
                if (!select(letter)) return false;
                const int before = main_tool_stack.getToolCount();
                processCommand(786);
                return main_tool_stack.getToolCount() == before - 1 && undo_order.getTop() == steps + 1;
            }
            default: {
                const int before = main_tool_stack.getToolCount();
                draw(what);
                return main_tool_stack.getToolCount() == before + 1;
            }
        }
    }

    // A step the model keeps: the picture after it, whether it was a tile
    // step or one of the drawing, and whether it changed tools already
    // drawn (a move, recolour, restacking or removal).
    struct Shown {
        std::string picture;
        bool tile;
        bool change = false;
    };

    // The counts on the buttons against the model's steps.
    static void expectCounts(const std::vector<Shown>& done, size_t redos, const char* when) {
        int tile = 0, paint = 0;
        for (size_t i = 1; i < done.size(); i++) (done[i].tile ? tile : paint)++;
        const UndoOrderCounts c = currentUndoOrderCounts();
        EXPECT_EQ(c.undoCount, (int)done.size() - 1) << when;
        EXPECT_EQ(c.redoCount, (int)redos) << when;
        EXPECT_EQ(c.tileUndoCount, tile) << when;
        EXPECT_EQ(c.paintUndoCount, paint) << when;
    }
    // Every Ctrl+Z in turn gives back the model's pictures, the last first;
    // then there is nothing more to undo, and a further Ctrl+Z changes nothing.
    static void expectUndoesGiveBack(const std::vector<Shown>& done, const char* when) {
        ASSERT_EQ(picture(), done.back().picture) << when;
        for (size_t k = done.size() - 1; k > 0; k--) {
            processCommand(700);
            finishAnimations();
            ASSERT_EQ(picture(), done[k - 1].picture) << when << ": Ctrl+Z " << done.size() - k;
        }
        EXPECT_EQ(currentUndoOrderCounts().undoCount, 0) << when;
        processCommand(700);
        finishAnimations();
        EXPECT_EQ(picture(), done.front().picture) << when;
    }
    // "Undo Paint" pressed as often as its count says: each press takes a
    // step of the drawing back, then the button has none.
    static void expectUndoPaintCountIsWhatItTakes(const char* when) {
        const int count = currentUndoOrderCounts().paintUndoCount;
        for (int i = 0; i < count; i++) {
            const std::string before = picture();
            processCommand(709);
            finishAnimations();
            EXPECT_NE(picture(), before) << when << ": Undo Paint " << i + 1 << " of " << count;
        }
        EXPECT_EQ(currentUndoOrderCounts().paintUndoCount, 0) << when;
    }

    static bool reopen(const std::string& path) {
        main_tool_stack.clearTools();
        undo_order.clearUndoStack();
        if (!readTessellationFile(path.c_str(), current_tile, main_tool_stack, undo_order, nullptr)) return false;
        current_tile->updateTile();
        return true;
    }
};

TEST_F(UndoOrderSessions, EveryUndoGivesBackThePictureBeforeItsStepInTheSessionAndReadBack) {
    const std::vector<std::string> sessions = {
        // Found by a session fuzzer: a removal of a tool drawn before a
        // tile edit, with another drawn after it.
        "A T B dA", "A B T dA", "X A T B dA", "T A B dA", "A T B C dA",
        // A recolour between two tile edits.
        "A T cA B T",
        // Moves, restackings, removals, undos and redos among tile edits.
        "A B mA T", "A T mA u u", "A B RA T dB", "A T dA u r", "A B T RA u r",
        "T A mA cA dA", "A B dA T u u", "A dA u T", "A B dB dA u", "A T B RA mB dA",
        // Steps after the latest change, which a file keeps; changes undone.
        "A T mA B T", "A B cB T A", "T A B RA T C u", "A mA u T B", "A T dA u r B T",
        "A B mA cB u u T", "T A T mA T B dB u",
    };
    // One session on one type; a failure ends that session only.
    auto run = [](int type, const std::string& session) {
        ASSERT_TRUE(setTileType(type));
        current_tile->updateTile();
        std::vector<Shown> done{{picture(), false, false}}, undone;
        std::istringstream steps(session);
        std::string step;
        while (steps >> step) {
            ASSERT_TRUE(play(step)) << "step " << step << " did not do what it says";
            finishAnimations();
            if (step == "u") {
                ASSERT_GT(done.size(), 1u);
                undone.push_back(done.back());
                done.pop_back();
            } else if (step == "r") {
                ASSERT_FALSE(undone.empty());
                done.push_back(undone.back());
                undone.pop_back();
            } else {
                done.push_back({picture(), step == "T", std::string("mcRd").find(step[0]) != std::string::npos});
                // A new step ends what its own history (the tile's, or the
                // drawing's) could redo; the other's stays.
                std::vector<Shown> kept;
                for (const Shown& u : undone)
                    if (u.tile != done.back().tile) kept.push_back(u);
                undone.swap(kept);
            }
            ASSERT_EQ(picture(), done.back().picture) << "after " << step;
        }
        expectCounts(done, undone.size(), "in the session");

        const std::string path = testing_support::tempPath("undo_session.txt");
        ASSERT_EQ(writeTessellationFile(current_tile, main_tool_stack, undo_order, path.c_str(), nullptr), 1);
        ASSERT_EQ(testing_support::designLayoutFault(testing_support::readWholeFile(path)), "");
        expectUndoesGiveBack(done, "in the session");

        // The file's history: the steps above the latest change.
        std::vector<Shown> kept(done.begin(), done.end());
        for (size_t k = done.size(); k-- > 1;)
            if (done[k].change) {
                kept.assign(done.begin() + (long)k, done.end());
                break;
            }
        ASSERT_TRUE(reopen(path));
        expectCounts(kept, 0, "read back");
        expectUndoesGiveBack(kept, "read back");

        ASSERT_TRUE(reopen(path));
        expectUndoPaintCountIsWhatItTakes("read back");
        std::remove(path.c_str());
    };
    for (int type : {3060, 4040, 6010})
        for (const std::string& session : sessions) {
            SCOPED_TRACE("type " + std::to_string(type) + ": " + session);
            run(type, session);
        }
}

}  // namespace
