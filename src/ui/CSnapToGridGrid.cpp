/*
 * Draws a chooser of snap lattices and converts between a cell and a lattice's kind and divisions.
 * drawCell sets up a temporary lattice through applyToLattice, so a cell's picture follows the
 * same mapping as a lattice set from that cell. setSelectionFromLattice goes the other way and
 * marks the cell of an existing lattice.
 */
#include "ui/CSnapToGridGrid.h"

#include <GL/gl.h>

#include <vector>

#include "draw/DrawShapes.h"
#include "base/CRectF.h"
#include "geometry/CSnapLattice.h"

CSnapToGridGrid::CSnapToGridGrid(int rows, int columns, float x, float y, float cellWidth, float cellHeight)
    : CGrid(rows, columns, rows * columns, x, y, cellWidth, cellHeight) {}

CSnapToGridGrid::~CSnapToGridGrid() = default;

int CSnapToGridGrid::divisionsOfColumn(int column) { return column <= 0 ? 16 : column == 1 ? 32 : 64; }

int CSnapToGridGrid::blockSideOfColumn(int column) { return column <= 0 ? 2 : column == 1 ? 3 : 5; }

// Values outside the table fall to the last row or column: 48 divisions, for example, would select
// column 2.
void CSnapToGridGrid::setSelectionFromLattice(const CSnapLattice& lattice) {
    const int d = lattice.getDivisions(), k = lattice.getKind();
    setSelection(k == 0 ? 0 : k == 1 ? 1 : 2, d == 16 ? 0 : d == 32 ? 1 : 2);
}

void CSnapToGridGrid::applyToLattice(CSnapLattice& lattice, int row, int column) {
    lattice.setKind(row <= 0 ? 0 : row == 1 ? 1 : 2, divisionsOfColumn(column));
}

void CSnapToGridGrid::drawCell(int row, int column, float cellX, float cellY) {
    if (isSelected(row, column) && m_bShowSelection) {
        const float yellow[3] = {1, 1, 0};
        drawFilledRect(cellX, cellY, cellX + m_cellWidth, cellY + m_cellHeight, yellow);
    }
    CSnapLattice lattice;
    applyToLattice(lattice, row, column);
    const int n = blockSideOfColumn(column);
    const CSnapLattice::Vector2 &u = lattice.getU(), &v = lattice.getV();
    // The block holds the points i * u + j * v, stored as x, y pairs; column 1 has a side of 3 and
    // so gives 9 points.
    std::vector<float> points;
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
            points.push_back((float)(i * u.x + j * v.x));
            points.push_back((float)(i * u.y + j * v.y));
        }
    // The points start at the lattice's origin, so they must be centred in the cell before they
    // are drawn.
    CRectF(cellX, cellY + m_cellHeight, cellX + m_cellWidth, cellY).centerPoints(points.data(), n * n);
    if (m_bShowSelection) {
        glPointSize(3);
        glColor3f(0, 0, 0);
    } else {
        glPointSize(2);
        glColor3f(0.5f, 0.5f, 0.5f);
    }
    glBegin(GL_POINTS);
    for (size_t k = 0; k + 1 < points.size(); k += 2) glVertex2f(points[k], points[k + 1]);
    glEnd();
    glPointSize(1);
    glColor3f(0, 0, 0);
}
