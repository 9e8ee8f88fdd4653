// Multiplies a tile copy's placement onto the model-view for one scope: the
// repeaters draw each visited copy between this push and its pop.
#pragma once

#include <GL/glew.h>

#include "geometry/MatrixAndGeomUtilities.h"

class CopyTransformScope {
public:
    explicit CopyTransformScope(const Matrix3x3 m) {
        GLMatrix4 g;
        toGLMatrix(m, g);
        glPushMatrix();
        glMultMatrixf(g);
    }
    ~CopyTransformScope() { glPopMatrix(); }
    CopyTransformScope(const CopyTransformScope&) = delete;
    CopyTransformScope& operator=(const CopyTransformScope&) = delete;
};
