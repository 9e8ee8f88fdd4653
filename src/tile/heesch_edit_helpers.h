// Small checked accessors shared by the editing code of the tile object
// (point editing, dragging, the edit stack and the mouse handlers).  Edge and
// point numbers reach these operations from hit tests, from the edit stack
// and from files, so every index is checked against the key tile as it is
// now before it is used.
#pragma once

#include "tile/heesch_base.h"

namespace tile_edit {

// Edges of a record that can be indexed: numberEdges kept within the slots.
inline int usedEdgeCount(const CTileGeometry& t) {
    if (t.numberEdges < 0) return 0;
    return t.numberEdges < MAX_TILE_EDGES ? t.numberEdges : MAX_TILE_EDGES;
}

// Points of an edge that can be indexed.
inline int usedPointCount(const CTileGeometry& t, int e) {
    if (e < 0 || e >= MAX_TILE_EDGES) return 0;
    const int c = t.edgePointCount[e];
    if (c < 0) return 0;
    return c < MAX_POINTS ? c : MAX_POINTS;
}

// The edges that carry points of the key tile: those in use and, in split
// mode, the diagonal in the slot after them.
inline int editableEdgeCount(const CHeeschBase& tile) {
    int n = usedEdgeCount(tile.m_masterTile);
    if (tile.m_bSplitMode && n < MAX_TILE_EDGES) n++;
    return n;
}

inline bool isEdgeInUse(const CHeeschBase& tile, int e) {
    return e >= 0 && e < editableEdgeCount(tile);
}

inline bool isPointInUse(const CHeeschBase& tile, int e, int p) {
    return isEdgeInUse(tile, e) && p >= 0 && p < usedPointCount(tile.m_masterTile, e);
}

// The key-tile point (e, p), or null when there is no such point.
inline TilePoint* keyPoint(CHeeschBase& tile, int e, int p) {
    return isPointInUse(tile, e, p) ? &tile.m_masterTile.edges[e][p] : nullptr;
}

// Vertex i of the key tile (i taken modulo the edges in use).
inline TilePoint keyVertex(const CHeeschBase& tile, int i) {
    const int n = usedEdgeCount(tile.m_masterTile);
    if (n <= 0) return TilePoint{0, 0};
    i %= n;
    if (i < 0) i += n;
    return tile.m_masterTile.edges[i][0];
}

// The point that anchors a whole-tile move: the named point when it exists,
// otherwise vertex 0.  Whole-tile moves translate every point alike, so any
// point serves; the fallback keeps a stale or foreign selection harmless.
inline TilePoint referencePoint(const CHeeschBase& tile, int e, int p) {
    if (isPointInUse(tile, e, p)) return tile.m_masterTile.edges[e][p];
    return keyVertex(tile, 0);
}

inline int pointTypeAt(const CHeeschBase& tile, int e, int p) {
    return isPointInUse(tile, e, p) ? tile.m_masterTile.pointType[e][p] : 0;
}

// The key tile as it stood before a trial edit, derived and checked, put
// back exactly when the edit is refused.  Deriving the old shape again is not
// enough: the vertex rules of several types give back the vertices they are
// given only to within a rounding step, and that step can turn an outline
// that just clears itself into one that touches.  So the shape and its
// display copy come back as they were, and only what follows from them
// (edge and copy transforms) is derived again.
class ShapeCheckpoint {
public:
    explicit ShapeCheckpoint(CHeeschBase& tile) {
        if (tile.m_bGeometryChanged) tile.updateTile();
        m_shape = tile.m_masterTile;
        m_display = tile.m_displayTile;
        m_offset = tile.m_tileOffset;
    }

    void putBack(CHeeschBase& tile) const {
        tile.m_masterTile = m_shape;
        tile.m_tileOffset = m_offset;
        tile.m_bGeometryChanged = 1;
        tile.updateTile();
        tile.m_masterTile = m_shape;
        tile.m_displayTile = m_display;
        tile.m_bGeometryChanged = 0;
        tile.m_bDisplayDirty = 1;
    }

    const CTileGeometry& shape() const { return m_shape; }

private:
    CTileGeometry m_shape;
    CTileGeometry m_display;
    TilePoint m_offset;
};

}  // namespace tile_edit
