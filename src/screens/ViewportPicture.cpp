#include "screens/ViewportPicture.h"

#include <GL/glew.h>

#include "draw/CopyPictures.h"

namespace {

bool picturesOn = true;
unsigned long drawnCount = 0, laidCount = 0;

}  // namespace

void ViewportPicture::setEnabled(bool on) { picturesOn = on; }

bool ViewportPicture::enabled() { return picturesOn; }

unsigned long ViewportPicture::picturesDrawn() { return drawnCount; }

unsigned long ViewportPicture::picturesLaid() { return laidCount; }

ViewportPicture::~ViewportPicture() {
    if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
    if (m_texture) glDeleteTextures(1, &m_texture);
}

void ViewportPicture::show(uint64_t content, const std::function<void()>& draw) {
    GLint vp[4] = {0, 0, 0, 0}, compiling = 0, framebuffer = 0, largest = 0;
    glGetIntegerv(GL_VIEWPORT, vp);
    glGetIntegerv(GL_LIST_INDEX, &compiling);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // The picture spans the window from its corner to the viewport's far
    // corner, so that the viewport maps onto it as onto the window.
    const int width = vp[0] + vp[2], height = vp[1] + vp[3];
    const bool keep = picturesOn && !compiling && framebuffer == 0 &&
                      (GLEW_VERSION_3_0 || GLEW_ARB_framebuffer_object) && vp[0] >= 0 && vp[1] >= 0 &&
                      vp[2] > 0 && vp[3] > 0 && width <= largest && height <= largest && drawsOwnPixels();
    if (!keep) {
        m_valid = false;
        m_lastKey = 0;
        draw();
        return;
    }
    GLfloat P[16], M[16], colour[4], sizes[2];
    glGetFloatv(GL_PROJECTION_MATRIX, P);
    glGetFloatv(GL_MODELVIEW_MATRIX, M);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glGetFloatv(GL_LINE_WIDTH, &sizes[0]);
    glGetFloatv(GL_POINT_SIZE, &sizes[1]);
    const GLboolean smooth[3] = {glIsEnabled(GL_LINE_SMOOTH), glIsEnabled(GL_POINT_SMOOTH),
                                 glIsEnabled(GL_LINE_STIPPLE)};
    uint64_t key = hashBytes(content, P, sizeof P);
    key = hashBytes(key, M, sizeof M);
    key = hashBytes(key, vp, sizeof vp);
    key = hashBytes(key, colour, sizeof colour);
    key = hashBytes(key, sizes, sizeof sizes);
    key = hashBytes(key, smooth, sizeof smooth);
    // Kept only once it shows the same twice in a row: while it changes
    // from frame to frame, a picture would cost a second drawing each time.
    const bool repeated = key == m_lastKey;
    m_lastKey = key;
    if (!(m_valid && key == m_key)) {
        m_valid = repeated && drawPicture(width, height, draw);
        if (!m_valid) {
            draw();
            return;
        }
        m_key = key;
    }
    const int picture[4] = {0, 0, width, height};
    layPictureOnWindow(m_texture, picture, vp, true);
    laidCount++;
}

bool ViewportPicture::drawPicture(int width, int height, const std::function<void()>& draw) {
    GLint texture = 0;
    GLfloat clear[4];
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    if (!m_framebuffer) glGenFramebuffers(1, &m_framebuffer);
    if (!m_texture || width != m_size[0] || height != m_size[1]) {
        if (!m_texture) glGenTextures(1, &m_texture);
        allocatePictureTexture(m_texture, width, height);
        m_size[0] = width;
        m_size[1] = height;
    }
    glBindTexture(GL_TEXTURE_2D, (GLuint)texture);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        return false;
    }
    // The viewport, projection and model-view stay the window's: every
    // fragment falls on the pixel it falls on in the window.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    drawColoursThenAlphaMarks(draw);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    drawnCount++;
    return true;
}
