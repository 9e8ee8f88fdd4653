// The turtle path draws its pen-down segments, and its closing segment when
// closed, as GL line pairs.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <memory>

#include "support/GLTestWindow.h"
#include "geometry/CTurtlePath.h"

using namespace testing_support;

class TurtlePathDrawing : public GLTest {};

TEST_F(TurtlePathDrawing, DrawsPenDownSegmentsAndTheClosingOne) {
    const double a[2] = {0.25, 0.25}, b[2] = {0.75, 0.25};
    std::unique_ptr<CTurtlePath> square(makeRegularPolygonOnEdge(a, b, 4));
    auto records = captureFeedback([&] { square->drawLines(); });
    ASSERT_EQ(countLines(records), 4);
    // The last record is the closing segment, from (0.25, 0.75) back to a.
    const FeedbackRecord& closing = records.back();
    ASSERT_EQ(closing.vertices.size(), 2u);
    EXPECT_NEAR(closing.vertices[0].x, 0.25, 1e-4);
    EXPECT_NEAR(closing.vertices[0].y, 0.75, 1e-4);
    EXPECT_NEAR(closing.vertices[1].x, 0.25, 1e-4);
    EXPECT_NEAR(closing.vertices[1].y, 0.25, 1e-4);

    CTurtlePath gap;
    gap.initTurtle(0.1, 0.1, 0);
    gap.forwardDraw(0.2);
    gap.forward(0.2);  // pen up: not drawn
    gap.forwardDraw(0.2);
    EXPECT_EQ(countLines(captureFeedback([&] { gap.drawLines(); })), 2);
    expectDrawingConventions("drawLines");
}

TEST_F(TurtlePathDrawing, OnePointPathDrawsNothing) {
    CTurtlePath dot;
    dot.initTurtle(0.5, 0.5, 0);
    EXPECT_EQ(countLines(captureFeedback([&] { dot.drawLines(); })), 0);
    dot.drawLines();
    readBack();
    EXPECT_EQ(window().countPixels(kWhite), GLTestWindow::kWidth * GLTestWindow::kHeight);
}
