// Tile fills through the GLU polygon tessellator.
//
// CGluTessellator compiles the fill of a whole tile outline (or of a point
// array), with texture coordinates (x, 1 - y), into a display list that is
// then called once per tile copy.  CGluCaptureTessellator instead records
// the primitives GLU emits into a CTessPrimitives that can be drawn later
// without GLU.
//
// One tessellation takes at most kMaxTessellationPoints points, enough for
// a whole display outline (seven edges of MAX_POINTS points); further points
// are left out with one "exceeded max points in tessellateSinglePolygon"
// line each on standard error.  GLU's new vertices at self-crossings go to a
// store of kMaxCombinePoints slots shared by all tessellators; when it is
// full the crossing reuses its nearest original vertex instead.
#pragma once

#include <memory>
#include <vector>

#include "geometry/TilePoint.h"

struct CTileGeometry;
struct GLUtesselator;

const int kMaxTessellationPoints = 7 * 600;
const int kMaxCombinePoints = 400;
const int kMaxCapturedRuns = 100;
const int kMaxCapturedVertices = 500;

// One run of captured primitives: the GL primitive type and the index of
// its first vertex (-1 in the closing entry).
struct TessRun {
    int firstVertex;
    int primitiveType;
};

struct TessVertex {
    float x;
    float y;
};

class CTessPrimitives {
public:
    // Copies both tables and appends the closing run entry.
    CTessPrimitives(const TessRun* runs, int runCount, const TessVertex* vertices, int vertexCount);
    ~CTessPrimitives();

    // Replays the runs: glBegin with run 0's type, glEnd and glBegin again at
    // the first vertex of each further run, every vertex by glVertex2f.
    // Draws nothing when no vertex was captured.
    void drawCapturedPrimitives() const;

    int getRunCount() const { return m_runCount; }
    int getVertexCount() const { return m_vertexCount; }
    // Runs 0..getRunCount(); the last one is the closing entry.
    const TessRun& getRun(int i) const { return m_runs[i]; }
    const TessVertex& getVertex(int i) const { return m_vertices[i]; }

private:
    std::vector<TessRun> m_runs;
    int m_runCount;
    std::vector<TessVertex> m_vertices;
    int m_vertexCount;
};

class CGluTessellator {
public:
    // Makes the GLU tessellator with its callbacks and one display list.
    CGluTessellator();
    // Deletes the tessellator but not the list: it belongs to whoever took
    // its id.
    ~CGluTessellator();
    CGluTessellator(const CGluTessellator&) = delete;
    CGluTessellator& operator=(const CGluTessellator&) = delete;

    // Compiles the fill of the whole outline (every edge from the first to
    // the last, each edge's points in order) and returns the list id; 0 when
    // there is no tessellator or no list.
    unsigned int tessellateSinglePolygon(const CTileGeometry& tile);
    // The same for a point array.
    unsigned int tessellatePointsToList(const TilePoint* points, int count);

    unsigned int getListId() const { return m_list; }

private:
    GLUtesselator* m_tess;
    unsigned int m_list;
};

class CGluCaptureTessellator {
public:
    CGluCaptureTessellator();
    ~CGluCaptureTessellator();
    CGluCaptureTessellator(const CGluCaptureTessellator&) = delete;
    CGluCaptureTessellator& operator=(const CGluCaptureTessellator&) = delete;

    // The primitives GLU makes of the polygon: at most kMaxCapturedRuns runs
    // and kMaxCapturedVertices vertices (later ones are dropped).  Null when
    // there is no tessellator.
    std::unique_ptr<CTessPrimitives> tessellatePointsToPrimitives(const TilePoint* points, int count);

private:
    GLUtesselator* m_tess;
};
