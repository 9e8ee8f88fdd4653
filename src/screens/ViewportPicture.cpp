#include "screens/ViewportPicture.h"

#include <GL/glew.h>

#include <algorithm>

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
        m_valid = repeated && drawPicture(width, height, vp, draw);
        if (!m_valid) {
            draw();
            return;
        }
        m_key = key;
    }
    layDrawnBlocks();
    laidCount++;
}

bool ViewportPicture::drawPicture(int width, int height, const int vp[4],
                                  const std::function<void()>& draw) {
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
    findDrawnBlocks(width, height, vp);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    drawnCount++;
    return true;
}

void ViewportPicture::findDrawnBlocks(int width, int height, const int vp[4]) {
    m_drawn.clear();
    const int x0 = vp[0], y0 = vp[1];
    const int x1 = std::min(vp[0] + vp[2], width), y1 = std::min(vp[1] + vp[3], height);
    if (x1 <= x0 || y1 <= y0) return;
    const int w = x1 - x0, h = y1 - y0;
    std::vector<unsigned char> alpha((size_t)w * (size_t)h);
    GLint reading = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glReadPixels(x0, y0, w, h, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
    glPopClientAttrib();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)reading);
    // The alpha test passes alpha over one half: a byte of 128 or more.
    const int columns = (w + kBlock - 1) / kBlock;
    std::vector<unsigned char> used((size_t)columns);
    // The runs that reach the top of the band below, and of this band.
    std::vector<size_t> below, reaching;
    for (int by = 0; by < h; by += kBlock) {
        const int bh = std::min(kBlock, h - by);
        std::fill(used.begin(), used.end(), 0);
        for (int y = by; y < by + bh; y++) {
            const unsigned char* row = &alpha[(size_t)y * (size_t)w];
            for (int x = 0; x < w; x++)
                if (row[x] >= 128) used[(size_t)(x / kBlock)] = 1;
        }
        reaching.clear();
        for (int c = 0; c < columns;) {
            if (!used[(size_t)c]) {
                c++;
                continue;
            }
            const int first = c;
            while (c < columns && used[(size_t)c]) c++;
            const int run[4] = {x0 + first * kBlock, y0 + by, std::min(c * kBlock, w) - first * kBlock, bh};
            // A run the band below has too grows up into this band.
            size_t k = 0;
            while (k < below.size() && !(m_drawn[4 * below[k]] == run[0] && m_drawn[4 * below[k] + 2] == run[2]))
                k++;
            if (k < below.size()) {
                m_drawn[4 * below[k] + 3] += bh;
                reaching.push_back(below[k]);
            } else {
                reaching.push_back(m_drawn.size() / 4);
                m_drawn.insert(m_drawn.end(), run, run + 4);
            }
        }
        below.swap(reaching);
    }
}

void ViewportPicture::layDrawnBlocks() const {
    // Texel (x, y) on window pixel (x, y), as the whole picture lays it.
    const int picture[4] = {0, 0, m_size[0], m_size[1]};
    layPictureOnWindow(m_texture, picture, m_drawn.data(), m_drawn.size() / 4, true);
}
