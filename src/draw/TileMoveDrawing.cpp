#include "draw/TileMoveDrawing.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Assertion.h"
#include "draw/CArtLayer.h"
#include "draw/DrawShapes.h"
#include "draw/FillStencilClip.h"
#include "draw/HandSprites.h"
#include "draw/IsometrySymbols.h"
#include "draw/TessellationDrawing.h"
#include "draw/TileFill.h"
#include "draw/TileOutline.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"

namespace {

const char* const kSource = "tileDrawingRoutines";

// The widths of the isometries' symbols, in tile units.
const float kTranslationSymbolWidth = 0.05f, kGlideSymbolWidth = 0.1f, kRotationSymbolWidth = 0.05f;

void translationMatrix(Matrix3x3 m, float dx, float dy) {
    setIdentity(m);
    m[2] = dx;
    m[5] = dy;
}

// What a move from the source copy to the target copy is: the isometry D
// (target x inverse(source)) and its classification.
struct MoveKind {
    Matrix3x3 D;
    IsometryKind kind = kIsometryNone;
    TilePoint point{0, 0};
    TilePoint vector{0, 0};
    int angle = 0;
};

MoveKind classifyMove(const Matrix3x3 source, const Matrix3x3 target) {
    MoveKind m;
    multiplyByInverse(source, target, m.D);
    Matrix3x3 work;
    copyMatrix(m.D, work);
    m.kind = calculateTransformationFromMatrix(work, m.point, m.vector, m.angle);
    return m;
}

// The colour index of the copy the move shows at t: the target's once the
// copy has landed (a glide from half way, when it has turned over).
int shownColourIndex(const CHeeschBase* tile, IsometryKind kind, float t, int sourceCopy,
                     int targetCopy, bool useCopyColours, bool forceTarget) {
    if (!useCopyColours) return 0;
    const bool target = (kind == kIsometryGlide && t >= 0.5f) || t >= 1 || forceTarget;
    const int copy = target ? targetCopy : sourceCopy;
    if (copy < 0 || copy >= kMaxTileCopies) return 0;
    const int k = tile->m_copyColor[copy];
    return k >= 0 && k < 6 ? k : 0;
}

// The border of the moving copy: the pencil-trace pictures of the tile
// animations take its place in the pencil-trace state.  It is the border the
// copy has once placed, through the copies' compiled drawing outline while
// that is the tile's: every point of every edge in immediate mode, in each of
// the copies flying at once, cost more than the rest of the frame.
void drawMovingOutline(CHeeschBase* tile) {
    glLineWidth(1);
    if (tile->m_bPencilTrace || tile->m_borderThickness <= 0) return;
    if (tileDrawingOutlineHolds(tile))
        drawTileDrawingOutline(tile->m_borderThickness, tile->m_borderColor);
    else
        drawTileOutline(tile->m_borderThickness, false, tile->m_borderColor, tile, false);
}

// Steps shared by both move drawings: classify, push, move, place the copy;
// `fill` draws the copy's fill and art in its frame.  The partial matrix
// reached at t goes to partialOut, the whole isometry to wholeOut.
template <typename Fill>
void drawTileMove(CHeeschBase* tile, const Matrix3x3 source, const Matrix3x3 target, float t,
                  bool drawHand, int sourceCopy, Matrix3x3 partialOut, Matrix3x3 wholeOut,
                  Fill fill) {
    if (!tile) return;
    GLMatrix4 G;
    toGLMatrix(source, G);
    const MoveKind m = classifyMove(source, target);
    Matrix3x3 partial;
    glPushMatrix();
    const bool moved = multiplyPartialIsometry(m.kind, m.point, m.vector, m.angle, t, partial);
    if (moved) {
        glMultMatrixf(G);
        fill(m.kind);
        drawMovingOutline(tile);
    }
    glPopMatrix();
    if (partialOut) copyMatrix(partial, partialOut);
    if (wholeOut) copyMatrix(m.D, wholeOut);
    if (moved && drawHand)
        drawIsometryHand(tile, m.kind, m.point, m.vector, m.angle, source, sourceCopy, t, true);
    glColor3f(0, 0, 0);
}

}  // namespace

// ---- outlines ------------------------------------------------------------------------

void drawDashedOutline() {
    glColor3f(1, 1, 1);
    glLineWidth(3);
    drawRectLoop(0, 0, 1, 1);
    glColor3f(0, 0, 0);
    glLineWidth(1);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, 0xF0F0);
    drawRectLoop(0, 0, 1, 1);
    glDisable(GL_LINE_STIPPLE);
}

void drawVertexPolygonTransformed(const Matrix3x3 m, const CTileGeometry& record) {
    const int n = record.numberEdges < 0              ? 0
                  : record.numberEdges > MAX_TILE_EDGES ? MAX_TILE_EDGES
                                                       : record.numberEdges;
    glBegin(GL_LINE_LOOP);
    for (int e = 0; e < n; e++) {
        const TilePoint& p = record.edges[e][0];
        glVertex2f(m[0] * p.h + m[1] * p.v + m[2], m[3] * p.h + m[4] * p.v + m[5]);
    }
    glEnd();
}

// ---- moves ---------------------------------------------------------------------------

namespace {

// The plane part of the isometry reached at t (a reflection's turn over in
// space seen from above); false for a kind that is none of the four.
bool partialIsometry(int kind, const TilePoint& p, const TilePoint& v, int angle, float t,
                     Matrix3x3 partial) {
    setIdentity(partial);
    switch (kind) {
    case kIsometryTranslation:
        translationMatrix(partial, t * v.h, t * v.v);
        return true;
    case kIsometryReflection:
    case kIsometryGlide: {
        const bool glide = kind == kIsometryGlide;
        const float sh = glide ? t * v.h : 0, sv = glide ? t * v.v : 0;
        const TilePoint q{p.h + v.h, p.v + v.v};
        if (v.h != 0 || v.v != 0) makeEdgeFlip2D(p, q, sh, sv, t * 180.0f, partial);
        return true;
    }
    case kIsometryRotation:
        makeRotation(partial, t * angle, p);
        return true;
    default:
        return false;
    }
}

// Where the sliding hand stands for the copy placed by `source` at t of
// the move, and the point r the symbol starts from (the copy's centre).
void isometryHandPlacement(CHeeschBase* tile, int kind, const TilePoint& point,
                           const TilePoint& vector, int angle, const Matrix3x3 source, float t,
                           TilePoint& r, Matrix3x3 hand) {
    tile->getCopyCentroid(r, 0);
    transformPoint(source, r);
    TilePoint h;
    getSlidingHandHotPoint(h);
    Matrix3x3 toCentre;
    translationMatrix(toCentre, r.h - h.h, r.v - h.v);
    switch (kind) {
    case kIsometryTranslation:
        translationMatrix(hand, r.h - h.h + t * vector.h, r.v - h.v + t * vector.v);
        break;
    case kIsometryReflection:
    case kIsometryGlide: {
        // The hand rides the symbol's band (which stands still on an axis
        // of no length).
        Matrix3x3 M;
        setIdentity(M);
        if (vector.h != 0 || vector.v != 0)
            makeEdgeFlip2D(point, TilePoint{point.h + vector.h, point.v + vector.v}, t * vector.h,
                           t * vector.v, t * 180, M);
        multiplyMatrix(M, toCentre, hand);
        break;
    }
    case kIsometryRotation: {
        Matrix3x3 turn;
        makeRotation(turn, t * angle, point);
        multiplyMatrix(turn, toCentre, hand);
        break;
    }
    default:
        copyMatrix(toCentre, hand);
        break;
    }
}

}  // namespace

bool multiplyPartialIsometry(int kind, const TilePoint& p, const TilePoint& v, int angle, float t,
                             Matrix3x3 partial) {
    if (!partialIsometry(kind, p, v, angle, t, partial)) {
        TV_ASSERT(false, kSource);
        return false;
    }
    switch (kind) {
    case kIsometryTranslation:
        glTranslatef(t * v.h, t * v.v, 0);
        break;
    case kIsometryReflection:
    case kIsometryGlide: {
        // Turned over in space about the mirror line; a glide slides along
        // it as it turns.
        const bool glide = kind == kIsometryGlide;
        const float sh = glide ? t * v.h : 0, sv = glide ? t * v.v : 0;
        glTranslatef(p.h + sh, p.v + sv, 0);
        glRotatef(t * 180.0f, v.h, v.v, 0);
        glTranslatef(-p.h, -p.v, 0);
        break;
    }
    default:  // a rotation
        glTranslatef(p.h, p.v, 0);
        glRotatef(t * angle, 0, 0, 1);
        glTranslatef(-p.h, -p.v, 0);
        break;
    }
    return true;
}

void drawIsometryHand(CHeeschBase* tile, int kind, const TilePoint& point, const TilePoint& vector,
                      int angle, const Matrix3x3 source, int sourceCopy, float t, bool drawHand) {
    (void)sourceCopy;  // the source matrix places the copy
    if (!tile) return;
    TilePoint r;
    Matrix3x3 hand;
    isometryHandPlacement(tile, kind, point, vector, angle, source, t, r, hand);
    switch (kind) {
    case kIsometryTranslation:
        drawTranslationSymbol(r, vector, kTranslationSymbolWidth, t);
        break;
    case kIsometryReflection:
    case kIsometryGlide:
        drawGlideSymbol(point, TilePoint{point.h + vector.h, point.v + vector.v}, r,
                        kGlideSymbolWidth, t, nullptr);
        break;
    case kIsometryRotation: {
        drawRotationSymbol(point, r, kRotationSymbolWidth, std::abs(angle), angle >= 0, t);
        const float light[3] = {0.9f, 0.9f, 1.0f}, blue[3] = {0, 0, 1};
        drawNFoldRotationMark(point.h, point.v, angle, t, light, blue);
        break;
    }
    default:
        return;
    }
    if (drawHand) {
        GLMatrix4 g;
        toGLMatrix(hand, g);
        glPushMatrix();
        glMultMatrixf(g);
        drawSlidingHand();
        glPopMatrix();
    }
    glColor3f(0, 0, 0);
}

bool tileMoveBounds(CHeeschBase* tile, const Matrix3x3 source, const Matrix3x3 target, float t,
                    bool drawHand, float box[4]) {
    box[0] = box[1] = 1e30f, box[2] = box[3] = -1e30f;
    if (!tile) return false;
    const MoveKind m = classifyMove(source, target);
    Matrix3x3 partial;
    if (!partialIsometry(m.kind, m.point, m.vector, m.angle, t, partial)) return false;
    auto add = [box](const TilePoint& p) {
        box[0] = std::min(box[0], p.h), box[1] = std::min(box[1], p.v);
        box[2] = std::max(box[2], p.h), box[3] = std::max(box[3], p.v);
    };
    // The copy: its fill, its art (kept inside it) and its border lie on
    // and within the display outline.
    const int most = MAX_TILE_EDGES * MAX_POINTS;
    std::vector<TilePoint> outline((size_t)most);
    const int n = tile->getDisplayOutline(true, outline.data(), most);
    for (int i = 0; i < n; i++) {
        TilePoint p = outline[(size_t)i];
        transformPoint(source, p);
        transformPoint(partial, p);
        add(p);
    }
    if (!drawHand) return true;
    TilePoint r;
    Matrix3x3 hand;
    isometryHandPlacement(tile, m.kind, m.point, m.vector, m.angle, source, t, r, hand);
    switch (m.kind) {
    case kIsometryTranslation:
        addTranslationSymbolBounds(r, m.vector, kTranslationSymbolWidth, t, box);
        break;
    case kIsometryReflection:
    case kIsometryGlide:
        addGlideSymbolBounds(m.point, TilePoint{m.point.h + m.vector.h, m.point.v + m.vector.v}, r,
                             kGlideSymbolWidth, t, nullptr, box);
        break;
    default: {  // a rotation
        addRotationSymbolBounds(m.point, r, kRotationSymbolWidth, std::abs(m.angle), m.angle >= 0, t,
                                box);
        const float reach = nFoldRotationMarkReach(m.angle, t);
        if (reach > 0) {
            add(TilePoint{m.point.h - reach, m.point.v - reach});
            add(TilePoint{m.point.h + reach, m.point.v + reach});
        }
        break;
    }
    }
    float h[4];
    if (getSlidingHandBox(h))
        for (const TilePoint& corner :
             {TilePoint{h[0], h[1]}, TilePoint{h[2], h[1]}, TilePoint{h[2], h[3]}, TilePoint{h[0], h[3]}}) {
            TilePoint p = corner;
            transformPoint(hand, p);
            add(p);
        }
    return true;
}

void drawTileMoveTextured(CHeeschBase* tile, int sourceCopy, int targetCopy,
                          const Matrix3x3 source, const Matrix3x3 target, Matrix3x3 moveOut,
                          float t, bool drawHand, unsigned int fillList,
                          const unsigned int textures[6], bool useCopyColours,
                          bool forceTargetTexture) {
    drawTileMove(tile, source, target, t, drawHand, sourceCopy, moveOut, nullptr,
                 [&](IsometryKind kind) {
                     if (tile->m_bPencilTrace || !fillList || !textures) return;
                     glBindTexture(GL_TEXTURE_2D,
                                   textures[shownColourIndex(tile, kind, t, sourceCopy, targetCopy,
                                                             useCopyColours, forceTargetTexture)]);
                     glEnable(GL_TEXTURE_2D);
                     glCallList(fillList);
                     glDisable(GL_TEXTURE_2D);
                     glColor3f(0, 0, 0);
                 });
}

void drawTileMoveColored(CHeeschBase* tile, CArtLayer* art, int sourceCopy, int targetCopy,
                         const Matrix3x3 source, const Matrix3x3 target, Matrix3x3 moveOut,
                         float t, bool drawHand, unsigned int fillList, bool useCopyColours,
                         const float colours[6][3], bool forceTargetColour,
                         unsigned int artClipList) {
    drawTileMove(tile, source, target, t, drawHand, sourceCopy, nullptr, moveOut,
                 [&](IsometryKind kind) {
                     if (!tile->m_bPencilTrace && fillList && colours) {
                         glColor3fv(colours[shownColourIndex(tile, kind, t, sourceCopy, targetCopy,
                                                             useCopyColours, forceTargetColour)]);
                         glCallList(fillList);
                         glColor3f(0, 0, 0);
                     }
                     if (art) {
                         // The art ends at the moving copy's outline, as the
                         // placed copies' art does.
                         FillStencilClip inside(artClipList);
                         art->drawTools(tile, false, 0, nullptr, nullptr);
                         art->drawMirrorCopies(tile, false);
                     }
                 });
}

int fitIsometryBetweenCopies(CHeeschBase* tile, const Matrix3x3 A, const Matrix3x3 B,
                             TilePoint& point, TilePoint& second, int& angle) {
    if (!tile) return -1;
    const CTileGeometry& key = tile->m_masterTile;
    const int n = key.numberEdges < 0              ? 0
                  : key.numberEdges > MAX_TILE_EDGES ? MAX_TILE_EDGES
                                                    : key.numberEdges;
    if (n < 3) return -1;
    TilePoint S[3], T[3];
    for (int i = 0; i < 3; i++) {
        S[i] = T[i] = key.edges[i][0];
        transformPoint(A, S[i]);
        transformPoint(B, T[i]);
    }
    for (int next = 3; next < n && areNearlyCollinear(S[0], S[1], S[2]); next++) {
        S[2] = T[2] = key.edges[next][0];
        transformPoint(A, S[2]);
        transformPoint(B, T[2]);
    }
    const int kind = classifyIsometry(S, T, 3, point, second, angle);
    if (angle < -179 || angle > 179) angle = 180;
    return kind;
}
