// The program's one window as every layer sees it: whether it is open, the
// request to draw it again, and frames that are shown in part.
#pragma once

// The GLUT window, 0 while there is none (tests, before start-up).
extern int glut_window_id;

bool isWindowOpen();
// Requests a redraw of the window (nothing happens without a window, but
// the request is counted, which tests use).
void postRedisplay();
unsigned long redisplayRequestCount();

// ---- frames shown in part ----------------------------------------------------
//
// A screen whose picture will change only inside a rectangle of the window
// by the next frame may plan that frame in part while the ticks step its
// animation: the shell then cuts the whole next frame (its clear included)
// to the rectangle and shows that rectangle alone, and the rest of the
// window keeps the frame before.  Anything else that may change the picture
// (input, a resize, an exposure, a menu, a dialog) asks for a whole frame,
// and the next frame is drawn and shown whole.

// The window system can show a rectangle of a frame alone (set at start-up).
void setFramePartsSupported(bool supported);
// The next frame is drawn and shown whole.
void requestWholeFrame();
// Whether a frame may be drawn and shown in part now.
bool mayShowFramePart();
// A screen, between frames: the next frame changes only in this rectangle of
// window pixels (x, y of its lower left corner, rows counted from the
// bottom).  Ignored while a whole frame is asked for.  The shell does not
// clear a frame cut to its part: the screen draws every pixel of it (or
// drops the part, clears and draws whole).
void planFramePart(int x, int y, int width, int height);
// The shell, as it starts drawing a frame: takes the plan; answers the
// frame's number.
unsigned long beginFrame();
// The shell's start of a frame as it draws it: beginFrame, then a frame
// planned in part is cut to its rectangle (the scissor test on, left for
// the caller to turn off) and not cleared, and a frame drawn whole is
// cleared.  Answers whether it is cut.
bool beginFrameCutToPart();
// The number of the frame being drawn (0 before the first).
unsigned long currentFrameNumber();
// The rectangle the frame being drawn is cut to, when it is drawn in part.
bool framePartPlanned(int rect[4]);
// The screen drawing the frame cannot keep to its plan: the frame is shown
// whole (the screen draws what the cut left out).
void dropFramePart();
// While the frame being drawn is cut to a part: whether the world rectangle
// (left, top, right, bottom, in any order), grown by `margin` world units on
// every side, lies wholly outside the part, so that what is drawn there
// changes no pixel shown and may be left out.  False for a frame drawn
// whole.
bool framePartMisses(float left, float top, float right, float bottom, float margin);
// The shell, after drawing: true with the rectangle to show when the frame
// is shown in part; false when it is shown whole.  Ends the frame.
bool endFrame(int rect[4]);
