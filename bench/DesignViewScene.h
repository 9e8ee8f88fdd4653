// The design view's frame as the program draws it, for the drawing
// benchmark and the frame comparison: a GLUT window of 1280 x 730, the view
// that the window's reshape sets up at a given zoom, a tile of a given type
// with its default, wavy or jagged edges, and one frame of the design screen
// showing the tessellation with the point tool's markers.
#pragma once

#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/freeglut.h>

#include <cstdio>
#include <memory>

#include "app/DesignScreen.h"
#include "app/DesignScreenState.h"
#include "base/ViewMapping.h"
#include "draw/TileDrawingTestHelpers.h"
#include "base/CRectF.h"
#include "tile/heesch_base.h"

namespace design_view_scene {

const int kWidth = 1280;
const int kHeight = 730;

// The edges of the key tile: as the type makes them, 600 points on one
// wave, or 600 points on about a hundred small waves.
enum TileKind { kDefaultTile = 0, kWaveTile = 1, kJaggedTile = 2 };

inline const char* tileKindName(int kind) {
    switch (kind) {
        case kWaveTile:
            return "wave600";
        case kJaggedTile:
            return "jagged600";
        default:
            return "default";
    }
}

// The guard band round the window.  GL leaves out the whole width of a wide
// line or a large point whose centre lies outside the clip volume, so a
// drawing of the copies line by line loses the lines that run just outside
// the window where they would reach into it, and a drawing from pictures
// does not.  With the band, the clip volume is twice the window's width and
// height about its centre (the viewport reaches half the window past each
// side), and the copies are numbered for the window grown by kGuardPixels,
// wider than half the widest line or marker the design view draws: every
// line that reaches into the window is drawn, however the copies are drawn.
// The projection's rows are the window's own halved, a power of two, so
// every vertex lands on the very window position it lands on without the
// band, bit for bit.  The benchmarks draw as the program does, without it.
const int kGuardPixels = 16;

// Whether the views set up from now on have the guard band: off unless set.
inline bool& viewGuarded() {
    static bool guarded = false;
    return guarded;
}

// With the guard band the window is also a pixel larger on every side than
// the view, which is moved by that whole pixel: the frame comparison then
// sees the colours just past the view's border, so that a line moved by a
// pixel along the border is judged as it is elsewhere.
const int kFrameMargin = 1;
inline int windowMargin() { return viewGuarded() ? kFrameMargin : 0; }

inline void displayNothing() {}

// The window every frame is drawn in; 0 when GLUT or GLEW failed.
inline int openWindow(const char* title) {
    int glutArgc = 1;
    char name[] = "design_view";
    char* glutArgv[] = {name, nullptr};
    glutInit(&glutArgc, glutArgv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_STENCIL | GLUT_DEPTH);
    glutInitWindowSize(kWidth + 2 * windowMargin(), kHeight + 2 * windowMargin());
    glutInitWindowPosition(0, 0);
    const int window = glutCreateWindow(title);
    glutDisplayFunc(displayNothing);
    glutMainLoopEvent();
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        std::fprintf(stderr, "GLEW could not be initialised\n");
        glutDestroyWindow(window);
        return 0;
    }
    glGetError();
    return window;
}

// The world rectangle the window shows, grown by `pixels` on every side.
inline CRectF grownViewRect(int pixels) {
    const float gx = pixels * (view_right - view_left) / kWidth;
    const float gy = pixels * (view_top - view_bottom) / kHeight;
    return CRectF(view_left - gx, view_top + gy, view_right + gx, view_bottom - gy);
}

// What the window's reshape does for the size and the zoom (with the guard
// band when viewGuarded()).
inline void setView(float zoom) {
    view_zoom = zoom;
    view_pan_x = view_pan_y = 0;
    computeViewForWindow(kWidth, kHeight);
    glClearColor(1, 1, 1, 0);
    glColor3f(0, 0, 0);
    glPointSize(4);
    const int m = windowMargin();
    glViewport(m, m, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(view_left, view_right, view_bottom, view_top);
    if (viewGuarded()) {
        GLfloat P[16];
        glGetFloatv(GL_PROJECTION_MATRIX, P);
        for (int column = 0; column < 4; column++) {
            P[4 * column] *= 0.5f;
            P[4 * column + 1] *= 0.5f;
        }
        glLoadMatrixf(P);
        glViewport(m - kWidth / 2, m - kHeight / 2, 2 * kWidth, 2 * kHeight);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

inline std::unique_ptr<CHeeschBase> makeTile(int code, int kind) {
    std::unique_ptr<CHeeschBase> tile = tile_drawing_test::makeTile(code);
    if (!tile) return tile;
    if (kind == kWaveTile) tile_drawing_test::makeWavyEdges(*tile, MAX_POINTS, 0.05f);
    if (kind == kJaggedTile) tile_drawing_test::makeWavyEdges(*tile, MAX_POINTS, 0.01f, 100);
    return tile;
}

// Points drawn by the key tile's markers and by each copy's outline.
inline int displayPointCount(const CHeeschBase& tile) {
    int n = 0;
    for (int e = 0; e < tile.m_displayTile.numberEdges; e++)
        n += tile.m_displayTile.edgePointCount[e];
    return n;
}

// Makes the tile the design screen's, with the tessellation and the markers
// of the point tool shown.
inline void showInDesignView(CHeeschBase* tile) {
    current_tile = tile;
    show_tessellation = true;
    tool_mode = kSharpPointToolMode;
    tile->m_growthShown = -1.0f;
}

// One frame of the design screen as the display callback draws it, finished.
inline void drawFrame() {
    glClear(GL_COLOR_BUFFER_BIT);
    // Texts are placed in the window's own view; with the guard band the
    // copies are numbered for the window grown by kGuardPixels, so that
    // those just outside whose lines reach into it are drawn.
    const CRectF view(view_left, view_top, view_right, view_bottom);
    drawDesignScreen(true, view, grownViewRect(viewGuarded() ? kGuardPixels : 0));
    glFinish();
}

}  // namespace design_view_scene
