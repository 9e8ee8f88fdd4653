/*
 * Draws discs, ellipses, arcs and spark lines as polygons with a limited number of corners. The
 * disc functions clamp the segment count, reject counts below 1, let their own DiscTable prepare
 * the corner offsets and then add the centre, so moving a disc of unchanged size costs no
 * trigonometry. Ellipses and arcs work out their points on each call. The tables are shared
 * mutable state without locking, so calls must not overlap.
 */
#include "draw/DrawDiscs.h"

#include <GL/glew.h>

#include <cmath>

#include "base/ViewMapping.h"
#include "draw/DrawArrows.h"
#include "draw/FigureArrays.h"
#include "tile/heesch_base.h"

namespace {

const double kDegrees = M_PI / 180.0;

// Circle offsets for one segment count and radius.
struct DiscTable {
    // No valid count equals -1, so the first prepare always fills the table.
    int count = -1;
    float radius = 0;
    int startDegrees = 0;
    float offset[kMaxDiscSegments][2];
    int computations = 0;

    // The table for n segments of radius r, the first point at `start`
    // degrees and the others every 360 / n whole degrees.
    void prepare(int n, float r, int start) {
        // The start angle is not compared: within each table it depends on n alone, so equal n and
        // r imply an equal start. A caller with a freely chosen start would get stale points. Only
        // the latest size is held, so alternating between two radii recomputes every time.
        if (n == count && r == radius) return;
        // Whole degrees, so n must be at least 1 and the last gap takes up the remainder: 7
        // segments give steps of 51 and a closing gap of 54.
        const int step = 360 / n;
        for (int i = 0; i < n; i++) {
            const double a = (start + i * step) * kDegrees;
            offset[i][0] = (float)(r * std::cos(a));
            offset[i][1] = (float)(r * std::sin(a));
        }
        count = n;
        radius = r;
        startDegrees = start;
        computations++;
    }
};

// One table per drawing style, so styles used in turn with different sizes do not overwrite each
// other's offsets.
DiscTable outlinedDisc, coloredDisc, rgbaDisc, shadedDisc;

// Limits the top only, to fit the fixed arrays; callers test for n < 1 themselves before dividing
// by n.
int clampSegments(int n) { return n > kMaxDiscSegments ? kMaxDiscSegments : n; }

void discVertices(const DiscTable& t, float x, float y) {
    for (int i = 0; i < t.count; i++) glVertex2f(x + t.offset[i][0], y + t.offset[i][1]);
}

}  // namespace

int getDiscCacheComputations(DiscCache which) {
    switch (which) {
        case kOutlinedDiscCache:
            return outlinedDisc.computations;
        case kColoredDiscCache:
            return coloredDisc.computations;
        case kRGBADiscCache:
            return rgbaDisc.computations;
        case kShadedDiscCache:
            return shadedDisc.computations;
    }
    return 0;
}

// Writes at most kMaxDiscSegments points, so out needs room for the smaller of that and n. The
// return value is the number written, 0 for n below 1.
int outlinedDiscPoints(float x, float y, float r, int n, TilePoint out[]) {
    n = clampSegments(n);
    if (n < 1) return 0;
    outlinedDisc.prepare(n, r, 0);
    for (int i = 0; i < n; i++)
        out[i] = TilePoint{x + outlinedDisc.offset[i][0], y + outlinedDisc.offset[i][1]};
    return n;
}

void drawOutlinedDisc(float x, float y, float r, int n, bool white) {
    TilePoint points[kMaxDiscSegments];
    const int count = outlinedDiscPoints(x, y, r, n, points);
    if (count < 1) return;
    // The same vertices as glBegin/glEnd would take, from one array, at
    // less than a software renderer pays for them: markers are drawn in
    // every picture of a drag.
    static FigureArrays steps;
    // The static object outlives the call, so it is emptied before this disc is recorded.
    steps.clear();
    steps.colour(white ? 1.0f : 0.0f, white ? 1.0f : 0.0f, white ? 1.0f : 0.0f);
    steps.begin(GL_POLYGON);
    for (int i = 0; i < count; i++) steps.put(points[i]);
    steps.end();
    steps.colour(0, 0, 0);
    steps.begin(GL_LINE_LOOP);
    for (int i = 0; i < count; i++) steps.put(points[i]);
    steps.end();
    steps.draw();
}

// Starting half a step round turns a flat side towards the positive x axis: 4 segments start at 45
// degrees and give an upright square. The half step is in whole degrees too, so 8 segments start
// at 22.
void drawColoredDisc(float x, float y, float r, int n, const float outline[3], const float fill[3]) {
    n = clampSegments(n);
    if (n < 1) return;
    coloredDisc.prepare(n, r, (360 / n) / 2);
    glColor3f(fill[0], fill[1], fill[2]);
    glBegin(GL_POLYGON);
    discVertices(coloredDisc, x, y);
    glEnd();
    glColor3f(outline[0], outline[1], outline[2]);
    glBegin(GL_LINE_LOOP);
    discVertices(coloredDisc, x, y);
    glEnd();
    glColor3f(0, 0, 0);
}

void drawDiscRGBA(float x, float y, float r, int n, const float rgba[4]) {
    n = clampSegments(n);
    if (n < 1) return;
    rgbaDisc.prepare(n, r, (360 / n) / 2);
    glColor4f(rgba[0], rgba[1], rgba[2], rgba[3]);
    glBegin(GL_POLYGON);
    discVertices(rgbaDisc, x, y);
    glEnd();
    glColor4f(0, 0, 0, 1);
}

// The colour blends from centre to rim across each triangle, which is why a fan with an explicit
// middle vertex is used.
void drawShadedDisc(float x, float y, float r, int n, const float rim[4], const float centre[4]) {
    n = clampSegments(n);
    if (n < 1) return;
    shadedDisc.prepare(n, r, (360 / n) / 2);
    glBegin(GL_TRIANGLE_FAN);
    glColor4f(centre[0], centre[1], centre[2], centre[3]);
    glVertex2f(x, y);
    glColor4f(rim[0], rim[1], rim[2], rim[3]);
    discVertices(shadedDisc, x, y);
    // A fan does not close itself; without the first rim point again, one wedge would be missing.
    glVertex2f(x + shadedDisc.offset[0][0], y + shadedDisc.offset[0][1]);
    glEnd();
    glColor4f(0, 0, 0, 1);
}

int ellipsePoints(float x, float y, float rx, float ry, int n, TilePoint out[]) {
    n = clampSegments(n);
    if (n < 1) return 0;
    const int step = 360 / n;
    for (int i = 0; i < n; i++) {
        const double a = i * step * kDegrees;
        out[i] = TilePoint{(float)(x + rx * std::cos(a)), (float)(y + ry * std::sin(a))};
    }
    return n;
}

// Takes the current colour, which drawOvalMarker relies on to fill and then outline the same
// points.
void drawEllipseAt(float x, float y, float rx, float ry, int n, bool filled) {
    TilePoint points[kMaxDiscSegments];
    const int count = ellipsePoints(x, y, rx, ry, n, points);
    if (count < 1) return;
    glBegin(filled ? GL_POLYGON : GL_LINE_LOOP);
    for (int i = 0; i < count; i++) glVertex2f(points[i].h, points[i].v);
    glEnd();
}

void drawOvalMarker(float x, float y, float rx, float ry, bool white) {
    if (white)
        glColor3f(1, 1, 1);
    else
        glColor3f(0, 0, 0);
    drawEllipseAt(x, y, rx, ry, 12, true);
    glColor3f(0, 0, 0);
    drawEllipseAt(x, y, rx, ry, 12, false);
}

// The filled form has no centre vertex, so it is the area between arc and chord, not a pie slice.
// A step is a whole number of degrees: sweep 90 with c = 4 steps by 22 and ends at 88. A negative
// sweep draws nothing.
void drawArc(float x, float y, float r, int c, bool filled, int a0, int sweep) {
    if (c < 1) return;
    int step = sweep / c;
    if (step < 1) step = 1;  // a zero step would never reach the end
    glBegin(filled ? GL_POLYGON : GL_LINE_STRIP);
    for (int a = a0; a <= a0 + sweep; a += step)
        glVertex2f((float)(x + r * std::cos(a * kDegrees)), (float)(y + r * std::sin(a * kDegrees)));
    glEnd();
}

void drawArcArrow(float x, float y, float r, int d, bool filled, int a0, int sweep) {
    const int kMaxArcPoints = 99;
    float step = (float)sweep / (float)d;
    // Written as a negation so that the NaN from 0 / 0 is caught along with zero and negative
    // steps.
    if (!(step > 0)) step = 2;
    TilePoint points[kMaxArcPoints];
    int n = 0;
    // The second condition keeps the points within the array, cutting a long arc short.
    for (float a = (float)a0; a <= (float)(a0 + sweep) && n < kMaxArcPoints; a += step) {
        points[n].h = (float)(x + r * std::cos(a * kDegrees));
        // Minus here, unlike drawArc, so growing angles turn the opposite way.
        points[n].v = (float)(y - r * std::sin(a * kDegrees));
        n++;
    }
    if (filled) {
        glBegin(GL_POLYGON);
        glVertex2f(x, y);
        for (int i = 0; i < n; i++) glVertex2f(points[i].h, points[i].v);
        glEnd();
    }
    glColor3f(0, 0, 0);
    glLineWidth(2);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < n; i++) glVertex2f(points[i].h, points[i].v);
    glEnd();
    glLineWidth(1);
    // The head takes its direction from the last two points, so a single point gets none.
    if (n >= 2) drawArrowHead(points[n - 2], points[n - 1], view_cm_scale / 2, true);
}

void drawSparks(float x, float y, float r, int count, const float rgba[4]) {
    glLineWidth(1);
    glColor4f(rgba[0], rgba[1], rgba[2], rgba[3]);
    randomInRange(0, 359);
    glBegin(GL_LINES);
    for (int i = 0; i < count; i++) {
        const double a = randomInRange(0, 359) * kDegrees;
        // A draw of 5 gives half of r and a draw of 10 gives r.
        const float length = randomInRange(5, 10) * r / 10;
        glVertex2f((float)(x + length * std::cos(a)), (float)(y + length * std::sin(a)));
        glVertex2f(x, y);
    }
    glEnd();
    glColor4f(0, 0, 0, 1);
}
