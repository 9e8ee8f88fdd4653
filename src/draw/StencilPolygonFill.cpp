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
    m_corners.resize(m_slots);
    GLboolean mask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    for (int k = 0; k < 4; k++) m_colourMask[k] = mask[k];
    glPushAttrib(GL_STENCIL_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT);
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

namespace {

// Whether the n points from run[0] and the point b all lie within `within`
// of the chord from run[0] to b.
bool keepsNearItsChord(const TilePoint* run, int n, const TilePoint& b, float within) {
    const TilePoint& a = run[0];
    const double dx = (double)b.h - a.h, dy = (double)b.v - a.v;
    const double lengthSquared = dx * dx + dy * dy;
    const double limit = (double)within * within;
    for (int k = 1; k < n; k++) {
        const double px = (double)run[k].h - a.h, py = (double)run[k].v - a.v;
        double t = lengthSquared > 0 ? (px * dx + py * dy) / lengthSquared : 0;
        t = std::max(0.0, std::min(1.0, t));
        const double ex = px - t * dx, ey = py - t * dy;
        if (!(ex * ex + ey * ey <= limit)) return false;
    }
    return true;
}

}  // namespace

void appendEvenOddTriangles(const TilePoint* points, int count, float hiddenWithin,
                            std::vector<TilePoint>& out) {
    if (!points || count < 3) return;
    float box[4];
    polygonBounds(points, count, box);
    // One fan from the middle to every point would be as many long thin
    // triangles as points, and a software renderer pays for each by the
    // pixel blocks it crosses.  The parity is the same for the outline cut
    // into runs of kRun sides: each run closed by its chord and fanned from
    // its own first point (small triangles, near the run), and the polygon
    // of the runs' ends, cut the same way in its turn until it is short,
    // fanned from the middle of the bounds (any pivot gives the same
    // parity); every chord is drawn twice and cancels.
    //
    // A run of the outline itself that keeps within the hidden distance of
    // its chord needs no fan: the pixels it would change lie between the
    // two, under the lines the caller draws.
    const int kRun = 16;
    auto triangle = [&out](const TilePoint& a, const TilePoint& b, const TilePoint& c) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
    };
    std::vector<TilePoint> chain(points, points + count), ends;
    for (bool outline = true; (int)chain.size() > kRun; outline = false) {
        const int n = (int)chain.size();
        ends.clear();
        for (int start = 0; start < n; start += kRun) {
            const int end = std::min(start + kRun, n);
            const TilePoint& last = chain[end % n];
            ends.push_back(chain[start]);
            if (outline && hiddenWithin > 0 &&
                keepsNearItsChord(&chain[start], end - start, last, hiddenWithin))
                continue;
            for (int k = start + 1; k < end; k++)
                triangle(chain[start], chain[k], k + 1 < end ? chain[k + 1] : last);
        }
        chain.swap(ends);
    }
    const TilePoint middle{(box[0] + box[2]) / 2, (box[1] + box[3]) / 2};
    const int n = (int)chain.size();
    for (int k = 0; k < n; k++) triangle(middle, chain[k], chain[(k + 1) % n]);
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
    // Every fan goes in as separate triangles, so that the slot's outlines
    // are drawn with one call: a call costs a software renderer more than a
    // hundred small triangles.
    appendEvenOddTriangles(points, count, m_hiddenWithin, m_corners[slot]);
    // A little beyond the bounds, so that no pixel the fan reached on the
    // bounds' own sides is left out by the rectangle's edge rule.
    const float margin = 0.02f * std::max(box[2] - box[0], box[3] - box[1]);
    std::vector<float>& bounds = m_bounds[slot];
    bounds.insert(bounds.end(), {box[0] - margin, box[1] - margin, box[2] + margin, box[3] + margin});
}

void CStencilPolygonFill::cover(int slot, const float rgb[3]) {
    if (!m_available || slot < 0 || slot >= m_slots || m_bounds[slot].empty()) return;
    const unsigned int bit = bitOf(slot);
    glStencilMask(bit);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 0, bit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INVERT);
    const std::vector<TilePoint>& corners = m_corners[slot];
    if (!corners.empty()) {
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(2, GL_FLOAT, sizeof(TilePoint), &corners[0].h);
        glDrawArrays(GL_TRIANGLES, 0, (GLsizei)corners.size());
        glPopClientAttrib();
    }
    glColorMask(m_colourMask[0], m_colourMask[1], m_colourMask[2], m_colourMask[3]);
    glStencilFunc(GL_NOTEQUAL, 0, bit);
    glStencilOp(GL_ZERO, GL_ZERO, GL_ZERO);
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
    m_corners[slot].clear();
}
