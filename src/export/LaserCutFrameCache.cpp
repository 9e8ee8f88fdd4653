/*
 * Draws one frame of the cutting animation on top of a texture copy of what earlier frames left
 * unchanged. drawFrame checks with matches whether the copy still fits, then either draws it or
 * starts again from the background. It adds the edges finished since, copies the back buffer again
 * if the count changed, and hands the rest to drawLaserCutProgressAfter. The GL context must be
 * current whenever a frame is drawn or the texture is released.
 */
#include "export/LaserCutFrameCache.h"

#include <GL/glew.h>

#include "export/CLaserCutAnimation.h"
#include "export/LaserCutProgress.h"

// The picture goes with the GL context: a cache that lives as long as the
// program does not free it at exit, when the context may be gone.
CLaserCutFrameCache::~CLaserCutFrameCache() = default;

// The sizes go to zero with the name, so the next takePicture allocates new storage. Calling it
// twice does no harm.
void CLaserCutFrameCache::release() {
    if (m_texture) {
        GLuint name = m_texture;
        glDeleteTextures(1, &name);
    }
    m_texture = 0;
    m_textureWidth = m_textureHeight = 0;
    m_valid = false;
}

bool CLaserCutFrameCache::matches(const CLaserCutAnimation* animation, const int viewport[4],
                                  const float view[4], int cut) const {
    // A picture with fewer edges than now cut is still usable, as the missing ones can be drawn
    // over it. One with more is not, because an edge cannot be taken out of it.
    if (!m_valid || !m_texture || animation != m_animation || cut < m_cachedCut) return false;
    for (int i = 0; i < 4; i++)
        if (viewport[i] != m_viewport[i] || view[i] != m_view[i]) return false;
    return true;
}

void CLaserCutFrameCache::drawPicture() const {
    const int w = m_viewport[2], h = m_viewport[3];
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // One unit is one pixel here, so the picture lands on the same pixels it was copied from.
    glOrtho(0, w, 0, h, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // The texture may be larger than the window: with 1000 texels across and a window of 800, s is
    // 0.8 and the unused part stays out of sight.
    const float s = (float)w / m_textureWidth, t = (float)h / m_textureHeight;
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(s, 0);
    glVertex2f((float)w, 0);
    glTexCoord2f(s, t);
    glVertex2f((float)w, (float)h);
    glTexCoord2f(0, t);
    glVertex2f(0, (float)h);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

void CLaserCutFrameCache::takePicture() {
    const int w = m_viewport[2], h = m_viewport[3];
    glPushAttrib(GL_TEXTURE_BIT);
    // Storage is replaced only when it is too small in either direction, so shrinking the window
    // keeps the larger texture.
    if (!m_texture || m_textureWidth < w || m_textureHeight < h) {
        if (!m_texture) {
            GLuint name = 0;
            glGenTextures(1, &name);
            m_texture = name;
        }
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // There are no mipmap levels, and GL's default minifying filter would need them for the
        // texture to be complete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        m_textureWidth = w;
        m_textureHeight = h;
    }
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glReadBuffer(GL_BACK);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_viewport[0], m_viewport[1], w, h);
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopAttrib();
}

void CLaserCutFrameCache::drawFrame(CLaserCutAnimation* animation, const float home[2],
                                    bool paused, float left, float bottom, float right, float top,
                                    CDrawTool* laser, const std::function<void()>& drawBackground) {
    if (!animation) return;
    int viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const float view[4] = {left, bottom, right, top};
    const int cut = laserEdgesCut(*animation, false);
    if (matches(animation, viewport, view, cut)) {
        drawPicture();
    } else {
        if (drawBackground) drawBackground();
        m_valid = false;
        m_cachedCut = 0;
    }
    const int shown = m_valid ? m_cachedCut : 0;
    drawCutLaserEdges(*animation, shown, cut, false);
    // With 40 edges in the picture and 41 now cut, only edge 40 (counted from 0) was drawn above,
    // and the new picture holds 41. With an empty viewport no picture is taken and m_valid stays
    // false, so the next frame starts from the background.
    if (!m_valid || cut != m_cachedCut) {
        m_animation = animation;
        for (int i = 0; i < 4; i++) m_viewport[i] = viewport[i], m_view[i] = view[i];
        m_cachedCut = cut;
        if (viewport[2] > 0 && viewport[3] > 0) {
            takePicture();
            m_valid = true;
        }
    }
    drawLaserCutProgressAfter(animation, home, paused, left, bottom, laser, false, cut);
}
