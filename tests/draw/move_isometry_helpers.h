// The plane matrix of the isometry a classification names (classifyIsometry,
// fitIsometryBetweenCopies), rebuilt from its outputs.
#pragma once

#include "geometry/MatrixAndGeomUtilities.h"

namespace isometry_test {

inline void rebuild(int kind, const TilePoint& point, const TilePoint& second, int angle,
                    Matrix3x3 m) {
    switch (kind) {
    case 0:
        setIdentity(m);
        m[2] = second.h;
        m[5] = second.v;
        break;
    case 1:
        makeReflection(m, point, second);
        break;
    case 2:
        makeReflection(m, point, second);
        m[2] += second.h - point.h;
        m[5] += second.v - point.v;
        break;
    default:
        makeRotation(m, static_cast<float>(angle), point);
        break;
    }
}

}  // namespace isometry_test
