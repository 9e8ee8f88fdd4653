#include "tile/types/CHeeschCGCG.h"

#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/types/TileTypeGeometry.h"

using namespace tile_types;

namespace {
// Keeps V3 - V2 = R(g)(V1 - V0) through the chord (Vi, Vj) of the dragged
// vertex: with r = R(across)(Vj - Vi), Vl = Vk - r when j is odd and
// Vk = Vl + r when j is even.  R(across) = -R(g), so either way the chord of
// edge 2 is that of edge 0 mirrored across the glide axis.
void keepGlideChord(CHeeschBase& tile, int i, int j, int k, int l, int across) {
    TilePoint* v[4];
    for (int n = 0; n < 4; n++) v[n] = &tile.m_masterTile.edges[n][0];
    float m0, m1, m3, m4;
    CHeeschBase::glideAxisReflection(across, m0, m1, m3, m4);
    const float dh = v[j]->h - v[i]->h, dv = v[j]->v - v[i]->v;
    const TilePoint r{m0 * dh + m1 * dv, m3 * dh + m4 * dv};
    if (j % 2 != 0) {
        v[l]->h = v[k]->h - r.h;
        v[l]->v = v[k]->v - r.v;
    } else {
        v[k]->h = v[l]->h + r.h;
        v[k]->v = v[l]->v + r.v;
    }
}
}  // namespace

CHeeschCGCG::CHeeschCGCG() {
    // Edges 0 and 2 are a glide pair; edges 1 and 3 are centrally symmetric.
    const int types[4] = {kGlideEdge, k2FoldEdge, kGlideEdge, k2FoldEdge};
    const int partners[4] = {2, 1, 0, 3};
    setQuadrilateralRelations(4, types, partners);

    // One block: four copies; the colours stay those of the base.
    m_numTilesNeeded = 4;

    CHeeschCGCG::resetDefaultShape();
    m_splitOffset = TilePoint{0, 0};
    m_splitVertex = 0;

    m_mainGlideAxisDirection = kXEqsZeroGlide;
    m_labelEdgeOffset = 1;

    m_isohedralNumber = 51;
    m_bAllowRegularPolygon = 1;
    m_bGeometryChanged = 1;
}

int CHeeschCGCG::getTileType() { return 4080; }

int CHeeschCGCG::getTypeFlag() { return 0; }

void CHeeschCGCG::resetDefaultShape() { setDefaultSquare(0); }

void CHeeschCGCG::constrainVertices() {
    // Dragging V0 or V1 moves V3; dragging V2 or V3 moves V1.
    static const int order[4][4] = {{0, 1, 2, 3}, {1, 0, 3, 2}, {2, 3, 0, 1}, {3, 2, 1, 0}};
    int s = m_selectedEdge;
    if (s < 0 || s > 2) s = 3;
    const int* o = order[s];
    keepGlideChord(*this, o[0], o[1], o[2], o[3], swapGlideAxis(m_mainGlideAxisDirection));
}

void CHeeschCGCG::computeCopyTransforms() {
    // Copy 1 lies across edge 1 (its half turn), copy 3 across edge 2 (the
    // glide carrying edge 0 onto edge 2), copy 2 across edge 3 of copy 3.
    Matrix3x3 copies[4];
    setIdentity(copies[0]);
    copyMatrix(m_edgeTransform[1], copies[1]);
    multiplyMatrix(m_edgeTransform[2], m_edgeTransform[3], copies[2]);
    copyMatrix(m_edgeTransform[2], copies[3]);
    for (int c = 0; c < 4 && c < m_numTilesNeeded; c++) setCopyMatrix(copies[c], c);
}

int CHeeschCGCG::getGlideAxes(TilePoint starts[], TilePoint ends[], TilePoint offsets[]) {
    const int count = CHeeschBase::getGlideAxes(starts, ends, offsets);
    if (count < 1) return count;
    const CTileGeometry& t = m_masterTile;
    const TilePoint v0 = t.edges[0][0], v1 = t.edges[1][0];
    // The axis repeats across itself by the part of edge 0's chord
    // perpendicular to it.
    const TilePoint dir{ends[0].h - starts[0].h, ends[0].v - starts[0].v};
    const TilePoint w{v1.h - v0.h, v1.v - v0.v};
    offsets[0] = partAcross(w, dir);
    // The half turns make a second family of glides, across the first
    // through the middle of edge 0's chord.
    starts[1] = TilePoint{(v0.h + v1.h) / 2, (v0.v + v1.v) / 2};
    ends[1] = TilePoint{starts[1].h + offsets[0].h, starts[1].v + offsets[0].v};
    offsets[1] = dir;
    return 2;
}
