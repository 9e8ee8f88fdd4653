// Whole-tile operations: moving the key tile and transforming whole records.
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"

namespace {
// Edges whose points a whole-record transform moves: the edges in use and,
// in split mode, the diagonal in the slot after them.
int transformedEdges(const CTileGeometry& t, bool splitMode) {
    int n = t.numberEdges;
    if (n < 0) n = 0;
    if (splitMode) n++;
    return n < MAX_TILE_EDGES ? n : MAX_TILE_EDGES;
}

int usedPoints(const CTileGeometry& t, int e) {
    const int c = t.edgePointCount[e];
    if (c < 0) return 0;
    return c < MAX_POINTS ? c : MAX_POINTS;
}
}  // namespace

bool CHeeschBase::moveTileBy(float dh, float dv) {
    translateTile(&m_masterTile, &m_masterTile, dh, dv);
    if (isInsideAllowedArea()) {
        m_bGeometryChanged = 1;
        return true;
    }
    translateTile(&m_masterTile, &m_masterTile, -dh, -dv);
    return false;
}

void CHeeschBase::translateTile(const CTileGeometry* src, CTileGeometry* dst, float dh, float dv) {
    if (!dst) return;
    if (src && src != dst) *dst = *src;
    const int n = transformedEdges(*dst, m_bSplitMode != 0);
    for (int e = 0; e < n; e++)
        for (int j = 0; j < usedPoints(*dst, e); j++) {
            dst->edges[e][j].h += dh;
            dst->edges[e][j].v += dv;
        }
    m_bGeometryChanged = 1;
}

void CHeeschBase::translateTileCopy(const CTileGeometry* src, CTileGeometry* dst, float dh,
                                    float dv) {
    translateTile(src, dst, dh, dv);
}

void CHeeschBase::transformTile(const Matrix3x3 matrix, const CTileGeometry* src,
                                CTileGeometry* dst) {
    if (!dst) return;
    if (src && src != dst) *dst = *src;
    const int n = transformedEdges(*dst, m_bSplitMode != 0);
    for (int e = 0; e < n; e++)
        for (int j = 0; j < usedPoints(*dst, e); j++) {
            TilePoint& p = dst->edges[e][j];
            const float h = matrix[0] * p.h + matrix[1] * p.v + matrix[2];
            const float v = matrix[3] * p.h + matrix[4] * p.v + matrix[5];
            p.h = h;
            p.v = v;
        }
}
