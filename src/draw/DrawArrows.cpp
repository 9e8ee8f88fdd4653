/*
 * Turns points, sizes and proportions into arrow heads, bands, sectors, fans and rulers, sent to
 * OpenGL in immediate mode. Straight shapes take the unit vector along their line and its
 * perpendicular, and build their corners from these with add. Nothing is kept between calls except
 * GL state: the plain heads and the block arrow use the caller's colour, while the compound shapes
 * set their own and end in black. Larger shapes are assembled from smaller ones, so the colour and
 * line width one step leaves behind matter to the next.
 */
#include "draw/DrawArrows.h"

#include <GL/glew.h>

#include <cmath>
#include <cstdlib>

#include "base/ViewMapping.h"

namespace {

const double kDegrees = M_PI / 180.0;
const int kMaxSectorSteps = 36;

TilePoint add(const TilePoint& p, float s, const TilePoint& d) { return TilePoint{p.h + s * d.h, p.v + s * d.v}; }

void vertex(const TilePoint& p) { glVertex2f(p.h, p.v); }

// (x, y) turned counter-clockwise by the angle with the given cosine and sine.
TilePoint turned(const TilePoint& d, float c, float s) { return TilePoint{d.h * c - d.v * s, d.h * s + d.v * c}; }

// P0 = start and Pi = start turned about the centre by i * degrees / k for
// i = 1..k, k = |degrees| / 15 limited to 36.  Returns k.
int sectorPoints(const TilePoint& centre, const TilePoint& start, int degrees,
                 TilePoint points[kMaxSectorSteps + 1]) {
    // Whole steps only: 100 degrees gives k = 6 and steps of 100 / 6 = 16.7 degrees, so the last
    // point still lands on the full turn. Below 15 degrees k is 0, and the loop with its division
    // by k is skipped.
    int k = std::abs(degrees) / 15;
    if (k > kMaxSectorSteps) k = kMaxSectorSteps;
    points[0] = start;
    const TilePoint d{start.h - centre.h, start.v - centre.v};
    for (int i = 1; i <= k; i++) {
        // The cast keeps the fraction of a step that integer division would drop. The sign of
        // degrees survives, so -90 runs through -15, -30 and so on to -90.
        const double a = (double)i * degrees / k * kDegrees;
        const TilePoint t = turned(d, (float)std::cos(a), (float)std::sin(a));
        points[i] = TilePoint{centre.h + t.h, centre.v + t.v};
    }
    return k;
}

// Point i is c + cos(t) d + across sin(t) q, where q is d turned by 90 degrees, so across scales
// just the second semi-axis. For c = (0, 0), p = (10, 0), across 0.6 and n = 4 the points are (10,
// 0), (0, 6), (-10, 0), (0, -6) and (10, 0) again. Repeating p closes the triangle fan, which GL
// does not do itself. The alpha of fill shows only if the caller has blending on.
void fan(const TilePoint& c, const TilePoint& p, int n, float across, const float outline[3],
         const float fill[4]) {
    if (n > kMaxSectorSteps) n = kMaxSectorSteps;
    const TilePoint d{p.h - c.h, p.v - c.v};
    const TilePoint q{-d.v, d.h};
    TilePoint points[kMaxSectorSteps + 1];
    points[0] = p;
    for (int i = 1; i <= n; i++) {
        const double t = i * 2 * M_PI / n;
        points[i] = TilePoint{(float)(c.h + std::cos(t) * d.h + across * std::sin(t) * q.h),
                              (float)(c.v + std::cos(t) * d.v + across * std::sin(t) * q.v)};
    }
    // For n of 0 or less only points[0] has been set, so the drawing loops must stop there.
    const int last = n < 0 ? 0 : n;
    glColor4f(fill[0], fill[1], fill[2], fill[3]);
    glBegin(GL_TRIANGLE_FAN);
    vertex(c);
    for (int i = 0; i <= last; i++) vertex(points[i]);
    glEnd();
    glColor3f(outline[0], outline[1], outline[2]);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i <= last; i++) vertex(points[i]);
    glEnd();
    glColor3f(0, 0, 0);
}

// Leaves width 7 and the green colour current, so the callers set their own before drawing on.
// Blending ends up off even if it was on before, and the blend function is whatever is already
// set.
void translucentBand(const TilePoint& a, const TilePoint& b) {
    glLineWidth(7);
    glColor4f(0.5f, 1, 0.5f, 0.5f);
    glEnable(GL_BLEND);
    glBegin(GL_LINES);
    vertex(a);
    vertex(b);
    glEnd();
    glDisable(GL_BLEND);
}

}  // namespace

// The distance between the two points is a divisor, so they must differ. For from = (0, 0), tip =
// (10, 0) and size 2, d is (-2, 0) and the corners are about (8.19, 0.85) and (8.19, -0.85): size
// is the length of the slanted edges, not the depth of the head.
void drawArrowHead(const TilePoint& from, const TilePoint& tip, float size, bool filled) {
    const float dx = from.h - tip.h, dy = from.v - tip.v;
    const float len = std::sqrt(dx * dx + dy * dy);
    const TilePoint d{dx / len * size, dy / len * size};
    const float c = 0.9063078f, s = 0.42261827f;
    const TilePoint c1 = add(tip, 1, turned(d, c, -s));
    const TilePoint c2 = add(tip, 1, turned(d, c, s));
    glBegin(filled ? GL_TRIANGLES : GL_LINE_STRIP);
    vertex(c1);
    vertex(tip);
    vertex(c2);
    glEnd();
}

void drawGlideArrowHead(const TilePoint& from, const TilePoint& tip, float size, bool filled,
                        int side) {
    const float dx = from.h - tip.h, dy = from.v - tip.v;
    const float len = std::sqrt(dx * dx + dy * dy);
    const TilePoint d{dx / len * size, dy / len * size};
    // Only the sine changes sign with side, which mirrors both corners to the other side of the
    // line. The negative cosine puts c1 slightly beyond the tip, the positive one puts c2 slightly
    // behind it.
    const float s = side == 1 ? 0.9396926f : -0.9396926f;
    const TilePoint c1 = add(tip, 1, turned(d, -0.34202015f, s));
    const TilePoint c2 = add(tip, 1, turned(d, 0.34202015f, s));
    glBegin(filled ? GL_TRIANGLES : GL_LINE_STRIP);
    vertex(c1);
    vertex(tip);
    vertex(c2);
    glEnd();
}

void drawBlockArrow(const TilePoint& tip, const TilePoint& tail, float shaftFraction,
                    float widthFraction, bool filled) {
    const float dx = tip.h - tail.h, dy = tip.v - tail.v;
    const float L = std::sqrt(dx * dx + dy * dy);
    const TilePoint u1{dx / L, dy / L};
    const TilePoint p{-u1.v, u1.h};
    // H is the middle of the head's base. With L = 10, shaftFraction 0.6 and widthFraction 0.4 it
    // lies 6 from the tail, the head reaches 2 to each side and the shaft 1.
    const TilePoint H = add(tail, shaftFraction * L, u1);
    const float head = 0.5f * widthFraction * L;
    const float shaft = 0.25f * widthFraction * L;
    // The outline is concave where shaft meets head, so the filled form is split into a triangle
    // and a quad; the open form walks the seven corners in order round the edge.
    if (filled) {
        glBegin(GL_TRIANGLES);
        vertex(add(H, head, p));
        vertex(tip);
        vertex(add(H, -head, p));
        glEnd();
        glBegin(GL_QUADS);
        vertex(add(tail, shaft, p));
        vertex(add(H, shaft, p));
        vertex(add(H, -shaft, p));
        vertex(add(tail, -shaft, p));
        glEnd();
    } else {
        glBegin(GL_LINE_LOOP);
        vertex(add(H, head, p));
        vertex(tip);
        vertex(add(H, -head, p));
        vertex(add(H, -shaft, p));
        vertex(add(tail, -shaft, p));
        vertex(add(tail, shaft, p));
        vertex(add(H, shaft, p));
        glEnd();
    }
}

// The band goes first so that the dashes lie on top of it. Stipple and width are put back to off
// and 1, and black stays current.
void drawHighlightedLine(const TilePoint& a, const TilePoint& b) {
    translucentBand(a, b);
    glEnable(GL_LINE_STIPPLE);
    // Eight pixels drawn, then eight left out.
    glLineStipple(1, 0x00FF);
    glLineWidth(2);
    glColor3f(0, 0, 0);
    glBegin(GL_LINES);
    vertex(a);
    vertex(b);
    glEnd();
    glLineWidth(1);
    glDisable(GL_LINE_STIPPLE);
}

// The head has no colour of its own here; it is black because drawHighlightedLine ends with black
// current.
void drawHighlightedArrow(const TilePoint& a, const TilePoint& b) {
    drawHighlightedLine(a, b);
    drawArrowHead(a, b, view_cm_scale / 2, true);
}

void drawExtendedHighlightedLine(const TilePoint& a, const TilePoint& b, const float rect[4]) {
    const TilePoint d{b.h - a.h, b.v - a.v};
    // Besides hiding tiny lines, this guarantees that the loops below end: with a zero step, a
    // point inside the rectangle would never leave it.
    if (std::sqrt(d.h * d.h + d.v * d.v) < view_cm_scale / 4) return;
    auto inside = [rect](const TilePoint& p) {
        return rect[0] < p.h && p.h < rect[2] && rect[1] < p.v && p.v < rect[3];
    };
    // One step is taken before the first test, so both ends move out even if a and b are already
    // outside. For a = (2, 5), b = (4, 5) and the rectangle 0, 0, 10, 10, P goes 6, 8, 10 and
    // stops, as the edge itself counts as outside; Q stops at 0.
    TilePoint P = add(b, 1, d);
    while (inside(P)) P = add(P, 1, d);
    TilePoint Q = add(a, -1, d);
    while (inside(Q)) Q = add(Q, -1, d);
    drawHighlightedLine(Q, P);
}

void drawIsometryArrow(const TilePoint& a, const TilePoint& b, float t, bool flip) {
    translucentBand(a, b);
    const TilePoint P{(1 - t) * a.h + t * b.h, (1 - t) * a.v + t * b.v};
    glColor3f(0, 0, 0);
    glLineWidth(2);
    glBegin(GL_LINES);
    vertex(a);
    vertex(P);
    glEnd();
    glLineWidth(1);
    // The flipping head gets the whole line and t, since it works out its own tip and swept
    // ribbon; the plain head gets P as its tip and keeps the black set above.
    if (flip)
        drawFlippingArrowHead(a, b, 1.5f * view_cm_scale, true, t);
    else
        drawArrowHead(a, P, view_cm_scale, true);
}

void drawFlippingArrowHead(const TilePoint& a, const TilePoint& b, float h, bool filled, float t) {
    const float dx = b.h - a.h, dy = b.v - a.v;
    const float len = std::sqrt(dx * dx + dy * dy);
    const TilePoint u1{dx / len, dy / len};
    const TilePoint p{-u1.v, u1.h};
    auto tipAt = [&](float s) { return TilePoint{(1 - s) * a.h + s * b.h, (1 - s) * a.v + s * b.v}; };
    auto baseAt = [&](float s) { return add(tipAt(s), -h, u1); };
    // Goes from h / 2 at s = 0 through 0 at s = 0.5 to -h / 2 at s = 1. The negative width swaps
    // the two corners and with them the dark and light sides, which makes the head appear turned
    // over.
    auto halfWidth = [&](float s) { return (float)(h / 2 * std::cos(M_PI * s)); };

    if (t > 0 && t < 1) {
        glBegin(GL_QUADS);
        float prev = 0;
        // The upper limit allows one shortened last strip, so the ribbon meets the head: for t =
        // 0.255 the strips end at 0.25 and then at 0.26 cut back to 0.255.
        for (float s = 0.01f; s < t + 0.0099f; s += 0.01f) {
            const float cur = s < t ? s : t;
            const TilePoint pb = baseAt(prev), cb = baseAt(cur);
            const float pw = halfWidth(prev), cw = halfWidth(cur);
            glColor3f(0.2f, 0.2f, 0.2f);
            vertex(add(pb, -pw, p));
            vertex(add(cb, -cw, p));
            glColor3f(1, 1, 1);
            vertex(add(cb, cw, p));
            vertex(add(pb, pw, p));
            prev = cur;
        }
        glEnd();
    }
    const TilePoint base = baseAt(t);
    const float w = halfWidth(t);
    glBegin(filled ? GL_TRIANGLES : GL_LINE_STRIP);
    glColor3f(0.2f, 0.2f, 0.2f);
    vertex(add(base, -w, p));
    glColor3f(0.8f, 0.8f, 0.8f);
    vertex(tipAt(t));
    glColor3f(1, 1, 1);
    vertex(add(base, w, p));
    glEnd();
    glColor3f(0, 0, 0);
}

void drawTurnSector(const TilePoint& centre, const TilePoint& start, int degrees, const float rgb[3]) {
    TilePoint points[kMaxSectorSteps + 1];
    const int k = sectorPoints(centre, start, degrees, points);
    glLineWidth(1);
    glColor3f(rgb[0], rgb[1], rgb[2]);
    glBegin(GL_LINE_LOOP);
    vertex(centre);
    for (int i = 0; i <= k; i++) vertex(points[i]);
    glEnd();
    // Below 15 degrees there is no second point to hang the heads on.
    if (k >= 1) {
        // Each head points outwards along the chord next to its end. With k = 1 both share the
        // single chord and face opposite ways.
        drawArrowHead(points[1], points[0], view_cm_scale / 2, true);
        drawArrowHead(points[k - 1], points[k], view_cm_scale / 2, true);
    }
    glColor3f(0, 0, 0);
}

int drawAngleSector(const TilePoint& centre, const TilePoint& start, int degrees,
                    const float outline[3], const float fill[4], int mode) {
    TilePoint points[kMaxSectorSteps + 1];
    const int k = sectorPoints(centre, start, degrees, points);
    const int magnitude = std::abs(degrees);
    glLineWidth(1);
    if (mode == 1) {
        glColor4f(fill[0], fill[1], fill[2], fill[3]);
        glBegin(GL_TRIANGLE_FAN);
        vertex(centre);
        for (int i = 0; i <= k; i++) vertex(points[i]);
        glEnd();
    }
    glColor3f(outline[0], outline[1], outline[2]);
    glBegin(GL_LINE_LOOP);
    vertex(centre);
    for (int i = 0; i <= k; i++) vertex(points[i]);
    glEnd();
    if (mode != 0) {
        glBegin(GL_LINES);
        // The first and last points are left out because the outline already has radii there. f is
        // where a tick starts as a fraction of the radius, so a smaller f means a longer tick. For
        // 180 degrees k is 12: i = 6 starts at 0.2, i = 4 and 8 at 0.4, other even ones at 0.6,
        // odd ones at 0.8.
        for (int i = 1; i <= k - 1; i++) {
            float f;
            if (magnitude >= 180 && i % 6 == 0)
                f = 0.2f;
            else if (magnitude >= 120 && i % 4 == 0)
                f = 0.4f;
            else
                f = (i % 2) ? 0.8f : 0.6f;
            vertex(TilePoint{centre.h + f * (points[i].h - centre.h), centre.v + f * (points[i].v - centre.v)});
            vertex(points[i]);
        }
        glEnd();
    }
    glColor3f(0, 0, 0);
    return magnitude;
}

void drawEllipseFan(const TilePoint& c, const TilePoint& p, int n, const float outline[3],
                    const float fill[4]) {
    fan(c, p, n, 0.6f, outline, fill);
}

void drawCircleFan(const TilePoint& c, const TilePoint& p, int n, const float outline[3],
                   const float fill[4]) {
    fan(c, p, n, 1.0f, outline, fill);
}

void drawRulerBand(const TilePoint& a, const TilePoint& b, float w, float o, float s,
                   const float outline[3], const float fill[4], bool normalise, int direction,
                   bool centre) {
    const float dx = a.h - b.h, dy = a.v - b.v;
    const float L = std::sqrt(dx * dx + dy * dy);
    // e points from b towards a, so adding o times e at a and subtracting it at b lengthens the
    // band at both ends.
    const TilePoint e{dx / L, dy / L};
    TilePoint n{e.v * w, -e.h * w};
    // Swapping a and b negates n, and this picks one of the two signs. For a = (0, 0), b = (10, 0)
    // and w = 2, n is (0, 2); swapped it is (0, -2) and becomes (0, 2). Near-zero components are
    // tested first, as rounding could give them either sign.
    if (normalise) {
        if (std::fabs(n.h) < 0.000001f) {
            n.v = std::fabs(n.v);
        } else if (std::fabs(n.v) < 0.000001f) {
            n.h = std::fabs(n.h);
        } else if (n.h < 0) {
            n.h = -n.h;
            n.v = -n.v;
        }
    }
    const TilePoint across{-e.v, e.h};
    const TilePoint A1 = add(a, s, across);
    const TilePoint B1 = add(b, s, across);
    TilePoint K0 = add(A1, o, e);
    TilePoint K1 = add(B1, -o, e);
    if (centre) {
        K0 = add(K0, -0.5f, n);
        K1 = add(K1, -0.5f, n);
    }
    const TilePoint K2 = add(K1, 1, n);
    const TilePoint K3 = add(K0, 1, n);

    glColor3f(outline[0], outline[1], outline[2]);
    glBegin(GL_LINE_LOOP);
    vertex(K0);
    vertex(K1);
    vertex(K2);
    vertex(K3);
    glEnd();
    glColor4f(fill[0], fill[1], fill[2], fill[3]);
    glBegin(GL_QUADS);
    vertex(K0);
    vertex(K1);
    vertex(K2);
    vertex(K3);
    glEnd();
    glColor3f(outline[0], outline[1], outline[2]);

    const float h = view_cm_scale / 2;
    const int m = (int)(L / h);
    const TilePoint half{n.h / 2, n.v / 2};
    // Ticks count from the end of the measured line, not from the overhanging edge, and run
    // towards the other end. Even ticks, a whole view_cm_scale apart, span half the band's width
    // and odd ones a quarter.
    const TilePoint from = direction == 1 ? B1 : A1;
    const float stepSign = direction == 1 ? h : -h;
    glBegin(GL_LINES);
    for (int k = 0; k <= m; k++) {
        const TilePoint P = add(from, k * stepSign, e);
        vertex(P);
        vertex(add(P, (k % 2) ? 0.5f : 1.0f, half));
    }
    glEnd();
    glColor3f(0, 0, 0);
}
