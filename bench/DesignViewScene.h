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

inline void displayNothing() {}

// The window every frame is drawn in; 0 when GLUT or GLEW failed.
inline int openWindow(const char* title) {
    int glutArgc = 1;
    char name[] = "design_view";
    char* glutArgv[] = {name, nullptr};
    glutInit(&glutArgc, glutArgv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_STENCIL | GLUT_DEPTH);
    glutInitWindowSize(kWidth, kHeight);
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

// What the window's reshape does for the size and the zoom.
inline void setView(float zoom) {
    view_zoom = zoom;
    view_pan_x = view_pan_y = 0;
    computeViewForWindow(kWidth, kHeight);
    glClearColor(1, 1, 1, 0);
    glColor3f(0, 0, 0);
    glPointSize(4);
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(view_left, view_right, view_bottom, view_top);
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
    const CRectF view(view_left, view_top, view_right, view_bottom);
    drawDesignScreen(true, view, view);
    glFinish();
}

}  // namespace design_view_scene
