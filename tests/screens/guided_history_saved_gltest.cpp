// Long sessions on the guided screens, each action through the screens'
// own handlers as the window sends it: tile edits and the view keys on the
// tile edit screen; rectangles, ovals, fills, recolours, moves, restackings
// and removals on the art edit screen; the animation screen's shows; the
// output screen's option rows (both fill paths, switched and taken away
// again), its marks, its vertex key and its exports; Undo and Redo on each,
// and Save As among them.
//
// After every action the session agrees with itself: the order holds one
// tile step for each task the tile edit screen's Undo counts, and its steps
// of the drawing fit the drawing's tools and changes.  Every save keeps, in
// the file, every step the session can still undo above the latest change
// of the drawing (a move, recolour, restacking or removal, which a file
// cannot undo): as many tile tasks, and the same order, less the steps of
// the fill paths that a reader passes over.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../tile/EditTestHelpers.h"
#include "app/AppMain.h"
#include "app/CUndoStack.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreenState.h"
#include "base/DataFolder.h"
#include "app/TessellationFile.h"
#include "base/Clock.h"
#include "draw/CTransformColorMaps.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumArtEditScreen.h"
#include "screens/CMuseumTileChoiceScreen.h"
#include "screens/CMuseumTileEditScreen.h"
#include "support/DesignFileLayout.h"
#include "support/LaserCutScreenFixture.h"
#include "support/TestSupport.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "tools/FillPathTools.h"
#include "tools/ToolFactory.h"
#include "tools/ToolTestHelpers.h"
#include "ui/CDrawToolGrid.h"
#include "ui/CTileChoiceGrid.h"
#include "ui/CTileToolGrid.h"

using namespace testing_support;
using platform::Answer;
using platform::DialogScript;

namespace {

const int kControl = 2;

// The undo part of an order as letters, oldest first: T a tile step, P a
// paint step, C a change of the drawing.
std::string letters(const CUndoStack& order) {
    std::string out;
    for (int i = 0; i < order.getTop(); i++)
        out += order.kindAt(i) == CUndoOrder::kTileStep ? 'T' : order.kindAt(i) == CUndoOrder::kPaintStep ? 'P' : 'C';
    return out;
}

class GuidedHistorySaved : public LaserCutScreenFixture {
protected:
    void SetUp() override {
        LaserCutScreenFixture::SetUp();
        fillPathTool::setSolverProgram(solverProgram());
        DialogScript::enable();
        DialogScript::clear();
        m_colours.copySettingsFrom(colorVariants);
        CHeeschBase* tile = createHeeschTile(4040);
        ASSERT_NE(tile, nullptr);
        tile->updateTile();
        m.setCurrentTile(tile);
        m.showTileEditScreen();
        frameEditViews();
        art().makeToolGrid();
        // A tile of a colour (the pencil trace lays it under the art).
        const float green[3] = {0.2f, 0.7f, 0.3f};
        m.doMenuCommand(482, green);
    }
    void TearDown() override {
        fillPathTool::setSolverProgram("");
        colorVariants.copySettingsFrom(m_colours);
        for (const std::string& path : m_written) std::remove(path.c_str());
        LaserCutScreenFixture::TearDown();
    }

    CMuseumTileEditScreen& tileEdit() { return *static_cast<CMuseumTileEditScreen*>(m.getScreen(3)); }
    CMuseumArtEditScreen& art() { return *static_cast<CMuseumArtEditScreen*>(m.getScreen(4)); }
    CHeeschBase& tile() { return *m.getCurrentTile(); }
    CToolStack* drawing() { return m.getCurrentDrawing(); }
    // The edit screens show tile coordinates as they are, their widgets
    // outside.
    void frameEditViews() {
        for (int id : {3, 4}) {
            m.getScreen(id)->setViewRect(-0.5f, -0.05f, 2, 2);
            m.getScreen(id)->layout(1280, 730);
            m.getScreen(id)->computeViewMatrices();
        }
    }
    unsigned next(unsigned n) {
        m_seed = m_seed * 1103515245u + 12345u;
        return (m_seed >> 8) % n;
    }
    float jitter(float d) { return d * ((float)next(2001) / 1000.0f - 1.0f); }
    TilePoint centre() {
        const CTileGeometry& g = tile().m_masterTile;
        TilePoint c{0, 0};
        for (int i = 0; i < g.numberEdges; i++) {
            c.h += g.edges[i][0].h / (float)g.numberEdges;
            c.v += g.edges[i][0].v / (float)g.numberEdges;
        }
        return c;
    }
    // A press, `steps` moves and a release, through the manager.
    void drag(TilePoint a, TilePoint b, int steps = 4) {
        m.mouseDown(a.h, a.v, 0);
        for (int i = 1; i <= steps; i++)
            m.mouseDrag(a.h + (b.h - a.h) * (float)i / (float)steps, a.v + (b.v - a.v) * (float)i / (float)steps);
        m.mouseUp(b.h, b.v);
    }
    void key(int k, int modifiers = 0) { m.managerKeyPressed(k, 0, 0, modifiers); }
    // A live tool the art edit screen can select (the fill paths it does
    // not show are left alone), selected; -1 when there is none.
    int selectSomeTool() {
        std::vector<int> shown;
        for (int i = 0; drawing() && i < drawing()->getToolCount(); i++)
            if (drawing()->shows(drawing()->getTool(i))) shown.push_back(i);
        if (shown.empty()) return -1;
        const int i = shown[next((unsigned)shown.size())];
        drawing()->setSelectedIndex(i);
        drawing()->getTool(i)->select();
        return i;
    }

    // ---- the screens' actions -----------------------------------------------------------
    void onTileEditScreen() {
        if (m.getCurrentScreenId() != CMuseumScreenManager::kTileEditScreen) m.showTileEditScreenAgain();
        frameEditViews();
        switch (next(8)) {
            case 0:
            case 1:
            case 2: {
                // A vertex dragged in fifteen moves.
                tileEdit().selectToolColumn(CTileToolGrid::kArrowColumn);
                const CTileGeometry& g = tile().m_masterTile;
                const TilePoint v = g.edges[next((unsigned)g.numberEdges)][0];
                drag(v, TilePoint{v.h + jitter(0.03f), v.v + jitter(0.03f)}, 15);
                break;
            }
            case 3: key("K]+-9"[next(5)]); break;
            case 4:
            case 5: key(26, kControl); break;
            case 6: key(25, kControl); break;
            default: {
                // The curved tool adds a point on an edge and drags it.
                tileEdit().selectToolColumn(CTileToolGrid::kCurvedColumn);
                const CTileGeometry& g = tile().m_masterTile;
                const int e = (int)next((unsigned)g.numberEdges);
                const TilePoint a = g.edges[e][0], b = g.edges[(e + 1) % g.numberEdges][0];
                const TilePoint mid{(a.h + b.h) / 2, (a.v + b.v) / 2};
                drag(mid, TilePoint{mid.h + jitter(0.02f), mid.v + jitter(0.02f)});
                break;
            }
        }
    }
    void onArtEditScreen() {
        if (m.getCurrentScreenId() != CMuseumScreenManager::kArtEditScreen) m.showArtEditScreenOnly();
        frameEditViews();
        const TilePoint c = centre();
        switch (next(11)) {
            case 0:
            case 1: {
                art().selectToolColumn(next(2) ? CDrawToolGrid::kRectColumn : CDrawToolGrid::kOvalColumn);
                const TilePoint a{c.h + jitter(0.08f), c.v + jitter(0.08f)};
                drag(a, TilePoint{a.h + 0.03f + jitter(0.02f), a.v + 0.03f + jitter(0.02f)});
                break;
            }
            case 2: {
                art().selectToolColumn(CDrawToolGrid::kBucketColumn);
                const TilePoint a{c.h + jitter(0.1f), c.v + jitter(0.1f)};
                m.mouseDown(a.h, a.v, 0);
                m.mouseUp(a.h, a.v);
                break;
            }
            case 3:
            case 4:
                if (selectSomeTool() >= 0) {
                    const float rgb[3] = {(float)next(5) / 4, (float)next(5) / 4, (float)next(5) / 4};
                    m.doMenuCommand(next(2) ? 482 : 481, rgb);
                }
                break;
            case 5: {
                const int i = selectSomeTool();
                if (i < 0) break;
                // Up or down a place, past another tool the screen shows.
                const int up = (int)next(2), other = up ? i + 1 : i - 1;
                CDrawTool* neighbour = drawing()->getTool(other);
                if (neighbour && drawing()->shows(neighbour)) key(up ? 130 : 131);
                break;
            }
            case 6:
                if (selectSomeTool() >= 0) key(127);
                break;
            case 7: {
                // A grab of a drawn shape on its fill, and a move.
                const int i = selectSomeTool();
                if (i < 0) break;
                art().selectToolColumn(CDrawToolGrid::kArrowColumn);
                CDrawTool* t = drawing()->getTool(i);
                t->updateBoundingBox();
                const TilePoint a{t->getLeft() + t->getWidth() / 2, t->getTop() + t->getHeight() / 2};
                drag(a, TilePoint{a.h + jitter(0.03f), a.v + jitter(0.03f)});
                break;
            }
            case 8:
            case 9: key(26, kControl); break;
            default: key(25, kControl); break;
        }
    }
    void onAnimationScreen() {
        if (m.getCurrentScreenId() != CMuseumScreenManager::kAnimationScreen) m.showAnimationScreen(false);
        key("ab&W"[next(4)]);
        for (int i = 0; i < 20; i++) {
            advanceClock();
            m.idleStep();
        }
    }
    void onOutputScreen() {
        if (m.getCurrentScreenId() != CMuseumScreenManager::kLaserCutScreen) m.showLaserCutScreen();
        displayScreen();
        switch (next(9)) {
            case 0:
            case 1:
            case 2:
                // The fill paths come more often than the other rows.
                m.doMenuCommand(next(3) ? 486 + (int)next(2) : CMuseumLaserCutScreen::kOptionIds[next(14)], nullptr);
                break;
            case 3: key('9'); break;
            case 4: {
                const TilePoint p = copyCentre((int)next(3));
                m.mouseDown(p.h, p.v, 0);
                m.mouseUp(p.h, p.v);
                break;
            }
            case 5: {
                const std::string path = tempPath("guided_history_export.svg");
                DialogScript::push(Answer::Ok, path);
                key('F');
                m_written.push_back(path);
                break;
            }
            case 6: key('j'); break;
            case 7: key(26, kControl); break;
            default: key(25, kControl); break;
        }
        displayScreen();
    }

    // ---- what must hold ---------------------------------------------------------------------
    // The session agrees with its own counts.
    void expectSessionAgrees(const std::string& when) {
        const CUndoStack& order = m.getUndoOrder();
        ASSERT_EQ(order.countUndoOfKind(CUndoOrder::kTileStep), tile().getEditUndoCount())
            << when << ": the order's tile steps and the tile edit screen's Undo count part (" << letters(order) << ")";
        if (!drawing()) return;
        std::vector<int> steps;
        for (int i = 0; i < order.getTop(); i++)
            if (order.kindAt(i) != CUndoOrder::kTileStep) steps.push_back(order.kindAt(i));
        std::string why;
        ASSERT_TRUE(drawing()->historyFits(steps, why))
            << when << ": the order's steps of the drawing part from the drawing (" << letters(order) << "): " << why;
    }
    // The steps a file keeps: those above the latest change of the drawing
    // (tile steps, and paint steps but those of fill paths), and its tile
    // tasks.
    struct Kept {
        std::string order;
        int tileTasks = 0;
    };
    Kept keptInFile() {
        Kept kept;
        const CUndoStack& order = m.getUndoOrder();
        int tool = drawing() ? drawing()->getToolCount() : 0;
        for (int i = order.getTop() - 1; i >= 0 && order.kindAt(i) != CUndoOrder::kToolChangeStep; i--) {
            if (order.kindAt(i) == CUndoOrder::kTileStep) {
                kept.order = "T" + kept.order;
                kept.tileTasks++;
            } else if (--tool >= 0 && drawing()->getTool(tool)->getType() != kFillPathToolType) {
                kept.order = "P" + kept.order;
            }
        }
        return kept;
    }
    void saveAndCheck(const std::string& when) {
        const std::string path = tempPath("guided_history.txt");
        m_written.push_back(path);
        const Kept kept = keptInFile();
        DialogScript::push(Answer::Ok, path);
        ASSERT_EQ(m.saveTile(true), 1) << when;
        const std::string fault = designLayoutFault(readWholeFile(path));
        ASSERT_EQ(fault, "") << when;
        TessellationDocument doc;
        std::string why;
        ASSERT_TRUE(readTessellationDocument(path.c_str(), doc, false, colorVariants, &why)) << when << ": " << why;
        EXPECT_EQ(doc.tile->getEditUndoCount(), kept.tileTasks) << when;
        EXPECT_EQ(letters(doc.undoOrder), kept.order) << when << ": the session's order " << letters(m.getUndoOrder());
    }

    // A session of `actions` actions, a save after every `saveEvery`.
    void runSession(unsigned seed, int actions, int saveEvery) {
        m_seed = seed;
        for (int a = 1; a <= actions; a++) {
            const unsigned screen = next(10);
            if (screen < 3)
                onTileEditScreen();
            else if (screen < 6)
                onArtEditScreen();
            else if (screen < 7)
                onAnimationScreen();
            else
                onOutputScreen();
            const std::string when = "seed " + std::to_string(seed) + ", action " + std::to_string(a) + " on screen " +
                                     std::to_string(m.getCurrentScreenId());
            expectSessionAgrees(when);
            if (HasFatalFailure()) return;
            if (a % saveEvery == 0) {
                saveAndCheck(when);
                if (HasFatalFailure()) return;
            }
        }
    }

    CTransformColorMaps m_colours;
    unsigned m_seed = 1;
    std::vector<std::string> m_written;
};

}  // namespace

TEST_F(GuidedHistorySaved, EverySaveKeepsTheStepsTheSessionCanStillUndo) {
    for (unsigned seed : {11u, 23u, 47u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        runSession(seed, 120, 10);
        if (HasFatalFailure()) return;
    }
}

// The pencil trace lays a rectangle of the tile's colour under the art for
// as long as it runs, and takes it away again: the drawing's changes, kept
// by place, stay with their steps.
TEST_F(GuidedHistorySaved, ThePencilTraceLeavesTheDrawingsChangesToUndo) {
    m.showArtEditScreenOnly();
    frameEditViews();
    art().selectToolColumn(CDrawToolGrid::kRectColumn);
    const TilePoint c = centre();
    drag(TilePoint{c.h - 0.05f, c.v - 0.05f}, TilePoint{c.h + 0.05f, c.v + 0.05f});
    ASSERT_EQ(drawing()->getToolCount(), 1);
    const std::string drawn = tool_tests::writeToString([&](FILE* f) { drawing()->getTool(0)->writeTool(f); });
    drawing()->setSelectedIndex(0);
    drawing()->getTool(0)->select();
    const float blue[3] = {0, 0, 1};
    m.doMenuCommand(482, blue);
    ASSERT_EQ(drawing()->getChangeUndoCount(), 1);
    m.showAnimationScreen(false);
    key('&');
    ASSERT_EQ(drawing()->getToolCount(), 2) << "the trace laid its rectangle under the art";
    for (int i = 0; i < 20; i++) {
        advanceClock();
        m.idleStep();
    }
    key('&');
    ASSERT_EQ(drawing()->getToolCount(), 1);
    expectSessionAgrees("after the pencil trace");
    m.showArtEditScreenOnly();
    key(26, kControl);
    EXPECT_EQ(tool_tests::writeToString([&](FILE* f) { drawing()->getTool(0)->writeTool(f); }), drawn)
        << "Ctrl+Z gives back the colour before the recolour";
}

// A sample taken from the tile choice grid brings its own shaping steps,
// which Undo on the tile edit screen takes back: a save keeps them with the
// user's own edits and the drawing made after them, so that the design
// opened again on the free design screen goes back with "Undo Tile" to the
// sample's first shape, as the tile edit screen did before the save.
TEST_F(GuidedHistorySaved, ASavedSampleKeepsItsOwnStepsForUndoTile) {
    setDataFolder(TILVANO_BUILD_DATA_FOLDER);
    auto* choice = static_cast<CMuseumTileChoiceScreen*>(m.getScreen(CMuseumScreenManager::kTileChoiceScreen));
    m.showTileChoiceScreen();
    choice->setShapeCategory(4);  // the quadrilaterals
    choice->buildGrid(0, 0, 6, 2);
    choice->getGrid()->setSelection(0, 1);
    ASSERT_TRUE(choice->getGrid()->loadCellTile(0, 1, TILVANO_BUILD_DATA_FOLDER));
    ASSERT_EQ(choice->getSelectedTile()->getTileType(), 4020);  // CCCC
    DialogScript::push(Answer::Yes);  // the set-up's tile colour given up
    m.showTileEditScreen();
    ASSERT_EQ(m.getCurrentScreenId(), CMuseumScreenManager::kTileEditScreen);
    ASSERT_EQ(tile().getTileType(), 4020);
    const int sampleSteps = tile().getEditUndoCount();
    ASSERT_GT(sampleSteps, 0);
    frameEditViews();
    // The sample's first shape, as the tile edit screen's Undo shows it.
    for (int i = 0; i < sampleSteps; i++) key(26, kControl);
    tile().finishUndoAnimation();
    ASSERT_EQ(tile().getEditUndoCount(), 0);
    const edit_test::TileState first = edit_test::capture(tile());
    for (int i = 0; i < sampleSteps; i++) key(25, kControl);
    tile().finishUndoAnimation();

    // Three drags of one's own, a rectangle and a bucket fill.
    tileEdit().selectToolColumn(CTileToolGrid::kArrowColumn);
    for (int v = 0; v < 3; v++) {
        const TilePoint p = tile().m_masterTile.edges[v][0];
        drag(p, TilePoint{p.h + 0.01f, p.v - 0.015f}, 6);
    }
    ASSERT_EQ(tile().getEditUndoCount(), sampleSteps + 3);
    m.showArtEditScreenOnly();
    frameEditViews();
    const TilePoint c = centre();
    art().selectToolColumn(CDrawToolGrid::kRectColumn);
    drag(TilePoint{c.h - 0.04f, c.v - 0.04f}, TilePoint{c.h + 0.02f, c.v + 0.03f});
    art().selectToolColumn(CDrawToolGrid::kBucketColumn);
    m.mouseDown(c.h + 0.08f, c.v + 0.08f, 0);
    m.mouseUp(c.h + 0.08f, c.v + 0.08f);
    ASSERT_EQ(drawing()->getToolCount(), 2);
    expectSessionAgrees("before the save");
    saveAndCheck("the sample with three drags, a rectangle and a fill");
    const std::string path = m_written.back();
    EXPECT_NE(readWholeFile(path).find("\n" + std::to_string(sampleSteps + 3) + " //undo top\n"), std::string::npos);

    // Opened again on the free design screen, "Undo Tile" goes back to the
    // sample's first shape.
    const int mode = screen_mode;
    screen_mode = kDesignScreenMode;
    DialogScript::clear();
    DialogScript::push(Answer::Ok, path);
    processCommand(751);
    ASSERT_NE(current_tile, nullptr);
    EXPECT_EQ(current_tile->getEditUndoCount(), sampleSteps + 3);
    for (int i = 0; i < sampleSteps + 3; i++) {
        processCommand(711);
        current_tile->finishUndoAnimation();
    }
    EXPECT_EQ(current_tile->getEditUndoCount(), 0);
    EXPECT_EQ(main_tool_stack.getToolCount(), 2) << "\"Undo Tile\" took paint steps";
    EXPECT_TRUE(edit_test::sameState(edit_test::capture(*current_tile), first))
        << "\"Undo Tile\" did not reach the sample's first shape";
    screen_mode = mode;
    delete current_tile;
    current_tile = nullptr;
    main_tool_stack.clearTools();
    undo_order.clearUndoStack();
    choice->dropGrid();
}
