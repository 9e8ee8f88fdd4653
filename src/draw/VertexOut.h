// Where a figure's vertices go: to OpenGL (GLVertexOut), or into the
// rectangle they cover (BoxVertexOut), drawn nowhere.  A figure written
// once against either gives the rectangle it covers from the very vertices
// it draws, without asking OpenGL (whose feedback mode makes Mesa's
// software renderer keep memory for good).
#pragma once

#include <GL/glew.h>

#include "geometry/BoxGrowth.h"
#include "geometry/TilePoint.h"

struct GLVertexOut {
    void begin(GLenum mode) { glBegin(mode); }
    void end() { glEnd(); }
    void colour(float r, float g, float b) { glColor3f(r, g, b); }
    void colour(const float rgb[3]) { glColor3fv(rgb); }
    void put(const TilePoint& p) { glVertex2f(p.h, p.v); }
    void put(float x, float y) { glVertex2f(x, y); }
    void lineWidth(float w) { glLineWidth(w); }
    void pointSize(float s) { glPointSize(s); }
    void stipple(bool on) {
        if (on) {
            glEnable(GL_LINE_STIPPLE);
            glLineStipple(1, 0x00FF);
        } else {
            glDisable(GL_LINE_STIPPLE);
        }
    }
};

// Grows box (x0, y0, x1, y1) by every vertex put; lines' widths and
// points' sizes are left out.  Started empty (emptyBox), it tells a figure
// that puts no vertex.
struct BoxVertexOut {
    float* box;
    void begin(GLenum) {}
    void end() {}
    void colour(float, float, float) {}
    void colour(const float*) {}
    void put(const TilePoint& p) { put(p.h, p.v); }
    void put(float x, float y) { growBox(box, x, y); }
    void lineWidth(float) {}
    void pointSize(float) {}
    void stipple(bool) {}
};
