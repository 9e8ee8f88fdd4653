// The Big Bang with the art textures: every copy flies out of the key tile
// showing the key tile's texture and takes its own colour's texture where
// it lands; drawn in colours, the copies fly in their own colours from the
// start.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <memory>

#include "base/ViewMapping.h"
#include "draw/AnimationRepeaters.h"
#include "draw/DrawSettings.h"
#include "draw/TileDrawingTestHelpers.h"
#include "draw/TileFill.h"
#include "support/GLTestWindow.h"
#include "tile/heesch_base.h"

using namespace testing_support;

namespace {

const float kColours[6][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}};
// The textures' solid colours, by colour index.
const unsigned char kTextureRGB[6][3] = {{200, 40, 40}, {40, 160, 40}, {40, 40, 200},
                                         {200, 200, 40}, {40, 200, 200}, {200, 40, 200}};

class BigBangTextured : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        for (int k = 0; k < 6; k++)
            m_textures[k] = tile_drawing_test::makeSolidTexture(kTextureRGB[k][0], kTextureRGB[k][1],
                                                                kTextureRGB[k][2]);
        m_symbols = showMoveSymbols;
        showMoveSymbols = false;
    }
    void TearDown() override {
        glDeleteTextures(6, m_textures);
        showMoveSymbols = m_symbols;
        GLTest::TearDown();
    }
    // One Big Bang frame at `step`, read back.
    void frame(CHeeschBase& tile, float step, bool textured) {
        tile.computeVisibleTiles(view_left, view_top, view_right, view_bottom, false);
        const unsigned int fill = prepareTileFillList(&tile);
        CBigBangPlaneAnimRepeater bang(nullptr, tile.m_numberColors, kColours, textured, m_textures, fill, true,
                                       false);
        bang.setAnimationStep(step, true, true, false, false);
        const Matrix3x3 identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        window().clearToWhite();
        tile.tessellate(identity, bang);
        readBack();
    }
    int texturePixels(int k) { return window().countPixels(RGB{kTextureRGB[k][0], kTextureRGB[k][1], kTextureRGB[k][2]}); }
    int colourPixels(int k) {
        return window().countPixels(RGB{(unsigned char)(kColours[k][0] * 255), (unsigned char)(kColours[k][1] * 255),
                                        (unsigned char)(kColours[k][2] * 255)});
    }

    GLuint m_textures[6] = {};
    bool m_symbols = false;
};

}  // namespace

TEST_F(BigBangTextured, CopiesFlyWithTheKeyTilesTextureAndLandInTheirOwn) {
    // The C4 square: two colours, copies turned by quarter turns (no glide,
    // which would show the copy's own art from half way).
    auto tile = tile_drawing_test::makeTile(4040);
    ASSERT_TRUE(tile);
    ASSERT_GE(tile->m_numberColors, 2);
    ASSERT_EQ(tile->m_copyColor[0], 0);
    for (float step : {0.3f, 0.6f, 0.9f}) {
        SCOPED_TRACE(step);
        frame(*tile, step, true);
        EXPECT_GT(texturePixels(0), 20000) << "the key tile and the copies leaving it";
        EXPECT_EQ(texturePixels(1), 0) << "no copy shows its own texture in flight";
    }
    // Landed, the copies of the second colour show theirs.
    frame(*tile, 1.0f, true);
    EXPECT_GT(texturePixels(1), 20000);
    // In colours, a flying copy has its own colour from the start.
    frame(*tile, 0.3f, false);
    EXPECT_GT(colourPixels(1), 5000);
    expectDrawingConventions("textured Big Bang");
}
