/*
 * Keeps the redraw requests and decides whether a frame is drawn whole or cut to a rectangle. A
 * plan made between frames becomes the current part in beginFrame, the drawing code tests against
 * that part, and endFrame hands it back for showing. A pending whole-frame request blocks plans
 * until endFrame has ended a frame as whole.
 */
#include "base/Redisplay.h"

#include <GL/freeglut.h>

#include <algorithm>

#include "base/ViewMapping.h"

int glut_window_id = 0;

namespace {
unsigned long redisplay_requests = 0;

bool parts_supported = false;
// True from the start: a part relies on an earlier frame around it, and there is none yet.
bool whole_requested = true;
unsigned long frame_number = 0;
// The plan for the next frame, and the part of the frame being drawn.
bool plan_set = false;
int plan[4] = {0, 0, 0, 0};
bool part_set = false;
int part[4] = {0, 0, 0, 0};
}  // namespace

bool isWindowOpen() { return glut_window_id != 0; }

void postRedisplay() {
    redisplay_requests++;
    if (isWindowOpen()) glutPostRedisplay();
}

unsigned long redisplayRequestCount() { return redisplay_requests; }

void setFramePartsSupported(bool supported) {
    parts_supported = supported;
    whole_requested = true;
    plan_set = part_set = false;
}

void requestWholeFrame() {
    whole_requested = true;
    plan_set = false;
}

bool mayShowFramePart() { return parts_supported && !whole_requested; }

void planFramePart(int x, int y, int width, int height) {
    if (!mayShowFramePart()) return;
    plan_set = true;
    // Negative sizes become 0, since glScissor rejects them with an error.
    plan[0] = x, plan[1] = y, plan[2] = width < 0 ? 0 : width, plan[3] = height < 0 ? 0 : height;
}

unsigned long beginFrame() {
    part_set = plan_set && mayShowFramePart();
    // A plan serves one frame only; the next must be planned anew.
    plan_set = false;
    if (part_set)
        for (int i = 0; i < 4; i++) part[i] = plan[i];
    return ++frame_number;
}

bool beginFrameCutToPart() {
    beginFrame();
    int planned[4];
    if (!framePartPlanned(planned)) {
        glClear(GL_COLOR_BUFFER_BIT);
        return false;
    }
    glScissor(planned[0], planned[1], planned[2], planned[3]);
    glEnable(GL_SCISSOR_TEST);
    return true;
}

unsigned long currentFrameNumber() { return frame_number; }

bool framePartPlanned(int rect[4]) {
    if (!part_set) return false;
    for (int i = 0; i < 4; i++) rect[i] = part[i];
    return true;
}

void dropFramePart() { part_set = false; }

bool framePartMisses(float left, float top, float right, float bottom, float margin) {
    if (!part_set) return false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    worldToPixel(std::min(left, right) - margin, std::min(top, bottom) - margin, &x0, &y0);
    worldToPixel(std::max(left, right) + margin, std::max(top, bottom) + margin, &x1, &y1);
    // A pixel more on each side for the rounding of the mapping.
    const int l = std::min(x0, x1) - 1, r = std::max(x0, x1) + 1;
    // Sorted again in pixels, because world y grows downward while pixel rows count upward.
    const int b = std::min(y0, y1) - 1, t = std::max(y0, y1) + 1;
    // The part covers pixels x to x + width - 1, so touching is a miss: with x 100 and width 50, a
    // left edge of 150 lies outside.
    return r <= part[0] || part[0] + part[2] <= l || t <= part[1] || part[1] + part[3] <= b;
}

bool endFrame(int rect[4]) {
    const bool shownInPart = part_set && mayShowFramePart();
    part_set = false;
    if (shownInPart) {
        for (int i = 0; i < 4; i++) rect[i] = part[i];
        return true;
    }
    whole_requested = false;
    return false;
}
