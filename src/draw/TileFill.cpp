#include "draw/TileFill.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <vector>

#include "draw/CGluTessellator.h"
#include "draw/CTileTriangulation.h"
#include "draw/DrawingOutline.h"
#include "draw/FillMesh.h"
#include "draw/OutlineDetail.h"
#include "draw/StencilPolygonFill.h"
#include "draw/TileOutline.h"
#include "draw/TileRecordDrawing.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"

bool useGluTessellator = true;
unsigned int tileFillList = 0;

namespace {

// The tessellator of the cached fill: made on first use, kept for the run.
CGluTessellator* fillTessellator = nullptr;
// The tile whose display copy the cached list holds, and the drawing
// outline it was built from.
const CHeeschBase* fillListOwner = nullptr;
TilePoint drawingOutline[kMaxRecordPoints];
int drawingOutlineCount = 0;
// Where each edge's points begin in drawingOutline, and the count after the
// last edge.
int drawingOutlineEdgeStart[MAX_TILE_EDGES + 1] = {};
int drawingOutlineEdges = 0;
// Counts the drawing outlines made, so that the outline list knows when
// its points are out of date.
unsigned long drawingOutlineGeneration = 0;
// The drawing outline was made again and its fill list is still to be
// compiled: made when first asked for (prepareTileFillList), as pictures
// filled through the stencil never ask.
bool fillListOwed = false;
// The corners of the mesh compiled into the cached list, three a triangle;
// empty when the list holds GLU's or the triangulation's triangles.
std::vector<TilePoint> fillMeshCorners;
// The mesh last made, kept for the next outline.
FillMesh fillMesh;

// The outline of every copy compiled once: for which drawing outline, width
// and colour.  The name is made on first use and kept for the run.
struct OutlineList {
    GLuint name = 0;
    bool compiled = false;
    unsigned long generation = 0;
    float width = 0, dotSize = 0;
    float rgb[3] = {0, 0, 0};

    bool holds(float w, const float c[3], float dots) const {
        return compiled && generation == drawingOutlineGeneration && width == w &&
               dotSize == dots && rgb[0] == c[0] && rgb[1] == c[1] && rgb[2] == c[2];
    }
    // Compiles the outline through the points into the list (named before)
    // and remembers what it holds.
    void compile(const TilePoint* points, int count, float w, const float c[3], float dots) {
        glNewList(name, GL_COMPILE);
        drawPointOutline(w, c, points, count, dots);
        glEndList();
        compiled = true;
        generation = drawingOutlineGeneration;
        width = w;
        dotSize = dots;
        for (int k = 0; k < 3; k++) rgb[k] = c[k];
    }
} outlineList;

// The same at one scale, through the points that show there.
struct DetailOutlineList : OutlineList {
    float pixelsPerUnit = 0;
} detailOutlineList;

void reportTriangulationFailure(const std::exception& e) {
    std::printf("An exception occurred. %s\n", e.what());
}

// Draws the fill of the record once, without touching the cached list: a
// GLU fill goes through a list of its own that is freed right after the
// call; a triangulated fill is drawn directly.  Texture coordinates are
// given either way.
void drawFillOnce(const CTileGeometry& record) {
    if (useGluTessellator) {
        CGluTessellator tessellator;
        const unsigned int list = tessellator.tessellateSinglePolygon(record);
        if (list) glCallList(list);
        if (tessellator.getListId()) glDeleteLists(tessellator.getListId(), 1);
        return;
    }
    try {
        CTileTriangulation triangulation(record);
        triangulation.drawTextured();
    } catch (const std::exception& e) {
        reportTriangulationFailure(e);
    }
}

// One corner of the mesh fill as its list holds it: the texture at (x,
// 1 - y) of the point.  The list and the triangles drawn again from it
// (fillTileTriangles) both give their corners through here, so that they
// fill the very same pixels with the very same texels.
void meshCorner(const TilePoint& p) {
    glTexCoord2f(p.h, (GLfloat)(1 - (double)p.v));
    glVertex2f(p.h, p.v);
}

// The triangles compiled into the list as GLU's fill would give them: the
// texture coordinate (x, 1 - y) before every vertex.  False when there are
// none or no list to compile into.
bool compileMeshList(unsigned int list, const std::vector<TilePoint>& corners) {
    if (!list || corners.empty()) return false;
    glNewList(list, GL_COMPILE);
    glBegin(GL_TRIANGLES);
    for (const TilePoint& p : corners) meshCorner(p);
    glEnd();
    glEndList();
    return true;
}

// The fill of a point polygon compiled into the shared fill list: the mesh
// of small triangles (FillMesh.h) when the triangulation takes the outline,
// else GLU's triangles (an outline that crosses itself).  However many points
// the outline has: making the mesh of the longest drawing outline costs no
// more than GLU's triangulation of it, a drag mostly refits it, and GLU's
// slivers across a tile zoomed in past the window cost the renderer several
// times the pixels they fill.
unsigned int makePointFillList(const TilePoint* points, int count) {
    fillMeshCorners.clear();
    if (useGluTessellator) {
        if (!fillTessellator) fillTessellator = new CGluTessellator();  // kept for the run
        // A drag moves a few points: the last mesh at their new places
        // when it still fills the outline, else a new one.
        if ((fillMesh.refit(points, count) || fillMesh.make(points, count)) &&
            compileMeshList(fillTessellator->getListId(), fillMesh.corners())) {
            fillMeshCorners = fillMesh.corners();
            return fillTessellator->getListId();
        }
        return fillTessellator->tessellatePointsToList(points, count);
    }
    try {
        CTileTriangulation triangulation(points, count);
        return triangulation.compileTexturedList();
    } catch (const std::exception& e) {
        reportTriangulationFailure(e);
        return 0;
    }
}

}  // namespace

unsigned int makeTileFillList(const CTileGeometry& record) {
    if (useGluTessellator) {
        if (!fillTessellator) fillTessellator = new CGluTessellator();  // kept for the run
        return fillTessellator->tessellateSinglePolygon(record);
    }
    try {
        CTileTriangulation triangulation(record);
        return triangulation.compileTexturedList();
    } catch (const std::exception& e) {
        reportTriangulationFailure(e);
        return 0;
    }
}

void refreshChangedTile(CHeeschBase* tile) {
    if (!tile || !tile->m_bGeometryChanged) return;
    tile->updateTile();
    tileFillList = 0;
    fillListOwed = false;
}

bool prepareTileDrawingOutline(CHeeschBase* tile) {
    if (!tile) return false;
    refreshChangedTile(tile);
    if (tile->m_bDisplayDirty || (tileFillList == 0 && !fillListOwed) || fillListOwner != tile) {
        drawingOutlineCount = simplifyRecordOutline(tile->m_displayTile, kDrawingTolerance,
                                                    drawingOutline, drawingOutlineEdgeStart);
        drawingOutlineEdges = recordEdgeCount(tile->m_displayTile);
        tileFillList = 0;
        fillListOwed = true;
        drawingOutlineGeneration++;
        fillListOwner = tile;
        tile->m_bDisplayDirty = 0;
    }
    return tileDrawingOutlineHolds(tile);
}

unsigned int prepareTileFillList(CHeeschBase* tile) {
    if (!tile) return tileFillList;
    prepareTileDrawingOutline(tile);
    if (fillListOwed && fillListOwner == tile) {
        tileFillList = makePointFillList(drawingOutline, drawingOutlineCount);
        fillListOwed = false;
    }
    return tileFillList;
}

int getTileDrawingOutline(const TilePoint** points) {
    *points = drawingOutline;
    return fillListOwner ? drawingOutlineCount : 0;
}

int getTileDrawingOutlineEdges(const int** starts) {
    *starts = drawingOutlineEdgeStart;
    return fillListOwner ? drawingOutlineEdges : 0;
}

unsigned long tileDrawingOutlineGeneration() { return drawingOutlineGeneration; }

namespace {

// Whether p lies in the triangle abc or within `slack` of its sides.
bool nearTriangle(const TilePoint& p, const TilePoint* c, float slack) {
    const auto cross = [](const TilePoint& a, const TilePoint& b, const TilePoint& q) {
        return (double)(b.h - a.h) * (q.v - a.v) - (double)(b.v - a.v) * (q.h - a.h);
    };
    const double d0 = cross(c[0], c[1], p), d1 = cross(c[1], c[2], p), d2 = cross(c[2], c[0], p);
    if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0)) return true;
    for (int k = 0; k < 3; k++) {
        const TilePoint& a = c[k];
        const TilePoint& b = c[(k + 1) % 3];
        const double ex = b.h - a.h, ey = b.v - a.v, len2 = ex * ex + ey * ey;
        double u = len2 > 0 ? ((p.h - a.h) * ex + (p.v - a.v) * ey) / len2 : 0;
        u = std::min(1.0, std::max(0.0, u));
        const double dx = a.h + u * ex - p.h, dy = a.v + u * ey - p.v;
        if (dx * dx + dy * dy <= (double)slack * slack) return true;
    }
    return false;
}

}  // namespace

bool findTileFillTriangles(const TilePoint* points, int count, float slack,
                           std::vector<int>& triangles) {
    triangles.clear();
    if (!tileFillList || fillListOwed || fillMeshCorners.empty()) return false;
    if (!points || count < 1) return true;
    float lo[2] = {points[0].h, points[0].v}, hi[2] = {points[0].h, points[0].v};
    for (int i = 1; i < count; i++) {
        lo[0] = std::min(lo[0], points[i].h), hi[0] = std::max(hi[0], points[i].h);
        lo[1] = std::min(lo[1], points[i].v), hi[1] = std::max(hi[1], points[i].v);
    }
    for (size_t i = 0; i + 2 < fillMeshCorners.size(); i += 3) {
        const TilePoint* c = &fillMeshCorners[i];
        if (std::max({c[0].h, c[1].h, c[2].h}) < lo[0] - slack ||
            std::min({c[0].h, c[1].h, c[2].h}) > hi[0] + slack ||
            std::max({c[0].v, c[1].v, c[2].v}) < lo[1] - slack ||
            std::min({c[0].v, c[1].v, c[2].v}) > hi[1] + slack)
            continue;
        for (int k = 0; k < count; k++)
            if (nearTriangle(points[k], c, slack)) {
                triangles.push_back((int)(i / 3));
                break;
            }
    }
    return true;
}

void fillTileTriangles(const std::vector<int>& triangles) {
    if (!tileFillList || fillListOwed) return;
    // Each triangle as compiled: the same corners in the same order give
    // the same pixels and texels.
    glBegin(GL_TRIANGLES);
    for (int t : triangles) {
        if (t < 0 || (size_t)t * 3 + 2 >= fillMeshCorners.size()) continue;
        for (int k = 0; k < 3; k++) meshCorner(fillMeshCorners[(size_t)t * 3 + k]);
    }
    glEnd();
}

bool tileDrawingOutlineHolds(const CHeeschBase* tile) {
    return tile && tile == fillListOwner && (tileFillList != 0 || fillListOwed) &&
           !tile->m_bDisplayDirty && !tile->m_bGeometryChanged;
}

void fillDrawingOutlineThroughStencil() {
    // The pixels inside the drawing outline by the even-odd rule: triangles
    // that cover its inside an odd number of times invert the fill's
    // stencil bit (appendEvenOddTriangles: a fan of its points cut into
    // small ones, as a software renderer pays for a long thin triangle by
    // every block of pixels it crosses); the very pixels the outline's
    // triangulation fills, by the same rules, without triangulating it on
    // every edit.  A rectangle over the outline's bounds then gives those
    // pixels their texels, with the texture coordinates of the fill list,
    // (x, 1 - y), and marks them drawn.
    const int count = fillListOwner ? drawingOutlineCount : 0;
    if (count < 3) return;
    const TilePoint* points = drawingOutline;
    // The triangles of the drawing outline made last, for every picture
    // filled from it.
    static std::vector<TilePoint> corners;
    static unsigned long cornersGeneration = 0;
    if (cornersGeneration != drawingOutlineGeneration || corners.empty()) {
        corners.clear();
        appendEvenOddTriangles(points, count, 0, corners);
        cornersGeneration = drawingOutlineGeneration;
    }
    const GLuint kFillBit = 0x2;
    float box[4];
    polygonBounds(points, count, box);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilMask(kFillBit);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INVERT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(TilePoint), &corners[0].h);
    glDrawArrays(GL_TRIANGLES, 0, (GLsizei)corners.size());
    glPopClientAttrib();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glStencilMask(0xFF);
    glStencilFunc(GL_EQUAL, kFillBit | 1, kFillBit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glBegin(GL_QUADS);
    const float x[4] = {box[0], box[2], box[2], box[0]}, y[4] = {box[1], box[1], box[3], box[3]};
    for (int k = 0; k < 4; k++) {
        glTexCoord2f(x[k], (GLfloat)(1 - (double)y[k]));
        glVertex2f(x[k], y[k]);
    }
    glEnd();
    // Marking again: every fragment drawn marks its pixel.
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
}

void drawTileDrawingOutline(float width, const float rgb[3], float dotSize) {
    const int count = fillListOwner ? drawingOutlineCount : 0;
    if (!outlineList.holds(width, rgb, dotSize)) {
        // Not while a caller compiles a list of its own: lists do not nest.
        GLint compiling = 0;
        glGetIntegerv(GL_LIST_INDEX, &compiling);
        if (!outlineList.name && !compiling) outlineList.name = glGenLists(1);
        if (!outlineList.name || compiling) {
            drawPointOutline(width, rgb, drawingOutline, count, dotSize);
            return;
        }
        outlineList.compile(drawingOutline, count, width, rgb, dotSize);
    }
    glCallList(outlineList.name);
}

void drawTileDrawingOutlineNear(float width, const float rgb[3], float dotSize,
                                const float box[4]) {
    const int count = fillListOwner ? drawingOutlineCount : 0;
    if (count < 2) return;
    // The sides and points of drawTileDrawingOutline that meet the box, each
    // drawn as it is there: a side of a loop is the same line on its own.
    static std::vector<TilePoint> sides, dots;  // the GL thread's
    sides.clear();
    dots.clear();
    auto inside = [box](const TilePoint& p) {
        return box[0] <= p.h && p.h <= box[2] && box[1] <= p.v && p.v <= box[3];
    };
    for (int i = 0; i < count; i++) {
        const TilePoint& a = drawingOutline[i];
        const TilePoint& b = drawingOutline[(i + 1) % count];
        if (std::max(a.h, b.h) >= box[0] && std::min(a.h, b.h) <= box[2] &&
            std::max(a.v, b.v) >= box[1] && std::min(a.v, b.v) <= box[3]) {
            sides.push_back(a);
            sides.push_back(b);
        }
        if (inside(a)) dots.push_back(a);
    }
    const float w = std::fabs(width);
    glLineWidth(w);
    glColor3fv(rgb);
    drawPointArray(GL_LINES, sides.data(), (int)sides.size());
    glLineWidth(1);
    glPointSize(dotSize > 0 ? dotSize : w / 2);
    drawPointArray(GL_POINTS, dots.data(), (int)dots.size());
    glPointSize(1);
    glColor3f(0, 0, 0);
}

void drawTileDrawingOutlineAtScale(float width, const float rgb[3], float pixelsPerUnit) {
    const float tolerance = pixelsPerUnit > 0 ? outlineDetailTolerance(pixelsPerUnit) : 0;
    GLint compiling = 0;
    glGetIntegerv(GL_LIST_INDEX, &compiling);
    if (!(tolerance > kDrawingTolerance) || compiling) {
        drawTileDrawingOutline(width, rgb);
        return;
    }
    DetailOutlineList& list = detailOutlineList;
    if (!list.holds(width, rgb, -1) || list.pixelsPerUnit != pixelsPerUnit) {
        if (!list.name) list.name = glGenLists(1);
        if (!list.name) {
            drawTileDrawingOutline(width, rgb);
            return;
        }
        const int count = fillListOwner ? drawingOutlineCount : 0;
        std::vector<TilePoint> points((size_t)std::max(count, 1));
        const int kept = simplifyOutline(drawingOutline, count, true, nullptr, 0, tolerance, points.data());
        list.compile(points.data(), kept, width, rgb, -1);
        list.pixelsPerUnit = pixelsPerUnit;
    }
    glCallList(list.name);
}

void fillTileColored(const CTileGeometry& record, const float rgb[3], unsigned int list) {
    glColor3fv(rgb);
    if (list)
        glCallList(list);
    else
        drawFillOnce(record);
    glColor3f(0, 0, 0);
}

void fillTileBlended(const CTileGeometry& record, const float rgba[4], unsigned int list) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4fv(rgba);
    if (list)
        glCallList(list);
    else
        drawFillOnce(record);
    glDisable(GL_BLEND);
    glColor4f(0, 0, 0, 1);
}

void fillTileWireframe(const CTileGeometry& record) {
    glColor3f(1, 0, 0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    drawFillOnce(record);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColor3f(0, 0, 0);
}

void fillTileTextured(const CTileGeometry& record) {
    glEnable(GL_TEXTURE_2D);
    drawFillOnce(record);
    glDisable(GL_TEXTURE_2D);
}
