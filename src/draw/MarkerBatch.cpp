#include "draw/MarkerBatch.h"

#include <algorithm>
#include <cmath>

namespace {

// Depths step by 2^-14 in eye space, two per marker (fill, outline); with
// the projection of the design view (gluOrtho2D: near -1, far 1) eye z in
// 0..1 maps to window depths 0.5 down to 0, every step exactly.
const int kDepthSteps = 1 << 14;
const int kMaxMarkers = kDepthSteps / 2 - 1;

// Fewer markers than this are drawn one by one.
const int kFewestBatched = 48;
// Window pixels a marker's outline may reach beyond its points (smoothed
// lines spread by about a pixel and a half).
const int kOutlineReach = 4;

float depthOf(int step) { return (float)step / (float)kDepthSteps; }

// The window pixels (x, y, width, height) of the world rectangle under the
// current matrices and viewport, grown by kOutlineReach; false when it is
// empty.
bool windowBox(float x0, float y0, float x1, float y1, int box[4]) {
    GLfloat mv[16], pr[16];
    GLint viewport[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    glGetFloatv(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, viewport);
    double lo[2] = {1e30, 1e30}, hi[2] = {-1e30, -1e30};
    const float corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (const auto& c : corners) {
        // Both matrices are plain 2D here (canBatchMarkers).
        const double ex = mv[0] * c[0] + mv[4] * c[1] + mv[12];
        const double ey = mv[1] * c[0] + mv[5] * c[1] + mv[13];
        const double nx = pr[0] * ex + pr[4] * ey + pr[12];
        const double ny = pr[1] * ex + pr[5] * ey + pr[13];
        const double w[2] = {viewport[0] + (nx + 1) / 2 * viewport[2],
                             viewport[1] + (ny + 1) / 2 * viewport[3]};
        for (int k = 0; k < 2; k++) {
            lo[k] = std::min(lo[k], w[k]);
            hi[k] = std::max(hi[k], w[k]);
        }
    }
    const double left = std::floor(lo[0]) - kOutlineReach, bottom = std::floor(lo[1]) - kOutlineReach;
    const double right = std::ceil(hi[0]) + kOutlineReach, top = std::ceil(hi[1]) + kOutlineReach;
    if (!(right > left && top > bottom)) return false;
    // Within the range of GLint; the clear itself stays within the window.
    const double limit = 1 << 24;
    box[0] = (int)std::max(-limit, left);
    box[1] = (int)std::max(-limit, bottom);
    box[2] = (int)std::min(limit, right - left);
    box[3] = (int)std::min(limit, top - bottom);
    return true;
}

// A column-major matrix that leaves z alone and takes none from x or y.
bool isPlain2D(const GLfloat m[16], float zScale) {
    return m[2] == 0 && m[3] == 0 && m[6] == 0 && m[7] == 0 && m[8] == 0 && m[9] == 0 &&
           m[10] == zScale && m[11] == 0 && m[14] == 0 && m[15] == 1;
}

}  // namespace

void drawOutlinedShape(const MarkerShape& shape) {
    if (shape.white)
        glColor3f(1, 1, 1);
    else
        glColor3f(0, 0, 0);
    glBegin(shape.fillMode);
    for (int i = 0; i < shape.count; i++) glVertex2f(shape.points[i].h, shape.points[i].v);
    glEnd();
    glColor3f(0, 0, 0);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < shape.count; i++) glVertex2f(shape.points[i].h, shape.points[i].v);
    glEnd();
}

bool canBatchMarkers() {
    GLint depthBits = 0, sampleBuffers = 0, renderMode = 0, polygonMode[2] = {0, 0};
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    if (depthBits < 16) return false;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    if (sampleBuffers != 0) return false;
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    if (renderMode != GL_RENDER) return false;
    const GLenum off[] = {GL_DEPTH_TEST, GL_BLEND,        GL_LINE_STIPPLE, GL_POLYGON_STIPPLE,
                          GL_TEXTURE_1D, GL_TEXTURE_2D,   GL_POLYGON_SMOOTH, GL_ALPHA_TEST,
                          GL_STENCIL_TEST, GL_CULL_FACE,  GL_LIGHTING,     GL_FOG};
    for (GLenum cap : off)
        if (glIsEnabled(cap)) return false;
    // A logic op that sets every pixel drawn marks the same pixels in any
    // order (a kept picture's alpha); any other depends on the order.
    if (glIsEnabled(GL_COLOR_LOGIC_OP)) {
        GLint op = 0;
        glGetIntegerv(GL_LOGIC_OP_MODE, &op);
        if (op != GL_SET) return false;
    }
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    if (polygonMode[0] != GL_FILL || polygonMode[1] != GL_FILL) return false;
    GLfloat modelView[16], projection[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    return isPlain2D(modelView, 1) && isPlain2D(projection, -1);
}

void MarkerBatch::clear() {
    m_shapes.clear();
    m_fills.clear();
    m_lines.clear();
}

void MarkerBatch::add(const MarkerShape& shape) {
    if (shape.count < 1) return;
    if ((int)m_shapes.size() >= kMaxMarkers) draw();
    m_shapes.push_back(shape);
}

void MarkerBatch::draw() {
    if ((int)m_shapes.size() < kFewestBatched) {
        for (const MarkerShape& shape : m_shapes) {
            drawOutlinedShape(shape);
            glLineWidth(1);
        }
    } else {
        drawOrderedByDepth();
    }
    glColor3f(0, 0, 0);
    glLineWidth(1);
    clear();
}

void MarkerBatch::drawOrderedByDepth() {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (size_t k = 0; k < m_shapes.size(); k++) {
        const MarkerShape& shape = m_shapes[k];
        const float fillZ = depthOf(2 * (int)k + 1), lineZ = depthOf(2 * (int)k + 2);
        const float c = shape.white ? 1.0f : 0.0f;
        const TilePoint* p = shape.points;
        // The fill as the fan of triangles from the first point.
        for (int i = 1; i + 1 < shape.count; i++) {
            m_fills.push_back(FillVertex{p[0].h, p[0].v, fillZ, c, c, c});
            m_fills.push_back(FillVertex{p[i].h, p[i].v, fillZ, c, c, c});
            m_fills.push_back(FillVertex{p[i + 1].h, p[i + 1].v, fillZ, c, c, c});
        }
        // The outline as the segments of the loop.
        for (int i = 0; i < shape.count; i++) {
            const TilePoint& q = p[(i + 1) % shape.count];
            m_lines.push_back(LineVertex{p[i].h, p[i].v, lineZ});
            m_lines.push_back(LineVertex{q.h, q.v, lineZ});
            x0 = std::min(x0, p[i].h), x1 = std::max(x1, p[i].h);
            y0 = std::min(y0, p[i].v), y1 = std::max(y1, p[i].v);
        }
    }
    glPushAttrib(GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT | GL_LINE_BIT | GL_SCISSOR_BIT |
                 GL_VIEWPORT_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    // Every depth state the order rests on is the batch's own, whatever
    // earlier drawing left: a reversed depth range would turn the order
    // round, offsets would move fills against outlines.
    glClearDepth(1);
    glDepthMask(GL_TRUE);
    glDepthRange(0, 1);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_POLYGON_OFFSET_LINE);
    // Only where the markers fall: a clear of the whole window costs more
    // than the markers of a small tile.  A caller's scissor box already
    // bounds both the clear and the markers.
    int box[4];
    const bool boxed = !glIsEnabled(GL_SCISSOR_TEST) && windowBox(x0, y0, x1, y1, box);
    if (boxed) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(box[0], box[1], box[2], box[3]);
    }
    glClear(GL_DEPTH_BUFFER_BIT);
    if (boxed) glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);  // a larger eye z lies nearer: the later draw wins
    glLineWidth(1);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    if (!m_fills.empty()) {
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, sizeof(FillVertex), &m_fills[0].x);
        glColorPointer(3, GL_FLOAT, sizeof(FillVertex), &m_fills[0].r);
        glDrawArrays(GL_TRIANGLES, 0, (GLsizei)m_fills.size());
        glDisableClientState(GL_COLOR_ARRAY);
    }
    glColor3f(0, 0, 0);
    glVertexPointer(3, GL_FLOAT, sizeof(LineVertex), &m_lines[0].x);
    glDrawArrays(GL_LINES, 0, (GLsizei)m_lines.size());
    glPopClientAttrib();
    glPopAttrib();
}

MarkerBatch& sharedMarkerBatch() {
    static MarkerBatch batch;
    return batch;
}
