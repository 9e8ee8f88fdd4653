// The screen manager's routing and the screens' common keys and commands,
// without a window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../app/ShellTestFixture.h"
#include "app/CommandDispatcher.h"
#include "app/TessellationFile.h"
#include "base/ViewMapping.h"
#include "draw/CTransformColorMaps.h"
#include "platform/Clipboard.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CMuseumScreens.h"
#include "screens/CMuseumTileEditScreen.h"
#include "support/TestSupport.h"
#include "tile/HeeschFactory.h"
#include "tile/VellicTileImport.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/ToolFactory.h"
#include "tools/bitmapTool.h"
#include "app/CUndoStack.h"
#include "ui/CMenuGrid.h"

using platform::Answer;
using platform::DialogScript;

class ScreenManager : public testing_support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m_colours.copySettingsFrom(colorVariants);
        m_folder = testing_support::freshTempFolder("screens");
    }
    void TearDown() override {
        const std::string cmd = "rm -rf '" + m_folder + "'";
        (void)std::system(cmd.c_str());
        colorVariants.copySettingsFrom(m_colours);
        ShellTest::TearDown();
    }
    // A design on the tile edit screen.
    void giveTile(int code = 4040) {
        CHeeschBase* tile = createHeeschTile(code);
        ASSERT_NE(tile, nullptr);
        tile->updateTile();
        m.setCurrentTile(tile);
        m.showTileEditScreen();
    }
    CMuseumScreens& screen() { return *m.getScreen(m.getCurrentScreenId()); }
    std::string file(const std::string& n) const { return m_folder + "/" + n; }

    CMuseumScreenManager m;
    std::string m_folder;
    CTransformColorMaps m_colours;
};

TEST_F(ScreenManager, ContentInsetsFollowTheScreen) {
    const struct {
        int screen;
        float inset;
    } cases[] = {{1, 3.2f}, {2, 3.2f}, {6, 3.2f}, {9, 3.2f}, {8, 5.0f},
                 {3, 4.25f}, {4, 4.25f}, {5, 4.25f}, {7, 4.25f}, {10, 4.25f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CMuseumScreenManager::contentBottomInset(c.screen), c.inset) << c.screen;
}

TEST_F(ScreenManager, MenusTakeThePressBeforeTheScreen) {
    const float u = view_cm_scale;
    m.createMenus(0, 0, 100, 100);
    ASSERT_NE(m.getFileMenu(), nullptr);
    EXPECT_EQ(m.getFileMenu()->getItemCommand(2), 752);
    EXPECT_EQ(m.getEditMenu()->getItemCommand(4), 797);
    // File's title bar: (u, u/8) to (3.5u, 1.125u); Edit's from 3.6u.
    EXPECT_EQ(m.mouseDown(2 * u, 0.6f * u, 0), 1);
    EXPECT_TRUE(m.getFileMenu()->isOpen());
    EXPECT_FALSE(m.getEditMenu()->isOpen());
    // A release with no row highlighted runs nothing and closes the menu.
    EXPECT_EQ(m.mouseUp(2 * u, 0.6f * u), 1);
    EXPECT_FALSE(m.getFileMenu()->isOpen());
    EXPECT_EQ(m.mouseDown(4.5f * u, 0.6f * u, 0), 1);
    EXPECT_TRUE(m.getEditMenu()->isOpen());
    // A resize (the screen's layout) drops the menus; the next draw rebuilds them.
    screen().layout(1280, 730);
    EXPECT_EQ(m.getFileMenu(), nullptr);
}

TEST_F(ScreenManager, ManagerKeysRouteByScreen) {
    EXPECT_TRUE(m.getShowColors());
    m.managerKeyPressed('c', 0, 0, 0);
    EXPECT_FALSE(m.getShowColors());
    m.managerKeyPressed('l', 0, 0, 0);
    EXPECT_TRUE(m.getShowTypeLabels());
    EXPECT_TRUE(m.getUseSecondDrawing());

    const struct {
        int from;
        int key;
        int to;
    } cases[] = {
        {8, 'A', 6}, {6, 'A', 4}, {4, 'A', 6}, {2, 'n', 3}, {3, 'p', 2}, {3, 'n', 4},
    };
    for (const auto& c : cases) {
        if (c.from == 8) m.showMainMenu();
        if (c.from == 6) m.showAnimationScreen(false);
        if (c.from == 4) m.showArtEditScreen();
        if (c.from == 2) m.showTileChoiceScreen();
        if (c.from == 3) m.showTileEditScreen();
        ASSERT_EQ(m.getCurrentScreenId(), c.from);
        m.managerKeyPressed(c.key, 5, 5, 0);
        EXPECT_EQ(m.getCurrentScreenId(), c.to) << c.from << " " << (char)c.key;
    }
}

TEST_F(ScreenManager, OpenKeyAsksOnlyFromTheTileEditScreenOn) {
    m.showBaseTileChoiceScreen();
    m.managerKeyPressed('o', 0, 0, 0);
    EXPECT_TRUE(DialogScript::log().empty()) << "'o' is an ordinary key on screen 1";
    m.showTileEditScreen();
    DialogScript::push(Answer::Cancel);
    m.managerKeyPressed('o', 0, 0, 0);
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_EQ(DialogScript::log()[0].kind, "open");
}

TEST_F(ScreenManager, ChoiceScreensHaveNoCurrentTileOfTheirOwn) {
    giveTile();
    EXPECT_NE(m.getCurrentTile(), nullptr);
    m.showTileChoiceScreen();
    EXPECT_EQ(m.getCurrentTile(), nullptr);
    m.showBaseTileChoiceScreen();
    EXPECT_EQ(m.getCurrentTile(), nullptr);
}

TEST_F(ScreenManager, ZoomKeys) {
    giveTile();
    CMuseumScreens& s = screen();
    for (int i = 0; i < 200; i++) s.keyPressed('+', 0, 0, 0);
    EXPECT_GT(s.getZoom(), 4.0f) << "'+' has no upper bound";
    for (int i = 0; i < 200; i++) s.keyPressed('-', 0, 0, 0);
    EXPECT_FLOAT_EQ(s.getZoom(), 0.25f);
    s.keyPressed('9', 0, 0, 0);
    EXPECT_FLOAT_EQ(s.getZoom(), 1.0f);
    EXPECT_FLOAT_EQ(s.getPanX(), 0.0f);
}

TEST_F(ScreenManager, TileMatricesAndInverseMatricesExcludeEachOther) {
    CMuseumScreens& s = screen();
    s.doCommand(352, nullptr);
    EXPECT_TRUE(s.getShowTileMatrices());
    s.doCommand(353, nullptr);
    EXPECT_TRUE(s.getShowInverseMatrices());
    EXPECT_FALSE(s.getShowTileMatrices());
    s.doCommand(352, nullptr);
    EXPECT_FALSE(s.getShowInverseMatrices());
}

TEST_F(ScreenManager, ShiftPressInsideTheViewPansByOneOverZoom) {
    giveTile();
    CMuseumScreens& s = screen();
    // With the arrow cell: Shift with the point cells toggles points instead.
    static_cast<CMuseumTileEditScreen&>(s).selectToolColumn(0);
    s.setViewRect(10, 10, 30, 30);
    float zoom = 2.0f;
    s.doCommand(450, &zoom);
    s.computeViewMatrices();
    EXPECT_EQ(s.mouseDown(20, 20, 1), 1);
    EXPECT_TRUE(s.isPanning());
    s.mouseDrag(21, 20);
    EXPECT_NEAR(s.getPanX(), 0.5f, 1e-5);
    s.mouseUp(21, 20);
    // Outside the view a shift-press is an ordinary press.
    s.mouseDown(5, 5, 1);
    EXPECT_FALSE(s.isPanning());
}

TEST_F(ScreenManager, ReversingTheKeyTileTwiceRestoresIt) {
    giveTile(4040);
    CHeeschBase* tile = m.getCurrentTile();
    tile->insertPointAt(0, 0, tile->m_masterTile.edges[0][0].h + 0.01f,
                        tile->m_masterTile.edges[0][0].v + 0.02f, 0);
    const CTileGeometry before = tile->m_masterTile;
    const int winding = tile->m_bClockwiseWinding;
    CMuseumScreens::reverseKeyTile(tile);
    EXPECT_NE(tile->m_bClockwiseWinding, winding);
    EXPECT_FLOAT_EQ(tile->m_masterTile.edges[0][0].h, before.edges[1][0].h);
    CMuseumScreens::reverseKeyTile(tile);
    EXPECT_EQ(tile->m_bClockwiseWinding, winding);
    for (int e = 0; e < 4; e++)
        for (int i = 0; i < before.edgePointCount[e]; i++) {
            EXPECT_FLOAT_EQ(tile->m_masterTile.edges[e][i].h, before.edges[e][i].h);
            EXPECT_FLOAT_EQ(tile->m_masterTile.edges[e][i].v, before.edges[e][i].v);
        }
}

TEST_F(ScreenManager, LevellingAnAlignedSquareLatticeTurnsNothing) {
    giveTile(4040);
    CHeeschBase* tile = m.getCurrentTile();
    const CTileGeometry before = tile->m_masterTile;
    screen().levelTile();
    for (int e = 0; e < 4; e++) {
        EXPECT_NEAR(tile->m_masterTile.edges[e][0].h, before.edges[e][0].h, 1e-5);
        EXPECT_NEAR(tile->m_masterTile.edges[e][0].v, before.edges[e][0].v, 1e-5);
    }
}

TEST_F(ScreenManager, EditsOfTheScreensMarkTheirDesignNotTheDesignScreens) {
    for (int id : {250, 251, 260, 261, 791, 483}) {
        giveTile();
        ASSERT_FALSE(m.isDocumentModified());
        m.doMenuCommand(id, nullptr);
        EXPECT_TRUE(m.isDocumentModified()) << id;
        EXPECT_FALSE(documentHasUnsavedChanges()) << id;
    }
}

TEST_F(ScreenManager, SaveRowsFollowTheDesign) {
    m.showMainMenu();
    EXPECT_EQ(m.isCommandEnabled(752), 0);
    EXPECT_EQ(m.isCommandEnabled(750), 0);
    giveTile();
    EXPECT_EQ(m.isCommandEnabled(752), 1);
    EXPECT_EQ(m.isCommandEnabled(750), 0);
    m.markDocumentModified();
    EXPECT_EQ(m.isCommandEnabled(750), 1);
}

TEST_F(ScreenManager, SaveAsWritesADesignThatReadsBack) {
    giveTile();
    m.doMenuCommand(250, nullptr);
    DialogScript::push(Answer::Ok, file("turned"));
    EXPECT_EQ(m.doMenuCommand(752, nullptr), 1);
    EXPECT_FALSE(m.isDocumentModified());
    EXPECT_EQ(m.getCurrentFileName(), file("turned.txt"));
    EXPECT_EQ(std::string(windowTitle()), windowTitleForFile(file("turned.txt")));
    // Read back into another manager: the same key tile.
    CMuseumScreenManager other;
    ASSERT_TRUE(other.openTileFile(file("turned.txt").c_str()));
    other.showTileEditScreen();
    const CTileGeometry& a = m.getCurrentTile()->m_masterTile;
    const CTileGeometry& b = other.getCurrentTile()->m_masterTile;
    for (int e = 0; e < 4; e++) {
        EXPECT_NEAR(a.edges[e][0].h, b.edges[e][0].h, 1e-4);
        EXPECT_NEAR(a.edges[e][0].v, b.edges[e][0].v, 1e-4);
    }
    // Save with a name writes there without asking.
    m.markDocumentModified();
    DialogScript::clear();
    EXPECT_EQ(m.doMenuCommand(750, nullptr), 1);
    EXPECT_TRUE(DialogScript::log().empty());
    EXPECT_FALSE(m.isDocumentModified());
}

TEST_F(ScreenManager, GoingToTheMainMenuAsksOnceAndNoStays) {
    giveTile();
    m.markDocumentModified();
    DialogScript::push(Answer::No);
    m.doMenuCommand(794, nullptr);
    EXPECT_EQ(m.getCurrentScreenId(), 3);
    EXPECT_NE(m.getCurrentTile(), nullptr);
    EXPECT_TRUE(m.isDocumentModified());
    ASSERT_EQ(DialogScript::log().size(), 1u);
}

// A paste is a step of the design like any other: "Main" then asks, and No
// keeps the pasted picture on the tile edit screen.
TEST_F(ScreenManager, APasteOnTheTileEditScreenThenMainAsks) {
    giveTile();
    ASSERT_EQ(m.getCurrentScreenId(), CMuseumScreenManager::kTileEditScreen);
    std::vector<uint8_t> pixels(8 * 8 * 4, 120);
    ASSERT_TRUE(putClipboardBitmap(8, 8, pixels.data()));
    m.doMenuCommand(781, nullptr);
    ASSERT_EQ(m.getCurrentDrawing()->getToolCount(), 1) << "nothing was pasted";
    EXPECT_TRUE(m.isDocumentModified());
    DialogScript::push(Answer::No);
    m.doMenuCommand(794, nullptr);
    ASSERT_EQ(DialogScript::log().size(), 1u) << "Main did not ask";
    EXPECT_EQ(DialogScript::log()[0].caption, "Discard Changes");
    EXPECT_EQ(m.getCurrentScreenId(), CMuseumScreenManager::kTileEditScreen);
    EXPECT_EQ(m.getCurrentDrawing()->getToolCount(), 1);
}

TEST_F(ScreenManager, OpenKeepsTheFileNameWhenNothingWasRead) {
    giveTile();
    DialogScript::push(Answer::Ok, file("kept"));
    ASSERT_EQ(m.saveTile(true), 1);
    DialogScript::push(Answer::Ok, file("missing.txt"));
    EXPECT_EQ(m.openTileDialog(), 0);
    EXPECT_EQ(m.getCurrentFileName(), file("kept.txt"));
    EXPECT_NE(m.getCurrentTile(), nullptr);
}

// An earlier program's tile file opens as on the free design screen: its
// tile with its art picture on the animation screen, with no file for Save
// to write over it; a damaged one changes nothing and says why.
TEST_F(ScreenManager, OpenImportsAnEarlierProgramsTileFile) {
    std::unique_ptr<CHeeschBase> old(createHeeschTile(4010));
    ASSERT_NE(old, nullptr);
    old->updateTile();
    ASSERT_TRUE(exportVellicorTile(file("old.tile").c_str(), *old, nullptr));
    const std::string bytes = testing_support::readWholeFile(file("old.tile"));
    testing_support::writeWholeFile(file("cut.tile"), bytes.substr(0, bytes.size() / 2));
    giveTile();
    DialogScript::push(Answer::Ok, file("kept"));
    ASSERT_EQ(m.saveTile(true), 1);

    DialogScript::clear();
    DialogScript::push(Answer::Ok, file("old.tile"));
    ASSERT_EQ(m.openTileDialog(), 1);
    ASSERT_EQ(DialogScript::log().size(), 1u) << DialogScript::log().back().text;
    EXPECT_EQ(m.getCurrentScreenId(), CMuseumScreenManager::kAnimationScreen);
    ASSERT_NE(m.getCurrentTile(), nullptr);
    EXPECT_EQ(m.getCurrentTile()->getTileType(), 4010);
    ASSERT_EQ(m.getCurrentDrawing()->getToolCount(), 1);
    EXPECT_NE(dynamic_cast<bitmapTool*>(m.getCurrentDrawing()->getTool(0)), nullptr);
    EXPECT_TRUE(m.getUndoOrder().isEmpty());
    EXPECT_FALSE(m.isDocumentModified());
    EXPECT_EQ(m.getCurrentFileName(), "");
    EXPECT_STREQ(windowTitle(), "Tilvano");

    CHeeschBase* const shown = m.getCurrentTile();
    DialogScript::clear();
    DialogScript::push(Answer::Ok, file("cut.tile"));
    EXPECT_EQ(m.openTileDialog(), 0);
    ASSERT_EQ(DialogScript::log().size(), 2u);
    EXPECT_EQ(DialogScript::log()[1].caption, "File Format Error");
    EXPECT_EQ(m.getCurrentTile(), shown);
    EXPECT_EQ(m.getCurrentDrawing()->getToolCount(), 1);
    EXPECT_EQ(m.getCurrentScreenId(), CMuseumScreenManager::kAnimationScreen);
    EXPECT_EQ(testing_support::readWholeFile(file("old.tile")), bytes);
}

TEST_F(ScreenManager, ASecondDrawingLayerIsReadWithoutTheFilesTileOrColours) {
    // A file holding one line.
    giveTile();
    const float blue[3] = {0, 0, 1};
    CToolStack lines;
    lines.pushTool(createToolByType(kLineToolType, 0.1f, 0.1f, blue, 1, false, false));
    CUndoStack order;
    order.rebuildFromStacks(m.getCurrentTile(), &lines);
    ASSERT_TRUE(writeTessellationFile(m.getCurrentTile(), lines, order, file("layer.txt").c_str(),
                                      nullptr));
    DialogScript::push(Answer::Ok, file("design"));
    ASSERT_EQ(m.saveTile(true), 1);
    CToolStack* first = m.getCurrentDrawing();
    ASSERT_NE(first, nullptr);
    const int firstCount = first->getToolCount();
    const int variants = colorVariants.m_numPixelMaps;

    // Cancelled: an empty layer to draw on; the name stays.
    DialogScript::push(Answer::Cancel);
    EXPECT_EQ(m.openSecondDrawing(), 0);
    ASSERT_NE(m.getCurrentDrawing(), first);
    EXPECT_EQ(m.getCurrentDrawing()->getToolCount(), 0);
    EXPECT_EQ(m.getCurrentFileName(), file("design.txt"));
    // A file that cannot be read leaves the layer as it was.
    DialogScript::push(Answer::Ok, file("missing.txt"));
    EXPECT_EQ(m.openSecondDrawing(), 0);
    EXPECT_EQ(m.getCurrentDrawing()->getToolCount(), 0);
    // Read: the file's line is the layer; the design's own drawing, tile
    // and colours stay, and Save asks for a name.
    DialogScript::push(Answer::Ok, file("layer.txt"));
    EXPECT_EQ(m.openSecondDrawing(), 1);
    EXPECT_EQ(m.getCurrentDrawing()->getToolCount(), 1);
    EXPECT_EQ(first->getToolCount(), firstCount);
    EXPECT_EQ(colorVariants.m_numPixelMaps, variants);
    EXPECT_TRUE(m.isDocumentModified());
    EXPECT_FALSE(m.hasCurrentFileName());
}

TEST_F(ScreenManager, ExitAsksWhenEitherDesignChanged) {
    CMuseumScreenManager& global = screenManager();
    global.markDocumentModified();
    ASSERT_FALSE(documentHasUnsavedChanges());
    DialogScript::push(Answer::No);
    processCommand(753);
    EXPECT_TRUE(exits().empty());
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_EQ(DialogScript::log()[0].caption, "Exit");
    DialogScript::push(Answer::Yes);
    processCommand(753);
    EXPECT_EQ(exits().size(), 1u);
    global.clearDocumentModified();
    DialogScript::clear();
    processCommand(753);
    EXPECT_TRUE(DialogScript::log().empty()) << "nothing changed: no question";
    EXPECT_EQ(exits().size(), 2u);
}

TEST_F(ScreenManager, SplineKeysStayInTheirRangesAndMarkTheScreensDesign) {
    const int segments = splineSegmentsPerInterval;
    const bool adaptive = adaptiveSplineMode;
    const float tolerance = adaptiveSplineTolerance;
    giveTile();
    CMuseumScreens& s = screen();
    for (int i = 0; i < 30; i++) s.keyPressed('<', 0, 0, 0);
    EXPECT_EQ(splineSegmentsPerInterval, 4);
    EXPECT_TRUE(m.isDocumentModified() == false) << "'<' only re-samples";
    for (int i = 0; i < 30; i++) s.keyPressed('>', 0, 0, 0);
    EXPECT_EQ(splineSegmentsPerInterval, 20);
    EXPECT_TRUE(m.isDocumentModified());
    m.clearDocumentModified();
    // Three points on edge 0 give the mapping of ','.
    CHeeschBase* tile = m.getCurrentTile();
    const TilePoint a = tile->m_masterTile.edges[0][0], b = tile->m_masterTile.edges[1][0];
    // First in a line: nothing moves (no singular mapping), yet it is marked.
    tile->insertPointAt(0, 0, a.h + (b.h - a.h) / 3, a.v + (b.v - a.v) / 3, 0);
    tile->insertPointAt(0, 1, a.h + 2 * (b.h - a.h) / 3, a.v + 2 * (b.v - a.v) / 3, 0);
    ASSERT_GE(tile->m_masterTile.edgePointCount[0], 3);
    s.keyPressed(',', 0, 0, 0);
    EXPECT_NE(adaptiveSplineMode, adaptive);
    EXPECT_FLOAT_EQ(tile->m_masterTile.edges[0][0].h, a.h);
    EXPECT_FLOAT_EQ(tile->m_masterTile.edges[0][0].v, a.v);
    EXPECT_TRUE(m.isDocumentModified());
    // Then off the line: edge 0's first point goes to (0.3, 0.3).
    tile->m_masterTile.edges[0][1].h += 0.02f;
    tile->m_masterTile.edges[0][1].v += 0.02f;
    s.keyPressed(',', 0, 0, 0);
    EXPECT_EQ(adaptiveSplineMode, adaptive);
    // Edge 0's first point now lies at (0.3, 0.3).
    EXPECT_NEAR(m.getCurrentTile()->m_masterTile.edges[0][0].h, 0.3f, 1e-4);
    EXPECT_NEAR(m.getCurrentTile()->m_masterTile.edges[0][0].v, 0.3f, 1e-4);
    adaptiveSplineMode = true;
    for (int i = 0; i < 300; i++) s.keyPressed('>', 0, 0, 0);
    EXPECT_FLOAT_EQ(adaptiveSplineTolerance, 0.1f);
    EXPECT_FALSE(documentHasUnsavedChanges());
    splineSegmentsPerInterval = segments;
    adaptiveSplineMode = adaptive;
    adaptiveSplineTolerance = tolerance;
}

TEST_F(ScreenManager, SnapToGridCommandsWorkOnTheScreensTileAndNeedOne) {
    m.showMainMenu();
    EXPECT_EQ(m.doMenuCommand(901, nullptr), 1) << "no tile: handled, nothing to do";
    giveTile();
    CHeeschBase* tile = m.getCurrentTile();
    const bool before = tile->getSnapToGrid();
    m.doMenuCommand(901, nullptr);
    EXPECT_NE(tile->getSnapToGrid(), before);
    m.doMenuCommand(914, nullptr);
    EXPECT_TRUE(tile->getSnapToGrid());
    m.doMenuCommand(914, nullptr);
    EXPECT_TRUE(tile->getSnapToGrid());
}
