// The OpenGL window shared by every test of the GL test binary.
//
// One GLUT window of the program's default size (1280 x 730) is made on
// first use and kept for the whole run; the tests draw into its back buffer
// and read the pixels back, or capture the primitives OpenGL would draw in
// feedback mode to check exact geometry.  The window needs an X display
// (the GL tests run under Xvfb).
//
//   class MyDrawing : public testing_support::GLTest {};
//   TEST_F(MyDrawing, FillsTheSquare) {
//       drawFilledRect(0, 0, 1, 1, red);
//       readBack();
//       EXPECT_EQ(worldPixel(0.5f, 0.5f), (testing_support::RGB{255, 0, 0}));
//       expectDrawingConventions();
//   }
#pragma once

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

// A trivial type (no default member values; RGB{} is black): vectors of a
// million of them, as every captured window is, are then made and copied in
// one move even in the unoptimised test build, not element by element.
struct RGB {
    unsigned char r, g, b;
    bool operator==(const RGB& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const RGB& o) const { return !(*this == o); }
};
std::ostream& operator<<(std::ostream& os, const RGB& c);
// The pixels as a run of red, green and blue bytes (the frame comparison's
// form).
inline std::vector<unsigned char> rgbBytes(const std::vector<RGB>& pixels) {
    const unsigned char* first = reinterpret_cast<const unsigned char*>(pixels.data());
    static_assert(sizeof(RGB) == 3, "RGB is three bytes");
    return std::vector<unsigned char>(first, first + pixels.size() * sizeof(RGB));
}

const RGB kWhite{255, 255, 255};
const RGB kBlack{0, 0, 0};

class GLTestWindow {
public:
    static const int kWidth = 1280;
    static const int kHeight = 730;

    // The window, made (with its GL context current and GLEW initialised)
    // on the first call.
    static GLTestWindow& instance();

    // Puts the GL state back to what the program's reshape leaves: viewport
    // over the window, the view mapping at zoom 1 for the window,
    // projection gluOrtho2D(view_left, view_right, view_bottom, view_top),
    // identity model view, black current colour, line width 1, point size 1,
    // no stipple, blend, texture or stencil test, filled polygons.
    void resetState();
    // Clears colour (to white) and stencil of the back buffer.
    void clearToWhite();
    // glFinish, then reads the whole back buffer as RGB.
    void readBack();

    // Pixel of the last read-back, by window pixel (rows from the bottom).
    // Outside the window gives magenta (255, 0, 255), a colour no test draws.
    RGB pixel(int px, int py) const;
    // Every pixel of the last read-back, rows from the bottom.
    std::vector<RGB> pixels() const;
    // Pixel of the last read-back under a world point (worldToPixel).
    RGB worldPixel(float x, float y) const;
    // Number of read-back pixels of exactly this colour.
    int countPixels(const RGB& colour) const;

private:
    GLTestWindow();
    int m_window = 0;
    std::vector<unsigned char> m_pixels;
};

// One vertex of a feedback record: window coordinates, the same point in
// world coordinates under the current view mapping, its colour and its
// texture coordinate.
struct FeedbackVertex {
    float px = 0, py = 0;
    float x = 0, y = 0;
    float r = 0, g = 0, b = 0, a = 0;
    float s = 0, t = 0;
};

// One record of the feedback buffer.  OpenGL reports what it rasterises:
// lines (one record per segment; a strip or loop may start with a
// GL_LINE_RESET_TOKEN or not, depending on the driver), polygons (quads and polygons may arrive split into
// triangles), points, bitmaps (one per bitmap character, at the raster
// position) and pass-through markers.
struct FeedbackRecord {
    GLenum token = 0;
    std::vector<FeedbackVertex> vertices;
    float passThrough = 0;  // the value of a GL_PASS_THROUGH_TOKEN
    bool isLine() const { return token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN; }
};

// Runs `draw` in GL_FEEDBACK mode (GL_3D_COLOR_TEXTURE) and returns the
// records.  Capture immediate-mode drawing only: Mesa's llvmpipe loses
// primitives of, or crashes on, display lists that mix primitive types
// (fans, strips and triangles, as GLU emits) in feedback mode.  Check a
// display list by its pixels instead.
// Fails the test when the buffer overflows.
std::vector<FeedbackRecord> captureFeedback(const std::function<void()>& draw,
                                            int bufferFloats = 1 << 21);

// Helpers on captured records.
int countRecords(const std::vector<FeedbackRecord>& records, GLenum token);
// Lines (reset and continuation tokens together).
int countLines(const std::vector<FeedbackRecord>& records);
// Sum of the absolute world areas of the polygon records.
double polygonArea(const std::vector<FeedbackRecord>& records);

// Sets the view, viewport and projection of a window of this size, as the
// program's reshape does; the modelview matrix is left current.
void viewWindowOfSize(int width, int height);

// Checks the state every drawing function leaves behind: current colour
// black, line width 1, and line stipple, blending and 2D texturing off.
void expectDrawingConventions(const char* what = "");

// Fixture: makes sure the window exists, resets the state and clears to
// white before each test, and waits for OpenGL to finish after it.
class GLTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    GLTestWindow& window() { return *m_window; }
    void readBack() { m_window->readBack(); }
    RGB pixel(int px, int py) const { return m_window->pixel(px, py); }
    RGB worldPixel(float x, float y) const { return m_window->worldPixel(x, y); }

private:
    GLTestWindow* m_window = nullptr;
};

// A GL test that points the program at other data folders: the folder in use
// before the test is put back after it, so later tests read the build's data.
class DataFolderGLTest : public GLTest {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::string m_savedDataFolder;
};

}  // namespace testing_support
