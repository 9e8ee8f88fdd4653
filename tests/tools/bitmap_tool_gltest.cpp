// Pictures of the paint layer on the screen: where and which way up they
// are drawn, their growth in a replay, and in every copy of a tessellation.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/ViewMapping.h"
#include "draw/CTileArtRepeater.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "support/GLTestWindow.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/bitmapTool.h"

using namespace testing_support;

namespace {

const float kWhiteRgb[3] = {1, 1, 1};
const RGB kRed{255, 0, 0};
const RGB kBlue{0, 0, 255};

// w x h pixels: the first stored row red, the others blue.
bitmapTool* twoColourPicture(float x, float y, int w, int h) {
    std::vector<uint8_t> p((size_t)w * h * 4, 0);
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++) {
            uint8_t* px = &p[((size_t)r * w + c) * 4];
            px[r == 0 ? 2 : 0] = 255;  // blue, green, red, alpha
            px[3] = 255;
        }
    return new bitmapTool(x, y, kWhiteRgb, w, h, p.data());
}

class BitmapDrawing : public GLTest {};

}  // namespace

TEST_F(BitmapDrawing, DrawnOnItsBoxFirstRowAtTheFirstPointOnlyAtZoomOne) {
    std::unique_ptr<bitmapTool> t(twoColourPicture(0, 1, 64, 64));
    t->draw(false);
    readBack();
    // World (0, 1) is the picture's top-left corner: pixels up and right of it.
    int px, py;
    worldToPixel(0, 1, &px, &py);
    EXPECT_EQ(pixel(px + 10, py), kRed);       // the first row
    EXPECT_EQ(pixel(px + 10, py + 30), kBlue);  // the rest, above it on the screen
    EXPECT_EQ(pixel(px + 63, py + 63), kBlue);
    EXPECT_EQ(pixel(px + 65, py + 30), kWhite);
    EXPECT_EQ(pixel(px + 10, py - 2), kWhite);
    EXPECT_EQ(window().countPixels(kRed) + window().countPixels(kBlue), 64 * 64);
    expectDrawingConventions("bitmapTool::draw");
    // Skipped with the raster tools.
    window().clearToWhite();
    t->draw(true);
    readBack();
    EXPECT_EQ(window().countPixels(kBlue), 0);
    // At another zoom the picture reaches the view through the art textures.
    view_zoom = 2;
    window().clearToWhite();
    t->draw(false);
    readBack();
    EXPECT_EQ(window().countPixels(kBlue), 0);
    view_zoom = 1;
}

TEST_F(BitmapDrawing, AReplayGrowsThePictureFromItsMiddle) {
    std::unique_ptr<bitmapTool> t(twoColourPicture(0, 1, 64, 64));
    float end[2] = {-5, -5};
    t->drawPartial(0.5f, end);
    readBack();
    EXPECT_EQ(window().countPixels(kBlue), 32 * 32);
    int px, py;
    worldToPixel(0, 1, &px, &py);
    EXPECT_EQ(pixel(px + 32, py + 32), kBlue);
    EXPECT_EQ(pixel(px + 4, py + 4), kWhite);
    EXPECT_FLOAT_EQ(end[0], -5);  // no pen point
    expectDrawingConventions("bitmapTool::drawPartial");
}

TEST_F(BitmapDrawing, TheArtRepeaterDrawsThePictureInEveryCopy) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4040));
    ASSERT_TRUE(tile);
    tile->updateTile();
    tile->computeVisibleTiles(view_left, view_top, view_right, view_bottom, false);
    CToolStack art;
    art.pushTool(twoColourPicture(0.05f, 0.45f, 16, 16));
    Matrix3x3 identity;
    setIdentity(identity);
    CTileArtRepeater pictures(nullptr, &art, 0, nullptr, 0, false);
    pictures.setSkipRaster(false);
    tile->tessellate(identity, pictures);
    readBack();
    const int blue = window().countPixels(kBlue);
    // Copy 0 of every block is the key tile moved by the lattice vectors.
    EXPECT_GE(blue, 15 * 16 * 12);
    float v1h = 0, v1v = 0, v2h = 0, v2v = 0;
    tile->getTranslationVectors(v1h, v1v, v2h, v2v);
    const float shifts[][2] = {{0, 0}, {v1h, v1v}, {-v1h, -v1v}, {v2h, v2v}};
    for (const auto& d : shifts) {
        int px, py;
        worldToPixel(0.05f + d[0], 0.45f + d[1], &px, &py);
        EXPECT_EQ(pixel(px + 8, py + 8), kBlue) << d[0] << "," << d[1];
    }
    expectDrawingConventions("CTileArtRepeater");
    // As the textured views ask for it, raster tools are left out.
    window().clearToWhite();
    CTileArtRepeater vectorsOnly(nullptr, &art, 0, nullptr, 0, false);
    tile->tessellate(identity, vectorsOnly);
    readBack();
    EXPECT_EQ(window().countPixels(kBlue), 0);
}
