#include "tile/types/CHeeschC3C3S.h"

#include <cmath>

CHeeschC3C3S::CHeeschC3C3S() {
    CTileGeometry& t = m_masterTile;
    // The edge relations, copies and colours are those of C3C3C3C3; the
    // mirror line is the diagonal V0V2, kept horizontal.
    m_mainGlideAxisDirection = kYEqsZeroGlide;
    m_numberMirrors = 1;
    m_mirrorVertex[0] = 0;
    m_mirrorVertex[1] = 2;
    m_mirrorVertex[2] = 1;

    // A rough start that the vertex rule turns into the rhombus.
    t.edges[0][0] = TilePoint{0.75f, 0.5f};
    t.edges[1][0] = TilePoint{0.4f, 0.4f};
    t.edges[2][0] = TilePoint{0.25f, 0.5f};
    t.edges[3][0] = TilePoint{0.0f, 0.0f};
    m_selectedEdge = 0;
    CHeeschC3C3S::constrainVertices();

    m_isohedralNumber = 36;
    m_bGeometryChanged = 1;
}

int CHeeschC3C3S::getTileType() { return 3170; }

int CHeeschC3C3S::getTypeFlag() { return 0; }

void CHeeschC3C3S::updateTile() {
    CHeeschBase::updateTile();
    applySpecialEdges(m_masterTile);
    m_bGeometryChanged = 0;
    makeSplineEdges();
    m_bDisplayDirty = 1;
    computeCopyTransforms();
    afterUpdate();
}

void CHeeschC3C3S::constrainVertices() {
    // A rhombus with 60 degrees at V0 and V2 (120 at V1 and V3, the turn
    // centres of the edge pairs), its long diagonal V0V2 along the glide
    // axis direction g.  The diagonal of the dragged vertex leads.
    CTileGeometry& t = m_masterTile;
    const int g = m_mainGlideAxisDirection;
    const int s = m_selectedEdge;
    if (s == 1 || s == 3) {
        if (s == 3)
            projectOntoAxisLine(1, 3, swapGlideAxis(g));
        else
            projectOntoAxisLine(3, 1, swapGlideAxis(g));
        const int d = m_bClockwiseWinding ? -60 : 60;
        rotateVertexAbout(1, 3, 0, d);
        rotateVertexAbout(1, 3, 2, -d);
        return;
    }
    if (s == 0)
        projectOntoAxisLine(2, 0, g);
    else
        projectOntoAxisLine(0, 2, g);
    TilePoint& v0 = t.edges[0][0];
    TilePoint& v1 = t.edges[1][0];
    TilePoint& v2 = t.edges[2][0];
    TilePoint& v3 = t.edges[3][0];
    const float dh = v2.h - v0.h, dv = v2.v - v0.v;
    const TilePoint m{(v0.h + v2.h) / 2, (v0.v + v2.v) / 2};
    // V1 and V3 lie on the perpendicular bisector of the diagonal at a
    // distance of |V2 - V0| / (2 sqrt 3) from its middle; V1 on the side the
    // diagonal reaches when turned by -90 degrees while the winding flag is
    // set.
    const float u = m_bClockwiseWinding ? 0.5773502691896257f : -0.5773502691896257f;
    if (std::fabs(dh) < 0.0001f) {
        v1 = TilePoint{v0.h + dv * u / 2, m.v};
        v3 = TilePoint{v0.h - dv * u / 2, m.v};
    } else if (std::fabs(dv) < 0.001f) {
        v2.v = v0.v;
        v1 = TilePoint{m.h, v0.v - dh * u / 2};
        v3 = TilePoint{m.h, v0.v + dh * u / 2};
    } else {
        // A diagonal at 45 degrees.
        const float w = std::sqrt(dh * dh + dv * dv);
        const float a = dh / w, b = dv / w;
        const float r = (w / 2) * u;
        const TilePoint side{r * a, -r * b};
        if (a * b > 0) {
            v1 = TilePoint{m.h + side.h, m.v + side.v};
            v3 = TilePoint{m.h - side.h, m.v - side.v};
        } else {
            v1 = TilePoint{m.h - side.h, m.v - side.v};
            v3 = TilePoint{m.h + side.h, m.v + side.v};
        }
    }
}

void CHeeschC3C3S::applySpecialEdges(CTileGeometry& tile) {
    // Edges 3 and 2 are the mirror images of edges 0 and 1 in the diagonal.
    TilePoint p0, p1, p2;
    getMirrorLine(p0, p1, p2);
    deriveMirrorEdge(tile, 0, 3, p0.h, p0.v, p1.h, p1.v);
    deriveMirrorEdge(tile, 1, 2, p0.h, p0.v, p1.h, p1.v);
}
