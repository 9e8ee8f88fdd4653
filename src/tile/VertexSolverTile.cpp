/*
 * Links the tile object to the array-based solver. Recorded touches keep the vertex order current,
 * and that order decides which two hexagon vertices the solver may move and which four stay put.
 */
#include "tile/VertexSolverTile.h"

#include "tile/CVertexOrder.h"
#include "tile/VertexSolver.h"
#include "tile/heesch_base.h"

void noteVertexTouched(CHeeschBase& tile, int vertex) {
    if (tile.m_pVertexOrder != nullptr) tile.m_pVertexOrder->moveToEnd(vertex);
}

bool solveTTTTTTVertices(CHeeschBase& tile) {
    if (!tile.m_bVertexSolverOn || tile.m_pVertexOrder == nullptr) return false;
    CTileGeometry& key = tile.m_masterTile;
    if (key.numberEdges != 6) return false;

    // The solver works on this copy, so a failed solve leaves the key tile as it was.
    double coords[kConstraintColumns];
    for (int i = 0; i < 6; i++) {
        coords[2 * i] = key.edges[i][0].h;
        coords[2 * i + 1] = key.edges[i][0].v;
    }
    float A[kMaxConstraintRows][kConstraintColumns];
    int rows = 0, count = 0;
    char freeFlags[kConstraintColumns];
    buildConstraintsTTTTTT(A, rows, count, *tile.m_pVertexOrder, freeFlags);
    if (!solveVertexConstraints(A, rows, count, freeFlags, coords)) return false;
    for (int i = 0; i < 6; i++) {
        key.edges[i][0].h = (float)coords[2 * i];
        key.edges[i][0].v = (float)coords[2 * i + 1];
    }
    return true;
}
