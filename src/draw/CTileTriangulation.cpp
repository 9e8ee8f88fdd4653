/*
 * Turns a polygon into triangles once, in the constructor, and then draws them with immediate-mode
 * OpenGL as a fill, a textured fill or a wireframe. Both constructors store the points reversed
 * and then call build, which hands their addresses to the triangulator. The point vector must
 * therefore not change afterwards.
 */
#include "draw/CTileTriangulation.h"

#include <GL/glew.h>

#include "geometry/TileGeometry.h"

// A negative count is treated as 0, which gives an empty polygon and draws nothing.
CTileTriangulation::CTileTriangulation(const TilePoint* points, int count) {
    if (count < 0) count = 0;
    m_points.reserve(count);
    for (int i = count - 1; i >= 0; i--) m_points.emplace_back(points[i].h, points[i].v);
    build();
}

CTileTriangulation::CTileTriangulation(const CTileGeometry& tile) {
    int edges = tile.numberEdges;
    if (edges > MAX_TILE_EDGES) edges = MAX_TILE_EDGES;
    int total = 0;
    // Summed before the cap on points per edge, so the reservation can be too large but not too
    // small.
    for (int e = 0; e < edges; e++) total += tile.edgePointCount[e] > 0 ? tile.edgePointCount[e] : 0;
    m_points.reserve(total);
    for (int e = edges - 1; e >= 0; e--) {
        int n = tile.edgePointCount[e];
        if (n > MAX_POINTS) n = MAX_POINTS;
        for (int i = n - 1; i >= 0; i--) m_points.emplace_back(tile.edges[e][i].h, tile.edges[e][i].v);
    }
    build();
}

CTileTriangulation::~CTileTriangulation() = default;

void CTileTriangulation::build() {
    // Below four points there is nothing to cut. m_cdt stays null and m_triangles empty, and
    // emitTriangles draws from m_points instead.
    if (m_points.size() < 4) return;
    std::vector<tri::Point*> polyline;
    polyline.reserve(m_points.size());
    for (tri::Point& p : m_points) polyline.push_back(&p);
    m_cdt.reset(new tri::CDT(polyline));
    m_cdt->Triangulate();
    m_triangles = m_cdt->GetTriangles();
}

// Neither index is checked: i must be below getNumberOfTriangles. The coordinates are narrowed to
// float.
TilePoint CTileTriangulation::getTriangleCorner(int i, int k) const {
    const tri::Point* p = m_triangles[i]->GetPoint(k);
    return TilePoint{(float)p->x, (float)p->y};
}

void CTileTriangulation::emitTriangles(bool textured) {
    auto vertex = [textured](const tri::Point* p) {
        // OpenGL attaches the current texture coordinate when the vertex is issued, so it must be
        // set first. The vertical flip maps y = 0.25 to 0.75.
        if (textured) glTexCoord2d(p->x, 1 - p->y);
        glVertex2d(p->x, p->y);
    };
    if (m_points.size() < 4) {
        glBegin(GL_POLYGON);
        for (const tri::Point& p : m_points) vertex(&p);
        glEnd();
        return;
    }
    glBegin(GL_TRIANGLES);
    for (const tri::Triangle* t : m_triangles)
        for (int k = 0; k < 3; k++) vertex(t->GetPoint(k));
    glEnd();
}

void CTileTriangulation::drawFilled(const float rgb[3]) {
    glColor3f(rgb[0], rgb[1], rgb[2]);
    emitTriangles(false);
}

void CTileTriangulation::drawTextured() { emitTriangles(true); }

// Compiling replaces what the shared list held, so the returned id shows this polygon only until
// another triangulation compiles. GL_COMPILE records without drawing. When no list could be made,
// the static stays 0 and the next call tries again.
unsigned int CTileTriangulation::compileTexturedList() {
    static GLuint sharedList = 0;
    if (sharedList == 0) sharedList = glGenLists(1);
    if (sharedList == 0) return 0;
    glNewList(sharedList, GL_COMPILE);
    drawTextured();
    glEndList();
    return sharedList;
}

void CTileTriangulation::drawWireframe(const float rgb[3]) {
    // The colour is set before the point test, so it changes even when no lines are drawn.
    glColor3f(rgb[0], rgb[1], rgb[2]);
    if (m_points.size() < 4) return;
    for (const tri::Triangle* t : m_triangles) {
        glBegin(GL_LINE_LOOP);
        for (int k = 0; k < 3; k++) glVertex2d(t->GetPoint(k)->x, t->GetPoint(k)->y);
        glEnd();
    }
}
