/*
 * Finds the partner of a key-tile point through its edge's relation and either draws the pair or
 * measures what the drawing covers. pointPartner supplies P and Q to both ways, and handPlaces
 * supplies the hands' positions, so that the measured boxes agree with the figures. Drawing can
 * repeat the pair under the block's copy matrices, or run as a callback in every copy of a
 * tessellation walk.
 */
#include "draw/PointPartners.h"

#include <GL/glew.h>

#include "draw/DrawDiscs.h"
#include "draw/EdgeExplanations.h"
#include "draw/PencilTrace.h"
#include "draw/TessellationDrawing.h"
#include "draw/TextHelpers.h"
#include "draw/TileFill.h"
#include "draw/TileMirrorMatrices.h"
#include "draw/TileRecordDrawing.h"
#include "geometry/BoxGrowth.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"

namespace {

// The edge is checked before the point, because the point count is looked up by edge.
bool validPoint(const CTileGeometry& key, int edge, int point) {
    if (edge < 0 || edge >= recordEdgeCount(key)) return false;
    return point >= 0 && point < recordPointCount(key, edge);
}

// The matrix is in OpenGL's column order, so entries 12 and 13 hold the shift. Both results are
// worked out before p is overwritten, as each needs the old h and v.
void mapByGLMatrix(const GLMatrix4 g, TilePoint& p) {
    const float x = g[0] * p.h + g[4] * p.v + g[12];
    const float y = g[1] * p.h + g[5] * p.v + g[13];
    p = TilePoint{x, y};
}

// Where the hands stand: at P, at its partner Q leaning the other way, and
// at each mirror image of P leaning as at Q.
struct HandPlace {
    TilePoint at;
    bool mirrored;
};
// P, Q and at most three mirror images.
const int kMostHands = 5;

int handPlaces(CHeeschBase* tile, const TilePoint& P, const TilePoint& Q, HandPlace places[kMostHands]) {
    int count = 0;
    places[count++] = HandPlace{P, false};
    places[count++] = HandPlace{Q, true};
    GLMatrix4 m1, m2;
    const int mirrors = tileMirrorMatrices(tile, m1, m2);
    auto image = [&](const float* first, const float* second) {
        TilePoint p = P;
        mapByGLMatrix(first, p);
        if (second) mapByGLMatrix(second, p);
        places[count++] = HandPlace{p, true};
    };
    if (mirrors >= 1) image(m1, nullptr);
    if (mirrors >= 2) {
        image(m2, nullptr);
        // With two mirrors the third image goes through m2 first and then m1, which makes 2 + 3 =
        // 5 places and fills the array.
        image(m2, m1);
    }
    return count;
}

void drawPartnerFigures(CHeeschBase* tile, int edge, const TilePoint& P, const TilePoint& Q,
                        float markerSize, bool markers, bool hands, bool rulers) {
    const CTileGeometry& key = tile->m_masterTile;
    float rgb[3];
    tile->getEdgeColor(edge, rgb);
    if (rulers) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        drawIsometryIndicator(tile, edge, key.associatedEdge[edge], P, Q, rgb);
        glDisable(GL_BLEND);
    }
    if (markers) {
        // The disc gets half the marker size and 12 segments; pointPartnersParts has to use the
        // same numbers to measure it.
        drawOutlinedDisc(P.h, P.v, markerSize / 2, 12, true);
        drawOutlinedDisc(Q.h, Q.v, markerSize / 2, 12, true);
    }
    if (hands) {
        // Two hands leaning apart, like a pair of chopsticks.
        HandPlace places[kMostHands];
        const int count = handPlaces(tile, P, Q, places);
        for (int k = 0; k < count; k++)
            drawHandIcon(places[k].at.h, places[k].at.v, rgb, 0, true, false, places[k].mirrored);
    }
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

}  // namespace

bool pointPartner(CHeeschBase* tile, int edge, int point, TilePoint& P, TilePoint& Q) {
    if (!tile) return false;
    const CTileGeometry& key = tile->m_masterTile;
    if (!validPoint(key, edge, point)) return false;
    const int n = recordEdgeCount(key);
    // A partner outside the record's edges ends the search here, before it is used in the edge
    // relation.
    const int partner = key.associatedEdge[edge];
    if (partner < 0 || partner >= n) return false;
    const int type = key.edgeType[edge];
    EdgeMotion motion;
    bool ok;
    // Glide edges ask for their motion with both flags set and the other known relations with both
    // clear. Any other edge type has no partner point.
    if (type == kGlideEdge)
        ok = edgeRelationMotion(key, edge, partner, true, true, motion);
    else if (type == kTranslationEdge || type == k2FoldEdge || type == k3FoldEdge ||
             type == k4FoldEdge || type == k6FoldEdge)
        ok = edgeRelationMotion(key, edge, partner, false, false, motion);
    else
        ok = false;
    if (!ok) return false;
    // P and Q are written only once every check has passed, so on false the caller's values stay
    // as they were.
    P = key.edges[edge][point];
    Matrix3x3 m;
    edgeMotionMatrix(motion, 1, m);
    Q = P;
    transformPoint(m, Q);
    return true;
}

void drawPointPartners(CHeeschBase* tile, int edge, int point, float markerSize,
                       bool throughCopies, bool markers, bool hands, bool rulers) {
    if (!tile) return;
    refreshChangedTile(tile);
    TilePoint P, Q;
    if (!pointPartner(tile, edge, point, P, Q)) return;
    drawPartnerFigures(tile, edge, P, Q, markerSize, markers, hands, rulers);
    if (!throughCopies) return;
    // The tile's count is capped at kMaxTileCopies, the limit for walking m_copyMatrix.
    const int copies = tile->m_numTilesNeeded < kMaxTileCopies ? tile->m_numTilesNeeded : kMaxTileCopies;
    glMatrixMode(GL_MODELVIEW);
    // Starts at 1 because copy 0 has just been drawn in the current frame. P and Q stay the same,
    // and the matrix alone moves the figures.
    for (int c = 1; c < copies; c++) {
        glPushMatrix();
        glMultMatrixf(tile->m_copyMatrix[c]);
        drawPartnerFigures(tile, edge, P, Q, markerSize, markers, hands, rulers);
        glPopMatrix();
    }
}

int pointPartnersParts(CHeeschBase* tile, int edge, int point, float markerSize, bool markers,
                       bool hands, float parts[kMostPartnerParts][4]) {
    if (!tile) return 0;
    refreshChangedTile(tile);
    TilePoint P, Q;
    if (!pointPartner(tile, edge, point, P, Q)) return 0;
    HandPlace places[kMostHands];
    const int count = hands ? handPlaces(tile, P, Q, places) : 0;
    static_assert(kMostHands <= kMostPartnerParts, "a part for every hand");
    // A part at P and one at Q, each with its marker and hand, and one at
    // each mirror image's hand.
    int made = 0;
    for (int k = 0; k < kMostPartnerParts; k++) {
        // k names the place and made the next free part. An empty box is not counted and its slot
        // is used again: markers without hands give 2 parts, hands with one mirror give 3.
        float* box = parts[made];
        emptyBox(box);
        if (markers && k < 2) {
            const TilePoint c = k == 0 ? P : Q;
            TilePoint rim[kMaxDiscSegments];
            const int n = outlinedDiscPoints(c.h, c.v, markerSize / 2, 12, rim);
            for (int i = 0; i < n; i++) growBox(box, rim[i].h, rim[i].v);
        }
        if (k < count)
            addHandIconBounds(places[k].at.h, places[k].at.v, true, false, places[k].mirrored, box);
        if (!isEmptyBox(box)) made++;
    }
    return made;
}

bool partnerPartsBox(const float parts[][4], int count, float box[4]) {
    emptyBox(box);
    for (int k = 0; k < count; k++) {
        // Two opposite corners are enough to take in a whole part. With a count of 0 the box stays
        // empty and the answer is false.
        growBox(box, parts[k][0], parts[k][1]);
        growBox(box, parts[k][2], parts[k][3]);
    }
    return !isEmptyBox(box);
}

bool pointPartnersBounds(CHeeschBase* tile, int edge, int point, float markerSize, bool markers,
                         bool hands, float box[4]) {
    float parts[kMostPartnerParts][4];
    // The inner call fills parts before partnerPartsBox starts to read it.
    return partnerPartsBox(parts, pointPartnersParts(tile, edge, point, markerSize, markers, hands, parts), box);
}

namespace {

struct PartnerPoint {
    int edge;
    int point;
};

void drawPartnersInCopy(CHeeschBase* tile, int, int, void* data) {
    const PartnerPoint* p = static_cast<const PartnerPoint*>(data);
    // throughCopies is off because the walk itself calls this for each copy. The marker size has
    // no effect here, as markers are off.
    drawPointPartners(tile, p->edge, p->point, 1.0f, false, false, true, true);
}

}  // namespace

void drawTessellationPointPartners(CHeeschBase* tile, float growth, int edge, int point) {
    if (!tile) return;
    // This lives on the stack, so the callback may use the pointer only until the walk returns.
    PartnerPoint p{edge, point};
    drawTessellationWithCallback(tile, growth, drawPartnersInCopy, &p);
}
