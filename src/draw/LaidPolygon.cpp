#include "draw/LaidPolygon.h"

#include <algorithm>
#include <cmath>

namespace {

// The sides a copy's picture may be laid within: kLaidSides[k] sides
// facing evenly spaced directions, the first at kLaidTurn[k] of a side's
// turn.  Squares suit square tiles, hexagons hexagonal ones, octagons and
// dodecagons round ones; each picture takes the cheapest.
const int kLaidSides[] = {4, 3, 3, 6, 6, 8, 8, 12};
const double kLaidTurn[] = {0, 0, 0.5, 0, 0.5, 0, 0.5, 0};
const int kLaidShapes = (int)(sizeof kLaidSides / sizeof kLaidSides[0]);
// The shapes whose sides lie along the longest sides of the outline's own
// convex hull, these many of them: a tile of few corners, or a long edge
// of any tile, then lies within a polygon of its own shape.
const int kHullSides[] = {3, 4, 5, 6, 7, 8, 10, 12};
const int kHullShapes = (int)(sizeof kHullSides / sizeof kHullSides[0]);

// The most corners cutBySide takes.
const int kMaxCutCorners = 32;

// Cuts the convex polygon (n corners) by the side x u[0] + y u[1] <= h;
// false when the corners would pass `most` (at most kMaxCutCorners).
bool cutBySide(double poly[][2], int& n, const double u[2], double h, int most) {
    double cut[kMaxCutCorners][2];
    int kept = 0;
    for (int i = 0; i < n; i++) {
        const double* a = poly[i];
        const double* b = poly[(i + 1) % n];
        const double da = a[0] * u[0] + a[1] * u[1] - h;
        const double db = b[0] * u[0] + b[1] * u[1] - h;
        if (da <= 0) {
            if (kept >= most || kept >= kMaxCutCorners) return false;
            cut[kept][0] = a[0];
            cut[kept][1] = a[1];
            kept++;
        }
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
            if (kept >= most || kept >= kMaxCutCorners) return false;
            const double f = da / (da - db);
            cut[kept][0] = a[0] + f * (b[0] - a[0]);
            cut[kept][1] = a[1] + f * (b[1] - a[1]);
            kept++;
        }
    }
    n = kept;
    std::copy(&cut[0][0], &cut[0][0] + 2 * n, &poly[0][0]);
    return true;
}

// The triangles of the convex polygon (n corners, at most
// kMaxCutCorners) whose shared sides are shortest in all (each triangle's
// corners into `triangles`, n - 2 of them); returns that length, or -1
// when it cannot.
double shortestTriangulation(const double poly[][2], int n, int triangles[][3]) {
    if (n < 3 || n > kMaxCutCorners) return -1;
    auto length = [&](int a, int b) {
        // The polygon's own sides cost nothing.
        if (b - a == 1 || (a == 0 && b == n - 1)) return 0.0;
        return std::hypot(poly[b][0] - poly[a][0], poly[b][1] - poly[a][1]);
    };
    // best[a][b]: the polygon a..b in triangles, with the side a b.
    double best[kMaxCutCorners][kMaxCutCorners];
    int split[kMaxCutCorners][kMaxCutCorners] = {};
    for (int span = 1; span < n; span++)
        for (int a = 0; a + span < n; a++) {
            const int b = a + span;
            best[a][b] = span < 2 ? 0 : 1e300;
            for (int c = a + 1; c < b; c++) {
                const double l = best[a][c] + best[c][b] + length(a, c) + length(c, b);
                if (l < best[a][b]) {
                    best[a][b] = l;
                    split[a][b] = c;
                }
            }
        }
    int stack[kMaxCutCorners][2], depth = 0, made = 0;
    stack[depth][0] = 0, stack[depth][1] = n - 1, depth++;
    while (depth > 0) {
        depth--;
        const int a = stack[depth][0], b = stack[depth][1];
        if (b - a < 2) continue;
        const int c = split[a][b];
        if (made >= n - 2 || depth + 2 > kMaxCutCorners) return -1;
        triangles[made][0] = a, triangles[made][1] = c, triangles[made][2] = b;
        made++;
        stack[depth][0] = a, stack[depth][1] = c, depth++;
        stack[depth][0] = c, stack[depth][1] = b, depth++;
    }
    return made == n - 2 ? best[0][n - 1] : -1;
}

}  // namespace

bool convexHull(const TilePoint* points, int count, const float* m,
                std::vector<std::array<double, 2>>& hull) {
    std::vector<std::array<double, 2>> mapped((size_t)count);
    for (int i = 0; i < count; i++) {
        const double x = (double)m[0] * points[i].h + (double)m[4] * points[i].v + m[12];
        const double y = (double)m[1] * points[i].h + (double)m[5] * points[i].v + m[13];
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        mapped[(size_t)i] = {x, y};
    }
    std::sort(mapped.begin(), mapped.end());
    auto turn = [](const std::array<double, 2>& o, const std::array<double, 2>& a,
                   const std::array<double, 2>& b) {
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
    };
    // Andrew's monotone chain: the lower hull left to right, then the upper.
    hull.assign(2 * mapped.size(), {0, 0});
    size_t k = 0;
    for (size_t i = 0; i < mapped.size(); i++) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], mapped[i]) <= 0) k--;
        hull[k++] = mapped[i];
    }
    for (size_t i = mapped.size() - 1, lower = k + 1; i > 0; i--) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], mapped[i - 1]) <= 0) k--;
        hull[k++] = mapped[i - 1];
    }
    hull.resize(k > 0 ? k - 1 : 0);
    return hull.size() >= 3;
}

bool measureLaidPolygon(const std::vector<std::array<double, 2>>& hull, const double rect[4],
                        double reach, double pixels, LaidPolygon& polygon, LaidPolygonRoom& room) {
    static_assert(kMaxLaidPolygonCorners <= kMaxCutCorners, "a laid polygon fits the cutting");
    polygon.corners = 0;
    const int corners = (int)hull.size();
    if (corners < 3) return false;
    const double pi = std::acos(-1.0);
    // The directions of the hull's longest sides, as many as each shape
    // takes, none within kHullTurn of another: a side of the laid polygon
    // along each, grown by `reach`, hugs the hull where it is straight.
    const double kHullTurn = 2 * pi / 48;
    std::vector<std::pair<double, int>>& sides = room.sides;
    sides.clear();
    for (int i = 0; i < corners; i++) {
        const auto& a = hull[(size_t)i];
        const auto& b = hull[(size_t)((i + 1) % corners)];
        sides.emplace_back(-std::hypot(b[0] - a[0], b[1] - a[1]), i);
    }
    std::sort(sides.begin(), sides.end());
    double hullAngle[kMaxLaidSides];
    int hullDirections = 0;
    for (const auto& side : sides) {
        if (hullDirections >= kMaxLaidSides) break;
        const auto& a = hull[(size_t)side.second];
        const auto& b = hull[(size_t)((side.second + 1) % corners)];
        // Outward from a hull whose corners run anticlockwise.
        const double angle = std::atan2(-(b[0] - a[0]), b[1] - a[1]);
        bool apart = true;
        for (int k = 0; k < hullDirections && apart; k++) {
            const double d = std::fabs(std::remainder(angle - hullAngle[k], 2 * pi));
            apart = d > kHullTurn;
        }
        if (apart) hullAngle[hullDirections++] = angle;
    }
    double best = 1e300;
    for (int shape = 0; shape < kLaidShapes + kHullShapes; shape++) {
        // The hull grown by `reach` lies within every side x.u <= max(p.u)
        // + reach; the rectangle cut by those sides is a convex polygon of
        // at most kMaxLaidPolygonCorners corners.
        double u[kMaxLaidSides][2], limit[kMaxLaidSides];
        int sideCount = 0;
        if (shape < kLaidShapes) {
            sideCount = kLaidSides[shape];
            if (sideCount > kMaxLaidSides) continue;
            for (int k = 0; k < sideCount; k++) {
                const double angle = 2 * pi * (k + kLaidTurn[shape]) / sideCount;
                u[k][0] = std::cos(angle);
                u[k][1] = std::sin(angle);
            }
        } else {
            const int wanted = kHullSides[shape - kLaidShapes];
            if (wanted > hullDirections || wanted > kMaxLaidSides) continue;
            sideCount = wanted;
            for (int k = 0; k < sideCount; k++) {
                u[k][0] = std::cos(hullAngle[k]);
                u[k][1] = std::sin(hullAngle[k]);
            }
        }
        for (int k = 0; k < sideCount; k++) {
            limit[k] = -1e300;
            for (const auto& p : hull)
                limit[k] = std::max(limit[k], p[0] * u[k][0] + p[1] * u[k][1]);
        }
        double poly[kMaxLaidPolygonCorners][2];
        int n = 4;
        const double x0 = std::min(rect[0], rect[2]), x1 = std::max(rect[0], rect[2]);
        const double y0 = std::min(rect[1], rect[3]), y1 = std::max(rect[1], rect[3]);
        const double box[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        std::copy(&box[0][0], &box[0][0] + 8, &poly[0][0]);
        bool fits = true;
        for (int k = 0; k < sideCount && fits && n >= 3; k++)
            fits = cutBySide(poly, n, u[k], limit[k] + reach, kMaxLaidPolygonCorners);
        if (!fits || n < 3) continue;
        // What laying it costs a renderer that shades blocks of 4 x 4
        // pixels: the blocks it covers, those along its sides and along
        // the sides its triangles share (shaded for each), and the setting
        // up of each triangle.
        double area = 0, around = 0, shared = 0;
        for (int i = 0; i < n; i++) {
            const double* a = poly[i];
            const double* b = poly[(i + 1) % n];
            area += a[0] * b[1] - b[0] * a[1];
            around += std::hypot(b[0] - a[0], b[1] - a[1]);
        }
        int triangles[kMaxLaidPolygonCorners - 2][3];
        shared = shortestTriangulation(poly, n, triangles);
        if (shared < 0) continue;
        const double cost = std::fabs(area) / 2 * pixels * pixels / 16 + around * pixels / 8 +
                            shared * pixels / 2 + 4.0 * (n - 2);
        if (!(cost < best)) continue;
        best = cost;
        std::copy(&triangles[0][0], &triangles[0][0] + 3 * (n - 2), &polygon.triangle[0][0]);
        std::copy(&poly[0][0], &poly[0][0] + 2 * n, &polygon.corner[0][0]);
        polygon.corners = n;
    }
    return polygon.corners >= 3;
}

