/*
 * Draws rectangles, markers, polygon fills and table grids straight into the current OpenGL
 * context. The rectangle functions set a colour and pass their corners to drawRectQuad or
 * drawRectLoop, which hold the corner order. Nothing is kept between calls except OpenGL's own
 * state, so a function that changes the colour, the line width or blending sets black, width 1 or
 * blending off again before it returns.
 */
#include "draw/DrawShapes.h"

#include <GL/glew.h>

#include <cstdio>
#include <exception>

#include "draw/CTileTriangulation.h"

void drawRectQuad(float x0, float y0, float x1, float y1) {
    glBegin(GL_QUADS);
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
    glEnd();
}

void drawRectLoop(float x0, float y0, float x1, float y1) {
    glBegin(GL_LINE_LOOP);
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
    glEnd();
}

void drawFilledRect(float x0, float y0, float x1, float y1, const float rgb[3]) {
    glColor3f(rgb[0], rgb[1], rgb[2]);
    // Swapping y0 and y1 starts the quad at (x0, y1) and reverses its winding against drawRectQuad
    // on the same values, which matters when face culling is on.
    drawRectQuad(x0, y1, x1, y0);
    glColor3f(0, 0, 0);
}

void drawRectOutline(float x0, float y0, float x1, float y1, const float rgb[3]) {
    glColor3f(rgb[0], rgb[1], rgb[2]);
    drawRectLoop(x0, y1, x1, y0);
    glColor3f(0, 0, 0);
}

void drawCrossedRect(float x0, float y0, float x1, float y1, const float rgb[3]) {
    glColor3f(rgb[0], rgb[1], rgb[2]);
    drawRectLoop(x0, y1, x1, y0);
    glBegin(GL_LINES);
    glVertex2f(x0, y1);
    glVertex2f(x1, y0);
    glVertex2f(x0, y0);
    glVertex2f(x1, y1);
    glEnd();
    glColor3f(0, 0, 0);
}

void drawRectOutlineBlack(const float rect[4]) {
    glColor3f(0, 0, 0);
    drawRectLoop(rect[0], rect[1], rect[2], rect[3]);
}

void drawTranslucentRect(const float rect[4], const float rgba[4]) {
    // Only the enable bit is switched here; the result depends on the blend function already set.
    glEnable(GL_BLEND);
    glColor4f(rgba[0], rgba[1], rgba[2], rgba[3]);
    drawRectQuad(rect[0], rect[1], rect[2], rect[3]);
    glDisable(GL_BLEND);
    glColor4f(0, 0, 0, 1);
}

void drawCross(float x, float y, float s) {
    glBegin(GL_LINES);
    glVertex2f(x - s, y);
    glVertex2f(x + s, y);
    glVertex2f(x, y - s);
    glVertex2f(x, y + s);
    glEnd();
}

void diamondPoints(float x, float y, float w, float h, TilePoint out[4]) {
    out[0] = TilePoint{x - w, y};
    out[1] = TilePoint{x, y - h};
    out[2] = TilePoint{x + w, y};
    out[3] = TilePoint{x, y + h};
}

void drawDiamond(float x, float y, float w, float h) {
    TilePoint corners[4];
    // Fill and outline share one set of corners, so their edges coincide.
    diamondPoints(x, y, w, h, corners);
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    for (const TilePoint& c : corners) glVertex2f(c.h, c.v);
    glEnd();
    glColor3f(0, 0, 0);
    glBegin(GL_LINE_LOOP);
    for (const TilePoint& c : corners) glVertex2f(c.h, c.v);
    glEnd();
}

void drawSquareMarker(float x, float y, float s, bool white) {
    if (white)
        glColor3f(1, 1, 1);
    else
        glColor3f(0, 0, 0);
    drawRectQuad(x - s, y - s, x + s, y + s);
    glColor3f(0, 0, 0);
    drawRectLoop(x - s, y - s, x + s, y + s);
}

void fillPolygon(int count, const TilePoint* points, const float rgb[3]) {
    glColor3f(rgb[0], rgb[1], rgb[2]);
    glBegin(GL_POLYGON);
    for (int i = 0; i < count; i++) glVertex2f(points[i].h, points[i].v);
    glEnd();
    glColor3f(0, 0, 0);
}

void fillPolygonTriangulated(int count, const TilePoint* points, const float rgb[3]) {
    // Construction and drawing both sit in the try block, so a std::exception from either is
    // printed and does not reach the caller.
    try {
        CTileTriangulation triangulation(points, count);
        triangulation.drawFilled(rgb);
    } catch (const std::exception& e) {
        std::printf("An exception occurred. %s\n", e.what());
    }
    glColor3f(0, 0, 0);
}

void drawTableGrid(const float* x, const float* y, int nc, int nr, const float rgb[3],
                   float lineWidth) {
    // OpenGL rejects a line width change between glBegin and glEnd, so it comes first.
    glLineWidth(lineWidth);
    glColor3f(rgb[0], rgb[1], rgb[2]);
    glBegin(GL_LINES);
    // The bounds are inclusive: x needs nc + 1 entries and y needs nr + 1. With nc = 2 and nr = 3
    // this gives 4 row lines and 3 column lines.
    for (int i = 0; i <= nr; i++) {
        glVertex2f(x[0], y[i]);
        glVertex2f(x[nc], y[i]);
    }
    for (int i = 0; i <= nc; i++) {
        glVertex2f(x[i], y[0]);
        glVertex2f(x[i], y[nr]);
    }
    glEnd();
    glColor3f(0, 0, 0);
    glLineWidth(1);
}
