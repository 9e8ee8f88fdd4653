// The full-window screens' design keeps its own undo order: the steps made
// on the tile edit and art edit screens are recorded in the order they were
// made (never in the free design screen's order), undo and redo on either
// screen move their own kind of step, and Open and Save keep the order a
// file holds.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../app/ShellTestFixture.h"
#include "app/CUndoStack.h"
#include "app/TessellationFile.h"
#include "draw/CTransformColorMaps.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumArtEditScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CMuseumTileEditScreen.h"
#include "support/DesignFileLayout.h"
#include "support/TestSupport.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "ui/CDrawToolGrid.h"
#include "ui/CTileToolGrid.h"

namespace {

const int kControl = 2;

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The undo part of an order as letters, oldest first: T for a tile step,
// P for a paint step; the redo part after a bar.
std::string kinds(const CUndoStack& order) {
    std::string out;
    for (int i = 0; i < order.getRedoTop(); i++) {
        if (i == order.getTop()) out += '|';
        out += order.kindAt(i) == CUndoOrder::kTileStep ? 'T' : 'P';
    }
    return out;
}

class ScreenUndoOrder : public testing_support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m_colours.copySettingsFrom(colorVariants);
        CHeeschBase* t = createHeeschTile(4040);
        ASSERT_NE(t, nullptr);
        t->updateTile();
        m.setCurrentTile(t);
        m.showTileEditScreen();
        frameViews();
        art().makeToolGrid();
        tileEdit().selectToolColumn(CTileToolGrid::kArrowColumn);
        tileEdit().keyPressed('a', 0, 0, 0);  // undo at once
        art().keyPressed('a', 0, 0, 0);
    }
    void TearDown() override {
        colorVariants.copySettingsFrom(m_colours);
        ShellTest::TearDown();
    }
    // The views show tile coordinates as they are, the widgets outside.
    void frameViews() {
        for (int id : {3, 4}) {
            m.getScreen(id)->setViewRect(-0.5f, -0.05f, 2, 2);
            m.getScreen(id)->layout(1280, 730);
            m.getScreen(id)->computeViewMatrices();
        }
    }
    CMuseumTileEditScreen& tileEdit() { return *static_cast<CMuseumTileEditScreen*>(m.getScreen(3)); }
    CMuseumArtEditScreen& art() { return *static_cast<CMuseumArtEditScreen*>(m.getScreen(4)); }
    CHeeschBase& tile() { return *m.getCurrentTile(); }
    TilePoint centre() {
        TilePoint c{0, 0};
        for (int i = 0; i < 4; i++) {
            c.h += tile().m_masterTile.edges[i][0].h / 4;
            c.v += tile().m_masterTile.edges[i][0].v / 4;
        }
        return c;
    }
    // Events through the manager, as the window sends them.
    void drag(float x0, float y0, float x1, float y1) {
        m.mouseDown(x0, y0, 0);
        for (int i = 1; i <= 4; i++) m.mouseDrag(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4);
        m.mouseUp(x1, y1);
    }
    void paintRectangle(float d) {
        m.showArtEditScreenOnly();
        art().selectToolColumn(CDrawToolGrid::kRectColumn);
        const TilePoint c = centre();
        drag(c.h - d, c.v - d, c.h + d, c.v + d);
    }
    void dragVertex(float dx) {
        m.showTileEditScreenAgain();
        tileEdit().selectToolColumn(CTileToolGrid::kArrowColumn);
        const TilePoint v = tile().m_masterTile.edges[1][0];
        drag(v.h, v.v, v.h + dx, v.v - dx);
    }
    std::string saveAs(const std::string& name) {
        const std::string path = testing_support::tempPath(name);
        platform::DialogScript::push(platform::Answer::Ok, path);
        EXPECT_EQ(m.saveTile(true), 1);
        return path;
    }
    std::string fileOrder(const std::string& path) {
        EXPECT_EQ(testing_support::designLayoutFault(bytesOf(path)), "") << path;
        TessellationDocument doc;
        std::string why;
        EXPECT_TRUE(readTessellationDocument(path.c_str(), doc, false, colorVariants, &why)) << why;
        return kinds(doc.undoOrder);
    }

    CMuseumScreenManager m;
    CTransformColorMaps m_colours;
};

}  // namespace

TEST_F(ScreenUndoOrder, StepsKeepTheOrderTheyWereMadeInAndStayOffTheDesignScreensOrder) {
    const CUndoStack before = undo_order;
    paintRectangle(0.05f);
    dragVertex(0.04f);
    paintRectangle(0.08f);
    // A duplicate is a step too ('d' on the art edit screen).
    m.getCurrentDrawing()->selectNextTool();
    ASSERT_EQ(m.managerKeyPressed('d', 0, 0, 0), 1);
    dragVertex(-0.03f);
    ASSERT_EQ(m.getCurrentDrawing()->getToolCount(), 3);
    ASSERT_EQ(tile().getEditUndoCount(), 2);
    EXPECT_EQ(kinds(m.getUndoOrder()), "PTPPT");
    EXPECT_EQ(kinds(undo_order), kinds(before));
    EXPECT_EQ(undo_order.getPushCount(), before.getPushCount());

    // Undo on each screen takes back its own kind's latest step; a redo
    // brings it back to where it was.
    m.showArtEditScreenOnly();
    m.managerKeyPressed(26, 0, 0, kControl);
    EXPECT_EQ(kinds(m.getUndoOrder()), "PTPT|P");
    m.showTileEditScreenAgain();
    m.managerKeyPressed(26, 0, 0, kControl);
    EXPECT_EQ(kinds(m.getUndoOrder()), "PTP|TP");
    m.managerKeyPressed(25, 0, 0, kControl);
    EXPECT_EQ(kinds(m.getUndoOrder()), "PTPT|P");

    // Saved as it stands (the undone tool is no part of the file).
    EXPECT_EQ(fileOrder(saveAs("screen_order.txt")), "PTPT");
}

TEST_F(ScreenUndoOrder, OpenAndSaveKeepTheOrderTheFileHolds) {
    paintRectangle(0.05f);
    dragVertex(0.04f);
    paintRectangle(0.08f);
    dragVertex(-0.03f);
    const std::string first = saveAs("alternating_first.txt");
    ASSERT_EQ(fileOrder(first), "PTPT");

    // Opened ("Open Tile...") and saved under another name: the
    // same bytes, and the order the screen then adds to is the file's.
    m.setCurrentTile(createHeeschTile(4010));
    platform::DialogScript::push(platform::Answer::Ok, first);
    ASSERT_EQ(m.openTileDialog(), 1);
    tile().updateTile();  // as the first frame does
    frameViews();
    EXPECT_EQ(kinds(m.getUndoOrder()), "PTPT");
    const std::string second = saveAs("alternating_second.txt");
    EXPECT_EQ(bytesOf(second), bytesOf(first));
    const int tools = m.getCurrentDrawing()->getToolCount();
    paintRectangle(0.06f);
    EXPECT_EQ(m.getCurrentDrawing()->getToolCount(), tools + 1);
    EXPECT_EQ(kinds(m.getUndoOrder()), "PTPTP");
}
