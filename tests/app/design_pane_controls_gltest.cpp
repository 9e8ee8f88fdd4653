// The free design screen's controls of its overlays and animations, pressed
// where the panes draw them: the fill triangles, the Heesch overlay, the
// enclosing circle, the mirrored art texture and the turning figure tools
// under the tools pane's tessellate switch; the circular wipe and the
// laser-cutter animation with its pause at the foot of the animation pane;
// the tools pane's pickers, whose selected cell gives its colour again, and
// whose colour and width change what shows of the selected shape (a filled
// shape's fill, a group's members) as one step, or take none when the shape
// shows them already or cannot show them.
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/OpenDesignReset.h"
#include "app/AppMain.h"
#include "app/CUndoStack.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreen.h"
#include "app/DesignScreenState.h"
#include "app/LaserAnimationCommands.h"
#include "app/PaintController.h"
#include "app/TessellationFile.h"
#include "app/TileAnimationCommands.h"
#include "base/CRectF.h"
#include "base/DataFolder.h"
#include "base/ViewMapping.h"
#include "draw/CHeeschOverlay.h"
#include "draw/EnclosingCircle.h"
#include "draw/hershey_test_support.h"
#include "export/CLaserCutAnimation.h"
#include "support/GLTestWindow.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "tools/ClosedShapeTools.h"
#include "tools/OvalTools.h"
#include "tools/ToolFactory.h"
#include "tools/bitmapTool.h"
#include "tools/polyLineTool.h"
#include "platform/DialogScript.h"
#include "support/DesignFileLayout.h"
#include "support/TestSupport.h"
#include "ui/CAnimationPane.h"
#include "ui/CFileMenu.h"
#include "ui/CColorGrid.h"
#include "ui/CLineThicknessGrid.h"
#include "ui/CToolGrid.h"
#include "ui/DesignPaneSettings.h"
#include "ui/CMyButton.h"
#include "ui/CToolsPane.h"

using testing_support::RGB;

namespace {

class DesignPaneControls : public testing_support::GLTest {
protected:
    void SetUp() override {
        testing_support::GLTest::SetUp();
        resetDesignScreenSwitches();
        undo_order.clearUndoStack();
        useTile(4040);
        openDesignPanes();
    }
    void TearDown() override {
        stopDesignAnimations();
        closeHeeschOverlay();
        m_bShowEnclosingCircle = false;
        clearOpenDesign();
        testing_support::GLTest::TearDown();
    }
    void useTile(int type) {
        ASSERT_TRUE(setTileType(type));
        current_tile->updateTile();
    }
    // The design screen with its panes, read back (twice drawn: the pane
    // widgets take their states from the first).
    void draw() {
        for (int i = 0; i < 2; i++) {
            window().clearToWhite();
            const CRectF view(view_left, view_top, view_right, view_bottom);
            drawDesignScreen(false, view, view);
            drawDesignScreenPanes(false);
        }
        readBack();
    }
    // A click at the world point: the pointer rests there first (a pane
    // over the laser's sheet opens under it), then the press and release.
    void clickAt(float x, float y) {
        designScreenHover(x, y);
        draw();
        int px = 0, py = 0;
        worldToPixel(x, y, &px, &py);
        const int gx = px, gy = window_height - py;
        float wx, wy;
        windowToWorld(gx, gy, &wx, &wy);
        handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_DOWN, gx, gy, wx, wy, 0);
        handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_UP, gx, gy, wx, wy, 0);
    }
    // A click in the middle of the pane's widget that sends `id`.
    void click(CSlidingPane* pane, int id) {
        CMyButton* b = nullptr;
        for (int i = 0; i < pane->getNumButtons() && !b; i++)
            if (pane->getButton(i)->getCommandId() == id) b = pane->getButton(i);
        ASSERT_NE(b, nullptr) << "no widget sends " << id;
        float x = 0, y = 0;
        b->getOrigin(&x, &y);
        clickAt(x + b->getWidth() / 2, y + b->getHeight() / 2);
    }
    // The colour picker's swatch clicked, then the colour's cell.
    void pickColour(const float rgb[3]) {
        CColorGrid* picker = tools_pane->m_colorGrid;
        int row = -1, column = -1;
        ASSERT_TRUE(picker->findPaletteColour(rgb, &row, &column));
        float title[4];
        picker->getTitleBarRect(title);
        clickAt((title[0] + title[2]) / 2, (title[1] + title[3]) / 2);
        draw();
        ASSERT_TRUE(tools_pane->hasOpenPalette());
        clickAt(picker->m_x + (column + 0.5f) * picker->m_cellWidth,
                picker->m_y + (row + 0.5f) * picker->m_cellHeight);
        ASSERT_FALSE(tools_pane->hasOpenPalette());
        draw();
    }
    // The width picker's swatch clicked, then the cell of row `row` (width row + 1).
    void pickWidth(int row) {
        CLineThicknessGrid* picker = tools_pane->m_lineWidthGrid;
        float title[4];
        picker->getTitleBarRect(title);
        clickAt((title[0] + title[2]) / 2, (title[1] + title[3]) / 2);
        draw();
        ASSERT_TRUE(tools_pane->hasOpenPalette());
        clickAt(picker->m_x + 0.5f * picker->m_cellWidth, picker->m_y + (row + 0.5f) * picker->m_cellHeight);
        ASSERT_FALSE(tools_pane->hasOpenPalette());
        draw();
    }
    static RGB rgbOf(const float c[3]) {
        return RGB{(unsigned char)(c[0] * 255 + 0.5f), (unsigned char)(c[1] * 255 + 0.5f),
                   (unsigned char)(c[2] * 255 + 0.5f)};
    }
    // Pixels of the design area between the panes that differ.
    static int differing(const std::vector<RGB>& a, const std::vector<RGB>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); i++) n += a[i] != b[i];
        return n;
    }
    std::vector<RGB> designArea() const {
        std::vector<RGB> out;
        for (int y = 0; y < testing_support::GLTestWindow::kHeight; y += 1)
            for (int x = 220; x < testing_support::GLTestWindow::kWidth - 220; x++) out.push_back(pixel(x, y));
        return out;
    }
};

// Each check box shows its switch, and the tile as drawn changes with it.
// The Heesch overlay takes every press while it shows: its close box
// closes it.
TEST_F(DesignPaneControls, TheOverlayCheckBoxesSwitchWhatTheyNameOnAndOff) {
    struct Case {
        int id;
        bool (*on)();
    } cases[] = {
        {402, [] { return show_triangles; }},
        {413, [] { return heesch_overlay != nullptr; }},
        {444, [] { return m_bShowEnclosingCircle; }},
    };
    draw();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::vector<RGB> before = designArea();
        click(tools_pane, c.id);
        EXPECT_TRUE(c.on());
        draw();
        EXPECT_GT(differing(before, designArea()), 100) << "drawn over the tile";
        if (c.id == 413) {
            ASSERT_NE(heesch_overlay, nullptr);
            const CRectF box = heesch_overlay->closeBox();
            clickAt((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        } else {
            click(tools_pane, c.id);
        }
        EXPECT_FALSE(c.on());
        draw();
        EXPECT_EQ(differing(before, designArea()), 0) << "gone again";
    }
}

// Only a tile with mirror lines has a mirrored texture to switch.
TEST_F(DesignPaneControls, TheMirrorTextureBoxTurnsTheMirroredArtOnlyOnAMirrorTile) {
    draw();
    const bool square = current_tile->getUseMirrorForTexture();
    click(tools_pane, 415);
    EXPECT_EQ(current_tile->getUseMirrorForTexture(), square);
    useTile(4140);
    ASSERT_GT(current_tile->getNumberMirrors(), 0);
    draw();
    const bool before = current_tile->getUseMirrorForTexture();
    click(tools_pane, 415);
    EXPECT_NE(current_tile->getUseMirrorForTexture(), before);
    EXPECT_TRUE(art_texture_stale);
}

TEST_F(DesignPaneControls, TheFigureToolsTurnWhileTheirBoxIsTicked) {
    const float blue[3] = {0, 0, 1};
    CDrawTool* pinwheel = createToolByType(kN4FoldToolType, 0.5f, 0.5f, blue, 1, false, false);
    ASSERT_NE(pinwheel, nullptr);
    pinwheel->setP2(0.7f, 0.5f);
    main_tool_stack.pushTool(pinwheel);
    draw();
    click(tools_pane, 504);
    EXPECT_TRUE(tool_animations_on);
    EXPECT_TRUE(pinwheel->isAnimating());
    const double phase = pinwheel->getPhase();
    tickToolAnimations();
    EXPECT_NE(pinwheel->getPhase(), phase) << "the pinwheel turns";
    click(tools_pane, 504);
    EXPECT_FALSE(tool_animations_on);
    EXPECT_FALSE(pinwheel->isAnimating());
}

TEST_F(DesignPaneControls, TheCircularWipeStartsFromItsButton) {
    draw();
    click(animation_pane, 419);
    EXPECT_GT(wipeLeadIn(current_tile), 0.0f);
}

// The laser's sheet covers the screen; the panes open over it, and "Pause"
// holds the cut where it is until "Resume".
TEST_F(DesignPaneControls, TheLaserCutterStartsPausesResumesAndStopsFromItsButtons) {
    draw();
    click(animation_pane, 453);
    ASSERT_NE(current_tile->m_laserAnimation, nullptr);
    CLaserCutAnimation* laser = current_tile->m_laserAnimation;
    click(animation_pane, 459);
    EXPECT_TRUE(laser_animation_paused);
    const float held = laser->getProgress();
    for (int i = 0; i < 5; i++) {
        advanceClock(100);
        tickLaserAnimation();
    }
    EXPECT_EQ(laser->getProgress(), held) << "paused";
    click(animation_pane, 459);
    EXPECT_FALSE(laser_animation_paused);
    for (int i = 0; i < 5; i++) {
        advanceClock(100);
        tickLaserAnimation();
    }
    EXPECT_GT(laser->getProgress(), held) << "resumed";
    click(animation_pane, 453);
    EXPECT_EQ(current_tile->m_laserAnimation, nullptr);
}

}  // namespace

// The undo counts stand at the buttons' right ends: "Undo Tile" reads the
// same with one step or with twelve, and only where the count stands does
// the button change.
TEST_F(DesignPaneControls, TheUndoCountsLeaveTheButtonsWordsAlone) {
    CMyButton* undoTile = tools_pane ? tools_pane->getButton(CToolsPane::kUndoTile) : nullptr;
    if (!undoTile) {
        draw();
        undoTile = tools_pane->getButton(CToolsPane::kUndoTile);
    }
    ASSERT_NE(undoTile, nullptr);
    auto button = [&] {
        float x = 0, y = 0;
        undoTile->getOrigin(&x, &y);
        int x0, y0, x1, y1;
        worldToPixel(x, y, &x0, &y0);
        worldToPixel(x + undoTile->getWidth(), y + undoTile->getHeight(), &x1, &y1);
        std::vector<RGB> words, end;
        const int left = std::min(x0, x1), right = std::max(x0, x1), w = right - left;
        for (int py = std::min(y0, y1) + 2; py < std::max(y0, y1) - 1; py++)
            for (int px = left + 2; px < right - 1; px++)
                (px < left + 2 * w / 3 ? words : end).push_back(pixel(px, py));
        return std::make_pair(words, end);
    };
    // The pane stands open (an earlier test may have left it sliding).
    auto drawOpen = [&] {
        tools_pane->setOpenFraction(CSlidingPane::kOpen);
        draw();
    };
    ASSERT_TRUE(current_tile->scaleTileStep(1.05f));
    drawOpen();
    const auto one = button();
    for (int i = 0; i < 11; i++) ASSERT_TRUE(current_tile->scaleTileStep(i % 2 ? 1.05f : 1 / 1.05f));
    ASSERT_EQ(current_tile->getEditUndoCount(), 12);
    drawOpen();
    const auto twelve = button();
    EXPECT_EQ(differing(one.first, twelve.first), 0) << "the count covers the button's words";
    EXPECT_GT(differing(one.second, twelve.second), 5) << "no count at the button's right end";
}

// The File menu at the top of the screen: a press on its title opens its
// eight entries, the release on one runs its command and closes it; a
// release beside the entries only closes it.
TEST_F(DesignPaneControls, TheFileMenuOpensOnItsTitleAndTheReleaseOnAnEntryChoosesIt) {
    draw();
    CFileMenu& menu = designFileMenu();
    ASSERT_EQ(menu.grid().getItemCount(), 8);
    float t[4];
    menu.titleRect(t);
    const float tx = (t[0] + t[2]) / 2, ty = (t[1] + t[3]) / 2;
    int px, py;
    worldToPixel(tx, ty, &px, &py);
    const RGB before = pixel(px, py);
    auto press = [&](float x, float y) {
        handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0, x, y, 0);
    };
    auto release = [&](float x, float y) {
        designScreenDrag(x, y);
        handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0, x, y, 0);
    };
    press(tx, ty);
    EXPECT_TRUE(menu.isOpen());
    draw();
    EXPECT_NE(pixel(px, py), before) << "the open menu's title is drawn as open";
    float e[4];
    menu.entryRect(7, e);
    release(e[2] + 0.5f, (e[1] + e[3]) / 2);  // beside the entries
    EXPECT_FALSE(menu.isOpen());
    EXPECT_EQ(grab_target, kGrabNothing);
    // "Save File As..." asks for a name (the scripted answer: Cancel).
    platform::DialogScript::clear();
    platform::DialogScript::push(platform::Answer::Cancel);
    press(tx, ty);
    menu.entryRect(1, e);
    release((e[0] + e[2]) / 2, (e[1] + e[3]) / 2);
    EXPECT_FALSE(menu.isOpen());
    ASSERT_EQ(platform::DialogScript::log().size(), 1u) << "the release on Save File As... asked nothing";
    EXPECT_EQ(platform::DialogScript::log().back().kind, "save");
    platform::DialogScript::clear();
}

// The tools pane's three pickers open with a click on their swatch, as the
// guided screens' palettes do: the cells are drawn where the next click
// lands, that click picks what its cell shows and closes the picker, and a
// click beside an open picker only closes it.
TEST_F(DesignPaneControls, AClickOnAPickersSwatchOpensItAndAClickOnACellPicksIt) {
    draw();
    ASSERT_NE(tools_pane, nullptr);
    tools_pane->setOpenFraction(CSlidingPane::kOpen);
    const struct {
        CGrid* picker;
        int row, column;
        const char* name;
    } pickers[] = {{tools_pane->m_colorGrid, 5, 3, "colour"},
                   {tools_pane->m_lineWidthGrid, 2, 0, "width"},
                   {tools_pane->m_toolGrid, 3, 1, "tool"}};
    auto cellCentre = [](const CGrid& g, int row, int column, float* x, float* y) {
        *x = g.m_x + (column + 0.5f) * g.m_cellWidth;
        *y = g.m_y + (row + 0.5f) * g.m_cellHeight;
    };
    auto worldPixel = [&](float x, float y) { return window().worldPixel(x, y); };
    // The pixels of a cell, its rim left out.
    auto cellPixels = [&](const CGrid& g, int row, int column) {
        int x0, y0, x1, y1;
        worldToPixel(g.m_x + column * g.m_cellWidth, g.m_y + row * g.m_cellHeight, &x0, &y0);
        worldToPixel(g.m_x + (column + 1) * g.m_cellWidth, g.m_y + (row + 1) * g.m_cellHeight, &x1, &y1);
        std::vector<RGB> out;
        for (int py = std::min(y0, y1) + 2; py < std::max(y0, y1) - 1; py++)
            for (int px = std::min(x0, x1) + 2; px < std::max(x0, x1) - 1; px++) out.push_back(pixel(px, py));
        return out;
    };
    for (const auto& p : pickers) {
        SCOPED_TRACE(p.name);
        tool_mode = kPaintEditToolMode;
        float title[4];
        p.picker->getTitleBarRect(title);
        float cx, cy;
        cellCentre(*p.picker, p.row, p.column, &cx, &cy);
        draw();
        const std::vector<RGB> closed = cellPixels(*p.picker, p.row, p.column);
        clickAt((title[0] + title[2]) / 2, (title[1] + title[3]) / 2);
        draw();
        EXPECT_TRUE(tools_pane->hasOpenPalette());
        const RGB shown = worldPixel(cx, cy);
        EXPECT_GT(differing(cellPixels(*p.picker, p.row, p.column), closed), 20)
            << "the click on the swatch left the picker closed";
        clickAt(cx, cy);
        EXPECT_FALSE(tools_pane->hasOpenPalette());
        int row = -1, column = -1;
        p.picker->getSelection(&row, &column);
        EXPECT_EQ(row, p.row);
        EXPECT_EQ(column, p.column);
        if (p.picker == tools_pane->m_colorGrid) {
            EXPECT_NEAR(paint_color[0] * 255, shown.r, 1.01f);
            EXPECT_NEAR(paint_color[1] * 255, shown.g, 1.01f);
            EXPECT_NEAR(paint_color[2] * 255, shown.b, 1.01f);
        } else if (p.picker == tools_pane->m_lineWidthGrid) {
            EXPECT_EQ(line_width, 3.0f);
        } else {
            EXPECT_EQ(tool_mode, 8);
        }
        draw();
        EXPECT_EQ(differing(cellPixels(*p.picker, p.row, p.column), closed), 0)
            << "the picker stayed open after its pick";
    }
    // Beside an open picker a click only closes it: no step, no picture of it.
    tool_mode = kPaintEditToolMode;
    draw();
    const std::vector<RGB> before = window().pixels();
    const int steps = undo_order.getUndoCount();
    float title[4];
    tools_pane->m_colorGrid->getTitleBarRect(title);
    clickAt((title[0] + title[2]) / 2, (title[1] + title[3]) / 2);
    draw();
    EXPECT_NE(window().pixels(), before);
    clickAt((view_left + view_right) / 2, (view_top + view_bottom) / 2);
    EXPECT_FALSE(tools_pane->hasOpenPalette());
    draw();
    EXPECT_EQ(undo_order.getUndoCount(), steps);
    EXPECT_EQ(differing(window().pixels(), before), 0);
}

// The colour set elsewhere since (here as the colour pick sets it), a click
// on the colour picker's selected cell gives that cell's colour again.
TEST_F(DesignPaneControls, AClickOnThePickersSelectedCellGivesItsColourAgain) {
    draw();
    ASSERT_NE(tools_pane, nullptr);
    CGrid* picker = tools_pane->m_colorGrid;
    float title[4];
    picker->getTitleBarRect(title);
    const float x = picker->m_x + 3.5f * picker->m_cellWidth, y = picker->m_y + 5.5f * picker->m_cellHeight;
    float chosen[3] = {0, 0, 0};
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round == 0 ? "a new cell" : "the selected cell");
        clickAt((title[0] + title[2]) / 2, (title[1] + title[3]) / 2);
        draw();
        ASSERT_TRUE(tools_pane->hasOpenPalette());
        clickAt(x, y);
        int row = -1, column = -1;
        picker->getSelection(&row, &column);
        ASSERT_EQ(row, 5);
        ASSERT_EQ(column, 3);
        if (round == 0) std::copy(paint_color, paint_color + 3, chosen);
        for (int k = 0; k < 3; k++) EXPECT_EQ(paint_color[k], chosen[k]) << k;
        // The pick of the tools' colour from the picture.
        paint_color[0] = 0.25f, paint_color[1] = 0.5f, paint_color[2] = 0.75f;
    }
}

// A pick applies its colour whatever the swatch showed: a red oval drawn,
// navy picked before the oval is selected (the swatch shows navy), then the
// oval selected and navy picked again: the oval turns navy, as one step
// that Undo takes back.  The same pick once more changes nothing: no step,
// and a design saved since stays unmodified.
TEST_F(DesignPaneControls, APickOfTheColourTheSwatchShowsRecoloursTheSelectedShape) {
    const int mode = screen_mode;
    screen_mode = kDesignScreenMode;  // where Undo acts
    draw();
    ASSERT_NE(tools_pane, nullptr);
    const float red[3] = {1, 0, 0}, navy[3] = {0, 0, 128 / 255.0f};
    auto colourOf = [](const CDrawTool* tool) {
        float c[3];
        tool->getColor(c);
        return std::vector<float>(c, c + 3);
    };
    const std::vector<float> redColour(red, red + 3), navyColour(navy, navy + 3);
    // The oval, drawn in red with a press, a drag and a release.
    pickColour(red);
    selectToolModeInPane(10);
    int px = 0, py = 0;
    worldToPixel(0.45f, 0.45f, &px, &py);
    handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_DOWN, px, window_height - py, 0.45f, 0.45f, 0);
    for (int i = 1; i <= 4; i++) designScreenDrag(0.45f + 0.025f * i, 0.45f + 0.025f * i);
    worldToPixel(0.55f, 0.55f, &px, &py);
    handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_UP, px, window_height - py, 0.55f, 0.55f, 0);
    ASSERT_EQ(main_tool_stack.getToolCount(), 1);
    CDrawTool* oval = main_tool_stack.getTool(0);
    ASSERT_EQ(colourOf(oval), redColour);
    // Navy while no tool is selected: only the swatch and the paint colour.
    pickColour(navy);
    ASSERT_EQ(colourOf(oval), redColour);
    // The select mode; a click on the oval's outline selects it, no step.
    selectToolModeInPane(kPaintEditToolMode);
    clickAt(std::min(oval->getX1(), oval->getX2()), (oval->getY1() + oval->getY2()) / 2);
    ASSERT_TRUE(oval->isSelected());
    const int steps = undo_order.getTop();
    draw();
    ASSERT_EQ(worldPixel(0.5f, 0.5f), (RGB{255, 0, 0}));

    pickColour(navy);
    EXPECT_EQ(colourOf(oval), navyColour);
    EXPECT_EQ(worldPixel(0.5f, 0.5f), (RGB{0, 0, 128}));
    EXPECT_EQ(undo_order.getTop(), steps + 1) << "the recolour is one step";
    clearDocumentModified();  // as a save leaves it
    pickColour(navy);
    EXPECT_EQ(undo_order.getTop(), steps + 1) << "a pick that changes nothing is no step";
    EXPECT_FALSE(documentHasUnsavedChanges()) << "a pick that changes nothing changed the design";
    processCommand(700);
    for (int i = 0; i < 1000 && main_tool_stack.stepUndoAnimation(); i++) {
    }
    EXPECT_EQ(colourOf(main_tool_stack.getTool(0)), redColour) << "Undo gives the red back";
    EXPECT_EQ(undo_order.getTop(), steps);
    screen_mode = mode;
}

// A filled oval and a filled rectangle as the art edit screen draws them
// (blue fills, black outlines), in a design saved there and opened here
// with "Open Tile...": a pick for the selected shape recolours its fill, as
// the art edit screen's own Fill palette does, the outline kept black, as
// one step that Undo takes back.  A pick of the colour the fill shows
// already takes no step and leaves the opened design unmodified.
TEST_F(DesignPaneControls, APickRecoloursTheFillOfAFilledShapeFromTheArtEditScreen) {
    const int mode = screen_mode;
    screen_mode = kDesignScreenMode;  // where Undo acts
    draw();
    ASSERT_NE(tools_pane, nullptr);
    const float black[3] = {0, 0, 0}, blue[3] = {0, 0, 1}, red[3] = {1, 0, 0}, cyan[3] = {0, 1, 1};
    // The oval left of the key tile's middle, the rectangle right of it.
    const float ovalBox[4] = {0.37f, 0.42f, 0.47f, 0.58f}, rectBox[4] = {0.53f, 0.42f, 0.63f, 0.58f};
    const std::string path = testing_support::tempPath("art_edit_shapes.txt");
    {
        CDrawTool* oval =
            new OvalFillStrokePolyTool(ovalBox[0], ovalBox[1], true, true, black, blue, 2, false, false);
        oval->dragTo(ovalBox[2], ovalBox[3]);
        CDrawTool* rect =
            new strokeFillRectTool(rectBox[0], rectBox[1], true, true, black, blue, 2, false, false);
        rect->dragTo(rectBox[2], rectBox[3]);
        for (CDrawTool* t : {oval, rect}) {
            main_tool_stack.pushTool(t);
            undo_order.pushUndoKind(CUndoStack::kPaintStep);
        }
        ASSERT_EQ(writeTessellationFile(current_tile, main_tool_stack, undo_order, path.c_str(), nullptr), 1);
        ASSERT_EQ(testing_support::designLayoutFault(testing_support::readWholeFile(path)), "");
    }
    const struct {
        const char* what;
        const float* box;  // left, bottom, right, top
        const float* picked;
    } cases[] = {{"the oval", ovalBox, red}, {"the rectangle", rectBox, cyan}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // "Open Tile..." clicked; unsaved changes given up when asked.
        platform::DialogScript::clear();
        if (documentHasUnsavedChanges()) platform::DialogScript::push(platform::Answer::Yes);
        platform::DialogScript::push(platform::Answer::Ok, path);
        click(animation_pane, 751);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(main_tool_stack.getToolCount(), 2) << "the design was not opened";
        ASSERT_FALSE(documentHasUnsavedChanges());
        const float cx = (c.box[0] + c.box[2]) / 2, cy = (c.box[1] + c.box[3]) / 2;
        // The black of the outline inside the shape's box, in window pixels.
        auto outlinePixels = [&] {
            int x0, y0, x1, y1, n = 0;
            worldToPixel(c.box[0] - 0.01f, c.box[1] - 0.01f, &x0, &y0);
            worldToPixel(c.box[2] + 0.01f, c.box[3] + 0.01f, &x1, &y1);
            for (int y = std::min(y0, y1); y <= std::max(y0, y1); y++)
                for (int x = std::min(x0, x1); x <= std::max(x0, x1); x++) n += pixel(x, y) == RGB{0, 0, 0};
            return n;
        };
        // The arrow, and a click on the shape's fill selects it: no step.
        selectToolModeInPane(kPaintEditToolMode);
        clickAt(cx, cy);
        const int steps = undo_order.getTop();
        ASSERT_EQ(steps, 2);
        ASSERT_GE(main_tool_stack.getSelectedIndex(), 0) << "the click selected nothing";
        draw();
        ASSERT_EQ(worldPixel(cx, cy), rgbOf(blue));
        const int outline = outlinePixels();
        ASSERT_GT(outline, 50);

        pickColour(blue);
        EXPECT_EQ(worldPixel(cx, cy), rgbOf(blue));
        EXPECT_EQ(undo_order.getTop(), steps) << "a pick of the colour the fill shows is no step";
        EXPECT_FALSE(documentHasUnsavedChanges()) << "a pick of the colour the fill shows changed the design";

        pickColour(c.picked);
        EXPECT_EQ(worldPixel(cx, cy), rgbOf(c.picked)) << "the pick left the fill as it was";
        EXPECT_EQ(outlinePixels(), outline) << "the outline did not stay black";
        EXPECT_EQ(undo_order.getTop(), steps + 1) << "the recolour is one step";
        EXPECT_TRUE(documentHasUnsavedChanges());
        pickColour(c.picked);
        EXPECT_EQ(undo_order.getTop(), steps + 1) << "a pick that changes nothing is no step";

        processCommand(700);
        for (int i = 0; i < 1000 && main_tool_stack.stepUndoAnimation(); i++) {
        }
        draw();
        EXPECT_EQ(worldPixel(cx, cy), rgbOf(blue)) << "Undo gives the blue back";
        EXPECT_EQ(undo_order.getTop(), steps);
    }
    std::remove(path.c_str());
    screen_mode = mode;
}

// Every kind of shape the arrow can select here, each drawn in red one
// pixel wide, picked a new colour and then a new width with the tools
// pane's pickers: a pick the shape shows (its line, its fill, a group's
// members as a pick on each would) changes its pixels, is one step and
// marks the design changed, and Undo gives the pixels back; a pick the
// shape cannot show (a picture, a figure of fixed colours, a width a fill
// has no use for) takes no step, changes no pixel and leaves the design
// unmodified.  The same pick again takes no step either way.  A filled
// circle's width shows only while it is replayed: one step, the still
// picture alike.
TEST_F(DesignPaneControls, APickChangesWhatEachKindOfShapeShowsOrTakesNoStep) {
    const int mode = screen_mode;
    screen_mode = kDesignScreenMode;  // where Undo acts
    draw();
    ASSERT_NE(tools_pane, nullptr);
    hershey_test::ScopedHersheyState fonts;  // the text's strokes from the build's fonts
    setDataFolder(hershey_test::kBuildDataFolder.c_str());
    const float red[3] = {1, 0, 0}, blue[3] = {0, 0, 1}, white[3] = {1, 1, 1};
    // As the screen's creation makes it: pressed at (x0, y0) in the mode,
    // dragged in steps to (x1, y1).
    auto drawn = [&](int toolMode, float x0, float y0, float x1, float y1, bool shift = false) {
        CDrawTool* t = createToolForMode(x0, y0, toolMode, red, 1, shift, false);
        for (int i = 1; i <= 4; i++) t->dragTo(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4 + (i % 2) * 0.01f);
        return t;
    };
    auto closedPolygon = [&](float x0, float y0, float x1, float y1) {
        auto* t = static_cast<polyLineTool*>(drawn(8, x0, y0, x1, y1));
        const TilePoint corners[4] = {{x0, y0}, {x1, y0}, {(x0 + x1) / 2, y1}, {x0, y0}};
        t->setPoints(4, false, corners, 0);
        return static_cast<CDrawTool*>(t);
    };
    // A pasted picture of green and yellow stripes.
    auto picture = [&](float x, float y) {
        std::vector<uint8_t> pixels(40 * 40 * 4);
        for (size_t i = 0; i < pixels.size(); i += 4) {
            const bool stripe = (i / 4 / 40) % 8 < 4;
            pixels[i] = 0, pixels[i + 1] = 200, pixels[i + 2] = stripe ? 200 : 0, pixels[i + 3] = 255;
        }
        return static_cast<CDrawTool*>(new bitmapTool(x, y, white, 40, 40, pixels.data()));
    };
    using Tools = std::vector<CDrawTool*>;
    enum Width { kNoWidth, kWidthShows, kWidthInReplay };
    const struct {
        const char* what;
        std::function<Tools()> make;  // grouped when more than one
        float grab[2];                // where the arrow clicks it; (0, 0): selected as drawn or pasted
        bool colour;
        Width width;
    } cases[] = {
        {"line", [&] { return Tools{drawn(5, 0.42f, 0.45f, 0.58f, 0.55f)}; }, {0.5f, 0.505f}, true, kWidthShows},
        {"rectangle", [&] { return Tools{drawn(7, 0.42f, 0.42f, 0.58f, 0.58f)}; }, {0, 0}, true, kWidthShows},
        {"filled circle", [&] { return Tools{drawn(10, 0.42f, 0.42f, 0.58f, 0.58f)}; }, {0.5f, 0.5f}, true,
         kWidthInReplay},
        {"flat polyline", [&] { return Tools{drawn(6, 0.42f, 0.45f, 0.58f, 0.55f)}; }, {0, 0}, true, kWidthShows},
        {"pencil", [&] { return Tools{drawn(11, 0.42f, 0.42f, 0.58f, 0.58f)}; }, {0, 0}, true, kWidthShows},
        {"closed polygon", [&] { return Tools{closedPolygon(0.42f, 0.42f, 0.58f, 0.58f)}; }, {0, 0}, true,
         kWidthShows},
        {"scalloped oval", [&] { return Tools{drawn(9, 0.42f, 0.42f, 0.58f, 0.58f)}; }, {0, 0}, true, kWidthShows},
        {"text", [&] { return Tools{drawn(20, 0.4f, 0.48f, 0.6f, 0.56f)}; }, {0, 0}, true, kWidthShows},
        {"interior trace", [&] { return Tools{drawn(20, 0.45f, 0.45f, 0.5f, 0.5f, true)}; }, {0, 0}, true,
         kWidthShows},
        {"the art edit screen's filled oval",
         [&] {
             CDrawTool* t = new OvalFillStrokePolyTool(0.42f, 0.42f, true, true, white, red, 1, false, false);
             t->dragTo(0.58f, 0.58f);
             return Tools{t};
         },
         {0, 0}, true, kWidthShows},
        {"picture", [&] { return Tools{picture(0.45f, 0.45f)}; }, {0, 0}, false, kNoWidth},
        {"group of a rectangle, a closed polygon, an eye, a pinwheel and level bars",
         [&] {
             CDrawTool* bars = createToolByType(kPowerRectsToolType, 0.52f, 0.36f, red, 1, false, false);
             bars->setP2(0.6f, 0.4f);
             return Tools{drawn(7, 0.38f, 0.38f, 0.62f, 0.62f), closedPolygon(0.4f, 0.55f, 0.48f, 0.61f),
                          drawn(14, 0.42f, 0.42f, 0.48f, 0.5f), drawn(17, 0.55f, 0.5f, 0.6f, 0.5f), bars};
         },
         {0.38f, 0.5f}, true, kWidthShows},
        {"group of a quarter sector, a colour hexagon and a picture",
         [&] {
             CDrawTool* hexagon = createToolByType(kColorHexToolType, 0.55f, 0.55f, red, 1, false, false);
             hexagon->setP2(0.6f, 0.55f);
             return Tools{drawn(15, 0.42f, 0.42f, 0.5f, 0.42f), hexagon, picture(0.45f, 0.5f)};
         },
         {0, 0}, false, kNoWidth},
    };
    auto finishUndo = [] {
        for (int i = 0; i < 1000 && main_tool_stack.stepUndoAnimation(); i++) {
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearPaintTools();
        undo_order.clearUndoStack();
        selectToolModeInPane(kPaintEditToolMode);
        const Tools tools = c.make();
        for (CDrawTool* t : tools) {
            ASSERT_NE(t, nullptr);
            main_tool_stack.pushTool(t);
            undo_order.pushUndoKind(CUndoStack::kPaintStep);
        }
        if (tools.size() > 1) {
            draw();  // as drawn before they are grouped: the group's box from what shows
            ASSERT_TRUE(groupPaintTools());
        }
        if (c.grab[0] != 0) clickAt(c.grab[0], c.grab[1]);
        ASSERT_EQ(main_tool_stack.getSelectedIndex(), 0) << "the shape is not selected";
        ASSERT_TRUE(main_tool_stack.getTool(0)->isSelected());
        // A pick, then the same pick again; Undo after a step.
        auto pickTwice = [&](const char* what, const std::function<void()>& pick, bool shows, bool still) {
            SCOPED_TRACE(what);
            draw();
            const std::vector<RGB> before = designArea();
            const int steps = undo_order.getTop();
            clearDocumentModified();  // as a save leaves it
            pick();
            EXPECT_EQ(undo_order.getTop(), steps + (shows ? 1 : 0)) << "one step when it shows, else none";
            EXPECT_EQ(documentHasUnsavedChanges(), shows);
            if (shows && still) {
                EXPECT_GT(differing(before, designArea()), 20) << "the pick changed nothing shown";
            } else {
                EXPECT_EQ(differing(before, designArea()), 0) << "the pick changed what shows";
            }
            const std::vector<RGB> picked = designArea();
            clearDocumentModified();
            pick();
            EXPECT_EQ(undo_order.getTop(), steps + (shows ? 1 : 0)) << "the same pick again is no step";
            EXPECT_FALSE(documentHasUnsavedChanges()) << "the same pick again changed the design";
            EXPECT_EQ(differing(picked, designArea()), 0);
            if (!shows) return;
            processCommand(700);
            finishUndo();
            ASSERT_EQ(main_tool_stack.getToolCount(), 1);
            main_tool_stack.getTool(0)->select();  // as before the pick
            main_tool_stack.setSelectedIndex(0);
            draw();
            EXPECT_EQ(undo_order.getTop(), steps);
            EXPECT_EQ(differing(before, designArea()), 0) << "Undo did not give back what showed";
            processCommand(701);
            finishUndo();
            main_tool_stack.getTool(0)->select();
            main_tool_stack.setSelectedIndex(0);
            draw();
            EXPECT_EQ(differing(picked, designArea()), 0) << "Redo did not give back the pick";
        };
        pickTwice("colour", [&] { pickColour(blue); }, c.colour, true);
        pickTwice("width", [&] { pickWidth(2); }, c.width != kNoWidth, c.width == kWidthShows);
    }
    screen_mode = mode;
}
