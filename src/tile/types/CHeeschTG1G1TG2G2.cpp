#include "tile/types/CHeeschTG1G1TG2G2.h"

#include "base/Assertion.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/BlockColouring.h"
#include "tile/GrowthTable.h"
#include "tile/types/TileTypeGeometry.h"

using namespace tile_types;

namespace {
const char* const kSource = "tile source/CHeeschTG1G1TG2G2";

// The growth order: (block, copy) of each order number, from the key tile
// outward.  The first entries are fixed; the rest were generated from the
// default tile's geometry (tests/tile/glide_growth_tables_test.cpp checks them).
const GrowthStep kGrowthSteps[] = {
#include "tile/types/CHeeschTG1G1TG2G2_growth.inc"
};

// Moves Vmoved along the line from Vfixed through it until the foot of Vapex
// on that line is the midpoint: the two edges at Vapex get equal chords.
void balanceAlongLine(CTileGeometry& t, int fixed, int apex, int moved) {
    const TilePoint a = t.edges[fixed][0];
    const TilePoint p = t.edges[apex][0];
    TilePoint& m = t.edges[moved][0];
    const TilePoint u{p.h - a.h, p.v - a.v};
    const TilePoint dir{m.h - a.h, m.v - a.v};
    if (!(dir.h * dir.h + dir.v * dir.v > 0)) return;
    TilePoint foot;
    projectVector(u, dir, foot);
    m.h = a.h + 2 * foot.h;
    m.v = a.v + 2 * foot.v;
}
}  // namespace

CHeeschTG1G1TG2G2::CHeeschTG1G1TG2G2() {
    CTileGeometry& t = m_masterTile;
    // Edges 0 and 3 are a translation pair; 1 and 2, and 4 and 5, glide
    // pairs.
    const int types[6] = {kTranslationEdge, kGlideEdge, kGlideEdge,
                          kTranslationEdge, kGlideEdge, kGlideEdge};
    const int partners[6] = {3, 2, 1, 0, 5, 4};
    setEdgeRelations(6, types, partners);
    m_mainGlideAxisDirection = kXEqsZeroGlide;
    m_splitOffset = m_tileOffset;
    m_splitVertex = 0;

    m_numTilesNeeded = 6;
    m_numberColors = 3;
    setAllowedColorCounts({1, 3, 6});
    CHeeschTG1G1TG2G2::setNumberColors(3);

    t.numberEdges = 6;
    setDefaultHexagon(0);
    m_mainGlideAxisDirection = kXEqsZeroGlide;

    m_isohedralNumber = 2;
    m_bAllowRegularPolygon = 1;
    m_bGeometryChanged = 1;
}

int CHeeschTG1G1TG2G2::getTileType() { return 6050; }

int CHeeschTG1G1TG2G2::getTypeFlag() { return 0; }

void CHeeschTG1G1TG2G2::constrainVertices() {
    CTileGeometry& t = m_masterTile;
    if (t.numberEdges != 6) return;
    int s = m_selectedEdge;
    // A dragged apex of a glide pair first slides the far end of the pair
    // until both chords have the same length; the T rule then runs as for
    // the vertex next to it.
    if (s == 5) {
        balanceAlongLine(t, 4, 5, 0);
        s = 4;
    } else if (s == 2) {
        balanceAlongLine(t, 1, 2, 3);
        s = 1;
    }
    int a, b, c, d;
    switch (s) {
        case 0:
            a = 0, b = 4, c = 3, d = 1;
            break;
        case 1:
            a = 1, b = 3, c = 4, d = 0;
            break;
        case 3:
            a = 3, b = 1, c = 0, d = 4;
            break;
        case 4:
            a = 4, b = 0, c = 1, d = 3;
            break;
        default:
            return;
    }
    // Edges 0 and 3 stay opposite translates by a vector along the axis, and
    // the glide apexes sit on the bisectors of the chords they span.
    keepTranslationAlongAxis(a, b, c, d, m_mainGlideAxisDirection, m_bMoveNeighbourVertex != 0);
    projectOntoBisector(2, 1, 3);
    projectOntoBisector(5, 4, 0);
}

void CHeeschTG1G1TG2G2::computeCopyTransforms() { setTranslationGlideHexagonCopies(*this); }

void CHeeschTG1G1TG2G2::getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) {
    if (m_bGeometryChanged) updateTile();
    TV_ASSERT(m_numTilesNeeded == 6, kSource);
    if (m_numTilesNeeded != 6) return;
    TilePoint c1[MAX_TILE_EDGES], c3[MAX_TILE_EDGES], c5[MAX_TILE_EDGES];
    getCopyVertices(c1, 1);
    getCopyVertices(c3, 3);
    getCopyVertices(c5, 5);
    const TilePoint v2 = m_masterTile.edges[2][0];
    t1h = c3[3].h - v2.h;
    t1v = c3[3].v - v2.v;
    t2h = c5[4].h - c1[0].h;
    t2v = c5[4].v - c1[0].v;
}

bool CHeeschTG1G1TG2G2::setNumberColors(int n) { return setSixCopyHexagonColouring(*this, n); }

int CHeeschTG1G1TG2G2::getGlideAxes(TilePoint starts[], TilePoint ends[], TilePoint offsets[]) {
    const int count = CHeeschBase::getGlideAxes(starts, ends, offsets);
    if (count < 1) return count;
    // The axes repeat across themselves by the part of half the first
    // lattice vector perpendicular to them; one axis with its offset says
    // it all.
    offsets[0] = halfLatticeStepAcross(*this, starts[0], ends[0]);
    return 1;
}

void CHeeschTG1G1TG2G2::buildSpiralOrder(int) { applyGrowthTable(*this, tableOf(kGrowthSteps)); }
