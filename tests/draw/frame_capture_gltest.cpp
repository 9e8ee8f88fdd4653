// Reading back what OpenGL drew, and saving it as BMP or TGA.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "draw/BitmapFiles.h"
#include "draw/FrameCapture.h"
#include "support/GLTestWindow.h"
#include "support/TestSupport.h"

namespace {

// Fills a window rectangle of the current draw buffer with one colour.
void fillPixels(int x, int y, int w, int h, float r, float g, float b) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// A 3 x 2 pattern at (20, 10): red, except green at its lower left corner
// and blue at its upper right one.
void drawPattern() {
    fillPixels(20, 10, 3, 2, 1, 0, 0);
    fillPixels(20, 10, 1, 1, 0, 1, 0);
    fillPixels(22, 11, 1, 1, 0, 0, 1);
}

// Draws the pattern into the front buffer, where the file captures look.
void drawPatternInFront() {
    glDrawBuffer(GL_FRONT);
    fillPixels(0, 0, testing_support::GLTestWindow::kWidth, testing_support::GLTestWindow::kHeight, 1,
               1, 1);
    drawPattern();
    glFinish();
    glDrawBuffer(GL_BACK);
}

class FrameCapture : public testing_support::GLTest {
protected:
    void TearDown() override {
        for (const std::string& p : m_paths) std::remove(p.c_str());
    }
    std::string path(const char* name) {
        m_paths.push_back(testing_support::tempPath(name));
        return m_paths.back();
    }
    std::vector<std::string> m_paths;
};

}  // namespace

TEST_F(FrameCapture, ReadsBgraRowsBottomUpAndLeavesTheReadStateAlone) {
    drawPattern();
    glReadBuffer(GL_FRONT);
    glPixelStorei(GL_PACK_ALIGNMENT, 2);
    const std::vector<uint8_t> px = readBufferPixels(PixelRect{20, 10, 3, 2}, GL_BACK);
    ASSERT_EQ(px.size(), 3u * 2 * 4);
    // Blue, green, red, alpha; row 0 is the bottom row.
    EXPECT_EQ(std::vector<uint8_t>(px.begin(), px.begin() + 4), (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(std::vector<uint8_t>(px.begin() + 4, px.begin() + 8),
              (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(std::vector<uint8_t>(px.begin() + 20, px.end()), (std::vector<uint8_t>{255, 0, 0, 255}));
    GLint readBuffer = 0, alignment = 0;
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    EXPECT_EQ(readBuffer, GL_FRONT);
    EXPECT_EQ(alignment, 2);
    glReadBuffer(GL_BACK);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(FrameCapture, EmptyOrImpossibleRectanglesGiveNothing) {
    EXPECT_TRUE(readBufferPixels(PixelRect{0, 0, 0, 5}, GL_BACK).empty());
    EXPECT_TRUE(readBufferPixels(PixelRect{0, 0, 5, -1}, GL_BACK).empty());
    EXPECT_TRUE(readBufferPixels(PixelRect{0, 0, 100000, 100000}, GL_BACK).empty());
    BmpInfoHeader header;
    EXPECT_TRUE(readBufferAsBmp(header, PixelRect{0, 0, 0, 0}, GL_BACK).empty());
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(FrameCapture, ThreeByTwoBmpCaptureHasTwelveByteRows) {
    drawPattern();
    BmpInfoHeader header;
    const std::vector<uint8_t> px = readBufferAsBmp(header, PixelRect{20, 10, 3, 2}, GL_BACK);
    ASSERT_EQ(px.size(), 24u);
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 3);
    EXPECT_EQ(header.biHeight, 2);
    EXPECT_EQ(header.biPlanes, 1);
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(header.biCompression, 0u);
    EXPECT_EQ(header.biSizeImage, 24u);
    EXPECT_EQ(header.biXPelsPerMeter, 2952);
    EXPECT_EQ(header.biYPelsPerMeter, 2592);
    // Row 0: green, red, red, then three zero bytes of padding.
    EXPECT_EQ(std::vector<uint8_t>(px.begin(), px.begin() + 12),
              (std::vector<uint8_t>{0, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0, 0}));
    // Row 1 ends with blue.
    EXPECT_EQ(std::vector<uint8_t>(px.begin() + 18, px.begin() + 21), (std::vector<uint8_t>{255, 0, 0}));

    const std::string p = path("capture.bmp");
    ASSERT_EQ(writeBmpFile(p.c_str(), header, px), 0);
    EXPECT_EQ(testing_support::readWholeFile(p).size(), 78u);
}

TEST_F(FrameCapture, FrontBufferSavedAsBmp) {
    drawPatternInFront();
    const std::string p = path("front.bmp");
    ASSERT_EQ(saveBufferAsBmp(p.c_str(), PixelRect{20, 10, 3, 2}), 0);
    FILE* f = std::fopen(p.c_str(), "rb");
    ASSERT_TRUE(f);
    BmpRecord record;
    std::vector<uint8_t> px;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(readBmpFile(f, record, px));
    testing::internal::GetCapturedStdout();
    std::fclose(f);
    EXPECT_EQ(record.header.biSizeImage, 24u);
    EXPECT_EQ(std::vector<uint8_t>(px.begin(), px.begin() + 3), (std::vector<uint8_t>{0, 255, 0}));
    EXPECT_EQ(std::vector<uint8_t>(px.begin() + 18, px.begin() + 21), (std::vector<uint8_t>{255, 0, 0}));
}

TEST_F(FrameCapture, FrontBufferViewportSavedAsTga) {
    drawPatternInFront();
    glViewport(20, 10, 3, 2);  // the capture reads the viewport's size at the window origin
    const std::string p = path("front.tga");
    ASSERT_EQ(saveScreenAsTga(p.c_str()), 1);
    int w = 0, h = 0;
    unsigned internalFormat = 0, format = 0;
    std::vector<uint8_t> px;
    ASSERT_TRUE(readTgaFile(p.c_str(), w, h, internalFormat, format, px));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    ASSERT_EQ(px.size(), 18u);
    // The window origin is white: the pattern lies elsewhere.
    EXPECT_EQ(px, std::vector<uint8_t>(18, 255));

    glViewport(0, 0, 23, 12);
    ASSERT_EQ(saveScreenAsTga(p.c_str()), 1);
    ASSERT_TRUE(readTgaFile(p.c_str(), w, h, internalFormat, format, px));
    ASSERT_EQ(w, 23);
    // Pixel (20, 10): green; (22, 11), the last one: blue.  Rows are not padded.
    const size_t green = (10 * 23 + 20) * 3, blue = (11 * 23 + 22) * 3;
    EXPECT_EQ(std::vector<uint8_t>(px.begin() + green, px.begin() + green + 3),
              (std::vector<uint8_t>{0, 255, 0}));
    EXPECT_EQ(std::vector<uint8_t>(px.begin() + blue, px.end()), (std::vector<uint8_t>{255, 0, 0}));
    EXPECT_EQ(saveScreenAsTga("/nonexistent folder/x.tga"), 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}
