// Vertex and point dragging.
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"

bool CHeeschBase::canEditEdge(int) { return true; }

bool CHeeschBase::isInsideAllowedArea() {
    const CTileGeometry& t = m_masterTile;
    const int n = t.numberEdges < MAX_TILE_EDGES ? t.numberEdges : MAX_TILE_EDGES;
    for (int e = 0; e < n; e++) {
        const int count = t.edgePointCount[e] < MAX_POINTS ? t.edgePointCount[e] : MAX_POINTS;
        for (int j = 0; j < count; j++) {
            const float h = t.edges[e][j].h + m_tileOffset.h;
            const float v = t.edges[e][j].v + m_tileOffset.v;
            if (h < m_allowedArea[0] || h > m_allowedArea[2] || v < m_allowedArea[1] ||
                v > m_allowedArea[3]) {
                m_bLeftAllowedArea = 1;
                return false;
            }
        }
    }
    return true;
}

void CHeeschBase::getInverseEdgeTransform(Matrix3x3 out, int edge, int, int, int) {
    if (edge < 0 || edge >= 6) {
        setIdentity(out);
        return;
    }
    invertMatrix(m_edgeTransform[edge], out);
}
