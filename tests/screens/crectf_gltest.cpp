// drawRectF draws one primitive with the corners in a fixed order, in the
// colour the caller set.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include "base/CRectF.h"
#include "support/GLTestWindow.h"

using namespace testing_support;

// Checks drawRectF both by geometry and by pixels. The outline tests capture feedback records and
// compare line endpoints in drawing order, while the filled test draws into the window, reads it
// back and counts coloured pixels.
class CRectFDrawing : public GLTest {};

TEST_F(CRectFDrawing, OutlineVisitsTheCornersFromLeftBottomCounterToTop) {
    const CRectF r(0.1f, 0.7f, 0.6f, 0.2f);
    auto records = captureFeedback([&] { drawRectF(r, false); });
    // Stops the test unless there are four lines, which keeps i within the rows of expected below.
    ASSERT_EQ(countLines(records), 4);
    const float expected[4][2] = {{0.1f, 0.2f}, {0.6f, 0.2f}, {0.6f, 0.7f}, {0.1f, 0.7f}};
    int i = 0;
    for (const FeedbackRecord& rec : records) {
        if (!rec.isLine()) continue;
        ASSERT_EQ(rec.vertices.size(), 2u);
        EXPECT_NEAR(rec.vertices[0].x, expected[i][0], 1e-4) << "segment " << i;
        EXPECT_NEAR(rec.vertices[0].y, expected[i][1], 1e-4) << "segment " << i;
        // Each segment must end where the next begins; the modulo wraps segment 3 back to corner
        // 0, so the outline has to close.
        EXPECT_NEAR(rec.vertices[1].x, expected[(i + 1) % 4][0], 1e-4) << "segment " << i;
        EXPECT_NEAR(rec.vertices[1].y, expected[(i + 1) % 4][1], 1e-4) << "segment " << i;
        i++;
    }
    expectDrawingConventions("drawRectF outline");
}

TEST_F(CRectFDrawing, FilledUsesTheCurrentColourAndCoversTheRectangle) {
    glColor3f(0, 0, 1);
    drawRectF(CRectF(0.25f, 0.5f, 0.5f, 0.25f), true);
    // A colour change after the draw must not affect pixels already drawn, so blue is still
    // expected.
    glColor3f(0, 0, 0);
    readBack();
    EXPECT_EQ(worldPixel(0.375f, 0.375f), (RGB{0, 0, 255}));
    EXPECT_EQ(worldPixel(0.2f, 0.375f), kWhite);
    // The sides are 0.25 units long and 128 pixels are expected along each, so the view maps 512
    // pixels to a unit. The exact count also catches spill or a missing row.
    EXPECT_EQ(window().countPixels(RGB{0, 0, 255}), 128 * 128);
}

TEST_F(CRectFDrawing, UpsideDownRectangleStillDrawsItsFourCornersInOrder) {
    const CRectF r(0.1f, 0.2f, 0.6f, 0.7f);  // top below bottom
    auto records = captureFeedback([&] { drawRectF(r, false); });
    ASSERT_EQ(countLines(records), 4);
    const FeedbackRecord* first = nullptr;
    for (const FeedbackRecord& rec : records)
        if (rec.isLine()) {
            first = &rec;
            break;
        }
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->vertices[0].x, 0.1f, 1e-4);
    // The y expected first is 0.7, the bottom value as given, although it is larger than top;
    // sorting the edges before drawing would give 0.2 here.
    EXPECT_NEAR(first->vertices[0].y, 0.7f, 1e-4);  // (left, bottom)
}
