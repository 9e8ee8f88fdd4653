/*
 * Shifts point lists onto a rectangle's centre and draws rectangles in OpenGL's immediate mode.
 */
#include "base/CRectF.h"

#include <GL/gl.h>

void CRectF::centerPoints(float* points, int count) const {
    if (!points || count < 1) return;
    // Both bounds start at the first point, so no later point can pass the minimum and the maximum
    // at once.
    float minX = points[0], maxX = points[0];
    float minY = points[1], maxY = points[1];
    for (int i = 0; i < count; i++) {
        const float x = points[2 * i], y = points[2 * i + 1];
        if (x < minX)
            minX = x;
        else if (x > maxX)
            maxX = x;
        if (y < minY)
            minY = y;
        else if (y > maxY)
            maxY = y;
    }
    float cx, cy;
    getCenter(&cx, &cy);
    // Points spanning 2 to 6 have their middle at 4; a centre of 10 gives dx = 6.
    const float dx = cx - (minX + maxX) / 2;
    const float dy = cy - (minY + maxY) / 2;
    for (int i = 0; i < count; i++) {
        points[2 * i] += dx;
        points[2 * i + 1] += dy;
    }
}

void drawRectF(const CRectF& rect, bool filled) {
    glBegin(filled ? GL_QUADS : GL_LINE_LOOP);
    glVertex2f(rect.left, rect.bottom);
    glVertex2f(rect.right, rect.bottom);
    glVertex2f(rect.right, rect.top);
    glVertex2f(rect.left, rect.top);
    glEnd();
}
