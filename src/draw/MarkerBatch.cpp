#include "draw/MarkerBatch.h"

namespace {

// Depths step by 2^-14 in eye space, two per marker (fill, outline); with
// the projection of the design view (gluOrtho2D: near -1, far 1) eye z in
// 0..1 maps to window depths 0.5 down to 0, every step exactly.
const int kDepthSteps = 1 << 14;
const int kMaxMarkers = kDepthSteps / 2 - 1;

float depthOf(int step) { return (float)step / (float)kDepthSteps; }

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
    const GLenum off[] = {GL_DEPTH_TEST, GL_BLEND,          GL_LINE_STIPPLE,   GL_POLYGON_STIPPLE,
                          GL_TEXTURE_1D, GL_TEXTURE_2D,     GL_COLOR_LOGIC_OP, GL_POLYGON_SMOOTH,
                          GL_ALPHA_TEST, GL_STENCIL_TEST,   GL_CULL_FACE,      GL_LIGHTING,
                          GL_FOG};
    for (GLenum cap : off)
        if (glIsEnabled(cap)) return false;
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    if (polygonMode[0] != GL_FILL || polygonMode[1] != GL_FILL) return false;
    GLfloat modelView[16], projection[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    return isPlain2D(modelView, 1) && isPlain2D(projection, -1);
}

void MarkerBatch::clear() {
    m_fills.clear();
    m_lines.clear();
    m_markers = 0;
}

void MarkerBatch::add(const MarkerShape& shape) {
    if (shape.count < 1) return;
    if (m_markers >= kMaxMarkers) draw();
    const float fillZ = depthOf(2 * m_markers + 1), lineZ = depthOf(2 * m_markers + 2);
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
    }
    m_markers++;
}

void MarkerBatch::draw() {
    if (m_markers == 0) {
        clear();
        return;
    }
    glPushAttrib(GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT | GL_LINE_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glClearDepth(1);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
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
    glColor3f(0, 0, 0);
    glLineWidth(1);
    clear();
}

MarkerBatch& sharedMarkerBatch() {
    static MarkerBatch batch;
    return batch;
}
