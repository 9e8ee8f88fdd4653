/*
 * Builds each reflection from the first two points of its mirror line and writes it as an OpenGL
 * matrix.
 */
#include "draw/TileMirrorMatrices.h"

#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"

int tileMirrorMatrices(CHeeschBase* tile, float m1[16], float m2[16]) {
    if (!tile) return 0;
    const int n = tile->getNumberMirrors();
    if (n <= 0) return 0;
    TilePoint p0, p1, p2;
    Matrix3x3 m;
    tile->getMirrorLine(p0, p1, p2);
    makeReflection(m, p0, p1);
    toGLMatrix(m, m1);
    // With one mirror m2 stays unwritten.
    if (n < 2) return 1;
    tile->getSecondMirrorLine(p0, p1, p2);
    makeReflection(m, p0, p1);
    toGLMatrix(m, m2);
    return 2;
}
