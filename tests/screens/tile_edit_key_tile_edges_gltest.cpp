// The tile edit screen shows the key tile's edges in their colours from the
// start, in the key-tile view and over the tessellation; 'K' turns that off
// and on again, and ']' colours every copy's edges.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Clock.h"
#include "base/ViewMapping.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CMuseumTileEditScreen.h"
#include "support/GLTestWindow.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

using namespace testing_support;

namespace {

const int kEdge = 0;

class TileEditKeyTileEdges : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        CHeeschBase* tile = createHeeschTile(4040);
        ASSERT_NE(tile, nullptr);
        tile->updateTile();
        m.setCurrentTile(tile);
        m.showTileEditScreen();
    }
    CMuseumTileEditScreen& s() { return *static_cast<CMuseumTileEditScreen*>(m.getScreen(3)); }
    void draw() {
        window().clearToWhite();
        const float u = view_cm_scale;
        s().display(GLTestWindow::kWidth, GLTestWindow::kHeight, view_left, view_top, view_right, view_bottom,
                    view_left + 1.2f * u, view_top + 1.3f * u, view_right - 1.2f * u, view_bottom - 4.25f * u);
        readBack();
    }
    // Pixels of the tile view (the content rectangle, clear of the
    // widgets) within 24 of the colour of the key tile's edge 0 on every
    // channel.
    int edgeColourPixels() {
        float rgb[3];
        m.getCurrentTile()->getEdgeColor(kEdge, rgb);
        const int r = (int)std::lround(rgb[0] * 255), g = (int)std::lround(rgb[1] * 255),
                  b = (int)std::lround(rgb[2] * 255);
        const float u = view_cm_scale;
        int x0, y0, x1, y1;
        worldToPixel(view_left + 1.2f * u, view_top + 1.3f * u, &x0, &y0);
        worldToPixel(view_right - 1.2f * u, view_bottom - 4.25f * u, &x1, &y1);
        int n = 0;
        for (int y = std::min(y0, y1) + 2; y < std::max(y0, y1) - 2; y++)
            for (int x = std::min(x0, x1) + 2; x < std::max(x0, x1) - 2; x++) {
                const RGB c = pixel(x, y);
                if (std::abs(c.r - r) < 24 && std::abs(c.g - g) < 24 && std::abs(c.b - b) < 24) n++;
            }
        return n;
    }

    CMuseumScreenManager m;
};

}  // namespace

TEST_F(TileEditKeyTileEdges, TheKeyTilesEdgesAreColouredUntilK) {
    float rgb[3];
    m.getCurrentTile()->getEdgeColor(kEdge, rgb);
    ASSERT_FALSE(rgb[0] == rgb[1] && rgb[1] == rgb[2]) << "the edge has a colour of its own";
    for (const char* view : {"tessellated", "key tile"}) {
        SCOPED_TRACE(view);
        if (std::string(view) == "key tile") {
            s().keyPressed('~', 0, 0, 0);
            // The tessellation flies into the key tile: to its end.
            for (int i = 0; i < 400; i++) {
                advanceClock(50);
                s().idleStep();
            }
        }
        draw();
        const int coloured = edgeColourPixels();
        EXPECT_TRUE(s().keyPressed('K', 0, 0, 0));
        draw();
        const int plain = edgeColourPixels();
        // The key tile's two edges of that colour, some 150 pixels long.
        EXPECT_GT(coloured, plain + 250);
        s().keyPressed('K', 0, 0, 0);
        draw();
        EXPECT_EQ(edgeColourPixels(), coloured);
        expectDrawingConventions(view);
    }
}

TEST_F(TileEditKeyTileEdges, BracketColoursEveryCopysEdges) {
    s().keyPressed('K', 0, 0, 0);  // the key tile's own colours off
    draw();
    const int plain = edgeColourPixels();
    EXPECT_TRUE(s().keyPressed(']', 0, 0, 0));
    draw();
    const int copies = edgeColourPixels();
    EXPECT_GT(copies, plain + 1000);
    s().keyPressed(']', 0, 0, 0);
    draw();
    EXPECT_LT(edgeColourPixels(), copies / 10 + plain + 10);
    expectDrawingConventions("every copy's edges");
}
