/*
 * Clips by writing 1 into the stencil where the fill list draws and then passing only pixels that
 * hold 1. The destructor draws the same list again to write zeros, so the placement must be the
 * same at both ends of the scope. A clip made inside another finds the stencil test on and does
 * nothing.
 */
#include "draw/FillStencilClip.h"

#include <GL/glew.h>

bool fillClipTakesEffect() {
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    return bits > 0 && !glIsEnabled(GL_STENCIL_TEST);
}

FillStencilClip::FillStencilClip(unsigned int fillList) : m_list(fillList) {
    if (!m_list || !fillClipTakesEffect()) {
        // A zero list tells the destructor that nothing was pushed or drawn.
        m_list = 0;
        return;
    }
    glPushAttrib(GL_STENCIL_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_POLYGON_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xff);
    writeShape(GL_REPLACE);
    glStencilFunc(GL_EQUAL, 1, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

FillStencilClip::~FillStencilClip() {
    if (!m_list) return;
    // Must come before the pop, which switches the stencil test off again.
    writeShape(GL_ZERO);
    glPopAttrib();
}

void FillStencilClip::writeShape(unsigned int op) const {
    GLboolean mask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    GLint polygonMode[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    const GLboolean textured = glIsEnabled(GL_TEXTURE_2D);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glStencilFunc(GL_ALWAYS, 1, 0xff);
    // The same operation for all three outcomes marks the shape even where the depth test fails.
    glStencilOp((GLenum)op, (GLenum)op, (GLenum)op);
    glCallList(m_list);
    glPolygonMode(GL_FRONT, (GLenum)polygonMode[0]);
    glPolygonMode(GL_BACK, (GLenum)polygonMode[1]);
    if (textured) glEnable(GL_TEXTURE_2D);
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
}

void clearFillClipStencil() {
    if (!fillClipTakesEffect()) return;
    glPushAttrib(GL_STENCIL_BUFFER_BIT);
    // glClear obeys the stencil mask, so all eight low bits are opened first.
    glStencilMask(0xff);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glPopAttrib();
}
