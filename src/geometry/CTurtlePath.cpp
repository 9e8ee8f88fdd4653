#include "geometry/CTurtlePath.h"

#include <cmath>

CTurtlePath::CTurtlePath() : m_heading(0), m_points(), m_penDown(), m_numPoints(1), m_bClosed(0) {}

CTurtlePath::~CTurtlePath() { m_bClosed = 0; }

void CTurtlePath::initTurtle(double x, double y, double heading) {
    m_points[0] = {x, y};
    m_penDown[0] = 0;
    m_heading = heading;
    m_numPoints = 1;
    m_bClosed = 0;
}

void CTurtlePath::turn(double degrees) {
    double h = m_heading + degrees;
    // Bring huge headings near the range in one exact step so that the
    // loops below stay short (and end for infinite input, which gives NaN).
    if (!(std::fabs(h) < 720.0)) h = std::fmod(h, 360.0);
    while (h >= 360.0) h -= 360.0;
    while (h < 0.0) h += 360.0;
    m_heading = h;
}

void CTurtlePath::forward(double distance) {
    if (m_numPoints >= kMaxPoints) return;
    const double h = m_heading * M_PI / 180.0;
    const Point& last = m_points[m_numPoints - 1];
    m_points[m_numPoints] = {last.x + distance * std::cos(h), last.y + distance * std::sin(h)};
    m_penDown[m_numPoints] = 0;
    m_numPoints++;
}

void CTurtlePath::forwardDraw(double distance) {
    if (m_numPoints >= kMaxPoints) return;
    forward(distance);
    m_penDown[m_numPoints - 1] = 1;
}

void CTurtlePath::setClosed(bool closed) { m_bClosed = closed ? 1 : 0; }

int CTurtlePath::getPoints(TilePoint* out) const {
    for (int i = 0; i < m_numPoints; i++) {
        out[i].h = static_cast<float>(m_points[i].x);
        out[i].v = static_cast<float>(m_points[i].y);
    }
    return m_numPoints;
}

CTurtlePath* makeDoveTail(const double a[2], const double b[2], double depth, int steps,
                          int angle) {
    // Fewer than one step has no quarter step, more than fit the path would
    // end short of b, and a slant square to nothing or folded back onto the
    // line makes no joint: no path at all.
    if (steps < 1 || 4 * steps + 2 > CTurtlePath::kMaxPoints || angle < 1 || angle > 179)
        return nullptr;
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    const double length = std::sqrt(dx * dx + dy * dy);
    // A heading a hair under a whole degree counts as that degree.
    double heading = std::atan2(dy, dx) * 180.0 / M_PI;
    heading = std::trunc(heading >= 0 ? heading + 0.05 : heading - 0.05);

    double e = length / (4.0 * steps);
    double g = depth;
    if (angle < 90) {
        const float slant = static_cast<float>(depth / std::sin(angle * M_PI / 180.0));
        const float d = static_cast<float>(depth);
        const float back = std::sqrt(slant * slant - d * d);
        g = slant;
        e += back / 2.0f;
    }

    CTurtlePath* path = new CTurtlePath;
    path->initTurtle(a[0], a[1], heading);
    path->forwardDraw(e);
    for (int i = 0; i <= 4 * steps - 2; i++) {
        switch (i % 4) {
        case 0:  // into the joint
            path->turn(angle - 180);
            path->forwardDraw(g);
            break;
        case 1:  // along the far side
            path->turn(180 - angle);
            path->forwardDraw(2 * e);
            break;
        case 2:  // back out
            path->turn(180 - angle);
            path->forwardDraw(g);
            break;
        default:  // along the near side
            path->turn(angle - 180);
            path->forwardDraw(2 * e);
            break;
        }
    }
    path->turn(angle - 180);
    path->forwardDraw(e);
    return path;
}

CTurtlePath* makeRegularPolygonOnEdge(const double a[2], const double b[2], int n) {
    if (n < 3 || n > 20) return nullptr;
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    const double side = std::sqrt(dx * dx + dy * dy);
    CTurtlePath* path = new CTurtlePath;
    path->initTurtle(a[0], a[1], std::atan2(dy, dx) * 180.0 / M_PI);
    for (int k = 0; k < n - 1; k++) {
        path->forwardDraw(side);
        path->turn(360.0 / n);
    }
    path->setClosed(true);
    return path;
}
