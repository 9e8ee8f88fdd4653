#include "tile/types/CHeeschGTGT.h"

#include "geometry/MatrixAndGeomUtilities.h"

CHeeschGTGT::CHeeschGTGT() {
    // Edges 0 and 2 are a glide pair, edges 1 and 3 a translation pair.
    const int types[4] = {kGlideEdge, kTranslationEdge, kGlideEdge, kTranslationEdge};
    const int partners[4] = {2, 3, 0, 1};
    setQuadrilateralRelations(4, types, partners);

    // One block: four copies; the colours stay those of the base.
    m_numTilesNeeded = 4;

    setDefaultSquare(0);
    m_splitOffset = TilePoint{0, 0};
    m_splitVertex = 0;

    m_mainGlideAxisDirection = kXEqsZeroGlide;
    m_labelEdgeOffset = 1;

    m_isohedralNumber = 43;
    m_bAllowRegularPolygon = 1;
    m_bGeometryChanged = 1;
}

int CHeeschGTGT::getTileType() { return 4060; }

int CHeeschGTGT::getTypeFlag() { return 1; }

void CHeeschGTGT::constrainVertices() {
    // The edge after the dragged vertex is put across the glide axis and the
    // tile is kept a parallelogram, the neighbour or the opposite vertex
    // following as m_bMoveNeighbourVertex says.
    static const int order[4][4] = {{0, 1, 2, 3}, {1, 0, 3, 2}, {2, 3, 0, 1}, {3, 2, 1, 0}};
    int s = m_selectedEdge;
    if (s < 0 || s > 2) s = 3;
    const int* o = order[s];
    keepTranslationAlongAxis(o[0], o[1], o[2], o[3], swapGlideAxis(m_mainGlideAxisDirection),
                             m_bMoveNeighbourVertex != 0);
}

void CHeeschGTGT::computeCopyTransforms() {
    // Copy 1 lies across edge 1 (the translation of edge 3 onto edge 1),
    // copy 3 across edge 2 (the glide carrying edge 0 onto edge 2), copy 2
    // across their common corner.
    Matrix3x3 copies[4];
    setIdentity(copies[0]);
    copyMatrix(m_edgeTransform[3], copies[1]);
    copies[1][2] = -copies[1][2];
    copies[1][5] = -copies[1][5];
    copyMatrix(m_edgeTransform[2], copies[3]);
    multiplyMatrix(copies[1], copies[3], copies[2]);
    for (int c = 0; c < 4 && c < m_numTilesNeeded; c++) setCopyMatrix(copies[c], c);
}

int CHeeschGTGT::getGlideAxes(TilePoint starts[], TilePoint ends[], TilePoint offsets[]) {
    const int count = CHeeschBase::getGlideAxes(starts, ends, offsets);
    // The axes lie half as far apart as the rows of glide edges.
    if (count > 0) {
        offsets[0].h /= 2;
        offsets[0].v /= 2;
    }
    return count;
}
