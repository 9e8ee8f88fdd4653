/*
 * Draws the travel lines of a morph first and then sampled outlines over them. The first record
 * decides which edges and points get a line, and one polyLineTool is reused for the outlines.
 */
#include "tools/MorphTrailDrawing.h"

#include <GL/glew.h>

#include <algorithm>
#include <vector>

#include "tools/polyLineTool.h"

namespace {

// Limits a stored count to 0 up to the array size, so the loops stay inside the record.
int edgesOf(const CTileGeometry& t) { return std::max(0, std::min((int)t.numberEdges, MAX_TILE_EDGES)); }
int pointsOf(const CTileGeometry& t, int e) { return std::max(0, std::min((int)t.edgePointCount[e], MAX_POINTS)); }

}  // namespace

void drawMorphTrail(const CTileGeometry* const records[], int count) {
    if (!records || count <= 0 || !records[0]) return;
    const CTileGeometry& first = *records[0];
    glColor3f(1, 1, 1);
    glLineWidth(4);
    for (int e = 0; e < edgesOf(first); e++) {
        for (int j = 0; j < pointsOf(first, e); j++) {
            glBegin(GL_LINE_STRIP);
            for (int k = 0; k < count; k++) {
                const CTileGeometry* r = records[k];
                // A record without this point is left out, and the strip runs straight on to the
                // next record that has it.
                if (!r || e >= edgesOf(*r) || j >= pointsOf(*r, e)) continue;
                glVertex2f(r->edges[e][j].h, r->edges[e][j].v);
            }
            glEnd();
        }
    }

    const float black[3] = {0, 0, 0};
    polyLineTool outline(0, 0, black, 1, false, false);
    std::vector<TilePoint> points;
    std::vector<unsigned char> curve;
    glColor3f(0, 0, 0);
    glLineWidth(1);
    // With 25 records, 0, 10 and 20 are outlined; the last one, 24, is not.
    for (int k = 0; k < count; k += 10) {
        const CTileGeometry* r = records[k];
        if (!r) continue;
        points.clear();
        curve.clear();
        for (int e = 0; e < edgesOf(*r); e++)
            for (int j = 0; j < pointsOf(*r, e); j++) {
                points.push_back(r->edges[e][j]);
                curve.push_back(r->pointType[e][j] == kSmoothPoint ? 1 : 0);
            }
        if (points.empty()) continue;
        // Closed by coming back to the first point: an outline, not a fill.
        points.push_back(points.front());
        // The flags must stay as many as the points.
        curve.push_back(curve.front());
        if (!outline.setPointsAndFlags((int)points.size(), false, points.data(), curve.data())) continue;
        outline.drawShape();
    }
    glColor3f(0, 0, 0);
    glLineWidth(1);
}
