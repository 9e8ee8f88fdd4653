/*
 * Turns the points of a tile record, or of a tile's display, key or morph target records, into
 * immediate-mode line strips, loops and dots. Whole outlines are first gathered by
 * collectRecordPoints into the one scratch array recordPoints, while single edges go through
 * collectEdgeStrip, which adds the next edge's vertex so that neighbouring strips meet. Because
 * the scratch array is shared, a function must finish with its points before it calls another that
 * gathers an outline. Outlines that read a tile's derived display copy need refreshChangedTile to
 * have run first. The last functions change a record instead of drawing it, adding points to an
 * edge by halving its longest segment.
 */
#include "draw/TileOutline.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Assertion.h"
#include "base/ViewMapping.h"
#include "draw/OutlineDetail.h"
#include "draw/TileFill.h"
#include "draw/TileMarkers.h"
#include "draw/TileMoveDrawing.h"
#include "draw/TileRecordDrawing.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"

namespace {

const char* const kSource = "tile_drawOpenGL";

const float kWhite[3] = {1, 1, 1};
const float kBlack[3] = {0, 0, 0};

// Scratch room for the points of one record; only the GLUT thread draws.
TilePoint recordPoints[kMaxRecordPoints + 1];  // + the closing point of a strip

// Maps the points into a static buffer with room for one full edge and the vertex that follows it;
// a longer strip is cut off at that length. The buffer is overwritten by the next call.
void drawMappedStrip(const float m[6], const TilePoint* points, int count, GLenum mode) {
    static TilePoint mapped[MAX_POINTS + 1];
    if (count > MAX_POINTS + 1) count = MAX_POINTS + 1;
    for (int i = 0; i < count; i++) mapped[i] = mapPoint(m, points[i]);
    drawPointArray(mode, mapped, count);
}

// Edge i's points followed by the next edge's vertex.
int collectEdgeStrip(const CTileGeometry& record, int edge, TilePoint out[MAX_POINTS + 1]) {
    const int n = recordEdgeCount(record);
    // An edge out of range gives an empty strip, so callers may pass the result straight on with a
    // count of 0.
    if (edge < 0 || edge >= n) return 0;
    const int count = recordPointCount(record, edge);
    for (int j = 0; j < count; j++) out[j] = record.edges[edge][j];
    // The modulo joins the last edge to the first: with n = 4, edge 3 ends at the vertex of edge
    // 0. out needs one place more than the edge has points.
    out[count] = record.edges[(edge + 1) % n][0];
    return count + 1;
}

TilePoint vertexOf(const CTileGeometry& record, int edge) { return record.edges[edge][0]; }

}  // namespace

// The edges are laid end to end without repeating shared vertices, since an edge does not store
// its end point. Four edges of 3 points give 12 points, with the vertex of edge 1 at index 3. The
// closing point is not added; a caller drawing a strip appends it, a loop closes by itself.
int collectRecordPoints(const CTileGeometry& record, TilePoint out[]) {
    int k = 0;
    const int n = recordEdgeCount(record);
    for (int e = 0; e < n; e++) {
        const int count = recordPointCount(record, e);
        for (int j = 0; j < count; j++) out[k++] = record.edges[e][j];
    }
    return k;
}

// ---- outlines ----------------------------------------------------------------

void drawTileOutline(float width, bool halo, const float rgb[3], CHeeschBase* tile,
                     bool mirrorMode) {
    if (!tile) return;
    // Must come before the width test, so that width 0 still refreshes the tile, and before the
    // display copy is read below.
    refreshChangedTile(tile);
    if (width == 0) return;
    const CTileGeometry& record = tile->m_displayTile;
    if (mirrorMode && tile->getNumberMirrors() != 0) {
        drawMirrorTileOutline(width, halo, record, rgb, tile);
        return;
    }
    // A negative thickness marks a border drawn on the key tile only; OpenGL
    // takes sizes as magnitudes.
    const float w = std::fabs(width);
    const int n = collectRecordPoints(record, recordPoints);
    // Without points there is no first point to close the strip with, so the band is skipped.
    if (halo && n > 0) {
        glLineWidth(2 * w);
        glColor3fv(kWhite);
        // A strip does not close itself, so the first point is repeated in the spare place at the
        // end of the array. n stays as it was, and the dots and the loop below do not draw that
        // point twice.
        recordPoints[n] = recordPoints[0];
        drawPointArray(GL_LINE_STRIP, recordPoints, n + 1);
        glPointSize(w / 2);
        drawPointArray(GL_POINTS, recordPoints, n);
        glPointSize(1);
    }
    // Drawn after the band so that it covers the middle: with w = 3 the band is 6 wide and 1.5 of
    // white shows on each side.
    drawPointOutline(w, rgb, recordPoints, n);
}

void drawPointOutline(float width, const float rgb[3], const TilePoint points[], int count,
                      float dotSize) {
    // The magnitude is taken here too, because callers can reach this function directly with a
    // negative border thickness.
    const float w = std::fabs(width);
    glLineWidth(w);
    glColor3fv(rgb);
    drawPointArray(GL_LINE_LOOP, points, count);
    glLineWidth(1);
    glPointSize(dotSize > 0 ? dotSize : w / 2);
    drawPointArray(GL_POINTS, points, count);
    glPointSize(1);
    glColor3fv(kBlack);
}

void drawMirrorTileOutline(float width, bool halo, const CTileGeometry& record, const float rgb[3],
                           CHeeschBase* tile) {
    const int n = recordEdgeCount(record);
    const int total = collectRecordPoints(record, recordPoints);
    const float w = std::fabs(width);
    // This thin white loop lies under the grey dashes, so the gaps between them show white instead
    // of the background.
    if (halo) {
        glColor3fv(kWhite);
        glLineWidth(1);
        drawPointArray(GL_LINE_LOOP, recordPoints, total);
    }
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, 0xF0F0);
    glLineWidth(1);
    glColor3f(0.8f, 0.8f, 0.8f);
    drawPointArray(GL_LINE_LOOP, recordPoints, total);
    glDisable(GL_LINE_STIPPLE);
    glColor3fv(kBlack);

    // The three entries are not read in order: c comes from entry 1 and b from entry 2. Without a
    // tile all three are -1, the check below fails and only the dashed grey outline is drawn.
    const int a = tile ? tile->m_mirrorVertex[0] : -1;
    const int c = tile ? tile->m_mirrorVertex[1] : -1;
    const int b = tile ? tile->m_mirrorVertex[2] : -1;
    // The indices pick edges of the record, so they are checked against its edge count before any
    // vertex is read.
    const bool valid = a >= 0 && a < n && b >= 0 && b < n && c >= 0 && c < n;
    if (valid) {
        const bool oneMirror = tile->m_numberMirrors == 1;
        const TilePoint va = vertexOf(record, a), vb = vertexOf(record, b),
                        vc = vertexOf(record, c);
        // Midpoint of the line from va to vc, used only when the tile does not have exactly one
        // mirror. For va = (0, 0) and vc = (4, 2) it is (2, 1).
        const TilePoint middle{(va.h + vc.h) / 2, (va.v + vc.v) / 2};
        // The independent half as one run of points.
        std::vector<TilePoint> half;
        half.reserve(2 * MAX_POINTS + 2);
        for (int j = 0; j < recordPointCount(record, a); j++) half.push_back(record.edges[a][j]);
        // With one mirror the half runs along edges a and b and ends at vc. Otherwise it is edge a
        // alone, ending at vb, and the way back to va leads through the middle.
        if (oneMirror) {
            for (int j = 0; j < recordPointCount(record, b); j++)
                half.push_back(record.edges[b][j]);
            half.push_back(vc);
        } else {
            half.push_back(vb);
        }
        // The white band goes all the way round the half, including the mirror segment, so the
        // dashes drawn there later also lie on white.
        if (halo) {
            std::vector<TilePoint> band = half;
            if (!oneMirror) band.push_back(middle);
            band.push_back(va);
            glColor3fv(kWhite);
            glLineWidth(2 * w);
            drawPointArray(GL_LINE_STRIP, band.data(), (int)band.size());
            glLineWidth(1);
        }
        glLineWidth(w);
        glColor3fv(rgb);
        drawPointArray(GL_LINE_STRIP, half.data(), (int)half.size());
        glEnable(GL_LINE_STIPPLE);
        // Eight pixels on and eight off, longer dashes than the four and four of the grey outline,
        // which sets the mirror segment apart from it.
        glLineStipple(1, 0x00FF);
        if (oneMirror) {
            const TilePoint segment[2] = {vc, va};
            drawPointArray(GL_LINES, segment, 2);
        } else {
            const TilePoint dashed[3] = {vb, middle, va};
            drawPointArray(GL_LINE_STRIP, dashed, 3);
        }
    }
    glDisable(GL_LINE_STIPPLE);
    glLineWidth(1);
    glColor3fv(kBlack);
}

void drawRecordOutline(const CTileGeometry& record) {
    const int n = collectRecordPoints(record, recordPoints);
    glLineWidth(2);
    glColor3fv(kBlack);
    drawPointArray(GL_LINE_LOOP, recordPoints, n);
    glLineWidth(1);
}

void drawOutlineColored(const CTileGeometry& record, const float rgb[3], float width) {
    const int n = collectRecordPoints(record, recordPoints);
    glLineWidth(width);
    glColor3fv(rgb);
    drawPointArray(GL_LINE_LOOP, recordPoints, n);
    glColor3fv(kBlack);
    glLineWidth(1);
}

void drawOutlineTransformed(const CTileGeometry& record, const float m[6]) {
    const int n = collectRecordPoints(record, recordPoints);
    // Maps in place; recordPoints holds copies, so the record itself keeps its coordinates.
    for (int i = 0; i < n; i++) recordPoints[i] = mapPoint(m, recordPoints[i]);
    glLineWidth(2);
    glColor3fv(kBlack);
    drawPointArray(GL_LINE_LOOP, recordPoints, n);
    glLineWidth(1);
}

void drawEdgeStrip(const CTileGeometry& record, int edge) {
    TilePoint strip[MAX_POINTS + 1];
    const int n = collectEdgeStrip(record, edge, strip);
    drawPointArray(GL_LINE_STRIP, strip, n);
}

void drawEdgeStripTransformed(const float m[6], const CTileGeometry& record, int edge) {
    TilePoint strip[MAX_POINTS + 1];
    const int n = collectEdgeStrip(record, edge, strip);
    drawMappedStrip(m, strip, n, GL_LINE_STRIP);
}

void drawColoredEdges(const CTileGeometry& record, CHeeschBase* tile) {
    if (!tile) return;
    // The white outline comes from the tile's display copy but the coloured edges below from
    // record, so the two coincide only when record holds that copy's points.
    drawTileOutline(3, true, kWhite, tile, false);
    // Set again because drawTileOutline leaves the width at 1.
    glLineWidth(3);
    for (int e = 0; e < recordEdgeCount(record); e++) {
        float rgb[3];
        tile->getEdgeColor(e, rgb);
        glColor3fv(rgb);
        drawEdgeStrip(record, e);
    }
    glColor3fv(kBlack);
    glLineWidth(1);
}

void drawColoredEdgesDetailed(const CTileGeometry& record, CHeeschBase* tile, uint64_t changeKey) {
    if (!tile) return;
    // One detail serves all calls and lives on between them, so an unchanged outline need not be
    // reduced again for each frame.
    static OutlineDetail detail;
    const std::vector<TilePoint>& points =
        detail.ofRecord(record, changeKey, currentPixelsPerUnit());
    const int n = (int)points.size();
    if (n == 0) return;
    // The white band of drawTileOutline(3, true, white), then each edge
    // from its vertex to the next in its colour.  Its white loop of width 3
    // with dots of 1.5 is left out: it lies within the band, which is drawn
    // through the same points with the same dots, so it paints no pixel the
    // band has not painted white, and a drag draws this every frame.
    std::copy(points.begin(), points.end(), recordPoints);
    // The closing point serves twice: it ends the white band, and it is the end vertex of the last
    // edge's run below.
    recordPoints[n] = recordPoints[0];
    glLineWidth(6);
    glColor3fv(kWhite);
    drawPointArray(GL_LINE_STRIP, recordPoints, n + 1);
    glPointSize(1.5f);
    drawPointArray(GL_POINTS, recordPoints, n);
    glPointSize(1);
    glLineWidth(3);
    const std::vector<int>& vertexAt = detail.keptAt();
    int k = 0;  // the outline's runs, one for each edge that holds points
    for (int e = 0; e < recordEdgeCount(record); e++) {
        // An edge without points has no run, so it is passed over without advancing k; otherwise
        // the later edges would take the wrong colours.
        if (recordPointCount(record, e) <= 0 || k >= (int)vertexAt.size()) continue;
        const int from = vertexAt[(size_t)k];
        // A run reaches to the start of the next one, the last to the closing point at n. With
        // starts 0, 5, 9 and n = 12, the second run draws points 5 to 9 and the third points 9 to
        // 12.
        const int to = k + 1 < (int)vertexAt.size() ? vertexAt[(size_t)k + 1] : n;
        k++;
        if (from < 0 || to < from) continue;
        float rgb[3];
        tile->getEdgeColor(e, rgb);
        glColor3fv(rgb);
        drawPointArray(GL_LINE_STRIP, recordPoints + from, to - from + 1);
    }
    glColor3fv(kBlack);
    glLineWidth(1);
}

void drawColoredEdgesTransformed(const float m[6], const CTileGeometry& record, CHeeschBase* tile) {
    if (!tile) return;
    glLineWidth(3);
    for (int e = 0; e < recordEdgeCount(record); e++) {
        float rgb[3];
        tile->getEdgeColor(e, rgb);
        glColor3fv(rgb);
        drawEdgeStripTransformed(m, record, e);
    }
    glColor3fv(kBlack);
    glLineWidth(1);
}

// ---- clipped outlines ----------------------------------------------------------

bool isPointInRect(const TilePoint& p, float x0, float y0, float x1, float y1) {
    // The border counts as inside. The corners must be given in order: with x0 > x1 or y0 > y1 no
    // point is inside.
    return x0 <= p.h && p.h <= x1 && y0 <= p.v && p.v <= y1;
}

void drawClippedRecordOutline(const float m[6], const CTileGeometry& record, float x0, float y0,
                              float x1, float y1) {
    TilePoint strip[MAX_POINTS + 1];
    // Each edge is clipped by itself, so a line that stays inside past a vertex is drawn as two
    // strips meeting there.
    for (int e = 0; e < recordEdgeCount(record); e++) {
        const int n = collectEdgeStrip(record, e, strip);
        drawClippedPolyline(m, strip, n, x0, y0, x1, y1);
    }
}

namespace {

// The first side of the rectangle K0-K1, K1-K2, K2-K3, K3-K0 that the
// segment crosses.
bool findRectCrossing(const TilePoint corners[4], const TilePoint& p, const TilePoint& q,
                      TilePoint& out) {
    for (int k = 0; k < 4; k++)
        if (segmentIntersection(corners[k], corners[(k + 1) % 4], p, q, out)) return true;
    return false;
}

}  // namespace

// Classifies all mapped points first, then walks the segments and opens or closes a strip wherever
// the class changes. In the rectangle 0..10 by 0..5 the points (-2, 2), (4, 2), (12, 2) give one
// strip: (0, 2), (4, 2), (10, 2).
void drawClippedPolyline(const float m[6], const TilePoint points[], int count, float x0, float y0,
                         float x1, float y1) {
    if (!points || count <= 0) return;
    enum { OUTSIDE = 0, INSIDE = 1 };
    // The corners go round the rectangle, so neighbours in the array bound a side and the same
    // array serves as the polygon for the inside test.
    const TilePoint corners[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    std::vector<TilePoint> mapped(count);
    std::vector<int> pointType(count);
    for (int j = 0; j < count; j++) {
        mapped[j] = mapPoint(m, points[j]);
        pointType[j] = pointInPolygon(mapped[j], corners, 4) ? INSIDE : OUTSIDE;
    }
    // True while a glBegin is waiting for its glEnd; the two must stay paired on every path
    // through the loop.
    bool open = false;
    if (pointType[0] == INSIDE) {
        glBegin(GL_LINE_STRIP);
        glVertex2f(mapped[0].h, mapped[0].v);
        open = true;
    }
    for (int j = 1; j < count; j++) {
        TilePoint crossing;
        if (pointType[j] == INSIDE) {
            if (!open) {
                // clang-format off
                TV_ASSERT(pointType[j-1] == OUTSIDE, kSource);
                // clang-format on
                glBegin(GL_LINE_STRIP);
                open = true;
                // When no crossing is found, the run simply starts at the inside point.
                if (findRectCrossing(corners, mapped[j - 1], mapped[j], crossing))
                    glVertex2f(crossing.h, crossing.v);
            }
            glVertex2f(mapped[j].h, mapped[j].v);
        } else if (open) {
            // clang-format off
            TV_ASSERT(pointType[j-1] == INSIDE, kSource);
            // clang-format on
            if (findRectCrossing(corners, mapped[j - 1], mapped[j], crossing))
                glVertex2f(crossing.h, crossing.v);
            glEnd();
            open = false;
        }
    }
    // A polyline that ends inside the rectangle has no leaving segment to close its strip.
    if (open) glEnd();
}

// ---- copies, morph target, vertex polygons ---------------------------------

void drawCopyOutlines(CHeeschBase* tile) {
    if (!tile) return;
    refreshChangedTile(tile);
    // Filled anew for each copy, so its contents last only until the next getCopyTile.
    static CTileGeometry copy;
    const int copies =
        tile->m_numTilesNeeded < kMaxTileCopies ? tile->m_numTilesNeeded : kMaxTileCopies;
    // Starts at 1, leaving out copy 0; a tile that needs a single copy draws nothing here.
    for (int c = 1; c < copies; c++) {
        tile->getCopyTile(copy, c);
        drawRecordOutline(copy);
    }
}

void drawCopyOutlinesTransformed(CHeeschBase* tile) {
    if (!tile) return;
    refreshChangedTile(tile);
    const int copies =
        tile->m_numTilesNeeded < kMaxTileCopies ? tile->m_numTilesNeeded : kMaxTileCopies;
    for (int c = 1; c < copies; c++) {
        Matrix3x3 m;
        tile->getCopyTransform(m, c);
        drawVertexPolygonTransformed(m, tile->m_masterTile);
    }
}

void drawMorphTarget(CHeeschBase* tile, bool showKeyMarkers, bool showLinks) {
    if (!tile) return;
    const float u = view_cm_scale;
    const CTileGeometry& target = tile->m_morphTarget;
    const CTileGeometry& key = tile->m_masterTile;
    drawRecordOutline(target);
    drawPointMarkers(target, tile, u / 8, false, false);
    drawPointMarkers(key, tile, u / 8, false, false);
    // Links join points of the same edge and index in both records, and run over no more edges
    // than the smaller record has.
    if (showLinks && recordEdgeCount(key) > 0 && recordEdgeCount(target) > 0 &&
        key.edgePointCount[0] == target.edgePointCount[0]) {
        glLineWidth(2);
        glColor3fv(kWhite);
        glBegin(GL_LINES);
        for (int e = 0; e < recordEdgeCount(key) && e < recordEdgeCount(target); e++)
            for (int j = 0; j < recordPointCount(key, e); j++) {
                glVertex2f(target.edges[e][j].h, target.edges[e][j].v);
                glVertex2f(key.edges[e][j].h, key.edges[e][j].v);
            }
        glEnd();
    }
    glColor3fv(kBlack);
    glLineWidth(1);
    // Drawn a second time, after the links, whose ends lie on these same points.
    if (showKeyMarkers) drawPointMarkers(key, tile, u / 8, false, false);
}

namespace {
// The shift is added to the coordinates and the model-view matrix stays untouched. Only each
// edge's first point is used, so curved edges appear as straight sides.
void drawVertexLoop(float dx, float dy, const CTileGeometry& record, const float rgb[3]) {
    TilePoint vertices[MAX_TILE_EDGES];
    const int n = recordEdgeCount(record);
    for (int e = 0; e < n; e++)
        vertices[e] = TilePoint{record.edges[e][0].h + dx, record.edges[e][0].v + dy};
    glColor3fv(rgb);
    drawPointArray(GL_LINE_LOOP, vertices, n);
    glColor3fv(kBlack);
}
}  // namespace

void drawVertexPolygonAt(float dx, float dy, const CTileGeometry& record) {
    drawVertexLoop(dx, dy, record, kBlack);
}

void drawVertexPolygonWhiteAt(float dx, float dy, const CTileGeometry& record) {
    drawVertexLoop(dx, dy, record, kWhite);
}

void drawVertexPolygonFraction(CHeeschBase* tile, bool edgeColours, float t) {
    if (!tile) return;
    const CTileGeometry& key = tile->m_masterTile;
    const int n = recordEdgeCount(key);
    glColor3fv(kBlack);
    glBegin(GL_LINES);
    for (int e = 0; e < n; e++) {
        if (edgeColours) {
            float rgb[3];
            tile->getEdgeColor(e, rgb);
            glColor3fv(rgb);
        }
        const TilePoint a = key.edges[e][0];
        const TilePoint b = key.edges[(e + 1) % n][0];
        // From t = 1 on the end is the next vertex itself, without rounding or running past it.
        // For a = (0, 0), b = (8, 4) and t = 0.25 the line ends at (2, 1).
        const TilePoint end = t >= 1 ? b : TilePoint{a.h + t * (b.h - a.h), a.v + t * (b.v - a.v)};
        glVertex2f(a.h, a.v);
        glVertex2f(end.h, end.v);
    }
    glEnd();
    glColor3fv(kBlack);
}

// ---- padding an edge with points ---------------------------------------------

void insertPointInLongestSegment(CTileGeometry& record, int edge) {
    const int edges = recordEdgeCount(record);
    if (edge < 0 || edge >= edges) return;
    const int n = recordPointCount(record, edge);
    // An edge without points has no segment to split, and a full one has no room for another
    // point.
    if (n < 1 || n >= MAX_POINTS) return;
    TilePoint strip[MAX_POINTS + 1];
    collectEdgeStrip(record, edge, strip);
    // Squared length of segment j; comparing squares gives the same order without a root. The
    // strip has n + 1 points, so j runs from 0 to n - 1.
    auto length2 = [&](int j) {
        const float dh = strip[j + 1].h - strip[j].h, dv = strip[j + 1].v - strip[j].v;
        return dh * dh + dv * dv;
    };
    int k = 0;
    float longest = length2(0);
    // The strict comparison keeps the first of several equally long segments.
    for (int j = 1; j < n; j++)
        if (length2(j) > longest) {
            longest = length2(j);
            k = j;
        }
    const TilePoint middle{(strip[k].h + strip[k + 1].h) / 2, (strip[k].v + strip[k + 1].v) / 2};
    // Moves from the end downwards so that no point is overwritten before it is copied, and takes
    // the point types along. With n = 3 and k = 0, point 2 goes to 3 and point 1 to 2, which frees
    // place 1. The vertex at 0 never moves; when the last segment is split, nothing moves and the
    // new point is appended.
    for (int j = n; j > k + 1; j--) {
        record.edges[edge][j] = record.edges[edge][j - 1];
        record.pointType[edge][j] = record.pointType[edge][j - 1];
    }
    record.edges[edge][k + 1] = middle;
    record.pointType[edge][k + 1] = kSplinePoint;
    record.edgePointCount[edge] = n + 1;
}

// Each round splits the segment that is longest by then, which spreads the new points out. Points
// at 0 and 8 on a line, with the next vertex at 12 and 4 wanted, first gain 4 and then 2, giving
// 0, 2, 4, 8. An edge that already has enough points is left alone.
void padEdgePoints(CTileGeometry& record, int edge, int wanted) {
    if (edge < 0 || edge >= recordEdgeCount(record)) return;
    if (wanted > MAX_POINTS) wanted = MAX_POINTS;
    while (record.edgePointCount[edge] < wanted) {
        const int before = record.edgePointCount[edge];
        insertPointInLongestSegment(record, edge);
        // Ends the loop when nothing could be inserted, as for an edge without points, which would
        // otherwise repeat forever.
        if (record.edgePointCount[edge] == before) break;
    }
}
