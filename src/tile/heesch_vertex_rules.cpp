// The small vertex rules that the tile types write their constraints with,
// and the default shapes their constructors start from.  Every rule moves
// one or two vertices of the key tile; the caller re-derives the dependent
// edges afterwards (updateTile).
#include <cmath>

#include "base/Assertion.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"

namespace {
const char* const kSource = "tile source/heesch_base";

// A vertex number taken modulo the number of edges in use, so that a rule
// written as (a, a + 1, a + 2, a + 3) never leaves the record.
int vertexSlot(const CTileGeometry& t, int i) {
    int n = t.numberEdges;
    // An edge count outside 1..MAX_TILE_EDGES falls back to the full array size, so the modulo
    // never divides by zero.
    if (n <= 0 || n > MAX_TILE_EDGES) n = MAX_TILE_EDGES;
    i %= n;
    // In C++ the remainder keeps the sign of i: with 4 edges, 5 gives 1, while -1 gives -1 and is
    // lifted to 3.
    return i < 0 ? i + n : i;
}
}  // namespace

// ---- glide axis codes -----------------------------------------------------

int CHeeschBase::swapGlideAxis(int code) {
    switch (code) {
        case kXEqsZeroGlide:
            return kYEqsZeroGlide;
        case kYEqsZeroGlide:
            return kXEqsZeroGlide;
        case kXEqsYGlide:
            return kXEqsNegYGlide;
        case kXEqsNegYGlide:
            return kXEqsYGlide;
        // Codes other than the four axes, kNoGlideAxis among them, come out as kNoGlideAxis.
        default:
            return kNoGlideAxis;
    }
}

// The direction is not of unit length: a diagonal gives a squared length of 2, so users of it must
// divide by a * a + b * b. The default branch serves kXEqsNegYGlide and also takes unknown codes.
void CHeeschBase::glideAxisDirection(int code, float& a, float& b) {
    switch (code) {
        case kXEqsZeroGlide:
            a = 0, b = 1;
            break;
        case kYEqsZeroGlide:
            a = 1, b = 0;
            break;
        case kXEqsYGlide:
            a = 1, b = 1;
            break;
        default:
            a = -1, b = 1;
            break;
    }
}

// Fills the 2x2 linear part, rows (m0, m1) and (m3, m4), that leaves the direction from
// glideAxisDirection unchanged; the branches of the two must agree. For kXEqsYGlide, (h, v)
// becomes (v, h).
void CHeeschBase::glideAxisReflection(int code, float& m0, float& m1, float& m3, float& m4) {
    switch (code) {
        case kXEqsZeroGlide:
            m0 = -1, m1 = 0, m3 = 0, m4 = 1;
            break;
        case kYEqsZeroGlide:
            m0 = 1, m1 = 0, m3 = 0, m4 = -1;
            break;
        case kXEqsYGlide:
            m0 = 0, m1 = 1, m3 = 1, m4 = 0;
            break;
        default:
            m0 = 0, m1 = -1, m3 = -1, m4 = 0;
            break;
    }
}

// ---- vertex rules -----------------------------------------------------------

void CHeeschBase::projectOntoAxisLine(int i, int j, int code) {
    CTileGeometry& t = m_masterTile;
    const TilePoint vi = t.edges[vertexSlot(t, i)][0];
    TilePoint& vj = t.edges[vertexSlot(t, j)][0];
    float a, b;
    glideAxisDirection(code, a, b);
    // With vi = (0, 0), vj = (0.4, 0.2) and kXEqsYGlide, d = 0.6 / 2 = 0.3 and vj lands on (0.3,
    // 0.3).
    const float d = (a * (vj.h - vi.h) + b * (vj.v - vi.v)) / (a * a + b * b);
    vj.h = vi.h + d * a;
    vj.v = vi.v + d * b;
}

// Moves vertex i to the nearest point that is equally far from j and k.
void CHeeschBase::projectOntoBisector(int i, int j, int k) {
    CTileGeometry& t = m_masterTile;
    TilePoint& vi = t.edges[vertexSlot(t, i)][0];
    const TilePoint vj = t.edges[vertexSlot(t, j)][0];
    const TilePoint vk = t.edges[vertexSlot(t, k)][0];
    // (dh, dv) is the line from k to j turned by a quarter, so it runs along the bisector. For vj
    // = (0, 0), vk = (1, 0) and vi = (0.3, 0.8), it is (0, -1), s is -0.8 and vi becomes (0.5,
    // 0.8).
    const float dh = -(vj.v - vk.v);
    const float dv = vj.h - vk.h;
    const float len2 = dh * dh + dv * dv;
    // Two coincident vertices have no bisector; a vertex of NaNs would
    // spoil the whole tile, so it stays where it is.
    if (!(len2 > 0)) return;
    const float mh = (vj.h + vk.h) / 2;
    const float mv = (vj.v + vk.v) / 2;
    const float s = ((vi.h - mh) * dh + (vi.v - mv) * dv) / len2;
    vi.h = mh + s * dh;
    vi.v = mv + s * dv;
}

// Places j as the mirror image of i in the axis line through k, so both end up equally far from k.
// With k = (0.5, 0.5), i = (0.7, 0.6) and kXEqsZeroGlide, j becomes (0.3, 0.6).
void CHeeschBase::reflectVertexAcrossAxis(int i, int j, int k, int code) {
    CTileGeometry& t = m_masterTile;
    const TilePoint vi = t.edges[vertexSlot(t, i)][0];
    const TilePoint vk = t.edges[vertexSlot(t, k)][0];
    TilePoint& vj = t.edges[vertexSlot(t, j)][0];
    float m0, m1, m3, m4;
    glideAxisReflection(code, m0, m1, m3, m4);
    const float dh = vi.h - vk.h;
    const float dv = vi.v - vk.v;
    vj.h = vk.h + m0 * dh + m1 * dv;
    vj.v = vk.v + m3 * dh + m4 * dv;
}

// Keeps the step from j to k equal to the step from i to l; moveJ chooses which end of the pair
// gives way, and i and l stay put.
void CHeeschBase::keepTranslationPair(int i, int j, int k, int l, bool moveJ) {
    CTileGeometry& t = m_masterTile;
    const TilePoint vi = t.edges[vertexSlot(t, i)][0];
    const TilePoint vl = t.edges[vertexSlot(t, l)][0];
    TilePoint& vj = t.edges[vertexSlot(t, j)][0];
    TilePoint& vk = t.edges[vertexSlot(t, k)][0];
    if (moveJ) {
        vj.h = vk.h - (vl.h - vi.h);
        vj.v = vk.v - (vl.v - vi.v);
    } else {
        vk.h = vj.h + (vl.h - vi.h);
        vk.v = vj.v + (vl.v - vi.v);
    }
}

// Turns vertex a about the centre and stores the result as vertex c. Passing a == b selects the
// middle of edge a as centre instead of a vertex.
void CHeeschBase::rotateVertexAbout(int a, int b, int c, int degrees) {
    CTileGeometry& t = m_masterTile;
    const int sa = vertexSlot(t, a);
    TilePoint centre;
    if (a == b) {
        // The centre point of a C edge.
        int count = t.edgePointCount[sa];
        // The clamps keep count / 2 inside the point array; 5 points give index 2, and an empty
        // edge falls back to its vertex at index 0.
        if (count < 1) count = 1;
        if (count > MAX_POINTS) count = MAX_POINTS;
        centre = t.edges[sa][count / 2];
    } else {
        centre = t.edges[vertexSlot(t, b)][0];
    }
    TilePoint p = t.edges[sa][0];
    rotatePoint(p, centre, degrees);
    t.edges[vertexSlot(t, c)][0] = p;
}

// Keeps the step from d to c equal to the step from a to b. The projection must come first,
// because Dh and Dv are taken from the moved b.
void CHeeschBase::keepTranslationAlongAxis(int a, int b, int c, int d, int code, bool flag) {
    projectOntoAxisLine(a, b, code);
    CTileGeometry& t = m_masterTile;
    const TilePoint va = t.edges[vertexSlot(t, a)][0];
    TilePoint& vb = t.edges[vertexSlot(t, b)][0];
    TilePoint& vc = t.edges[vertexSlot(t, c)][0];
    TilePoint& vd = t.edges[vertexSlot(t, d)][0];
    const float Dh = vb.h - va.h;
    const float Dv = vb.v - va.v;
    // Without the flag c follows; with it, an odd c stays and d follows, while an even c leaves
    // both c and d in place and b follows them.
    if (!flag) {
        vc.h = vd.h + Dh;
        vc.v = vd.v + Dv;
    } else if (c % 2 != 0) {
        vd.h = vc.h - Dh;
        vd.v = vc.v - Dv;
    } else {
        // Replaces the projection just made.
        vb.h = vc.h + (va.h - vd.h);
        vb.v = vc.v + (va.v - vd.v);
    }
}

// Builds the reflection for the axis code, then chooses the translation so that a lands exactly on
// c. With kXEqsZeroGlide, a = (0.2, 0.3) and c = (0.6, 0.9), the reflected a is (-0.2, 0.3) and
// the translation (0.8, 0.6).
void CHeeschBase::makeGlideMatrix(Matrix3x3 m, int code, const TilePoint& a, const TilePoint& c) {
    // Only the first six entries are set below, so the bottom row comes from the identity.
    setIdentity(m);
    glideAxisReflection(code, m[0], m[1], m[3], m[4]);
    m[2] = c.h - (m[0] * a.h + m[1] * a.v);
    m[5] = c.v - (m[3] * a.h + m[4] * a.v);
}

// The glide that carries vertex i to k is applied to a copy of j, and the result becomes vertex l.
void CHeeschBase::placeByGlide(int code, int i, int j, int k, int l) {
    CTileGeometry& t = m_masterTile;
    Matrix3x3 m;
    makeGlideMatrix(m, code, t.edges[vertexSlot(t, i)][0], t.edges[vertexSlot(t, k)][0]);
    TilePoint p = t.edges[vertexSlot(t, j)][0];
    transformPoint(m, p);
    t.edges[vertexSlot(t, l)][0] = p;
}

// ---- default shapes -----------------------------------------------------------

void CHeeschBase::setDefaultSquare(int angleDegrees) {
    TV_ASSERT(m_masterTile.numberEdges == 4, kSource);
    if (m_masterTile.numberEdges != 4) return;
    const TilePoint square[4] = {{0.35f, 0.35f}, {0.65f, 0.35f}, {0.65f, 0.65f}, {0.35f, 0.65f}};
    for (int i = 0; i < 4; i++) m_baseVertices[i] = square[i];
    // The turn is about (0.5, 0.5), the middle of the square: at 45 degrees the corner (0.35,
    // 0.35) goes to about (0.5, 0.288).
    if (angleDegrees != 0) {
        const float a = degreesToRadians(angleDegrees);
        const float c = std::cos(a);
        const float s = std::sin(a);
        for (int i = 0; i < 4; i++) {
            const float dx = m_baseVertices[i].h - 0.5f;
            const float dy = m_baseVertices[i].v - 0.5f;
            m_baseVertices[i].h = 0.5f + dx * c - dy * s;
            m_baseVertices[i].v = 0.5f + dx * s + dy * c;
        }
    }
    m_tileOffset = TilePoint{0, 0};
    // Only the first point of each edge is written; the other points and the point counts are left
    // as they are.
    for (int i = 0; i < 4; i++) m_masterTile.edges[i][0] = m_baseVertices[i];
}

namespace {
// The local array holds six points, so sides must not exceed 6.
void setDefaultRegularPolygon(CHeeschBase& tile, int sides, int startDegrees) {
    TilePoint polygon[6];
    makeRegularPolygon(0.5f, 0.5f, 0.2f, sides, polygon, startDegrees);
    CTileGeometry& t = tile.m_masterTile;
    int n = t.numberEdges;
    // A tile with more edges than the polygon has sides gets only its first vertices set, so
    // unfilled entries are not copied.
    if (n > sides) n = sides;
    for (int i = 0; i < n; i++) {
        tile.m_baseVertices[i] = polygon[i];
        t.edges[i][0] = polygon[i];
    }
    tile.m_tileOffset = TilePoint{0, 0};
}
}  // namespace

void CHeeschBase::setDefaultTriangle(int angleDegrees) {
    setDefaultRegularPolygon(*this, 3, angleDegrees);
}

void CHeeschBase::setDefaultHexagon(int angleDegrees) {
    setDefaultRegularPolygon(*this, 6, angleDegrees - 120);
}

void CHeeschBase::setAllowedColorCounts(std::initializer_list<int> counts) {
    // The table is indexed by the count itself and rebuilt on each call: {2, 3} leaves ones at
    // entries 2 and 3 and zeros elsewhere.
    for (int n = 0; n < MAX_TILE_EDGES; n++) m_allowedColorCounts[n] = 0;
    for (int n : counts) {
        TV_ASSERT(n >= 0 && n < MAX_TILE_EDGES, "setAllowedColorCounts");
        // The range is tested again besides the assertion, so a count outside the table is skipped
        // rather than written past its end.
        if (n >= 0 && n < MAX_TILE_EDGES) m_allowedColorCounts[n] = 1;
    }
}
