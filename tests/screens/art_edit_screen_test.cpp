// The art edit screen's gestures, keys and commands on a real tile, through
// the screen's own handlers, without a window.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../app/ShellTestFixture.h"
#include "app/CUndoStack.h"
#include "app/DesignScreenState.h"
#include "app/TessellationFile.h"
#include "base/Clock.h"
#include "base/ViewMapping.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "screens/CMuseumArtEditScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CMuseumTileEditScreen.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "tools/OvalTools.h"
#include "tools/PaintBucketTool.h"
#include "tools/polyLineTool.h"
#include "ui/CColorGrid.h"
#include "ui/CDrawToolGrid.h"
#include "ui/CLineThicknessGrid.h"
#include "export/TessellationCopies.h"
#include "platform/Clipboard.h"
#include "platform/DialogScript.h"
#include "support/TestSupport.h"
#include "tools/ToolTestHelpers.h"

namespace {

const int kShift = 1, kControl = 2;

class ArtEditScreen : public testing_support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        CHeeschBase* t = createHeeschTile(4040);
        ASSERT_NE(t, nullptr);
        t->updateTile();
        m.setCurrentTile(t);
        m.showTileEditScreen();
        m.showArtEditScreen();
        // The view shows tile coordinates as they are; the widgets and the
        // palette lie left of and above it.
        s().setViewRect(-0.5f, -0.05f, 2, 2);
        s().layout(1280, 730);
        s().computeViewMatrices();
        s().makeToolGrid();
    }
    CMuseumArtEditScreen& s() { return *static_cast<CMuseumArtEditScreen*>(m.getScreen(4)); }
    // The program's manager (the one the program's commands reach) on the
    // art edit screen with a new tile, the key tile alone in the view.
    static CMuseumArtEditScreen& programsArtScreen() {
        CMuseumScreenManager& global = screenManager();
        screen_mode = kScreenManagerMode;
        CHeeschBase* t = createHeeschTile(4040);
        EXPECT_NE(t, nullptr);
        if (t) t->updateTile();
        global.setCurrentTile(t);
        global.showArtEditScreen();
        CMuseumArtEditScreen& art = *static_cast<CMuseumArtEditScreen*>(global.getScreen(4));
        art.setViewRect(-0.5f, -0.05f, 2, 2);
        art.computeViewMatrices();
        art.setShowOneTile(true);
        return art;
    }
    CHeeschBase& tile() { return *m.getCurrentTile(); }
    CToolStack* drawing() { return m.getCurrentDrawing(); }
    TilePoint centre() {
        TilePoint c{0, 0};
        for (int i = 0; i < 4; i++) {
            c.h += tile().m_masterTile.edges[i][0].h / 4;
            c.v += tile().m_masterTile.edges[i][0].v / 4;
        }
        return c;
    }
    // A press, a drag in steps and a release.
    void drag(float x0, float y0, float x1, float y1, int modifiers = 0) {
        s().mouseDown(x0, y0, modifiers);
        for (int i = 1; i <= 4; i++) s().mouseDrag(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4);
        s().mouseUp(x1, y1);
    }
    // A rectangle drawn about the key tile's centre.
    void drawRectangle(float d = 0.05f) {
        s().selectToolColumn(CDrawToolGrid::kRectColumn);
        const TilePoint c = centre();
        drag(c.h - d, c.v - d, c.h + d, c.v + d);
    }
    // A press on palette cell `column` (outside the view), then its release.
    void pressCell(int column) {
        CDrawToolGrid* g = s().getToolGrid();
        const float x = g->m_x + (column + 0.5f) * g->m_cellWidth, y = g->m_y + g->m_cellHeight / 2;
        EXPECT_EQ(s().mouseDown(x, y, 0), 1);
        s().mouseUp(x, y);
    }

    CMuseumScreenManager m;
};

TEST_F(ArtEditScreen, OnlyADrawingCellPressInsideTheKeyTileMakesATool) {
    const TilePoint c = centre();
    const struct {
        int column;
        bool keyTileOnly, inside;
        bool makes;
    } cases[] = {
        {CDrawToolGrid::kRectColumn, false, true, true},
        {CDrawToolGrid::kRectColumn, false, false, false},
        {CDrawToolGrid::kRectColumn, true, false, true},
        {CDrawToolGrid::kPolyLineColumn, false, true, true},
        {CDrawToolGrid::kPencilColumn, false, false, false},
        {CDrawToolGrid::kOvalColumn, true, true, true},
        {CDrawToolGrid::kArrowColumn, false, true, false},
        {CDrawToolGrid::kArrowColumn, true, false, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "column " << k.column << " key tile only " << k.keyTileOnly
                                        << " inside " << k.inside);
        s().setShowOneTile(k.keyTileOnly);
        s().selectToolColumn(k.column);
        const float x = k.inside ? c.h : 1.8f, y = k.inside ? c.v : 1.8f;
        ASSERT_FALSE(tile().isPointInKeyTile(1.8f, 1.8f));
        s().mouseDown(x, y, 0);
        EXPECT_EQ(s().getNewTool() != nullptr, k.makes);
        s().mouseUp(x, y);
        EXPECT_EQ(s().getNewTool(), nullptr);
    }
}

TEST_F(ArtEditScreen, AClickWithoutADragIsDiscardedAndADragIsKept) {
    const TilePoint c = centre();
    s().selectToolColumn(CDrawToolGrid::kRectColumn);
    s().mouseDown(c.h, c.v, 0);
    s().mouseUp(c.h, c.v);
    EXPECT_EQ(drawing()->getToolCount(), 0);
    EXPECT_FALSE(m.isDocumentModified());
    drawRectangle();
    EXPECT_EQ(drawing()->getToolCount(), 1);
    EXPECT_EQ(drawing()->getTool(0)->getType(), 31);
    EXPECT_TRUE(m.isDocumentModified());
    // The new tool takes the grids' colours and width.
    float fill[3], grid[3];
    s().getFillColorGrid()->getSelectedColor(grid);
    for (int i = 0; i < 3; i++) fill[i] = drawing()->getTool(0)->m_fillColor[i];
    EXPECT_EQ(std::vector<float>(fill, fill + 3), std::vector<float>(grid, grid + 3));
    EXPECT_EQ(std::vector<float>(grid, grid + 3), (std::vector<float>{1, 0, 0}));
    // The arrow's click on it only selects it: no step, nothing to save.
    m.clearDocumentModified();
    const int steps = m.getUndoOrder().getTop();
    s().selectToolColumn(CDrawToolGrid::kArrowColumn);
    // Where its outline is, as a display leaves it.
    static_cast<polyLineTool*>(drawing()->getTool(0))->buildRenderPoints();
    drawing()->getTool(0)->updateBoundingBox();
    s().mouseDown(c.h, c.v, 0);
    EXPECT_TRUE(s().isToolGrabbed());
    s().mouseUp(c.h, c.v);
    EXPECT_EQ(drawing()->getSelectedIndex(), 0);
    EXPECT_EQ(m.getUndoOrder().getTop(), steps);
    EXPECT_FALSE(m.isDocumentModified());
}

TEST_F(ArtEditScreen, WithoutADrawingAPressGrabsNothingAndTheReleaseMakesOne) {
    m.deleteDrawing();
    ASSERT_EQ(drawing(), nullptr);
    const TilePoint c = centre();
    // The arrow finds nothing to grab; a drawing cell asks for no selected tool.
    s().selectToolColumn(CDrawToolGrid::kArrowColumn);
    s().mouseDown(c.h, c.v, 0);
    EXPECT_FALSE(s().isToolGrabbed());
    s().mouseUp(c.h, c.v);
    drawRectangle();
    ASSERT_NE(drawing(), nullptr);
    EXPECT_EQ(drawing()->getToolCount(), 1);
    // Commands that need a drawing do nothing without one.
    m.deleteDrawing();
    for (int id : {709, 710, 786, 480, 917}) EXPECT_EQ(s().doCommand(id, nullptr), 1) << id;
    s().keyPressed('j', 0, 0, 0);
    EXPECT_EQ(s().isAnimating(), 0);
}

// A pick for the selected tool of each kind the screen draws or pastes: one
// the tool shows (the Stroke palette's colour on its outline or line, the
// Fill palette's on its fill, a width on its lines) is one step and marks
// the design changed.  A pick of what the tool has already, or of what it
// cannot show (a line's fill, a paint-bucket fill's stroke or width, any of
// a picture), leaves the tool as it was: no step, nothing marked.
TEST_F(ArtEditScreen, EveryPickThatChangesWhatTheSelectedToolShowsMarksTheDesignChanged) {
    const float cyan[3] = {0, 1, 1}, blue[3] = {0, 0, 1};
    // The tools are drawn in cyan strokes over the fill grid's colour.
    int row = -1, column = -1;
    ASSERT_TRUE(s().getBorderColorGrid()->findPaletteColour(cyan, &row, &column));
    s().getBorderColorGrid()->setSelection(row, column);
    float fill[3];
    s().getFillColorGrid()->getSelectedColor(fill);
    ASSERT_NE(std::vector<float>(fill, fill + 3), std::vector<float>(blue, blue + 3));
    auto drawWith = [&](int toolColumn) {
        s().selectToolColumn(toolColumn);
        const TilePoint c = centre();
        drag(c.h - 0.05f, c.v - 0.05f, c.h + 0.05f, c.v + 0.04f);
    };
    const struct {
        const char* what;
        std::function<void()> make;  // the new last tool of the drawing
        bool stroke, fill, width;    // what of it shows
    } kinds[] = {
        {"rectangle", [&] { drawWith(CDrawToolGrid::kRectColumn); }, true, true, true},
        {"oval", [&] { drawWith(CDrawToolGrid::kOvalColumn); }, true, true, true},
        {"polyline", [&] { drawWith(CDrawToolGrid::kPolyLineColumn); }, true, false, true},
        {"pencil", [&] { drawWith(CDrawToolGrid::kPencilColumn); }, true, false, true},
        {"paint bucket",
         [&] {
             // Poured over an empty picture, as the bucket column's release keeps it.
             std::vector<uint8_t> picture((size_t)kFillPictureSide * kFillPictureSide * 4, 0);
             const TilePoint c = centre();
             const int side = kFillPictureSide;
             drawing()->pushTool(new paintBucketTool(c.h, c.v, fill, side, side, picture.data()));
             m.recordStep(CUndoOrder::kPaintStep);
         },
         false, true, false},
        {"picture",
         [&] {
             const std::vector<uint8_t> pixels(16 * 16 * 4, 200);
             ASSERT_TRUE(putClipboardBitmap(16, 16, pixels.data()));
             EXPECT_EQ(s().doCommand(781, nullptr), 1);
         },
         false, false, false},
    };
    const struct {
        int id;
        const float* drawnIn;  // the colour it has as drawn (a width of 1 for 480)
        const float* picked;
    } picks[] = {{481, cyan, blue}, {482, fill, blue}, {480, nullptr, nullptr}};
    for (const auto& k : kinds) {
        for (const auto& p : picks) {
            SCOPED_TRACE(testing::Message() << k.what << ", " << p.id);
            s().getThicknessGrid()->setSelection(0, 0);  // drawn one pixel wide
            const int count = drawing() ? drawing()->getToolCount() : 0;
            k.make();
            ASSERT_EQ(drawing()->getToolCount(), count + 1);
            CDrawTool* tool = drawing()->getTool(count);
            drawing()->setSelectedIndex(count);
            tool->select();
            const bool shows = p.id == 481 ? k.stroke : p.id == 482 ? k.fill : k.width;
            for (int round = 0; round < 3; round++) {
                SCOPED_TRACE(round == 0 ? "what it has as drawn" : round == 1 ? "a new one" : "the same again");
                const bool changes = round == 1 && shows;
                s().getThicknessGrid()->setSelection(round == 0 ? 0 : 2, 0);
                m.clearDocumentModified();
                const int steps = m.getUndoOrder().getTop();
                const std::string before = tool->recordText();
                EXPECT_EQ(s().doCommand(p.id, round == 0 ? p.drawnIn : p.picked), 1);
                EXPECT_EQ(m.isDocumentModified(), changes);
                // File > Save is open again after a change only.
                EXPECT_EQ(m.isCommandEnabled(750), changes ? 1 : 0);
                EXPECT_EQ(m.getUndoOrder().getTop(), steps + (changes ? 1 : 0));
                tool = drawing()->getTool(count);
                EXPECT_EQ(tool->recordText() != before, changes) << "the tool changed otherwise";
                if (changes && p.picked) {
                    // Written in its own colours, as the screens show it.
                    Matrix3x3 identity;
                    setIdentity(identity);
                    const std::string svg = tool_tests::writeToString(
                        [&](FILE* f) { tool->writeSvg(f, identity, nullptr, nullptr, 0); });
                    EXPECT_NE(svg.find("#0000FF"), std::string::npos) << "the colour went where nothing shows it";
                }
            }
            // The next tool is drawn with nothing selected.
            tool->deselect();
            drawing()->setSelectedIndex(-1);
        }
    }
}

TEST_F(ArtEditScreen, AnotherPaletteCellClearsTheSelectionTheArrowKeepsIt) {
    drawRectangle();
    const struct {
        int column;
        bool keeps;
    } cases[] = {{CDrawToolGrid::kArrowColumn, true},
                 {CDrawToolGrid::kOvalColumn, false},
                 {CDrawToolGrid::kArrowColumn, true},
                 {CDrawToolGrid::kBucketColumn, false}};
    for (const auto& c : cases) {
        s().selectToolColumn(c.column == CDrawToolGrid::kArrowColumn ? CDrawToolGrid::kPencilColumn
                                                                     : CDrawToolGrid::kArrowColumn);
        drawing()->setSelectedIndex(0);
        pressCell(c.column);
        EXPECT_EQ(s().getToolColumn(), c.column);
        EXPECT_EQ(drawing()->getSelectedIndex() == 0, c.keeps) << c.column;
    }
}

TEST_F(ArtEditScreen, TheCounterNamesTheSelectedToolOfTheLiveOnes) {
    for (int i = 0; i < 5; i++) drawRectangle(0.02f + 0.01f * i);
    ASSERT_EQ(drawing()->getToolCount(), 5);
    drawing()->setSelectedIndex(-1);
    EXPECT_EQ(s().selectedToolCounter(), "");
    drawing()->setSelectedIndex(1);
    drawing()->getTool(1)->select();
    EXPECT_EQ(s().selectedToolCounter(), "2/5");
    // While the tool is grabbed the counter goes.
    s().selectToolColumn(CDrawToolGrid::kArrowColumn);
    const float* box = drawing()->getTool(1)->getBox()[0];
    s().mouseDown(box[0], box[1], 0);
    if (s().isToolGrabbed()) {
        EXPECT_EQ(s().selectedToolCounter(), "");
        s().mouseUp(box[0], box[1]);
    }
}

TEST_F(ArtEditScreen, KeysAndOptionCommandsToggleTheirSwitches) {
    EXPECT_TRUE(s().getAnimateUndo());
    s().keyPressed('a', 0, 0, 0);
    EXPECT_FALSE(s().getAnimateUndo());
    EXPECT_TRUE(s().getShowInstructions());
    s().doCommand(913, nullptr);
    EXPECT_FALSE(s().getShowInstructions());
    EXPECT_FALSE(s().getSnapToGrid());
    s().doCommand(901, nullptr);
    EXPECT_TRUE(s().getSnapToGrid());
    // Ctrl+Z and Ctrl+Y take a tool back and bring it again (not animated now).
    s().doCommand(901, nullptr);
    drawRectangle();
    s().keyPressed(26, 0, 0, kControl);
    EXPECT_EQ(drawing()->getToolCount(), 0);
    s().keyPressed(25, 0, 0, kControl);
    EXPECT_EQ(drawing()->getToolCount(), 1);
}

TEST_F(ArtEditScreen, ShiftVExportsTheTileOutlineText) {
    using platform::Answer;
    using platform::DialogScript;
    DialogScript::enable();
    DialogScript::clear();
    const std::string path = testing_support::tempPath("art_outline.txt");
    DialogScript::push(Answer::Ok, path);
    EXPECT_EQ(s().keyPressed('V', 0, 0, 0), 1);
    const std::string text = testing_support::readWholeFile(path);
    char* expected = nullptr;
    size_t length = 0;
    FILE* f = open_memstream(&expected, &length);
    ASSERT_NE(f, nullptr);
    writeTileOutlineText(f, &tile());
    writeCopyMatricesText(f, &tile());
    std::fclose(f);
    EXPECT_EQ(text, std::string(expected, length));
    std::free(expected);
    EXPECT_FALSE(text.empty());
}

TEST_F(ArtEditScreen, DeleteCutsTheSelectedToolAndUndoBringsItBack) {
    // The cut goes through the program's commands, to the program's manager.
    CMuseumScreenManager& global = screenManager();
    CMuseumArtEditScreen& art = programsArtScreen();
    ASSERT_NE(global.getCurrentTile(), nullptr);
    art.selectToolColumn(CDrawToolGrid::kRectColumn);
    art.mouseDown(0.45f, 0.45f, 0);
    art.mouseDrag(0.55f, 0.55f);
    art.mouseUp(0.55f, 0.55f);
    CToolStack* d = global.getCurrentDrawing();
    ASSERT_EQ(d->getToolCount(), 1);
    d->setSelectedIndex(0);
    d->getTool(0)->select();
    CDrawTool* const cut = d->getTool(0);
    global.clearDocumentModified();
    art.keyPressed(127, 0, 0, 0);
    EXPECT_EQ(d->getToolCount(), 0);
    EXPECT_TRUE(global.isDocumentModified());
    // The cut is a step of its own: Ctrl+Z gives the tool back, Ctrl+Y
    // takes it again.
    EXPECT_EQ(global.getUndoOrder().kindAt(global.getUndoOrder().getTop() - 1), CUndoOrder::kToolChangeStep);
    art.keyPressed(26, 0, 0, kControl);
    ASSERT_EQ(d->getToolCount(), 1);
    EXPECT_EQ(d->getTool(0), cut);
    art.keyPressed(25, 0, 0, kControl);
    EXPECT_EQ(d->getToolCount(), 0);
    global.showMainMenu();
    (void)kShift;
}

// A Delete is one step like any other: the Undo button's count takes it
// in, and counts every press that takes a step back, the step that drew the
// deleted tool among them (it comes back with the Delete's undo).
TEST_F(ArtEditScreen, TheUndoAndRedoCountsAreThePressesThatTakeAStepDeleteIncluded) {
    const TilePoint c = centre();
    // Five art steps: four rectangles and, third, a filled oval.
    for (int i = 0; i < 5; i++) {
        s().selectToolColumn(i == 2 ? CDrawToolGrid::kOvalColumn : CDrawToolGrid::kRectColumn);
        const float d = 0.02f + 0.01f * (float)i;
        drag(c.h - d, c.v - d, c.h + d, c.v + d);
    }
    ASSERT_EQ(drawing()->getToolCount(), 5);
    CDrawTool* const oval = drawing()->getTool(2);
    ASSERT_NE(dynamic_cast<OvalFillStrokePolyTool*>(oval), nullptr);
    EXPECT_EQ(s().undoButtonCount(), 5);
    EXPECT_EQ(s().redoButtonCount(), 0);
    auto counts = [&] { return std::vector<int>{s().undoButtonCount(), s().redoButtonCount()}; };

    drawing()->setSelectedIndex(2);
    oval->select();
    s().keyPressed(127, 0, 0, 0);
    ASSERT_EQ(drawing()->getToolCount(), 4);
    EXPECT_EQ(counts(), (std::vector<int>{6, 0})) << "after Delete";
    s().keyPressed(26, 0, 0, kControl);
    ASSERT_EQ(drawing()->getToolCount(), 5);
    EXPECT_EQ(drawing()->getTool(2), oval) << "the oval is not back at its place";
    EXPECT_EQ(counts(), (std::vector<int>{5, 1})) << "after the Delete's undo";
    s().keyPressed(25, 0, 0, kControl);
    ASSERT_EQ(drawing()->getToolCount(), 4);
    EXPECT_EQ(counts(), (std::vector<int>{6, 0})) << "after its redo";

    // From the deleted state, exactly six presses grey Undo out, the count
    // going down by one a press and Redo's up.
    for (int press = 1; press <= 6; press++) {
        ASSERT_EQ(s().isCommandEnabled(700), 1) << "before press " << press;
        s().doCommand(709, nullptr);
        EXPECT_EQ(counts(), (std::vector<int>{6 - press, press})) << "after press " << press;
    }
    EXPECT_EQ(s().isCommandEnabled(700), 0);
    EXPECT_EQ(drawing()->getToolCount(), 0);
}

// A deleted tool going bit by bit is the picture only: a file written
// meanwhile holds the finished step, and Save or a change of screen ends
// the animation, so that neither the file nor another screen finds the
// tool half gone.
TEST_F(ArtEditScreen, ASaveOrAChangeOfScreenWhileADeletedToolGoesFindsTheStepFinished) {
    using platform::Answer;
    using platform::DialogScript;
    DialogScript::enable();
    DialogScript::clear();
    const std::string saved = testing_support::tempPath("deleted_while_going.txt");
    const struct {
        const char* what;
        std::function<void()> interrupt;
    } cases[] = {
        {"Save As", [&] {
             DialogScript::push(Answer::Ok, saved);
             EXPECT_EQ(m.saveTile(true), 1);
         }},
        {"the tile edit screen", [&] { m.showTileEditScreenAgain(); }},
    };
    auto written = [&] {
        const std::string path = testing_support::tempPath("deleted_written.txt");
        EXPECT_EQ(writeTessellationFile(&tile(), *drawing(), m.getUndoOrder(), path.c_str(), nullptr), 1);
        const std::string text = testing_support::readWholeFile(path);
        std::remove(path.c_str());
        return text;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m.showArtEditScreen();
        m.newDrawing();
        drawRectangle(0.04f);
        drawRectangle(0.08f);
        ASSERT_EQ(drawing()->getToolCount(), 2);
        drawing()->setSelectedIndex(0);
        drawing()->getTool(0)->select();
        s().keyPressed(127, 0, 0, 0);
        for (int i = 0; i < 3; i++) {
            advanceClock();
            m.idleStep();
        }
        ASSERT_TRUE(drawing()->isUndoAnimating()) << "the rectangle does not go bit by bit";
        const std::string meanwhile = written();
        c.interrupt();
        EXPECT_FALSE(drawing()->isUndoAnimating()) << "the rectangle is still going";
        EXPECT_EQ(drawing()->getToolCount(), 1);
        EXPECT_EQ(written(), meanwhile);
    }
    EXPECT_EQ(testing_support::readWholeFile(saved).empty(), false);
    std::remove(saved.c_str());
}

TEST_F(ArtEditScreen, TildeTwiceTurnsTheRunningBigBangRound) {
    EXPECT_FALSE(s().getShowOneTile());
    s().keyPressed('~', 0, 0, 0);
    ASSERT_NE(s().getAnimationTimer(), nullptr);
    CAnimationTimer* timer = s().getAnimationTimer();
    EXPECT_TRUE(s().getShowOneTile());
    s().keyPressed('~', 0, 0, 0);
    EXPECT_EQ(s().getAnimationTimer(), timer);
    EXPECT_FALSE(s().getShowOneTile());
}

TEST_F(ArtEditScreen, TheScreenIsReachedFromTheTileEditScreensArrowAndLeftWithP) {
    m.showTileEditScreenAgain();
    ASSERT_EQ(m.getCurrentScreenId(), CMuseumScreenManager::kTileEditScreen);
    m.managerKeyPressed('n', 0, 0, 0);
    EXPECT_EQ(m.getCurrentScreenId(), CMuseumScreenManager::kArtEditScreen);
    m.managerKeyPressed('p', 0, 0, 0);
    EXPECT_EQ(m.getCurrentScreenId(), CMuseumScreenManager::kTileEditScreen);
    m.showArtEditScreenOnly();
    EXPECT_EQ(m.getCurrentScreenId(), CMuseumScreenManager::kArtEditScreen);
}


// The tool's record as a file holds it: its place, size, colours and width.
std::string toolRecord(CDrawTool* tool) {
    return tool_tests::writeToString([&](FILE* f) { tool->writeTool(f); });
}

TEST_F(ArtEditScreen, EveryChangeOfAToolIsOneStepUndoPutsItBackRedoAgain) {
    const float blue[3] = {0, 0, 1};
    const TilePoint c = centre();
    // Each edit works on the top one of two rectangles, selected.
    const struct {
        const char* name;
        std::function<void()> edit;
    } edits[] = {
        {"arrow drag", [&] {
             s().selectToolColumn(CDrawToolGrid::kArrowColumn);
             drag(c.h, c.v, c.h, c.v + 0.06f);
         }},
        {"handle drag", [&] {
             s().selectToolColumn(CDrawToolGrid::kArrowColumn);
             const float* h = drawing()->getTool(1)->getHandles()[4];
             drag(h[0], h[1], h[0] + 0.04f, h[1] + 0.03f);
         }},
        {"fill colour", [&] { s().doCommand(482, blue); }},
        {"stroke colour", [&] { s().doCommand(481, blue); }},
        {"stroke width", [&] {
             s().getThicknessGrid()->setSelection(3, 0);
             s().doCommand(480, nullptr);
         }},
        {"restacking key", [&] { s().keyPressed(131, 0, 0, 0); }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        // A new tool ends what the last case left to redo.
        m.newDrawing();
        drawRectangle(0.04f);
        drawRectangle(0.08f);
        ASSERT_EQ(drawing()->getToolCount(), 2);
        drawing()->setSelectedIndex(1);
        drawing()->getTool(1)->select();
        // Where the handles are, as a display leaves them.
        static_cast<polyLineTool*>(drawing()->getTool(1))->buildRenderPoints();
        drawing()->getTool(1)->updateBoundingBox();
        const std::string before[2] = {toolRecord(drawing()->getTool(0)), toolRecord(drawing()->getTool(1))};
        e.edit();
        const std::string after[2] = {toolRecord(drawing()->getTool(0)), toolRecord(drawing()->getTool(1))};
        ASSERT_TRUE(after[0] != before[0] || after[1] != before[1]);
        EXPECT_EQ(m.getUndoOrder().countUndoOfKind(CUndoOrder::kToolChangeStep), 1);
        EXPECT_TRUE(s().isCommandEnabled(700));
        // Undo takes the change back, not the tool.
        EXPECT_EQ(s().doCommand(700, nullptr), 1);
        ASSERT_EQ(drawing()->getToolCount(), 2);
        EXPECT_EQ(toolRecord(drawing()->getTool(0)), before[0]);
        EXPECT_EQ(toolRecord(drawing()->getTool(1)), before[1]);
        EXPECT_TRUE(s().isCommandEnabled(701));
        EXPECT_EQ(s().doCommand(701, nullptr), 1);
        ASSERT_EQ(drawing()->getToolCount(), 2);
        EXPECT_EQ(toolRecord(drawing()->getTool(0)), after[0]);
        EXPECT_EQ(toolRecord(drawing()->getTool(1)), after[1]);
        // Then the change again, and the tools in the order they came.
        EXPECT_EQ(s().doCommand(700, nullptr), 1);
        EXPECT_EQ(s().doCommand(700, nullptr), 1);
        ASSERT_EQ(drawing()->getToolCount(), 1);
        EXPECT_EQ(toolRecord(drawing()->getTool(0)), before[0]);
        EXPECT_EQ(s().doCommand(700, nullptr), 1);
        EXPECT_EQ(drawing()->getToolCount(), 0);
    }
}

TEST_F(ArtEditScreen, AMovedToolSavedReadsBackWhereItWasMovedItsHistoryBeginningAfterTheMove) {
    const TilePoint c = centre();
    drawRectangle(0.05f);
    static_cast<polyLineTool*>(drawing()->getTool(0))->buildRenderPoints();
    drawing()->getTool(0)->updateBoundingBox();
    const std::string drawn = toolRecord(drawing()->getTool(0));
    s().selectToolColumn(CDrawToolGrid::kArrowColumn);
    drag(c.h, c.v, c.h + 0.03f, c.v + 0.05f);
    ASSERT_EQ(m.getUndoOrder().countUndoOfKind(CUndoOrder::kToolChangeStep), 1);
    const std::string moved = toolRecord(drawing()->getTool(0));
    ASSERT_NE(moved, drawn);
    drawRectangle(0.08f);
    ASSERT_EQ(drawing()->getToolCount(), 2);
    const std::string path = testing_support::tempPath("moved_tool.tss");
    ASSERT_EQ(writeTessellationFile(&tile(), *drawing(), m.getUndoOrder(), path.c_str(), nullptr), 1);
    // The session keeps its history whole: the save writes what a file can say.
    EXPECT_EQ(m.getUndoOrder().getTop(), 3);
    CHeeschBase* readTile = nullptr;
    CToolStack readTools;
    CUndoStack readOrder;
    ASSERT_TRUE(readTessellationFile(path.c_str(), readTile, readTools, readOrder, nullptr));
    std::remove(path.c_str());
    ASSERT_EQ(readTools.getToolCount(), 2);
    EXPECT_EQ(toolRecord(readTools.getTool(0)), moved);
    // A file cannot undo the move: its history begins after it, with the
    // second rectangle, whose undo gives back the moved one alone.
    ASSERT_EQ(readOrder.getTop(), 1);
    EXPECT_EQ(readOrder.kindAt(0), CUndoOrder::kPaintStep);
    EXPECT_EQ(readTools.getChangeUndoCount(), 0);
    ASSERT_TRUE(readTools.undoTool(true));
    ASSERT_EQ(readTools.getToolCount(), 1);
    EXPECT_EQ(toolRecord(readTools.getTool(0)), moved);
    delete readTile;
}

TEST_F(ArtEditScreen, AfterARemovalSavedAndOpenedEveryUndoGivesBackAPictureTheUserSaw) {
    // Delete and the restacking keys go through the program's commands, to
    // the program's manager.
    CMuseumScreenManager& global = screenManager();
    const struct {
        const char* what;
        int tools;
        int restacked, key;  // the tool moved a place up (130) or down (131) first, or -1
        int removed;
    } cases[] = {
        {"three tools, the middle one removed", 3, -1, 0, 1},
        {"four tools, the second removed", 4, -1, 0, 1},
        {"the bottom one of three moved up, then the top one removed", 3, 0, 130, 2},
        {"the top one of three moved down, then the top one removed", 3, 2, 131, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CMuseumArtEditScreen& art = programsArtScreen();
        ASSERT_NE(global.getCurrentTile(), nullptr);
        auto shown = [&] {
            std::string s;
            CToolStack* d = global.getCurrentDrawing();
            for (int i = 0; i < d->getToolCount(); i++) s += "|" + toolRecord(d->getTool(i));
            return s;
        };
        auto select = [&](int i) {
            global.getCurrentDrawing()->setSelectedIndex(i);
            global.getCurrentDrawing()->getTool(i)->select();
        };
        std::vector<std::string> seen{shown()};
        for (int i = 0; i < c.tools; i++) {
            art.selectToolColumn(CDrawToolGrid::kRectColumn);
            const float x = 0.2f + 0.15f * (float)i;
            art.mouseDown(x, 0.45f, 0);
            art.mouseDrag(x + 0.1f, 0.55f);
            art.mouseUp(x + 0.1f, 0.55f);
            seen.push_back(shown());
        }
        ASSERT_EQ(global.getCurrentDrawing()->getToolCount(), c.tools);
        if (c.restacked >= 0) {
            select(c.restacked);
            art.keyPressed(c.key, 0, 0, 0);
            seen.push_back(shown());
        }
        select(c.removed);
        art.keyPressed(127, 0, 0, 0);
        seen.push_back(shown());
        ASSERT_EQ(global.getCurrentDrawing()->getToolCount(), c.tools - 1);
        // One more rectangle after the removal.
        art.selectToolColumn(CDrawToolGrid::kRectColumn);
        art.mouseDown(0.42f, 0.5f, 0);
        art.mouseDrag(0.47f, 0.6f);
        art.mouseUp(0.47f, 0.6f);
        seen.push_back(shown());
        for (size_t i = 1; i < seen.size(); i++) ASSERT_NE(seen[i - 1], seen[i]) << "step " << i;

        const std::string path = testing_support::tempPath("removed_on_the_art_screen.txt");
        ASSERT_EQ(writeTessellationFile(global.getCurrentTile(), *global.getCurrentDrawing(),
                                        global.getUndoOrder(), path.c_str(), nullptr),
                  1);
        // The session still undoes every step: a save shortens no history.
        EXPECT_EQ(global.getUndoOrder().getTop(), (int)seen.size() - 1);
        ASSERT_TRUE(global.openTileFile(path.c_str()));
        std::remove(path.c_str());
        ASSERT_EQ(shown(), seen.back());
        // A file cannot undo the removal: its history begins after it, and
        // its one Undo gives back the picture right after the removal.
        ASSERT_EQ(global.getUndoOrder().getTop(), 1);
        art.doCommand(700, nullptr);
        EXPECT_EQ(shown(), seen[seen.size() - 2]);
    }
    global.showMainMenu();
}

}  // namespace
