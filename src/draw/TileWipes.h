// The two stencil wipes that reveal the key tile within the view rectangle
// (x0, y0)-(x1, y1) at a progress p in 0..1: the circular wipe grows a disc
// from the centre in which the poly grid appears copy by copy; the square
// wipe paints everything outside a shrinking square white.  Both end with
// the key tile textured with textures[0] (when a texture and a fill are
// there) and the tile's outline over it.  They leave the stencil test off,
// the colour black and the line width 1.
#pragma once

#include <GL/glew.h>

class CHeeschBase;

// Draws `shape` into the stencil only (value 1), then leaves the test
// passing where the stencil is 1 (inside) or is not (outside).  The
// caller switches the stencil test off when done.
template <typename Shape>
void stencilShape(Shape shape, bool inside) {
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 1);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    shape();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(inside ? GL_EQUAL : GL_NOTEQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// Segments of the circular wipe's disc.
const int kWipeDiscSegments = 20;

void drawCircularWipe(CHeeschBase* tile, float x0, float y0, float x1, float y1, float p,
                      const unsigned int textures[]);
void drawSquareWipe(CHeeschBase* tile, float x0, float y0, float x1, float y1, float p,
                    const unsigned int textures[]);
