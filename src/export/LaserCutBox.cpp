/*
 * Works out the six flat faces of a finger-jointed box as point lists and writes their outlines,
 * slots and corner marks as SVG polylines. The constructor checks the dimensions, derives the
 * finger counts and lays every face out at its own place on one sheet; after that the accessors
 * only read. The faces depend on each other: the walls measure their lid recess from the finished
 * lid, and the wall slots copy their positions from the finished floor tabs. The writer functions
 * at the end fetch a face through the accessors, offset it by the kerf and pass it on with the
 * caller's matrix.
 */
#include "export/LaserCutBox.h"

#include <cmath>
#include <stdexcept>

#include "draw/SvgElements.h"
#include "geometry/MatrixAndGeomUtilities.h"

namespace {

// About one finger to the inch, rounded down; the 0.01 lets a size a hair under a whole inch count
// as that inch. So 3.75 gives 3 and 0.99 gives 1.
int fingerCount(float dimension) { return static_cast<int>(dimension + 0.01f); }

TilePoint at(TilePoint a, float dx, float dy) { return TilePoint{a.h + dx, a.v + dy}; }

}  // namespace

// The limits in the messages follow from fingerCount's 0.01: 12.99 inches already counts as 13
// fingers, one more than kMaxFingers, and 10.99 as 11, one more than a wall has slots.
const char* CLaserCutBox::checkDimensions(float width, float height, float depth,
                                          float thickness) {
    // The finiteness test is needed beside the sign tests because a NaN compares false with
    // everything and would pass `<= 0`.
    if (!(std::isfinite(width) && std::isfinite(height) && std::isfinite(depth) &&
          std::isfinite(thickness)) ||
        width <= 0 || height <= 0 || depth <= 0 || thickness <= 0)
        return "The box needs a positive width, height, depth and thickness.";
    if (fingerCount(height) < 1) return "The box must be at least 0.99 inch high.";
    if (fingerCount(height) > kMaxFingers) return "The box must be under 12.99 inches high.";
    if (fingerCount(width) < 1 || fingerCount(depth) < 1)
        return "The box must be at least 0.99 inch wide and deep.";
    if (fingerCount(width) > kMaxSlots || fingerCount(depth) > kMaxSlots)
        return "The box must be under 10.99 inches wide and deep.";
    return nullptr;
}

CLaserCutBox::CLaserCutBox(float width, float height, float depth, float thickness)
    : m_outerWidth(width), m_outerHeight(height), m_outerDepth(depth), m_thickness(thickness) {
    // Must come before the finger counts are used: they size the loops that fill fixed arrays, and
    // makeFingerEdge divides by the height's count.
    if (const char* reason = checkDimensions(width, height, depth, thickness))
        throw std::invalid_argument(reason);
    m_fingersHeight = fingerCount(height);
    m_fingersWidth = fingerCount(width);
    m_fingersDepth = fingerCount(depth);
    buildFaces();
}

// A vector one thickness long, pointing left of the direction a to b. The edges run
// counter-clockwise, so left is into the face: for edge 0, which runs along +h, it is (0, t). A
// zero-length edge gives a zero vector.
TilePoint CLaserCutBox::inwardNormal(TilePoint a, TilePoint b) const {
    const float dx = b.h - a.h, dy = b.v - a.v, len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0) return TilePoint{0, 0};
    return TilePoint{-dy / len * m_thickness, dx / len * m_thickness};
}

// Splits the edge into 2n + 1 equal parts, with the odd-numbered ones (counting from 0) as tabs on
// the line a-b and the others set in by one thickness, so both ends are set in. With 3 tabs on
// 3.75 inches a part is 0.536, the first tab runs from 0.536 to 1.071, and the edge has 14 points,
// last index 13.
void CLaserCutBox::makeTabbedEdge(BoxFace& f, int e, TilePoint a, TilePoint b, int n) const {
    const TilePoint N = inwardNormal(a, b);
    const float sx = (b.h - a.h) / (2 * n + 1), sy = (b.v - a.v) / (2 * n + 1);
    TilePoint* p = f.edge[e];
    p[0] = at(a, N.h, N.v);
    for (int j = 0; j < n; j++) {
        const float k1 = 2 * j + 1, k2 = 2 * j + 2;
        p[4 * j + 1] = TilePoint{a.h + k1 * sx + N.h, a.v + k1 * sy + N.v};
        p[4 * j + 2] = TilePoint{a.h + k1 * sx, a.v + k1 * sy};
        p[4 * j + 3] = TilePoint{a.h + k2 * sx, a.v + k2 * sy};
        p[4 * j + 4] = TilePoint{a.h + k2 * sx + N.h, a.v + k2 * sy + N.v};
    }
    p[4 * n + 1] = at(b, N.h, N.v);
    f.lastIndex[e] = static_cast<float>(4 * n + 1);
}

void CLaserCutBox::makeFingerEdge(BoxFace& f, int e, TilePoint a, TilePoint b, int n,
                                  bool outFirst) const {
    const TilePoint N = inwardNormal(a, b);
    const float sx = (b.h - a.h) / (2 * n), sy = (b.v - a.v) / (2 * n);
    TilePoint* p = f.edge[e];
    p[0] = a;
    // Each inner division is stored twice, once as the end of one step and once as the start of
    // the next; the loop below shifts one of the two, which makes the square corner.
    for (int k = 1; k <= 2 * n - 1; k++)
        p[2 * k - 1] = p[2 * k] = TilePoint{a.h + k * sx, a.v + k * sy};
    p[4 * n - 1] = b;
    // Points go in pairs, one pair to a step, so i % 4 tells which of two neighbouring steps a
    // point belongs to.
    for (int i = 0; i < 4 * n; i++) {
        const int r = i % 4;
        if (outFirst ? (r == 2 || r == 3) : (r == 0 || r == 1)) p[i] = at(p[i], N.h, N.v);
    }
    f.lastIndex[e] = static_cast<float>(4 * n - 1);
}

void CLaserCutBox::buildFaces() {
    const float W = m_outerWidth, H = m_outerHeight, D = m_outerDepth, t = m_thickness;
    const float size[6][2] = {{W, H}, {W, H}, {D, H}, {D, H}, {W, D}, {W, D}};
    const float move[6][2] = {{W + 0.5f, H + 1}, {2 * W + 1, 0}, {0, H + 1},
                              {2 * W + 1, H + 1}, {W + 0.5f, 0}, {0, 0}};
    for (int f = 0; f < 6; f++) {
        m_faces[f].slotCount = 0;
        const float x0 = m_originX + move[f][0], y0 = m_originY + move[f][1];
        const float x1 = x0 + size[f][0], y1 = y0 + size[f][1];
        m_faceCorners[f][0] = {x0, y0};
        m_faceCorners[f][1] = {x1, y0};
        m_faceCorners[f][2] = {x1, y1};
        m_faceCorners[f][3] = {x0, y1};
        m_innerCorners[f][0] = {x0 + t, y0 + t};
        m_innerCorners[f][1] = {x1 - t, y0 + t};
        m_innerCorners[f][2] = {x1 - t, y1 - t};
        m_innerCorners[f][3] = {x0 + t, y1 - t};
    }
    // The order matters: buildWall reads the lid's edges and buildFloorSlots reads the tabs that
    // buildTabbedPanel puts on face 5.
    buildLid();
    buildTabbedPanel(5);
    // Walls 0 and 1 get the opposite finger phase to walls 2 and 3, so that a finger on one meets
    // a gap on its neighbour at each corner.
    buildWall(0, 1, 1);
    buildWall(2, 0, 0);
    buildWall(3, 0, 0);
    buildWall(1, 1, 1);
    buildFloorSlots();
}

// The lid's body is set in by the thickness plus 0.005 for clearance, and the middle half of each
// side carries a tab reaching 0.05 beyond the face rectangle. On a 3.75-inch side the tab runs
// from 0.9375 to 2.8125. Each edge's sixth point equals the next edge's first.
void CLaserCutBox::buildLid() {
    BoxFace& f = m_faces[4];
    const TilePoint* c = m_faceCorners[4];
    const float tp = m_thickness + 0.005f, qx = (c[1].h - c[0].h) / 4, qy = (c[2].v - c[1].v) / 4;
    const TilePoint e[4][6] = {
        {{c[0].h + tp, c[0].v + tp}, {c[0].h + qx, c[0].v + tp}, {c[0].h + qx, c[0].v - 0.05f},
         {c[1].h - qx, c[0].v - 0.05f}, {c[1].h - qx, c[0].v + tp}, {c[1].h - tp, c[1].v + tp}},
        {{c[1].h - tp, c[1].v + tp}, {c[1].h - tp, c[1].v + qy}, {c[1].h + 0.05f, c[1].v + qy},
         {c[1].h + 0.05f, c[2].v - qy}, {c[1].h - tp, c[2].v - qy}, {c[2].h - tp, c[2].v - tp}},
        {{c[2].h - tp, c[2].v - tp}, {c[2].h - qx, c[2].v - tp}, {c[2].h - qx, c[2].v + 0.05f},
         {c[3].h + qx, c[2].v + 0.05f}, {c[3].h + qx, c[2].v - tp}, {c[3].h + tp, c[3].v - tp}},
        {{c[3].h + tp, c[3].v - tp}, {c[3].h + tp, c[3].v - qy}, {c[3].h - 0.05f, c[3].v - qy},
         {c[3].h - 0.05f, c[0].v + qy}, {c[3].h + tp, c[0].v + qy}, {c[0].h + tp, c[0].v + tp}}};
    for (int i = 0; i < 4; i++) {
        for (int j = 0; j < 6; j++) f.edge[i][j] = e[i][j];
        f.lastIndex[i] = 5;
    }
}

void CLaserCutBox::buildTabbedPanel(int face) {
    BoxFace& f = m_faces[face];
    const TilePoint* c = m_faceCorners[face];
    const float t = m_thickness;
    makeTabbedEdge(f, 0, c[0], c[1], m_fingersWidth);
    makeTabbedEdge(f, 1, c[1], c[2], m_fingersDepth);
    makeTabbedEdge(f, 2, c[2], c[3], m_fingersWidth);
    makeTabbedEdge(f, 3, c[3], c[0], m_fingersDepth);
    // makeTabbedEdge sets the first point in across its own edge only; at a corner it must be set
    // in from both edges, or the outline would gain a slanted cut there.
    f.edge[0][0] = {c[0].h + t, c[0].v + t};
    f.edge[1][0] = {c[1].h - t, c[1].v + t};
    f.edge[2][0] = {c[2].h - t, c[2].v - t};
    f.edge[3][0] = {c[3].h + t, c[3].v - t};
}

void CLaserCutBox::buildWall(int face, int left, int right) {
    BoxFace& f = m_faces[face];
    const TilePoint* c = m_faceCorners[face];
    const float t = m_thickness;
    const BoxFace& lid = m_faces[4];
    // The recess starts 0.015 before the lid's tab on each side. For a 3.75-inch wall L comes to
    // 0.9225, against a tab starting at 0.9375. Walls 0 and 1 measure the lid's edge along the
    // width, walls 2 and 3 the one along the depth.
    const float L = face <= 1 ? t + (lid.edge[0][1].h - lid.edge[0][0].h) - 0.01f
                              : t + std::fabs(lid.edge[1][1].v - lid.edge[1][0].v) - 0.01f;
    f.edge[0][0] = c[0];
    f.edge[0][1] = {c[0].h + L, c[0].v};
    f.edge[0][2] = {c[0].h + L, c[0].v + t};
    f.edge[0][3] = {c[1].h - L, c[0].v + t};
    f.edge[0][4] = {c[1].h - L, c[0].v};
    f.edge[0][5] = c[1];
    f.lastIndex[0] = 5;
    makeFingerEdge(f, 1, c[1], c[2], m_fingersHeight, right == 1);
    f.edge[2][0] = right == 1 ? TilePoint{c[2].h - t, c[2].v} : c[2];
    f.edge[2][1] = c[3];
    f.lastIndex[2] = 1;
    makeFingerEdge(f, 3, c[3], c[0], m_fingersHeight, left != 1);
    if (left != 1) f.edge[0][0] = {c[0].h + t, c[0].v};
}

void CLaserCutBox::buildFloorSlots() {
    // The slots' far side lies s from the wall's floor edge: an eighth of the height, but no more
    // than 0.4 inch, the value from 3.2 inches of height upward.
    const float t = m_thickness, s = std::fmin(m_outerHeight / 8, 0.4f);
    const BoxFace& floor = m_faces[5];
    const TilePoint* fc = m_faceCorners[5];
    // Walls 0 and 1 take the tabs of the floor's edge 0 (along x), walls 3
    // and 2 those of its edge 1 (along y); a slot is as long as its tab.
    auto addSlots = [&](int wall, int edge, int count, bool alongY) {
        BoxFace& w = m_faces[wall];
        // Moves a position along the floor's edge to the same distance from the wall's left
        // corner. The tab pattern is symmetric, so one edge's tabs serve both opposite walls.
        const float dx = m_faceCorners[wall][0].h - (alongY ? fc[1].v : fc[0].h);
        const float dy = m_faceCorners[wall][3].v - s;
        for (int j = 0; j < count; j++) {
            const TilePoint& a = floor.edge[edge][4 * j + 1];
            const TilePoint& b = floor.edge[edge][4 * j + 4];
            const float x1 = (alongY ? a.v : a.h) + dx, x2 = (alongY ? b.v : b.h) + dx;
            w.slots[j][0] = {x1, t + dy};
            w.slots[j][1] = {x2, t + dy};
            w.slots[j][2] = {x2, dy};
            w.slots[j][3] = {x1, dy};
        }
        w.slotCount = count;
    };
    addSlots(0, 0, m_fingersWidth, false);
    addSlots(1, 0, m_fingersWidth, false);
    addSlots(3, 1, m_fingersDepth, true);
    addSlots(2, 1, m_fingersDepth, true);
}

void CLaserCutBox::getFaceCorners(int face, TilePoint corners[4]) const {
    for (int i = 0; i < 4; i++) corners[i] = m_faceCorners[face][i];
}

void CLaserCutBox::getInnerCorners(int face, TilePoint corners[4]) const {
    for (int i = 0; i < 4; i++) corners[i] = m_innerCorners[face][i];
}

// The pointer leads into the box's own arrays, so it is valid only while the box lives.
int CLaserCutBox::getEdge(int face, int edge, const TilePoint** points) const {
    *points = m_faces[face].edge[edge];
    return static_cast<int>(m_faces[face].lastIndex[edge]) + 1;
}

// Leaves out each edge's last point, since the next edge's first point takes its place; the
// builders therefore keep those first points exact. `out` needs room for all four edges.
int CLaserCutBox::getFaceOutline(TilePoint* out, int face) const {
    int n = 0;
    for (int e = 0; e < 4; e++) {
        const int last = static_cast<int>(m_faces[face].lastIndex[e]);
        for (int i = 0; i < last; i++) out[n++] = m_faces[face].edge[e][i];
    }
    return n;
}

int CLaserCutBox::getFaceSlots(TilePoint (*out)[4], int face) const {
    const BoxFace& f = m_faces[face];
    for (int s = 0; s < f.slotCount; s++)
        for (int i = 0; i < 4; i++) out[s][i] = f.slots[s][i];
    return f.slotCount;
}

void CLaserCutBox::getFaceLabelPoint(TilePoint& out, int face) const {
    const TilePoint* c = m_faceCorners[face];
    out.h = (c[0].h + c[1].h) / 2;
    if (m_faces[face].slotCount == 0)
        out.v = (c[0].v + c[3].v) / 2;
    else
        out.v = (m_innerCorners[face][0].v + m_faces[face].slots[0][3].v) / 2;
}

void CLaserCutBox::getDimensions(float& width, float& height, float& depth,
                                 float& thickness) const {
    width = m_outerWidth, height = m_outerHeight, depth = m_outerDepth, thickness = m_thickness;
}

namespace {
constexpr int kMaxOutline = 4 * CLaserCutBox::kMaxEdgePoints;
}

void writeBoxFaceCornerMarks(FILE* file, const CLaserCutBox& box, const Matrix3x3 m,
                             const char* stroke, float width, int face) {
    TilePoint c[4];
    box.getFaceCorners(face, c);
    const TilePoint left[3] = {{c[0].h - 0.1f, c[0].v}, {c[0].h - 0.1f, c[0].v - 0.1f},
                               {c[0].h, c[0].v - 0.1f}};
    const TilePoint right[3] = {{c[1].h + 0.1f, c[0].v}, {c[1].h + 0.1f, c[0].v - 0.1f},
                                {c[1].h, c[0].v - 0.1f}};
    writeSvgPolyline(file, left, 3, m, stroke, width, false);
    writeSvgPolyline(file, right, 3, m, stroke, width, false);
}

void writeBoxFaceOutline(FILE* file, const CLaserCutBox& box, const Matrix3x3 m,
                         const char* stroke, float width, int face, float kerf) {
    TilePoint outline[kMaxOutline], offset[kMaxOutline];
    const int n = box.getFaceOutline(outline, face);
    // The offset polygon has its own point count, k, which need not be n.
    const int k = insetPolygon(outline, offset, n, kerf);
    writeSvgPolyline(file, offset, k, m, stroke, width, true);
    writeSvgPolyline(file, outline, n, m, "#000000", width, true);
}

// Only the slot's ends are moved here, by one kerf each, before the offset. boxFacePatch calls
// this too, with the same kerf as the sheet's slots, so the patch is kept off the very cuts that
// writeBoxFaceSlots draws.
void boxFaceSlotCut(const TilePoint slot[4], float kerf, TilePoint out[4]) {
    TilePoint r[4] = {slot[0], slot[1], slot[2], slot[3]};
    r[0].h -= kerf, r[3].h -= kerf, r[1].h += kerf, r[2].h += kerf;
    insetPolygon(r, out, 4, -0.2f * kerf);
}

void writeBoxFaceSlots(FILE* file, const CLaserCutBox& box, const Matrix3x3 m,
                       const char* stroke, float width, int face, float kerf) {
    TilePoint slots[CLaserCutBox::kMaxSlots][4];
    const int n = box.getFaceSlots(slots, face);
    for (int s = 0; s < n; s++) {
        TilePoint out[4];
        boxFaceSlotCut(slots[s], kerf, out);
        writeSvgPolyline(file, out, 4, m, stroke, width, true);
    }
}
