/*
 * Gives the GL tests one hidden window and two ways to check what was drawn. The fixture's set-up
 * fetches the window, built on first use, resets the GL state and clears the back buffer. After
 * drawing, readBack copies the frame into memory, and the pixel queries read that copy, so they
 * don't see later drawing. The other way runs the drawing in feedback mode and turns the floats GL
 * returns into records for the counting and area helpers. Both ways use the view mapping's globals
 * to go between pixels and world points.
 */
#include "support/GLTestWindow.h"

#include <GL/glu.h>
#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/DataFolder.h"
#include "base/ViewMapping.h"

namespace testing_support {

std::ostream& operator<<(std::ostream& os, const RGB& c) {
    return os << "RGB(" << (int)c.r << ", " << (int)c.g << ", " << (int)c.b << ")";
}

namespace {
// freeglut needs a display callback for a window it processes; the tests draw by themselves, so
// this one is empty.
void displayNothing() {}

// At exit: let the rasteriser finish and close the window before the
// libraries are torn down.
void closeWindow() {
    glFinish();
    const int window = glutGetWindow();
    if (window) glutDestroyWindow(window);
    // freeglut only queues a window for destruction; one turn of its event loop carries it out.
    glutMainLoopEvent();
}
}  // namespace

GLTestWindow& GLTestWindow::instance() {
    static GLTestWindow* window = new GLTestWindow();  // lives until the process ends
    return *window;
}

GLTestWindow::GLTestWindow() {
    int argc = 1;
    char name[] = "tilvano_gl_tests";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    // By default freeglut ends the process when a window is closed.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_STENCIL | GLUT_DEPTH);
    glutInitWindowSize(kWidth, kHeight);
    glutInitWindowPosition(0, 0);
    m_window = glutCreateWindow("Tilvano GL tests");
    glutDisplayFunc(displayNothing);
    glutHideWindow();
    glutMainLoopEvent();
    // Has to be set before glewInit, which in turn needs the context made by glutCreateWindow
    // above.
    glewExperimental = GL_TRUE;
    const GLenum err = glewInit();
    if (err != GLEW_OK) {
        std::fprintf(stderr, "GLEW failed: %s\n", (const char*)glewGetErrorString(err));
        std::abort();
    }
    glGetError();  // GLEW may leave an error behind on some drivers
    std::atexit(closeWindow);
    // 1280 x 730 x 3 = 2,803,200 bytes. glReadPixels writes a whole frame here without knowing the
    // vector's size, so it must be sized before the first readBack.
    m_pixels.assign((size_t)kWidth * kHeight * 3, 0);
    resetState();
}

void viewWindowOfSize(int width, int height) {
    computeViewForWindow(width, height);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(view_left, view_right, view_bottom, view_top);
    // Selected again last, so that the glLoadIdentity after this call in resetState resets the
    // modelview matrix and not the projection just set.
    glMatrixMode(GL_MODELVIEW);
}

void GLTestWindow::resetState() {
    glutSetWindow(m_window);
    view_zoom = 1.0f;
    view_pan_x = view_pan_y = 0;
    viewWindowOfSize(kWidth, kHeight);
    glLoadIdentity();
    glColor3f(0, 0, 0);
    glLineWidth(1);
    glPointSize(1);
    glDisable(GL_LINE_STIPPLE);
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_POLYGON_SMOOTH);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // One glGetError call clears one error flag and several can be set, so this repeats until none
    // is left. A leftover would be blamed on the next test's drawing.
    while (glGetError() != GL_NO_ERROR) {
    }
}

void GLTestWindow::clearToWhite() {
    glClearColor(1, 1, 1, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GLTestWindow::readBack() {
    glFinish();
    // Set again because a test may have changed the read buffer or the alignment since resetState.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, m_pixels.data());
}

RGB GLTestWindow::pixel(int px, int py) const {
    if (px < 0 || py < 0 || px >= kWidth || py >= kHeight) return RGB{255, 0, 255};
    // Rows follow each other from the bottom, 1280 pixels of 3 bytes each: pixel (2, 1) starts at
    // (1 * 1280 + 2) * 3 = 3846.
    const unsigned char* p = &m_pixels[((size_t)py * kWidth + px) * 3];
    return RGB{p[0], p[1], p[2]};
}

std::vector<RGB> GLTestWindow::pixels() const {
    static_assert(sizeof(RGB) == 3, "RGB is three bytes");
    // Sized, then copied with memcpy: this file is compiled optimised
    // (CMakeLists.txt), so the sizing is one tight loop of stores, not a
    // million constructor calls, and the sanitizer's memmove, which a copy
    // of the range would call, moves a byte at a time (a third of a
    // sanitized test that grabs every frame).
    const size_t count = (size_t)kWidth * kHeight;
    std::vector<RGB> out(count);
    std::memcpy(out.data(), m_pixels.data(), count * sizeof(RGB));
    return out;
}

// Uses the view mapping as it is now, so the view must not change between the drawing and this
// call.
RGB GLTestWindow::worldPixel(float x, float y) const {
    int px, py;
    worldToPixel(x, y, &px, &py);
    return pixel(px, py);
}

int GLTestWindow::countPixels(const RGB& colour) const {
    int n = 0;
    for (size_t i = 0; i + 2 < m_pixels.size(); i += 3)
        if (m_pixels[i] == colour.r && m_pixels[i + 1] == colour.g && m_pixels[i + 2] == colour.b)
            n++;
    return n;
}

std::vector<FeedbackRecord> captureFeedback(const std::function<void()>& draw, int bufferFloats) {
    // Left uninitialised: GL writes the floats it returns, and only those
    // are read; clearing megabytes for every capture took half the time of
    // the tests that capture in loops.
    std::unique_ptr<GLfloat[]> buffer(new GLfloat[(size_t)std::max(bufferFloats, 1)]);
    // The buffer must be handed over before the switch to feedback mode; GL refuses it afterwards.
    glFeedbackBuffer(bufferFloats, GL_3D_COLOR_TEXTURE, buffer.get());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of floats written, or a negative number when they
    // didn't fit.
    const GLint used = glRenderMode(GL_RENDER);
    std::vector<FeedbackRecord> records;
    if (used < 0) {
        ADD_FAILURE() << "feedback buffer of " << bufferFloats << " floats overflowed";
        return records;
    }
    // GL_3D_COLOR_TEXTURE in RGBA mode: x, y, z, r, g, b, a, s, t, r, q.
    const int kVertexFloats = 11;
    int i = 0;
    // Reads the vertex at i and moves i on by 11 floats, past z and the last two texture
    // coordinates, which aren't kept. The world point undoes the view mapping: with an origin of
    // 100 and 50 pixels per unit, px 200 gives x = 2.
    auto readVertex = [&](FeedbackRecord& rec) {
        FeedbackVertex v;
        v.px = buffer[i];
        v.py = buffer[i + 1];
        v.x = (v.px - pixel_origin_x) / pixels_per_unit_x;
        v.y = (v.py - pixel_origin_y) / pixels_per_unit_y;
        v.r = buffer[i + 3];
        v.g = buffer[i + 4];
        v.b = buffer[i + 5];
        v.a = buffer[i + 6];
        v.s = buffer[i + 7];
        v.t = buffer[i + 8];
        i += kVertexFloats;
        rec.vertices.push_back(v);
    };
    while (i < used) {
        FeedbackRecord rec;
        rec.token = (GLenum)buffer[i++];
        switch (rec.token) {
            // These four carry a single vertex: the point itself or the raster position.
            case GL_POINT_TOKEN:
            case GL_BITMAP_TOKEN:
            case GL_DRAW_PIXEL_TOKEN:
            case GL_COPY_PIXEL_TOKEN:
                readVertex(rec);
                break;
            case GL_LINE_TOKEN:
            case GL_LINE_RESET_TOKEN:
                readVertex(rec);
                readVertex(rec);
                break;
            case GL_POLYGON_TOKEN: {
                // A polygon gives its vertex count, also as a float, ahead of its vertices.
                const int n = (int)buffer[i++];
                for (int k = 0; k < n; k++) readVertex(rec);
                break;
            }
            case GL_PASS_THROUGH_TOKEN:
                rec.passThrough = buffer[i++];
                break;
            default:
                // The length of an unknown record can't be told, so the next token can't be found;
                // the records read so far are returned. i has already moved on, hence i - 1.
                ADD_FAILURE() << "unknown feedback token " << buffer[i - 1];
                return records;
        }
        records.push_back(rec);
    }
    return records;
}

int countRecords(const std::vector<FeedbackRecord>& records, GLenum token) {
    int n = 0;
    for (const auto& r : records)
        if (r.token == token) n++;
    return n;
}

int countLines(const std::vector<FeedbackRecord>& records) {
    return countRecords(records, GL_LINE_TOKEN) + countRecords(records, GL_LINE_RESET_TOKEN);
}

// Applies the shoelace formula to each polygon; the unit square sums to 2 and gives 1. The
// absolute value is taken per polygon, so opposite windings don't cancel, and overlapping polygons
// are counted in full.
double polygonArea(const std::vector<FeedbackRecord>& records) {
    double total = 0;
    for (const auto& r : records) {
        if (r.token != GL_POLYGON_TOKEN) continue;
        double a = 0;
        const size_t n = r.vertices.size();
        for (size_t k = 0; k < n; k++) {
            const FeedbackVertex& p = r.vertices[k];
            const FeedbackVertex& q = r.vertices[(k + 1) % n];
            a += (double)p.x * q.y - (double)q.x * p.y;
        }
        total += std::fabs(a) / 2;
    }
    return total;
}

// Reports the state without putting it back, except that glGetError clears the error it returns.
void expectDrawingConventions(const char* what) {
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 0.0f) << what << ": current red after drawing";
    EXPECT_EQ(colour[1], 0.0f) << what << ": current green after drawing";
    EXPECT_EQ(colour[2], 0.0f) << what << ": current blue after drawing";
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 1.0f) << what << ": line width after drawing";
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE)) << what << ": line stipple left on";
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << what << ": blending left on";
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << what << ": texturing left on";
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << what << ": OpenGL error pending";
}

void GLTest::SetUp() {
    m_window = &GLTestWindow::instance();
    m_window->resetState();
    // Comes after resetState, which makes the window current and selects the back buffer that this
    // clears.
    m_window->clearToWhite();
}

// Drawing still queued in Mesa's rasteriser threads when the process ends
// can crash or hang the exit, so every test leaves the pipeline empty.
void GLTest::TearDown() { glFinish(); }

void DataFolderGLTest::SetUp() {
    GLTest::SetUp();
    // Kept as a string of its own, so a test's setDataFolder can't change what TearDown puts back.
    m_savedDataFolder = getDataFolder();
}

void DataFolderGLTest::TearDown() {
    setDataFolder(m_savedDataFolder.c_str());
    GLTest::TearDown();
}

}  // namespace testing_support
