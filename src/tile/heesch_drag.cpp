// Vertex and point dragging.  A drag lives from startEdit (mouse-down) to the
// release: every motion step places the grabbed point or vertex again from
// its mouse-down position plus the total displacement, re-derives the tile
// under its type's constraints, and takes the step back when the tile would
// leave its allowed area, cross itself or lose its area.
#include <cmath>

#include "base/ViewMapping.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/CVertexOrder.h"
#include "tile/heesch_base.h"
#include "tile/heesch_edit_helpers.h"

using namespace tile_edit;

namespace {

// Stores a 2x2 matrix row by row: movePoint turns a mouse displacement (dh, dv) into (m0\*dh +
// m1\*dv, m2\*dh + m3\*dv). Callers holding a 3x3 matrix pass its elements 0, 1, 3 and 4, because
// a displacement must not pick up the translation in 2 and 5.
void setDrag(CHeeschBase& tile, float m0, float m1, float m2, float m3) {
    tile.m_dragMatrix[0] = m0;
    tile.m_dragMatrix[1] = m1;
    tile.m_dragMatrix[2] = m2;
    tile.m_dragMatrix[3] = m3;
}

}  // namespace

bool CHeeschBase::canEditEdge(int) { return true; }

// Returns true once a drag has begun, with one of the three dragging flags set. The snapshot is
// taken before the hit tests because beginPointDrag may insert a point, and it is discarded again
// when nothing was hit.
bool CHeeschBase::startEdit(float x, float y, bool allowInsert, bool smooth) {
    m_bDraggingVertex = 0;
    m_bDraggingPoint = 0;
    if (m_bMorphing) return false;
    saveEditSnapshot();
    // Vertices take precedence, within twice the pick distance.
    const int n = usedEdgeCount(m_masterTile);
    for (int i = 0; i < n; i++) {
        const TilePoint& v = m_masterTile.edges[i][0];
        if (!isNearPoint(v.h, v.v, x, y, 2 * hit_tolerance)) continue;
        // Where the type does not let this vertex be edited, the drag carries the whole tile and
        // the previous selection stays as it was.
        m_bDraggingVertex = canEditEdge(i) ? 1 : 0;
        if (!m_bDraggingVertex) {
            m_bDraggingTile = 1;
            return true;
        }
        m_selectedEdge = i;
        m_selectedPoint = 0;
        // The vertex's mouse-down position. moveVertex adds the total displacement to it, so it
        // must stay unchanged during the drag. Corner scaling uses the same member, so the two
        // kinds of drag cannot overlap.
        m_regionHandle = v;
        if (m_pVertexOrder) m_pVertexOrder->moveToEnd(i);
        return true;
    }
    if (beginPointDrag(x, y, allowInsert, smooth)) {
        if (pointTypeAt(*this, m_selectedEdge, m_selectedPoint) == kFixedPoint)
            m_bDraggingTile = 1;  // the centre of a C edge carries the whole tile
        else
            m_bDraggingPoint = 1;
        return true;
    }
    discardEditSnapshot();
    return false;
}

// Selects the point to edit, which need not be the one under the mouse. Points that updateTile
// derives from others would be overwritten on the next step, so a grab on one is redirected to its
// source point, and m_dragMatrix converts the mouse movement to the source's frame.
bool CHeeschBase::beginPointDrag(float x, float y, bool allowInsert, bool smooth) {
    int e = 0, p = 0;
    if (!findPointAt(e, p, x, y)) {
        if (!allowInsert) return false;
        int se = 0, ss = 0;
        if (!findEdgeAt(x, y, se, ss)) return false;
        m_selectedEdge = se;
        m_selectedPoint = ss;
        insertPointAt(se, ss, x, y, smooth ? kSmoothPoint : kCornerPoint);
        return isPointInUse(*this, m_selectedEdge, m_selectedPoint);
    }
    m_selectedEdge = e;
    m_selectedPoint = p;
    const CTileGeometry& t = m_masterTile;
    const int count = usedPointCount(t, e);
    const int partner = t.associatedEdge[e];
    // updateTile derives the higher-numbered edge of a pair from the lower one, so an edge whose
    // partner has a smaller index is the derived one.
    const bool dependent = partner >= 0 && partner < e;
    setDrag(*this, 1, 0, 0, 1);

    if (m_numberMirrors != 0 && isMirrorEdge(e)) {
        int ce = e, cp = p;
        canonicalPoint(e, p, ce, cp);
        Matrix3x3 m;
        // The inverse of the transform that carries the canonical edge onto this one. It comes
        // from m_edgeTransform, so it reflects the last updateTile.
        getInverseEdgeTransform(m, e, p, ce, cp);
        setDrag(*this, m[0], m[1], m[3], m[4]);
        m_selectedEdge = ce;
        m_selectedPoint = cp;
    } else {
        // Each matrix inverts the linear part of the relation that carries the
        // canonical edge onto the grabbed one, so the grabbed point follows
        // the mouse.
        const float c120 = std::cos(2.0943952f), s120 = std::sin(2.0943952f);
        const float c60 = std::cos(1.0471976f), s60 = std::sin(1.0471976f);
        const float sense = m_bClockwiseWinding ? 1.0f : -1.0f;
        switch (t.edgeType[e]) {
            case kTranslationEdge:
                if (dependent) {
                    m_selectedEdge = partner;
                    // Derived edges run in the opposite direction, so point i of the source is
                    // point count - i here: with a count of 5, grabbing point 1 edits point 4 of
                    // the partner. A translation leaves displacements alone, so the identity
                    // matrix stays.
                    m_selectedPoint = count - p;
                }
                if (m_numberMirrors != 0) {
                    const int c = usedPointCount(t, m_selectedEdge);
                    // The far half mirrors the near half: with c = 7, point 5 becomes point 2,
                    // while the middle point 3 stays. A reflection is its own inverse, so its
                    // linear part serves directly as the drag matrix.
                    if (m_selectedPoint > c / 2) {
                        m_selectedPoint = c - m_selectedPoint;
                        TilePoint p0, p1, p2;
                        getMirrorLine(p0, p1, p2);
                        Matrix3x3 m;
                        makeReflection(m, p0, p1);
                        setDrag(*this, m[0], m[1], m[3], m[4]);
                    }
                }
                break;
            case k2FoldEdge:
                // deriveCEdge rewrites the points beyond the middle as a half turn of the first
                // ones. With a count of 6, point 4 becomes point 2, and a mouse movement of (5,
                // -2) moves that point by (-5, 2).
                if (p > count / 2) {
                    m_selectedPoint = count - p;
                    setDrag(*this, -1, 0, 0, -1);
                }
                break;
            case k3FoldEdge:
                if (dependent) {
                    m_selectedEdge = partner;
                    m_selectedPoint = count - p;
                    // Undoes the turn made by deriveC3Edge. With clockwise winding, a movement of
                    // (10, 0) moves the source point by about (-5, 8.66), which the derivation
                    // turns back into (10, 0) at the grabbed point.
                    setDrag(*this, c120, -sense * s120, sense * s120, c120);
                }
                break;
            case k4FoldEdge:
                if (dependent) {
                    m_selectedEdge = partner;
                    m_selectedPoint = count - p;
                    // The quarter turn opposite to deriveC4Edge's: with clockwise winding (10, 0)
                    // becomes (0, 10) on the source edge.
                    if (m_bClockwiseWinding)
                        setDrag(*this, 0, -1, 1, 0);
                    else
                        setDrag(*this, 0, 1, -1, 0);
                }
                break;
            case k6FoldEdge:
                if (dependent) {
                    m_selectedEdge = partner;
                    m_selectedPoint = count - p;
                    setDrag(*this, c60, -sense * s60, sense * s60, c60);
                }
                break;
            case kGlideEdge:
                if (dependent) {
                    float m0, m1, m3, m4, dh, dv;
                    TilePoint vertex;
                    getGlideReflection(partner, e, m0, m1, m3, m4, dh, dv, vertex);
                    m_selectedEdge = partner;
                    // deriveGEdge copies point i to point i, so the index is not reversed here.
                    // Each matrix getGlideReflection can return is its own inverse, and the
                    // glide's shift dh, dv does not affect a displacement.
                    m_selectedPoint = p;
                    setDrag(*this, m0, m1, m3, m4);
                }
                break;
            default:
                break;
        }
    }
    // If the redirection lands on a slot that is not in use, the grabbed point itself is edited
    // with an unchanged displacement.
    if (!isPointInUse(*this, m_selectedEdge, m_selectedPoint)) {
        m_selectedEdge = e;
        m_selectedPoint = p;
        setDrag(*this, 1, 0, 0, 1);
    }
    // Read after the redirection, because movePoint adds the converted displacement to the
    // position of the selected point, not of the grabbed one.
    m_dragOrigin = m_masterTile.edges[m_selectedEdge][m_selectedPoint];
    return true;
}

// With neither flag set the movement goes to corner scaling, which relies on the anchor, handle
// and snapshot stored by hitRegionHandle.
bool CHeeschBase::dragTo(float dh, float dv) {
    if (m_bDraggingPoint) return movePoint(dh, dv);
    if (m_bDraggingVertex) return moveVertex(dh, dv);
    return scaleByRegionHandle(dh, dv);
}

bool CHeeschBase::movePoint(float dh, float dv) {
    if (!keyPoint(*this, m_selectedEdge, m_selectedPoint)) return false;
    const ShapeCheckpoint before(*this);
    TilePoint* point = keyPoint(*this, m_selectedEdge, m_selectedPoint);
    TilePoint p{m_dragOrigin.h + m_dragMatrix[0] * dh + m_dragMatrix[1] * dv,
                m_dragOrigin.v + m_dragMatrix[2] * dh + m_dragMatrix[3] * dv};
    // Snapping follows the matrix, so it applies to the edited source point rather than to the
    // mouse position.
    if (m_bSnapToGrid) snapPointToLattice(p, 0);
    *point = p;
    m_bGeometryChanged = 1;
    // The dependent edges must be derived again before the tests below, which look at the whole
    // outline.
    updateTile();
    if (isInsideAllowedArea() && !isOutlineSelfIntersecting()) return true;
    before.putBack(*this);
    return false;
}

bool CHeeschBase::moveVertex(float dh, float dv) {
    const int v = m_selectedEdge;
    if (v < 0 || v >= usedEdgeCount(m_masterTile)) return false;
    if (canEditEdge(v)) {
        // The type's rules may move every other vertex with this one.
        const ShapeCheckpoint before(*this);
        TilePoint p{m_regionHandle.h + dh, m_regionHandle.v + dv};
        if (m_bSnapToGrid) snapPointToLattice(p, 0);
        m_masterTile.edges[v][0] = p;
        m_bGeometryChanged = 1;
        updateTile();
        if (isInsideAllowedArea() && !isOutlineSelfIntersecting() && hasEnoughArea()) return true;
        before.putBack(*this);
        return false;
    }
    // A vertex the type does not let the user move carries the whole tile:
    // the tile is translated so that the vertex lands under the mouse.
    const TilePoint vertex = m_masterTile.edges[v][0];
    // The vertex has already moved with earlier steps, so only the remainder is applied:
    // mouse-down at 100, dh = 30 and the vertex now at 120 give a shift of 10.
    const float sh = m_mouseDownPosition.h + dh - vertex.h;
    const float sv = m_mouseDownPosition.v + dv - vertex.v;
    const CTileGeometry before = m_masterTile;
    translateTile(&m_masterTile, &m_masterTile, sh, sv);
    if (!isInsideAllowedArea()) {
        m_masterTile = before;
        return false;
    }
    m_bGeometryChanged = 1;
    return true;
}

// Tests the vertices and edge points with the tile offset added; the area is held as minimum h,
// minimum v, maximum h, maximum v, and its border counts as inside. A failure also sets
// m_bLeftAllowedArea, which is not cleared here.
bool CHeeschBase::isInsideAllowedArea() {
    const CTileGeometry& t = m_masterTile;
    const int n = usedEdgeCount(t);
    for (int e = 0; e < n; e++) {
        const int count = usedPointCount(t, e);
        for (int j = 0; j < count; j++) {
            const float h = t.edges[e][j].h + m_tileOffset.h;
            const float v = t.edges[e][j].v + m_tileOffset.v;
            if (h < m_allowedArea[0] || h > m_allowedArea[2] || v < m_allowedArea[1] ||
                v > m_allowedArea[3]) {
                m_bLeftAllowedArea = 1;
                return false;
            }
        }
    }
    return true;
}

// The point arguments are ignored, since one transform serves a whole edge. An index outside 0 to
// 5 has no stored transform and yields the identity.
void CHeeschBase::getInverseEdgeTransform(Matrix3x3 out, int edge, int, int, int) {
    if (edge < 0 || edge >= 6) {
        setIdentity(out);
        return;
    }
    invertMatrix(m_edgeTransform[edge], out);
}

// ---- corner handles ----------------------------------------------------------------

bool CHeeschBase::hitRegionHandle(float x, float y) {
    // Both flags must be clear, or dragTo would not reach scaleByRegionHandle.
    m_bDraggingVertex = 0;
    m_bDraggingPoint = 0;
    float b[4];
    getCopyBounds(0, b);
    // The corners go round the box in order, so the corner opposite i is (i + 2) % 4.
    const TilePoint corner[4] = {{b[0] + m_tileOffset.h, b[1] + m_tileOffset.v},
                                 {b[2] + m_tileOffset.h, b[1] + m_tileOffset.v},
                                 {b[2] + m_tileOffset.h, b[3] + m_tileOffset.v},
                                 {b[0] + m_tileOffset.h, b[3] + m_tileOffset.v}};
    const TilePoint out[4] = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
    for (int i = 0; i < 4; i++) {
        // The mouse is tested against a handle 5 units outside the corner on both axes, but the
        // corner itself is stored, so a zero displacement gives a scale of exactly 1.
        const TilePoint handle{corner[i].h + out[i].h, corner[i].v + out[i].v};
        if (!isNearPoint(handle.h, handle.v, x, y, hit_tolerance)) continue;
        m_regionAnchor = corner[(i + 2) % 4];
        m_regionHandle = corner[i];
        m_editSnapshot = m_masterTile;
        m_editSnapshotOffset = m_tileOffset;
        return true;
    }
    return false;
}

// Scales the mouse-down snapshot about the opposite corner on each step, so neither rounding nor
// refused steps accumulate.
bool CHeeschBase::scaleByRegionHandle(float dh, float dv) {
    const float wh = m_regionHandle.h - m_regionAnchor.h;
    const float wv = m_regionHandle.v - m_regionAnchor.v;
    // A box without width or height would lead to a division by zero.
    if (wh == 0 || wv == 0) return false;
    float sh = (m_regionHandle.h + dh - m_regionAnchor.h) / wh;
    float sv = (m_regionHandle.v + dv - m_regionAnchor.v) / wv;
    // Takes the smaller factor for both axes: 1.5 and 1.2 give 1.2.
    if (m_bKeepAspect) sh = sv = (sh < sv ? sh : sv);
    const ShapeCheckpoint stepStart(*this);
    m_tileOffset.h = (m_editSnapshotOffset.h - m_regionAnchor.h) * sh + m_regionAnchor.h;
    m_tileOffset.v = (m_editSnapshotOffset.v - m_regionAnchor.v) * sv + m_regionAnchor.v;
    const CTileGeometry& s = m_editSnapshot;
    const int n = editableEdgeCount(*this);
    for (int e = 0; e < n; e++) {
        const int count = usedPointCount(s, e);
        m_masterTile.edgePointCount[e] = count > 0 ? count : 1;
        for (int j = 0; j < count; j++) {
            const TilePoint& p = s.edges[e][j];
            // Scales the point in offset coordinates, then takes off the new offset. With anchor
            // 10, old offset 20, p.h = 30 and sh = 2, the offset becomes 30 and the point 90 - 30
            // = 60.
            m_masterTile.edges[e][j].h =
                ((p.h + m_editSnapshotOffset.h - m_regionAnchor.h) * sh + m_regionAnchor.h) -
                m_tileOffset.h;
            m_masterTile.edges[e][j].v =
                ((p.v + m_editSnapshotOffset.v - m_regionAnchor.v) * sv + m_regionAnchor.v) -
                m_tileOffset.v;
        }
    }
    m_bGeometryChanged = 1;
    // Unequal factors break the rotations between edges, so the type's rules are applied again
    // before the result is judged.
    updateTile();
    if (isInsideAllowedArea() && hasEnoughArea() && !isOutlineSelfIntersecting()) return true;
    // Returns to the shape before this step, not to the mouse-down snapshot, so the last accepted
    // size remains.
    stepStart.putBack(*this);
    return false;
}
