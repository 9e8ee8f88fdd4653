// The screens' art rendered into the art textures: background, tools, the
// extra tool and the key tile's outline, read back from texture 0.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "draw/ArtTextures.h"
#include "draw/CTransformColorMaps.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CMuseumScreens.h"
#include "support/GLTestWindow.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/ShapeTools.h"

using testing_support::RGB;

namespace {

// Reads one pixel of texture 0's copy in memory. y = 1 is row 0, so x must stay in [0, 1) and y in
// (0, 1], or the index runs past the row or the buffer. Each pixel is four bytes with blue first,
// so the bytes are taken in the order 2, 1, 0.
RGB texel(float x, float y) {
    const int c = (int)std::floor(x * kArtTextureSize);
    const int r = (int)std::floor((1 - y) * kArtTextureSize);
    const unsigned char* p = artTexturePixels[0] + ((size_t)r * kArtTextureSize + c) * 4;
    return RGB{p[2], p[1], p[0]};
}

bool near(const RGB& a, const RGB& b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

// Rounds to the nearest step: the fixture's 0.2, 0.6, 0.4 becomes 51, 153, 102.
RGB toRGB(const float c[3]) {
    return RGB{(unsigned char)std::lround(c[0] * 255), (unsigned char)std::lround(c[1] * 255),
               (unsigned char)std::lround(c[2] * 255)};
}

const float kRed[3] = {1, 0, 0};
const float kBlue[3] = {0, 0, 1};

class ScreenArt : public testing_support::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // The start-up square (0.35..0.65), two colours.
        CHeeschBase* tile = createHeeschTile(4040);
        ASSERT_NE(tile, nullptr);
        tile->updateTile();
        tile->setNumberColors(2);
        const float green[3] = {0.2f, 0.6f, 0.4f};
        for (int k = 0; k < 3; k++) tile->m_fillColor[0][k] = green[k];
        m.setCurrentTile(tile);
        m.showTileEditScreen();
        window().resetState();
        window().clearToWhite();
    }
    void TearDown() override {
        // Freed after each test, so that artTextureHoldsImage(0) cannot be true because of an
        // image the test before left.
        freeArtTextures();
        GLTest::TearDown();
    }
    CMuseumScreens& screen() { return *m.getScreen(m.getCurrentScreenId()); }

    CMuseumScreenManager m;
};

}  // namespace

TEST_F(ScreenArt, ArtHoldsBackgroundToolsExtraToolAndOutline) {
    CHeeschBase* tile = m.getCurrentTile();
    float colors[8][3];
    ASSERT_GT(m.getCurrentTileColors(colors), 0);
    // A background unlike the cleared buffer, so that its fill shows.
    ASSERT_FALSE(near(toRGB(colors[0]), RGB{255, 255, 255}));
    // red is allocated because it is pushed on the drawing's stack; blue stays a local, handed
    // over by pointer for the one render call and never pushed.
    filledRectTool* red = new filledRectTool(0.45f, 0.45f, kRed, 1, false, false);
    red->setP2(0.55f, 0.55f);
    m.getCurrentDrawing()->pushTool(red);
    filledRectTool blue(0.8f, 0.8f, kBlue, 1, false, false);
    blue.setP2(0.9f, 0.9f);
    screen().requestArtRedraw();
    screen().renderArtToTextures(tile, m.getCurrentDrawing(), &blue, true);
    ASSERT_TRUE(artTextureHoldsImage(0));
    EXPECT_FALSE(screen().getRedrawArt());
    // The tile spans 0.35 to 0.65, red 0.45 to 0.55 and blue 0.8 to 0.9. So (0.1, 0.1) is outside
    // the tile and (0.4, 0.6) inside it but off red, and both expect colour 0: the background
    // reaches beyond the tile.
    const struct {
        float x, y;
        RGB expected;
        const char* what;
    } cases[] = {
        {0.1f, 0.1f, toRGB(colors[0]), "background"},
        {0.4f, 0.6f, toRGB(colors[0]), "inside the tile, off the tool"},
        {0.5f, 0.5f, RGB{255, 0, 0}, "the drawing's tool"},
        {0.85f, 0.85f, RGB{0, 0, 255}, "the extra tool"},
    };
    for (const auto& c : cases) EXPECT_TRUE(near(texel(c.x, c.y), c.expected)) << c.what;
    // The outline at width 1: some pixel across the left edge is black.
    int dark = 0;
    // Seven samples, up to 3/512 to each side of the edge, allow for where rounding puts the line;
    // no outline gives 0 and a wide one more than 3.
    for (int i = -3; i <= 3; i++) {
        const RGB p = texel(0.35f + i / 512.0f, 0.5f);
        if (p.r < 60 && p.g < 60 && p.b < 60) dark++;
    }
    EXPECT_GE(dark, 1);
    EXPECT_LE(dark, 3);
    testing_support::expectDrawingConventions("screen art rendering");
}

TEST_F(ScreenArt, WithoutBackgroundOrOutlineOnlyTheToolsShow) {
    CHeeschBase* tile = m.getCurrentTile();
    screen().setArtBackground(false);
    filledRectTool* red = new filledRectTool(0.45f, 0.45f, kRed, 1, false, false);
    red->setP2(0.55f, 0.55f);
    m.getCurrentDrawing()->pushTool(red);
    screen().renderArtToTextures(tile, m.getCurrentDrawing(), nullptr, false);
    ASSERT_TRUE(artTextureHoldsImage(0));
    EXPECT_TRUE(near(texel(0.5f, 0.5f), RGB{255, 0, 0}));
    // 0.35 and 0.65 lie on the tile's edges, where an outline would show; 0.1 and 0.85 would show
    // a background.
    for (float x : {0.1f, 0.35f, 0.65f, 0.85f})
        EXPECT_TRUE(near(texel(x, 0.5f), RGB{255, 255, 255})) << x;
    testing_support::expectDrawingConventions("screen art rendering, bare");
}

#include <vector>

#include "base/ViewMapping.h"
#include "platform/Clipboard.h"

TEST_F(ScreenArt, CopyScreenAndTakePictureReadExactlyTheViewRectangleAsShown) {
    // The view rectangle in world units, and the pixels it covers.
    const float l = view_left + 0.25f * (view_right - view_left), r = view_left + 0.5f * (view_right - view_left);
    const float t = view_top + 0.25f * (view_bottom - view_top), b = view_top + 0.75f * (view_bottom - view_top);
    // The rectangle is a quarter of the view wide and half of it high, away from the view's
    // borders, so that there is something outside it that a wrong copy would pick up.
    screen().setViewRect(l, t, r, b);
    int x0, y0, x1, y1;
    worldToPixel(l, t, &x0, &y0);
    worldToPixel(r, b, &x1, &y1);
    const int w = std::abs(x1 - x0), h = std::abs(y1 - y0);
    ASSERT_GT(w, 10);
    ASSERT_GT(h, 10);
    // The shown frame: white, with the view rectangle red.
    glDrawBuffer(GL_FRONT);
    glViewport(0, 0, testing_support::GLTestWindow::kWidth, testing_support::GLTestWindow::kHeight);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // One unit is one pixel here, so glRecti takes the corners from worldToPixel as they are. The
    // former matrices wait on the stacks and come back with the pops.
    glOrtho(0, testing_support::GLTestWindow::kWidth, 0, testing_support::GLTestWindow::kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor3f(1, 1, 1);
    glRecti(0, 0, testing_support::GLTestWindow::kWidth, testing_support::GLTestWindow::kHeight);
    glColor3f(1, 0, 0);
    glRecti(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
    // Waits until the frame is really drawn before it is read back.
    glFinish();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // The matrix pops do not restore the colour or the draw buffer, so both are set back by hand.
    glColor3f(0, 0, 0);
    glDrawBuffer(GL_BACK);
    // Through the Edit menu's copy (780) as through its own id (798).
    for (int id : {780, 798}) {
        // A single black pixel replaces the clipboard first; else a copy by 798 that did nothing
        // would pass on the picture left by 780.
        ASSERT_TRUE(putClipboardBitmap(1, 1, std::vector<uint8_t>{0, 0, 0, 255}.data()));
        EXPECT_EQ(screen().doCommand(id, nullptr), 1);
        int cw = 0, ch = 0;
        std::vector<uint8_t> px;
        ASSERT_TRUE(getClipboardBitmap(cw, ch, px)) << id;
        EXPECT_EQ(cw, w) << id;
        EXPECT_EQ(ch, h) << id;
        int red = 0;
        // Blue comes first, so 0, 0, 255 is pure red; all cw * ch pixels must be it, since the
        // frame is white outside the rectangle.
        for (size_t i = 0; i + 3 < px.size(); i += 4)
            if (px[i] == 0 && px[i + 1] == 0 && px[i + 2] == 255) red++;
        EXPECT_EQ(red, cw * ch) << id << ": nothing from outside the rectangle";
    }
    // The take-picture command reads the same rectangle for its hook and
    // leaves the clipboard alone.
    const int numbers[2] = {3, 4};
    EXPECT_TRUE(screen().takeViewRectPicture(numbers));
    EXPECT_EQ(screen().doCommand(790, numbers), 1);
    EXPECT_EQ(screen().doCommand(790, nullptr), 1);
    int cw = 0, ch = 0;
    std::vector<uint8_t> px;
    ASSERT_TRUE(getClipboardBitmap(cw, ch, px));
    EXPECT_EQ(cw, w);
    // A rectangle that covers no pixel copies nothing and takes no picture.
    screen().setViewRect(l, t, l, t);
    EXPECT_FALSE(screen().copyViewRectToClipboard());
    EXPECT_FALSE(screen().takeViewRectPicture(numbers));
    testing_support::expectDrawingConventions("screen copy");
}

#include "ui/CColorGrid.h"
#include "ui/COptionsPane.h"

namespace {

class GridProbe : public CMuseumScreens {
public:
    using CMuseumScreens::CMuseumScreens;
    // Sets the held control without a mouse event; the test uses 2 for the fill palette and 0 for
    // none.
    void holdControl(int control) { m_activeControl = control; }
};

const char* const kPaneLabels[] = {"One"};
const int kPaneIds[] = {350};

}  // namespace

TEST_F(ScreenArt, PaletteDropsDownOnlyWhileItHoldsThePressAndAShownPaneIsDrawn) {
    GridProbe s(&m);
    const float u = view_cm_scale;
    const float gx = view_left + 5 * u, gy = view_top + 5 * u;
    CColorGrid* grid = new CColorGrid(4, 8, gx, gy, u, u, 3 * u, u);
    s.setFillColorGrid(grid);
    // The centre of a cell well away from the title bar.
    float cx = 0, cy = 0;
    bool found = false;
    // Scans 20 u each way in steps of 0.1 u, from 5 u before the grid's origin. A hit needs the
    // point and another 0.3 u back on both axes to be in row 2, column 5; their midpoint, 0.15 u
    // back, is then clear of the cell's borders.
    for (int i = 0; i < 200 && !found; i++)
        for (int j = 0; j < 200 && !found; j++) {
            int r, c;
            const float x = gx - 5 * u + i * 0.1f * u, y = gy - 5 * u + j * 0.1f * u;
            grid->cellAt(x, y, &r, &c);
            int rr, cc;
            grid->cellAt(x - 0.3f * u, y - 0.3f * u, &rr, &cc);
            if (r == 2 && c == 5 && rr == 2 && cc == 5) cx = x - 0.15f * u, cy = y - 0.15f * u, found = true;
        }
    ASSERT_TRUE(found);
    // worldPixel looks at the last read-back, so each check needs a new show() after a change.
    const auto show = [&] {
        window().clearToWhite();
        s.display(testing_support::GLTestWindow::kWidth, testing_support::GLTestWindow::kHeight, view_left,
                  view_top, view_right, view_bottom, view_left, view_top, view_right, view_bottom);
        readBack();
    };
    show();
    EXPECT_EQ(worldPixel(cx, cy), testing_support::kWhite) << "closed: only the title bar shows";
    s.holdControl(2);
    show();
    EXPECT_NE(worldPixel(cx, cy), testing_support::kWhite) << "held: the whole palette drops down";
    s.holdControl(0);
    COptionsPane* pane = new COptionsPane(kPaneLabels, kPaneIds, false, 1, testing_support::GLTestWindow::kWidth,
                                          testing_support::GLTestWindow::kHeight, 0, 900);
    s.setOptionsPane(pane);
    // The pane's origin is read only after the layout for this window size, and closePanes gives
    // the hidden state to compare with.
    s.layout(testing_support::GLTestWindow::kWidth, testing_support::GLTestWindow::kHeight);
    s.closePanes();
    const float px = pane->m_origin_x + pane->m_width / 2, py = pane->m_origin_y + pane->getTitleBarHeight() / 2;
    show();
    const RGB hidden = worldPixel(px, py);
    s.doCommand(900, nullptr);
    show();
    EXPECT_NE(worldPixel(px, py), hidden) << "the pane's title bar";
    testing_support::expectDrawingConventions("screen palettes and panes");
}
