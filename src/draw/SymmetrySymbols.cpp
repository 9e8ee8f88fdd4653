/*
 * Draws the marks that explain a tile's symmetry with immediate-mode OpenGL: turn centres and
 * arcs, glide axes, mirror lines, translation arrows, rulers and the lattice with its grids.
 * Positions come from the master tile's edge records; the display copy only supplies a direction
 * where a start point falls on a turn centre. The drawing functions call refreshChangedTile before
 * they read those records, and the helpers rely on that having been done. Colour, line width,
 * stipple and blending are set as needed and left at fixed values afterwards, not put back to what
 * the caller had. Sizes follow view_cm_scale, and lengths near zero are tested before anything is
 * divided by them or given an arrow head.
 */
#include "draw/SymmetrySymbols.h"

#include <GL/glew.h>

#include <cmath>

#include "base/Assertion.h"
#include "base/ViewMapping.h"
#include "draw/DrawArrows.h"
#include "draw/TessellationDrawing.h"
#include "draw/TileFill.h"
#include "draw/TileOutline.h"
#include "draw/TileRecordDrawing.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"

namespace {

const char* const kSource = "tile_drawOpenGL";
const float kBlack[3] = {0, 0, 0};
const float kWhite[3] = {1, 1, 1};
// Closer than this to the rotation centre a start point gives no direction.
const float kCentreTolerance = 0.001f;
// Shorter than this nothing is drawn along a direction: it has none.
const float kNoLength = 1e-6f;

TilePoint sub(const TilePoint& a, const TilePoint& b) { return TilePoint{a.h - b.h, a.v - b.v}; }
TilePoint along(const TilePoint& p, float s, const TilePoint& d) {
    return TilePoint{p.h + s * d.h, p.v + s * d.v};
}
float length(const TilePoint& d) { return std::sqrt(d.h * d.h + d.v * d.v); }
void vertex(const TilePoint& p) { glVertex2f(p.h, p.v); }

void line(const TilePoint& a, const TilePoint& b) {
    glBegin(GL_LINES);
    vertex(a);
    vertex(b);
    glEnd();
}

// The first point of edge e stands for the tile's vertex e. There is no range check here, so e
// must already be a valid edge index.
const TilePoint& keyVertex(const CHeeschBase* tile, int e) { return tile->m_masterTile.edges[e][0]; }

// Picks one edge of each associated pair so that its symbol is drawn once: of edges 1 and 4 only 1
// passes. Turn edges may be associated with themselves, so i == j counts for them and not for
// glides or translations.
bool isIndependent(const CTileGeometry& key, int i, bool turn) {
    const int j = key.associatedEdge[i];
    if (j < 0 || j >= recordEdgeCount(key)) return false;
    return turn ? i <= j : i < j;
}

// The vector from the centre to the display copy's point next to the
// centre on edge i: for a C edge the point before its middle, otherwise the
// edge's last point.  Stands in for a start point on the centre.
TilePoint displayDirection(CHeeschBase* tile, int i, const TilePoint& centre) {
    const CTileGeometry& display = tile->m_displayTile;
    const int count = recordPointCount(display, i);
    if (count <= 0) return TilePoint{0, 0};
    // With 9 points the middle is index 4, so a C edge takes point 3. A single point would give
    // -1, hence the clamp below.
    int m = tile->m_masterTile.edgeType[i] == k2FoldEdge ? count / 2 - 1 : count - 1;
    if (m < 0) m = 0;
    return sub(display.edges[i][m], centre);
}

// d = P - C, or the display copy's direction when P lies on C.
TilePoint directionFromCentre(CHeeschBase* tile, int i, const TilePoint& C, const TilePoint& P) {
    const TilePoint d = sub(P, C);
    if (length(d) < kCentreTolerance) return displayDirection(tile, i, C);
    return d;
}

// The sign carries the direction of the turn and flips with the winding of the tile. The last
// argument is the angle for an edge type that is no turn, where foldAngle gives 0.
int signedFoldAngle(const CHeeschBase* tile, int edgeType, int otherwise) {
    int angle = foldAngle(edgeType);
    if (angle == 0) angle = otherwise;
    return tile->m_bClockwiseWinding ? -angle : angle;
}

// A ruler band only where it has a length to measure.
void rulerBand(const TilePoint& a, const TilePoint& b, float w, const float fill[4], bool normalise,
               int direction, bool centre) {
    if (length(sub(a, b)) < kNoLength) return;
    drawRulerBand(a, b, w, 0, 0, kBlack, fill, normalise, direction, centre);
}

void dashed(unsigned short pattern) {
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, pattern);
}

void endLines() {
    // These are fixed values, not saved ones: a caller that draws on in another colour or width
    // must set it again.
    glColor3fv(kBlack);
    glLineWidth(1);
    glDisable(GL_LINE_STIPPLE);
}

bool latticeVectors(CHeeschBase* tile, TilePoint& v1, TilePoint& v2) {
    tile->getTranslationVectors(v1.h, v1.v, v2.h, v2.v);
    const float vect1_h = v1.h, vect1_v = v1.v, vect2_h = v2.h, vect2_v = v2.v;
    TV_ASSERT(vect1_h != 0 || vect1_v != 0, kSource);
    TV_ASSERT(vect2_h != 0 || vect2_v != 0, kSource);
    // Tested again after the asserts, so that a zero vector also makes the callers return before
    // they draw a grid with all its cells on one line or point.
    return (v1.h != 0 || v1.v != 0) && (v2.h != 0 || v2.v != 0);
}

void latticeVectorsFrom(const TilePoint& O, const TilePoint& v1, const TilePoint& v2, float w,
                        bool halo) {
    const float u = view_cm_scale;
    const TilePoint A = along(O, 1, v1), B = along(O, 1, v2);
    // The white lines are twice as wide and go first, so they remain as a border of w / 2 on
    // either side of the coloured ones.
    if (halo) {
        glLineWidth(2 * w);
        glColor3fv(kWhite);
        glBegin(GL_LINES);
        vertex(O);
        vertex(A);
        vertex(O);
        vertex(B);
        glEnd();
    }
    glLineWidth(w);
    const float red[3] = {1, 0, 0}, green[3] = {0, 1, 0};
    const TilePoint ends[2] = {A, B};
    const float* colours[2] = {red, green};
    for (int k = 0; k < 2; k++) {
        glBegin(GL_LINES);
        // Colour is set per vertex: with smooth shading each line runs from black at O to red for
        // v1 or green for v2. The end colour is still current when the arrow head is drawn.
        glColor3fv(kBlack);
        vertex(O);
        glColor3fv(colours[k]);
        vertex(ends[k]);
        glEnd();
        if (length(sub(ends[k], O)) >= kNoLength) drawArrowHead(O, ends[k], u, true);
    }
    endLines();
}

// The vertex polygons of the block's copies, kept as vertices: the grids
// draw them at many offsets.
struct BlockPolygons {
    int copies = 0;
    int edges[kMaxTileCopies] = {};
    TilePoint vertices[kMaxTileCopies][MAX_TILE_EDGES];

    explicit BlockPolygons(CHeeschBase* tile) {
        // Held to the size of the arrays; copies beyond kMaxTileCopies are not drawn.
        copies = tile->m_numTilesNeeded;
        if (copies > kMaxTileCopies) copies = kMaxTileCopies;
        if (copies < 0) copies = 0;
        for (int c = 0; c < copies; c++) edges[c] = tile->getCopyVertices(vertices[c], c);
    }
    void draw(int c, const TilePoint& offset, bool white) const {
        static CTileGeometry record;  // large: kept out of the stack; vertices only
        // The record is shared by all calls and keeps old data, so only the edge count and point 0
        // of those edges are valid in it. The drawing calls below must need no more than that.
        record.numberEdges = edges[c];
        for (int e = 0; e < edges[c]; e++) record.edges[e][0] = vertices[c][e];
        if (white)
            drawVertexPolygonWhiteAt(offset.h, offset.v, record);
        else
            drawVertexPolygonAt(offset.h, offset.v, record);
    }
};

// Lattice offsets of the cells in rings 1..n around the centre cell, in
// drawing order: each ring starts one cell down-left of the last one's
// start and walks +v1, +v2, -v1, -v2, 2r steps a side.
template <typename Visit>
void walkRings(const TilePoint& v1, const TilePoint& v2, int rings, Visit visit) {
    // The centre cell is not visited, so callers draw it themselves. In units of v1 and v2, ring 1
    // starts at (-1,-1), visits (0,-1), (1,-1), (1,0) and so on, and comes back to (-1,-1) as its
    // eighth and last cell. Ring r has 8r cells.
    TilePoint offset{0, 0};
    const TilePoint steps[4] = {v1, v2, TilePoint{-v1.h, -v1.v}, TilePoint{-v2.h, -v2.v}};
    for (int r = 1; r <= rings; r++) {
        // Works because the ring before ended on its own starting corner: from (-1,-1) this gives
        // (-2,-2).
        offset = sub(offset, along(v1, 1, v2));
        for (int side = 0; side < 4; side++)
            for (int k = 0; k < 2 * r; k++) {
                offset = along(offset, 1, steps[side]);
                visit(offset);
            }
    }
}

// Switches line smoothing off for the lifetime of the object and back on only if it was on before.
// It has to be a named local: a temporary would end before anything is drawn.
class SmoothingOff {
public:
    SmoothingOff() : m_was(glIsEnabled(GL_LINE_SMOOTH) == GL_TRUE) {
        if (m_was) glDisable(GL_LINE_SMOOTH);
    }
    ~SmoothingOff() {
        if (m_was) glEnable(GL_LINE_SMOOTH);
    }

private:
    bool m_was;
};

}  // namespace

// 0 means that the edge type is no turn. Callers test for it before they divide by the angle.
int foldAngle(int edgeType) {
    switch (edgeType) {
        case k2FoldEdge: return 180;
        case k3FoldEdge: return 120;
        case k4FoldEdge: return 90;
        case k6FoldEdge: return 60;
        default: return 0;
    }
}

// Gives false, with centre untouched, for an edge that is no turn or has no valid associated edge.
// It does not refresh the tile, so the caller must have done so.
bool turnCentre(CHeeschBase* tile, int i, TilePoint& centre) {
    if (!tile) return false;
    const CTileGeometry& key = tile->m_masterTile;
    if (i < 0 || i >= recordEdgeCount(key) || foldAngle(key.edgeType[i]) == 0) return false;
    const int j = key.associatedEdge[i];
    if (j < 0 || j >= recordEdgeCount(key)) return false;
    // A 2-fold edge turns about its own middle point, index 4 of 9. The other turn edges turn
    // about the first vertex of their associated edge.
    if (key.edgeType[i] == k2FoldEdge) {
        const int count = recordPointCount(key, i);
        centre = key.edges[i][count > 0 ? count / 2 : 0];
    } else {
        centre = key.edges[j][0];
    }
    return true;
}

// ---- turns -----------------------------------------------------------------------

void drawTurnEdgeSymbols(CHeeschBase* tile, bool centreMarks) {
    if (!tile) return;
    refreshChangedTile(tile);
    const CTileGeometry& key = tile->m_masterTile;
    const float u = view_cm_scale;
    for (int i = 0; i < recordEdgeCount(key); i++) {
        TilePoint C;
        if (!isIndependent(key, i, true) || !turnCentre(tile, i, C)) continue;
        const TilePoint d = directionFromCentre(tile, i, C, keyVertex(tile, i));
        const float len = length(d);
        // The mark's radius is half the way to the edge's first vertex, but at most u / 3: with u
        // = 30 a length of 12 gives 6 and a length of 50 gives 10.
        float r = len / 2;
        if (r > u / 3) r = u / 3;
        // Without a length there is no direction to divide by, and S falls back to the centre;
        // drawTurnArc then looks for a direction itself.
        const TilePoint S = len < kNoLength ? C : along(C, r / len, d);
        float rgb[3];
        tile->getEdgeColor(i, rgb);
        // A shaped edge loses only its arc; the centre mark below is drawn either way.
        if (!tile->isEdgeShaped(i)) drawTurnArc(tile, i, key.associatedEdge[i], S, rgb);
        if (centreMarks) {
            const float fill[4] = {rgb[0], rgb[1], rgb[2], 0.3f};
            glEnable(GL_BLEND);
            if (key.edgeType[i] == k2FoldEdge)
                drawEllipseFan(C, S, 36, kBlack, fill);
            else
                drawCircleFan(C, S, 360 / foldAngle(key.edgeType[i]), kBlack, fill);
            glDisable(GL_BLEND);
        }
    }
    glColor3fv(kBlack);
    glLineWidth(1);
}

// S gives only the direction in which the arc starts; its distance from the centre is replaced by
// R. The index j is checked here because turnCentre checks the recorded associated edge, not this
// argument.
void drawTurnArc(CHeeschBase* tile, int i, int j, const TilePoint& S, const float rgb[3]) {
    if (!tile) return;
    refreshChangedTile(tile);
    const CTileGeometry& key = tile->m_masterTile;
    const int n = recordEdgeCount(key);
    TilePoint C;
    if (j < 0 || j >= n || !turnCentre(tile, i, C)) return;
    const bool cEdge = key.edgeType[i] == k2FoldEdge;
    const int k = cEdge ? (i + 1) % n : i;
    // Limits the arc to the size of the edge: a quarter of the distance from vertex j to the end
    // of a C edge, or 0.45 of the distance from the centre to vertex i for other turns. With u =
    // 1, a distance of 8 on a C edge gives L = 2 and the radius stays 1.3; a distance of 4 gives
    // 1.
    const float L = length(sub(keyVertex(tile, j), keyVertex(tile, k))) * (cEdge ? 0.25f : 0.45f);
    const int angle = signedFoldAngle(tile, key.edgeType[i], 0);
    const TilePoint d = directionFromCentre(tile, i, C, S);
    const float len = length(d);
    float R = 1.3f * view_cm_scale;
    if (L < R) R = L;
    // No direction, or no room: there is no arc to draw.
    if (len < kNoLength || R < kNoLength) return;
    drawTurnSector(C, along(C, R / len, d), angle, rgb);
    glColor3fv(kBlack);
}

// ---- glides, mirrors, translations -------------------------------------------------

void drawGlideAxes(CHeeschBase* tile, bool bothEnds, bool includeShaped) {
    if (!tile) return;
    refreshChangedTile(tile);
    const CTileGeometry& key = tile->m_masterTile;
    const float u = view_cm_scale;
    for (int i = 0; i < recordEdgeCount(key); i++) {
        if (key.edgeType[i] != kGlideEdge || !isIndependent(key, i, false)) continue;
        if (!includeShaped && tile->isEdgeShaped(i)) continue;
        TilePoint A, B;
        tile->getGlideAxis(i, A, B);
        float rgb[3];
        tile->getEdgeColor(i, rgb);
        glColor3fv(rgb);
        glLineWidth(1);
        dashed(0x00FF);
        line(A, B);
        // When the tile has mirrors, only edge 0 keeps side 1; without mirrors every glide axis
        // has it.
        const int side = (tile->getNumberMirrors() != 0 && i > 0) ? 0 : 1;
        if (length(sub(B, A)) >= kNoLength) {
            drawGlideArrowHead(A, B, 0.75f * u, true, side);
            if (bothEnds) drawGlideArrowHead(B, A, 0.75f * u, true, side);
        }
        endLines();
    }
}

void drawMirrorLines(CHeeschBase* tile) {
    if (!tile) return;
    refreshChangedTile(tile);
    const int mirrors = tile->getNumberMirrors();
    if (mirrors == 0) return;
    // At most two lines are drawn, each from its own getter, and only the first two of the three
    // points are used.
    for (int k = 0; k < 2 && k < mirrors; k++) {
        TilePoint p0, p1, p2;
        if (k == 0)
            tile->getMirrorLine(p0, p1, p2);
        else
            tile->getSecondMirrorLine(p0, p1, p2);
        dashed(0x00FF);
        glLineWidth(1);
        line(p0, p1);
        endLines();
    }
}

void drawTranslationArrows(CHeeschBase* tile, bool includeShaped) {
    if (!tile) return;
    refreshChangedTile(tile);
    const CTileGeometry& key = tile->m_masterTile;
    const int n = recordEdgeCount(key);
    for (int i = 0; i < n; i++) {
        if (key.edgeType[i] != kTranslationEdge || !isIndependent(key, i, false)) continue;
        if (!includeShaped && tile->isEdgeShaped(i)) continue;
        const TilePoint Vj = keyVertex(tile, (i + 1) % n);
        // h leads from the end of edge i to the middle of its chord, and the same h is added at
        // the associated edge's first vertex. The arrow is therefore that vertex minus Vj: with Vi
        // = (0,0), Vj = (4,0) and the other vertex at (4,3), it runs from (2,0) to (2,3).
        const TilePoint h = along(TilePoint{0, 0}, 0.5f, sub(keyVertex(tile, i), Vj));
        float rgb[3];
        tile->getEdgeColor(i, rgb);
        drawDoubleArrow(along(Vj, 1, h), along(keyVertex(tile, key.associatedEdge[i]), 1, h), rgb);
    }
}

void drawSymmetrySymbols(CHeeschBase* tile) {
    drawTurnEdgeSymbols(tile, true);
    drawGlideAxes(tile, false, true);
    drawTranslationArrows(tile, true);
}

void drawTessellationSymmetrySymbols(CHeeschBase* tile, float growth) {
    if (!tile) return;
    drawTessellationWithCallback(
        tile, growth, [](CHeeschBase* t, int, int, void*) { drawSymmetrySymbols(t); }, nullptr);
    // Glides and translations are drawn once more for the tile itself after the tessellation; the
    // turn symbols are not.
    drawGlideAxes(tile, false, true);
    drawTranslationArrows(tile, true);
}

void drawDoubleArrow(const TilePoint& a, const TilePoint& b, const float rgb[3]) {
    glColor3fv(rgb);
    glLineWidth(1);
    line(a, b);
    // The heads need a direction, so coinciding ends get none.
    if (length(sub(b, a)) >= kNoLength) {
        drawArrowHead(a, b, view_cm_scale / 2, true);
        drawArrowHead(b, a, view_cm_scale / 2, true);
    }
    glColor3fv(kBlack);
}

// ---- explanation rulers ----------------------------------------------------------------

void drawGlideAxisRulers(CHeeschBase* tile, int i, int k, const TilePoint& P, const TilePoint& Q) {
    if (!tile) return;
    refreshChangedTile(tile);
    const CTileGeometry& key = tile->m_masterTile;
    // k serves only for this test: called for both edges of a pair, the rulers appear once, for
    // the lower index.
    if (!(i < k) || i < 0 || i >= recordEdgeCount(key) || key.edgeType[i] != kGlideEdge) return;
    const float u = view_cm_scale;
    TilePoint A, B;
    tile->getGlideAxis(i, A, B);
    // Taken before A moves, so that B can be set again at the same distance along the axis.
    const TilePoint d = sub(B, A);
    // Slide the axis along itself until A is the foot of the perpendicular
    // from P.
    if (std::fabs(d.h) < 0.000001f) {
        A.v = P.v;
    } else if (std::fabs(d.v) < 0.000001f) {
        A.h = P.h;
    } else {
        // Starting from A keeps the old point if the intersection sets nothing. The second point
        // is P plus d turned by 90 degrees: d = (3,4) gives (-4,3), and 3 * -4 + 4 * 3 = 0.
        float x = A.h, y = A.v;
        intersectSegmentWithLine(P.h, P.v, P.h - d.v, P.v + d.h, A.h, A.v, B.h, B.v, x, y);
        A = TilePoint{x, y};
    }
    B = along(A, 1, d);

    float rgb[3];
    tile->getEdgeColor(i, rgb);
    glColor3fv(rgb);
    dashed(0x00FF);
    glLineWidth(3);
    // Four lengths beyond either end, nine in all, so the axis shows as a line past the measured
    // piece.
    line(along(A, -4, d), along(B, 4, d));
    glLineWidth(1);
    glDisable(GL_LINE_STIPPLE);

    const float fill[4] = {rgb[0], rgb[1], rgb[2], 0.3f};
    glEnable(GL_BLEND);
    rulerBand(A, B, u / 2, fill, true, 0, true);
    rulerBand(P, A, u / 2, fill, true, 1, false);
    // This band meets the axis at a right angle only if Q lies d further along it than P, as the
    // glide image of P does.
    rulerBand(Q, B, u / 2, fill, true, 1, false);
    glDisable(GL_BLEND);
    endLines();
}

void drawTurnAngleRulers(CHeeschBase* tile, int a, int b, const TilePoint& P, const TilePoint& Q,
                         const float rgb[3]) {
    if (!tile) return;
    refreshChangedTile(tile);
    const CTileGeometry& key = tile->m_masterTile;
    const int n = recordEdgeCount(key);
    if (a < 0 || a >= n || b < 0 || b >= n) return;
    TilePoint C;
    // The same choice of centre as in turnCentre, but with the caller's b as the other edge and
    // without refusing edges that are no turn; those get 180 degrees below.
    if (key.edgeType[a] == k2FoldEdge) {
        const int count = recordPointCount(key, a);
        C = key.edges[a][count > 0 ? count / 2 : 0];
    } else {
        C = key.edges[b][0];
    }
    const int angle = signedFoldAngle(tile, key.edgeType[a], 180);
    const TilePoint d = directionFromCentre(tile, a, C, P);
    const float len = length(d);
    const float u = view_cm_scale;

    const float fill[4] = {rgb[0], rgb[1], rgb[2], 0.3f};
    glEnable(GL_BLEND);
    rulerBand(P, C, u / 4, fill, false, 1, false);
    rulerBand(C, Q, u / 4, fill, false, 0, false);
    // The sector starts 1.5 u from the centre towards P, however far away P is. If P is on the
    // centre, the direction comes from the display copy.
    if (len >= kNoLength) drawAngleSector(C, along(C, 1.5f * u / len, d), angle, kBlack, fill, 1);
    glDisable(GL_BLEND);
    endLines();
}

// ---- lattice ---------------------------------------------------------------------------

void drawLatticeVectors(CHeeschBase* tile, float w, bool halo) {
    if (!tile) return;
    refreshChangedTile(tile);
    TilePoint v1, v2;
    // Zero vectors are not refused here, as latticeVectorsFrom leaves out the head of a line
    // without length.
    tile->getTranslationVectors(v1.h, v1.v, v2.h, v2.v);
    latticeVectorsFrom(keyVertex(tile, 0), v1, v2, w, halo);
}

void drawLatticeVectorsTransformed(const float m[6], CHeeschBase* tile, float w, bool halo) {
    if (!tile || !m) return;
    refreshChangedTile(tile);
    TilePoint v1, v2;
    tile->getTranslationVectors(v1.h, v1.v, v2.h, v2.v);
    // The vectors are differences, so the matrix's shift must not be added to them: with a shift
    // of (5,7) and no other change, (1,0) would become (6,7). Only the starting vertex goes
    // through the full matrix.
    const float linear[6] = {m[0], m[1], 0, m[3], m[4], 0};
    latticeVectorsFrom(mapPoint(m, keyVertex(tile, 0)), mapPoint(linear, v1), mapPoint(linear, v2),
                       w, halo);
}

void drawLatticeParallelograms(CHeeschBase* tile, int rings) {
    if (!tile) return;
    refreshChangedTile(tile);
    TilePoint v1, v2;
    if (!latticeVectors(tile, v1, v2)) return;
    const TilePoint O = keyVertex(tile, 0);
    auto cell = [&](const TilePoint& offset) {
        const TilePoint c = along(O, 1, offset);
        // The corners go round the cell; with the last two swapped the loop would cross itself.
        const TilePoint corners[4] = {c, along(c, 1, v1), along(along(c, 1, v1), 1, v2),
                                      along(c, 1, v2)};
        drawPointArray(GL_LINE_LOOP, corners, 4);
    };
    dashed(0x00FF);
    glColor3f(1, 0, 0);
    glLineWidth(2);
    cell(TilePoint{0, 0});
    walkRings(v1, v2, rings, cell);
    endLines();
}

void drawPolyGrid(CHeeschBase* tile, int rings) {
    if (!tile) return;
    refreshChangedTile(tile);
    TilePoint v1, v2;
    tile->getTranslationVectors(v1.h, v1.v, v2.h, v2.v);
    const SmoothingOff smoothingOff;
    // The vertices are fetched once, after the refresh, and reused for each cell of the rings.
    const BlockPolygons block(tile);
    auto drawBlock = [&](const TilePoint& offset) {
        for (int c = 0; c < block.copies; c++) block.draw(c, offset, false);
    };
    // Bits are used from the lowest up: 4 on, 8 off, 4 on. Repeated, this is the 8 and 8 of
    // 0x00FF, but starting in the middle of a dash.
    dashed(0xF00F);
    glLineWidth(1);
    drawBlock(TilePoint{0, 0});
    walkRings(v1, v2, rings, drawBlock);
    endLines();
}

void drawPolyGridByOrder(CHeeschBase* tile, int rings, float order) {
    if (!tile) return;
    refreshChangedTile(tile);
    TilePoint v1, v2;
    if (!latticeVectors(tile, v1, v2)) return;
    const SmoothingOff smoothingOff;
    const BlockPolygons polygons(tile);
    auto drawBlock = [&](int block, const TilePoint& offset) {
        for (int c = 0; c < polygons.copies; c++) {
            // Raising the limit makes the grid grow copy by copy; a copy whose order equals it is
            // already drawn.
            if (tile->getSpiralOrder(block, c) > order) continue;
            // White goes first so that the dashes drawn next lie on top of it.
            polygons.draw(c, offset, true);
            polygons.draw(c, offset, false);
        }
    };
    dashed(0xF00F);
    glLineWidth(1);
    drawBlock(0, TilePoint{0, 0});
    // The block numbering of the tessellation walk: each ring starts one
    // cell along v1 - v2 and walks -v1, +v2, +v1, -v2, 2 (r + 1) steps a
    // side.  The numbering, and with it the table of growth orders, ends
    // with the last ring.
    const TilePoint steps[4] = {TilePoint{-v1.h, -v1.v}, v2, v1, TilePoint{-v2.h, -v2.v}};
    // In units of v1 and v2, ring 0 starts at (1,-1) and its first cell, block 1, is (0,-1); its
    // eighth is (1,-1) again, from which the next ring steps to (2,-2). That ring holds blocks 9
    // to 24. walkRings covers the same cells in another order, so it cannot be used with these
    // numbers.
    TilePoint offset{0, 0};
    int block = 0;
    for (int r = 0; r < rings && r < kNumTileRings; r++) {
        offset = along(offset, 1, sub(v1, v2));
        for (int side = 0; side < 4; side++)
            for (int k = 0; k < 2 * (r + 1); k++) {
                offset = along(offset, 1, steps[side]);
                // Counted up before the call, because block 0 is the centre cell drawn above.
                drawBlock(++block, offset);
            }
    }
    endLines();
}
