// The paint bucket and the selection rectangle as OpenGL draws them: the
// mask in its place, the disc that reveals it in a replay, the dash of the
// selection.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/ViewMapping.h"
#include "support/GLTestWindow.h"
#include "tools/PaintBucketTool.h"

using namespace testing_support;

namespace {

const float kRed[3] = {1, 0, 0};
const RGB kRedPixel{255, 0, 0};

class PaintBucketDrawing : public GLTest {};

// A white picture with a black square outline from world (0.25, 0.25) to
// (0.75, 0.75): columns and rows 128 and 384.
std::vector<uint8_t> framedPicture() {
    std::vector<uint8_t> p((size_t)kFillPictureSide * kFillPictureSide * 4, 0xFF);
    const uint32_t black = 0xFF000000u;
    auto set = [&](int x, int y) { std::memcpy(&p[((size_t)y * kFillPictureSide + x) * 4], &black, 4); };
    for (int i = 128; i <= 384; i++) {
        set(i, 128);
        set(i, 384);
        set(128, i);
        set(384, i);
    }
    return p;
}

}  // namespace

TEST_F(PaintBucketDrawing, TheMaskIsDrawnWhereItsPixelsLieInTheUnitSquare) {
    std::vector<uint8_t> picture = framedPicture();
    paintBucketTool b(0.5f, 0.5f, kRed, 512, 512, picture.data());
    b.draw(false);
    readBack();
    const struct {
        float x, y;
        bool red;
    } cases[] = {{0.5f, 0.5f, true},   {0.3f, 0.3f, true},   {0.7f, 0.7f, true},
                 {0.3f, 0.7f, true},   {0.2f, 0.5f, false},  {0.8f, 0.5f, false},
                 {0.5f, 0.2f, false},  {0.5f, 0.8f, false}};
    for (const auto& c : cases)
        EXPECT_EQ(worldPixel(c.x, c.y) == kRedPixel, c.red) << c.x << ", " << c.y;
    expectDrawingConventions("paintBucketTool::draw");
    // A bucket without a mask draws nothing.
    window().clearToWhite();
    paintBucketTool none(0.5f, 0.5f, kRed, 512, 512, nullptr);
    none.draw(false);
    readBack();
    EXPECT_EQ(worldPixel(0.5f, 0.5f), kWhite);
}

TEST_F(PaintBucketDrawing, TheReplayRevealsAGrowingDiscFromTheClick) {
    std::vector<uint8_t> picture((size_t)kFillPictureSide * kFillPictureSide * 4, 0xFF);
    paintBucketTool b(0.5f, 0.5f, kRed, 512, 512, picture.data());
    float pen[2] = {-1, -1};
    b.drawPartial(0.5f, pen);
    readBack();
    EXPECT_FLOAT_EQ(pen[0], 0.5f);
    EXPECT_FLOAT_EQ(pen[1], 0.5f);
    // Radius about 0.354: inside at 0.3 from the click, outside at 0.4.
    EXPECT_EQ(worldPixel(0.5f, 0.5f), kRedPixel);
    EXPECT_EQ(worldPixel(0.8f, 0.5f), kRedPixel);
    EXPECT_EQ(worldPixel(0.5f, 0.2f), kRedPixel);
    EXPECT_EQ(worldPixel(0.9f, 0.5f), kWhite);
    EXPECT_EQ(worldPixel(0.1f, 0.1f), kWhite);
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    GLboolean writes[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, writes);
    EXPECT_TRUE(writes[0] && writes[1] && writes[2] && writes[3]);
    expectDrawingConventions("paintBucketTool::drawPartial");
}

TEST_F(PaintBucketDrawing, TheSelectionRectangleIsDashedFourOnFourOff) {
    const float black[3] = {0, 0, 0};
    selectionRectTool s(0.1f, 0.2f, black, 1, false, false);
    s.setP2(0.9f, 0.6f);
    glClearColor(0.5f, 0.5f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(1, 1, 1, 1);
    s.draw(false);
    readBack();
    int px0, py, px1, unused;
    worldToPixel(0.2f, 0.2f, &px0, &py);
    worldToPixel(0.8f, 0.2f, &px1, &unused);
    // Along the top edge the pattern 0x0F0F at factor 1: runs of four black
    // pixels and four white ones (the white outline under the gaps).
    std::vector<int> runs;
    RGB last = pixel(px0, py);
    int length = 0;
    for (int x = px0; x < px1; x++) {
        const RGB c = pixel(x, py);
        ASSERT_TRUE(c == kBlack || c == kWhite) << "x " << x << ": " << c;
        if (c == last) {
            length++;
        } else {
            runs.push_back(length);
            last = c;
            length = 1;
        }
    }
    ASSERT_GT(runs.size(), 10u);
    // The first run may be cut by where the count started.
    for (size_t i = 1; i < runs.size(); i++) EXPECT_EQ(runs[i], 4) << "run " << i;
    expectDrawingConventions("selectionRectTool::draw");
}
