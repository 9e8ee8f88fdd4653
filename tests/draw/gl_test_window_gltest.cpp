// The shared GL test window: the view it sets up matches the program's
// mapping, read-back finds drawn pixels where worldToPixel says, and
// feedback capture reports world coordinates and colours.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include "base/CheckGLError.h"
#include "base/ViewMapping.h"
#include "support/GLTestWindow.h"

using namespace testing_support;

class GLTestWindowTest : public GLTest {};

TEST_F(GLTestWindowTest, ViewMatchesTheProgramsMappingAndClearsWhite) {
    EXPECT_FLOAT_EQ(view_left, -0.75f);
    EXPECT_FLOAT_EQ(view_top, -0.212890625f);
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    EXPECT_GE(stencilBits, 8);
    readBack();
    EXPECT_EQ(window().countPixels(kWhite), GLTestWindow::kWidth * GLTestWindow::kHeight);
    expectDrawingConventions("fresh window");
}

TEST_F(GLTestWindowTest, WorldPixelFindsWhatWasDrawnThere) {
    glColor3f(1, 0, 0);
    glBegin(GL_QUADS);
    glVertex2f(0.25f, 0.25f);
    glVertex2f(0.5f, 0.25f);
    glVertex2f(0.5f, 0.5f);
    glVertex2f(0.25f, 0.5f);
    glEnd();
    glColor3f(0, 0, 0);
    readBack();
    EXPECT_EQ(worldPixel(0.375f, 0.375f), (RGB{255, 0, 0}));
    EXPECT_EQ(worldPixel(0.2f, 0.375f), kWhite);
    EXPECT_EQ(worldPixel(0.375f, 0.55f), kWhite);
    // 128 x 128 pixels at 512 pixels per unit.
    EXPECT_EQ(window().countPixels(RGB{255, 0, 0}), 128 * 128);
    // World y grows downward: y = 0.25 is the upper side of the square.
    int px, py;
    worldToPixel(0.375f, 0.26f, &px, &py);
    EXPECT_EQ(pixel(px, py + 10), kWhite);
    EXPECT_EQ(pixel(px, py - 10), (RGB{255, 0, 0}));
}

TEST_F(GLTestWindowTest, FeedbackGivesWorldCoordinatesColoursAndMarkers) {
    auto records = captureFeedback([] {
        glColor3f(0, 0, 1);
        glBegin(GL_LINE_LOOP);
        glVertex2f(0.1f, 0.2f);
        glVertex2f(0.6f, 0.2f);
        glVertex2f(0.6f, 0.7f);
        glEnd();
        glPassThrough(7);
        glColor3f(0, 1, 0);
        glBegin(GL_TRIANGLES);
        glVertex2f(0, 0);
        glVertex2f(0.5f, 0);
        glVertex2f(0, 0.5f);
        glEnd();
        glColor3f(0, 0, 0);
    });
    ASSERT_EQ(countLines(records), 3);
    EXPECT_TRUE(records[0].isLine());
    EXPECT_NEAR(records[0].vertices[0].x, 0.1f, 1e-5);
    EXPECT_NEAR(records[0].vertices[0].y, 0.2f, 1e-5);
    EXPECT_NEAR(records[2].vertices[1].x, 0.1f, 1e-5);  // the loop closes
    EXPECT_EQ(records[0].vertices[0].b, 1.0f);
    EXPECT_EQ(records[3].token, (GLenum)GL_PASS_THROUGH_TOKEN);
    EXPECT_EQ(records[3].passThrough, 7.0f);
    EXPECT_EQ(countRecords(records, GL_POLYGON_TOKEN), 1);
    EXPECT_NEAR(polygonArea(records), 0.125, 1e-5);
    EXPECT_EQ(records[4].vertices[0].g, 1.0f);
}

TEST_F(GLTestWindowTest, ConventionsCheckNoticesLeftoverState) {
    glLineWidth(3);
    glEnable(GL_BLEND);
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 3.0f);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    // The fixture's reset puts both back for the next test.
    window().resetState();
    expectDrawingConventions("after reset");
}

TEST_F(GLTestWindowTest, CheckGLErrorPrintsThePendingError) {
    glEnd();  // outside glBegin: GL_INVALID_OPERATION
    testing::internal::CaptureStdout();
    checkGLError();
    checkGLError();  // nothing pending any more
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "OpenGL error : invalid operation\n");
}
