#include "draw/CGluTessellator.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <cstdio>

#include "geometry/TileGeometry.h"

static_assert(kMaxTessellationPoints == MAX_TILE_EDGES * MAX_POINTS,
              "a tessellation takes every point of a tile record");

namespace {

// GLU keeps the addresses it is given until gluTessEndPolygon returns, so
// the coordinates live here for the length of one tessellation.  Only the
// GLUT thread tessellates.
GLdouble vertexStore[kMaxTessellationPoints][3];
int vertexCount = 0;

GLdouble combineStore[kMaxCombinePoints][3];
int combineCount = 0;

TessRun capturedRuns[kMaxCapturedRuns];
int capturedRunCount = 0;
TessVertex capturedVertices[kMaxCapturedVertices];
int capturedVertexCount = 0;

typedef void(GLAPIENTRY* TessCallback)();

void GLAPIENTRY listBegin(GLenum type) { glBegin(type); }

void GLAPIENTRY listEnd() { glEnd(); }

// The list stores single-precision attributes: Mesa keeps double ones as
// doubles and converts them again on every call of the list, which made a
// tessellation of long outlines several times slower to draw.
void GLAPIENTRY listVertex(void* data) {
    const GLdouble* v = static_cast<const GLdouble*>(data);
    if (!v) return;
    glTexCoord2f((GLfloat)v[0], (GLfloat)(1 - v[1]));
    glVertex3f((GLfloat)v[0], (GLfloat)v[1], (GLfloat)v[2]);
}

// With an edge-flag callback registered GLU emits independent triangles
// only, so a fill list holds one GL_TRIANGLES block that Mesa replays as a
// single draw instead of hundreds of small fans and strips.  The flags
// themselves are not needed.
void GLAPIENTRY listEdgeFlag(GLboolean) {}

void GLAPIENTRY tessError(GLenum code) { std::printf("[ERROR]: %s\n", (const char*)gluErrorString(code)); }

// A new vertex where edges cross (or where points coincide) goes into the
// next combine slot.  With the store full the crossing takes the original
// vertex of greatest weight, so the output keeps its shape as closely as it
// can and nothing is written past the store.
void GLAPIENTRY tessCombine(GLdouble coords[3], void* neighbours[4], GLfloat weights[4], void** out) {
    if (combineCount < kMaxCombinePoints) {
        GLdouble* slot = combineStore[combineCount++];
        slot[0] = coords[0];
        slot[1] = coords[1];
        slot[2] = coords[2];
        *out = slot;
        return;
    }
    std::fprintf(stderr, "exceeded max combine points in tessellateSinglePolygon\n");
    void* best = nullptr;
    GLfloat bestWeight = -1;
    for (int i = 0; i < 4; i++)
        if (neighbours[i] && weights[i] > bestWeight) {
            best = neighbours[i];
            bestWeight = weights[i];
        }
    *out = best;
}

void GLAPIENTRY captureBegin(GLenum type) {
    if (capturedRunCount < kMaxCapturedRuns) {
        capturedRuns[capturedRunCount].firstVertex = capturedVertexCount;
        capturedRuns[capturedRunCount].primitiveType = (int)type;
        capturedRunCount++;
    }
}

void GLAPIENTRY captureEnd() {}

void GLAPIENTRY captureVertex(void* data) {
    const GLdouble* v = static_cast<const GLdouble*>(data);
    if (!v) return;
    if (capturedVertexCount < kMaxCapturedVertices) {
        capturedVertices[capturedVertexCount].x = (float)v[0];
        capturedVertices[capturedVertexCount].y = (float)v[1];
        capturedVertexCount++;
    }
}

void startPolygon(GLUtesselator* tess) {
    vertexCount = 0;
    combineCount = 0;
    gluTessNormal(tess, 0, 0, 1);
    gluTessBeginPolygon(tess, nullptr);
    gluTessBeginContour(tess);
}

void addPoints(GLUtesselator* tess, const TilePoint* points, int count) {
    for (int i = 0; i < count; i++) {
        if (vertexCount >= kMaxTessellationPoints) {
            std::fprintf(stderr, "exceeded max points in tessellateSinglePolygon\n");
            continue;
        }
        GLdouble* slot = vertexStore[vertexCount++];
        slot[0] = points[i].h;
        slot[1] = points[i].v;
        slot[2] = 0;
        gluTessVertex(tess, slot, slot);
    }
}

void finishPolygon(GLUtesselator* tess) {
    gluTessEndContour(tess);
    gluTessEndPolygon(tess);
}

}  // namespace

// ---------------------------------------------------------------- CTessPrimitives

CTessPrimitives::CTessPrimitives(const TessRun* runs, int runCount, const TessVertex* vertices,
                                 int vertexCount)
    : m_runs(runs, runs + (runCount > 0 ? runCount : 0)),
      m_runCount(runCount > 0 ? runCount : 0),
      m_vertices(vertices, vertices + (vertexCount > 0 ? vertexCount : 0)),
      m_vertexCount(vertexCount > 0 ? vertexCount : 0) {
    m_runs.push_back(TessRun{-1, 0});
}

CTessPrimitives::~CTessPrimitives() = default;

void CTessPrimitives::drawCapturedPrimitives() const {
    if (m_vertexCount == 0 || m_runCount == 0) return;
    int next = 1;
    glBegin((GLenum)m_runs[0].primitiveType);
    for (int j = 0; j < m_vertexCount; j++) {
        if (j > 0 && j == m_runs[next].firstVertex) {
            glEnd();
            glBegin((GLenum)m_runs[next].primitiveType);
            next++;
        }
        glVertex2f(m_vertices[j].x, m_vertices[j].y);
    }
    glEnd();
}

// ---------------------------------------------------------------- CGluTessellator

CGluTessellator::CGluTessellator() : m_tess(gluNewTess()), m_list(0) {
    if (m_tess) {
        gluTessCallback(m_tess, GLU_TESS_BEGIN, (TessCallback)listBegin);
        gluTessCallback(m_tess, GLU_TESS_END, (TessCallback)listEnd);
        gluTessCallback(m_tess, GLU_TESS_ERROR, (TessCallback)tessError);
        gluTessCallback(m_tess, GLU_TESS_VERTEX, (TessCallback)listVertex);
        gluTessCallback(m_tess, GLU_TESS_EDGE_FLAG, (TessCallback)listEdgeFlag);
        gluTessCallback(m_tess, GLU_TESS_COMBINE, (TessCallback)tessCombine);
    }
    m_list = glGenLists(1);
}

CGluTessellator::~CGluTessellator() {
    if (m_tess) gluDeleteTess(m_tess);
}

unsigned int CGluTessellator::tessellateSinglePolygon(const CTileGeometry& tile) {
    if (!m_tess || !m_list) return 0;
    glNewList(m_list, GL_COMPILE);
    startPolygon(m_tess);
    int edges = tile.numberEdges;
    if (edges > MAX_TILE_EDGES) edges = MAX_TILE_EDGES;
    for (int e = 0; e < edges; e++) {
        int n = tile.edgePointCount[e];
        if (n > MAX_POINTS) n = MAX_POINTS;
        addPoints(m_tess, tile.edges[e], n);
    }
    finishPolygon(m_tess);
    glEndList();
    return m_list;
}

unsigned int CGluTessellator::tessellatePointsToList(const TilePoint* points, int count) {
    if (!m_tess || !m_list) return 0;
    glNewList(m_list, GL_COMPILE);
    startPolygon(m_tess);
    addPoints(m_tess, points, count);
    finishPolygon(m_tess);
    glEndList();
    return m_list;
}

// ---------------------------------------------------------------- CGluCaptureTessellator

CGluCaptureTessellator::CGluCaptureTessellator() : m_tess(gluNewTess()) {
    if (m_tess) {
        gluTessCallback(m_tess, GLU_TESS_BEGIN, (TessCallback)captureBegin);
        gluTessCallback(m_tess, GLU_TESS_END, (TessCallback)captureEnd);
        gluTessCallback(m_tess, GLU_TESS_ERROR, (TessCallback)tessError);
        gluTessCallback(m_tess, GLU_TESS_VERTEX, (TessCallback)captureVertex);
        gluTessCallback(m_tess, GLU_TESS_COMBINE, (TessCallback)tessCombine);
    }
}

CGluCaptureTessellator::~CGluCaptureTessellator() {
    if (m_tess) gluDeleteTess(m_tess);
}

std::unique_ptr<CTessPrimitives> CGluCaptureTessellator::tessellatePointsToPrimitives(
    const TilePoint* points, int count) {
    if (!m_tess) return nullptr;
    capturedRunCount = 0;
    capturedVertexCount = 0;
    startPolygon(m_tess);
    addPoints(m_tess, points, count);
    finishPolygon(m_tess);
    return std::unique_ptr<CTessPrimitives>(
        new CTessPrimitives(capturedRuns, capturedRunCount, capturedVertices, capturedVertexCount));
}
