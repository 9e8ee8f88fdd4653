/*
 * Thins a tile outline, edge by edge, to the points needed to stay within a tolerance. Each edge
 * is copied into a strip that ends at the next edge's vertex, and ranges of the strip wait on an
 * explicit stack until no point in them lies too far from its chord. Marks are set in any order,
 * but the points are written in index order.
 */
#include "draw/DrawingOutline.h"

#include <cmath>

#include "draw/TileRecordDrawing.h"

namespace {

float distanceToChord(const TilePoint& p, const TilePoint& a, const TilePoint& b) {
    const float dx = b.h - a.h, dy = b.v - a.v;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Without a chord direction the distance to the point a is used, so an edge that returns to
    // its start is still split.
    if (length == 0) return std::sqrt((p.h - a.h) * (p.h - a.h) + (p.v - a.v) * (p.v - a.v));
    // Cross product over length, the distance to the endless line: for a = (0,0), b = (4,0), p =
    // (1,3) it is 12 / 4 = 3.
    return std::fabs((p.h - a.h) * dy - (p.v - a.v) * dx) / length;
}

}  // namespace

int simplifyRecordOutline(const CTileGeometry& record, float tolerance, TilePoint out[],
                          int edgeStart[]) {
    const int edges = recordEdgeCount(record);
    int written = 0;
    // One edge: its points, then the next edge's vertex as the fixed end.
    TilePoint strip[MAX_POINTS + 1];
    bool keep[MAX_POINTS + 1];
    // Pending ranges of the strip; each split adds at most one, so the
    // stack never holds more ranges than the strip has points.
    int stackFrom[MAX_POINTS + 1], stackTo[MAX_POINTS + 1];
    for (int e = 0; e < edges; e++) {
        // Set before the skip below, so an edge without points gets the same start as the one
        // after it.
        if (edgeStart) edgeStart[e] = written;
        const int n = recordPointCount(record, e);
        if (n <= 0) continue;
        for (int j = 0; j < n; j++) strip[j] = record.edges[e][j];
        strip[n] = record.edges[(e + 1) % edges][0];
        for (int j = 0; j <= n; j++) keep[j] = false;
        keep[0] = keep[n] = true;
        int top = 0;
        stackFrom[top] = 0;
        stackTo[top] = n;
        top++;
        while (top > 0) {
            top--;
            const int a = stackFrom[top], b = stackTo[top];
            float farthest = -1;
            int at = -1;
            for (int j = a + 1; j < b; j++) {
                const float d = distanceToChord(strip[j], strip[a], strip[b]);
                if (d > farthest) {
                    farthest = d;
                    at = j;
                }
            }
            // at stays -1 when the range has no inner point, as for a + 1 = b.
            if (at < 0 || farthest <= tolerance) continue;
            keep[at] = true;
            stackFrom[top] = a;
            stackTo[top] = at;
            top++;
            stackFrom[top] = at;
            stackTo[top] = b;
            top++;
        }
        for (int j = 0; j < n; j++)
            if (keep[j]) out[written++] = strip[j];
    }
    if (edgeStart) edgeStart[edges] = written;
    return written;
}
