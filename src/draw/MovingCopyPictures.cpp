#include "draw/MovingCopyPictures.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "draw/CopyPictures.h"

namespace {

bool g_enabled = true;
bool g_partsLaid = true;
bool g_trimming = true;
bool g_polygons = true;

// Two pictures' 2 x 2 parts agree when no point of the copy lands more than
// this many pixels apart under them.
const double kSameLinearPixels = 1.0 / 64;

bool anyEnabled(std::initializer_list<GLenum> caps) {
    for (GLenum cap : caps)
        if (glIsEnabled(cap)) return true;
    return false;
}

}  // namespace

void MovingCopyPictures::setEnabled(bool on) { g_enabled = on; }
bool MovingCopyPictures::enabled() { return g_enabled; }
void MovingCopyPictures::setPartsLaid(bool on) { g_partsLaid = on; }
void MovingCopyPictures::setTrimming(bool on) { g_trimming = on; }
void MovingCopyPictures::setPolygonsLaid(bool on) { g_polygons = on; }

bool MovingCopyPictures::begin(bool layLater) {
    m_walking = false;
    m_planning = false;
    m_surveying = false;
    m_groupCount = 0;
    m_layLater = layLater;
    m_kept.clear();
    m_texelEdges.clear();
    // Room for every group a walk tells apart: the points handed out stay
    // where they are until the next walk.
    m_texelEdges.reserve(kMaxPictures);
    m_used = 0;
    m_shelf[0] = m_shelf[1] = m_shelf[2] = 0;
    if (!g_enabled) return false;
    if (!GLEW_VERSION_3_0 && !GLEW_ARB_framebuffer_object) return false;
    GLint compiling = 0, renderMode = GL_RENDER, polygonMode[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_LIST_INDEX, &compiling);
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    if (compiling || renderMode != GL_RENDER || polygonMode[0] != GL_FILL ||
        polygonMode[1] != GL_FILL)
        return false;
    if (anyEnabled({GL_BLEND, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_ALPHA_TEST, GL_COLOR_LOGIC_OP,
                    GL_POLYGON_SMOOTH, GL_POLYGON_STIPPLE, GL_LINE_STIPPLE, GL_TEXTURE_GEN_S,
                    GL_TEXTURE_GEN_T}))
        return false;
    // A 2D orthographic projection: window x and y from eye x and y alone.
    const GLfloat* P = m_projection;
    glGetFloatv(GL_PROJECTION_MATRIX, m_projection);
    glGetIntegerv(GL_VIEWPORT, m_viewport);
    if (P[1] != 0 || P[4] != 0 || P[8] != 0 || P[9] != 0 || P[3] != 0 || P[7] != 0 ||
        P[11] != 0 || P[15] != 1 || P[0] == 0 || P[5] == 0)
        return false;
    orthographicPixelMapping(P, m_viewport, m_map);
    m_walking = true;
    return true;
}

void MovingCopyPictures::setPlanning(bool on) {
    m_planning = on;
    if (!on) leavePictures();
}

void MovingCopyPictures::setSurveying(bool on) {
    if (on) {
        m_surveying = true;
        m_groupCount = 0;
        return;
    }
    m_surveying = false;
    // A group's copies at few places get a picture at each place.
    for (int i = 0; i < m_groupCount; i++) {
        Group& g = m_groups[i];
        g.exact = g.places <= kExactPhases && g.places * kCopiesPerExactPicture <= g.copies;
    }
}

void MovingCopyPictures::end() {
    layKept();
    leavePictures();
    m_walking = false;
    m_planning = false;
    m_surveying = false;
    m_groupCount = 0;
}

bool MovingCopyPictures::sameLinear(uint64_t content, const float* linear, float reach,
                                    uint64_t otherContent, const float* otherLinear,
                                    float otherReach) const {
    if (content != otherContent) return false;
    const double scale = std::max(std::fabs(m_map[0]), std::fabs(m_map[2]));
    double apart = 0;
    for (int k = 0; k < 4; k++) apart += std::fabs(linear[k] - otherLinear[k]);
    return apart * std::max(reach, otherReach) * scale <= kSameLinearPixels;
}

namespace {

// How far apart two places within a pixel lie along one axis, across the
// pixel's edge too.
double phaseApart(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 1 - d);
}

}  // namespace

MovingCopyPictures::Group* MovingCopyPictures::findGroup(uint64_t content, const float* m,
                                                         float reach) {
    const float linear[4] = {m[0], m[1], m[4], m[5]};
    for (int i = 0; i < m_groupCount; i++) {
        Group& g = m_groups[i];
        if (sameLinear(content, linear, reach, g.content, g.linear, g.reach)) return &g;
    }
    return nullptr;
}

void MovingCopyPictures::survey(uint64_t content, const float* m, float reach, double fx, double fy) {
    Group* g = findGroup(content, m, reach);
    if (!g) {
        if (m_groupCount >= kMaxGroups) return;
        g = &m_groups[m_groupCount++];
        *g = Group();
        g->content = content;
        g->linear[0] = m[0], g->linear[1] = m[1], g->linear[2] = m[4], g->linear[3] = m[5];
    }
    g->reach = std::max(g->reach, reach);
    g->copies++;
    if (g->places > kExactPhases) return;
    for (int i = 0; i < g->places; i++)
        if (phaseApart(g->place[i][0], fx) <= kSamePhase && phaseApart(g->place[i][1], fy) <= kSamePhase)
            return;
    if (g->places == kExactPhases) {
        g->places++;
        return;
    }
    g->place[g->places][0] = fx, g->place[g->places][1] = fy;
    g->places++;
}

MovingCopyPictures::Picture* MovingCopyPictures::find(uint64_t content, const float* m,
                                                      float reach, int scale, bool exact, int bins,
                                                      const int phase[2], const double place[2]) {
    const float linear[4] = {m[0], m[1], m[4], m[5]};
    for (int i = 0; i < m_used; i++) {
        Picture& p = m_pictures[i];
        if (p.scale != scale || p.exact != exact) continue;
        if (scale > 1) {
            // Laid wherever its copies fall.
        } else if (exact) {
            const double fx = p.origin[0] - std::floor(p.origin[0]);
            const double fy = p.origin[1] - std::floor(p.origin[1]);
            if (phaseApart(fx, place[0]) > kSamePhase || phaseApart(fy, place[1]) > kSamePhase)
                continue;
        } else if (p.bins != bins || p.phase[0] != phase[0] || p.phase[1] != phase[1]) {
            continue;
        }
        if (sameLinear(content, linear, reach, p.content, p.linear, p.reach)) return &p;
    }
    return nullptr;
}

bool MovingCopyPictures::lay(uint64_t content, const TilePoint* points, int count,
                             int marginPixels, const std::function<void()>& drawCopy) {
    return layTextured(content, points, count, marginPixels, drawCopy, 0, nullptr);
}

bool MovingCopyPictures::layParts(uint64_t content, const TilePoint* points, int count,
                                  int marginPixels, const float (*parts)[4], int partCount,
                                  int partMarginPixels, const std::function<void()>& drawCopy) {
    return layPicture(content, points, count, marginPixels, drawCopy, 0, nullptr, 1, parts, partCount,
                      partMarginPixels);
}

bool MovingCopyPictures::layTextured(uint64_t content, const TilePoint* points, int count,
                                     int marginPixels, const std::function<void()>& drawCopy,
                                     unsigned int texture, const float st[6],
                                     const TilePoint* within, int withinCount) {
    return layPicture(content, points, count, marginPixels, drawCopy, texture, st, 1, nullptr, 0, 0,
                      within, withinCount);
}

bool MovingCopyPictures::layFine(uint64_t content, const TilePoint* points, int count,
                                 int marginPixels, const std::function<void(int scale)>& draw) {
    int scale = kFineScale;
    if (points && count > 0) {
        GLfloat M[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, M);
        double lo[2], hi[2];
        pictureBounds(M, points, count, marginPixels, lo, hi);
        // As fine as the side allows: a picture of two texels a pixel still
        // lands every copy at its very place, and its copies share it
        // wherever they fall within a pixel, where pictures of one texel a
        // pixel need one for every sub-pixel bin and cost more than the
        // copies they lay.
        while (scale > 1 && ((hi[0] - lo[0]) * scale > kMaxFineSide || (hi[1] - lo[1]) * scale > kMaxFineSide))
            scale /= 2;
    }
    return layPicture(content, points, count, marginPixels, [&] { draw(scale); }, 0, nullptr, scale);
}

void MovingCopyPictures::pictureBounds(const float* M, const TilePoint* points, int count,
                                       int marginPixels, double lo[2], double hi[2]) const {
    const double a = m_map[0], b = m_map[1], c = m_map[2], d = m_map[3];
    lo[0] = lo[1] = 1e30;
    hi[0] = hi[1] = -1e30;
    for (int i = 0; i < count; i++) {
        const double x = points[i].h, y = points[i].v;
        const double px = a * (M[0] * x + M[4] * y + M[12]) + b;
        const double py = c * (M[1] * x + M[5] * y + M[13]) + d;
        lo[0] = std::min(lo[0], px), hi[0] = std::max(hi[0], px);
        lo[1] = std::min(lo[1], py), hi[1] = std::max(hi[1], py);
    }
    for (int k = 0; k < 2; k++) {
        lo[k] = std::floor(lo[k]) - marginPixels;
        hi[k] = std::ceil(hi[k]) + marginPixels;
    }
}

bool MovingCopyPictures::layPicture(uint64_t content, const TilePoint* points, int count,
                                    int marginPixels, const std::function<void()>& drawCopy,
                                    unsigned int texture, const float st[6], int scale,
                                    const float (*parts)[4], int partCount, int partMarginPixels,
                                    const TilePoint* within, int withinCount) {
    if (!m_walking) return false;
    // A copy refused is drawn by the caller at once: the copies kept before
    // it are laid first, so that it covers them as it would.
    auto refuse = [this] {
        layKept();
        return false;
    };
    if (!points || count < 1) return refuse();
    GLfloat M[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, M);
    if (M[3] != 0 || M[7] != 0 || M[11] != 0 || M[15] != 1) return refuse();
    // The depth range clips a copy turned over in space: such a copy is
    // drawn as it is, clipped where the drawing clips it.
    float reach = 0;
    for (int i = 0; i < count; i++) {
        const float x = points[i].h, y = points[i].v;
        const float z = m_projection[10] * (M[2] * x + M[6] * y + M[14]) + m_projection[14];
        if (!(std::fabs(z) < 0.999f)) return refuse();
        reach = std::max(reach, std::hypot(x, y));
    }
    const double a = m_map[0], b = m_map[1], c = m_map[2], d = m_map[3];
    const double ox = a * M[12] + b, oy = c * M[13] + d;
    const double place[2] = {ox - std::floor(ox), oy - std::floor(oy)};
    if (m_surveying) {
        survey(content, M, reach, place[0], place[1]);
        return true;
    }
    const Group* group = scale > 1 ? nullptr : findGroup(content, M, reach);
    const bool exact = group && group->exact;
    const int bins = group ? kSurveyedPhases : kPhases;
    const int phase[2] = {std::min(bins - 1, (int)(place[0] * bins)),
                          std::min(bins - 1, (int)(place[1] * bins))};
    Picture* p = find(content, M, reach, scale, exact, bins, phase, place);
    if (!p) {
        if (m_used >= kMaxPictures) return refuse();
        p = &m_pictures[m_used];
        // Drawn at the copy's own place, or with its origin in the middle
        // of its bin.
        GLfloat at[16];
        std::copy(M, M + 16, at);
        if (!exact && scale == 1) {
            at[12] = (GLfloat)(M[12] + (std::floor(ox) + (phase[0] + 0.5) / bins - ox) / a);
            at[13] = (GLfloat)(M[13] + (std::floor(oy) + (phase[1] + 0.5) / bins - oy) / c);
        }
        glPushMatrix();
        glLoadMatrixf(at);
        const bool drawn = draw(*p, at, points, count, marginPixels, drawCopy, scale);
        glPopMatrix();
        if (!drawn) return refuse();
        measureParts(*p, at, texture ? nullptr : parts, partCount, partMarginPixels);
        measureLaidPolygon(*p, at, within, withinCount);
        // A plain picture of a walk that lays later is laid only where its
        // texels were drawn, measured once the walk's pictures are marked.
        p->trimmed = g_trimming && m_layLater && !texture && scale == 1;
        p->measured = false;
        p->content = content;
        p->reach = reach;
        p->phase[0] = phase[0], p->phase[1] = phase[1];
        p->bins = bins;
        p->exact = exact;
        m_used++;
    }
    if (m_planning) return true;
    // Moved by whole pixels, every pixel shows exactly one texel of the
    // picture, and the copy lands within half a bin of its place; a finer
    // picture is moved to where the copy falls.
    const double dx = scale > 1 ? ox - p->origin[0] : std::round(ox - p->origin[0]);
    const double dy = scale > 1 ? oy - p->origin[1] : std::round(oy - p->origin[1]);
    const double x0 = p->corner[0] + dx, y0 = p->corner[1] + dy;
    const double x1 = x0 + (double)p->size[0] / scale, y1 = y0 + (double)p->size[1] / scale;
    const float ex0 = (float)((x0 - b) / a), ex1 = (float)((x1 - b) / a);
    const float ey0 = (float)((y0 - d) / c), ey1 = (float)((y1 - d) / c);
    const float s0 = (float)p->cell[0] / kAtlasSide, s1 = (float)(p->cell[0] + p->size[0]) / kAtlasSide;
    const float t0 = (float)p->cell[1] / kAtlasSide, t1 = (float)(p->cell[1] + p->size[1]) / kAtlasSide;
    KeptQuad q{ex0, ey0, ex1, ey1, s0, t0, s1, t1, 0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}};
    if (p->parts > 0) {
        // Only the parts' rectangles: a texel's edge in the picture lies on
        // a pixel's edge in the window.
        for (int k = 0; k < p->parts; k++) {
            const int* r = p->part[k];
            const double px0 = x0 + (double)r[0] / scale, px1 = x0 + (double)r[2] / scale;
            const double py0 = y0 + (double)r[1] / scale, py1 = y0 + (double)r[3] / scale;
            m_kept.push_back(KeptQuad{(float)((px0 - b) / a), (float)((py0 - d) / c),
                                      (float)((px1 - b) / a), (float)((py1 - d) / c),
                                      (float)(p->cell[0] + r[0]) / kAtlasSide,
                                      (float)(p->cell[1] + r[1]) / kAtlasSide,
                                      (float)(p->cell[0] + r[2]) / kAtlasSide,
                                      (float)(p->cell[1] + r[3]) / kAtlasSide,
                                      0,
                                      {{0, 0}, {0, 0}, {0, 0}, {0, 0}}});
            if (p->trimmed) {
                KeptQuad& kept = m_kept.back();
                kept.picture = (int)(p - m_pictures.data()), kept.part = k;
                const int texels[4] = {p->cell[0] + r[0], p->cell[1] + r[1], p->cell[0] + r[2],
                                       p->cell[1] + r[3]};
                std::copy(texels, texels + 4, kept.texels);
                kept.pixel[0] = px0, kept.pixel[1] = py0;
            }
        }
        if (!m_layLater) layKept();
        return true;
    }
    if (texture && st) {
        // The copy's own point under each corner: the model-view undone.
        const double det = (double)M[0] * M[5] - (double)M[4] * M[1];
        if (det == 0) return refuse();
        const float cx[4] = {ex0, ex1, ex1, ex0}, cy[4] = {ey0, ey0, ey1, ey1};
        for (int k = 0; k < 4; k++) {
            const double ux = cx[k] - M[12], uy = cy[k] - M[13];
            const double x = (M[5] * ux - M[4] * uy) / det, y = (M[0] * uy - M[1] * ux) / det;
            q.st[k][0] = (float)(st[0] * x + st[1] * y + st[2]);
            q.st[k][1] = (float)(st[3] * x + st[4] * y + st[5]);
        }
        q.texture = texture;
        if (p->laid.corners >= 3) {
            // The copy's own point under the eye's (x, y), then its texel.
            const double ix[3] = {M[5] / det, -M[4] / det, (M[4] * M[13] - M[5] * M[12]) / det};
            const double iy[3] = {-M[1] / det, M[0] / det, (M[1] * M[12] - M[0] * M[13]) / det};
            for (int k = 0; k < 2; k++) {
                const float* f = st + 3 * k;
                for (int j = 0; j < 3; j++) q.stMap[3 * k + j] = f[0] * ix[j] + f[1] * iy[j];
                q.stMap[3 * k + 2] += f[2];
            }
            q.polygon = (int)(p - m_pictures.data());
            q.pixel[0] = x0, q.pixel[1] = y0;
        }
    } else if (p->trimmed) {
        q.picture = (int)(p - m_pictures.data());
        const int texels[4] = {p->cell[0], p->cell[1], p->cell[0] + p->size[0], p->cell[1] + p->size[1]};
        std::copy(texels, texels + 4, q.texels);
        q.pixel[0] = x0, q.pixel[1] = y0;
    }
    m_kept.push_back(q);
    // Laid at once, as one kept copy, unless the walk lays them later.
    if (!m_layLater) layKept();
    return true;
}

namespace {

// The texel of a repeated texture at (s, t) texels, as 4 bytes.
const unsigned char* texelAt(const unsigned char* texels, int width, int height, long s, long t) {
    s %= width, t %= height;
    if (s < 0) s += width;
    if (t < 0) t += height;
    return texels + ((size_t)t * width + s) * 4;
}

}  // namespace

const std::vector<TilePoint>* MovingCopyPictures::texelEdgePoints(const TilePoint* points, int count,
                                                                 const float st[6], int width,
                                                                 int height,
                                                                 const unsigned char* texels) {
    if (!m_walking || !points || count < 1 || !st || width < 1 || height < 1) return nullptr;
    GLfloat M[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, M);
    const double a = m_map[0], b = m_map[1], c = m_map[2], d = m_map[3];
    const double det = (double)M[0] * M[5] - (double)M[4] * M[1];
    if (det == 0 || a == 0 || c == 0) return nullptr;
    // The pixels the copy may cover, from its origin's pixel.
    const double ox = a * M[12] + b, oy = c * M[13] + d;
    const double fx = ox - std::floor(ox), fy = oy - std::floor(oy);
    double lo[2] = {1e30, 1e30}, hi[2] = {-1e30, -1e30};
    float reach = 0;
    for (int i = 0; i < count; i++) {
        const double x = points[i].h, y = points[i].v;
        const double px = a * (M[0] * x + M[4] * y) + fx;
        const double py = c * (M[1] * x + M[5] * y) + fy;
        lo[0] = std::min(lo[0], px), hi[0] = std::max(hi[0], px);
        lo[1] = std::min(lo[1], py), hi[1] = std::max(hi[1], py);
        reach = std::max(reach, std::hypot(points[i].h, points[i].v));
    }
    // Copies under the same 2 x 2 part at the same place within a pixel
    // sample alike: the pixels are found once for them all.
    const float linear[4] = {M[0], M[1], M[4], M[5]};
    for (const TexelEdges& e : m_texelEdges) {
        if (e.texels != texels || e.width != width || e.height != height ||
            !std::equal(st, st + 6, e.st) || phaseApart(e.phase[0], fx) > kSamePhase ||
            phaseApart(e.phase[1], fy) > kSamePhase ||
            !sameLinear(0, linear, reach, 0, e.linear, e.reach))
            continue;
        return e.points.empty() ? nullptr : &e.points;
    }
    if (m_texelEdges.size() >= m_texelEdges.capacity()) return nullptr;
    m_texelEdges.emplace_back();
    TexelEdges& e = m_texelEdges.back();
    e.texels = texels, e.width = width, e.height = height;
    std::copy(st, st + 6, e.st);
    std::copy(linear, linear + 4, e.linear);
    e.reach = reach;
    e.phase[0] = fx, e.phase[1] = fy;
    // The copy's own point under the window point (X, Y) from the origin's
    // pixel corner: x = xX X + xY Y + x0, and y likewise; texels along each
    // of the texture's axes at + stepX X + stepY Y.
    const double xX = M[5] / (a * det), xY = -M[4] / (c * det);
    const double yX = -M[1] / (a * det), yY = M[0] / (c * det);
    const double ux = -fx / a, uy = -fy / c;
    const double x0 = (M[5] * ux - M[4] * uy) / det, y0 = (M[0] * uy - M[1] * ux) / det;
    double stepX[2], stepY[2], at[2];
    bool ties = false;
    for (int k = 0; k < 2; k++) {
        const double side = k ? height : width;
        const float* f = st + 3 * k;
        stepX[k] = side * (f[0] * xX + f[1] * yX);
        stepY[k] = side * (f[0] * xY + f[1] * yY);
        at[k] = side * (f[0] * x0 + f[1] * y0 + f[2]);
        ties |= hasTexelEdgeSteps(stepX[k], stepY[k], at[k], hi[0] - lo[0] + 2, hi[1] - lo[1] + 2);
    }
    if (!ties) return nullptr;
    const int X0 = (int)std::floor(lo[0]) - 1, X1 = (int)std::ceil(hi[0]) + 1;
    const int Y0 = (int)std::floor(lo[1]) - 1, Y1 = (int)std::ceil(hi[1]) + 1;
    for (int Y = Y0; Y < Y1; Y++)
        for (int X = X0; X < X1; X++) {
            // The texels on either side of an edge the centre lies on.
            const double cx = X + 0.5, cy = Y + 0.5;
            long from[2], to[2];
            for (int k = 0; k < 2; k++) {
                const double v = at[k] + stepX[k] * cx + stepY[k] * cy;
                const double n = std::round(v);
                const bool edge = std::fabs(v - n) <= kTexelEdgeSlack;
                from[k] = edge ? (long)n - 1 : (long)std::floor(v);
                to[k] = edge ? (long)n : from[k];
            }
            if (from[0] == to[0] && from[1] == to[1]) continue;
            bool differ = !texels;
            if (texels) {
                const unsigned char* first = texelAt(texels, width, height, from[0], from[1]);
                for (long s = from[0]; s <= to[0] && !differ; s++)
                    for (long t = from[1]; t <= to[1] && !differ; t++)
                        differ = std::memcmp(first, texelAt(texels, width, height, s, t), 4) != 0;
            }
            if (differ)
                e.points.push_back(TilePoint{(float)(xX * cx + xY * cy + x0),
                                             (float)(yX * cx + yY * cy + y0)});
        }
    return e.points.empty() ? nullptr : &e.points;
}

bool MovingCopyPictures::hasTexelEdgeSteps(double stepX, double stepY, double at, double spanX,
                                           double spanY) {
    // Steps of a whole number of texels every q pixels give q x q places
    // within a texel, the same all over the copy; other steps put a centre
    // on an edge here and there only, as rarely as the drawing's rounding
    // moves it there.
    for (int q = 1; q <= 8; q *= 2) {
        const double driftX = std::fabs(stepX * q - std::round(stepX * q));
        const double driftY = std::fabs(stepY * q - std::round(stepY * q));
        if ((driftX * spanX + driftY * spanY) / q > kTexelEdgeSlack / 2) continue;
        for (int i = 0; i < q; i++)
            for (int j = 0; j < q; j++) {
                const double v = at + (i + 0.5) * stepX + (j + 0.5) * stepY;
                if (std::fabs(v - std::round(v)) <= kTexelEdgeSlack) return true;
            }
        return false;
    }
    return false;
}

bool MovingCopyPictures::draw(Picture& p, const float* M, const TilePoint* points, int count,
                              int marginPixels, const std::function<void()>& drawCopy, int scale) {
    const double a = m_map[0], b = m_map[1], c = m_map[2], d = m_map[3];
    double lo[2], hi[2];
    pictureBounds(M, points, count, marginPixels, lo, hi);
    const double x0 = lo[0], x1 = hi[0], y0 = lo[1], y1 = hi[1];
    // The picture's texels.
    const int width = (int)(x1 - x0) * scale, height = (int)(y1 - y0) * scale;
    if (width < 1 || height < 1 || width > kMaxCopyPictureSide || height > kMaxCopyPictureSide)
        return false;

    // The state the picture is drawn in, put back afterwards; the window's
    // framebuffer is bound again only when laying starts (leavePictures), so
    // that pictures drawn one after another cost the renderer no flush of
    // the window between them.
    GLint texture = 0, env = GL_MODULATE;
    GLfloat colour[4], lineWidth = 1, pointSize = 1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    glGetFloatv(GL_POINT_SIZE, &pointSize);
    // The picture's cell: along the shelf, or on a new shelf above it.
    if (m_shelf[0] + width + 1 > kAtlasSide) {
        m_shelf[0] = 0;
        m_shelf[1] += m_shelf[2] + 1;
        m_shelf[2] = 0;
    }
    if (m_shelf[1] + height + 1 > kAtlasSide || width + 1 > kAtlasSide) return false;
    const int cx = m_shelf[0], cy = m_shelf[1];

    if (!m_inside) {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_saved.framebuffer);
        glGetIntegerv(GL_VIEWPORT, m_saved.viewport);
        glGetIntegerv(GL_SCISSOR_BOX, m_saved.scissorBox);
        m_saved.scissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
        m_inside = true;
    }
    const bool marking = attachTargets();
    const bool complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // The window's projection narrowed to the picture's pixels: x and y
        // as the window maps them, depth as it does.
        GLfloat Q[16];
        std::copy(m_projection, m_projection + 16, Q);
        const double ex0 = (x0 - b) / a, ex1 = (x1 - b) / a;
        const double ey0 = (y0 - d) / c, ey1 = (y1 - d) / c;
        Q[0] = (GLfloat)(2 / (ex1 - ex0));
        Q[12] = (GLfloat)(-(ex1 + ex0) / (ex1 - ex0));
        Q[5] = (GLfloat)(2 / (ey1 - ey0));
        Q[13] = (GLfloat)(-(ey1 + ey0) / (ey1 - ey0));
        glViewport(cx, cy, width, height);
        // Only the picture's cell of the texture is cleared and drawn.
        glEnable(GL_SCISSOR_TEST);
        glScissor(cx, cy, width, height);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadMatrixf(Q);
        glMatrixMode(GL_MODELVIEW);
        glPushAttrib(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glClearColor(0, 0, 0, 0);
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | (marking ? GL_STENCIL_BUFFER_BIT : 0));
        glPopAttrib();
        glDisable(GL_SCISSOR_TEST);
        glColor4fv(colour);
        if (marking) beginMarking();
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        drawCopy();
        if (marking) {
            endMarking(cx, cy, width, height);
        } else {
            // The same pixels again, each set to full alpha whatever its
            // colour: the alpha test lays exactly what was drawn.
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
            glEnable(GL_COLOR_LOGIC_OP);
            glLogicOp(GL_SET);
            glLineWidth(lineWidth);
            glPointSize(pointSize);
            glColor4fv(colour);
            drawCopy();
            glDisable(GL_COLOR_LOGIC_OP);
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        m_drawn++;
    }
    glColor4fv(colour);
    glLineWidth(lineWidth);
    glPointSize(pointSize);
    glBindTexture(GL_TEXTURE_2D, (GLuint)texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, env);
    if ((!m_planning && !m_layLater) || !complete) leavePictures();
    if (!complete) return false;
    m_shelf[0] += width + 1;
    m_shelf[2] = std::max(m_shelf[2], height);
    p.cell[0] = cx, p.cell[1] = cy;
    p.size[0] = width, p.size[1] = height;
    p.linear[0] = M[0], p.linear[1] = M[1], p.linear[2] = M[4], p.linear[3] = M[5];
    p.origin[0] = a * M[12] + b, p.origin[1] = c * M[13] + d;
    p.corner[0] = x0, p.corner[1] = y0;
    p.scale = scale;
    return true;
}

void MovingCopyPictures::measureParts(Picture& p, const float* M, const float (*parts)[4],
                                      int partCount, int partMarginPixels) const {
    p.parts = 0;
    if (!g_partsLaid || !parts || partCount < 1 || partCount > kMaxParts) return;
    for (int k = 0; k < partCount; k++) {
        const float* box = parts[k];
        const TilePoint corners[4] = {{box[0], box[1]}, {box[2], box[1]}, {box[2], box[3]}, {box[0], box[3]}};
        double lo[2], hi[2];
        pictureBounds(M, corners, 4, partMarginPixels, lo, hi);
        int* r = p.part[p.parts];
        for (int i = 0; i < 2; i++) {
            const double side = (double)p.size[i] / p.scale;
            r[i] = (int)std::max(0.0, lo[i] - p.corner[i]) * p.scale;
            r[i + 2] = (int)std::min(side, hi[i] - p.corner[i]) * p.scale;
        }
        // A part the picture does not hold lays nothing.
        if (r[0] < r[2] && r[1] < r[3]) p.parts++;
    }
}

void MovingCopyPictures::measureLaidPolygon(Picture& p, const float* M, const TilePoint* within,
                                           int withinCount) {
    p.laid.corners = 0;
    if (!g_polygons || !within || withinCount < 3) return;
    // The hull where the picture was drawn, in its texels.
    if (!convexHull(within, withinCount, M, m_hull)) return;
    const double a = m_map[0], b = m_map[1], c = m_map[2], d = m_map[3];
    for (std::array<double, 2>& corner : m_hull) {
        corner[0] = (a * corner[0] + b - p.corner[0]) * p.scale;
        corner[1] = (c * corner[1] + d - p.corner[1]) * p.scale;
    }
    // Anticlockwise still when the view turns one axis over.
    if (a * c < 0) std::reverse(m_hull.begin(), m_hull.end());
    // A pixel shows a drawn texel only where its centre, that texel's
    // centre, lies inside the hull: half a texel to spare keeps the
    // renderer's rounding of the corners (a 256th of a pixel) clear.
    const double rect[4] = {0, 0, (double)p.size[0], (double)p.size[1]};
    ::measureLaidPolygon(m_hull, rect, 0.5, 1.0 / p.scale, p.laid, m_laidRoom);
}

bool MovingCopyPictures::attachTargets() {
    if (!m_framebuffer) {
        glGenFramebuffers(1, &m_framebuffer);
        glGenTextures(1, &m_atlas);
        GLint texture = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        allocatePictureTexture(m_atlas, kAtlasSide, kAtlasSide);
        glBindTexture(GL_TEXTURE_2D, (GLuint)texture);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_atlas, 0);
        glGenRenderbuffers(1, &m_stencil);
        glBindRenderbuffer(GL_RENDERBUFFER, m_stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kAtlasSide, kAtlasSide);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT,
                                  GL_RENDERBUFFER, m_stencil);
        m_stencilAttached = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // Without a stencil the pictures mark their pixels by drawing twice.
        if (!m_stencilAttached)
            glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT,
                                      GL_RENDERBUFFER, 0);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
    return m_stencilAttached;
}

void MovingCopyPictures::beginMarking() {
    glPushAttrib(GL_STENCIL_BUFFER_BIT);
    // Every fragment drawn marks its pixel, whatever its colour or coverage.
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

void MovingCopyPictures::endMarking(int x, int y, int width, int height) {
    glPopAttrib();
    // The cell keeps its marks (cells never overlap, and each is cleared
    // before it is drawn) until the pictures are left.
    m_unmarked.push_back({x, y, width, height});
}

void MovingCopyPictures::markPictures() {
    if (m_unmarked.empty()) return;
    // One quad over each picture sets full alpha where a pixel was marked
    // (bit 1; a fill through the stencil leaves another bit set there): all
    // of the walk's pictures in one run, which a software renderer sets up
    // once rather than once a picture.
    glPushAttrib(GL_STENCIL_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT |
                 GL_VIEWPORT_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 1, 0x1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, kAtlasSide, kAtlasSide);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, kAtlasSide, 0, kAtlasSide, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    for (const Cell& c : m_unmarked) {
        glVertex2i(c.x, c.y);
        glVertex2i(c.x + c.width, c.y);
        glVertex2i(c.x + c.width, c.y + c.height);
        glVertex2i(c.x, c.y + c.height);
    }
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    m_unmarked.clear();
}

void MovingCopyPictures::drawnWithin(const std::vector<unsigned char>& texels, const int from[2],
                                     int width, const int r[4], int out[4]) {
    out[0] = out[1] = out[2] = out[3] = 0;
    int lo[2] = {r[2], r[3]}, hi[2] = {r[0], r[1]};
    for (int y = r[1]; y < r[3]; y++) {
        const unsigned char* row = texels.data() + ((size_t)(y - from[1]) * width - from[0]) * 4;
        for (int x = r[0]; x < r[2]; x++)
            // The alpha test lays texels of alpha over a half.
            if (row[4 * x + 3] > 127) {
                lo[0] = std::min(lo[0], x), hi[0] = std::max(hi[0], x + 1);
                lo[1] = std::min(lo[1], y), hi[1] = std::max(hi[1], y + 1);
            }
    }
    if (lo[0] < hi[0] && lo[1] < hi[1]) out[0] = lo[0], out[1] = lo[1], out[2] = hi[0], out[3] = hi[1];
}

void MovingCopyPictures::trimKept() {
    // The texels of the pictures not yet measured, read back in one
    // rectangle: their cells lie on a few shelves.
    int lo[2] = {kAtlasSide, kAtlasSide}, hi[2] = {0, 0};
    for (const KeptQuad& q : m_kept) {
        if (q.picture < 0 || m_pictures[q.picture].measured) continue;
        const Picture& p = m_pictures[q.picture];
        lo[0] = std::min(lo[0], p.cell[0]), hi[0] = std::max(hi[0], p.cell[0] + p.size[0]);
        lo[1] = std::min(lo[1], p.cell[1]), hi[1] = std::max(hi[1], p.cell[1] + p.size[1]);
    }
    if (lo[0] < hi[0] && lo[1] < hi[1]) {
        const int width = hi[0] - lo[0], height = hi[1] - lo[1];
        // Whole texels, as the texture holds them: the renderer copies them
        // without converting them.
        m_readBack.assign((size_t)width * height * 4, 0);
        GLint readFramebuffer = 0, packAlignment = 4;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
        glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Read while the pictures' framebuffer is still the one drawn to:
        // llvmpipe then finishes their drawing first, but reads a texture
        // whose drawing is still queued behind a framebuffer left as it
        // stands.
        if (!m_inside) glFinish();
        glReadPixels(lo[0], lo[1], width, height, GL_RGBA, GL_UNSIGNED_BYTE, m_readBack.data());
        glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)readFramebuffer);
        for (const KeptQuad& q : m_kept) {
            if (q.picture < 0 || m_pictures[q.picture].measured) continue;
            Picture& p = m_pictures[q.picture];
            const int whole[4] = {p.cell[0], p.cell[1], p.cell[0] + p.size[0], p.cell[1] + p.size[1]};
            drawnWithin(m_readBack, lo, width, whole, p.drawn);
            for (int k = 0; k < p.parts; k++) {
                const int r[4] = {p.cell[0] + p.part[k][0], p.cell[1] + p.part[k][1],
                                  p.cell[0] + p.part[k][2], p.cell[1] + p.part[k][3]};
                drawnWithin(m_readBack, lo, width, r, p.partDrawn[k]);
            }
            p.measured = true;
        }
    }
    // Each quad cut to the drawn texels under it: whole texels on whole
    // pixels, so every pixel left shows the texel it showed.
    const double a = m_map[0], b = m_map[1], c = m_map[2], d = m_map[3];
    for (KeptQuad& q : m_kept) {
        if (q.picture < 0 || !m_pictures[q.picture].measured) continue;
        const Picture& p = m_pictures[q.picture];
        const int* drawn = q.part >= 0 ? p.partDrawn[q.part] : p.drawn;
        const int t0[2] = {std::max(q.texels[0], drawn[0]), std::max(q.texels[1], drawn[1])};
        const int t1[2] = {std::min(q.texels[2], drawn[2]), std::min(q.texels[3], drawn[3])};
        q.picture = -1;
        if (t0[0] >= t1[0] || t0[1] >= t1[1]) {
            q.empty = true;
            continue;
        }
        if (t0[0] != q.texels[0]) q.x0 = (float)((q.pixel[0] + (t0[0] - q.texels[0]) - b) / a);
        if (t1[0] != q.texels[2]) q.x1 = (float)((q.pixel[0] + (t1[0] - q.texels[0]) - b) / a);
        if (t0[1] != q.texels[1]) q.y0 = (float)((q.pixel[1] + (t0[1] - q.texels[1]) - d) / c);
        if (t1[1] != q.texels[3]) q.y1 = (float)((q.pixel[1] + (t1[1] - q.texels[1]) - d) / c);
        q.s0 = (float)t0[0] / kAtlasSide, q.s1 = (float)t1[0] / kAtlasSide;
        q.t0 = (float)t0[1] / kAtlasSide, q.t1 = (float)t1[1] / kAtlasSide;
    }
}

void MovingCopyPictures::layKept() {
    if (m_kept.empty()) return;
    markPictures();
    trimKept();
    leavePictures();
    GLint env = GL_MODULATE, texture = 0;
    GLfloat colour[4];
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    const bool textured = glIsEnabled(GL_TEXTURE_2D) == GL_TRUE;
    glPushMatrix();
    glLoadIdentity();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glAlphaFunc(GL_GREATER, 0.5f);
    glEnable(GL_ALPHA_TEST);
    glBindTexture(GL_TEXTURE_2D, m_atlas);
    glEnable(GL_TEXTURE_2D);
    // The plain copies in one run, then the textured ones texture by
    // texture, each texture in the order its first copy was laid.
    layQuads(false, 0, env);
    std::vector<unsigned int> textures;
    for (const KeptQuad& q : m_kept)
        if (q.texture && std::find(textures.begin(), textures.end(), q.texture) == textures.end())
            textures.push_back(q.texture);
    for (unsigned int t : textures) layQuads(true, t, env);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    if (!textured) glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glBindTexture(GL_TEXTURE_2D, (GLuint)texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, env);
    glColor4fv(colour);
    glPopMatrix();
    m_kept.clear();
}

void MovingCopyPictures::layQuads(bool textured, unsigned int texture, int env) {
    bool any = false;
    for (const KeptQuad& q : m_kept) any |= !q.empty && (textured ? q.texture == texture : q.texture == 0);
    if (!any) return;
    if (textured) {
        // Unit 0: the picture's alpha, which the alpha test keeps to the
        // pixels the copy covers; unit 1: the colour of the copy's texel,
        // as the caller's environment (replace or modulate) gives it.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, texture);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        const bool modulate = env == GL_MODULATE;
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, modulate ? GL_MODULATE : GL_REPLACE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_TEXTURE);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_PRIMARY_COLOR);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_PREVIOUS);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
    }
    // Copies laid as polygons go in a run of triangles, in the order of
    // the walk with any quads among them (in two triangles each).
    bool polygons = false;
    for (const KeptQuad& q : m_kept)
        polygons |= q.polygon >= 0 && !q.empty &&
                    (textured ? q.texture == texture : q.texture == 0);
    const double a = m_map[0], b = m_map[1], c = m_map[2], d = m_map[3];
    glBegin(polygons ? GL_TRIANGLES : GL_QUADS);
    for (const KeptQuad& q : m_kept) {
        if (q.empty || (textured ? q.texture != texture : q.texture != 0)) continue;
        if (q.polygon >= 0) {
            const Picture& p = m_pictures[(size_t)q.polygon];
            const LaidPolygon& laid = p.laid;
            m_polygonsLaid++;
            for (int i = 0; i + 2 < laid.corners; i++)
                for (int corner : laid.triangle[i]) {
                    // Texel on pixel, as the quad lays them.
                    const double* at = laid.corner[corner];
                    const double x = (q.pixel[0] + at[0] / p.scale - b) / a;
                    const double y = (q.pixel[1] + at[1] / p.scale - d) / c;
                    glMultiTexCoord2f(GL_TEXTURE0, (float)((p.cell[0] + at[0]) / kAtlasSide),
                                      (float)((p.cell[1] + at[1]) / kAtlasSide));
                    if (textured)
                        glMultiTexCoord2f(GL_TEXTURE1,
                                          (float)(q.stMap[0] * x + q.stMap[1] * y + q.stMap[2]),
                                          (float)(q.stMap[3] * x + q.stMap[4] * y + q.stMap[5]));
                    glVertex2f((float)x, (float)y);
                }
            continue;
        }
        const float x[4] = {q.x0, q.x1, q.x1, q.x0}, y[4] = {q.y0, q.y0, q.y1, q.y1};
        const float s[4] = {q.s0, q.s1, q.s1, q.s0}, t[4] = {q.t0, q.t0, q.t1, q.t1};
        static const int kQuad[4] = {0, 1, 2, 3}, kTriangles[6] = {0, 1, 2, 0, 2, 3};
        const int* order = polygons ? kTriangles : kQuad;
        for (int j = 0; j < (polygons ? 6 : 4); j++) {
            const int k = order[j];
            glMultiTexCoord2f(GL_TEXTURE0, s[k], t[k]);
            if (textured) glMultiTexCoord2f(GL_TEXTURE1, q.st[k][0], q.st[k][1]);
            glVertex2f(x[k], y[k]);
        }
    }
    glEnd();
    if (textured) {
        glActiveTexture(GL_TEXTURE1);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
}

void MovingCopyPictures::leavePictures() {
    if (!m_inside) return;
    markPictures();
    m_inside = false;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, (GLuint)m_saved.framebuffer);
    glViewport(m_saved.viewport[0], m_saved.viewport[1], m_saved.viewport[2], m_saved.viewport[3]);
    glScissor(m_saved.scissorBox[0], m_saved.scissorBox[1], m_saved.scissorBox[2],
              m_saved.scissorBox[3]);
    if (m_saved.scissor)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
}

void boundingCorners(const TilePoint* points, int count, TilePoint corners[4]) {
    float lo[2] = {0, 0}, hi[2] = {0, 0};
    for (int i = 0; i < count; i++) {
        const float x = points[i].h, y = points[i].v;
        if (i == 0 || x < lo[0]) lo[0] = x;
        if (i == 0 || x > hi[0]) hi[0] = x;
        if (i == 0 || y < lo[1]) lo[1] = y;
        if (i == 0 || y > hi[1]) hi[1] = y;
    }
    corners[0] = {lo[0], lo[1]};
    corners[1] = {hi[0], lo[1]};
    corners[2] = {hi[0], hi[1]};
    corners[3] = {lo[0], hi[1]};
}

MovingCopyPictures& sharedMovingCopyPictures() {
    static MovingCopyPictures pictures;
    return pictures;
}
