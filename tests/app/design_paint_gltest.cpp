// The free design screen's painting read back from the window: the colour
// pick of tool mode 22 reads the pixel under the pointer (redrawn first,
// the right row), the panes are drawn in their columns, the tool grid whole
// while it is open, the hue sliders only with their panel open, and the
// paint bucket fills the region the art and the tile's outline bound, and
// Ctrl+Z leaves no trace of a thick-stroked oval.
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/OpenDesignReset.h"
#include "app/AppMain.h"
#include "app/CUndoStack.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreen.h"
#include "app/DesignScreenState.h"
#include "base/ViewMapping.h"
#include "base/CRectF.h"
#include "support/GLTestWindow.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "app/PaintController.h"
#include "app/TessellationFile.h"
#include "app/DesignReopen.h"
#include "base/Clock.h"
#include "base/Redisplay.h"
#include "../../bench/FrameTolerance.h"
#include "support/TestSupport.h"
#include "ui/CToolsPane.h"

using testing_support::RGB;

namespace {

const int kSquareType = 4040;
const int W = testing_support::GLTestWindow::kWidth;
const int H = testing_support::GLTestWindow::kHeight;

class DesignPainting : public testing_support::GLTest {
protected:
    void SetUp() override {
        testing_support::GLTest::SetUp();
        resetDesignScreenSwitches();
        undo_order.clearUndoStack();
        ASSERT_TRUE(setTileType(kSquareType));
        current_tile->updateTile();
        openDesignPanes();
    }
    void TearDown() override {
        clearOpenDesign();
        testing_support::GLTest::TearDown();
    }
    void draw() {
        window().clearToWhite();
        const CRectF view(view_left, view_top, view_right, view_bottom);
        drawDesignScreen(show_tessellation, view, view);
        drawDesignScreenPanes(show_tessellation);
        readBack();
    }
    // Whether a rectangle of window pixels (rows from the bottom) holds a
    // pixel that differs between two read-backs.
    static int differing(const std::vector<RGB>& a, const std::vector<RGB>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); i++) n += a[i] != b[i];
        return n;
    }
    std::vector<RGB> region(int x0, int y0, int w, int h) const {
        std::vector<RGB> out;
        for (int y = y0; y < y0 + h; y++)
            for (int x = x0; x < x0 + w; x++) out.push_back(pixel(x, y));
        return out;
    }
    void press(int x, int y, int modifiers = 0) {
        float wx, wy;
        windowToWorld(x, y, &wx, &wy);
        handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y, wx, wy, modifiers);
        handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_UP, x, y, wx, wy, 0);
    }
};

TEST_F(DesignPainting, TheColourPickReadsTheRowUnderThePointerFromAFreshFrame) {
    // One row of blue pixels in the paint layer, with no handles over it
    // (they show in the select mode only).
    std::vector<uint8_t> blue(40 * 4, 0);
    for (int i = 0; i < 40; i++) blue[i * 4] = 255, blue[i * 4 + 3] = 255;
    ASSERT_TRUE(addBitmapToolFromPixels(0.45f, 0.5f, 40, 1, blue.data()));
    tool_mode = kColourPickToolMode;
    draw();
    int bx = -1, by = -1;
    for (int y = 0; y < H && by < 0; y++)
        for (int x = 200; x < W - 200; x++)
            if (pixel(x, y) == RGB{0, 0, 255}) {
                bx = x + 20, by = y;
                break;
            }
    ASSERT_GE(by, 0) << "no blue row drawn";
    ASSERT_NE(pixel(bx, by + 1), (RGB{0, 0, 255}));  // a single row
    struct Case {
        int x, y;  // GLUT position, rows from the top
        float r, g, b;
    };
    const Case cases[] = {
        {bx, H - 1 - by, 0, 0, 1},  // on the blue row
        {bx, H - 2 - by, 1, 1, 1},  // the row above it
        {640, 0, 1, 1, 1},          // the top row of the window
        {640, H - 1, 1, 1, 1},      // its bottom row
    };
    for (const Case& c : cases) {
        // The back buffer holds black: the pick must draw its own frame.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(1, 1, 1, 1);
        paint_color[0] = paint_color[1] = paint_color[2] = 0.5f;
        press(c.x, c.y);
        EXPECT_EQ(paint_color[0], c.r) << c.x << ", " << c.y;
        EXPECT_EQ(paint_color[1], c.g) << c.x << ", " << c.y;
        EXPECT_EQ(paint_color[2], c.b) << c.x << ", " << c.y;
        EXPECT_EQ(grab_target, kGrabNothing);
    }
    // Outside the window nothing is read.
    paint_color[0] = 0.5f;
    press(640, H + 3);
    press(-1, 10);
    EXPECT_EQ(paint_color[0], 0.5f);
}

TEST_F(DesignPainting, ThePanesFillTheirColumnsOverTheSingleTile) {
    for (int i = 0; i < 30; i++) draw();  // open fully
    ASSERT_NE(tools_pane, nullptr);
    const RGB left = pixel(100, 5), right = pixel(W - 100, 5), middle = pixel(640, 5);
    EXPECT_NE(left, testing_support::kWhite);
    EXPECT_EQ(left, right);
    EXPECT_EQ(middle, testing_support::kWhite);
    EXPECT_EQ(pixel(195, 5), left);
    EXPECT_EQ(pixel(205, 5), testing_support::kWhite);
}

TEST_F(DesignPainting, TheToolGridIsDrawnWholeOnlyWhileOpen) {
    draw();
    ASSERT_NE(tools_pane, nullptr);
    // The tool grid's cells below its title bar, rows 4 to 9.
    const int u = 28;
    const std::vector<RGB> closed = region(20, H - 10 * u, 100, 5 * u);
    tools_pane->m_activePart = CToolsPane::kToolGridOpen;
    draw();
    const std::vector<RGB> open = region(20, H - 10 * u, 100, 5 * u);
    tools_pane->m_activePart = CToolsPane::kNothing;
    EXPECT_GT(differing(closed, open), 2000);
    draw();
    EXPECT_EQ(differing(closed, region(20, H - 10 * u, 100, 5 * u)), 0);
}

TEST_F(DesignPainting, TheHueSlidersShowOnlyWithTheirPanelOpen) {
    draw();
    ASSERT_NE(tools_pane, nullptr);
    // "Color 1" .. "Color 3" lie between 5.5 and 12 units from the top.
    const int u = 28;
    const std::vector<RGB> closed = region(10, H - 12 * u, 180, 6 * u);
    tools_pane->m_bHuePanelOpen = true;
    draw();
    const std::vector<RGB> open = region(10, H - 12 * u, 180, 6 * u);
    tools_pane->m_bHuePanelOpen = false;
    EXPECT_GT(differing(closed, open), 2000);
}

TEST_F(DesignPainting, AScreenGrabIsTakenOnceAtTheNextCapture) {
    processCommand(780);
    EXPECT_TRUE(grab_screen_pending);
    draw();
    EXPECT_FALSE(grab_screen_pending);  // not captured again on every frame
}

// The closed shape of the tests: a wire rectangle well inside the key tile
// (the C4C4C4C4 square from 0.35 to 0.65).
const float kShape[4] = {0.42f, 0.42f, 0.58f, 0.58f};  // left, top, right, bottom

// The paint bucket: a click fills the region under the pointer that the
// drawn art and the key tile's outline bound, in the paint colour (also the
// colour the art is drawn in), as one paint step that undo takes back and
// redo gives again; a click that would change no pixel makes no step.
class DesignBucket : public DesignPainting {
protected:
    void SetUp() override {
        DesignPainting::SetUp();
        screen_mode = kDesignScreenMode;  // where Undo and Redo act
    }
    // The paint bucket poured in the colour at a world point.
    void pour(const float rgb[3], float wx, float wy) {
        paint_color[0] = rgb[0], paint_color[1] = rgb[1], paint_color[2] = rgb[2];
        tool_mode = 12;
        click(wx, wy);
    }
    // A press and a release on the pixel of a world point.
    void click(float wx, float wy, int modifiers = 0) {
        int px = 0, py = 0;
        worldToPixel(wx, wy, &px, &py);
        press(px, H - 1 - py, modifiers);
    }
    // The rectangle of kShape drawn in red with the tools, two pixels wide.
    static void drawShape() {
        tool_mode = 7;
        line_width = 2;
        paint_color[0] = 1, paint_color[1] = 0, paint_color[2] = 0;
        int px = 0, py = 0;
        worldToPixel(kShape[0], kShape[1], &px, &py);
        handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_DOWN, px, H - 1 - py, kShape[0], kShape[1], 0);
        for (int i = 1; i <= 4; i++)
            designScreenDrag(kShape[0] + (kShape[2] - kShape[0]) * i / 4,
                             kShape[1] + (kShape[3] - kShape[1]) * i / 4);
        handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0, kShape[2], kShape[3], 0);
    }
    // Runs the animation of an undo or a redo to its end, then draws.
    void finishPaintAnimationAndDraw() {
        for (int i = 0; i < 1000 && main_tool_stack.stepUndoAnimation(); i++) {
        }
        draw();
    }
    // Pixels of the colour in the design area between the panes (the tools
    // pane shows the paint colour).
    int count(const RGB& c) const {
        int n = 0;
        for (int py = 0; py < H; py++)
            for (int px = 200; px < W - 200; px++) n += pixel(px, py) == c;
        return n;
    }
    static RGB rgbOf(const float c[3]) {
        return RGB{(unsigned char)(c[0] * 255), (unsigned char)(c[1] * 255), (unsigned char)(c[2] * 255)};
    }
    static bool insideShape(float x, float y) {
        return x > kShape[0] && x < kShape[2] && y > kShape[1] && y < kShape[3];
    }
    // A press, four drag steps and a release between two world points.
    static void gesture(float x0, float y0, float x1, float y1) {
        int px = 0, py = 0;
        worldToPixel(x0, y0, &px, &py);
        handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_DOWN, px, H - 1 - py, x0, y0, 0);
        for (int i = 1; i <= 4; i++) designScreenDrag(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4);
        worldToPixel(x1, y1, &px, &py);
        handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_UP, px, H - 1 - py, x1, y1, 0);
    }
    // The design area as the user sees it without the selection's handles.
    std::vector<RGB> picture() {
        const int mode = tool_mode;
        tool_mode = 5;
        finishPaintAnimationAndDraw();
        tool_mode = mode;
        return region(200, 0, W - 400, H);
    }
};

TEST_F(DesignBucket, AClickInAClosedShapeFillsItsInsideAsOneStepUndoneAndRedone) {
    struct Case {
        const char* what;
        float colour[3];
        int modifiers;
    };
    // Red is the shape's own colour and the program's first paint colour.
    const Case cases[] = {{"red", {1, 0, 0}, 0}, {"blue", {0, 0, 1}, 0},
                          {"green with Ctrl", {0, 1, 0}, GLUT_ACTIVE_CTRL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearPaintTools();
        undo_order.clearUndoStack();
        drawShape();
        ASSERT_EQ(main_tool_stack.getToolCount(), 1);
        draw();
        const RGB fill = rgbOf(c.colour);
        const int before = count(fill);
        ASSERT_EQ(worldPixel(0.5f, 0.5f), testing_support::kWhite);
        const RGB outside = worldPixel(0.38f, 0.5f);

        paint_color[0] = c.colour[0], paint_color[1] = c.colour[1], paint_color[2] = c.colour[2];
        tool_mode = 12;
        click(0.5f, 0.5f, c.modifiers);
        EXPECT_EQ(main_tool_stack.getToolCount(), 2);
        EXPECT_EQ(undo_order.getTop(), 2);
        draw();
        const int filled = count(fill) - before;
        for (float p : {0.44f, 0.5f, 0.56f}) {
            EXPECT_EQ(worldPixel(p, 0.5f), fill) << p;
            EXPECT_EQ(worldPixel(0.5f, p), fill) << p;
        }
        EXPECT_EQ(worldPixel(0.38f, 0.5f), outside);
        EXPECT_EQ(worldPixel(0.62f, 0.5f), outside);
        // The inside of the rectangle, no more: 0.16 x 512 pixels a side less
        // the outline.
        EXPECT_GE(filled, 76 * 76);
        EXPECT_LE(filled, 84 * 84);

        processCommand(700);
        EXPECT_EQ(main_tool_stack.getToolCount(), 1);
        finishPaintAnimationAndDraw();
        EXPECT_EQ(worldPixel(0.5f, 0.5f), testing_support::kWhite);
        EXPECT_EQ(count(fill), before);

        processCommand(701);
        EXPECT_EQ(main_tool_stack.getToolCount(), 2);
        finishPaintAnimationAndDraw();
        EXPECT_EQ(worldPixel(0.5f, 0.5f), fill);
        EXPECT_EQ(count(fill) - before, filled);
    }
}

TEST_F(DesignBucket, AClickOutsideTheShapeFillsTheTileAroundItUpToTheOutline) {
    drawShape();
    const float blue[3] = {0, 0, 1};
    pour(blue, 0.38f, 0.5f);
    ASSERT_EQ(main_tool_stack.getToolCount(), 2);
    draw();
    EXPECT_EQ(worldPixel(0.38f, 0.5f), rgbOf(blue));
    EXPECT_EQ(worldPixel(0.5f, 0.5f), testing_support::kWhite);
    // Every blue pixel lies inside the key tile's box and the unit square,
    // and outside the rectangle.
    float box[4];  // least x, least y, greatest x, greatest y
    current_tile->getDisplayCopyBounds(box, 0, 0);
    int blueCount = 0, strays = 0;
    // The design area between the panes (the tools pane shows the colour).
    for (int py = 0; py < H; py++)
        for (int px = 200; px < W - 200; px++) {
            if (pixel(px, py) != rgbOf(blue)) continue;
            blueCount++;
            float x, y;
            pixelToWorld(px, py, &x, &y);
            const float e = 2.0f / 512;
            const bool inTile = x >= box[0] - e && x <= box[2] + e && y >= box[1] - e && y <= box[3] + e;
            const bool inSquare = x >= -e && x <= 1 + e && y >= -e && y <= 1 + e;
            if (!inTile || !inSquare || insideShape(x, y)) strays++;
        }
    // The tile's 150-odd pixels square less the rectangle's 80-odd.
    EXPECT_GT(blueCount, 145 * 145 - 84 * 84);
    EXPECT_EQ(strays, 0);
}

TEST_F(DesignBucket, AClickThatChangesNoPixelMakesNoStep) {
    drawShape();
    tool_mode = 12;
    const float blue[3] = {0, 0, 1};
    paint_color[0] = blue[0], paint_color[1] = blue[1], paint_color[2] = blue[2];
    click(0.5f, 0.5f);
    ASSERT_EQ(main_tool_stack.getToolCount(), 2);
    // The same colour again on the filled region.
    click(0.5f, 0.5f);
    EXPECT_EQ(main_tool_stack.getToolCount(), 2);
    EXPECT_EQ(undo_order.getTop(), 2);
    EXPECT_EQ(tool_being_created, nullptr);
}

TEST_F(DesignBucket, AMoveAResizeAndARecolourAreEachOneStepUndoneAndRedoneToTheirPictures) {
    paint_color[0] = 1, paint_color[1] = 0, paint_color[2] = 0;
    tool_mode = 10;  // the filled circle
    gesture(0.45f, 0.45f, 0.55f, 0.55f);
    ASSERT_EQ(main_tool_stack.getToolCount(), 1);
    std::vector<std::vector<RGB>> seen{picture()};
    ASSERT_GT(count(RGB{255, 0, 0}), 1000);

    setToolMode(kPaintEditToolMode);
    // A filled shape is grabbed by its outline.
    CDrawTool* tool = main_tool_stack.getTool(0);
    const float x = std::min(tool->getX1(), tool->getX2()), y = (tool->getY1() + tool->getY2()) / 2;
    // A click on its edge selects it and is no step; a drag from there moves it.
    gesture(x, y, x, y);
    ASSERT_TRUE(tool->isSelected());
    ASSERT_EQ(undo_order.getTop(), 1);
    gesture(x, y, x - 0.08f, y + 0.06f);  // the move
    seen.push_back(picture());
    // The resize from the corner handle of the tool, selected.
    main_tool_stack.setSelectedIndex(0);
    main_tool_stack.getTool(0)->select();
    main_tool_stack.getTool(0)->updateBoundingBox();
    float handle[2];
    main_tool_stack.getTool(0)->getTopLeftHandle(handle);
    gesture(handle[0], handle[1], handle[0] - 0.05f, handle[1] - 0.05f);  // the resize
    seen.push_back(picture());
    main_tool_stack.getTool(0)->select();
    main_tool_stack.setSelectedIndex(0);
    paint_color[0] = 0, paint_color[1] = 0, paint_color[2] = 1;
    ASSERT_TRUE(applyColorToSelectedTool());  // the recolour
    seen.push_back(picture());
    for (size_t i = 1; i < seen.size(); i++) ASSERT_GT(differing(seen[i - 1], seen[i]), 500) << i;
    ASSERT_EQ(undo_order.getTop(), 4);

    for (int i = 3; i > 0; i--) {
        processCommand(700);
        EXPECT_EQ(main_tool_stack.getToolCount(), 1) << "undo to step " << i - 1;
        EXPECT_EQ(differing(picture(), seen[(size_t)i - 1]), 0) << "undo to step " << i - 1;
    }
    for (int i = 1; i < 4; i++) {
        processCommand(701);
        EXPECT_EQ(differing(picture(), seen[(size_t)i]), 0) << "redo to step " << i;
    }
}

// A fill poured around a filled shape flows again when the shape moves:
// the picture is the one the same pour gives with the shape where it now
// stands (no patch of the colour before the fill at the shape's old place,
// the shape not under the fill at its new one), and the move stays one
// step that Undo and Redo take back and give again, pictures and all.
TEST_F(DesignBucket, AFillAroundAMovedShapeFlowsAsIfPouredWithTheShapeWhereItStands) {
    const float blue[3] = {0, 0, 1};
    auto pourBlue = [&] {
        paint_color[0] = blue[0], paint_color[1] = blue[1], paint_color[2] = blue[2];
        tool_mode = 12;
        click(0.40f, 0.38f);
    };
    paint_color[0] = 1, paint_color[1] = 0, paint_color[2] = 0;
    tool_mode = 10;  // the filled circle
    gesture(0.45f, 0.45f, 0.55f, 0.55f);
    pourBlue();
    ASSERT_EQ(main_tool_stack.getToolCount(), 2);
    const std::vector<RGB> poured = picture();
    ASSERT_EQ(worldPixel(0.5f, 0.5f), (RGB{255, 0, 0}));
    ASSERT_EQ(worldPixel(0.40f, 0.38f), rgbOf(blue));

    // The circle grabbed on its fill and moved left.
    setToolMode(kPaintEditToolMode);
    gesture(0.5f, 0.5f, 0.5f, 0.5f);
    ASSERT_TRUE(main_tool_stack.getTool(0)->isSelected());
    gesture(0.5f, 0.5f, 0.44f, 0.5f);
    ASSERT_EQ(undo_order.getTop(), 3);
    ASSERT_EQ(main_tool_stack.getToolCount(), 2);
    const std::vector<RGB> moved = picture();
    EXPECT_EQ(worldPixel(0.535f, 0.5f), rgbOf(blue)) << "the circle's old place kept the colour before the fill";
    EXPECT_EQ(worldPixel(0.405f, 0.5f), (RGB{255, 0, 0})) << "the circle's new place lies under the fill";

    // The same pour over the circle where it now stands.
    CDrawTool* circle = main_tool_stack.copyTool(0);
    ASSERT_NE(circle, nullptr);
    clearPaintTools();
    undo_order.clearUndoStack();
    main_tool_stack.pushTool(circle);
    pourBlue();
    const std::vector<RGB> pouredThere = picture();
    EXPECT_EQ(differing(moved, pouredThere), 0);

    // Undo and Redo of the move, in the design as the user made it.
    clearPaintTools();
    undo_order.clearUndoStack();
    paint_color[0] = 1, paint_color[1] = 0, paint_color[2] = 0;
    tool_mode = 10;
    gesture(0.45f, 0.45f, 0.55f, 0.55f);
    pourBlue();
    setToolMode(kPaintEditToolMode);
    gesture(0.5f, 0.5f, 0.5f, 0.5f);
    gesture(0.5f, 0.5f, 0.44f, 0.5f);
    ASSERT_EQ(differing(picture(), moved), 0);
    processCommand(700);
    EXPECT_EQ(main_tool_stack.getToolCount(), 2);
    EXPECT_EQ(differing(picture(), poured), 0) << "undo of the move";
    processCommand(701);
    EXPECT_EQ(differing(picture(), moved), 0) << "redo of the move";
    processCommand(700);
    processCommand(700);
    EXPECT_EQ(main_tool_stack.getToolCount(), 1) << "the fill is the step before the move";
}

TEST_F(DesignBucket, AfterSavingAndOpeningEachUndoGivesBackAPictureOnTheScreenBefore) {
    auto colour = [](float r, float g, float b) {
        paint_color[0] = r, paint_color[1] = g, paint_color[2] = b;
    };
    auto draw = [&](int mode, float x0, float y0, float x1, float y1) {
        tool_mode = mode;
        gesture(x0, y0, x1, y1);
    };
    auto fill = [&](float x, float y) {
        tool_mode = 12;
        click(x, y);
    };
    auto recolour = [&](int i, float r, float g, float b) {
        setToolMode(kPaintEditToolMode);
        main_tool_stack.setSelectedIndex(i);
        main_tool_stack.getTool(i)->select();
        colour(r, g, b);
        return applyColorToSelectedTool();
    };
    // A wire rectangle's top edge, pressed and dragged by (dx, dy).
    auto moveByEdge = [&](int i, float dx, float dy) {
        setToolMode(kPaintEditToolMode);
        CDrawTool* t = main_tool_stack.getTool(i);
        const float x = (t->getX1() + t->getX2()) / 2, y = std::min(t->getY1(), t->getY2());
        gesture(x, y, x, y);
        gesture(x, y, x + dx, y + dy);
    };
    line_width = 2;
    std::vector<std::vector<RGB>> seen{picture()};
    colour(1, 0, 0);
    draw(7, 0.1f, 0.1f, 0.3f, 0.3f);  // A
    seen.push_back(picture());
    ASSERT_TRUE(recolour(0, 0, 0.5f, 0));  // A recoloured
    seen.push_back(picture());
    colour(1, 0, 0);
    draw(10, 0.6f, 0.6f, 0.8f, 0.8f);  // B
    seen.push_back(picture());
    moveByEdge(0, 0.05f, 0.05f);  // A moved, drawn before B
    seen.push_back(picture());
    colour(0, 0, 1);
    fill(0.25f, 0.25f);  // inside A
    seen.push_back(picture());
    colour(1, 0, 1);
    draw(7, 0.55f, 0.1f, 0.85f, 0.35f);  // C
    seen.push_back(picture());
    moveByEdge(3, -0.03f, 0.02f);  // C moved, the latest tool
    seen.push_back(picture());
    colour(1, 1, 0);
    fill(0.7f, 0.25f);  // inside C
    seen.push_back(picture());
    colour(0, 1, 1);
    draw(10, 0.15f, 0.6f, 0.35f, 0.8f);  // D
    seen.push_back(picture());
    ASSERT_EQ(main_tool_stack.getToolCount(), 6);
    ASSERT_EQ(undo_order.getTop(), 9);
    for (size_t i = 1; i < seen.size(); i++) ASSERT_GT(differing(seen[i - 1], seen[i]), 200) << "step " << i;

    ASSERT_TRUE(saveAndReopenDesign("nine_art_steps.txt"));
    ASSERT_EQ(differing(picture(), seen.back()), 0) << "the design opened is not the one saved";
    // The file keeps the drawing as it stands, not what undoes its moves
    // and recolours: its history begins above the latest of them (C's
    // move), and the two steps after it stay undoable, each Undo giving
    // back the picture before its step and each Redo the one after it.
    const size_t first = seen.size() - 3;
    ASSERT_EQ(undo_order.getTop(), 2);
    for (size_t step = seen.size() - 1; step > first; step--) {
        processCommand(700);
        EXPECT_EQ(differing(picture(), seen[step - 1]), 0) << "Undo of step " << step;
    }
    EXPECT_TRUE(undo_order.isEmpty());
    for (size_t step = first + 1; step < seen.size(); step++) {
        processCommand(701);
        EXPECT_EQ(differing(picture(), seen[step]), 0) << "Redo of step " << step;
    }
}

// A rectangle with a fill poured inside it, an oval beside them, then the
// rectangle removed from under the fill (which flows again over the whole
// tile) and a second oval drawn; saved and opened.  The file holds the
// fill as it flowed after the removal, and the step after the removal:
// its Undo gives back the picture before it.
TEST_F(DesignBucket, AfterARemovalFromUnderAFillSavedAndOpenedEachUndoGivesBackAPictureShown) {
    const float blue[3] = {0, 0, 1};
    std::vector<std::vector<RGB>> seen{picture()};
    drawShape();
    seen.push_back(picture());
    pour(blue, 0.5f, 0.5f);
    seen.push_back(picture());
    paint_color[0] = 0, paint_color[1] = 0.5f, paint_color[2] = 0;
    tool_mode = 10;
    gesture(0.15f, 0.15f, 0.3f, 0.3f);
    seen.push_back(picture());
    setToolMode(kPaintEditToolMode);
    gesture(kShape[0], 0.5f, kShape[0], 0.5f);
    ASSERT_EQ(main_tool_stack.getSelectedIndex(), 0);
    processCommand(786);
    seen.push_back(picture());
    ASSERT_EQ(worldPixel(0.38f, 0.5f), rgbOf(blue)) << "the fill did not flow past the rectangle's place";
    tool_mode = 10;
    gesture(0.65f, 0.15f, 0.8f, 0.3f);
    seen.push_back(picture());
    ASSERT_EQ(main_tool_stack.getToolCount(), 3);
    for (size_t i = 1; i < seen.size(); i++) ASSERT_GT(differing(seen[i - 1], seen[i]), 200) << "step " << i;

    ASSERT_TRUE(saveAndReopenDesign("removed_under_a_fill.txt"));
    ASSERT_EQ(differing(picture(), seen.back()), 0) << "the design opened is not the one saved";
    // The file's history begins above the removal: the second oval.
    ASSERT_EQ(undo_order.getTop(), 1);
    processCommand(700);
    EXPECT_EQ(differing(picture(), seen[seen.size() - 2]), 0) << "Undo of the second oval";
    EXPECT_TRUE(undo_order.isEmpty());
}

// A thick-stroked oval drawn on the free design screen and taken back with
// Ctrl+Z, the mouse left where it was: the picture the undo leaves once its
// animation has run, each tick's frame drawn as the program's loop draws it,
// is the one before the oval, with no ring or speck of its stroke (within a
// pixel of the edges).
TEST_F(DesignBucket, UndoOfAThickStrokedOvalLeavesThePictureBeforeIt) {
    const bool idleBefore = first_idle_pending;
    first_idle_pending = false;  // the ticks must not load the program's slides
    // The loop: a tick runs, and the frame it asks for is drawn, until the
    // ticks would rest (nothing asked for, nothing waiting for the clock).
    auto settle = [&] {
        for (int i = 0, quiet = 0; i < 4000 && quiet < 3; i++) {
            const unsigned long asked = redisplayRequestCount();
            runAnimationTick();
            if (redisplayRequestCount() == asked) {
                quiet = isDeadlinePending() ? 0 : quiet + 1;
                continue;
            }
            draw();
            quiet = 0;
        }
    };
    auto shown = [&] { return region(200, 0, W - 400, H); };
    const struct {
        const char* what;
        int mode;
        bool tessellated;
    } cases[] = {{"scalloped oval", 9, false}, {"circle", 10, false}, {"scalloped oval, tessellated", 9, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        show_tessellation = c.tessellated;
        clearPaintTools();
        undo_order.clearUndoStack();
        tool_mode = c.mode;
        draw();
        settle();
        const std::vector<RGB> before = shown();
        paint_color[0] = 0.1f, paint_color[1] = 0.2f, paint_color[2] = 0.9f;
        line_width = 10;
        gesture(0.42f, 0.44f, 0.58f, 0.56f);
        draw();
        settle();
        ASSERT_EQ(main_tool_stack.getToolCount(), 1);
        ASSERT_GT(differing(before, shown()), 1000) << "the oval is not shown";
        dispatchKey(26, 0, 0, GLUT_ACTIVE_CTRL);  // Ctrl+Z
        draw();
        settle();
        EXPECT_EQ(main_tool_stack.getToolCount(), 0);
        const frame_tolerance::Difference d =
            frame_tolerance::compareFrames(testing_support::rgbBytes(before), testing_support::rgbBytes(shown()),
                                           W - 400, H);
        EXPECT_EQ(d.outOfTolerance, 0) << d.pixels << " pixels differ: rings or specks of the oval are left";
        // The panes, slid away over the tessellation, open fully again over
        // the single tile, as the next test finds them.
        show_tessellation = false;
        for (int i = 0; i < 500 && (i == 0 || designPanesSliding()); i++) draw();
    }
    line_width = 1;
    first_idle_pending = idleBefore;
}

// A fill poured inside a rectangle flows again when the rectangle is
// removed (command 786, the selected tool's removal): it reaches past the
// rectangle's place to the tile's edge.  The removal is a step of its own:
// Undo gives back the rectangle at its place and the fill as it was, and
// Redo takes them again, pictures and all.
TEST_F(DesignBucket, AFillFlowsAgainWhenTheShapeUnderItIsRemoved) {
    drawShape();
    const float blue[3] = {0, 0, 1};
    pour(blue, 0.5f, 0.5f);
    ASSERT_EQ(main_tool_stack.getToolCount(), 2);
    const std::vector<RGB> before = picture();
    const RGB outside = worldPixel(0.38f, 0.5f);
    ASSERT_NE(outside, rgbOf(blue)) << "the rectangle does not bound the fill";

    // The rectangle selected by its edge, then removed.
    setToolMode(kPaintEditToolMode);
    gesture(kShape[0], 0.5f, kShape[0], 0.5f);
    ASSERT_EQ(main_tool_stack.getSelectedIndex(), 0);
    processCommand(786);
    EXPECT_EQ(main_tool_stack.getToolCount(), 1);
    const std::vector<RGB> after = picture();
    EXPECT_EQ(worldPixel(0.38f, 0.5f), rgbOf(blue)) << "the fill did not flow past the rectangle's place";
    EXPECT_EQ(worldPixel(kShape[0], 0.5f), rgbOf(blue));
    for (int round = 0; round < 2; round++) {
        processCommand(700);
        EXPECT_EQ(differing(picture(), before), 0) << "Undo of the removal, round " << round;
        EXPECT_EQ(worldPixel(0.38f, 0.5f), outside);
        processCommand(701);
        EXPECT_EQ(differing(picture(), after), 0) << "Redo of the removal, round " << round;
    }
}

}  // namespace
