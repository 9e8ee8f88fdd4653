// The turtle path's own drawing: the path is plane geometry, its GL lines
// belong to the drawing layer.
#include <GL/gl.h>

#include "geometry/CTurtlePath.h"

void CTurtlePath::drawLines() const {
    glBegin(GL_LINES);
    forEachDrawnSegment([](const Point& from, const Point& to) {
        glVertex2d(from.x, from.y);
        glVertex2d(to.x, to.y);
    });
    glEnd();
}
