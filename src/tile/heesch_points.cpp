// Point editing: hit tests on the key tile and its display copy, the
// independent point that owns each point of the outline, insertion, deletion
// and corner/smooth toggling of points so that the dependent edges follow,
// and the pairing of points across the mirror line of mirror-symmetric types.
#include <cmath>

#include "base/Assertion.h"
#include "base/DeveloperFlags.h"
#include "base/ViewMapping.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"
#include "tile/heesch_edit_helpers.h"

using namespace tile_edit;

namespace {
const char* const kSource = "tile source/heesch_base";

// Task codes of the edit stack used here.
const int kDeletePointTask = 4;
const int kTogglePointTask = 5;

inline TilePoint apply(const Matrix3x3 m, const TilePoint& p) {
    return TilePoint{m[0] * p.h + m[1] * p.v + m[2], m[3] * p.h + m[4] * p.v + m[5]};
}

// The drag matrix holds the linear part [m0 m1; m3 m4] of a transform.
void setDragMatrix(CHeeschBase& tile, const Matrix3x3 m) {
    tile.m_dragMatrix[0] = m[0];
    tile.m_dragMatrix[1] = m[1];
    tile.m_dragMatrix[2] = m[3];
    tile.m_dragMatrix[3] = m[4];
}

void setDragIdentity(CHeeschBase& tile) {
    tile.m_dragMatrix[0] = 1;
    tile.m_dragMatrix[1] = 0;
    tile.m_dragMatrix[2] = 0;
    tile.m_dragMatrix[3] = 1;
}

// Corner <-> smooth; the other kinds of point stay what they are.
void togglePointKind(uint8_t& type) {
    if (type == kCornerPoint)
        type = kSmoothPoint;
    else if (type == kSmoothPoint)
        type = kCornerPoint;
}

// Puts point q into independent edge ce after segment cs.  A full edge takes
// no point: the existing point at cs is selected instead and the answer is
// false.
bool insertOnEdge(CHeeschBase& tile, int ce, int cs, const TilePoint& q, int type) {
    CTileGeometry& t = tile.m_masterTile;
    const bool cEdge = t.edgeType[ce] == k2FoldEdge;
    const int count = usedPointCount(t, ce);
    if (count < 1) return false;
    if (cs < 0) cs = 0;
    if (cs > count - 1) cs = count - 1;
    tile.m_selectedEdge = ce;
    // A C edge grows by two (its second half is derived), the others by one.
    const int limit = cEdge ? MAX_POINTS - 2 : MAX_POINTS - 1;
    if (count > limit) {
        tile.m_selectedPoint = cs;
        tile.m_dragOrigin = t.edges[ce][cs];
        return false;
    }
    for (int j = count - 1; j > cs; j--) {
        t.edges[ce][j + 1] = t.edges[ce][j];
        t.pointType[ce][j + 1] = t.pointType[ce][j];
    }
    t.edges[ce][cs + 1] = q;
    t.pointType[ce][cs + 1] = (uint8_t)type;
    t.edgePointCount[ce] = count + (cEdge ? 2 : 1);
    tile.m_selectedPoint = cs + 1;
    tile.m_dragOrigin = q;
    tile.m_bGeometryChanged = 1;
    return true;
}

// Maps a click on segment s of edge e onto the independent edge that owns
// it, sets the drag matrix that carries mouse motion there, and inserts.
bool insertByEdgeType(CHeeschBase& tile, int e, int s, float x, float y, int type) {
    CTileGeometry& t = tile.m_masterTile;
    setDragIdentity(tile);
    const int n = usedEdgeCount(t);
    const int count = usedPointCount(t, e);
    const int partner = t.associatedEdge[e];
    const bool dependent = partner >= 0 && partner < e && n > 0;
    int ce = e, cs = s;
    TilePoint q{x, y};
    Matrix3x3 m;
    switch (t.edgeType[e]) {
        case kTranslationEdge: {
            if (dependent) {
                ce = partner;
                cs = count - s - 1;
                const TilePoint a = keyVertex(tile, ce), b = keyVertex(tile, e + 1);
                q.h += a.h - b.h;
                q.v += a.v - b.v;
            }
            if (tile.m_numberMirrors != 0) {
                // Points beyond the middle of the chord belong to the mirrored
                // half: they are inserted at their mirror image.
                const TilePoint a = keyVertex(tile, ce), b = keyVertex(tile, ce + 1);
                const float ch = b.h - a.h, cv = b.v - a.v;
                const float len2 = ch * ch + cv * cv;
                const float f = len2 > 0 ? ((q.h - a.h) * ch + (q.v - a.v) * cv) / len2 : 0;
                if (f > 0.5f) {
                    cs = usedPointCount(t, ce) - cs - 1;
                    TilePoint p0, p1, p2;
                    tile.getMirrorLine(p0, p1, p2);
                    makeReflection(m, p0, p1);
                    q = apply(m, q);
                    setDragMatrix(tile, m);
                }
            }
            break;
        }
        case k2FoldEdge:
            if (s >= count / 2) {
                cs = count - s - 1;
                const TilePoint c = t.edges[e][count / 2];
                q = TilePoint{2 * c.h - q.h, 2 * c.v - q.v};
                tile.m_dragMatrix[0] = -1;
                tile.m_dragMatrix[3] = -1;
            }
            break;
        case k3FoldEdge:
        case k6FoldEdge:
            if (dependent) {
                ce = partner;
                cs = count - s - 1;
                const float degrees = t.edgeType[e] == k3FoldEdge ? 120.0f : 60.0f;
                makeRotation(m, tile.m_bClockwiseWinding ? degrees : -degrees, keyVertex(tile, e));
                q = apply(m, q);
                setDragMatrix(tile, m);
            }
            break;
        case k4FoldEdge:
            if (dependent && e < 6) {
                ce = partner;
                cs = count - s - 1;
                invertMatrix(tile.m_edgeTransform[e], m);
                q = apply(m, q);
                setDragMatrix(tile, m);
            }
            break;
        case kGlideEdge:
            if (dependent) {
                ce = partner;
                float m0, m1, m3, m4, dh, dv;
                TilePoint vertex;
                tile.getGlideReflection(e, ce, m0, m1, m3, m4, dh, dv, vertex);
                const TilePoint ve = keyVertex(tile, e), vc = keyVertex(tile, ce);
                const float rh = q.h - ve.h, rv = q.v - ve.v;
                q = TilePoint{m0 * rh + m1 * rv + vc.h, m3 * rh + m4 * rv + vc.v};
                tile.m_dragMatrix[0] = m0;
                tile.m_dragMatrix[1] = m1;
                tile.m_dragMatrix[2] = m3;
                tile.m_dragMatrix[3] = m4;
            }
            break;
        default:
            break;
    }
    if (!isEdgeInUse(tile, ce)) return false;
    return insertOnEdge(tile, ce, cs, q, type);
}

}  // namespace

// ---- hit tests ---------------------------------------------------------------

bool CHeeschBase::findPointAt(int& edge, int& index, float x, float y) {
    m_dragOrigin = TilePoint{x, y};
    const int n = editableEdgeCount(*this);
    for (int i = 0; i < n; i++) {
        const int count = usedPointCount(m_masterTile, i);
        for (int j = 1; j < count; j++) {
            const TilePoint& p = m_masterTile.edges[i][j];
            if (isNearPoint(p.h, p.v, x, y, hit_tolerance)) {
                edge = i;
                index = j;
                return true;
            }
        }
    }
    return false;
}

bool CHeeschBase::findEdgeAt(float x, float y, int& edge, int& segment) {
    const CTileGeometry& d = m_displayTile;
    const int n = usedEdgeCount(d);
    for (int i = 0; i < n; i++) {
        const int count = usedPointCount(d, i);
        for (int a = 0; a < count; a++) {
            const TilePoint& p0 = d.edges[i][a];
            const TilePoint& p1 = a + 1 < count ? d.edges[i][a + 1] : d.edges[(i + 1) % n][0];
            if (!isNearSegment(x, y, p0.h, p0.v, p1.h, p1.v, hit_tolerance)) continue;
            // The display copy carries the spline's own points; the key tile
            // does not.
            int generated = 0;
            for (int k = 1; k <= a; k++)
                if (d.pointType[i][k] == kSplinePoint) generated++;
            edge = i;
            segment = a - generated;
            return true;
        }
    }
    return false;
}

bool CHeeschBase::selectAt(float x, float y) {
    int e = 0, s = 0;
    if (!findEdgeAt(x, y, e, s) && !isPointInKeyTile(x, y)) return false;
    saveEditSnapshot();
    m_selectedEdge = 0;
    m_selectedPoint = 0;
    return true;
}

// ---- canonical and partner points ----------------------------------------------

void CHeeschBase::canonicalPoint(int e, int p, int& outEdge, int& outIndex) {
    int me = e, mp = p;
    if (getMirrorPartnerPoint(e, p, me, mp)) {
        e = me;
        p = mp;
    }
    outEdge = e;
    outIndex = p;
    if (e < 0 || e >= MAX_TILE_EDGES) return;
    const CTileGeometry& t = m_masterTile;
    const int type = t.edgeType[e];
    const int partner = t.associatedEdge[e];
    if (type == k2FoldEdge) {
        const int count = t.edgePointCount[e];
        if (p > count / 2) outIndex = count - p;
    } else if (type != kNoEdge && partner >= 0 && partner < e) {
        outEdge = partner;
        outIndex = type == kGlideEdge ? p : t.edgePointCount[partner] - p;
    }
    if (m_numberMirrors != 0 && outEdge >= 0 && outEdge < MAX_TILE_EDGES &&
        t.edgeType[outEdge] == kTranslationEdge) {
        const int count = t.edgePointCount[outEdge];
        if (outIndex > count / 2) outIndex = count - outIndex;
    }
}

void CHeeschBase::getPartnerPoint(int e, int p, int& outEdge, int& outIndex) {
    if (p == 0 || e < 0 || e >= MAX_TILE_EDGES) {
        outEdge = -1;
        outIndex = -1;
        return;
    }
    const CTileGeometry& t = m_masterTile;
    switch (t.edgeType[e]) {
        case k2FoldEdge:
            outEdge = e;
            outIndex = t.edgePointCount[e] - p;
            break;
        case kGlideEdge:
            outEdge = t.associatedEdge[e];
            outIndex = p;
            break;
        default:
            outEdge = t.associatedEdge[e];
            outIndex = t.edgePointCount[e] - p;
            break;
    }
}

// ---- insertion -----------------------------------------------------------------

void CHeeschBase::insertPointAt(int e, int s, float x, float y, int pointType) {
    if (!isEdgeInUse(*this, e)) return;
    bool inserted;
    if (m_numberMirrors != 0 && isMirrorEdge(m_selectedEdge)) {
        // The mirrored half of the outline owns no points: the click goes to
        // the edge-0 segment it stands for, through the inverse relation.
        int ce = e, cs = s;
        getMirrorPartnerIndex(e, s, ce, cs);
        m_selectedEdge = ce;
        m_selectedPoint = cs;
        if (!isEdgeInUse(*this, ce)) return;
        Matrix3x3 m;
        getInverseEdgeTransform(m, e, s, ce, cs);
        const int count = usedPointCount(m_masterTile, ce);
        if (m_masterTile.edgeType[ce] == k2FoldEdge && cs >= count / 2) cs = count - cs - 1;
        const TilePoint q = apply(m, TilePoint{x, y});
        inserted = insertByEdgeType(*this, ce, cs, q.h, q.v, pointType);
        setDragMatrix(*this, m);
    } else {
        inserted = insertByEdgeType(*this, e, s, x, y, pointType);
    }
    m_bGeometryChanged = 1;
    // A full edge took no point: the press then drags the existing point and
    // must not be recorded as an insertion.
    m_bDragEdited = inserted ? 1 : 0;
}

// ---- deletion ------------------------------------------------------------------

void CHeeschBase::removePointAt(int edgeIndex, int pointIndex) {
    if (edgeIndex < 0 || edgeIndex >= MAX_TILE_EDGES) {
        TV_ASSERT(edgeIndex >= 0 && edgeIndex < MAX_TILE_EDGES, kSource);
        return;
    }
    TV_ASSERT(pointIndex > 0 && pointIndex < m_masterTile.edgePointCount[edgeIndex], kSource);
    const int count = usedPointCount(m_masterTile, edgeIndex);
    if (pointIndex <= 0 || pointIndex >= count) return;
    CTileGeometry& t = m_masterTile;
    for (int j = pointIndex; j + 1 < count; j++) {
        t.edges[edgeIndex][j] = t.edges[edgeIndex][j + 1];
        t.pointType[edgeIndex][j] = t.pointType[edgeIndex][j + 1];
    }
    t.edgePointCount[edgeIndex] = count - 1;
    m_bGeometryChanged = 1;
}

bool CHeeschBase::deletePoint(int e, int p) {
    if (!isEdgeInUse(*this, e)) return false;
    CTileGeometry& t = m_masterTile;
    const int type = t.edgeType[e];
    const int partner = t.associatedEdge[e];
    const bool dependent = partner >= 0 && partner < e;
    // Only inner points of an edge can go; a stale or foreign index is
    // refused rather than removing something else.
    auto inner = [&](int edge, int index) {
        return isEdgeInUse(*this, edge) && index > 0 && index < usedPointCount(t, edge);
    };
    switch (type) {
        case kTranslationEdge:
        case k3FoldEdge:
        case k4FoldEdge:
        case k6FoldEdge: {
            if (dependent) {
                p = usedPointCount(t, e) - p;
                e = partner;
            }
            if (!inner(e, p)) return false;
            if (m_numberMirrors != 0 && type == kTranslationEdge) {
                const int q = usedPointCount(t, e) - p;
                if (q > p && inner(e, q)) removePointAt(e, q);
            }
            removePointAt(e, p);
            return true;
        }
        case kNoEdge:
            // The last point of a fixed edge stays.
            if (p > 0 && p < usedPointCount(t, e) - 1) removePointAt(e, p);
            return true;
        case kGlideEdge:
            if (dependent) e = partner;
            if (!inner(e, p)) return false;
            removePointAt(e, p);
            return true;
        case k2FoldEdge: {
            const int q = usedPointCount(t, e) - p;
            if (q == p) return false;  // the centre point stays
            if (!inner(e, p) || !inner(e, q)) return false;
            removePointAt(e, p > q ? p : q);
            removePointAt(e, p > q ? q : p);
            return true;
        }
        default:
            return false;
    }
}

bool CHeeschBase::deletePointAt(float x, float y) {
    if (m_bGeometryChanged) updateTile();
    int e = 0, p = 0;
    if (!findPointAt(e, p, x, y)) {
        discardEditSnapshot();
        return false;
    }
    int ce = e, cp = p;
    canonicalPoint(e, p, ce, cp);
    if (!isPointInUse(*this, ce, cp) || cp < 1) {
        discardEditSnapshot();
        return false;
    }
    const CTileGeometry& t = m_masterTile;
    const TilePoint point = t.edges[ce][cp];
    const int type = t.pointType[ce][cp];
    const TilePoint previous = t.edges[ce][cp - 1];
    const TilePoint following =
        cp + 1 < usedPointCount(t, ce) ? t.edges[ce][cp + 1] : keyVertex(*this, ce + 1);
    // Where the point collapses while the deletion is animated.
    TilePoint end;
    if (genericTestFlag)
        end = TilePoint{(previous.h + following.h) / 2, (previous.v + following.v) / 2};
    else
        pointAlongChord(previous.h, previous.v, following.h, following.v, point.h, point.v, end);

    // The deletion is tried on the shape as it is, and refused when the
    // outline it leaves would cross or touch itself or leave the allowed
    // area; the shape then stays exactly as it was.
    const ShapeCheckpoint before(*this);
    const int selectedEdge = m_selectedEdge, selectedPoint = m_selectedPoint;
    saveEditSnapshot();
    bool sound = false;
    if (deletePoint(e, p)) {
        // What the edit stack will do: remove the canonical point from the
        // shape as it is now, with that point's edge selected, as the vertex
        // rules of some types depend on the selection.
        m_masterTile = before.shape();
        m_selectedEdge = ce;
        deletePoint(ce, cp);
        m_bGeometryChanged = 1;
        updateTile();
        sound = isInsideAllowedArea() && !isOutlineSelfIntersecting();
    }
    before.putBack(*this);
    if (!sound) {
        m_selectedEdge = selectedEdge;
        m_selectedPoint = selectedPoint;
        discardEditSnapshot();
        return false;
    }
    // The edit stack carries the deletion out, animated: record it, take it
    // off the undo count again and redo it.
    pushEditTask(kDeletePointTask, ce, cp, m_mainGlideAxisDirection, end.h, end.v, point.h,
                 point.v, type, nullptr);
    m_editUndoTop--;
    redoEditTask(false);
    return true;
}

bool CHeeschBase::deleteMirrorPartnerPoint(int e, int p) {
    int me = e, mp = p;
    if (!getMirrorPartnerPoint(e, p, me, mp)) return false;
    deletePoint(me, mp);
    return true;
}

void CHeeschBase::straightenAllEdges() {
    const int n = usedEdgeCount(m_masterTile);
    for (int i = 0; i < n; i++) m_masterTile.edgePointCount[i] = 1;
    m_bGeometryChanged = 1;
}

// ---- point types ---------------------------------------------------------------

bool CHeeschBase::togglePointType(float x, float y) {
    int e = 0, p = 0;
    if (!findPointAt(e, p, x, y)) return false;
    int ce = e, cp = p;
    canonicalPoint(e, p, ce, cp);
    if (!isPointInUse(*this, ce, cp)) return false;
    // The shape before the toggle: the first task of an empty stack keeps it
    // as the state that undoing the whole history returns to.
    const ShapeCheckpoint before(*this);
    saveEditSnapshot();
    const int oldType = m_masterTile.pointType[e][p];
    togglePointKind(m_masterTile.pointType[ce][cp]);
    m_bGeometryChanged = 1;
    updateTile();
    if (isInsideAllowedArea() && !isOutlineSelfIntersecting()) {
        const TilePoint point = m_masterTile.edges[ce][cp];
        pushEditTask(kTogglePointTask, ce, cp, m_mainGlideAxisDirection, point.h, point.v, point.h,
                     point.v, oldType, nullptr);
        return true;
    }
    before.putBack(*this);
    return false;
}

bool CHeeschBase::setPointTypeAt(float x, float y, int wanted) {
    finishUndoAnimation();
    if (m_bGeometryChanged) updateTile();
    saveEditSnapshot();
    int e = 0, p = 0;
    if (!findPointAt(e, p, x, y)) return false;
    if (m_masterTile.pointType[e][p] == wanted) return false;
    int ce = e, cp = p;
    canonicalPoint(e, p, ce, cp);
    if (!isPointInUse(*this, ce, cp)) return false;
    // A smooth point reshapes the spline through its neighbours: like the
    // toggle, the change stands only when the outline stays clear of itself.
    const ShapeCheckpoint before(*this);
    const int oldType = m_masterTile.pointType[ce][cp];
    const TilePoint point = m_masterTile.edges[ce][cp];
    togglePointKind(m_masterTile.pointType[ce][cp]);
    m_bGeometryChanged = 1;
    updateTile();
    if (!isInsideAllowedArea() || isOutlineSelfIntersecting()) {
        before.putBack(*this);
        return false;
    }
    pushEditTask(kTogglePointTask, ce, cp, m_mainGlideAxisDirection, point.h, point.v, point.h,
                 point.v, oldType, nullptr);
    return true;
}

// ---- mirror partners -------------------------------------------------------------

bool CHeeschBase::isMirrorEdge(int e) {
    if (m_numberMirrors == 1) {
        if (m_mirrorVertex[1] == 2) return e >= 2;
        if (m_mirrorVertex[1] == 1) return e == 1 || e == 2;
        return false;
    }
    if (m_numberMirrors == 2 && m_masterTile.numberEdges == 4) return e > 0;
    return false;
}

bool CHeeschBase::getMirrorPartnerPoint(int edge, int index, int& outEdge, int& outIndex) {
    outEdge = edge;
    outIndex = index;
    const int* c = m_masterTile.edgePointCount;
    const int m0 = m_mirrorVertex[0], m1 = m_mirrorVertex[1];
    if (m_numberMirrors == 1 && m0 == 0 && m1 == 2) {
        if (edge == 2) return outEdge = 1, outIndex = c[1] - index, true;
        if (edge == 3) return outEdge = 0, outIndex = c[0] - index, true;
    } else if (m_numberMirrors == 1 && m0 == 3 && m1 == 1) {
        if (edge == 1) return outEdge = 0, outIndex = c[0] - index, true;
        if (edge == 2) return outEdge = 3, outIndex = c[3] - index, true;
    } else if (m_numberMirrors == 2 && m_masterTile.numberEdges == 4) {
        if (edge == 1 || edge == 3) return outEdge = 0, outIndex = c[0] - index, true;
        if (edge == 2) return outEdge = 0, outIndex = index, true;
    }
    return false;
}

bool CHeeschBase::getMirrorPartnerIndex(int edge, int index, int& outEdge, int& outIndex) {
    outEdge = edge;
    outIndex = index;
    const int* c = m_masterTile.edgePointCount;
    const int m0 = m_mirrorVertex[0], m1 = m_mirrorVertex[1];
    if (m_numberMirrors == 1 && m0 == 0 && m1 == 2) {
        if (edge == 3) return outEdge = 0, outIndex = c[0] - index - 1, true;
        if (edge == 2) return outEdge = 0, outIndex = index, true;
    } else if (m_numberMirrors == 1 && m0 == 3 && m1 == 1) {
        if (edge == 1 || edge == 2) return outEdge = 0, outIndex = c[0] - index - 1, true;
    } else if (m_numberMirrors == 2 && m_masterTile.numberEdges == 4) {
        if (edge == 1 || edge == 3) return outEdge = 0, outIndex = c[0] - index - 1, true;
        if (edge == 2) return outEdge = 0, outIndex = index, true;
    }
    return false;
}

void CHeeschBase::getMirrorEdgePairs(int kind[], int source[]) {
    const int m0 = m_mirrorVertex[0], m1 = m_mirrorVertex[1];
    if (m_numberMirrors == 1 && m0 == 0 && m1 == 2) {
        kind[3] = 6, source[3] = 0;
        kind[2] = 6, source[2] = 1;
    } else if (m_numberMirrors == 1 && m0 == 3 && m1 == 1) {
        kind[2] = 6, source[2] = 3;
        kind[1] = 6, source[1] = 0;
    } else if (m_numberMirrors == 2 && m_masterTile.numberEdges == 4) {
        kind[3] = 6, source[3] = 0;
        kind[1] = 6, source[1] = 0;
        kind[2] = 6, source[2] = 1;
    }
}

bool CHeeschBase::getEdgeChordMidpoint(TilePoint& out, int e) {
    const int n = usedEdgeCount(m_masterTile);
    if (e < 0 || e >= n) return false;
    const TilePoint a = m_masterTile.edges[e][0];
    const TilePoint b = keyVertex(*this, e + 1);
    out = TilePoint{(a.h + b.h) / 2, (a.v + b.v) / 2};
    return true;
}

// ---- free helper ---------------------------------------------------------------------

void pointAlongChord(float x0, float y0, float x1, float y1, float px, float py, TilePoint& out) {
    const float d0 = std::sqrt((px - x0) * (px - x0) + (py - y0) * (py - y0));
    const float d1 = std::sqrt((px - x1) * (px - x1) + (py - y1) * (py - y1));
    // A point on both chord ends has no ratio: it stays at the start.
    const float t = d0 + d1 > 0 ? d0 / (d0 + d1) : 0;
    out.h = x0 + t * (x1 - x0);
    out.v = y0 + t * (y1 - y0);
}
