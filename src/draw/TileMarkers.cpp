#include "draw/TileMarkers.h"

#include <GL/glew.h>

#include <cmath>

#include "draw/DrawArrows.h"
#include "draw/DrawDiscs.h"
#include "draw/DrawShapes.h"
#include "draw/TileFill.h"
#include "draw/TileRecordDrawing.h"
#include "tile/heesch_base.h"

namespace {

bool validPoint(const CTileGeometry& record, int edge, int index) {
    return edge >= 0 && edge < recordEdgeCount(record) && index >= 0 &&
           index < recordPointCount(record, edge);
}

// A fixed point: an ellipse from the point towards the next vertex.
void drawDirectedPointMarker(const CTileGeometry& record, int edge, int index, CHeeschBase* tile,
                             float s) {
    const int n = recordEdgeCount(record);
    const TilePoint p = record.edges[edge][index];
    const TilePoint next = record.edges[(edge + 1) % n][0];
    float dh = next.h - p.h, dv = next.v - p.v;
    const float length = std::sqrt(dh * dh + dv * dv);
    if (length > 0) {
        dh /= length;
        dv /= length;
    }
    const float black[3] = {0, 0, 0};
    float fill[4] = {0, 0, 0, 0};
    if (tile) tile->getEdgeColor(edge, fill);
    drawEllipseFan(p, TilePoint{p.h + 2 * s * dh, p.v + 2 * s * dv}, 24, black, fill);
}

}  // namespace

void drawPointMarker(const CTileGeometry& record, int edge, int index, CHeeschBase* tile, float s) {
    if (!validPoint(record, edge, index)) return;
    const TilePoint p = record.edges[edge][index];
    const int type = record.pointType[edge][index];
    if (index == 0) {
        const bool white = tile && tile->canEditEdge(edge);
        switch (type) {
            case k6FoldCentrePoint:
                drawOutlinedDisc(p.h, p.v, 5 * s / 3, 6, white);
                break;
            case k3FoldCentrePoint:
                drawOutlinedDisc(p.h, p.v, 5 * s / 3, 3, white);
                break;
            case k4FoldCentrePoint:
                drawOutlinedDisc(p.h, p.v, 5 * s / 3, 4, white);
                break;
            case k2FoldCentrePoint:
                drawOvalMarker(p.h, p.v, 2 * s, s, white);
                break;
            default:
                drawOutlinedDisc(p.h, p.v, 4 * s / 3, 12, white);
                break;
        }
    } else {
        switch (type) {
            case kSmoothPoint:
                drawOutlinedDisc(p.h, p.v, s, 8, true);
                break;
            case kFixedPoint:
                drawDirectedPointMarker(record, edge, index, tile, s);
                break;
            case kSplinePoint:
            case 9:
                drawOutlinedDisc(p.h, p.v, s / 2, 8, true);
                break;
            case kCornerPoint:
                drawDiamond(p.h, p.v, s, 1.5f * s);
                break;
            default:
                break;
        }
    }
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

void drawPointMarkers(const CTileGeometry& record, CHeeschBase* tile, float size, bool skipVertices,
                      bool skipGenerated) {
    refreshChangedTile(tile);
    glColor3f(0, 0, 0);
    for (int e = 0; e < recordEdgeCount(record); e++)
        for (int j = 0; j < recordPointCount(record, e); j++) {
            if (skipVertices && j == 0) continue;
            if (skipGenerated && record.pointType[e][j] == kSplinePoint) continue;
            drawPointMarker(record, e, j, tile, size);
        }
}

void drawEditablePointMarkers(const CTileGeometry& record, CHeeschBase* tile, float size,
                              bool skipVertices) {
    refreshChangedTile(tile);
    glColor3f(0, 0, 0);
    for (int e = 0; e < recordEdgeCount(record); e++) {
        const bool cEdge = record.edgeType[e] == k2FoldEdge;
        if (!(e < record.associatedEdge[e] || cEdge)) continue;
        int count = recordPointCount(record, e);
        if (cEdge) count = count / 2 + 1;
        if (count > recordPointCount(record, e)) count = recordPointCount(record, e);
        for (int j = skipVertices ? 1 : 0; j < count; j++)
            drawPointMarker(record, e, j, tile, size);
    }
}

void drawVertexMarkers(const CTileGeometry& record, CHeeschBase* tile, float size) {
    glColor3f(0, 0, 0);
    for (int e = 0; e < recordEdgeCount(record); e++) drawPointMarker(record, e, 0, tile, size);
}

void drawMirrorHalfMarkers(const CTileGeometry& record, CHeeschBase* tile, float size) {
    if (!tile) return;
    glColor3f(0, 0, 0);
    const int n = recordEdgeCount(record);
    auto wholeEdge = [&](int e) {
        if (e < 0 || e >= n) return;
        for (int j = 0; j < recordPointCount(record, e); j++)
            drawPointMarker(record, e, j, tile, size);
    };
    auto vertexOnly = [&](int e) {
        if (e >= 0 && e < n) drawPointMarker(record, e, 0, tile, size);
    };
    if (tile->m_numberMirrors == 1) {
        wholeEdge(tile->m_mirrorVertex[0]);
        wholeEdge(tile->m_mirrorVertex[2]);
        vertexOnly(tile->m_mirrorVertex[1]);
    } else {
        wholeEdge(tile->m_mirrorVertex[0]);
        vertexOnly(tile->m_mirrorVertex[2]);
    }
}

float getPointMarkerSize(const CTileGeometry& record, int edge, int index, float s) {
    if (!validPoint(record, edge, index)) return s;
    const int type = record.pointType[edge][index];
    if (index == 0)
        return (type == k3FoldCentrePoint || type == k4FoldCentrePoint || type == k6FoldCentrePoint)
                   ? 5 * s / 3
                   : s;
    switch (type) {
        case kSmoothPoint:
            return s;
        case kFixedPoint:
            return 2 * s;
        case kSplinePoint:
        case 9:
            return s / 2;
        default:
            return 1.5f * s;
    }
}
