#include "draw/StencilPolygonFill.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "geometry/MatrixAndGeomUtilities.h"

CStencilPolygonFill::CStencilPolygonFill() {
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    if (bits <= 0 || glIsEnabled(GL_STENCIL_TEST)) return;
    m_available = true;
    m_slots = std::min((int)bits, 8);
    m_bounds.resize(m_slots);
    GLboolean mask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    for (int k = 0; k < 4; k++) m_colourMask[k] = mask[k];
    glPushAttrib(GL_STENCIL_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT |
                 GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_STENCIL_TEST);
    // Whatever an earlier user left in the bits would turn the parity over.
    glStencilMask(0xff);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
}

CStencilPolygonFill::~CStencilPolygonFill() {
    if (m_available) glPopAttrib();
}

void CStencilPolygonFill::setHiddenWithin(float distance) {
    m_hiddenWithin = std::isfinite(distance) && distance > 0 ? distance : 0;
}

bool CStencilPolygonFill::keepsNearItsChord(const TilePoint* run, int n) const {
    const TilePoint& a = run[0];
    const TilePoint& b = run[n - 1];
    const double dx = (double)b.h - a.h, dy = (double)b.v - a.v;
    const double lengthSquared = dx * dx + dy * dy;
    const double limit = (double)m_hiddenWithin * m_hiddenWithin;
    for (int k = 1; k < n - 1; k++) {
        const double px = (double)run[k].h - a.h, py = (double)run[k].v - a.v;
        double t = lengthSquared > 0 ? (px * dx + py * dy) / lengthSquared : 0;
        t = std::max(0.0, std::min(1.0, t));
        const double ex = px - t * dx, ey = py - t * dy;
        if (!(ex * ex + ey * ey <= limit)) return false;
    }
    return true;
}

void CStencilPolygonFill::fill(const TilePoint* points, int count, const float rgb[3]) {
    mark(points, count, 0);
    cover(0, rgb);
}

void CStencilPolygonFill::mark(const TilePoint* points, int count, int slot) {
    if (!m_available || !points || count < 3 || slot < 0 || slot >= m_slots) return;
    float box[4];
    polygonBounds(points, count, box);
    for (float v : box)
        if (!std::isfinite(v)) return;
    if (m_marking != slot) {
        if (m_marking < 0) {
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glStencilFunc(GL_ALWAYS, 0, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, GL_INVERT);
        }
        glStencilMask(bitOf(slot));
        m_marking = slot;
    }
    // One fan from the middle to every point would be as many long thin
    // triangles as points, and a software renderer pays for each by the
    // pixel blocks it crosses.  The parity is the same for the outline cut
    // into runs of kRun sides: each run closed by its chord, fanned from its
    // own first point (small triangles, near the run), and the polygon of
    // the runs' ends fanned from the middle of the bounds (any pivot gives
    // the same parity); every chord is drawn twice and cancels.
    const int kRun = 16;
    // The runs' fans straight from the points, the first point again at the
    // end for the last run's closing side.  A run that keeps within the
    // hidden distance of its chord needs none: the pixels it would change
    // lie between the two, under the lines the caller draws.
    m_closed.assign(points, points + count);
    m_closed.push_back(points[0]);
    m_firsts.clear();
    m_counts.clear();
    for (int start = 0; start < count; start += kRun) {
        const int end = std::min(start + kRun, count);
        if (m_hiddenWithin > 0 && keepsNearItsChord(m_closed.data() + start, end - start + 1)) continue;
        m_firsts.push_back(start);
        m_counts.push_back(end - start + 1);
    }
    if (!m_firsts.empty()) {
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(2, GL_FLOAT, sizeof(TilePoint), &m_closed[0].h);
        if (glMultiDrawArrays) {
            glMultiDrawArrays(GL_TRIANGLE_FAN, m_firsts.data(), m_counts.data(), (GLsizei)m_firsts.size());
        } else {
            for (size_t k = 0; k < m_firsts.size(); k++) glDrawArrays(GL_TRIANGLE_FAN, m_firsts[k], m_counts[k]);
        }
        glPopClientAttrib();
    }
    glBegin(GL_TRIANGLE_FAN);
    glVertex2f((box[0] + box[2]) / 2, (box[1] + box[3]) / 2);
    for (int start = 0; start < count; start += kRun) glVertex2f(points[start].h, points[start].v);
    glVertex2f(points[0].h, points[0].v);
    glEnd();
    // A little beyond the bounds, so that no pixel the fan reached on the
    // bounds' own sides is left out by the rectangle's edge rule.
    const float margin = 0.02f * std::max(box[2] - box[0], box[3] - box[1]);
    std::vector<float>& bounds = m_bounds[slot];
    bounds.insert(bounds.end(), {box[0] - margin, box[1] - margin, box[2] + margin, box[3] + margin});
}

void CStencilPolygonFill::cover(int slot, const float rgb[3]) {
    if (!m_available || slot < 0 || slot >= m_slots || m_bounds[slot].empty()) return;
    const unsigned int bit = bitOf(slot);
    glColorMask(m_colourMask[0], m_colourMask[1], m_colourMask[2], m_colourMask[3]);
    glStencilMask(bit);
    glStencilFunc(GL_NOTEQUAL, 0, bit);
    glStencilOp(GL_ZERO, GL_ZERO, GL_ZERO);
    m_marking = -1;
    glColor3fv(rgb);
    // Where the rectangles overlap, the first clears the bit for the rest.
    const std::vector<float>& b = m_bounds[slot];
    glBegin(GL_QUADS);
    for (size_t k = 0; k + 3 < b.size(); k += 4) {
        glVertex2f(b[k], b[k + 1]);
        glVertex2f(b[k + 2], b[k + 1]);
        glVertex2f(b[k + 2], b[k + 3]);
        glVertex2f(b[k], b[k + 3]);
    }
    glEnd();
    m_bounds[slot].clear();
}
