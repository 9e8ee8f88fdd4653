// Whole-tile operations: moving, centring, scaling, turning, flipping and
// cloning the key tile, and the transforms of whole tile records.
#include <cmath>

#include "base/Assertion.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

namespace {
// Edges whose points a whole-record transform moves: the edges in use and,
// in split mode, the diagonal in the slot after them.
int transformedEdges(const CTileGeometry& t, bool splitMode) {
    int n = t.numberEdges;
    if (n < 0) n = 0;
    if (splitMode) n++;
    return n < MAX_TILE_EDGES ? n : MAX_TILE_EDGES;
}

int usedPoints(const CTileGeometry& t, int e) {
    const int c = t.edgePointCount[e];
    if (c < 0) return 0;
    return c < MAX_POINTS ? c : MAX_POINTS;
}
}  // namespace

bool CHeeschBase::moveTileBy(float dh, float dv) {
    // A refused move puts the tile back as it was: translating back would
    // leave rounding in every point.
    const CTileGeometry before = m_masterTile;
    translateTile(&m_masterTile, &m_masterTile, dh, dv);
    if (isInsideAllowedArea()) {
        m_bGeometryChanged = 1;
        return true;
    }
    m_masterTile = before;
    return false;
}

void CHeeschBase::translateTile(const CTileGeometry* src, CTileGeometry* dst, float dh, float dv) {
    if (!dst) return;
    if (src && src != dst) *dst = *src;
    const int n = transformedEdges(*dst, m_bSplitMode != 0);
    for (int e = 0; e < n; e++)
        for (int j = 0; j < usedPoints(*dst, e); j++) {
            dst->edges[e][j].h += dh;
            dst->edges[e][j].v += dv;
        }
    m_bGeometryChanged = 1;
}

void CHeeschBase::translateTileCopy(const CTileGeometry* src, CTileGeometry* dst, float dh,
                                    float dv) {
    translateTile(src, dst, dh, dv);
}

void CHeeschBase::transformTile(const Matrix3x3 matrix, const CTileGeometry* src,
                                CTileGeometry* dst) {
    if (!dst) return;
    if (src && src != dst) *dst = *src;
    const int n = transformedEdges(*dst, m_bSplitMode != 0);
    for (int e = 0; e < n; e++)
        for (int j = 0; j < usedPoints(*dst, e); j++) {
            TilePoint& p = dst->edges[e][j];
            const float h = matrix[0] * p.h + matrix[1] * p.v + matrix[2];
            const float v = matrix[3] * p.h + matrix[4] * p.v + matrix[5];
            p.h = h;
            p.v = v;
        }
}

// ---- operations on the key tile started by the user or the screens ---------------

namespace {
const char* const kWholeSource = "tile source/heesch_base";
const int kDragRegionTask = 3;
const int kRotateTileTask = 6;
const int kFlipTileTask = 7;
const int kScaleTileTask = 9;

inline TilePoint applyTo(const Matrix3x3 m, const TilePoint& p) {
    return TilePoint{m[0] * p.h + m[1] * p.v + m[2], m[3] * p.h + m[4] * p.v + m[5]};
}

// Every point of the edges a whole-record transform moves, through f.
template <class F>
void forEachPoint(CTileGeometry& t, bool splitMode, F f) {
    const int n = transformedEdges(t, splitMode);
    for (int e = 0; e < n; e++)
        for (int j = 0; j < usedPoints(t, e); j++) f(t.edges[e][j]);
}

// One turn of the main glide axis by 45 degrees: 0 -> 3 -> 1 -> 2 -> 0.
int stepGlideAxis(int code) {
    switch (code) {
        case kXEqsZeroGlide:
            return kXEqsNegYGlide;
        case kXEqsNegYGlide:
            return kYEqsZeroGlide;
        case kYEqsZeroGlide:
            return kXEqsYGlide;
        case kXEqsYGlide:
            return kXEqsZeroGlide;
        default:
            TV_ASSERT(false, kWholeSource);
            return code;
    }
}

// The linear part of the reflection in a vertical, horizontal or diagonal
// line of direction (dh, dv).
void axisLineReflection(float dh, float dv, float& m0, float& m1, float& m3, float& m4) {
    if (dh == 0) {
        m0 = -1, m1 = 0, m3 = 0, m4 = 1;
    } else if (dv == 0) {
        m0 = 1, m1 = 0, m3 = 0, m4 = -1;
    } else if (dh == dv) {
        m0 = 0, m1 = 1, m3 = 1, m4 = 0;
    } else {
        TV_ASSERT(dh == -dv, kWholeSource);
        m0 = 0, m1 = -1, m3 = -1, m4 = 0;
    }
}
}  // namespace

void CHeeschBase::centerTileInRect(const float rect[4], TilePoint& shift, bool asTask) {
    if (m_bGeometryChanged) updateTile();
    float b[4];
    getCopyBounds(0, b);
    shift.h = (rect[0] + rect[2]) / 2 - (b[0] + b[2]) / 2;
    shift.v = (rect[1] + rect[3]) / 2 - (b[1] + b[3]) / 2;
    if (asTask) {
        // The shape before the move: an empty stack's first task keeps it.
        saveEditSnapshot();
        const TilePoint v0 = m_masterTile.edges[0][0];
        pushEditTask(kDragRegionTask, -1, -1, m_mainGlideAxisDirection, v0.h, v0.v, shift.h,
                     shift.v, m_masterTile.pointType[0][0], nullptr);
        m_editUndoTop--;
        m_bGeometryChanged = 1;
        redoEditTask(false);
    } else {
        translateTile(&m_masterTile, &m_masterTile, shift.h, shift.v);
    }
    m_tileOffset = TilePoint{0, 0};
}

namespace {
// After a scale or a turn has left the allowed area: the tile is centred in
// the unit square; when it still does not fit, the tile, its glide axis and
// its offset come back from the edit snapshot.  Answers whether the changed
// tile stands; m becomes the shift times m when it was centred.
bool fitOrRestore(CHeeschBase& tile, Matrix3x3 m, const TilePoint& offset, int glideAxis) {
    if (tile.isInsideAllowedArea()) return true;
    const float unit[4] = {0, 0, 1, 1};
    TilePoint shift;
    tile.centerTileInRect(unit, shift, false);
    if (!tile.isInsideAllowedArea()) {
        tile.m_masterTile = tile.m_editSnapshot;
        tile.m_mainGlideAxisDirection = glideAxis;
        tile.m_tileOffset = offset;
        tile.discardEditSnapshot();
        tile.m_bGeometryChanged = 1;
        return false;
    }
    Matrix3x3 t, r;
    setIdentity(t);
    t[2] = shift.h;
    t[5] = shift.v;
    multiplyMatrix(t, m, r);
    copyMatrix(r, m);
    return true;
}
}  // namespace

bool CHeeschBase::scaleTile(float factor, Matrix3x3 out, bool) {
    if (m_bGeometryChanged) updateTile();
    TilePoint c;
    getCopyCentroid(c, 0);
    saveEditSnapshot();
    const TilePoint offset = m_tileOffset;
    const int glideAxis = m_mainGlideAxisDirection;
    Matrix3x3 m;
    makeScale(m, factor);
    setFixedPoint(m, c.h, c.v);
    transformTile(m, nullptr, &m_masterTile);
    m_bGeometryChanged = 1;
    updateTile();
    const bool ok = fitOrRestore(*this, m, offset, glideAxis);
    if (ok) copyMatrix(m, out);
    m_bGeometryChanged = 1;
    return ok;
}

bool CHeeschBase::rotateTile(int degrees, Matrix3x3 out, bool pushTask, bool animate) {
    if (m_bGeometryChanged) updateTile();
    TilePoint c;
    getCopyCentroid(c, 0);
    saveEditSnapshot();
    const TilePoint offset = m_tileOffset;
    const int glideAxis = m_mainGlideAxisDirection;
    int a = degrees;
    if (m_mainGlideAxisDirection != kNoGlideAxis) {
        // A glide axis only turns onto another axis code by whole eighths.
        if (a < 0) a += 360;
        a = (a + 22) / 45 * 45;
        if (a == 0) {
            discardEditSnapshot();
            return false;
        }
        for (int k = 0; k < a / 45; k++)
            m_mainGlideAxisDirection = stepGlideAxis(m_mainGlideAxisDirection);
    }
    Matrix3x3 m;
    makeRotation(m, (float)a, c);
    transformTile(m, nullptr, &m_masterTile);
    m_bGeometryChanged = 1;
    updateTile();
    if (!fitOrRestore(*this, m, offset, glideAxis)) return false;
    copyMatrix(m, out);
    m_bGeometryChanged = 1;
    if (pushTask) {
        pushEditTask(kRotateTileTask, 0, a, glideAxis, c.h, c.v, c.h, c.v, 0, &m_editSnapshot);
        if (animate) {
            // The edit stack turns the tile again, animated.
            m_editUndoTop--;
            m_masterTile = m_editSnapshot;
            m_tileOffset = m_editSnapshotOffset;
            m_mainGlideAxisDirection = glideAxis;
            m_bGeometryChanged = 1;
            redoEditTask(false);
        }
    }
    return true;
}

void CHeeschBase::flipTile(bool vertical, Matrix3x3 out, bool animate) {
    if (m_bGeometryChanged) updateTile();
    TilePoint c;
    getCopyCentroid(c, 0);
    const TilePoint second = vertical ? TilePoint{c.h, c.v + 0.5f} : TilePoint{c.h + 0.5f, c.v};
    const int axisBefore = m_mainGlideAxisDirection;
    saveEditSnapshot();
    mirrorTileInAxisLine(c.h, c.v, second.h, second.v);
    m_bGeometryChanged = 1;
    makeReflection(out, c, second);
    m_bClockwiseWinding = m_bClockwiseWinding ? 0 : 1;
    updateTile();
    pushEditTask(kFlipTileTask, 0, 0, axisBefore, c.h, c.v, second.h, second.v, 0,
                 &m_editSnapshot);
    m_bGeometryChanged = 1;
    if (animate) {
        m_editUndoTop--;
        m_masterTile = m_editSnapshot;
        m_bClockwiseWinding = m_bClockwiseWinding ? 0 : 1;
        m_mainGlideAxisDirection = axisBefore;
        m_bGeometryChanged = 1;
        redoEditTask(false);
    }
}

CHeeschBase* CHeeschBase::cloneTile() {
    CHeeschBase* copy = createHeeschTile(getTileType());
    if (copy) copyKeyTileTo(*copy);
    return copy;
}

void CHeeschBase::copyKeyTileTo(CHeeschBase& copy) const {
    copy.m_masterTile = m_masterTile;
    for (int i = 0; i < MAX_TILE_EDGES; i++) copy.m_baseVertices[i] = m_baseVertices[i];
    copy.m_numBaseVertices = m_numBaseVertices;
    copy.m_tileOffset = m_tileOffset;
    copy.m_bGeometryChanged = 1;
}

void CHeeschBase::scaleTileAboutFirstVertex(float factor) {
    const TilePoint w = m_masterTile.edges[0][0];
    scaleTileAbout(factor, w.h, w.v);
}

void CHeeschBase::scaleTileAbout(float factor, float ch, float cv) {
    forEachPoint(m_masterTile, m_bSplitMode != 0, [&](TilePoint& p) {
        p.h = ch + factor * (p.h - ch);
        p.v = cv + factor * (p.v - cv);
    });
    m_bGeometryChanged = 1;
}

void CHeeschBase::scaleDownFrom256() {
    forEachPoint(m_masterTile, m_bSplitMode != 0, [](TilePoint& p) {
        p.h *= 0.00390625f;
        p.v *= 0.00390625f;
    });
    m_bGeometryChanged = 1;
}

void CHeeschBase::constrainToGlideDirection(float originH, float originV, TilePoint& point) {
    float dh = point.h - originH, dv = point.v - originV;
    switch (m_mainGlideAxisDirection) {
        case kXEqsZeroGlide:
            dv = 0;
            break;
        case kYEqsZeroGlide:
            dh = 0;
            break;
        case kXEqsNegYGlide:
            if (std::fabs(dh) <= std::fabs(dv))
                dh = dv;
            else
                dv = dh;
            break;
        case kXEqsYGlide:
            if (std::fabs(dh) <= std::fabs(dv))
                dh = -dv;
            else
                dv = -dh;
            break;
        default:
            TV_ASSERT(false, kWholeSource);
            dh = std::fabs(dh);
            dv = std::fabs(dv);
            break;
    }
    point.h = originH + dh;
    point.v = originV + dv;
}

void CHeeschBase::snapToEightDirections(float originH, float originV, TilePoint& point) {
    float dh = point.h - originH, dv = point.v - originV;
    if (std::fabs(dh) < 1e-6f) dh = 0;
    if (std::fabs(dv) < 1e-6f) dv = 0;
    if (std::fabs(dh) > 1e-9f) {
        const float r = std::fabs(dv) / std::fabs(dh);
        if (r > 1.5f) {
            dh = 0;
        } else if (r > 0.5f) {
            const float size = std::fabs(dh) > std::fabs(dv) ? std::fabs(dh) : std::fabs(dv);
            dh = std::copysign(size, dh);
            dv = std::copysign(size, dv);
        } else {
            dv = 0;
        }
    }
    point.h = originH + dh;
    point.v = originV + dv;
}

// ---- whole-record transforms -------------------------------------------------------

void CHeeschBase::halfTurnTile(const CTileGeometry* src, CTileGeometry* dst, float ch, float cv) {
    if (!dst) return;
    if (src && src != dst) *dst = *src;
    forEachPoint(*dst, m_bSplitMode != 0, [&](TilePoint& p) {
        p.h = 2 * ch - p.h;
        p.v = 2 * cv - p.v;
    });
    if (dst == &m_masterTile) m_bGeometryChanged = 1;
}

void CHeeschBase::quarterTurnTile(const CTileGeometry* src, CTileGeometry* dst, float ch, float cv,
                                  int degrees) {
    if (!dst) return;
    const int a = m_bClockwiseWinding ? degrees : -degrees;
    int kind;
    if (a == 90 || a == -270)
        kind = 1;
    else if (a == 180 || a == -180)
        kind = 2;
    else if (a == 270 || a == -90)
        kind = 3;
    else {
        TV_ASSERT(false, kWholeSource);
        return;
    }
    if (src && src != dst) *dst = *src;
    forEachPoint(*dst, m_bSplitMode != 0, [&](TilePoint& p) {
        const float x = p.h - ch, y = p.v - cv;
        if (kind == 1)
            p = TilePoint{ch + y, cv - x};
        else if (kind == 2)
            p = TilePoint{ch - x, cv - y};
        else
            p = TilePoint{ch - y, cv + x};
    });
    if (dst == &m_masterTile) m_bGeometryChanged = 1;
}

void CHeeschBase::rotateTileByAngle(const CTileGeometry* src, CTileGeometry* dst, float ch,
                                    float cv, float degrees) {
    if (!dst) return;
    if (src && src != dst) *dst = *src;
    const float a = (m_bClockwiseWinding ? degrees : -degrees) * 3.14159265358979f / 180.0f;
    const float ca = std::cos(a), sa = std::sin(a);
    forEachPoint(*dst, m_bSplitMode != 0, [&](TilePoint& p) {
        const float x = p.h - ch, y = p.v - cv;
        p = TilePoint{ch + ca * x + sa * y, cv - sa * x + ca * y};
    });
    if (dst == &m_masterTile) m_bGeometryChanged = 1;
}

void CHeeschBase::scaleTileAboutCentroid(float factor, CTileGeometry* tile) {
    if (!tile) return;
    const TilePoint c = getTileCentroid(*tile);
    forEachPoint(*tile, m_bSplitMode != 0, [&](TilePoint& p) {
        p.h = c.h + (p.h - c.h) * factor;
        p.v = c.v + (p.v - c.v) * factor;
    });
    if (tile == &m_masterTile) m_bGeometryChanged = 1;
}

bool CHeeschBase::scaleTileStep(float factor) {
    if (!(factor > 0) || !std::isfinite(factor) || factor == 1) return false;
    // The step is pushed on top of the history: an undo or redo still
    // running is finished first.
    finishUndoAnimation();
    if (m_bGeometryChanged) updateTile();
    const TilePoint c = getTileCentroid(m_masterTile);
    saveEditSnapshot();
    scaleTileAboutCentroid(factor, &m_masterTile);
    updateTile();
    // Growing stops at the edge of the allowed area, shrinking at the
    // smallest tile a drag may leave: far above the float precision, so the
    // shape stays exactly what it was, only smaller, and every point can
    // still be picked and dragged.  A tile already below that size may grow.
    const bool fits = factor > 1 ? isInsideAllowedArea() : hasEnoughArea();
    if (!fits) {
        m_masterTile = m_editSnapshot;
        discardEditSnapshot();
        m_bGeometryChanged = 1;
        return false;
    }
    // Undo restores the shape before from the task's snapshot; redo scales
    // that shape again by the factor.
    pushEditTask(kScaleTileTask, -1, 0, m_mainGlideAxisDirection, c.h, c.v, factor, factor, 0,
                 &m_editSnapshot);
    m_bGeometryChanged = 1;
    return true;
}

void CHeeschBase::mirrorTileInAxisLine(float ch, float cv, float h2, float) {
    const bool vertical = h2 == ch;
    forEachPoint(m_masterTile, m_bSplitMode != 0, [&](TilePoint& p) {
        if (vertical)
            p.h = 2 * ch - p.h;
        else
            p.v = 2 * cv - p.v;
    });
    // A mirror in a vertical or horizontal line turns the diagonal x = y into
    // x = -y and back; the type's vertex rule would otherwise pull the tile
    // onto the old diagonal and collapse it.  Vertical and horizontal axes
    // keep their direction.
    if (m_mainGlideAxisDirection == kXEqsYGlide)
        m_mainGlideAxisDirection = kXEqsNegYGlide;
    else if (m_mainGlideAxisDirection == kXEqsNegYGlide)
        m_mainGlideAxisDirection = kXEqsYGlide;
    m_bGeometryChanged = 1;
}

void CHeeschBase::reflectTileInLine(const CTileGeometry* src, CTileGeometry* dst, float x0,
                                    float y0, float x1, float y1) {
    if (!dst) return;
    if (src && src != dst) *dst = *src;
    float m0, m1, m3, m4;
    axisLineReflection(x1 - x0, y1 - y0, m0, m1, m3, m4);
    forEachPoint(*dst, m_bSplitMode != 0, [&](TilePoint& p) {
        const float x = p.h - x0, y = p.v - y0;
        p = TilePoint{x0 + m0 * x + m1 * y, y0 + m3 * x + m4 * y};
    });
    if (dst == &m_masterTile) m_bGeometryChanged = 1;
}

void CHeeschBase::glideTileAlongLine(const CTileGeometry* src, CTileGeometry* dst, float x0,
                                     float y0, float x1, float y1) {
    if (!dst) return;
    if (src && src != dst) *dst = *src;
    const float dh = x1 - x0, dv = y1 - y0;
    float m0, m1, m3, m4;
    axisLineReflection(dh, dv, m0, m1, m3, m4);
    forEachPoint(*dst, m_bSplitMode != 0, [&](TilePoint& p) {
        const float x = p.h - x0, y = p.v - y0;
        p = TilePoint{x0 + m0 * x + m1 * y + dh, y0 + m3 * x + m4 * y + dv};
    });
    if (dst == &m_masterTile) m_bGeometryChanged = 1;
}

void CHeeschBase::glideTileByEdges(const CTileGeometry* src, CTileGeometry* dst, int a, int b) {
    if (!dst) return;
    if (src && src != dst) *dst = *src;
    const int n = dst->numberEdges;
    if (n <= 0 || n > MAX_TILE_EDGES || a < 0 || a >= n || b < 0 || b >= n) return;
    Matrix3x3 m;
    getGlideMatrix(a, b, m, dst);
    forEachPoint(*dst, m_bSplitMode != 0, [&](TilePoint& p) { p = applyTo(m, p); });
    if (dst == &m_masterTile) m_bGeometryChanged = 1;
}

void CHeeschBase::makeEdgesMonotone(CTileGeometry* tile) {
    if (!tile) return;
    const int n = transformedEdges(*tile, false);
    for (int i = 0; i < n; i++) {
        const TilePoint s = tile->edges[i][0];
        const TilePoint e = tile->edges[(i + 1) % n][0];
        const float dh = e.h - s.h, dv = e.v - s.v;
        const bool alongH = dh != 0 && std::fabs(dv / dh) <= 1;
        const bool increasing = (alongH ? dh : dv) >= 0;
        auto key = [&](const TilePoint& p) { return alongH ? p.h : p.v; };
        // Beyond an end against the direction is clamped to that end.
        auto before = [&](float a, float b) { return increasing ? a < b : a > b; };
        const int count = usedPoints(*tile, i);
        TilePoint* pts = tile->edges[i];
        for (int j = 1; j < count; j++) {
            if (before(key(pts[j]), key(s))) pts[j] = s;
            if (before(key(e), key(pts[j]))) pts[j] = e;
        }
        // Sorted along the main axis by exchanging neighbours.
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (int j = 1; j + 1 < count; j++)
                if (before(key(pts[j + 1]), key(pts[j]))) {
                    const TilePoint p = pts[j];
                    pts[j] = pts[j + 1];
                    pts[j + 1] = p;
                    const uint8_t t = tile->pointType[i][j];
                    tile->pointType[i][j] = tile->pointType[i][j + 1];
                    tile->pointType[i][j + 1] = t;
                    swapped = true;
                }
        }
    }
    if (tile == &m_masterTile) m_bGeometryChanged = 1;
}
