#include "base/Redisplay.h"

#include <GL/freeglut.h>

int glut_window_id = 0;

namespace {
unsigned long redisplay_requests = 0;
}  // namespace

bool isWindowOpen() { return glut_window_id != 0; }

void postRedisplay() {
    redisplay_requests++;
    if (isWindowOpen()) glutPostRedisplay();
}

unsigned long redisplayRequestCount() { return redisplay_requests; }
