// The stencil fill of edge-list copies paints the pixels the triangulated
// fill paints, for morphed copies of a tile with 600-point wavy edges at two
// scales; it leaves the GL state as it found it; it fills a self-crossing
// outline by the even-odd rule without a word; and with the stencil test in
// the caller's use it is the triangulated fill.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ViewMapping.h"
#include "draw/EdgeListDrawing.h"
#include "export/ExportRepeaters.h"
#include "draw/StencilPolygonFill.h"
#include "draw/TileDrawingTestHelpers.h"
#include "tile/CMorphEdgeLists.h"
#include "support/GLTestWindow.h"

using namespace tile_drawing_test;
using testing_support::GLTestWindow;
using testing_support::RGB;

namespace {

const float kColours[3][3] = {{1, 0, 0}, {0, 0.5f, 1}, {0.2f, 0.8f, 0.2f}};
const float kMagenta[3] = {1, 0, 1};

// The map from the lists' extent onto the middle of the view, `scale`
// times the size that fits.
void fitToView(CEdgeLists& lists, float scale, float m[6]) {
    float x0, y0, x1, y1;
    lists.getExtent(x0, y0, x1, y1);
    const float s = scale * 0.9f * std::min((view_right - view_left) / (x1 - x0), (view_top - view_bottom) / (y1 - y0));
    const float cx = (view_left + view_right) / 2, cy = (view_bottom + view_top) / 2;
    const float out[6] = {s, 0, cx - s * (x0 + x1) / 2, 0, s, cy - s * (y0 + y1) / 2};
    std::copy(out, out + 6, m);
}

// The window's pixels as RGB.
std::vector<unsigned char> pixels() {
    return readWindowRGB(GLTestWindow::kWidth, GLTestWindow::kHeight);
}

// The pixels whose colours differ, and those of `a` that are not white.
void compare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int& differing, int& filled) {
    differing = filled = 0;
    for (size_t i = 0; i + 2 < a.size(); i += 3) {
        if (a[i] != 255 || a[i + 1] != 255 || a[i + 2] != 255) filled++;
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) differing++;
    }
}

class StencilPolygonFill : public testing_support::GLTest {};

TEST_F(StencilPolygonFill, MorphedCopiesGetTheTriangulatedFillsPixels) {
    // One long wave an edge, whose runs of points keep near their chords,
    // and forty short ones, whose runs do not.
    for (const int waves : {1, 40}) {
        SCOPED_TRACE(testing::Message() << waves << " waves an edge");
        auto tile = makeTile(4040);
        ASSERT_TRUE(tile);
        makeWavyEdges(*tile, 600, waves == 1 ? 0.05f : 0.01f, waves);
        tile->m_numberColors = 3;
        for (int c = 0; c < kMaxTileCopies; c++) tile->m_copyColor[c] = c % 3;
        // The copies over a small patch, some of them cut by its sides.
        tile->computeVisibleTiles(-0.6f, -0.6f, 1.6f, 1.6f, false);
        CMorphEdgeLists lists;
        CGenTileBlockEdgeListRepeater gather(&lists);
        const Matrix3x3 identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        tile->tessellate(identity, gather);
        ASSERT_GE(lists.getNumberOfBlocks(), 4);
        float x0, y0, x1, y1;
        lists.getExtent(x0, y0, x1, y1);
        // Edges near the left keep their waves, those near the right straighten.
        lists.addAttractorA(x1, (y0 + y1) / 2);
        lists.addAttractorB(x0, (y0 + y1) / 2);
        for (const float minWeight : {0.0f, 0.35f}) {
            lists.setMinMorphWeight(minWeight);
            for (const float scale : {1.0f, 3.1f}) {
                SCOPED_TRACE(testing::Message() << "weight " << minWeight << ", scale " << scale);
                float m[6];
                fitToView(lists, scale, m);
                window().clearToWhite();
                testing::internal::CaptureStdout();
                fillEdgeListBlocks(m, lists, *tile, kColours, 3, kMagenta);
                EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the triangulator takes every copy";
                const std::vector<unsigned char> triangulated = pixels();
                window().clearToWhite();
                fillEdgeListBlocksByStencil(m, lists, *tile, kColours, 3, kMagenta);
                testing_support::expectDrawingConventions("fillEdgeListBlocksByStencil");
                int filled = 0, differing = 0;
                compare(pixels(), triangulated, differing, filled);
                EXPECT_GT(filled, 50000);
                EXPECT_EQ(differing, 0);

                // Under the edges in lines of width 2, as the morph preview
                // draws them, a fill that leaves out a quarter pixel along the
                // outlines gives the same picture.
                glLineWidth(2);
                window().clearToWhite();
                fillEdgeListBlocks(m, lists, *tile, kColours, 3, kMagenta);
                drawEdgeLists(m, lists);
                const std::vector<unsigned char> triangulatedUnderLines = pixels();
                window().clearToWhite();
                fillEdgeListBlocksByStencil(m, lists, *tile, kColours, 3, kMagenta, 0.25f);
                drawEdgeLists(m, lists);
                glLineWidth(1);
                testing_support::expectDrawingConventions("fillEdgeListBlocksByStencil under lines");
                compare(pixels(), triangulatedUnderLines, differing, filled);
                EXPECT_EQ(differing, 0) << "under lines";
            }
        }
    }
}

TEST_F(StencilPolygonFill, StateIsPutBackAndTheStencilLeftClear) {
    const TilePoint square[4] = {{0.2f, 0.1f}, {0.4f, 0.1f}, {0.4f, 0.3f}, {0.2f, 0.3f}};
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE);  // green stays as it is
    {
        CStencilPolygonFill fill;
        ASSERT_TRUE(fill.isAvailable()) << "the test window has a stencil buffer";
        const float yellow[3] = {1, 1, 0};
        fill.fill(square, 4, yellow);
    }
    GLboolean mask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_TRUE(mask[0] && !mask[1] && mask[2] && mask[3]);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    GLint writeMask = 0;
    glGetIntegerv(GL_STENCIL_WRITEMASK, &writeMask);
    EXPECT_EQ(writeMask & 0xff, 0xff);
    testing_support::expectDrawingConventions("CStencilPolygonFill");
    readBack();
    // Red painted, green kept white's.
    EXPECT_EQ(worldPixel(0.3f, 0.2f), (RGB{255, 255, 0}));
    EXPECT_EQ(worldPixel(0.5f, 0.2f), testing_support::kWhite);
    std::vector<unsigned char> stencil((size_t)GLTestWindow::kWidth * GLTestWindow::kHeight, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, GLTestWindow::kWidth, GLTestWindow::kHeight, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, stencil.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    int set = 0;
    for (unsigned char s : stencil) set += s != 0;
    EXPECT_EQ(set, 0);
}

TEST_F(StencilPolygonFill, ACrossedOutlineIsFilledEvenOddWithoutAWord) {
    // A bow tie: the triangulator refuses it; its two lobes fill, the
    // crossing's sides do not close anything else.
    CEdgeLists lists;
    CTileGeometry bow{};
    bow.numberEdges = 4;
    const TilePoint corners[4] = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    for (int e = 0; e < 4; e++) {
        bow.edges[e][0] = corners[e];
        bow.edgePointCount[e] = 1;
    }
    const Matrix3x3 identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    lists.addTileEdges(bow, identity, 0, 0);
    CHeeschBase tile;
    tile.m_numberColors = 0;
    const float m[6] = {0.25f, 0, 0.1f, 0, 0.25f, 0.1f};
    const float cyan[3] = {0, 1, 1};
    testing::internal::CaptureStdout();
    fillEdgeListBlocksByStencil(m, lists, tile, nullptr, 0, cyan);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    readBack();
    EXPECT_EQ(worldPixel(0.1f + 0.25f * 0.1f, 0.1f + 0.25f * 0.5f), (RGB{0, 255, 255}));  // left lobe
    EXPECT_EQ(worldPixel(0.1f + 0.25f * 0.9f, 0.1f + 0.25f * 0.5f), (RGB{0, 255, 255}));  // right lobe
    EXPECT_EQ(worldPixel(0.1f + 0.25f * 0.5f, 0.1f + 0.25f * 0.1f), testing_support::kWhite);
    EXPECT_EQ(worldPixel(0.1f + 0.25f * 0.5f, 0.1f + 0.25f * 0.9f), testing_support::kWhite);

    // With the caller's stencil test on, the triangulated fill: it refuses
    // the bow tie, says so, and draws nothing.
    window().clearToWhite();
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, 0xff);
    testing::internal::CaptureStdout();
    fillEdgeListBlocksByStencil(m, lists, tile, nullptr, 0, cyan);
    const std::string said = testing::internal::GetCapturedStdout();
    glDisable(GL_STENCIL_TEST);
    EXPECT_EQ(said.rfind("An exception occurred. ", 0), 0u) << said;
    readBack();
    EXPECT_EQ(worldPixel(0.1f + 0.25f * 0.1f, 0.1f + 0.25f * 0.5f), testing_support::kWhite);
}

}  // namespace
