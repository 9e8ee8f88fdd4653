/*
 * Takes one error per call, which glGetError clears as it returns it.
 */
#include "base/CheckGLError.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>

void checkGLError() {
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) std::printf("OpenGL error : %s\n", (const char*)gluErrorString(error));
}
