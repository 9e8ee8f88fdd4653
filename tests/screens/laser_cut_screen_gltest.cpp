// The laser-cut screen drawn and pressed: the material fill, how each
// attribute looks, the tool grid's selection frame, the attribute clicks
// and paint drags, a pan emptying the anchors, held "zoom+" repeating on
// the clock, the zoom setter's slider range, a new tile's state, the
// material's floor, the parameter file through the screen (a damaged file
// changes nothing) with the border and the pancakes it carries, and the
// copies laid in from the layout's texture (the same picture, and a changed
// drawing at once).
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/ViewMapping.h"
#include "draw/TileRepeats.h"
#include "draw/CIsometryTool.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/HeeschFactory.h"
#include "screens/CMuseumLaserCutScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/LaserLayoutArt.h"
#include "support/LaserCutScreenFixture.h"
#include "support/GLTestWindow.h"
#include "support/TestSupport.h"
#include "tile/CTessAttributeTable.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/OvalTools.h"
#include "tools/ShapeTools.h"
#include "ui/CMyButton.h"
#include "ui/CSlidingButtonControl.h"

using namespace testing_support;

namespace {

const RGB kMaterial{255, 255, 204};

class LaserCutScreen : public LaserCutScreenFixture {
protected:
    void SetUp() override {
        GLTest::SetUp();
        animation_clock = 5000;
        openScreen();
        draw();
    }
    void draw() {
        displayScreen();
        readBack();
    }
    // A recorded copy whose centre lies well inside the material, other than the key copy.
    int innerCopy(int skip = 0) {
        const float* r = s().getMaterialRect();
        const float margin = 3 * view_cm_scale;
        for (int i = 1; i < s().getCopyRecord()->getCount(); i++) {
            const TilePoint c = copyCentre(i);
            if (c.h > r[0] + margin && c.h < r[2] - margin && c.v > r[1] + margin && c.v < r[3] - margin && skip-- == 0)
                return i;
        }
        return -1;
    }
    int attributeOf(int i) {
        int block = 0, copy = 0;
        s().getCopyRecord()->getBlockAndTile(i, block, copy);
        return s().getAttributeTable()->getAttribute(block, copy);
    }
    void selectTool(int column) { s().getToolGrid()->setSelection(0, column); }
    // The material drawn with the painted copies from the art texture, then
    // with every copy drawn on its own, laid out straight and turned.  A
    // copy drawn on its own lands on the pixel grid where its place falls;
    // from the texture it lands whole pixels: the same picture but for
    // one-pixel shifts at the edges (two where a neighbour's fill shifted
    // one way and an outline the other).
    void expectTexturedAsDrawn() {
        const float* r = s().getMaterialRect();
        int x0, y0, x1, y1;
        worldToPixel(r[0], r[3], &x0, &y0);
        worldToPixel(r[2], r[1], &x1, &y1);
        if (y0 > y1) std::swap(y0, y1);
        auto picture = [&] {
            draw();
            std::vector<RGB> out;
            for (int y = y0; y < y1; y++)
                for (int x = x0; x < x1; x++) out.push_back(pixel(x, y));
            return out;
        };
        for (int turns : {0, 7}) {
            for (int k = 0; k < turns; k++) s().keyPressed('^', 0, 0, 0);
            const std::vector<RGB> textured = picture();
            EXPECT_GT(s().getTexturedArtCopies(), 20);
            CLaserLayoutArtRepeater::setTextureEnabled(false);
            const std::vector<RGB> direct = picture();
            CLaserLayoutArtRepeater::setTextureEnabled(true);
            EXPECT_EQ(s().getTexturedArtCopies(), 0);
            ASSERT_EQ(textured.size(), direct.size());
            const int w = x1 - x0, h = y1 - y0;
            int differ = 0, unexplained = 0, redTextured = 0, redDirect = 0;
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++) {
                    const RGB& t = textured[y * w + x];
                    redTextured += t == RGB{255, 0, 0};
                    redDirect += direct[y * w + x] == RGB{255, 0, 0};
                    if (t == direct[y * w + x]) continue;
                    differ++;
                    bool near = false;
                    for (int dy = -2; dy <= 2 && !near; dy++)
                        for (int dx = -2; dx <= 2 && !near; dx++) {
                            const int u = x + dx, v = y + dy;
                            near = u >= 0 && v >= 0 && u < w && v < h && direct[v * w + u] == t;
                        }
                    unexplained += !near;
                }
            std::printf("turned %d degrees: %d of %zu pixels differ, %d of them not within two pixels; red %d and %d\n",
                        turns, differ, direct.size(), unexplained, redTextured, redDirect);
            EXPECT_LT(differ, static_cast<int>(direct.size() / 25)) << turns;
            EXPECT_LT(unexplained, static_cast<int>(direct.size() / 2000)) << turns;
            EXPECT_GT(redDirect, 500);
            EXPECT_NEAR(redTextured, redDirect, redDirect / 6) << turns;
        }
    }
};

}  // namespace

TEST_F(LaserCutScreen, ANewTileIsLaidOutAtThreeSquareInchesWithOnlyTheKeyCopyCut) {
    EXPECT_NEAR(s().getMaterialTileArea(), 3.0, 0.01);
    EXPECT_EQ(s().getOriginShift()[0], 0);
    EXPECT_EQ(s().getRotationDegrees(), 0);
    ASSERT_NE(s().getAttributeTable(), nullptr);
    EXPECT_EQ(s().getAttributeTable()->getAttribute(0, 0), 1);
    EXPECT_EQ(s().getAttributeTable()->countValue(1), 1);
    EXPECT_EQ(s().getAnchorCount(0) + s().getAnchorCount(1), 0);
    EXPECT_EQ(CMuseumLaserCutScreen::getPendingTileArea(), 0);
    // The status line follows the visible copies, the outline and the zoom.
    CHeeschBase* t = m.getCurrentTile();
    const int tiles = t->m_lastTileVisible + 1;
    char want[96];
    std::snprintf(want, sizeof want, "Tiles %d, total cut length = %.1f", tiles,
                  t->getOutlineLength() * 0.75f * tiles * s().getZoom());
    EXPECT_STREQ(s().getStatusText(), want);
    EXPECT_GT(tiles, 1);
}

TEST_F(LaserCutScreen, TheMaterialIsFilledAndEachAttributeHasItsLook) {
    const int a = innerCopy(0), b = innerCopy(1), c = innerCopy(2);
    ASSERT_GE(c, 0);
    setAttributeOf(a, 2);  // tile only: filled
    setAttributeOf(b, 0);  // left out: the material shows
    setAttributeOf(c, 3);  // art only: no fill (the drawing is empty)
    draw();
    auto at = [&](int i) { const TilePoint p = copyCentre(i); return worldPixel(p.h, p.v); };
    EXPECT_EQ(at(b), kMaterial);
    EXPECT_EQ(at(c), kMaterial);
    EXPECT_NE(at(a), kMaterial);
    EXPECT_EQ(at(0), at(a)) << "the key copy (tile and art) is filled as well";
    // Outside the material the content is grey, not material.
    const float* r = s().getMaterialRect();
    EXPECT_NE(worldPixel(r[2] + view_cm_scale / 2, (r[1] + r[3]) / 2), kMaterial);
}

// The status line stands on the content's top line beside the area text,
// wholly inside the content and in black: it was white on the light grey,
// half across the frame's band.
TEST_F(LaserCutScreen, TheStatusLineIsBlackInsideTheContent) {
    draw();
    draw();  // the first display lays the widgets out
    CMyButton* status = s().getButton(CMuseumLaserCutScreen::kTilesLabel);
    ASSERT_NE(status, nullptr);
    char text[CMyButton::kLabelSize];
    status->getLabel(text, sizeof text);
    EXPECT_EQ(std::string(text).rfind("Tiles ", 0), 0u) << text;
    float x = 0, y = 0;
    status->getOrigin(&x, &y);
    const float u = view_cm_scale;
    const float content[4] = {view_left + 1.2f * u, view_top + 1.3f * u, view_right - 1.2f * u, view_bottom - 4.25f * u};
    EXPECT_GE(x, content[0]);
    EXPECT_LE(x + status->getWidth(), content[2]);
    EXPECT_GE(y, content[1]);
    int x0, y0, x1, y1;
    worldToPixel(x, y, &x0, &y0);
    worldToPixel(x + status->getWidth(), y + status->getHeight(), &x1, &y1);
    int black = 0, white = 0;
    for (int py = std::min(y0, y1); py <= std::max(y0, y1); py++)
        for (int px = std::min(x0, x1); px <= std::max(x0, x1); px++) {
            const RGB c = pixel(px, py);
            black += c.r < 60 && c.g < 60 && c.b < 60;
            white += c.r > 240 && c.g > 240 && c.b > 240;
        }
    EXPECT_GT(black, 40) << "the status line is not drawn in black";
    EXPECT_EQ(white, 0) << "white text on the status line's place";
}

TEST_F(LaserCutScreen, TheCaptionIsTheTitleBoundedAndTerminated) {
    const struct {
        size_t length, want;
    } cases[] = {{0, 0}, {4, 4}, {255, 255}, {400, 255}};
    for (const auto& c : cases) {
        const std::string title(c.length, 'W');
        m.getCurrentTile()->setTitle(title.c_str());
        draw();
        EXPECT_EQ(std::strlen(s().getCaption()), c.want) << c.length;
    }
}

TEST_F(LaserCutScreen, TheToolGridFramesTheSelectedCellInRed) {
    CLaserToolGrid* g = s().getToolGrid();
    ASSERT_NE(g, nullptr);
    for (int column : {0, 4}) {
        selectTool(column);
        draw();
        float x = 0, y = 0;
        g->getOrigin(&x, &y);
        const float w = g->getCellWidth(), d = view_cm_scale / 10;
        for (int i = 0; i < CLaserToolGrid::kColumns; i++) {
            const RGB p = worldPixel(x + i * w + d, y + g->getCellHeight() / 2);
            if (i == column)
                EXPECT_EQ(p, (RGB{255, 0, 0})) << column;
            else
                EXPECT_NE(p, (RGB{255, 0, 0})) << column << " " << i;
        }
    }
}

TEST_F(LaserCutScreen, APressOnTheToolGridPicksItsToolAndMarksNoCopy) {
    CLaserToolGrid* g = s().getToolGrid();
    float x = 0, y = 0;
    g->getOrigin(&x, &y);
    selectTool(2);
    s().getAttributeTable()->fill(0);
    // Near the grid's top edge, which stands over the content.
    const float px = x + 4.5f * g->getCellWidth(), py = y + 0.1f * g->getCellHeight();
    ASSERT_LT(py, view_bottom - 4.25f * view_cm_scale);
    s().mouseDown(px, py, 0);
    s().mouseUp(px, py);
    int row = -1, column = -1;
    g->getSelection(&row, &column);
    EXPECT_EQ(column, 4);
    EXPECT_EQ(s().getAttributeTable()->countValue(0), kAttributeBlocks * kAttributeCopies);
    s().mouseDown(px, py, 0);  // the tool is read at the next press
    EXPECT_EQ(s().getLaserTool(), 4);
}

TEST_F(LaserCutScreen, AShiftClickOnACopyWithItsOwnMarkTakesItBackToZero) {
    const int i = innerCopy();
    ASSERT_GE(i, 0);
    const struct {
        int tool, modifiers, want;
    } steps[] = {{2, 0, 2}, {2, 1, 0}, {2, 1, 2}, {2, 0, 2}, {3, 1, 3}, {4, 0, 0}, {1, 0, 1}, {1, 1, 0}};
    for (const auto& st : steps) {
        selectTool(st.tool);
        const TilePoint p = copyCentre(i);
        s().mouseDown(p.h, p.v, st.modifiers);
        s().mouseUp(p.h, p.v);
        EXPECT_EQ(attributeOf(i), st.want) << st.tool << " " << st.modifiers;
    }
}

TEST_F(LaserCutScreen, ADragPaintsTheMarkOfThePressOntoEveryCopyItCrosses) {
    const int a = innerCopy(0), b = innerCopy(1);
    ASSERT_GE(b, 0);
    selectTool(2);
    const TilePoint pa = copyCentre(a), pb = copyCentre(b);
    s().mouseDown(pa.h, pa.v, 0);
    s().mouseDrag(pb.h, pb.v);
    s().mouseUp(pb.h, pb.v);
    EXPECT_EQ(attributeOf(a), 2);
    EXPECT_EQ(attributeOf(b), 2);
}

TEST_F(LaserCutScreen, APanMovesTheLayoutAndEmptiesTheAnchors) {
    const int i = innerCopy();
    selectTool(5);
    const TilePoint p = copyCentre(i);
    s().mouseDown(p.h, p.v, 0);
    s().mouseUp(p.h, p.v);
    ASSERT_EQ(s().getAnchorCount(0), 1);
    selectTool(0);
    s().mouseDown(p.h, p.v, 0);
    s().mouseDrag(p.h + 0.5f, p.v + 0.25f);
    s().mouseUp(p.h + 0.5f, p.v + 0.25f);
    EXPECT_EQ(s().getAnchorCount(0), 0);
    EXPECT_NEAR(s().getOriginShift()[0], 0.5f / s().getZoom(), 1e-5f);
    EXPECT_NEAR(s().getOriginShift()[1], 0.25f / s().getZoom(), 1e-5f);
}

TEST_F(LaserCutScreen, HeldZoomPlusRepeatsEveryHundredMillisecondsAndOnceOnRelease) {
    CMyButton* plus = s().getButton(CMuseumLaserCutScreen::kZoomPlus);
    float x = 0, y = 0;
    plus->getOrigin(&x, &y);
    const float w = plus->getWidth(), h = plus->getHeight();
    const unsigned int t0 = getClock();
    ASSERT_TRUE(s().mouseDown(x + w / 2, y + h / 2, 0));
    std::vector<unsigned int> repeats;
    for (int tick = 0; tick < 12; tick++) {
        advanceClock(30);
        if (s().repeatHeldButton()) {
            repeats.push_back(getClock() - t0);
            EXPECT_GT(CMuseumLaserCutScreen::getPendingTileArea(), 0);
            draw();  // applies the request
        }
    }
    EXPECT_EQ(repeats, (std::vector<unsigned int>{120, 240, 360}));
    EXPECT_NEAR(s().getMaterialTileArea(), 3.3, 0.011);
    s().mouseUp(x + w / 2, y + h / 2);
    EXPECT_NEAR(CMuseumLaserCutScreen::getPendingTileArea(), 3.4, 1e-6);
    draw();
    EXPECT_FALSE(s().repeatHeldButton());
}

TEST_F(LaserCutScreen, TheZoomSetterWidensTheSliderRangeAndEmptiesTheAnchors) {
    const int i = innerCopy();
    selectTool(6);
    const TilePoint p = copyCentre(i);
    s().mouseDown(p.h, p.v, 0);
    ASSERT_EQ(s().getAnchorCount(1), 1);
    auto knob = [&] { return static_cast<CSlidingButtonControl*>(s().getButton(CMuseumLaserCutScreen::kSlider))->getValue(); };
    s().setLaserZoom(8);
    EXPECT_EQ(s().getSliderMinZoom(), 0.25f);
    EXPECT_EQ(s().getSliderMaxZoom(), 8);
    EXPECT_FLOAT_EQ(knob(), 2);
    EXPECT_EQ(s().getAnchorCount(1), 0);
    s().setLaserZoom(0.1f);
    EXPECT_FLOAT_EQ(s().getSliderMinZoom(), 0.1f);
    EXPECT_FLOAT_EQ(knob(), 0);
}

TEST_F(LaserCutScreen, TheMaterialStopsAtAQuarterAndTheZoomStaysFinite) {
    for (int k = 0; k < 40; k++) {
        s().keyPressed('x', 0, 0, 0);
        s().keyPressed('h', 0, 0, 0);
        draw();
    }
    EXPECT_EQ(s().getMaterialWidth(), 0.25f);
    EXPECT_EQ(s().getMaterialHeight(), 0.25f);
    EXPECT_TRUE(std::isfinite(s().getZoom()));
    EXPECT_GT(s().getZoom(), 0);
    EXPECT_NEAR(s().getMaterialTileArea(), 3.0, 0.05) << "the size keys keep the tile area";
}

TEST_F(LaserCutScreen, SavedParametersComeBackAndADamagedFileChangesNothing) {
    const std::string path = testing::TempDir() + "laser_params.txt";
    s().keyPressed('X', 0, 0, 0);
    s().keyPressed('v', 0, 0, 0);
    s().keyPressed('^', 0, 0, 0);
    draw();
    setAttributeOf(innerCopy(), 3);
    const float zoom = s().getZoom(), width = s().getMaterialWidth();
    ASSERT_TRUE(s().saveLaserParametersTo(path.c_str()));
    s().keyPressed('Z', 0, 0, 0);
    s().keyPressed('a', 0, 0, 0);
    s().keyPressed('v', 0, 0, 0);
    draw();
    ASSERT_NE(s().getZoom(), zoom);
    ASSERT_TRUE(s().loadLaserParametersFrom(path.c_str()));
    EXPECT_NEAR(s().getZoom(), zoom, 1e-4f);
    EXPECT_EQ(s().getMaterialWidth(), width);
    EXPECT_TRUE(s().getFlipVertical());
    EXPECT_EQ(s().getRotationDegrees(), 1);
    ASSERT_NE(s().getAttributeTable(), nullptr);
    EXPECT_EQ(s().getAttributeTable()->countValue(3), 1);

    // A damaged copy: a zoom of -1.
    std::FILE* f = std::fopen(path.c_str(), "r+");
    ASSERT_NE(f, nullptr);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    std::fclose(f);
    const size_t at = text.find(" //zoom scale");
    const size_t start = text.rfind('\n', at) + 1;
    text.replace(start, at - start, "-1");
    f = std::fopen(path.c_str(), "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
    s().keyPressed('v', 0, 0, 0);
    const float before = s().getZoom();
    EXPECT_FALSE(s().loadLaserParametersFrom(path.c_str()));
    EXPECT_EQ(s().getZoom(), before);
    EXPECT_FALSE(s().getFlipVertical());
    std::remove(path.c_str());
}

TEST_F(LaserCutScreen, ABorderIsDrawnSavedAndLoadedAsTheScreensOwnBorder) {
    const std::string withBorder = testing::TempDir() + "laser_border.txt";
    const std::string without = testing::TempDir() + "laser_no_border.txt";
    // Blue within a pixel of the material's left edge, half way down.
    auto borderShown = [&] {
        const float* r = s().getMaterialRect();
        int px = 0, py = 0;
        worldToPixel(r[0], (r[1] + r[3]) / 2, &px, &py);
        for (int dx = -1; dx <= 1; dx++)
            if (pixel(px + dx, py) == (RGB{0, 0, 255})) return true;
        return false;
    };
    ASSERT_TRUE(s().saveLaserParametersTo(without.c_str()));
    ASSERT_FALSE(borderShown());
    s().doCommand(490, nullptr);
    draw();
    ASSERT_NE(s().getBorderTools(), nullptr);
    EXPECT_TRUE(borderShown());
    ASSERT_TRUE(s().saveLaserParametersTo(withBorder.c_str()));
    s().doCommand(490, nullptr);  // the same command again removes it
    draw();
    ASSERT_EQ(s().getBorderTools(), nullptr);
    EXPECT_FALSE(borderShown());

    ASSERT_TRUE(s().loadLaserParametersFrom(withBorder.c_str()));
    draw();
    ASSERT_NE(s().getBorderTools(), nullptr);
    EXPECT_EQ(s().getBorderTools()->getToolCount(), 1);
    EXPECT_EQ(s().getBorderKind(), 490);
    EXPECT_TRUE(borderShown());
    // A file without a border leaves the screen's border as it is.
    ASSERT_TRUE(s().loadLaserParametersFrom(without.c_str()));
    EXPECT_NE(s().getBorderTools(), nullptr);
    // The loaded border is the one the border commands know: the same
    // command removes it.
    s().doCommand(490, nullptr);
    EXPECT_EQ(s().getBorderTools(), nullptr);
    draw();
    EXPECT_FALSE(borderShown());

    // A loaded oval answers the oval's keys.
    s().doCommand(492, nullptr);
    ASSERT_TRUE(s().saveLaserParametersTo(withBorder.c_str()));
    s().removeBorder();
    ASSERT_TRUE(s().loadLaserParametersFrom(withBorder.c_str()));
    EXPECT_EQ(s().getBorderKind(), 492);
    auto* oval = dynamic_cast<OvalSpecialPolyTool*>(s().getBorderTools()->getTool(0));
    ASSERT_NE(oval, nullptr);
    const int points = oval->getNumEdgePts();
    s().keyPressed('}', 0, 0, 0);
    EXPECT_EQ(oval->getNumEdgePts(), points + 2);
    std::remove(withBorder.c_str());
    std::remove(without.c_str());
}

namespace {

// A red square on the key tile's centroid and a blue line across it, in
// tile units: art every copy shows.
CDrawTool* pushArt(CMuseumScreenManager& m, float half, const float rgb[3]) {
    TilePoint c;
    m.getCurrentTile()->getCopyCentroid(c, 0);
    auto* square = new filledRectTool(c.h - half, c.v - half, rgb, 1, false, false);
    square->setP2(c.h + half, c.v + half);
    m.getCurrentDrawing()->pushTool(square);
    const float blue[3] = {0, 0, 1};
    auto* line = new lineTool(c.h - 3 * half, c.v + 2 * half, blue, 3, false, false);
    line->setP2(c.h + 3 * half, c.v + 2 * half);
    m.getCurrentDrawing()->pushTool(line);
    return square;
}

}  // namespace

TEST_F(LaserCutScreen, AChangedDrawingShowsInTheNextFrame) {
    s().setLaserZoom(CMuseumLaserCutScreen::kSliderMinZoom);
    s().getAttributeTable()->fill(1);
    const float red[3] = {1, 0, 0}, green[3] = {0, 1, 0};
    CDrawTool* square = pushArt(m, 0.03f, red);
    draw();
    EXPECT_GT(s().getTexturedArtCopies(), 20) << "the copies come from the texture";
    const int i = innerCopy();
    ASSERT_GE(i, 0);
    const TilePoint p = copyCentre(i), key = copyCentre(0);
    EXPECT_EQ(worldPixel(p.h, p.v), (RGB{255, 0, 0}));
    EXPECT_EQ(worldPixel(key.h, key.v), (RGB{255, 0, 0}));
    square->setColor(green);
    draw();
    EXPECT_EQ(worldPixel(p.h, p.v), (RGB{0, 255, 0}));
    EXPECT_EQ(worldPixel(key.h, key.v), (RGB{0, 255, 0}));
    m.getCurrentDrawing()->clearTools();
    draw();
    EXPECT_NE(worldPixel(p.h, p.v), (RGB{0, 255, 0}));
    EXPECT_EQ(worldPixel(p.h, p.v), worldPixel(key.h, key.v)) << "both show their fill";
}

TEST_F(LaserCutScreen, TheLayoutFromTheArtTextureShowsWhatCopiesDrawnOneByOneShow) {
    s().setLaserZoom(CMuseumLaserCutScreen::kSliderMinZoom);
    const float red[3] = {1, 0, 0};
    pushArt(m, 0.03f, red);
    draw();
    // Every look: tile and art, tile only, art only, left out.
    for (int i = 0; i < s().getCopyRecord()->getCount(); i++) setAttributeOf(i, (i + 1) % 4);
    expectTexturedAsDrawn();
}

// Art reaching past the tile: a turned oval across its outline, a line
// across the whole tile and on, a rectangle wholly outside it.  The copies
// drawn one by one keep their art inside their outlines, and so do the
// looks in the texture, whatever the art's reach.
TEST_F(LaserCutScreen, ArtReachingPastTheTileShowsFromTheTextureAsDrawn) {
    s().setLaserZoom(CMuseumLaserCutScreen::kSliderMinZoom);
    const float red[3] = {1, 0, 0};
    TilePoint c;
    m.getCurrentTile()->getCopyCentroid(c, 0);
    auto* oval = new OvalFillStrokePolyTool(c.h - 0.02f, c.v - 0.2f, true, true, red, red, 2, false, false);
    oval->dragTo(c.h + 0.25f, c.v - 0.08f);
    oval->updateBoundingBox();
    oval->m_rotation = 30;
    m.getCurrentDrawing()->pushTool(oval);
    auto* line = new lineTool(c.h - 0.5f, c.v + 0.05f, red, 4, false, false);
    line->setP2(c.h + 0.5f, c.v + 0.08f);
    m.getCurrentDrawing()->pushTool(line);
    auto* outside = new filledRectTool(c.h + 0.3f, c.v + 0.3f, red, 1, false, false);
    outside->setP2(c.h + 0.6f, c.v + 0.5f);
    m.getCurrentDrawing()->pushTool(outside);
    draw();
    for (int i = 0; i < s().getCopyRecord()->getCount(); i++) setAttributeOf(i, (i + 1) % 4);
    expectTexturedAsDrawn();
}

TEST_F(LaserCutScreen, SavedPancakesComeBackAndAnOldFileLeavesThemAndTheBorder) {
    const std::string path = testing::TempDir() + "laser_pancakes.txt", again = testing::TempDir() + "laser_again.txt";
    s().enterPancakeBotMode();
    draw();  // the first pancake
    s().addPancakeCopy();
    ASSERT_EQ(CMuseumLaserCutScreen::getPancakeCount(), 2);
    CMuseumLaserCutScreen::getPancakeTool(1)->setStartCenter(0.3f, 0.4f);
    CMuseumLaserCutScreen::getPancakeTool(1)->moveHandles(0.05f, -0.02f);
    ASSERT_TRUE(s().saveLaserParametersTo(path.c_str()));
    const std::string saved = readWholeFile(path);
    EXPECT_NE(saved.find("2 //number of isom tools for pancake bot\n"), std::string::npos);

    CMuseumLaserCutScreen::clearPancakeTools();
    s().addPancakeCopy();
    ASSERT_TRUE(s().loadLaserParametersFrom(path.c_str()));
    ASSERT_EQ(CMuseumLaserCutScreen::getPancakeCount(), 2);
    TilePoint c;
    CMuseumLaserCutScreen::getPancakeTool(1)->getStartCenter(c);
    EXPECT_NEAR(c.h, 0.3f, 1e-5f);
    EXPECT_NEAR(c.v, 0.4f, 1e-5f);
    ASSERT_TRUE(s().saveLaserParametersTo(again.c_str()));
    EXPECT_EQ(readWholeFile(again), saved) << "saved, loaded and saved again: the same bytes";
    s().leavePancakeBotMode();

    // A version 1 file: no area, window, border or pancake lines.
    s().doCommand(490, nullptr);
    ASSERT_NE(s().getBorderTools(), nullptr);
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fputs("Laser Box Parameters\r\n1 //file version num\n1 //whole tiles\n1.5000 //zoom scale\n"
               "0.0000 0.0000//origin shift\n8.0000 6.0000//material dim\n0.000000 //degrees\n0 //flip vert\n"
               "-1 //box side\n0 //no attribute table\n",
               f);
    std::fclose(f);
    ASSERT_TRUE(s().loadLaserParametersFrom(path.c_str()));
    EXPECT_FLOAT_EQ(s().getZoom(), 1.5f);
    EXPECT_EQ(s().getMaterialHeight(), 6);
    EXPECT_EQ(s().getAttributeTable(), nullptr);
    EXPECT_EQ(CMuseumLaserCutScreen::getPancakeCount(), 2);
    EXPECT_NE(s().getBorderTools(), nullptr);
    std::remove(path.c_str());
    std::remove(again.c_str());
}
