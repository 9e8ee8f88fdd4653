// The design screen's paint commands: one undo order over tile edits and
// paint steps, the paint tools following the tile, and the clipboard paste.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "app/CommandDispatcher.h"
#include "app/TessellationFile.h"
#include "app/DesignReopen.h"
#include "app/ShellTestFixture.h"
#include "platform/Clipboard.h"
#include "platform/ClipboardDib.h"
#include "tile/TypeTestHelpers.h"
#include "tools/CToolStack.h"
#include "app/PaintController.h"
#include "tools/ToolTestHelpers.h"
#include "tools/bitmapTool.h"
#include "tools/ClosedShapeTools.h"
#include "tools/InteriorTracePoly.h"
#include "tools/polyLineTool.h"
#include "ui/DesignPaneSettings.h"
#include "support/TestSupport.h"

using platform::ScriptedClipboard;
using tool_tests::BoxTool;

namespace {

class PaintCommands : public testing_support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        platform::DialogScript::setRealClipboard(false);
        ScriptedClipboard::clear();
        ASSERT_TRUE(setTileType(4040));
        current_tile->updateTile();
    }
    void TearDown() override {
        ScriptedClipboard::clear();
        clearPaintTools();
        ShellTest::TearDown();
    }
    static void putRedPicture(int w, int h) {
        std::vector<uint8_t> p((size_t)w * h * 4, 0);
        for (size_t i = 2; i < p.size(); i += 4) p[i] = 255;
        std::vector<uint8_t> dib;
        ASSERT_TRUE(platform::encodeDib24(w, h, p.data(), dib));
        ScriptedClipboard::setDib(dib);
    }
    static void finishAnimations() {
        for (int i = 0; i < 200; i++) {
            current_tile->stepUndoAnimation();
            main_tool_stack.stepUndoAnimation();
        }
        current_tile->updateTile();
    }
    // What the user sees: the tools' records and the tile's edits.
    static std::string shownState() {
        std::string s = std::to_string(current_tile->getEditUndoCount());
        for (int i = 0; i < main_tool_stack.getToolCount(); i++)
            s += "|" + tool_tests::writeToString([i](FILE* f) { main_tool_stack.getTool(i)->writeTool(f); });
        return s;
    }
    // A rectangle drawn by pressing at (x, y) and dragging 0.1 up and right.
    static void drawRect(float x, float y) {
        tool_mode = 7;
        toolCreationMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y, 0);
        toolCreationDrag(x + 0.1f, y + 0.1f);
        toolCreationMouse(GLUT_LEFT_BUTTON, GLUT_UP, x + 0.1f, y + 0.1f, 0);
    }
    // In the select mode: a click on a tool's outline at (x, y) selects it,
    // a drag from there to (toX, toY) moves it.
    static void moveByOutline(float x, float y, float toX, float toY) {
        setToolMode(kPaintEditToolMode);
        ASSERT_TRUE(toolEditMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y, 0));
        toolEditMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y, 0);
        ASSERT_TRUE(toolEditMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y, 0));
        toolEditDrag(toX, toY);
        toolEditMouse(GLUT_LEFT_BUTTON, GLUT_UP, toX, toY, 0);
    }
    // Every Undo the order holds, each giving back a picture of `seen`
    // (oldest first, the open design's last), each further back.
    static void expectEveryUndoGoesBackToAPictureSeen(const std::vector<std::string>& seen) {
        size_t at = seen.size() - 1;
        const int steps = undo_order.getTop();
        for (int i = 0; i < steps; i++) {
            processCommand(700);
            finishAnimations();
            const std::string now = shownState();
            size_t k = at;
            while (k > 0 && seen[k - 1] != now) k--;
            ASSERT_GT(k, 0u) << "undo " << i + 1 << " of " << steps << " shows a picture never seen";
            at = k - 1;
        }
    }
};

}  // namespace

TEST_F(PaintCommands, PasteThenUndoAndRedoInTheOrderTheStepsWereMade) {
    ASSERT_TRUE(type_test::pressDragRelease(*current_tile, TilePoint{0.65f, 0.35f},
                                            TilePoint{0.72f, 0.28f}));
    ASSERT_EQ(undo_order.getTop(), 1);
    // Nothing on the clipboard: nothing pasted, nothing recorded.
    testing::internal::CaptureStdout();
    processCommand(781);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(main_tool_stack.isEmpty());
    EXPECT_EQ(undo_order.getTop(), 1);

    putRedPicture(64, 64);
    tool_mode = kSharpPointToolMode;
    processCommand(781);
    ASSERT_EQ(main_tool_stack.getToolCount(), 1);
    auto* picture = static_cast<bitmapTool*>(main_tool_stack.getTool(0));
    EXPECT_EQ(picture->getPixelWidth(), 64);
    EXPECT_FLOAT_EQ(picture->getX1(), 0.0f);
    EXPECT_FLOAT_EQ(picture->getY1(), 1.0f);
    EXPECT_EQ(undo_order.kindAt(1), CUndoStack::kPaintStep);
    EXPECT_EQ(tool_mode, kPaintEditToolMode);  // the picture is edited in the select mode

    processCommand(700);  // the picture goes, animated
    EXPECT_EQ(main_tool_stack.getToolCount(), 0);
    EXPECT_TRUE(main_tool_stack.isUndoAnimating());
    EXPECT_EQ(current_tile->getEditUndoCount(), 1);
    finishAnimations();
    processCommand(700);  // then the drag
    finishAnimations();
    EXPECT_EQ(current_tile->getEditUndoCount(), 0);
    processCommand(701);
    finishAnimations();
    EXPECT_EQ(current_tile->getEditUndoCount(), 1);
    EXPECT_EQ(main_tool_stack.getToolCount(), 0);
    processCommand(701);
    EXPECT_EQ(main_tool_stack.getToolCount(), 1);

    // Undo Paint reaches past a later tile step.
    ASSERT_TRUE(type_test::pressDragRelease(*current_tile, TilePoint{0.35f, 0.35f},
                                            TilePoint{0.3f, 0.3f}));
    processCommand(709);
    EXPECT_EQ(main_tool_stack.getToolCount(), 0);
    EXPECT_EQ(current_tile->getEditUndoCount(), 2);
    processCommand(710);
    EXPECT_EQ(main_tool_stack.getToolCount(), 1);
}

TEST_F(PaintCommands, CutRemovesAToolThatCameWithoutAPaintStepAsAStepOfItsOwn) {
    // A tool pushed without a paint step, as an imported picture is.
    BoxTool* tool = new BoxTool(0.1f, 0.2f, 0.2f, 0.1f);
    main_tool_stack.pushTool(tool);
    main_tool_stack.pushTool(new BoxTool(0.3f, 0.4f, 0.4f, 0.3f));
    undo_order.pushUndoKind(CUndoStack::kPaintStep);  // only the second has one
    main_tool_stack.setSelectedIndex(0);
    processCommand(786);
    EXPECT_EQ(main_tool_stack.getToolCount(), 1);
    EXPECT_EQ(main_tool_stack.getTool(1), nullptr);
    EXPECT_NE(main_tool_stack.getTool(0), tool);  // the cut tool went, not the other
    EXPECT_EQ(undo_order.getTop(), 2);
    // Undo brings the cut tool back at its place, Redo takes it again.
    processCommand(700);
    ASSERT_EQ(main_tool_stack.getToolCount(), 2);
    EXPECT_EQ(main_tool_stack.getTool(0), tool);
    processCommand(701);
    EXPECT_EQ(main_tool_stack.getToolCount(), 1);
    // Outside the design screen Cut does nothing.
    screen_mode = kScreenManagerMode;
    main_tool_stack.setSelectedIndex(0);
    processCommand(786);
    EXPECT_EQ(main_tool_stack.getToolCount(), 1);
}

TEST_F(PaintCommands, GroupingRebuildsTheUndoOrder) {
    for (int i = 0; i < 3; i++) {
        main_tool_stack.pushTool(new BoxTool(0.1f * i, 0.2f, 0.1f * i + 0.05f, 0.1f));
        undo_order.pushUndoKind(CUndoStack::kPaintStep);
    }
    ASSERT_TRUE(type_test::pressDragRelease(*current_tile, TilePoint{0.65f, 0.35f},
                                            TilePoint{0.72f, 0.28f}));
    ASSERT_EQ(undo_order.getTop(), 4);
    ASSERT_TRUE(groupPaintTools());
    // One tool now: one paint step, after the tile's.
    EXPECT_EQ(undo_order.getTop(), 2);
    EXPECT_EQ(undo_order.kindAt(0), CUndoStack::kTileStep);
    EXPECT_EQ(undo_order.kindAt(1), CUndoStack::kPaintStep);
    ASSERT_TRUE(ungroupPaintTool());
    EXPECT_EQ(undo_order.countUndoOfKind(CUndoStack::kPaintStep), 3);
    // Every paint step undoes a tool.
    for (int i = 0; i < 3; i++) EXPECT_TRUE(main_tool_stack.undoTool(true));
}

TEST_F(PaintCommands, ToolsFollowTheTileAndANewTileFreesThem) {
    BoxTool* tool = new BoxTool(0.4f, 0.6f, 0.5f, 0.5f);
    main_tool_stack.pushTool(tool);
    processCommand(261);  // mirrored in a horizontal line through copy 0's centre
    EXPECT_NEAR(tool->getY1(), 0.4f, 1e-5);
    processCommand(251);  // scaled by 0.6
    EXPECT_NEAR(tool->getX2() - tool->getX1(), 0.06f, 1e-5);
    undo_order.pushUndoKind(CUndoStack::kPaintStep);
    ASSERT_TRUE(setTileType(4040));
    EXPECT_TRUE(main_tool_stack.isEmpty());
    EXPECT_TRUE(undo_order.isEmpty());
}

TEST_F(PaintCommands, StopAllEndsToolReplayAndHistoryReplay) {
    main_tool_stack.pushTool(new BoxTool(0.1f, 0.2f, 0.2f, 0.1f));
    undo_order.pushUndoKind(CUndoStack::kPaintStep);
    processCommand(505);
    EXPECT_TRUE(main_tool_stack.isReplaying());
    processCommand(512);
    EXPECT_TRUE(undo_order.isReplaying());
    processCommand(510);
    EXPECT_FALSE(main_tool_stack.isReplaying());
    EXPECT_FALSE(undo_order.isReplaying());
    EXPECT_EQ(main_tool_stack.getToolCount(), 1);
    // 513 undoes everything at once, 512 then puts it all back.
    processCommand(513);
    EXPECT_EQ(main_tool_stack.getToolCount(), 0);
    processCommand(512);
    EXPECT_EQ(main_tool_stack.getToolCount(), 1);
    // 517 plays the drawing once forward.
    processCommand(517);
    EXPECT_TRUE(main_tool_stack.isReplaying());
    EXPECT_FLOAT_EQ(main_tool_stack.getReplayPosition(), 0.0f);
    processCommand(510);
}

TEST_F(PaintCommands, AGrabbedMoveAndARecolourAreStepsThatUndoTakesBackOneByOne) {
    const float black[3] = {0, 0, 0}, red[3] = {1, 0, 0};
    CDrawTool* rect = new strokeFillRectTool(0.3f, 0.3f, true, true, black, red, 1, false, false);
    rect->dragTo(0.5f, 0.5f);
    main_tool_stack.pushTool(rect);
    undo_order.pushUndoKind(CUndoStack::kPaintStep);
    main_tool_stack.setSelectedIndex(0);
    rect->select();
    static_cast<polyLineTool*>(rect)->buildRenderPoints();
    rect->updateBoundingBox();
    auto record = [] {
        return tool_tests::writeToString([](FILE* f) { main_tool_stack.getTool(0)->writeTool(f); });
    };
    const std::string placed = record();
    EXPECT_TRUE(toolEditMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 0.4f, 0.4f, 0));
    toolEditDrag(0.45f, 0.5f);
    toolEditMouse(GLUT_LEFT_BUTTON, GLUT_UP, 0.45f, 0.5f, 0);
    const std::string moved = record();
    ASSERT_NE(moved, placed);
    setToolMode(kPaintEditToolMode);
    main_tool_stack.getTool(0)->select();
    main_tool_stack.setSelectedIndex(0);
    const float saved[3] = {paint_color[0], paint_color[1], paint_color[2]};
    paint_color[0] = 0, paint_color[1] = 0, paint_color[2] = 1;
    ASSERT_TRUE(applyColorToSelectedTool());
    paint_color[0] = saved[0], paint_color[1] = saved[1], paint_color[2] = saved[2];
    const std::string recoloured = record();
    ASSERT_NE(recoloured, moved);
    EXPECT_EQ(undo_order.countUndoOfKind(CUndoStack::kToolChangeStep), 2);
    // Undo: the colour, then the place, and only then the tool itself.
    const std::string expected[] = {moved, placed};
    for (const std::string& e : expected) {
        processCommand(700);
        ASSERT_EQ(main_tool_stack.getToolCount(), 1);
        EXPECT_EQ(record(), e);
    }
    processCommand(700);
    EXPECT_EQ(main_tool_stack.getToolCount(), 0);
    for (int i = 0; i < 3; i++) processCommand(701);
    ASSERT_EQ(main_tool_stack.getToolCount(), 1);
    EXPECT_EQ(record(), recoloured);
}

TEST_F(PaintCommands, AfterSavingAndOpeningEveryUndoGivesBackAPictureTheUserSaw) {
    // What the user saw: the tools' records and the tile's edits at each step.
    const auto state = shownState;
    std::vector<std::string> seen{state()};
    drawRect(0.3f, 0.3f);  // A
    seen.push_back(state());
    setToolMode(kPaintEditToolMode);
    main_tool_stack.setSelectedIndex(0);
    main_tool_stack.getTool(0)->select();
    const float saved[3] = {paint_color[0], paint_color[1], paint_color[2]};
    paint_color[0] = 0, paint_color[1] = 0, paint_color[2] = 1;
    ASSERT_TRUE(applyColorToSelectedTool());  // A recoloured
    paint_color[0] = saved[0], paint_color[1] = saved[1], paint_color[2] = saved[2];
    seen.push_back(state());
    drawRect(0.6f, 0.6f);  // B
    seen.push_back(state());
    // A click on A's outline selects it, a drag from there moves it.
    moveByOutline(0.325f, 0.3f, 0.275f, 0.4f);
    ASSERT_FALSE(HasFatalFailure());
    seen.push_back(state());
    drawRect(0.45f, 0.2f);  // C
    seen.push_back(state());
    ASSERT_TRUE(type_test::pressDragRelease(*current_tile, TilePoint{0.65f, 0.35f},
                                            TilePoint{0.72f, 0.28f}));
    seen.push_back(state());
    ASSERT_EQ(main_tool_stack.getToolCount(), 3);
    ASSERT_EQ(undo_order.getTop(), 6);
    ASSERT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), seen.size());

    ASSERT_TRUE(saveAndReopenDesign("reopened_changes.txt"));
    ASSERT_EQ(state(), seen.back());
    // Each Undo goes back to a picture shown earlier, each further back.
    EXPECT_GE(undo_order.getTop(), 2);  // the tile edit and the last rectangle at least
    expectEveryUndoGoesBackToAPictureSeen(seen);
}

TEST_F(PaintCommands, AfterARemovalSavedAndOpenedEveryUndoGivesBackAPictureTheUserSaw) {
    // Delete takes the selected tool away as a step of its own; the tools
    // above it move down a place.  movedAfter: the bottom tool is moved
    // (dragged by its outline) once that many tools are drawn.  undos,
    // redos: Ctrl+Z then Ctrl+Y pressed after the removal, before saving
    // (the pictures they show are seen too); then one more tool is drawn.
    // The opened design keeps every step the session could undo above the
    // latest move or removal, which a file cannot undo.
    const struct {
        const char* what;
        int tools, movedAfter, removed, undos, redos;
        int undoable;  // the steps the opened design can undo
    } cases[] = {
        {"three tools, the middle one removed", 3, 0, 1, 0, 0, 1},
        {"three tools, the bottom one removed", 3, 0, 0, 0, 0, 1},
        {"four tools, the second removed", 4, 0, 1, 0, 0, 1},
        {"four tools, the third removed", 4, 0, 2, 0, 0, 1},
        {"four tools, the second removed, then one Undo", 4, 0, 1, 1, 0, 5},
        {"four tools, the second removed, then one Undo and one Redo", 4, 0, 1, 1, 1, 1},
        {"the bottom tool moved after two of three, then the top one removed", 3, 2, 2, 0, 0, 1},
        {"the bottom tool moved after two of three, then the top one removed and Undo", 3, 2, 2, 1, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearPaintTools();
        undo_order.clearUndoStack();
        std::vector<std::string> seen{shownState()};
        for (int i = 0; i < c.tools; i++) {
            drawRect(0.1f + 0.2f * (float)i, 0.3f);
            seen.push_back(shownState());
            if (i + 1 != c.movedAfter) continue;
            moveByOutline(0.125f, 0.3f, 0.125f, 0.22f);
            ASSERT_FALSE(HasFatalFailure());
            seen.push_back(shownState());
            ASSERT_EQ(undo_order.countUndoOfKind(CUndoStack::kToolChangeStep), 1);
        }
        setToolMode(kPaintEditToolMode);
        main_tool_stack.setSelectedIndex(c.removed);
        processCommand(786);
        seen.push_back(shownState());
        ASSERT_EQ(main_tool_stack.getToolCount(), c.tools - 1);
        for (int i = 0; i < c.undos + c.redos; i++) {
            processCommand(i < c.undos ? 700 : 701);
            finishAnimations();
            seen.push_back(shownState());
        }
        drawRect(0.1f + 0.2f * (float)c.tools, 0.5f);
        seen.push_back(shownState());
        // A removal of the tool drawn after a move gives back that picture,
        // and a Redo the one before the Undo.
        for (size_t i = 1; i < seen.size(); i++) ASSERT_NE(seen[i - 1], seen[i]) << "step " << i;

        ASSERT_TRUE(saveAndReopenDesign("removed_tool.txt"));
        ASSERT_EQ(shownState(), seen.back());
        EXPECT_EQ(undo_order.getTop(), c.undoable);
        expectEveryUndoGoesBackToAPictureSeen(seen);
    }
}

// "A line traced just inside the outline" (the text tool with Shift), drawn
// over a rectangle and selected by a click on its line: a recolour and a
// widening are one step each; each Ctrl+Z gives back the colour or width
// before (the trace itself still there, as it was), the next takes the
// trace away, and Ctrl+Y gives each step again.  A pick of the colour and
// width it has already takes no step and leaves the design unmodified.
// Saved and opened, the design keeps the rectangle's step below them: the
// trace's steps, which no file restores, are left out alone.
TEST_F(PaintCommands, ATracesRecolourAndWideningAreOneStepEachThatCtrlZTakesBack) {
    const float red[3] = {1, 0, 0}, blue[3] = {0, 0, 1};
    auto setPaintColour = [](const float rgb[3]) { std::copy(rgb, rgb + 3, paint_color); };
    setPaintColour(red);
    line_width = 1;
    drawRect(0.1f, 0.1f);
    tool_mode = 20;
    toolCreationMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 0.45f, 0.45f, GLUT_ACTIVE_SHIFT);
    toolCreationDrag(0.5f, 0.5f);
    toolCreationMouse(GLUT_LEFT_BUTTON, GLUT_UP, 0.5f, 0.5f, GLUT_ACTIVE_SHIFT);
    ASSERT_EQ(main_tool_stack.getToolCount(), 2);
    auto* trace = dynamic_cast<InteriorTracePoly*>(main_tool_stack.getTool(1));
    ASSERT_NE(trace, nullptr);
    ASSERT_GT(trace->getRenderPointCount(), 2);
    const TilePoint onLine = trace->getRenderPoints()[1];
    setToolMode(kPaintEditToolMode);
    toolEditMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, onLine.h, onLine.v, 0);
    toolEditMouse(GLUT_LEFT_BUTTON, GLUT_UP, onLine.h, onLine.v, 0);
    ASSERT_EQ(main_tool_stack.getSelectedIndex(), 1) << "the click on the line did not select the trace";
    ASSERT_EQ(undo_order.getTop(), 2) << "a click that selects is no step";

    // What the trace is at each step: its class, its offset and its record
    // (colour, width, points).
    auto traceState = [] {
        auto* t = dynamic_cast<InteriorTracePoly*>(main_tool_stack.getTool(1));
        if (!t) return std::string("no trace");
        return std::to_string(t->getOffset()) + "|" +
               tool_tests::writeToString([t](FILE* f) { t->writeTool(f); });
    };
    std::vector<std::string> states{traceState()};
    clearDocumentModified();
    ASSERT_TRUE(applyColorToSelectedTool());
    ASSERT_TRUE(applyLineWidthToSelectedTool());
    EXPECT_EQ(undo_order.getTop(), 2) << "a pick of what the trace has already is no step";
    EXPECT_FALSE(documentHasUnsavedChanges()) << "a pick of what the trace has already changes the design";
    EXPECT_EQ(traceState(), states[0]);

    setPaintColour(blue);
    ASSERT_TRUE(applyColorToSelectedTool());
    states.push_back(traceState());
    EXPECT_EQ(undo_order.getTop(), 3) << "the recolour is one step";
    line_width = 3;
    ASSERT_TRUE(applyLineWidthToSelectedTool());
    states.push_back(traceState());
    EXPECT_EQ(undo_order.getTop(), 4) << "the widening is one step";
    EXPECT_TRUE(documentHasUnsavedChanges());
    ASSERT_NE(states[1], states[0]);
    ASSERT_NE(states[2], states[1]);
    float colour[3];
    main_tool_stack.getTool(1)->getColor(colour);
    EXPECT_EQ(std::vector<float>(colour, colour + 3), std::vector<float>(blue, blue + 3));
    EXPECT_EQ(main_tool_stack.getTool(1)->getLineWidth(), 3.0f);

    for (int i = 2; i > 0; i--) {
        dispatchKey(26, 0, 0, GLUT_ACTIVE_CTRL);
        finishAnimations();
        ASSERT_EQ(main_tool_stack.getToolCount(), 2) << "Ctrl+Z took the trace away instead of its change";
        EXPECT_EQ(traceState(), states[(size_t)i - 1]) << "Ctrl+Z to step " << i - 1;
    }
    dispatchKey(26, 0, 0, GLUT_ACTIVE_CTRL);
    finishAnimations();
    EXPECT_EQ(main_tool_stack.getToolCount(), 1) << "the next Ctrl+Z takes the trace away";
    for (size_t i = 0; i < states.size(); i++) {
        dispatchKey(25, 0, 0, GLUT_ACTIVE_CTRL);
        finishAnimations();
        ASSERT_EQ(main_tool_stack.getToolCount(), 2);
        EXPECT_EQ(traceState(), states[i]) << "Ctrl+Y to step " << i;
    }

    ASSERT_TRUE(saveAndReopenDesign("trace_recoloured.txt"));
    EXPECT_EQ(main_tool_stack.getToolCount(), 1) << "a trace is made again from the tile, never read back";
    EXPECT_EQ(undo_order.getTop(), 1) << "the rectangle's step below the trace's steps";
    processCommand(700);
    finishAnimations();
    EXPECT_EQ(main_tool_stack.getToolCount(), 0);
}
