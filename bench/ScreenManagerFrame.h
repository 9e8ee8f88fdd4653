// One whole frame of the screen manager's current screen at 1280 x 730, as
// the display callback draws it, finished before the clock stops.
#pragma once

#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/freeglut.h>

#include "base/ViewMapping.h"
#include "screens/CMuseumScreenManager.h"

inline void drawScreenManagerFrame(CMuseumScreenManager& manager) {
    glClear(GL_COLOR_BUFFER_BIT);
    manager.drawCurrentScreen(1280, 730, view_left, view_top, view_right, view_bottom);
    glutSwapBuffers();
    glFinish();
}
