// The program's one window as every layer sees it: whether it is open and
// the request to draw it again.
#pragma once

// The GLUT window, 0 while there is none (tests, before start-up).
extern int glut_window_id;

bool isWindowOpen();
// Requests a redraw of the window (nothing happens without a window, but
// the request is counted, which tests use).
void postRedisplay();
unsigned long redisplayRequestCount();
