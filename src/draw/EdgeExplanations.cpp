/*
 * Draws the pictures and supplies the sentences that explain how the edges of a tile belong
 * together. A pair number is turned into an edge by explainPairEdge, with mirrorEdgePairs adding
 * the pairs made by reflection. relationMotion then chooses the edge that moves and lets
 * edgeRelationMotion compute the motion from the two chords, which drives both the symbol and the
 * moving copy at a fraction f from 0 to 1. Labels have their own path: drawEdgeLabels places them,
 * and drawCollectLabels carries them one after another to the letters of the type name.
 */
#include "draw/EdgeExplanations.h"

#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/freeglut.h>

#include <cmath>
#include <cstring>

#include "base/Assertion.h"
#include "base/ViewMapping.h"
#include "draw/DrawDiscs.h"
#include "draw/DrawSettings.h"
#include "draw/HandSprites.h"
#include "draw/IsometrySymbols.h"
#include "draw/PencilTrace.h"
#include "draw/SymmetrySymbols.h"
#include "draw/TessellationDrawing.h"
#include "draw/TextHelpers.h"
#include "draw/TileFill.h"
#include "draw/TileLabels.h"
#include "draw/TileRecordDrawing.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"

namespace {

const char* const kSource = "EdgeExplanations";
const float kPi = 3.14159265358979f;

int edgeCountOf(const CTileGeometry& record) { return recordEdgeCount(record); }

// V(i), the start vertex of edge i mod n.
TilePoint vertexOf(const CTileGeometry& record, int i) {
    // The remainder keeps the sign of i in C++, so n is added before the second one: with n = 5, i
    // = 5 gives 0 and i = -1 gives 4. n must not be 0.
    const int n = edgeCountOf(record);
    return record.edges[((i % n) + n) % n][0];
}

TilePoint middleOf(const TilePoint& a, const TilePoint& b) {
    return TilePoint{(a.h + b.h) / 2, (a.v + b.v) / 2};
}

// The edge's middle point: the chord's middle for an edge of one point.
TilePoint edgeMiddlePoint(const CTileGeometry& record, int e) {
    const int count = recordPointCount(record, e);
    if (count <= 1) return middleOf(vertexOf(record, e), vertexOf(record, e + 1));
    // The end vertex belongs to the next edge, so indices 0 to count span the edge and count / 2
    // is halfway: with 4 points it is index 2, between 0 and the vertex at 4.
    return record.edges[e][count / 2];
}

// The label of an edge as a terminated string (the tile keeps three bytes).
void edgeLabelText(CHeeschBase* tile, int edge, char out[4]) {
    char label[3];
    tile->getEdgeLabel(label, edge);
    std::memcpy(out, label, 3);
    // Ends a label that fills all three bytes.
    out[3] = 0;
}


// The mark for a pair made by reflection. It is compared with the kinds that getMirrorEdgePairs
// lists, so the two must use the same number.
const int kReflectionRelation = 6;

}  // namespace

// ---- chords and labels -----------------------------------------------------------

void drawEdgeChords(CHeeschBase* tile, const CTileGeometry& record) {
    if (!tile) return;
    const int n = edgeCountOf(record);
    if (n < 2) return;
    // The solid white loop goes down first and one pixel wider, so that white shows in the gaps
    // and along the sides of the coloured dashes drawn over it.
    glColor3f(1, 1, 1);
    glLineWidth(4);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < n; i++) glVertex2f(record.edges[i][0].h, record.edges[i][0].v);
    glEnd();
    glEnable(GL_LINE_STIPPLE);
    // Twelve pixels on and four off.
    glLineStipple(1, 0x0FFF);
    glLineWidth(3);
    for (int i = 0; i < n; i++) {
        float rgb[3];
        tile->getEdgeColor(i, rgb);
        glColor3fv(rgb);
        const TilePoint a = vertexOf(record, i), b = vertexOf(record, i + 1);
        glBegin(GL_LINES);
        glVertex2f(a.h, a.v);
        glVertex2f(b.h, b.v);
        glEnd();
    }
    glDisable(GL_LINE_STIPPLE);
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

void drawLabelSquare(float x, float y, float r, int n, bool filled, float startAngle,
                     bool outlined) {
    if (n < 3) return;
    TilePoint corners[16];
    // The angle step below uses the reduced n, so a capped polygon still closes, with 22.5 degrees
    // between its corners.
    if (n > 16) n = 16;
    for (int k = 0; k < n; k++) {
        // With n = 4 and a start of 45 the corners lie at 45, 135, 225 and 315 degrees, a square
        // with sides parallel to the axes and half a side of about 0.71 r.
        const float a = (startAngle + k * 360.0f / n) * kPi / 180;
        corners[k] = TilePoint{x + r * std::cos(a), y + r * std::sin(a)};
    }
    if (filled) {
        glColor3f(1, 1, 1);
        glBegin(GL_POLYGON);
        for (int k = 0; k < n; k++) glVertex2f(corners[k].h, corners[k].v);
        glEnd();
    }
    if (outlined) {
        glColor3f(0, 0, 0);
        glBegin(GL_LINE_LOOP);
        for (int k = 0; k < n; k++) glVertex2f(corners[k].h, corners[k].v);
        glEnd();
    }
    glColor3f(0, 0, 0);
}

void drawEdgeLabel(CHeeschBase* tile, int edge, TilePoint* textPosition, bool withBox,
                   bool withText) {
    if (!tile) return;
    // The label is placed from the key tile, whatever record the caller is drawing.
    const CTileGeometry& key = tile->m_masterTile;
    const int n = edgeCountOf(key);
    if (edge < 0 || edge >= n) return;
    const float u = view_cm_scale;
    const TilePoint a = vertexOf(key, edge), b = vertexOf(key, edge + 1);
    const TilePoint m = middleOf(a, b);
    const float dx = b.h - a.h, dy = b.v - a.v;
    const float length = std::sqrt(dx * dx + dy * dy);
    TilePoint c = m;
    // The box centre is moved by u at right angles to the chord: for a chord from (0,0) to (4,0)
    // it goes from (2,0) to (2,-u). Swapping the ends of the chord would put it on the other side.
    // A chord without length leaves the box on the middle.
    if (length > 0) c = TilePoint{m.h + dy / length * u, m.v - dx / length * u};
    if (withBox) drawLabelSquare(c.h, c.v, u, 4, true, 45, true);
    // The text starts left of and below the box centre, because it is placed by its start on the
    // baseline and not by its middle.
    const TilePoint text{c.h - u / 3, c.v + u / 4};
    // Reported even when no text is drawn; a call that returned earlier leaves the caller's value
    // as it was.
    if (textPosition) *textPosition = text;
    if (withText) {
        char label[4];
        edgeLabelText(tile, edge, label);
        float rgb[3];
        tile->getEdgeColor(edge, rgb);
        glColor3fv(rgb);
        drawTypeNameLabel(label, text.h, text.v, 0, nullptr, nullptr);
        glColor3f(0, 0, 0);
    }
}

// Walks the edges in label order and draws every box, but the text only from label number count
// on. A count of 0 gives all texts and a count of n gives none. positions, when given, needs room
// for n entries and is indexed by label order, not by edge number.
void drawEdgeLabels(CHeeschBase* tile, TilePoint positions[], int count) {
    if (!tile) return;
    const int n = edgeCountOf(tile->m_masterTile);
    for (int i = 0; i < n; i++) {
        // With n = 5 and an offset of 3, label 4 belongs to edge 7 mod 5 = 2.
        const int e = ((i + tile->getLabelEdgeOffset()) % n + n) % n;
        drawEdgeLabel(tile, e, positions ? &positions[i] : nullptr, true, i >= count);
    }
}

// ---- the label-collecting walk ----------------------------------------------------

void collectLabelStep(float p, int n, int& s, float& g) {
    s = 0;
    g = 0;
    if (n <= 0) return;
    const float share = 1.0f / n;
    s = (int)std::trunc(p / share);
    if (s < 0) s = 0;
    if (s >= n) {
        // At p = 1 (where the walk rests until stopped) the last label has
        // arrived: there is no label n to move.
        s = n - 1;
        g = 1;
        return;
    }
    g = (p - s * share) / share;
    // A negative p, or rounding in the division above, can put g slightly outside 0 to 1, which
    // would move the label past its box or its letter.
    if (g < 0) g = 0;
    if (g > 1) g = 1;
}

// Draws one moment of the walk: labels before s already sit on their letters, label s is under
// way, and the later ones are still in their boxes. Nothing is remembered between calls, so any p
// can be drawn in any order.
void drawCollectLabels(CHeeschBase* tile, float p, float x, float y) {
    if (!tile) return;
    const int n = edgeCountOf(tile->m_masterTile);
    if (n <= 0) return;
    const float u = view_cm_scale;
    TilePoint boxes[MAX_TILE_EDGES];
    // This pass draws the boxes without text and fills in where each text starts, which the moving
    // label needs below.
    drawEdgeLabels(tile, boxes, n);
    // The letters of the type name; a name shorter than the edges leaves
    // the missing letters at the name's start.
    const int kLetters = 7;
    TilePoint letters[kLetters];
    for (TilePoint& l : letters) l = TilePoint{x, y};
    glColor3f(1, 1, 1);
    drawTypeNameLabel(tile->getTypeName(), x, y, 0, letters, nullptr);

    int s;
    float g;
    collectLabelStep(p, n, s, g);
    // Labels s + 1 and later are still waiting, so they get their text. At p = 1, s + 1 equals n
    // and no label is left in its box.
    drawEdgeLabels(tile, boxes, s + 1);

    // Labels beyond the seventh share the last letter slot, which keeps the index inside the
    // array.
    auto letterOf = [&](int i) { return letters[i < kLetters ? i : kLetters - 1]; };
    auto edgeOf = [&](int i) { return ((i + tile->getLabelEdgeOffset()) % n + n) % n; };
    char label[4];
    float rgb[3];

    // The moving label, with a dashed line back to its box and the hand.
    const TilePoint box = boxes[s], to = letterOf(s);
    const TilePoint at{box.h + g * (to.h - box.h), box.v + g * (to.v - box.v)};
    glColor3f(0, 0, 1);
    glLineWidth(2);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, 0xF0F0);
    glBegin(GL_LINES);
    glVertex2f(at.h + u / 4, at.v - u / 4);
    glVertex2f(box.h, box.v);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
    glLineWidth(1);
    TilePoint hot;
    getSlidingHandHotPoint(hot);
    glPushMatrix();
    // Shifts the hand so that its hot point, not its origin, lands up and to the right of the
    // moving label.
    glTranslatef(at.h + u / 2 - hot.h, at.v - u / 2 - hot.v, 0);
    drawSlidingHand();
    glPopMatrix();
    const int moving = edgeOf(s);
    edgeLabelText(tile, moving, label);
    tile->getEdgeColor(moving, rgb);
    glColor3fv(rgb);
    drawTypeNameLabel(label, at.h, at.v, 0, nullptr, nullptr);

    // The labels already collected, at the letters they replaced.
    for (int j = 0; j < s; j++) {
        const int e = edgeOf(j);
        edgeLabelText(tile, e, label);
        tile->getEdgeColor(e, rgb);
        glColor3fv(rgb);
        const TilePoint l = letterOf(j);
        drawTypeNameLabel(label, l.h, l.v, 0, nullptr, nullptr);
    }
    glColor3f(0, 0, 0);
}

// ---- mirror edges ------------------------------------------------------------------

namespace {

// Drops p onto the line at parameter t and goes the same distance beyond. For the line from (0,0)
// to (4,0) and p = (1,3), t is 4 / 16 = 0.25, the foot is (1,0) and the result (1,-3). A line
// without length returns p itself.
TilePoint reflectInLine(const TilePoint& p, const TilePoint& a, const TilePoint& b) {
    const float dx = b.h - a.h, dy = b.v - a.v;
    const float len2 = dx * dx + dy * dy;
    if (len2 <= 0) return p;
    const float t = ((p.h - a.h) * dx + (p.v - a.v) * dy) / len2;
    const TilePoint foot{a.h + t * dx, a.v + t * dy};
    return TilePoint{2 * foot.h - p.h, 2 * foot.v - p.v};
}

bool samePoint(const TilePoint& p, const TilePoint& q) {
    // Reflected coordinates carry rounding errors, so exact equality would miss true matches; both
    // coordinates must agree within 0.001.
    return std::fabs(p.h - q.h) < 1e-3f && std::fabs(p.v - q.v) < 1e-3f;
}

// Whether the chord of edge s reflected in the line a-b is the chord of e.
bool chordMirrors(const CTileGeometry& r, int s, int e, const TilePoint& a, const TilePoint& b) {
    const TilePoint p = reflectInLine(vertexOf(r, s), a, b), q = reflectInLine(vertexOf(r, s + 1), a, b);
    const TilePoint e0 = vertexOf(r, e), e1 = vertexOf(r, e + 1);
    // A reflection reverses the sense in which an outline runs, so the start of s can land on the
    // end of e; a match in the same direction counts as well.
    return (samePoint(p, e1) && samePoint(q, e0)) || (samePoint(p, e0) && samePoint(q, e1));
}

}  // namespace

// The edges a type derives by reflection are marked 6, each with the edge
// it mirrors: the tile's mirror edges, each paired with the edge whose chord
// one of its mirror lines carries onto it (the pairs the tile model lists
// where no line does).
void mirrorEdgePairs(CHeeschBase* tile, int kind[MAX_TILE_EDGES], int source[MAX_TILE_EDGES]) {
    // Both arrays are filled before any return, so a tile without mirrors yields a usable result
    // with no reflection pairs. They need MAX_TILE_EDGES entries.
    for (int i = 0; i < MAX_TILE_EDGES; i++) kind[i] = 0, source[i] = -1;
    if (!tile || tile->getNumberMirrors() <= 0) return;
    int listedKind[MAX_TILE_EDGES] = {}, listedSource[MAX_TILE_EDGES];
    for (int& s : listedSource) s = -1;
    tile->getMirrorEdgePairs(listedKind, listedSource);
    const CTileGeometry& r = tile->m_displayTile;
    const int n = edgeCountOf(r);
    TilePoint lines[2][2];
    TilePoint third;
    tile->getMirrorLine(lines[0][0], lines[0][1], third);
    const int lineCount = tile->getNumberMirrors() > 1 ? 2 : 1;
    // The second line is read only when it exists, and the tests on lines[1] are guarded by
    // lineCount for the same reason.
    if (lineCount > 1) tile->getSecondMirrorLine(lines[1][0], lines[1][1], third);
    for (int e = 0; e < n; e++) {
        if (!tile->isMirrorEdge(e)) continue;
        kind[e] = kReflectionRelation;
        source[e] = listedKind[e] == kReflectionRelation ? listedSource[e] : -1;
        // A listed source is kept as soon as one mirror line confirms it. Otherwise the search
        // below may replace it, and when that finds nothing the listed source, or -1, remains.
        if (source[e] >= 0 && source[e] < n &&
            (chordMirrors(r, source[e], e, lines[0][0], lines[0][1]) ||
             (lineCount > 1 && chordMirrors(r, source[e], e, lines[1][0], lines[1][1]))))
            continue;
        for (int s = 0; s < n; s++) {
            // Edges that are themselves derived by reflection are passed over, so the search
            // settles on an independent edge.
            if (s == e || tile->isMirrorEdge(s)) continue;
            if (chordMirrors(r, s, e, lines[0][0], lines[0][1]) ||
                (lineCount > 1 && chordMirrors(r, s, e, lines[1][0], lines[1][1]))) {
                source[e] = s;
                break;
            }
        }
    }
}

// ---- the sentences -----------------------------------------------------------------

int explainPairEdge(const CTileGeometry& record, int k, const int* reflectionKind) {
    if (k < 0) return -1;
    const int n = edgeCountOf(record);
    int seen = 0;
    for (int e = 0; e < n; e++) {
        // A pair is counted once, at its lower edge; an edge that is its own partner counts too.
        // With partners {2, 3, 0, 1}, k = 0 gives edge 0, k = 1 gives edge 1 and k = 2 gives -1.
        // If edge 3 is also marked as a reflection, k = 2 gives edge 3.
        const bool independent = record.associatedEdge[e] >= e;
        const bool mirrored = reflectionKind && reflectionKind[e] == kReflectionRelation;
        if (!independent && !mirrored) continue;
        if (seen == k) return e;
        seen++;
    }
    return -1;  // past the last pair
}

std::string getEdgeRelationText(CHeeschBase* tile) {
    if (!tile) return std::string();
    const CTileGeometry& key = tile->m_masterTile;
    // With no reflection marks passed, pairs are counted through associatedEdge alone.
    const int i = explainPairEdge(key, tile->getExplainPairIndex(), nullptr);
    if (i < 0) return std::string();
    char label[4];
    edgeLabelText(tile, i, label);
    switch (key.edgeType[i]) {
        case kTranslationEdge:
            return "These two sides are related by translation, so they each get labeled with a T.";
        case k2FoldEdge:
            return "This side is related to itself by a 1/2 (180 degree) turn, so it is labeled "
                   "with a C.\n";
        case k3FoldEdge:
            return "These two sides are related by a 1/3 (120 degree) turn, so they each get "
                   "labeled with a C3.";
        case k4FoldEdge:
            return "These two sides are related by a 1/4 (90 degree) turn, so they each get "
                   "labeled with a C4.";
        case k6FoldEdge:
            return "These two sides are related by a 1/6 (60 degree) turn, so they each get "
                   "labeled with a C6.";
        case kGlideEdge:
            // A longer label carries a subscript, so the sentence quotes the label and explains
            // it.
            if (std::strlen(label) <= 1)
                return "These two sides are related by glide reflection, so they each get "
                       "labeled with a G.";
            return std::string("These two sides are related by glide reflection, so they each get "
                               "labeled with a ") +
                   label +
                   ". \nSince this tile has two pairs of glide edges a subscript is neccessary to "
                   "distinguish between the pairs.";
        default:
            return std::string();
    }
}

// ---- the motions -------------------------------------------------------------------

bool edgeRelationMotion(const CTileGeometry& record, int from, int to, bool reversing,
                        bool sameDirection, EdgeMotion& out) {
    const int n = edgeCountOf(record);
    if (from < 0 || from >= n || to < 0 || to >= n) return false;
    const TilePoint A = vertexOf(record, from), B = vertexOf(record, from + 1);
    const TilePoint A2 = sameDirection ? vertexOf(record, to) : vertexOf(record, to + 1);
    const TilePoint B2 = sameDirection ? vertexOf(record, to + 1) : vertexOf(record, to);
    const TilePoint d{B.h - A.h, B.v - A.v}, d2{B2.h - A2.h, B2.v - A2.v};
    out = EdgeMotion{};
    if (!reversing) {
        const float cross = d.h * d2.v - d.v * d2.h, dot = d.h * d2.h + d.v * d2.v;
        // The signed angle from d to d2: d = (1,0) and d2 = (0,1) give +90 degrees, which looks
        // clockwise where y grows downwards.
        const float radians = std::atan2(cross, dot);
        if (std::fabs(radians) < 1e-4f) {
            out.kind = 0;
            out.vector = TilePoint{A2.h - A.h, A2.v - A.v};
            return true;
        }
        // The centre c of the turn R: R (A - c) + c = A2, so (I - R) c = A2 - R A.
        const float cs = std::cos(radians), sn = std::sin(radians);
        const float rx = A2.h - (cs * A.h - sn * A.v), ry = A2.v - (sn * A.h + cs * A.v);
        const float a = 1 - cs, b = sn, c = -sn, e = 1 - cs;  // I - R = [a b; c e]
        // This equals 2 - 2 cos, which is 0 only without a turn, and that case has returned above.
        // For an edge from (0,0) to (2,0) turned onto itself end for end, cos is -1, det is 4 and
        // the centre comes out as (1,0), the edge's middle.
        const float det = a * e - b * c;
        out.kind = 3;
        out.degrees = radians * 180 / kPi;
        out.point = TilePoint{(rx * e - b * ry) / det, (a * ry - c * rx) / det};
        return true;
    }
    // A reflection or glide: its axis bisects the chord and its image.
    TilePoint u{d.h + d2.h, d.v + d2.v};
    float len = std::sqrt(u.h * u.h + u.v * u.v);
    if (len < 1e-6f) {
        // The chord is turned end for end: the axis is perpendicular to it.
        u = TilePoint{-d.v, d.h};
        len = std::sqrt(u.h * u.h + u.v * u.v);
        // Both chords have no length, so no axis can be found.
        if (len < 1e-9f) return false;
    }
    u.h /= len;
    u.v /= len;
    out.axis = u;
    // The middle between a point and its image under a glide lies on the axis, so this point does
    // too. Take A = (0,1), B = (2,1) carried to (3,-1), (5,-1): the middles are (1.5,0) and
    // (3.5,0), the point is (2.5,0), the axis (1,0) and the slide 3.
    out.point = middleOf(middleOf(A, A2), middleOf(B, B2));
    const float along = (A2.h - A.h) * u.h + (A2.v - A.v) * u.v;
    out.vector = TilePoint{along * u.h, along * u.v};
    // A slide too small to see counts as rounding, and the motion is then a plain reflection.
    out.kind = std::fabs(along) > 1e-5f ? 2 : 1;
    return true;
}

// Writes the motion at fraction f as a matrix with the translation in elements 2 and 5. f = 0
// gives the identity and f = 1 the full motion; an unknown kind leaves the identity set first.
void edgeMotionMatrix(const EdgeMotion& m, float f, Matrix3x3 out) {
    setIdentity(out);
    switch (m.kind) {
        case 0:
            out[2] = f * m.vector.h;
            out[5] = f * m.vector.v;
            break;
        case 3:
            makeRotation(out, f * m.degrees, m.point);
            break;
        case 1:
        case 2: {
            // Turned by f x 180 degrees about the axis and seen from above,
            // the across-axis part shrinks by cos, then the slide.
            const float k = std::cos(f * kPi);
            const float ux = m.axis.h, uy = m.axis.v;
            // L = u u^T + k n n^T with n = (-uy, ux).
            const float l0 = ux * ux + k * uy * uy, l1 = ux * uy - k * ux * uy;
            const float l3 = l1, l4 = uy * uy + k * ux * ux;
            const TilePoint p = m.point;
            out[0] = l0, out[1] = l1, out[3] = l3, out[4] = l4;
            // Subtracting L p keeps the axis point p in place, so only the slide moves it.
            out[2] = p.h - (l0 * p.h + l1 * p.v) + f * m.vector.h;
            out[5] = p.v - (l3 * p.h + l4 * p.v) + f * m.vector.v;
            break;
        }
        default:
            break;
    }
}

// The same motion applied to the current OpenGL matrix. The caller pushes and pops that matrix
// around it.
void applyEdgeMotion(const EdgeMotion& m, float f) {
    switch (m.kind) {
        case 0:
            glTranslatef(f * m.vector.h, f * m.vector.v, 0);
            break;
        case 3:
            // OpenGL applies the last call first: the centre goes to the origin, the turn follows,
            // and then the centre goes back.
            glTranslatef(m.point.h, m.point.v, 0);
            glRotatef(f * m.degrees, 0, 0, 1);
            glTranslatef(-m.point.h, -m.point.v, 0);
            break;
        case 1:
        case 2:
            glTranslatef(m.point.h + f * m.vector.h, m.point.v + f * m.vector.v, 0);
            // A real turn in space about an axis lying in the drawing plane. Halfway, points leave
            // z = 0 by their distance from the axis, so the depth range of the projection must
            // have room for them.
            glRotatef(f * 180, m.axis.h, m.axis.v, 0);
            glTranslatef(-m.point.h, -m.point.v, 0);
            break;
        default:
            break;
    }
}

namespace {

// The edge that moves and the motion that carries it onto the other edge of
// its pair: a mirror edge's source moves onto it, any other edge onto its
// partner (a C edge onto itself, end for end).
bool relationMotion(const CTileGeometry& record, int e, int relation, int source, int& moving,
                    EdgeMotion& motion) {
    const int n = edgeCountOf(record);
    if (e < 0 || e >= n) return false;
    if (relation == kReflectionRelation) {
        // The mirror carries the source edge onto e end for end, or (for an
        // edge crossing the line) in the same direction: the one that is a
        // reflection.
        moving = source;
        if (!edgeRelationMotion(record, source, e, true, false, motion)) return false;
        if (motion.kind == 1) return true;
        EdgeMotion same;
        if (edgeRelationMotion(record, source, e, true, true, same) && same.kind == 1) motion = same;
        return true;
    }
    moving = e;
    const int partner = record.associatedEdge[e];
    if (partner < 0 || partner >= n) return false;
    // Two copies run along a shared edge in opposite directions if neither is mirrored, so a shift
    // or a turn brings an edge onto its partner end for end. A glide reverses the sense of the
    // outline, so here start goes to start.
    if (relation == kGlideEdge) return edgeRelationMotion(record, e, partner, true, true, motion);
    if (relation == kTranslationEdge || foldAngle(relation) != 0)
        return edgeRelationMotion(record, e, partner, false, false, motion);
    return false;
}

}  // namespace

void drawEdgeRelationCopy(CHeeschBase* tile, const CTileGeometry& record, int e, int relation,
                          int source, float f) {
    if (!tile) return;
    int moving = e;
    EdgeMotion motion;
    if (!relationMotion(record, e, relation, source, moving, motion)) return;
    // Chosen explicitly because glPushMatrix works on whichever matrix is selected; the model-view
    // matrix stays selected afterwards.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    applyEdgeMotion(motion, f);
    // Drawn in its own place and carried by the matrix: at f = 0 the copy covers the moving edge,
    // at f = 1 the other edge of the pair.
    drawEdgeInColor(tile, record, moving, false, true);
    glPopMatrix();
}

namespace {

// The isometry symbol of the current pair at fraction f.
void drawRelationSymbol(CHeeschBase* tile, const CTileGeometry& record, int e, int relation,
                        int source, float f) {
    int moving = e;
    EdgeMotion motion;
    if (!relationMotion(record, e, relation, source, moving, motion)) return;
    const TilePoint middle = edgeMiddlePoint(record, moving);
    if (relation == kTranslationEdge) {
        drawTranslationSymbol(middle, motion.vector, 0.025f, f);
    } else if (foldAngle(relation) != 0) {
        TV_ASSERT(relation == k2FoldEdge || relation == k3FoldEdge || relation == k4FoldEdge ||
                      relation == k6FoldEdge,
                  kSource);
        // A C edge turns about its own middle: the symbol starts half-way
        // to its vertex instead.
        TilePoint start = middle;
        // The arc starts at a point away from the centre; starting on the centre itself would give
        // it a radius of 0.
        if (std::hypot(start.h - motion.point.h, start.v - motion.point.v) < 1e-4f)
            start = middleOf(motion.point, vertexOf(record, moving));
        // The angle was recovered from coordinates, so a value such as 119.9998 is rounded to 120.
        // The symbol takes the size and the direction separately, while the figure below takes one
        // signed angle.
        const int degrees = (int)std::lround(std::fabs(motion.degrees));
        drawRotationSymbol(motion.point, start, 0.025f, degrees, motion.degrees >= 0, f);
        if (showRotationFigure) {
            const float fill[3] = {1, 0.9f, 0.9f}, red[3] = {1, 0, 0};
            const int signedDegrees = motion.degrees >= 0 ? degrees : -degrees;
            drawNFoldRotationMarkSized(motion.point.h, motion.point.v, signedDegrees, f, fill, red,
                                       0.01f, 0.04f);
        }
    } else if (relation == kGlideEdge && motion.kind == 2) {
        const TilePoint end{motion.point.h + motion.vector.h, motion.point.v + motion.vector.v};
        drawGlideSymbol(motion.point, end, middle, 0.07f, f, nullptr);
    }
    (void)tile;
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

}  // namespace

bool explainPair(CHeeschBase* tile, int k, int& e, int& relation, int& source) {
    // The outputs are set first, so a caller that ignores a false result reads -1 and not old
    // values.
    e = relation = source = -1;
    if (!tile) return false;
    const CTileGeometry& record = tile->m_displayTile;
    const int n = edgeCountOf(record);
    int kind[MAX_TILE_EDGES], sources[MAX_TILE_EDGES];
    mirrorEdgePairs(tile, kind, sources);
    e = explainPairEdge(record, k, kind);
    if (e < 0) return false;
    // A reflection without a usable source falls back to the edge type in the record.
    const bool reflection = kind[e] == kReflectionRelation && sources[e] >= 0 && sources[e] < n;
    relation = reflection ? kReflectionRelation : record.edgeType[e];
    source = reflection ? sources[e] : -1;
    return true;
}

// Draws the explanation at position p, whose whole part is the pair and whose fraction is the
// progress of its motion: p = 2.5 shows pair 2 halfway.
void animateEdgeRelations(CHeeschBase* tile, float p, bool withLabels) {
    if (!tile) return;
    // Comes before the record is read, so that the chords and motions below belong to the tile as
    // it is now.
    refreshChangedTile(tile);
    // The small addition keeps a p just below a whole number from being cut down: 1.99995 gives k
    // = 2 and f slightly negative, and the step below turns that into pair 1 at f = 1. p = 0 stays
    // at pair 0, f = 0.
    int k = (int)std::trunc(p + 0.0001f);
    float f = p - k;
    if (f < 0.001f && k > 0) {
        // A finished pair rests in its end position.
        k--;
        f = 1;
    }
    const CTileGeometry& record = tile->m_displayTile;
    const int n = edgeCountOf(record);
    int kind[MAX_TILE_EDGES], source[MAX_TILE_EDGES];
    mirrorEdgePairs(tile, kind, source);
    drawEdgeChords(tile, record);

    const int e = explainPairEdge(record, k, kind);
    if (e < 0) return;  // past the last pair
    const bool reflection = kind[e] == kReflectionRelation && source[e] >= 0 && source[e] < n;
    const int relation = reflection ? kReflectionRelation : record.edgeType[e];
    // Both the edge and a reflection's source are drawn in place first, so they stay visible under
    // the symbol and the moving copy.
    drawEdgeInColor(tile, record, e, false, true);
    if (reflection) drawEdgeInColor(tile, record, source[e], false, true);
    drawRelationSymbol(tile, record, e, relation, source[e], f);
    drawEdgeRelationCopy(tile, record, e, relation, source[e], f);

    if (!withLabels) return;
    const int partnerOf = reflection ? source[e] : record.associatedEdge[e];
    // Edges up to the current one get their labels, and so do the partners of earlier pairs. The
    // loop stops at e before its partner, which waits until the motion is nearly done.
    for (int i = 0; i <= e; i++) {
        drawEdgeLabel(tile, i, nullptr, true, true);
        if (i == e) break;
        // The partners of the pairs already explained.
        const bool earlier = record.associatedEdge[i] > i || kind[i] == kReflectionRelation;
        const int other = kind[i] == kReflectionRelation ? source[i] : record.associatedEdge[i];
        if (earlier && other >= 0 && other < n && other != i)
            drawEdgeLabel(tile, other, nullptr, true, true);
    }
    if (f > 0.7f && partnerOf >= 0 && partnerOf < n && partnerOf != e)
        drawEdgeLabel(tile, partnerOf, nullptr, true, true);
}

// ---- captions ---------------------------------------------------------------------

void drawTileTitle(CHeeschBase* tile, float x0, float y0, float x1, float y1, bool below) {
    if (!tile) return;
    char title[256];
    tile->getTitle(title, sizeof title);
    if (!title[0]) return;
    const float u = view_cm_scale;
    // Where y grows downwards this is half of u beneath y0, or a tenth of u above y1.
    const float y = below ? y0 + u / 2 : y1 - u / 10;
    glColor3f(0, 0, 0);
    drawCenteredString(title, (x0 + x1) / 2, y, kFontHelvetica18, true);
    glColor3f(0, 0, 0);
}

void drawButtonCaption(const char* text, float x, float y, void* glutFont) {
    if (!text || !glutFont) return;
    const float u = view_cm_scale;
    const float x0 = x + u / 4;
    float yy = y + 0.9f * u;
    // The raster position also captures the current colour, so the caller must set the colour
    // beforehand.
    glRasterPos2f(x0, yy);
    for (const char* c = text; *c; c++) {
        if (*c == '\n') {
            // Bitmap characters advance the raster position only along the line, so a new line
            // needs a new position: the baselines lie at 0.9 u, 1.5 u and so on below y.
            yy += 0.6f * u;
            glRasterPos2f(x0, yy);
        } else {
            // The cast keeps characters above 127 from turning into negative codes where char is
            // signed.
            glutBitmapCharacter(glutFont, (unsigned char)*c);
        }
    }
}

void drawRotationCentres(float x, float y, int n, float r1, float r2) {
    (void)r1;
    TV_ASSERT(n >= 2 && n <= 6, kSource);
    // Repeats the asserted range, so that an n outside it draws nothing if the assertion lets
    // execution go on.
    if (n < 2 || n > 6) return;
    const float black[3] = {0, 0, 0}, blue[3] = {0.7f, 0.7f, 1};
    drawColoredDisc(x, y, r2, 16, black, blue);
    glColor3f(0, 0, 0);
    // A pinwheel of n half circles; the five-fold centre of a pentagon type
    // gets five, 72 degrees apart.
    glLineWidth(n <= 4 ? 3.0f : 2.0f);
    // Each half circle has half the disc's radius and is centred halfway out. It starts at the rim
    // in direction a0 and, after 180 degrees, ends at the disc's centre, where the n arms meet.
    const float r = r2 / 2;
    for (int k = 0; k < n; k++) {
        // Whole degrees lose nothing here, as 360 divides evenly by 2 to 6; n = 5 gives 0, 72,
        // 144, 216 and 288.
        const int a0 = k * 360 / n;
        const float a = a0 * kPi / 180;
        drawArc(x + r * std::cos(a), y + r * std::sin(a), r, 12, false, a0, 180);
    }
    glLineWidth(1);
    glColor3f(0, 0, 0);
}
