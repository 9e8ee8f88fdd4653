// The guided screens' controls used as a person uses them: presses, drags,
// releases and keys go in through the screen manager onto the screens as
// drawn in the shared window.  The zoom slider's knob zooms the view and
// follows the zoom keys; a click on a palette's swatch opens the palette
// and a click on one of its cells picks what that cell showed; the
// scissors cut a point the curved tool has just made; a filled shape is
// grabbed anywhere on its fill; Save on the animation screen and the morph
// editor is open exactly while the design has the changes "Main" asks about;
// Ctrl+Z leaves no trace of a thick-stroked oval; Pencil Fun replays a
// bucket fill in its own colour.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../bench/FrameTolerance.h"
#include "base/Clock.h"
#include "base/ViewMapping.h"
#include "platform/DialogScript.h"
#include "screens/CMorphEditorScreen.h"
#include "screens/CMuseumAnimationScreen.h"
#include "screens/CMuseumArtEditScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CMuseumTileEditScreen.h"
#include "support/GLTestWindow.h"
#include "support/ScreenManagerFixture.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/ClosedShapeTools.h"
#include "tools/OvalTools.h"
#include "tools/PaintBucketTool.h"
#include "tools/ShapeTools.h"
#include "tools/ToolFactory.h"
#include "ui/CColorGrid.h"
#include "ui/CDrawToolGrid.h"
#include "ui/CLineThicknessGrid.h"
#include "ui/CMyButton.h"
#include "ui/CSlidingButtonControl.h"
#include "ui/CTileToolGrid.h"

using namespace testing_support;
using M = CMuseumScreenManager;

namespace {

class ScreenControlsInUse : public RedTileScreenTest {
protected:
    void TearDown() override {
        if (CMuseumScreens* editor = m().getScreen(M::kMorphEditorScreen)) {
            editor->stopAnimation();
            if (editor->getZoom() != 1.0f) editor->resetZoom();
        }
        RedTileScreenTest::TearDown();
    }
    // The red tile on the screen, drawn once so that its widgets are laid out.
    void show(int screen) {
        if (m().getCurrentTile() != m_redTile) m().setCurrentTile(m_redTile);
        m().showTileEditScreen();
        if (screen == M::kArtEditScreen) m().showArtEditScreen();
        if (screen == M::kAnimationScreen || screen == M::kMorphEditorScreen) m().showAnimationScreen(false);
        if (screen == M::kMorphEditorScreen) m().managerKeyPressed('8', 0, 0, 0);
        m().deleteMenus();
        ASSERT_EQ(m().getCurrentScreenId(), screen);
        m().getScreen(screen)->resetZoom();
        draw();
    }
    static CMuseumScreens& screen() { return *m().getScreen(m().getCurrentScreenId()); }
    // A click as the window gives it: press and release at one point.
    void click(float x, float y, int modifiers = 0) {
        m().mouseDown(x, y, modifiers);
        m().mouseUp(x, y);
        draw();
    }
    static CSlidingButtonControl* zoomSlider() {
        for (int i = 0; i < screen().getButtonCount(); i++)
            if (screen().getButton(i)->getCommandId() == 450)
                return dynamic_cast<CSlidingButtonControl*>(screen().getButton(i));
        return nullptr;
    }
    // The ticks of the program's loop until they would rest (nothing
    // changed and nothing waits for the clock), a frame drawn after every
    // tick that changed something: the picture left on the screen is the
    // last frame so drawn, with no mouse moved.
    void settle() {
        for (int i = 0, quiet = 0; i < 4000 && quiet < 3; i++) {
            advanceClock();
            if (m().idleStep()) {
                draw();
                quiet = 0;
            } else {
                quiet = isDeadlinePending() ? 0 : quiet + 1;
            }
        }
    }
    // A tile point in the window's world units, as the current screen maps it.
    static TilePoint view(float x, float y) {
        float v[2];
        screen().tileToView(x, y, v);
        return TilePoint{v[0], v[1]};
    }
    // A press, two drag steps and a release between two tile points.
    void dragTile(TilePoint from, TilePoint to) {
        const TilePoint a = view(from.h, from.v), b = view(to.h, to.v);
        m().mouseDown(a.h, a.v, 0);
        m().mouseDrag((a.h + b.h) / 2, (a.v + b.v) / 2);
        m().mouseDrag(b.h, b.v);
        m().mouseUp(b.h, b.v);
        draw();
    }
    // The design as shown: the content rectangle's pixels, row by row (the
    // buttons around it show counts that change with the steps).
    std::vector<RGB> picture(int* width = nullptr, int* height = nullptr) const {
        const float* content = m().getContentRect();
        int x0, y0, x1, y1;
        worldToPixel(content[0], content[1], &x0, &y0);
        worldToPixel(content[2], content[3], &x1, &y1);
        std::vector<RGB> out;
        for (int py = std::min(y0, y1); py <= std::max(y0, y1); py++)
            for (int px = std::min(x0, x1); px <= std::max(x0, x1); px++) out.push_back(pixel(px, py));
        if (width) *width = std::abs(x1 - x0) + 1;
        if (height) *height = std::abs(y1 - y0) + 1;
        return out;
    }
    // Pixels of the content shown now that show a colour `before` has at
    // neither that pixel nor one next to it.
    long farFrom(const std::vector<RGB>& before) const {
        int w = 0, h = 0;
        const std::vector<RGB> now = picture(&w, &h);
        return frame_tolerance::compareFrames(rgbBytes(before), rgbBytes(now), w, h).outOfTolerance;
    }
    // The art edit screen with an empty drawing and no paint steps; the key
    // tile's centre in `c`.
    CToolStack* showEmptyArt(TilePoint& c) {
        show(M::kArtEditScreen);
        if (!m().getCurrentDrawing()) m().newDrawing();
        CToolStack* drawing = m().getCurrentDrawing();
        drawing->clearTools();
        for (int kind : {CUndoOrder::kPaintStep, CUndoOrder::kToolChangeStep})
            m().undoOrderForEdits().dropStepsOfKind(kind);
        m_redTile->getCopyCentroid(c, 0);
        return drawing;
    }
    // A shape of the drawing from one corner to the other, as drawn (a
    // paint step), not selected, and the frame that shows it.
    void addShape(CToolStack* drawing, CDrawTool* shape, TilePoint to) {
        shape->dragTo(to.h, to.v);
        shape->updateBoundingBox();
        shape->deselect();
        drawing->pushTool(shape);
        m().recordStep(CUndoOrder::kPaintStep);
        screen().requestArtRedraw();
        draw();
    }
    static TilePoint centre(const float r[4]) { return TilePoint{(r[0] + r[2]) / 2, (r[1] + r[3]) / 2}; }
    static TilePoint cellCentre(const CGrid& grid, int row, int column) {
        return TilePoint{grid.m_x + (column + 0.5f) * grid.m_cellWidth, grid.m_y + (row + 0.5f) * grid.m_cellHeight};
    }
};

}  // namespace

TEST_F(ScreenControlsInUse, TheZoomSlidersKnobZoomsAndFollowsTheZoomKeys) {
    for (int id : {M::kTileEditScreen, M::kArtEditScreen, M::kAnimationScreen, M::kMorphEditorScreen}) {
        SCOPED_TRACE(id);
        show(id);
        CSlidingButtonControl* slider = zoomSlider();
        ASSERT_NE(slider, nullptr);
        const float middle = slider->knobX(), quarter = slider->getWidth() / 4;
        // The knob dragged a quarter of the track to the right: closer.
        m().mouseDown(middle, slider->m_y, 0);
        m().mouseDrag(middle + quarter / 2, slider->m_y);
        m().mouseDrag(middle + quarter, slider->m_y);
        m().mouseUp(middle + quarter, slider->m_y);
        draw();
        EXPECT_NEAR(slider->knobX(), middle + quarter, slider->getWidth() / 100);
        EXPECT_NEAR(screen().getZoom(), slider->getMappedValue(0.25f, 4.0f, 1.0f), 1e-5);
        EXPECT_GT(screen().getZoom(), 1.5f);
        // Back to zoom 1 the knob is in the middle; '-' moves it left with the zoom.
        screen().resetZoom();
        EXPECT_NEAR(slider->knobX(), middle, 1e-5);
        for (int i = 0; i < 5; i++) m().managerKeyPressed('-', 0, 0, 0);
        draw();
        EXPECT_NEAR(screen().getZoom(), 0.75f, 1e-5);
        EXPECT_LT(slider->knobX(), middle - quarter / 2);
        screen().resetZoom();
    }
}

TEST_F(ScreenControlsInUse, AClickOnASwatchOpensItsPaletteAndAClickOnACellPicksWhatItShows) {
    show(M::kTileEditScreen);
    static_cast<CMuseumTileEditScreen&>(screen()).selectToolColumn(CTileToolGrid::kArrowColumn);
    draw();
    CHeeschBase* tile = m().getCurrentTile();
    const struct {
        CGrid* palette;
        int row, column;
        const char* name;
    } palettes[] = {{screen().getFillColorGrid(), 14, 5, "interior"},
                    {screen().getBorderColorGrid(), 13, 9, "border"},
                    {screen().getThicknessGrid(), 4, 0, "thickness"}};
    for (const auto& p : palettes) {
        SCOPED_TRACE(p.name);
        ASSERT_NE(p.palette, nullptr);
        float title[4];
        p.palette->getTitleBarRect(title);
        const TilePoint swatch = centre(title);
        const TilePoint cell = cellCentre(*p.palette, p.row, p.column);
        const RGB closed = worldPixel(cell.h, cell.v);
        click(swatch.h, swatch.v);
        // Open: the cell is drawn where the next press lands.
        const RGB shown = worldPixel(cell.h, cell.v);
        EXPECT_NE(shown, closed);
        click(cell.h, cell.v);
        int row = -1, column = -1;
        p.palette->getSelection(&row, &column);
        EXPECT_EQ(row, p.row);
        EXPECT_EQ(column, p.column);
        // Closed again: a click where its row above lay picks nothing.
        const TilePoint above = cellCentre(*p.palette, p.row - 1, p.column);
        click(above.h, above.v);
        p.palette->getSelection(&row, &column);
        EXPECT_EQ(row, p.row);
        if (p.palette == screen().getThicknessGrid()) {
            EXPECT_EQ(tile->getBorderThickness(), 4.0f);
            continue;
        }
        float picked[3] = {-1, -1, -1};
        if (p.palette == screen().getFillColorGrid())
            tile->getFillColor(picked, 0);
        else
            tile->getBorderColor(picked);
        EXPECT_NEAR(picked[0] * 255, shown.r, 1.01f);
        EXPECT_NEAR(picked[1] * 255, shown.g, 1.01f);
        EXPECT_NEAR(picked[2] * 255, shown.b, 1.01f);
    }
    // A click beside an open palette only closes it: the frame is the one
    // before the palette opened.
    float title[4];
    screen().getFillColorGrid()->getTitleBarRect(title);
    const std::vector<RGB> before = grab();
    click(centre(title).h, centre(title).v);
    EXPECT_NE(grab(), before);
    const float* content = m().getContentRect();
    const int tasks = tile->getEditUndoCount();
    click(content[0] + (content[2] - content[0]) / 20, content[1] + (content[3] - content[1]) / 20);
    EXPECT_EQ(tile->getEditUndoCount(), tasks);
    EXPECT_EQ(grab(), before);
}

TEST_F(ScreenControlsInUse, AFilledShapeIsGrabbedAnywhereOnItsFillAnOutlineOnItsLineOnly) {
    show(M::kArtEditScreen);
    auto& art = static_cast<CMuseumArtEditScreen&>(screen());
    art.selectToolColumn(CDrawToolGrid::kArrowColumn);
    if (!m().getCurrentDrawing()) m().newDrawing();
    CToolStack* drawing = m().getCurrentDrawing();
    const float red[3] = {0.9f, 0.1f, 0.1f}, blue[3] = {0.1f, 0.1f, 0.9f};
    TilePoint c{0, 0};
    m_redTile->getCopyCentroid(c, 0);
    const float r = 0.12f, move = 0.05f;
    const struct {
        int kind;
        bool grabbedInside;
        const char* name;
    } shapes[] = {{0, true, "filled rectangle"}, {1, true, "filled circle"}, {2, true, "filled oval"},
                  {3, false, "oval outline"},    {4, false, "rectangle outline"}};
    for (const auto& s : shapes) {
        SCOPED_TRACE(s.name);
        const float x = c.h - r, y = c.v - r;
        CDrawTool* tool = s.kind == 0   ? static_cast<CDrawTool*>(new filledRectTool(x, y, red, 1, false, false))
                          : s.kind == 1 ? new filledCircleTool(x, y, red, 1, false, false)
                          : s.kind == 4 ? static_cast<CDrawTool*>(new wireRectTool(x, y, blue, 1, false, false))
                                        : new OvalFillStrokePolyTool(x, y, true, s.kind == 2, blue, red, 1, false, false);
        tool->dragTo(c.h + r, c.v + r);
        tool->updateBoundingBox();
        drawing->clearTools();
        drawing->pushTool(tool);
        tool->deselect();
        drawing->setSelectedIndex(-1);
        draw();
        // Pressed halfway between the middle and the outline, dragged on.
        float from[2], to[2];
        screen().tileToView(c.h + r / 2, c.v, from);
        screen().tileToView(c.h + r / 2 + move, c.v, to);
        m().mouseDown(from[0], from[1], 0);
        m().mouseDrag((from[0] + to[0]) / 2, from[1]);
        m().mouseDrag(to[0], to[1]);
        m().mouseUp(to[0], to[1]);
        draw();
        EXPECT_NEAR(tool->getX1(), s.grabbedInside ? x + move : x, 1e-4);
        EXPECT_EQ(drawing->getSelectedIndex(), s.grabbedInside ? 0 : -1);
        // On the line every one is grabbed.
        tool->deselect();
        drawing->setSelectedIndex(-1);
        const float left = tool->getX1();
        screen().tileToView(left, c.v, from);
        screen().tileToView(left - move, c.v, to);
        m().mouseDown(from[0], from[1], 0);
        m().mouseDrag(to[0], to[1]);
        m().mouseUp(to[0], to[1]);
        EXPECT_NEAR(tool->getX1(), left - move, 1e-4);
    }
    drawing->clearTools();
    m().clearDocumentModified();
}

// A fill poured beside a filled shape flows again when the shape is moved
// out of its place: the old place takes the fill, the new one shows the
// shape over it, and Ctrl+Z and Ctrl+Y give back the pictures before and
// after the move, one step each.
TEST_F(ScreenControlsInUse, AFillAroundAMovedShapeFlowsAgainAndTheMoveIsOneStep) {
    TilePoint c{0, 0};
    CToolStack* drawing = showEmptyArt(c);
    auto& art = static_cast<CMuseumArtEditScreen&>(screen());
    const float blue[3] = {0.1f, 0.1f, 0.9f}, r = 0.03f;
    addShape(drawing, new filledCircleTool(c.h - r, c.v - r, blue, 1, false, false), TilePoint{c.h + r, c.v + r});
    auto at = [&](float x, float y) {
        const TilePoint v = view(x, y);
        return worldPixel(v.h, v.v);
    };
    const RGB shape = at(c.h, c.v);
    art.selectToolColumn(CDrawToolGrid::kBucketColumn);
    const TilePoint seed = view(c.h - 0.11f, c.v);
    click(seed.h, seed.v);
    ASSERT_EQ(drawing->getToolCount(), 2);
    ASSERT_EQ(drawing->getTool(1)->getType(), kPaintBucketToolType);
    art.selectToolColumn(CDrawToolGrid::kArrowColumn);
    draw();
    const RGB fill = at(c.h - 0.11f, c.v);
    ASSERT_NE(fill, shape);
    ASSERT_EQ(at(c.h + 0.02f, c.v), shape);
    const std::vector<RGB> before = picture();

    const TilePoint from = view(c.h, c.v), to = view(c.h - 0.05f, c.v);
    m().mouseDown(from.h, from.v, 0);
    m().mouseDrag((from.h + to.h) / 2, from.v);
    m().mouseDrag(to.h, to.v);
    m().mouseUp(to.h, to.v);
    drawing->getTool(0)->deselect();
    drawing->setSelectedIndex(-1);
    draw();
    ASSERT_NEAR(drawing->getTool(0)->getX1(), c.h - r - 0.05f, 1e-4);
    EXPECT_EQ(at(c.h + 0.02f, c.v), fill) << "the shape's old place kept the colour before the fill";
    EXPECT_EQ(at(c.h - 0.065f, c.v), shape) << "the shape's new place lies under the fill";
    const std::vector<RGB> after = picture();

    const int kControl = 2;
    m().managerKeyPressed(26, 0, 0, kControl);  // Ctrl+Z
    draw();
    EXPECT_EQ(drawing->getToolCount(), 2);
    EXPECT_TRUE(picture() == before) << "undo of the move";
    m().managerKeyPressed(25, 0, 0, kControl);  // Ctrl+Y
    draw();
    EXPECT_TRUE(picture() == after) << "redo of the move";
    drawing->clearTools();
    m().clearDocumentModified();
}

TEST_F(ScreenControlsInUse, SaveIsOpenOnTheAnimationScreenAndTheMorphEditorExactlyWhenMainWouldAsk) {
    for (int id : {M::kAnimationScreen, M::kMorphEditorScreen}) {
        SCOPED_TRACE(id);
        show(id);
        m().clearDocumentModified();
        CMyButton* save = nullptr;
        for (int i = 0; i < screen().getButtonCount(); i++)
            if (screen().getButton(i)->getCommandId() == 750) save = screen().getButton(i);
        ASSERT_NE(save, nullptr);
        // Watching changes nothing: the growth, the morph, the preview t.
        for (int key : {'a', 'W', '2', 'W'}) m().managerKeyPressed(key, 0, 0, 0);
        for (int i = 0; i < 20; i++) m().idleStep();
        screen().stopAnimation();
        draw();
        EXPECT_FALSE(save->isEnabled());
        EXPECT_EQ(m().isCommandEnabled(750), 0);
        // A step of the key tile ('>' walks it the other way round) is a
        // change: Save opens, and "Main" asks (No stays).
        m().managerKeyPressed('>', 0, 0, 0);
        draw();
        EXPECT_TRUE(save->isEnabled());
        EXPECT_EQ(m().isCommandEnabled(750), 1);
        platform::DialogScript::push(platform::Answer::No);
        m().managerKeyPressed('m', 0, 0, 0);
        ASSERT_EQ(platform::DialogScript::log().size(), 1u);
        EXPECT_NE(platform::DialogScript::log()[0].text.find("not saved"), std::string::npos);
        EXPECT_EQ(m().getCurrentScreenId(), id);
        platform::DialogScript::clear();
        m().managerKeyPressed('>', 0, 0, 0);
        m().clearDocumentModified();
        draw();
        EXPECT_FALSE(save->isEnabled());
    }
}

// A thick-stroked oval drawn on the art edit screen and taken back with
// Ctrl+Z, the mouse left where it was: the picture the undo leaves once its
// animation has run is the one before the oval, with no ring or speck of
// its stroke (within a pixel of the edges).
TEST_F(ScreenControlsInUse, UndoOfAThickStrokedOvalLeavesThePictureBeforeIt) {
    TilePoint c{0, 0};
    CToolStack* drawing = showEmptyArt(c);
    auto& art = static_cast<CMuseumArtEditScreen&>(screen());
    // A first click beside the key tile puts the start bubble away.
    art.selectToolColumn(CDrawToolGrid::kArrowColumn);
    const TilePoint beside = view(c.h - 0.3f, c.v);
    click(beside.h, beside.v);
    // The widest stroke of the palette, picked with a click on its swatch
    // and one on the cell.
    CGrid* widths = screen().getThicknessGrid();
    ASSERT_NE(widths, nullptr);
    float title[4];
    widths->getTitleBarRect(title);
    click(centre(title).h, centre(title).v);
    const TilePoint widest = cellCentre(*widths, 3, 0);
    click(widest.h, widest.v);
    ASSERT_GE(art.getThicknessGrid()->getSelectedWidth(), 3.0f);
    settle();
    const std::vector<RGB> before = picture();

    art.selectToolColumn(CDrawToolGrid::kOvalColumn);
    dragTile(TilePoint{c.h - 0.07f, c.v - 0.05f}, TilePoint{c.h + 0.07f, c.v + 0.05f});
    settle();
    ASSERT_EQ(drawing->getToolCount(), 1);
    ASSERT_GT(farFrom(before), 1000) << "the oval is not shown";

    const int kControl = 2;
    m().managerKeyPressed(26, 0, 0, kControl);  // Ctrl+Z
    draw();
    settle();
    EXPECT_EQ(drawing->getToolCount(), 0);
    EXPECT_EQ(farFrom(before), 0) << "rings or specks of the oval are left";
    drawing->clearTools();
    m().clearDocumentModified();
}

// Delete takes a tool away as Undo does with Animate Undo on: right after
// the key the oval is still drawn, and it shrinks away over the next ticks
// at its place, under the rectangle drawn after it; Ctrl+Z lets it grow back
// there, and Ctrl+Y shrink away again.  Each ends on the picture without the
// oval or with it, as drawn from scratch.
TEST_F(ScreenControlsInUse, DeleteAndItsUndoAndRedoAnimateTheToolAtItsPlace) {
    const int kControl = 2, kCtrlY = 25, kCtrlZ = 26;
    TilePoint c{0, 0};
    CToolStack* drawing = showEmptyArt(c);
    auto& art = static_cast<CMuseumArtEditScreen&>(screen());
    if (!art.getAnimateUndo()) art.doCommand(512, nullptr);
    art.selectToolColumn(CDrawToolGrid::kArrowColumn);
    const float black[3] = {0, 0, 0}, blue[3] = {0.1f, 0.2f, 0.9f};
    static const float kOval[3] = {230 / 255.0f, 51 / 255.0f, 153 / 255.0f};
    // The rectangle alone, then the oval slipped in under it.
    addShape(drawing, new strokeFillRectTool(c.h, c.v - 0.03f, true, true, black, blue, 2, false, false),
             TilePoint{c.h + 0.08f, c.v + 0.03f});
    settle();
    const std::vector<RGB> without = picture();
    auto* oval = new OvalFillStrokePolyTool(c.h - 0.08f, c.v - 0.05f, true, true, black, kOval, 2, false, false);
    oval->dragTo(c.h + 0.02f, c.v + 0.05f);
    oval->updateBoundingBox();
    oval->deselect();
    drawing->insertToolAtBottom(oval);
    m().recordStep(CUndoOrder::kPaintStep);
    screen().requestArtRedraw();
    draw();
    settle();
    const std::vector<RGB> with = picture();
    struct Colour {
        static bool near(const RGB& p, int r, int g, int b) {
            return std::abs(p.r - r) <= 40 && std::abs(p.g - g) <= 40 && std::abs(p.b - b) <= 40;
        }
        static bool oval(const RGB& p) { return near(p, 230, 51, 153); }
        static bool rectangle(const RGB& p) { return near(p, 26, 51, 230); }
    };
    const int whole = countInContent(&Colour::oval), rectangle = countInContent(&Colour::rectangle);
    ASSERT_GT(whole, 1000) << "the oval is not drawn";
    ASSERT_GT(farFrom(without), 1000);

    // The oval selected with a click on its fill beside the rectangle.
    click(view(c.h - 0.05f, c.v).h, view(c.h - 0.05f, c.v).v);
    ASSERT_EQ(drawing->getSelectedTool(), oval);
    const struct {
        const char* what;
        int key, modifiers;
        bool goes;
    } cases[] = {{"Delete", 127, 0, true}, {"Ctrl+Z", kCtrlZ, kControl, false}, {"Ctrl+Y", kCtrlY, kControl, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        m().managerKeyPressed(k.key, 0, 0, k.modifiers);
        draw();
        // The oval as a frame shows it every few ticks, until the program
        // rests, and then.
        std::vector<int> shown{countInContent(&Colour::oval)}, rectangleShown;
        for (int i = 0, quiet = 0, ticks = 0; i < 4000 && quiet < 3; i++) {
            advanceClock();
            if (m().idleStep()) {
                if (++ticks % 4 == 0) {
                    draw();
                    shown.push_back(countInContent(&Colour::oval));
                    // The rectangle stays whole over the oval's place.
                    rectangleShown.push_back(countInContent(&Colour::rectangle));
                }
                quiet = 0;
            } else {
                quiet = isDeadlinePending() ? 0 : quiet + 1;
            }
        }
        draw();
        shown.push_back(countInContent(&Colour::oval));
        int between = 0;
        for (size_t i = 1; i < shown.size(); i++) {
            EXPECT_TRUE(k.goes ? shown[i] <= shown[i - 1] : shown[i] >= shown[i - 1])
                << "frame " << i << ": " << shown[i - 1] << " then " << shown[i];
            between += shown[i] > 0 && shown[i] < whole * 9 / 10 ? 1 : 0;
        }
        if (k.goes)
            EXPECT_GT(shown.front(), whole * 9 / 10) << "the oval went at once";
        else
            EXPECT_LT(shown.front(), whole / 10) << "the oval came back at once";
        EXPECT_GE(between, 5) << "the oval was not drawn partly over the ticks";
        for (int r : rectangleShown) EXPECT_NEAR(r, rectangle, 20) << "the oval was drawn over the rectangle";
        EXPECT_EQ(drawing->getToolCount(), k.goes ? 1 : 2);
        if (!k.goes) {
            EXPECT_EQ(drawing->getTool(0), oval) << "the oval is not back at its place";
        }
        EXPECT_EQ(farFrom(k.goes ? without : with), 0) << "the picture the step ends on";
    }
    drawing->clearTools();
    m().clearDocumentModified();
}

// Pencil Fun after a paint-bucket fill replays the art as it stands: at the
// end of its replay the key copy shows the fill's colour where the fill lies
// and the shape the fill was poured around, as the still screen shows them,
// with the art drawn from its textures and drawn tool by tool.
TEST_F(ScreenControlsInUse, PencilFunReplaysTheArtWithItsBucketFill) {
    for (const bool textured : {true, false}) {
        SCOPED_TRACE(textured ? "art textures" : "art drawn");
        m().setUseArtTextures(textured);
        TilePoint c{0, 0};
        CToolStack* drawing = showEmptyArt(c);
        auto& art = static_cast<CMuseumArtEditScreen&>(screen());
        // A blue circle, and a fill poured beside it with the bucket.
        const float blue[3] = {0.1f, 0.1f, 0.9f}, r = 0.03f;
        addShape(drawing, new filledCircleTool(c.h - r, c.v - r, blue, 1, false, false),
                 TilePoint{c.h + r, c.v + r});
        auto at = [&](TilePoint p) {
            const TilePoint v = view(p.h, p.v);
            return worldPixel(v.h, v.v);
        };
        const TilePoint seed{c.h - 0.11f, c.v};
        const RGB tileColour = at(seed);
        art.selectToolColumn(CDrawToolGrid::kBucketColumn);
        click(view(seed.h, seed.v).h, view(seed.h, seed.v).v);
        ASSERT_EQ(drawing->getToolCount(), 2);

        // On to the animation screen (the right arrow key there).
        m().managerKeyPressed(129, 0, 0, 0);
        ASSERT_EQ(m().getCurrentScreenId(), M::kAnimationScreen);
        m().deleteMenus();
        draw();
        const RGB fill = at(seed), shape = at(c);
        ASSERT_NE(fill, tileColour) << "the fill does not show on the still screen";
        ASSERT_NE(fill, shape);

        m().managerKeyPressed('&', 0, 0, 0);  // Pencil Fun
        // The ticks until the art's replay holds at its end, a frame drawn
        // after each tick of the replay.
        bool held = false;
        const float waitBefore = waitTimeMultiplier;
        waitTimeMultiplier = 0.1f;  // the same steps, fewer ticks
        for (int i = 0; i < 20000 && !held; i++) {
            advanceClock();
            if (m().idleStep() && drawing->isReplaying()) draw();
            held = drawing->isReplaying() && drawing->getReplayPosition() >= drawing->getToolCount();
        }
        waitTimeMultiplier = waitBefore;
        ASSERT_TRUE(held) << "the art was not replayed";
        draw();
        EXPECT_EQ(at(seed), fill) << "the replay shows the colour before the fill";
        EXPECT_EQ(at(c), shape);
        screen().stopAnimation();
        drawing->clearTools();
    }
    m().setUseArtTextures(true);
    m().clearDocumentModified();
}

// The scissors' first click on a point the curved tool has just made cuts
// that point there, on a straight edge (a point dragged off it) and on a
// curved one (a point clicked onto the curve): the edge goes back to what
// it was before the point, straight or curved, no other point moves, in
// the tile and on the screen once the cut's animation has run.
TEST_F(ScreenControlsInUse, TheScissorsFirstClickOnANewCurvedPointCutsIt) {
    show(M::kTileEditScreen);
    auto& edit = static_cast<CMuseumTileEditScreen&>(screen());
    CTileToolGrid* tools = edit.getToolGrid();
    ASSERT_NE(tools, nullptr);
    auto pick = [&](int column) {
        const TilePoint cell = cellCentre(*tools, 0, column);
        click(cell.h, cell.v);
        EXPECT_EQ(edit.getToolColumn(), column);
    };
    CHeeschBase* tile = m().getCurrentTile();
    auto points = [&] {
        std::vector<TilePoint> out;
        const CTileGeometry& g = tile->m_masterTile;
        for (int e = 0; e < g.numberEdges; e++)
            for (int p = 0; p < g.edgePointCount[e]; p++) out.push_back(g.edges[e][p]);
        return out;
    };
    const TilePoint a = tile->m_masterTile.edges[0][0], b = tile->m_masterTile.edges[1][0];
    const TilePoint third{a.h + (b.h - a.h) / 3, a.v + (b.v - a.v) / 3};
    const TilePoint offChord{third.h - 0.1f * (b.v - a.v), third.v + 0.1f * (b.h - a.h)};
    // A first press in the view, away from the tile, puts the help bubble away.
    pick(CTileToolGrid::kArrowColumn);
    const float* content = m().getContentRect();
    click(content[0] + (content[2] - content[0]) / 20, content[1] + (content[3] - content[1]) / 20);
    for (const bool onCurve : {false, true}) {
        SCOPED_TRACE(onCurve ? "clicked onto the curve" : "dragged off a straight edge");
        settle();
        const std::vector<TilePoint> earlier = points();
        const std::vector<RGB> before = picture();
        pick(CTileToolGrid::kCurvedColumn);
        // Where the new point is pressed: the edge's first third, or the
        // curve the first case left, between its point and the edge's end.
        const CTileGeometry& shown = tile->m_displayTile;
        const TilePoint at = onCurve ? shown.edges[0][shown.edgePointCount[0] * 3 / 4] : third;
        dragTile(at, onCurve ? at : offChord);
        settle();
        const std::vector<TilePoint> made = points();
        ASSERT_GT(made.size(), earlier.size()) << "no point was made";
        ASSERT_GT(farFrom(before), 20) << "the new point does not show";
        // The new point: the one nearest the press that was not there before.
        const TilePoint pressed = onCurve ? at : offChord;
        TilePoint fresh{0, 0};
        float nearest = 1e9f;
        for (const TilePoint& p : made) {
            bool old = false;
            for (const TilePoint& q : earlier) old |= std::hypot(p.h - q.h, p.v - q.v) < 1e-5f;
            const float d = std::hypot(p.h - pressed.h, p.v - pressed.v);
            if (!old && d < nearest) nearest = d, fresh = p;
        }
        ASSERT_LT(nearest, 0.02f);

        pick(CTileToolGrid::kScissorsColumn);
        const TilePoint cut = view(fresh.h, fresh.v);
        click(cut.h, cut.v);
        settle();
        const std::vector<TilePoint> after = points();
        ASSERT_EQ(after.size(), earlier.size()) << "the scissors did not cut the point";
        for (size_t i = 0; i < after.size(); i++) {
            EXPECT_NEAR(after[i].h, earlier[i].h, 1e-5f) << "point " << i;
            EXPECT_NEAR(after[i].v, earlier[i].v, 1e-5f) << "point " << i;
        }
        EXPECT_EQ(farFrom(before), 0) << "the edge is not what it was before the point";
        // The second case starts from a curved edge.
        if (!onCurve) {
            pick(CTileToolGrid::kCurvedColumn);
            dragTile(third, offChord);
        }
    }
    m().clearDocumentModified();
}

// A fill poured inside a ring flows again when the ring is taken from under
// it, by Delete or by the up arrow that moves it above the fill: the fill
// then reaches past the ring's place to the tile's edge.  Each is one step
// that Ctrl+Z takes back and Ctrl+Y makes again, giving back the pictures
// before and after, fills and all.
TEST_F(ScreenControlsInUse, AFillFlowsAgainWhenTheRingUnderItIsDeletedOrMovedAboveIt) {
    const int kControl = 2, kCtrlY = 25, kCtrlZ = 26;
    const struct {
        const char* what;
        int key;
        int undoKey, redoKey;  // the keys that give back the picture before and after
        int toolsAfter;
    } cases[] = {{"Delete", 127, kCtrlZ, kCtrlY, 1}, {"up arrow", 130, kCtrlZ, kCtrlY, 2}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        TilePoint c{0, 0};
        CToolStack* drawing = showEmptyArt(c);
        auto& art = static_cast<CMuseumArtEditScreen&>(screen());
        const float black[3] = {0, 0, 0}, r = 0.05f;
        addShape(drawing, new wireRectTool(c.h - r, c.v - r, black, 2, false, false), TilePoint{c.h + r, c.v + r});
        auto at = [&](TilePoint p) {
            const TilePoint v = view(p.h, p.v);
            return worldPixel(v.h, v.v);
        };
        const TilePoint outside{c.h + 0.1f, c.v};
        const RGB tileColour = at(outside);
        art.selectToolColumn(CDrawToolGrid::kBucketColumn);
        click(view(c.h, c.v).h, view(c.h, c.v).v);
        ASSERT_EQ(drawing->getToolCount(), 2);
        const RGB fill = at(c);
        ASSERT_NE(fill, tileColour);
        ASSERT_EQ(at(outside), tileColour) << "the ring does not bound the fill";
        art.selectToolColumn(CDrawToolGrid::kArrowColumn);
        settle();
        const std::vector<RGB> before = picture();

        // The ring selected with a click on its line, then the key.
        click(view(c.h - r, c.v).h, view(c.h - r, c.v).v);
        ASSERT_EQ(drawing->getSelectedIndex(), 0);
        m().managerKeyPressed(k.key, 0, 0, 0);
        draw();
        settle();
        ASSERT_EQ(drawing->getToolCount(), k.toolsAfter);
        EXPECT_EQ(at(outside), fill) << "the fill did not flow past the ring's place";
        drawing->setSelectedIndex(-1);
        for (int i = 0; i < drawing->getToolCount(); i++) drawing->getTool(i)->deselect();
        draw();
        const std::vector<RGB> after = picture();

        for (int round = 0; round < 2; round++) {
            m().managerKeyPressed(k.undoKey, 0, 0, kControl);
            draw();
            settle();
            EXPECT_EQ(farFrom(before), 0) << "the picture before the step, round " << round;
            EXPECT_EQ(at(outside), tileColour);
            m().managerKeyPressed(k.redoKey, 0, 0, kControl);
            draw();
            settle();
            EXPECT_EQ(farFrom(after), 0) << "the picture after the step, round " << round;
        }
        drawing->clearTools();
    }
    m().clearDocumentModified();
}
