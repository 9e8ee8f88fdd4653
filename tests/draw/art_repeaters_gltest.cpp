// The art repeaters: their colours, the art textures in every copy, and the
// copies an attribute table marks.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/DesignScreenState.h"
#include "base/ViewMapping.h"
#include "draw/ArtTextures.h"
#include "draw/CTileArtRepeater.h"
#include "draw/ColourSpace.h"
#include "draw/TileFill.h"
#include "draw/TileRepeats.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "support/GLTestWindow.h"
#include "tile/CTessAttributeTable.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

using testing_support::RGB;

namespace {

// The square C4C4C4C4 (0.35..0.65): copies are its quarter turns.
const int kSquareType = 4040;

// The hue circle is divided by the number of colours in use, at most six. Three colours shift by
// 0, 1/3 and 2/3 and leave entries 3 to 5 yellow; nine are treated as six, in steps of 1/6.
TEST(ArtRepeaterColours, SetupColorsTurnsYellowByEqualHueSteps) {
    const int counts[] = {1, 2, 3, 6, 9};
    for (int n : counts) {
        CTileArtRepeater r(nullptr, nullptr, 0, nullptr, 0, false);
        r.setupColors(n);
        const int used = n > 6 ? 6 : n;
        for (int k = 0; k < 6; k++) {
            float want[3] = {1, 1, 0};
            if (k < used) shiftColorHSV(want, (float)k * (1.0f / used), 0, 0);
            for (int c = 0; c < 3; c++) EXPECT_FLOAT_EQ(r.color(k)[c], want[c]) << n << " " << k;
        }
    }
    // Two colours: yellow and its opposite hue, blue.
    CTileArtRepeater two(nullptr, nullptr, 0, nullptr, 0, false);
    // Yellow has hue 1/6, and half a turn more gives 2/3, which is blue.
    two.setupColors(2);
    EXPECT_NEAR(two.color(1)[0], 0, 0.01);
    EXPECT_NEAR(two.color(1)[1], 0, 0.01);
    EXPECT_NEAR(two.color(1)[2], 1, 0.01);
}

// Entry k is the grey k / 10, so a value read back tells which entry it came from. With a count of
// 2 the table reads 0, 0.1 and then 0 four times, the padding being colour 0; with 9 only the
// first six entries are kept.
TEST(ArtRepeaterColours, GivenColoursAreClampedAndPaddedWithColourZero) {
    float nine[9][3];
    for (int k = 0; k < 9; k++) nine[k][0] = nine[k][1] = nine[k][2] = k / 10.0f;
    struct Case {
        int count;
        int copied;
    };
    const Case cases[] = {{9, 6}, {6, 6}, {2, 2}, {1, 1}};
    for (const Case& c : cases) {
        CTileArtRepeater r(nullptr, nullptr, c.count, nine, 0, false);
        for (int k = 0; k < 6; k++) {
            const float want = k < c.copied ? k / 10.0f : 0.0f;
            EXPECT_FLOAT_EQ(r.color(k)[0], want) << c.count << " " << k;
        }
        // Out-of-range indexes read colour 0.
        EXPECT_FLOAT_EQ(r.color(6)[0], 0.0f);
        EXPECT_FLOAT_EQ(r.color(-1)[0], 0.0f);
    }
}

// Every test starts from a freshly built square tile whose visible copies are already computed for
// the whole view, because the tests walk those copies with tessellate().
class ArtRepeaters : public testing_support::GLTest {
protected:
    std::unique_ptr<CHeeschBase> tile;
    Matrix3x3 identity;
    void SetUp() override {
        GLTest::SetUp();
        setIdentity(identity);
        tile.reset(createHeeschTile(kSquareType));
        ASSERT_TRUE(tile);
        tile->updateTile();
        tile->computeVisibleTiles(view_left, view_top, view_right, view_bottom, false);
    }
    // The art textures and the colour variant switch are global, so both are put back here;
    // otherwise a later test would start with this one's images.
    void TearDown() override {
        freeArtTextures();
        color_variants_enabled = true;
        GLTest::TearDown();
    }
    // The key tile's centre, and the centre of a copy of colour 1 that the
    // walk reaches (found through the copies' matrices).
    bool copyCentreOfColour(int colour, TilePoint& at) {
        // This walk only gathers the block, copy number and matrix of each copy, so the caller can
        // look up a pixel to probe. The loop starts at 1 to pass over the first copy.
        CInverseRepeater copies;
        tile->tessellate(identity, copies);
        for (int i = 1; i < copies.getCount(); i++) {
            int block = 0, copy = 0;
            copies.getBlockAndTile(i, block, copy);
            if (tile->m_copyColor[copy] != colour) continue;
            Matrix3x3 m;
            copies.getCopyMatrix(i, m);
            // transformPoint() overwrites its argument, so the centre is set afresh for each copy.
            at = TilePoint{0.45f, 0.45f};
            transformPoint(m, at);
            int px, py;
            worldToPixel(at.h, at.v, &px, &py);
            // The margin keeps the probed pixel clear of the window's border. When no copy
            // qualifies the result is false and the point must not be used, hence the ASSERT_TRUE
            // around each call.
            if (px > 10 && py > 10 && px < 1270 && py < 720) return true;
        }
        return false;
    }
};

TEST_F(ArtRepeaters, TextureRepeaterFallsBackToTextureZeroForAColourWithoutImage) {
    // A red art captured without variants: only texture 0 holds it.
    glColor3f(1, 0, 0);
    // The red square covers the whole unit square, so it also covers the tile at 0.35 to 0.65 with
    // room to spare.
    glRectf(0, 0, 1, 1);
    glFinish();
    // The capture takes its image from what has just been drawn, so it must come after the drawing
    // and before the window is cleared.
    captureArtTextures(tile.get(), false, false);
    ASSERT_TRUE(artTextureHoldsImage(0));
    // Without this the test could pass with no fallback at all, since colour 1 would have an image
    // of its own.
    ASSERT_FALSE(artTextureHoldsImage(1));
    window().clearToWhite();
    const unsigned int fill = prepareTileFillList(tile.get());
    ASSERT_NE(fill, 0u);
    // With GL_REPLACE the texel alone decides the pixel, so the current colour cannot tint it.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    CTileArtTextureRepeater r(nullptr, 2, nullptr, artTextureNames, fill, false);
    tile->tessellate(identity, r);
    readBack();
    TilePoint other{};
    ASSERT_TRUE(copyCentreOfColour(1, other));
    EXPECT_EQ(worldPixel(0.45f, 0.45f), (RGB{255, 0, 0}));
    EXPECT_EQ(worldPixel(other.h, other.v), (RGB{255, 0, 0}));
}

TEST_F(ArtRepeaters, FramePartialTilesFillOnlyTheCopiesCutByTheFrame) {
    CTessAttributeTable marks;
    marks.fill(0);
    // Only block 0, copy 0, the key tile, gets 8, the mark of a copy cut by the frame; all the
    // others keep 0 and must stay white.
    marks.setAttribute(0, 0, 8);
    const float frame[4] = {0, 0, 1, 1};
    const float green[3] = {0, 1, 0};
    const unsigned int fill = prepareTileFillList(tile.get());
    window().clearToWhite();
    CFramePartialTiles r(frame, &marks, green, 0, nullptr, fill);
    tile->tessellate(identity, r);
    readBack();
    TilePoint other{};
    ASSERT_TRUE(copyCentreOfColour(1, other));
    EXPECT_EQ(worldPixel(0.45f, 0.45f), (RGB{0, 255, 0}));
    EXPECT_EQ(worldPixel(other.h, other.v), testing_support::kWhite);
}

TEST_F(ArtRepeaters, FullGameTilesFillOrOutlineTheWholeCopies) {
    CTessAttributeTable marks;
    // All copies are first marked 9, as whole ones, and the key tile is then overridden, so the
    // order of these two calls matters.
    marks.fill(9);
    marks.setAttribute(0, 0, 8);  // the key tile is cut by the frame
    const float frame[4] = {0, 0, 1, 1};
    const float blue[3] = {0, 0, 1};
    const unsigned int fill = prepareTileFillList(tile.get());
    TilePoint other{};
    ASSERT_TRUE(copyCentreOfColour(1, other));

    window().clearToWhite();
    CFillFullGameTiles filled(frame, &marks, blue, 0, nullptr, fill, false);
    tile->tessellate(identity, filled);
    readBack();
    EXPECT_EQ(worldPixel(0.45f, 0.45f), testing_support::kWhite);
    EXPECT_EQ(worldPixel(other.h, other.v), (RGB{0, 0, 255}));

    // The blue of the filled pass has to go first, or it would still be at the probed centre and
    // in the pixel count.
    window().clearToWhite();
    CFillFullGameTiles outlined(frame, &marks, blue, 0, nullptr, fill, true);
    tile->tessellate(identity, outlined);
    readBack();
    EXPECT_EQ(worldPixel(other.h, other.v), testing_support::kWhite);
    // A white centre would also result from drawing nothing, so the count of blue pixels shows
    // that outlines were drawn.
    EXPECT_GT(window().countPixels(RGB{0, 0, 255}), 100);
}

}  // namespace
