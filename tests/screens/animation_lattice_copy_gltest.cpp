// The animation screen's translation lattice and its copy of the repeat
// rectangle: 'j' (and "Color Code Key Tile" while the plane runs) draws the
// 7 x 7 cells of the two translation vectors with the origin cell's sides in
// red, and "Copy" after the translucent rectangle was dragged puts the
// tessellation inside the moved rectangle on the X clipboard.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/ViewMapping.h"
#include "platform/Clipboard.h"
#include "screens/CMuseumAnimationScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "support/GLTestWindow.h"
#include "support/RealClipboard.h"
#include "support/ScreenManagerFixture.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/polyLineTool.h"

using namespace testing_support;
using Screen = CMuseumAnimationScreen;

namespace {

class AnimationLattice : public RedTileScreenTest {
protected:
    void SetUp() override {
        RedTileScreenTest::SetUp();
        if (HasFatalFailure()) return;
        // Blue outlines: black in the content is the lattice's alone.
        const float blue[3] = {0, 0, 1};
        m_redTile->setBorderColor(blue);
        m().setCurrentTile(m_redTile);
        m().showAnimationScreen(false);
        m().deleteMenus();
    }
    void TearDown() override {
        screen().stopAnimation();
        RedTileScreenTest::TearDown();
    }
    static Screen& screen() { return *static_cast<Screen*>(m().getScreen(CMuseumScreenManager::kAnimationScreen)); }
    // Whether a pixel within one of (x, y) in tile units matches.
    bool near(float x, float y, const std::function<bool(const RGB&)>& match) {
        int px = 0, py = 0;
        worldToPixel(x, y, &px, &py);
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                if (match(pixel(px + dx, py + dy))) return true;
        return false;
    }
    bool inContent(float x, float y) const {
        const float* c = m().getContentRect();
        const float margin = 0.01f;
        return x > c[0] + margin && x < c[2] - margin && y > c[1] + margin && y < c[3] - margin;
    }
    // Black pixels inside the content rectangle.
    int blackInContent() {
        const float* c = m().getContentRect();
        int x0, y0, x1, y1, n = 0;
        worldToPixel(c[0], c[3], &x0, &y0);
        worldToPixel(c[2], c[1], &x1, &y1);
        for (int y = y0 + 2; y < y1 - 2; y++)
            for (int x = x0 + 2; x < x1 - 2; x++) n += pixel(x, y) == kBlack;
        return n;
    }
};

bool isBlack(const RGB& c) { return c == kBlack; }
bool isRed(const RGB& c) { return c.r > 240 && c.g < 15 && c.b < 15; }

}  // namespace

TEST_F(AnimationLattice, TheLatticeShowsSevenBySevenCellsWithTheOriginCellRed) {
    const struct {
        const char* name;
        std::function<void()> toggle;
    } cases[] = {
        {"'j'", [] { screen().keyPressed('j', 0, 0, 0); }},
        {"Color Code Key Tile with the plane running", [] {
             screen().doCommand(364, nullptr);
             if (!screen().getPlaneTimer()) screen().toggleInfinitePlane();
         }},
    };
    TilePoint A, B;
    m_redTile->getTranslationVectors(A.h, A.v, B.h, B.v);
    for (const auto& c : cases) {
        draw();
        EXPECT_EQ(blackInContent(), 0) << c.name << ": black before the lattice";
        c.toggle();
        draw();
        const TilePoint o = m_redTile->m_masterTile.edges[0][0];
        // Both near sides of every cell (i, j) in -3..3 that the content shows.
        int sides = 0;
        for (int i = -3; i <= 3; i++)
            for (int j = -3; j <= 3; j++)
                for (const TilePoint& half : {TilePoint{A.h / 2, A.v / 2}, TilePoint{B.h / 2, B.v / 2}}) {
                    const float x = o.h + j * A.h + i * B.h + half.h, y = o.v + j * A.v + i * B.v + half.v;
                    if (!inContent(x, y)) continue;
                    sides++;
                    EXPECT_TRUE(near(x, y, i == 0 && j == 0 ? isRed : isBlack))
                        << c.name << ": no side of cell " << i << ", " << j;
                }
        EXPECT_GE(sides, 12) << c.name;
        // The outermost cells' far sides are not drawn.
        for (const TilePoint& far : {TilePoint{o.h + 4 * A.h + B.h / 2, o.v + 4 * A.v + B.v / 2},
                                     TilePoint{o.h - 4 * B.h + A.h / 2, o.v - 4 * B.v + A.v / 2}})
            if (inContent(far.h, far.v)) {
                EXPECT_FALSE(near(far.h, far.v, isBlack)) << c.name;
            }
        c.toggle();
        screen().stopAnimation();
        draw();
        EXPECT_EQ(blackInContent(), 0) << c.name << ": the lattice stayed";
    }
}

namespace {

// Pixels of two pictures of one size that differ when `b` is read shifted
// by (dx, dy) pixels, wrapping round (rows bottom-up, 4 bytes a pixel).
double shiftedMismatch(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int w, int h, int dx, int dy) {
    int n = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const int sx = ((x + dx) % w + w) % w, sy = ((y + dy) % h + h) % h;
            const uint8_t* p = &a[((size_t)y * w + x) * 4];
            const uint8_t* q = &b[((size_t)sy * w + sx) * 4];
            n += p[0] != q[0] || p[1] != q[1] || p[2] != q[2];
        }
    return (double)n / ((double)w * h);
}

}  // namespace

TEST_F(AnimationLattice, CopyTakesTheMovedRepeatRectangle) {
    if (!startPlatformForClipboard()) GTEST_SKIP() << "no X display";
    RealClipboard real;
    // Art that tells the copies' places apart.
    const float black[3] = {0, 0, 0};
    polyLineTool* line = new polyLineTool(0.4f, 0.38f, black, 3, false, false);
    line->setP2(0.6f, 0.45f);
    m().getCurrentDrawing()->pushTool(line);
    screen().doCommand(479, nullptr);  // "Show Rect. Repeat"
    draw();
    float r[4];
    ASSERT_TRUE(m_redTile->getRectangularRepeat(r));
    ASSERT_TRUE(screen().copyRectRepeatToClipboard());
    int w = 0, h = 0;
    std::vector<uint8_t> unmoved;
    ASSERT_TRUE(getClipboardBitmap(w, h, unmoved));

    // The rectangle dragged by a whole number of pixels each way.
    const int dx = 37, dy = 21;
    const float cx = (r[0] + r[2]) / 2, cy = (r[1] + r[3]) / 2;
    ASSERT_EQ(screen().mouseDown(cx, cy, 0), 1);
    screen().mouseDrag(cx + dx / 512.0f, cy + dy / 512.0f);
    screen().mouseUp(cx + dx / 512.0f, cy + dy / 512.0f);
    float offset[2];
    screen().getRepeatRectOffset(offset);
    ASSERT_NEAR(offset[0], dx / 512.0f, 1e-5);
    ASSERT_NEAR(offset[1], dy / 512.0f, 1e-5);
    EXPECT_EQ(screen().getPlaneTimer(), nullptr) << "the press moved the plane, not the rectangle";

    const struct {
        const char* name;
        std::function<void()> copy;
    } cases[] = {
        {"'C'", [] { screen().keyPressed('C', 0, 0, 0); }},
        {"Copy (780)", [] { screen().doCommand(780, nullptr); }},
        {"Copy Translation Rect. (797)", [] { screen().doCommand(797, nullptr); }},
    };
    for (const auto& c : cases) {
        const uint8_t dot[4] = {1, 2, 3, 255};
        ASSERT_TRUE(putClipboardBitmap(1, 1, dot));
        c.copy();
        int mw = 0, mh = 0;
        std::vector<uint8_t> moved;
        ASSERT_TRUE(getClipboardBitmap(mw, mh, moved)) << c.name;
        ASSERT_EQ(mw, w) << c.name;
        ASSERT_EQ(mh, h) << c.name;
        // The rectangle is a period of the tessellation: the moved picture
        // is the first one wrapped round by the move (world y grows down,
        // rows count up).
        const double wrapped = shiftedMismatch(moved, unmoved, w, h, dx, -dy);
        const double same = shiftedMismatch(moved, unmoved, w, h, 0, 0);
        // (The rectangle's sides rounded to whole pixels leave a seam.)
        EXPECT_GT(same, 0.03) << c.name << ": the unmoved rectangle";
        EXPECT_LT(wrapped * 4, same) << c.name;
    }
    // Back where it was, and the option off, for the next test.
    screen().mouseDown(cx + dx / 512.0f, cy + dy / 512.0f, 0);
    screen().mouseDrag(cx, cy);
    screen().mouseUp(cx, cy);
    screen().doCommand(479, nullptr);
}
