/*
 * Builds a lattice from two basis vectors and moves points onto its corners. setKind picks one of
 * the three init methods, which fill in the vectors, spacing and square flag. Snapping and table
 * filling then read just the vectors, so they need no case per kind. The float entry point widens
 * its point, runs the double version and rounds the result back.
 */
#include "geometry/CSnapLattice.h"

#include <cmath>

namespace {

// sqrt(3) / 2: the height of the lattice's equilateral triangles per unit.
const double kTriangleHeight = 0.8660254037844386;

// The cell index below a lattice coordinate.  A negative whole number gives
// the cell below it; the result stays a double so that far-off or
// non-finite points never overflow an integer.
double cellIndex(double a) {
    return a >= 0 ? std::trunc(a) : -std::trunc(-a) - 1;
}

}  // namespace

CSnapLattice g_snapLattice;

void CSnapLattice::setKind(int kind, int divisions) {
    m_kind = (kind == kSquare || kind == kTriangular) ? kind : kTriangularTurned;
    m_divisions = divisions;
    // The division is done in float, so a spacing such as 1/3 carries float rounding, while 1/16
    // is exact and matches the constructor's 0.0625.
    const float s = 1.0f / static_cast<float>(divisions);
    switch (m_kind) {
    case kSquare:
        initSquare(s);
        break;
    case kTriangular:
        initTriangular(s);
        break;
    default:
        initTriangularTurned(s);
        break;
    }
}

void CSnapLattice::setSquare(int divisions) { setKind(kSquare, divisions); }

void CSnapLattice::initSquare(double s) {
    m_u = {s, 0};
    m_v = {0, s};
    m_spacing = s;
    m_bSquare = 1;
}

void CSnapLattice::initTriangular(double s) {
    m_u = {s, 0};
    m_v = {s / 2, kTriangleHeight * s};
    m_spacing = s;
    m_bSquare = 0;
}

void CSnapLattice::initTriangularTurned(double s) {
    m_u = {0, s};
    m_v = {kTriangleHeight * s, s / 2};
    m_spacing = s;
    m_bSquare = 0;
}

void CSnapLattice::snapToLattice(double& x, double& y) const {
    // Cramer's rule writes the point as a u + b v. The turned lattice makes det negative, but the
    // numerators change sign with it. In the triangular lattice with s = 1, (0.5, 0.8) gives a of
    // about 0.04 and b of about 0.92, so cell (0, 0), and the corner at v, (0.5, 0.866), wins.
    const double det = m_u.x * m_v.y - m_u.y * m_v.x;
    const double a = (x * m_v.y - y * m_v.x) / det;
    const double b = (m_u.x * y - m_u.y * x) / det;
    const double i = cellIndex(a);
    const double j = cellIndex(b);

    const double p0x = i * m_u.x + j * m_v.x;
    const double p0y = i * m_u.y + j * m_v.y;
    const double corners[4][2] = {{p0x, p0y},
                                  {p0x + m_u.x, p0y + m_u.y},
                                  {p0x + m_v.x, p0y + m_v.y},
                                  {p0x + m_u.x + m_v.x, p0y + m_u.y + m_v.y}};
    int best = 0;
    double bestDistance = 0;
    for (int k = 0; k < 4; k++) {
        const double dx = corners[k][0] - x, dy = corners[k][1] - y;
        const double distance = std::sqrt(dx * dx + dy * dy);
        // The strict comparison keeps the earlier corner on a tie.
        if (k == 0 || distance < bestDistance) {
            best = k;
            bestDistance = distance;
        }
    }
    x = corners[best][0];
    y = corners[best][1];
}

void CSnapLattice::snapPoint(float& x, float& y) const {
    double dx = x, dy = y;
    snapToLattice(dx, dy);
    x = static_cast<float>(dx);
    y = static_cast<float>(dy);
}

int CSnapLattice::fillLatticePoints(TilePoint table[kMaxLatticeRows][kMaxLatticeRows],
                                    int n) const {
    if (n > kMaxLatticeRows) n = kMaxLatticeRows;
    if (n < 0) n = 0;
    for (int i = 0; i < n; i++) {
        for (int j = 0; j < n; j++) {
            table[i][j].h = static_cast<float>(i * m_u.x + j * m_v.x);
            table[i][j].v = static_cast<float>(i * m_u.y + j * m_v.y);
        }
    }
    return n;
}
