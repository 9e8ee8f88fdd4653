// The laser-cut screen's border under the mouse and its keys: each border
// kind dragged by its outline and by its handles (a press inside it is the
// layout's), kept through the parameter
// file; the oval's ratio keys; the anchor sets from the table and from the
// anchor tools; the lattice and translation-cell overlays; the griddle's
// texts in centimetres.
#include <GL/glew.h>
#include <GL/freeglut.h>

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/ViewMapping.h"
#include "draw/TileRepeats.h"
#include "draw/TextHelpers.h"
#include "screens/CMuseumLaserCutScreen.h"
#include "support/GLTestWindow.h"
#include "support/LaserCutScreenFixture.h"
#include "support/TestSupport.h"
#include "tile/CTessAttributeTable.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "tools/OvalTools.h"
#include "tools/polyLineTool.h"
#include "ui/CMyButton.h"

using namespace testing_support;

namespace {

struct Box {
    float left, top, right, bottom;
};

class LaserCutBorder : public LaserCutScreenFixture {
protected:
    void SetUp() override {
        GLTest::SetUp();
        openScriptedScreen();
    }
    CDrawTool* border() { return s().getBorderTools() ? s().getBorderTools()->getTool(0) : nullptr; }
    // The border's extent from its handles as they stand (just outside its
    // box): where the mouse finds them.
    Box boxOf(CDrawTool* t) {
        const float(*h)[2] = t->getHandles();
        Box b{h[0][0], h[0][1], h[0][0], h[0][1]};
        for (int i = 1; i < 8; i++) {
            b.left = std::fmin(b.left, h[i][0]), b.right = std::fmax(b.right, h[i][0]);
            b.top = std::fmin(b.top, h[i][1]), b.bottom = std::fmax(b.bottom, h[i][1]);
        }
        return b;
    }
    void drag(float x0, float y0, float x1, float y1) {
        s().mouseDown(x0, y0, 0);
        s().mouseDrag((x0 + x1) / 2, (y0 + y1) / 2);
        s().mouseDrag(x1, y1);
        s().mouseUp(x1, y1);
        displayScreen();
    }
    // 'q' (saved), the border taken away, 'Q' (read back): the border
    // read is of the kind and where `box` says.
    void expectKeptThroughTheParameterFile(const Box& box, int kind) {
        const std::string path = tempPath("border_kept.txt");
        std::remove(path.c_str());
        platform::DialogScript::push(platform::Answer::Ok, path);
        s().keyPressed('q', 0, 0, 0);
        s().setBorder(494);
        ASSERT_EQ(border(), nullptr);
        platform::DialogScript::push(platform::Answer::Ok, path);
        s().keyPressed('Q', 0, 0, 0);
        ASSERT_NE(border(), nullptr);
        EXPECT_EQ(s().getBorderKind(), kind);
        displayScreen();
        const Box read = boxOf(border());
        EXPECT_NEAR(read.left, box.left, 1e-3f);
        EXPECT_NEAR(read.top, box.top, 1e-3f);
        EXPECT_NEAR(read.right, box.right, 1e-3f);
        EXPECT_NEAR(read.bottom, box.bottom, 1e-3f);
    }
    void freshBorder(int kind) {
        s().setBorder(494);
        s().setBorder(kind);
        ASSERT_NE(border(), nullptr);
        displayScreen();
    }
};

const int kShapedBorders[] = {490, 492, 489};

// A press inside a border, clear of its outline and handles, is the
// copies' and the pan's: the border stays.  A drag on its outline moves it.
TEST_F(LaserCutBorder, EachBorderMovesByItsOutlineOnlyAndIsSavedAndReadBackAsMoved) {
    for (int kind : {490, 492, 493, 489}) {
        SCOPED_TRACE(kind);
        freshBorder(kind);
        const float d = view_cm_scale;
        const Box before = boxOf(border());
        // Inside the border, clear of its lines and handles (the mirror
        // border starts as its mirror line: beside it).
        float x = before.left + (before.right - before.left) * 0.75f;
        float y = before.top + (before.bottom - before.top) * 0.25f;
        if (kind == 493) x = before.right + 2 * d;
        drag(x, y, x + d, y + d / 2);
        EXPECT_FALSE(s().isDraggingBorder());
        const Box kept = boxOf(border());
        EXPECT_NEAR(kept.left, before.left, 1e-4f);
        EXPECT_NEAR(kept.top, before.top, 1e-4f);
        if (kind == 493) {
            // Its points reshape it (below); it has no outline to move it by.
            expectKeptThroughTheParameterFile(before, kind);
            continue;
        }
        // The outline, found from the middle towards the right at a height
        // clear of the handles.
        x = (before.left + before.right) / 2;
        while (x < before.right && border()->hitShape(x, y) < 0) x += d / 20;
        ASSERT_LT(x, before.right) << "no outline right of the middle";
        drag(x, y, x + d, y + d / 2);
        EXPECT_TRUE(s().isDraggingBorder());
        const Box after = boxOf(border());
        EXPECT_NEAR(after.left - before.left, d, 1e-3f);
        EXPECT_NEAR(after.right - before.right, d, 1e-3f);
        EXPECT_NEAR(after.top - before.top, d / 2, 1e-3f);
        EXPECT_NEAR(after.bottom - before.bottom, d / 2, 1e-3f);

        expectKeptThroughTheParameterFile(after, kind);
    }
}

// A handle moves the sides of the box it stands on and leaves the others.
TEST_F(LaserCutBorder, EachHandleOfAShapedBorderMovesTheSidesItStandsOn) {
    const float d = view_cm_scale / 2;
    for (int kind : kShapedBorders) {
        int pressed = 0;
        for (int h = 0; h < 8; h++) {
            SCOPED_TRACE(testing::Message() << "border " << kind << " handle " << h);
            freshBorder(kind);
            const Box before = boxOf(border());
            const float hx = border()->getHandles()[h][0], hy = border()->getHandles()[h][1];
            // The tool grid stands over the material's corner: a press there picks a tool.
            int row = -1, column = -1;
            s().getToolGrid()->cellAt(hx, hy, &row, &column);
            if (row >= 0 && column >= 0) continue;
            pressed++;
            // Inwards, so that the press stays on the content.
            const float dx = hx < (before.left + before.right) / 2 ? d : -d;
            const float dy = hy < (before.top + before.bottom) / 2 ? d : -d;
            drag(hx, hy, hx + dx, hy + dy);
            const Box after = boxOf(border());
            const bool onLeft = std::fabs(hx - before.left) < 1e-3f, onRight = std::fabs(hx - before.right) < 1e-3f;
            const bool onTop = std::fabs(hy - before.top) < 1e-3f, onBottom = std::fabs(hy - before.bottom) < 1e-3f;
            EXPECT_NEAR(after.left - before.left, onLeft ? dx : 0, 1e-3f);
            EXPECT_NEAR(after.right - before.right, onRight ? dx : 0, 1e-3f);
            EXPECT_NEAR(after.top - before.top, onTop ? dy : 0, 1e-3f);
            EXPECT_NEAR(after.bottom - before.bottom, onBottom ? dy : 0, 1e-3f);
            expectKeptThroughTheParameterFile(after, kind);
        }
        EXPECT_GE(pressed, 7);
    }
}

// The mirror border's handles are its points: each follows the drag, the
// ends along the mirror line.
TEST_F(LaserCutBorder, EachPointOfTheMirrorBorderFollowsItsDrag) {
    freshBorder(493);
    auto* mirror = dynamic_cast<polyLineTool*>(border());
    ASSERT_NE(mirror, nullptr);
    const float d = view_cm_scale / 2;
    for (int i = 0; i < mirror->getNumPoints(); i++) {
        SCOPED_TRACE(i);
        const TilePoint p = mirror->getPoints()[i];
        drag(p.h, p.v, p.h - d, p.v + d);
        const TilePoint q = mirror->getPoints()[i];
        const bool end = i == 0 || i == mirror->getNumPoints() - 1;
        EXPECT_NEAR(q.h, end ? p.h : p.h - d, 1e-3f);
        EXPECT_NEAR(q.v, p.v + d, 1e-3f);
    }
}

TEST_F(LaserCutBorder, TheRatioKeysShapeAnOvalBorderAndOtherwiseTurnTheLayout) {
    freshBorder(492);
    auto* oval = dynamic_cast<OvalSpecialPolyTool*>(border());
    ASSERT_NE(oval, nullptr);
    const float ratio = oval->getShapeRatio();
    s().keyPressed('^', 0, 0, 0);
    s().keyPressed('^', 0, 0, 0);
    s().keyPressed('-', 0, 0, 0);
    EXPECT_NEAR(oval->getShapeRatio(), ratio + 0.01f, 1e-5f);
    EXPECT_EQ(s().getRotationDegrees(), 0);
    s().setBorder(490);
    s().keyPressed('^', 0, 0, 0);
    EXPECT_EQ(s().getRotationDegrees(), 1);
    s().keyPressed('-', 0, 0, 0);
    s().keyPressed('-', 0, 0, 0);
    EXPECT_EQ(s().getRotationDegrees(), -1);
}

TEST_F(LaserCutBorder, TheBoxSideKeyCountsRoundSixSides) {
    const int start = s().getBoxSide();
    for (int i = 1; i <= 7; i++) {
        s().keyPressed('!', 0, 0, 0);
        EXPECT_EQ(s().getBoxSide(), (start + i) % 6);
    }
}

// ---- anchors -------------------------------------------------------------------------

std::pair<std::vector<int>, std::vector<int>> anchorSets(CMuseumLaserCutScreen& screen) {
    std::pair<std::vector<int>, std::vector<int>> sets;
    for (int i = 0; i < screen.getAnchorCount(0); i++) sets.first.push_back(screen.getAnchor(0, i));
    for (int i = 0; i < screen.getAnchorCount(1); i++) sets.second.push_back(screen.getAnchor(1, i));
    return sets;
}

TEST_F(LaserCutBorder, AnAnchorToolMovesACopyBetweenTheSetsAndASecondPressTakesItOut) {
    using V = std::vector<int>;
    const struct {
        int copy, set;
        V want0, want1;
    } steps[] = {
        {7, 0, {7}, {}},    {7, 0, {}, {}},        {7, 1, {}, {7}},        {7, 0, {7}, {}},
        {3, 1, {7}, {3}},   {7, 1, {}, {3, 7}},    {3, 0, {3}, {7}},       {3, 0, {}, {7}},
    };
    s().clearAnchors();
    for (const auto& st : steps) {
        SCOPED_TRACE(testing::Message() << "toggle " << st.copy << " into " << st.set);
        s().toggleAnchor(st.copy, st.set);
        const auto sets = anchorSets(s());
        EXPECT_EQ(sets.first, st.want0);
        EXPECT_EQ(sets.second, st.want1);
    }
}

TEST_F(LaserCutBorder, TheTableMarksSetZeroWithTileOnlyAndSetOneWithTileAndArt) {
    CInverseRepeater* record = s().getCopyRecord();
    ASSERT_GE(record->getCount(), 4);
    CTessAttributeTable* table = s().getAttributeTable();
    table->fill(0);
    int bc[4][2];
    for (int i = 0; i < 4; i++) record->getBlockAndTile(i, bc[i][0], bc[i][1]);
    const int values[4] = {2, 1, 3, 2};  // 3 (art only) anchors nothing
    for (int i = 0; i < 4; i++) table->setAttribute(bc[i][0], bc[i][1], values[i]);
    s().keyPressed('[', 0, 0, 0);
    // In block order, as the table is read: (block, copy) sorted.
    std::vector<std::pair<std::pair<int, int>, int>> zero, one;
    for (int i = 0; i < 4; i++) {
        if (values[i] == 2) zero.push_back({{bc[i][0], bc[i][1]}, i});
        if (values[i] == 1) one.push_back({{bc[i][0], bc[i][1]}, i});
    }
    std::sort(zero.begin(), zero.end());
    std::sort(one.begin(), one.end());
    std::vector<int> want0, want1;
    for (const auto& e : zero) want0.push_back(e.second);
    for (const auto& e : one) want1.push_back(e.second);
    const auto sets = anchorSets(s());
    EXPECT_EQ(sets.first, want0);
    EXPECT_EQ(sets.second, want1);
    for (int a : sets.first)
        EXPECT_EQ(std::count(sets.second.begin(), sets.second.end(), a), 0) << "copy " << a << " in both sets";
}

// The morph sheet beside the bordered sheet from a painted table and '['
// is the one the anchor tools give with the copy marked tile only in set 0
// and the copy marked tile and art in set 1, and not the one with the
// sets the other way round.
TEST_F(LaserCutBorder, TheMorphSheetOfAPaintedTableAnchorsAsTheMarksSay) {
    const float* r = s().getMaterialRect();
    std::vector<int> inner;
    for (int i = 1; i < s().getCopyRecord()->getCount() && inner.size() < 2; i++) {
        const TilePoint c = copyCentre(i);
        if (c.h > r[0] + 2 * view_cm_scale && c.h < r[2] - 2 * view_cm_scale && c.v > r[1] + 2 * view_cm_scale &&
            c.v < r[3] - 2 * view_cm_scale)
            inner.push_back(i);
    }
    ASSERT_EQ(inner.size(), 2u);
    const int tileOnly = inner[0], tileAndArt = inner[1];
    s().getAttributeTable()->fill(0);
    setAttributeOf(tileOnly, 2);
    setAttributeOf(tileAndArt, 1);
    s().doCommand(496, nullptr);
    s().setBorder(490);
    auto morphSheet = [&](const char* name) {
        const std::string path = tempPath(name);
        EXPECT_TRUE(s().exportLaserFileTo(path + ".svg"));
        return readWholeFile(path + "_morph.svg");
    };
    s().keyPressed('[', 0, 0, 0);
    ASSERT_EQ(s().getAnchorCount(0), 1);
    ASSERT_EQ(s().getAnchorCount(1), 1);
    const std::string fromTable = morphSheet("anchors_from_table");
    ASSERT_FALSE(fromTable.empty());
    s().clearAnchors();
    s().toggleAnchor(tileOnly, 0);
    s().toggleAnchor(tileAndArt, 1);
    EXPECT_EQ(morphSheet("anchors_by_tools"), fromTable);
    s().clearAnchors();
    s().toggleAnchor(tileOnly, 1);
    s().toggleAnchor(tileAndArt, 0);
    EXPECT_NE(morphSheet("anchors_swapped"), fromTable);
}

// ---- overlays and texts ----------------------------------------------------------------

int countReddish(GLTestWindow& w) {
    int n = 0;
    for (int y = 0; y < GLTestWindow::kHeight; y++)
        for (int x = 0; x < GLTestWindow::kWidth; x++) {
            const RGB p = w.pixel(x, y);
            if (p.r > 200 && p.g < 80 && p.b < 80) n++;
        }
    return n;
}

TEST_F(LaserCutBorder, TheLatticeOverlayDrawsTheRedOriginCellOverTheLayout) {
    displayScreen();
    readBack();
    const int without = countReddish(window());
    s().doCommand(364, nullptr);
    displayScreen();
    readBack();
    const int with = countReddish(window());
    EXPECT_GT(with, without + 20);
    // The origin cell's first side, from the key tile's first vertex.
    CHeeschBase* t = m.getCurrentTile();
    TilePoint A, B;
    t->getTranslationVectors(A.h, A.v, B.h, B.v);
    const TilePoint o = t->m_masterTile.edges[0][0];
    int red = 0;
    for (float f = 0.2f; f < 0.85f; f += 0.1f) {
        const RGB p = worldPixel(o.h + f * A.h, o.v + f * A.v);
        red += p.r > 200 && p.g < 80 && p.b < 80;
    }
    EXPECT_GE(red, 5);
}

TEST_F(LaserCutBorder, TheTranslationCellKeyTintsTheRepeatRectangle) {
    CHeeschBase* t = m.getCurrentTile();
    float r[4];
    ASSERT_TRUE(t->getRectangularRepeat(r));
    displayScreen();
    const float* L = s().getLayoutMatrix();
    const float cx = (r[0] + r[2]) / 2, cy = (r[1] + r[3]) / 2;
    const float px = L[0] * cx + L[1] * cy + L[2], py = L[3] * cx + L[4] * cy + L[5];
    // Beside the centre, clear of the lattice vectors drawn from the corner.
    const float qx = px + 0.3f * L[0] * (r[2] - r[0]) / 2, qy = py + 0.3f * L[4] * (r[3] - r[1]) / 2;
    readBack();
    const RGB plain = worldPixel(qx, qy);
    s().keyPressed('D', 0, 0, 0);
    displayScreen();
    readBack();
    const RGB tinted = worldPixel(qx, qy);
    // (1, 0.25, 0.5) at 40 % over what was there.
    const int want[3] = {255, 64, 128}, was[3] = {plain.r, plain.g, plain.b}, got[3] = {tinted.r, tinted.g, tinted.b};
    for (int k = 0; k < 3; k++) EXPECT_NEAR(got[k], 0.6 * was[k] + 0.4 * want[k], 3) << k;
    s().keyPressed('D', 0, 0, 0);
    displayScreen();
    readBack();
    EXPECT_EQ(worldPixel(qx, qy), plain);
}

// The white (or black) pixels of the window rectangle, as window pixels.
std::set<std::pair<int, int>> inkIn(GLTestWindow& w, float x0, float y0, float x1, float y1, const RGB& ink) {
    int px0, py0, px1, py1;
    worldToPixel(x0, y0, &px0, &py0);
    worldToPixel(x1, y1, &px1, &py1);
    std::set<std::pair<int, int>> out;
    for (int y = std::min(py0, py1); y <= std::max(py0, py1); y++)
        for (int x = std::min(px0, px1); x <= std::max(px0, px1); x++)
            if (w.pixel(x, y) == ink) out.insert({x, y});
    return out;
}

// The display's text at (x, y) is exactly `text`: the same ink as the
// string drawn alone there on a plain ground.
void expectTextAt(GLTestWindow& w, const char* text, float x, float y, const RGB& ink, float width) {
    const float u = view_cm_scale;
    const auto shown = inkIn(w, x - u / 4, y - u / 2, x + width, y + u / 4, ink);
    glClearColor(ink.r ? 0 : 1, ink.r ? 0 : 1, ink.r ? 0 : 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3ub(ink.r, ink.g, ink.b);
    drawString18(text, x, y);
    w.readBack();
    const auto alone = inkIn(w, x - u / 4, y - u / 2, x + width, y + u / 4, ink);
    EXPECT_FALSE(alone.empty());
    EXPECT_EQ(shown, alone) << text;
    glClearColor(1, 1, 1, 1);
}

TEST_F(LaserCutBorder, TheGriddleIsMeasuredInCentimetres) {
    const float u = view_cm_scale;
    const RGB white{255, 255, 255};
    for (bool pancakes : {false, true}) {
        SCOPED_TRACE(pancakes ? "PancakeBot" : "laser");
        if (pancakes) s().enterPancakeBotMode();
        const char* unit = pancakes ? "cm" : "in.";
        const struct {
            int widget;
            char letter;
            float size;
        } sides[] = {{CMuseumLaserCutScreen::kWidthMinus, 'W', s().getMaterialWidth()},
                     {CMuseumLaserCutScreen::kHeightMinus, 'H', s().getMaterialHeight()}};
        for (const auto& side : sides) {
            displayScreen();
            displayScreen();
            readBack();
            char text[64];
            std::snprintf(text, sizeof text, "%c %.2f %s", side.letter, side.size, unit);
            float x = 0, y = 0;
            s().getButton(side.widget)->getOrigin(&x, &y);
            const float width = glutBitmapLength(GLUT_BITMAP_HELVETICA_18, (const unsigned char*)text) /
                                    std::fabs(pixels_per_unit_x) + u / 4;
            expectTextAt(window(), text, x + 1.3f * u, y + 0.8f * u, white, width);
        }
    }
    s().leavePancakeBotMode();
}

}  // namespace

// ---- the offset border ---------------------------------------------------------------

namespace {

bool segmentsCross(const TilePoint& a, const TilePoint& b, const TilePoint& c, const TilePoint& d) {
    auto cross = [](const TilePoint& o, const TilePoint& p, const TilePoint& q) {
        return (double)(p.h - o.h) * (q.v - o.v) - (double)(p.v - o.v) * (q.h - o.h);
    };
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

class LaserCutOffsetBorder : public LaserCutScreenFixture {
protected:
    void SetUp() override {
        GLTest::SetUp();
        openScriptedScreen();
    }
    // The border's points lie on the material, and no two of its sides cross.
    void expectInsideAndSimple(const char* what) {
        SCOPED_TRACE(what);
        ASSERT_NE(s().getBorderTools(), nullptr);
        auto* border = dynamic_cast<polyLineTool*>(s().getBorderTools()->getTool(0));
        ASSERT_NE(border, nullptr);
        const float* r = s().getMaterialRect();
        const TilePoint* p = border->getPoints();
        const int n = border->getNumPoints();
        ASSERT_GE(n, 4);
        EXPECT_NEAR(p[0].h, p[n - 1].h, 1e-5f);
        EXPECT_NEAR(p[0].v, p[n - 1].v, 1e-5f);
        const float e = 1e-4f;
        for (int i = 0; i < n; i++) {
            EXPECT_GE(p[i].h, std::fmin(r[0], r[2]) - e) << i;
            EXPECT_LE(p[i].h, std::fmax(r[0], r[2]) + e) << i;
            EXPECT_GE(p[i].v, std::fmin(r[1], r[3]) - e) << i;
            EXPECT_LE(p[i].v, std::fmax(r[1], r[3]) + e) << i;
        }
        int crossings = 0;
        for (int i = 0; i + 1 < n; i++)
            for (int j = i + 2; j + 1 < n; j++)
                if (!(i == 0 && j == n - 2) && segmentsCross(p[i], p[i + 1], p[j], p[j + 1])) crossings++;
        EXPECT_EQ(crossings, 0);
    }
    // Every copy the layout shows marked tile and art: the outline runs off
    // the material on every side.
    void markEveryCopy() {
        for (int i = 0; i < s().getCopyRecord()->getCount(); i++) setAttributeOf(i, i % 5 == 3 ? 2 : 1);
    }
};

TEST_F(LaserCutOffsetBorder, LiesInsideTheMaterialForEverySizeAndIsMadeAgainWhenTheSizeChanges) {
    const struct {
        float w, h;
    } sizes[] = {{8, 8}, {12, 5}, {4, 9}, {20, 11.5f}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.w << " x " << size.h);
        s().setBorder(494);
        s().setMaterialSize(size.w, size.h);
        displayScreen();
        markEveryCopy();
        displayScreen();
        s().setBorder(495);
        expectInsideAndSimple("made");
        // One step wider and one taller, through the keys: made again on the new material.
        s().keyPressed('X', 0, 0, 0);
        s().keyPressed('H', 0, 0, 0);
        displayScreen();
        EXPECT_EQ(s().getBorderKind(), 495);
        expectInsideAndSimple("after the size keys");
    }
}

TEST_F(LaserCutOffsetBorder, TheKeyCopyAloneGivesOneClosedOutlineAroundIt) {
    displayScreen();
    s().setBorder(495);
    expectInsideAndSimple("key copy");
}

TEST_F(LaserCutOffsetBorder, IsNotDrawnOnTheGriddle) {
    s().enterPancakeBotMode();
    displayScreen();
    displayScreen();
    readBack();
    const int without = window().countPixels(RGB{0, 0, 0});
    // Made in laser mode, then back on the griddle.
    s().leavePancakeBotMode();
    displayScreen();
    s().setBorder(495);
    ASSERT_NE(s().getBorderTools(), nullptr);
    s().enterPancakeBotMode();
    displayScreen();
    displayScreen();
    readBack();
    EXPECT_EQ(window().countPixels(RGB{0, 0, 0}), without);
    s().leavePancakeBotMode();
}

}  // namespace
