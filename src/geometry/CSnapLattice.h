// The lattice that dragged points snap to: square, triangular, or
// triangular turned by 90 degrees, with a spacing that divides the unit
// length.  One global instance is shared by the whole program.
#pragma once

#include "geometry/TilePoint.h"

class CSnapLattice {
public:
    struct Vector2 {
        double x;
        double y;
    };

    enum { kSquare = 0, kTriangular = 1, kTriangularTurned = 2 };
    static constexpr int kMaxLatticeRows = 200;

    // Square lattice with 16 divisions, the start-up lattice: the same state
    // setSquare(16) makes, written out so that the global lattice is ready
    // before any other start-up code runs.
    constexpr CSnapLattice()
        : m_v{0, 0.0625}, m_u{0.0625, 0}, m_spacing(0.0625), m_bSquare(1), m_kind(kSquare),
          m_divisions(16) {}

    // Stores kind and divisions and builds the lattice with spacing
    // 1 / divisions.  Kinds other than 0 and 1 are stored as 2.
    void setKind(int kind, int divisions);
    void setSquare(int divisions);

    // These set the vectors, spacing and square flag only; kind and
    // divisions keep reporting the last setKind.
    void initSquare(double s);
    void initTriangular(double s);
    void initTriangularTurned(double s);

    // Moves the point to the nearest corner of the lattice cell holding it.
    void snapToLattice(double& x, double& y) const;
    void snapPoint(float& x, float& y) const;

    // table[i][j] = i u + j v for i, j < n, n capped at 200; returns n.
    int fillLatticePoints(TilePoint table[kMaxLatticeRows][kMaxLatticeRows], int n) const;

    double getSpacing() const { return m_spacing; }
    int getDivisions() const { return m_divisions; }
    int getKind() const { return m_kind; }
    bool isSquare() const { return m_bSquare != 0; }
    const Vector2& getU() const { return m_u; }
    const Vector2& getV() const { return m_v; }

private:
    Vector2 m_v;               // second basis vector (column step j)
    Vector2 m_u;               // first basis vector (row step i)
    double m_spacing;
    unsigned char m_bSquare;
    int m_kind;
    int m_divisions;
};

extern CSnapLattice g_snapLattice;
