// The explorer's keys that reach into the shown tile and its layout ('o'
// chooses which vertex follows a dragged one, 'P' prints the pane buttons'
// places as the lines the layout is written from), and its File menu.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/DesignScreenState.h"
#include "base/ViewMapping.h"
#include "export/DrawingExports.h"
#include "platform/DialogScript.h"
#include "screens/CHeeschExplorerScreen.h"
#include "support/ExplorerFixture.h"
#include "support/TestSupport.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "ui/CFileMenu.h"
#include "ui/CMenuGrid.h"
#include "ui/CMyButton.h"

using namespace testing_support;
using platform::Answer;
using platform::DialogScript;

namespace {

class ExplorerKeys : public ExplorerTest {
protected:
    // Drags vertex 0 of the shown tile by (dx, dy) with the mouse and
    // answers how far each of the four vertices moved.
    void dragVertexZero(float dx, float dy, TilePoint moved[4]) {
        CHeeschBase* t = explorer.tile();
        t->updateTile();
        TilePoint before[4];
        for (int i = 0; i < 4; i++) before[i] = t->m_masterTile.edges[i][0];
        const TilePoint v0 = before[0];
        ASSERT_TRUE(explorer.explorerMouseDown(v0.h, v0.v, 0));
        explorer.explorerMouseDrag(v0.h + dx / 2, v0.v + dy / 2);
        explorer.explorerMouseDrag(v0.h + dx, v0.v + dy);
        explorer.explorerMouseUp(v0.h + dx, v0.v + dy);
        t->updateTile();
        for (int i = 0; i < 4; i++) {
            moved[i].h = t->m_masterTile.edges[i][0].h - before[i].h;
            moved[i].v = t->m_masterTile.edges[i][0].v - before[i].v;
        }
        draw();
    }
    static bool near(const TilePoint& p, float h, float v) {
        return std::fabs(p.h - h) < 1e-4f && std::fabs(p.v - v) < 1e-4f;
    }
};

}  // namespace

// On the translation square TTTT, dragging vertex 0 by (+0.1, 0) moves the
// vertex after it along with it while the flag is set (the type's start);
// with the flag clear the opposite vertex moves the other way, keeping the
// parallelogram.  'o' switches between the two.
TEST_F(ExplorerKeys, OSwitchesWhichVertexFollowsOnTheTranslationSquare) {
    click(explorer.polygonBox(1));
    CHeeschBase* t = explorer.tile();
    ASSERT_TRUE(t);
    ASSERT_EQ(t->getTileType(), 4010);
    const uint8_t solver = t->m_bVertexSolverOn;
    const struct {
        int flag;
        int follower;
        float followerMove;
        int still;
    } steps[] = {{1, 1, 0.1f, 2}, {0, 2, -0.1f, 1}, {1, 1, 0.1f, 2}};
    for (size_t k = 0; k < sizeof steps / sizeof steps[0]; k++) {
        SCOPED_TRACE(k);
        if (k > 0) {
            EXPECT_TRUE(explorer.explorerKeyboard('o', 0, 0));
        }
        ASSERT_EQ(t->m_bMoveNeighbourVertex, steps[k].flag);
        TilePoint moved[4];
        dragVertexZero(0.1f, 0, moved);
        EXPECT_TRUE(near(moved[0], 0.1f, 0)) << moved[0].h << " " << moved[0].v;
        EXPECT_TRUE(near(moved[steps[k].follower], steps[k].followerMove, 0))
            << moved[steps[k].follower].h << " " << moved[steps[k].follower].v;
        EXPECT_TRUE(near(moved[steps[k].still], 0, 0));
        EXPECT_TRUE(near(moved[3], 0, 0));
    }
    // The switch of the constraint solver is not this key's.
    EXPECT_EQ(t->m_bVertexSolverOn, solver);
}

// 'P' prints, for each pane button, its origin from the tile area's right
// edge and upper edge and its size, in units of view_cm_scale, as the two
// source lines of the layout.
TEST_F(ExplorerKeys, PPrintsThePaneButtonsLayoutAsSourceLines) {
    const CRectF& area = explorer.tileArea();
    const float u = view_cm_scale;
    std::string expected;
    for (int i = 0; i < CHeeschExplorerScreen::kPaneButtons; i++) {
        CMyButton* b = explorer.paneButton(i);
        float x = 0, y = 0;
        b->getOrigin(&x, &y);
        char line[256];
        std::snprintf(line, sizeof line,
                      "mp_paneButtons[%d]->setOrigin(%.2f * view_cm_scale + x , %.2f * view_cm_scale + y);\n"
                      "mp_paneButtons[%d]->setWidthHeigth(%.2f * view_cm_scale , %.2f * view_cm_scale); \n\n",
                      i, (x - area.right) / u, (y - area.bottom) / u, i, b->getWidth() / u, b->getHeight() / u);
        expected += line;
    }
    testing::internal::CaptureStdout();
    EXPECT_TRUE(explorer.explorerKeyboard('P', 0, 0));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, expected);
    // "Main Menu" stands just above the tile area's upper edge, "Create
    // Tile" lowest, 2 units high.
    EXPECT_NE(printed.find("mp_paneButtons[3]->setOrigin(0.39 * view_cm_scale + x , -0.02 * view_cm_scale + y);"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("mp_paneButtons[5]->setWidthHeigth(4.75 * view_cm_scale , 2.00 * view_cm_scale); \n"),
              std::string::npos);
}

// The explorer's File menu acts on what the explorer shows: it opens a
// design or exits, and "Export Tile as SVG..." writes the tile shown in the
// tile area, not the free design screen's tile; it offers no Save.
TEST_F(ExplorerKeys, TheFileMenuExportsTheShownTileAndOffersNoSave) {
    const CMenuGrid& grid = explorer.fileMenu().grid();
    ASSERT_EQ(grid.m_numItems, 3);
    EXPECT_STREQ(grid.getItemLabel(0), "Open File...");
    EXPECT_STREQ(grid.getItemLabel(1), "Export Tile as SVG...");
    EXPECT_STREQ(grid.getItemLabel(2), "Exit");
    current_tile = createHeeschTile(4040);  // the design: a C4 square
    ASSERT_TRUE(current_tile);
    current_tile->updateTile();
    click(explorer.polygonBox(3));  // the explorer shows the hexagon TTTTTT
    ASSERT_TRUE(explorer.tile());
    ASSERT_EQ(explorer.tile()->getTileType(), 6010);
    const std::string folder = testing_support::freshTempFolder("explorersvg");
    ASSERT_FALSE(folder.empty());
    const std::string path = folder + "/shown.svg";
    DialogScript::push(Answer::Ok, path);
    // A press on the title, the pointer down to the second entry, the release.
    float title[4], entry[4];
    explorer.fileMenu().titleRect(title);
    ASSERT_TRUE(explorer.explorerMouseDown((title[0] + title[2]) / 2, (title[1] + title[3]) / 2, 0));
    explorer.fileMenu().entryRect(1, entry);
    const float ex = (entry[0] + entry[2]) / 2, ey = (entry[1] + entry[3]) / 2;
    explorer.explorerMouseDrag(ex, ey);
    EXPECT_TRUE(explorer.explorerMouseUp(ex, ey));
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_EQ(DialogScript::log()[0].kind, "save");
    const std::string written = readWholeFile(path);
    ASSERT_FALSE(written.empty());
    // The page holds the shown tile's outline: six vertices, the same page
    // the shown tile gives, and not the design's.
    auto page = [](CHeeschBase* t) {
        char* buffer = nullptr;
        size_t size = 0;
        FILE* f = open_memstream(&buffer, &size);
        writeTileSvgPage(t, nullptr, f);
        std::fclose(f);
        std::string out(buffer, size);
        std::free(buffer);
        return out;
    };
    EXPECT_EQ(written, page(explorer.tile()));
    EXPECT_NE(written, page(current_tile));
    EXPECT_FALSE(documentHasUnsavedChanges());
    const std::string cmd = std::string("rm -rf '") + folder + "'";
    (void)std::system(cmd.c_str());
}
