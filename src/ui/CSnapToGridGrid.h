// The snap-pattern chooser: 3 x 3 cells, the row the lattice kind (square,
// triangular, triangular turned), the column the density (16, 32 or 64
// divisions); each cell shows a small block of its lattice's points.
#pragma once

#include "ui/CGrid.h"

class CSnapLattice;

class CSnapToGridGrid : public CGrid {
public:
    CSnapToGridGrid(int rows, int columns, float x, float y, float cellWidth, float cellHeight);
    ~CSnapToGridGrid() override;

    void drawCell(int row, int column, float cellX, float cellY) override;

    void setSelectionFromLattice(const CSnapLattice& lattice);
    // Sets the lattice's kind and divisions from a cell.
    static void applyToLattice(CSnapLattice& lattice, int row, int column);
    static int divisionsOfColumn(int column);
    // Side of the block of points a cell of the column shows (2, 3 or 5).
    static int blockSideOfColumn(int column);
};
