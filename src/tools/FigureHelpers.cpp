/*
 * Computes and draws round figures: polygons, spirals, stars, a colour hexagon, and turned points
 * and measured angles. The point makers fill an array owned by the caller and return how many
 * points they wrote, while the drawing functions send vertices straight to GL. The functions share
 * no state beyond the degree factor.
 */
#include "tools/FigureHelpers.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

namespace {

const double kToRadians = M_PI / 180.0;

}  // namespace

void drawRegularPolygon(float cx, float cy, float radius, int sides, int startDegrees, bool filled) {
    // Whole-degree steps: 0 sides would divide by zero and more than 360
    // would step by 0 degrees for ever.
    sides = std::max(3, std::min(360, sides));
    // Integer division, so a count that divides 360 gives exactly that many corners: 6 sides step
    // by 60 degrees, from 0 to 300.
    const int d = 360 / sides;
    glBegin(filled ? GL_POLYGON : GL_LINE_LOOP);
    for (int a = startDegrees; a < startDegrees + 360; a += d) {
        // The double modulo brings negative angles into 0 to 359 as well: -30 becomes 330.
        const double t = (((a % 360) + 360) % 360) * kToRadians;
        glVertex2f(cx + radius * (float)std::cos(t), cy + radius * (float)std::sin(t));
    }
    glEnd();
}

void drawCircle(float cx, float cy, float radius, int segments, bool filled) {
    drawRegularPolygon(cx, cy, radius, segments, 0, filled);
}

int spiralPointsInBox(float x0, float y0, float x1, float y1, int pointsPerTurn, TilePoint* out,
                      int maxCount, float spacing) {
    // Written as !(spacing > 0) so that NaN is turned away too.
    if (!out || maxCount <= 0 || !(spacing > 0) || pointsPerTurn < 1 || pointsPerTurn > 360)
        return 0;
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float rx = std::fabs(x0 - x1) / 2, ry = std::fabs(y0 - y1) / 2;
    const double turnsWanted = (double)rx / spacing;
    // Infinite or NaN box values must stop here, as converting them to long is undefined.
    if (!std::isfinite(turnsWanted)) return 0;
    // More turns than points never shows: the count caps the walk anyway.
    const long turns = (long)std::min(turnsWanted, (double)maxCount);
    const double total = (double)turns * 360.0;
    const int step = 360 / pointsPerTurn;
    int n = 0;
    // An rx of 1 and a spacing of 0.3 make 3 whole turns, 1080 degrees; at 36 points per turn that
    // is 108 points. With no whole turn the loop never runs, so v / total cannot divide by zero.
    for (double v = 0; v < total && n < maxCount; v += step) {
        const double f = 1 - v / total;
        out[n++] = TilePoint{cx + rx * (float)(f * std::cos(v * kToRadians)),
                             cy + ry * (float)(f * std::sin(v * kToRadians))};
    }
    return n;
}

// The caller provides room for 2 * tips points. With 4 tips the first pair lies at 45 degrees
// (inner) and 90 (outer), and the last outer point at 360.
int starPointsInEllipse(float cx, float cy, float rx, float ry, float innerScale, int tips,
                        TilePoint* out) {
    if (!out || tips < 1) return 0;
    const double g = 360.0 / tips;
    double f = 0;
    for (int i = 0; i < tips; i++) {
        const double half = (f + g / 2) * kToRadians, whole = (f + g) * kToRadians;
        out[2 * i] = TilePoint{cx + innerScale * rx * (float)std::cos(half),
                               cy + innerScale * ry * (float)std::sin(half)};
        out[2 * i + 1] = TilePoint{cx + rx * (float)std::cos(whole), cy + ry * (float)std::sin(whole)};
        f += g;
        if (f > 360) f -= 360;
    }
    return 2 * tips;
}

// Only the distance to (px, py) counts, not its direction. Leaves the current colour black.
void drawColorHex(float cx, float cy, float px, float py, int startDegrees) {
    static const float kCorners[6][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                         {0, 1, 1}, {0, 0, 1}, {1, 0, 1}};
    const float r = std::hypot(px - cx, py - cy);
    float k[6][2];
    for (int i = 0; i < 6; i++) {
        const double a = (startDegrees + 60.0 * i) * kToRadians;
        k[i][0] = cx + r * (float)std::cos(a);
        k[i][1] = cy + r * (float)std::sin(a);
    }
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < 6; i++) {
        const int j = (i + 1) % 6;
        glColor3f(1, 1, 1);
        glVertex2f(cx, cy);
        glColor3fv(kCorners[i]);
        glVertex2fv(k[i]);
        glColor3fv(kCorners[j]);
        glVertex2fv(k[j]);
    }
    glEnd();
    glColor3f(0, 0, 0);
}

void rotatePointAbout(float& x, float& y, float cx, float cy, float degrees) {
    const double t = degrees * kToRadians;
    const double c = std::cos(t), s = std::sin(t);
    // Both offsets are taken before x is overwritten, since y needs the old x.
    const double dx = x - cx, dy = y - cy;
    x = cx + (float)(c * dx - s * dy);
    y = cy + (float)(s * dx + c * dy);
}

int angleFromThreePoints(const float centre[2], const float a[2], const float b[2]) {
    const double ax = a[0] - centre[0], ay = a[1] - centre[1];
    const double bx = b[0] - centre[0], by = b[1] - centre[1];
    const double la = std::sqrt(ax * ax + ay * ay), lb = std::sqrt(bx * bx + by * by);
    // A rotate handle dragged onto the centre has no direction.
    if (!(la > 0) || !(lb > 0)) return 0;
    const double cx = a[0] - b[0], cy = a[1] - b[1];
    // The law of cosines. Rounding can push the result just past 1 or -1, where acos would give
    // NaN, hence the clamp below.
    double c = (la * la + lb * lb - (cx * cx + cy * cy)) / (2 * la * lb);
    c = std::max(-1.0, std::min(1.0, c));
    // Float points carry about 1e-7 of error: an angle meant to be 92
    // degrees must not snap as 91.99999 does.
    const double deg = std::round(std::acos(c) * 180.0 / M_PI * 1e4) / 1e4;
    // 92 degrees gives 95 / 5 = 19 and so 95, while 91 gives 18 and so 90.
    return (int)((deg + 3) / 5) * 5;
}
