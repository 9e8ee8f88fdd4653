// The tile mouse handlers.  Screens that let the user reshape a tile convert
// the mouse to world coordinates and call these on the current tile: a press
// decides what is grabbed (a vertex, an edge point, a newly inserted point or
// the whole tile) or deletes a point, each motion moves it under the type's
// constraints, and the release records the drag as one edit task.
#include <memory>

#include "base/ViewMapping.h"
#include "tile/heesch_base.h"
#include "tile/heesch_edit_helpers.h"

using namespace tile_edit;

namespace {
const int kAddPointTask = 0;
const int kDragVertexTask = 1;
const int kDragEdgePointTask = 2;
const int kDragRegionTask = 3;

// Click kinds chosen by the calling screen.
const int kClickDelete = 2;
const int kClickAddCorner = 1;
const int kClickAddSmooth = 3;
const int kClickMove = 0;

// Results written into the caller's state byte.
const uint8_t kResultDeleted = 0;
const uint8_t kResultWholeTile = 1;
const uint8_t kResultPoint = 4;

// The one rectangle of hitTestPointOrEdge, shared by the whole program and
// refreshed on demand.
float hitTestBounds[4] = {0, 0, 0, 0};

// The shape at a press that may insert a point, put back exactly when the
// release finds that the new point leaves the outline unsound.  There is one
// mouse, so presses come one at a time and one holder serves every tile; it
// names the tile whose press it holds.
struct PressShape {
    const CHeeschBase* tile = nullptr;
    std::unique_ptr<ShapeCheckpoint> shape;
};
PressShape pressShape;

void releasePressShape(const CHeeschBase& tile) {
    if (pressShape.tile != &tile) return;
    pressShape.tile = nullptr;
    pressShape.shape.reset();
}

inline float clampToTwo(float x) {
    if (x < -2) return -2;
    if (x > 2) return 2;
    return x;
}
}  // namespace

bool CHeeschBase::tileMouseDown(float x, float y, int kind, uint8_t& result, bool allowWholeTile) {
    m_bDraggingTile = 0;
    m_bPointDrag = 0;
    m_bDragEdited = 0;
    m_bLeftAllowedArea = 0;
    m_regionDragOffset = TilePoint{0, 0};
    discardEditSnapshot();
    finishUndoAnimation();
    if (m_bGeometryChanged) updateTile();
    saveEditSnapshot();

    if (kind == kClickDelete) {
        if (!deletePointAt(x, y)) return false;
        result = kResultDeleted;
        return true;
    }
    const bool mayInsert = kind == kClickAddCorner || kind == kClickAddSmooth;
    pressShape.tile = nullptr;
    pressShape.shape.reset();
    if (mayInsert) {
        pressShape.shape.reset(new ShapeCheckpoint(*this));
        pressShape.tile = this;
    }
    if (startEdit(x, y, mayInsert, kind == kClickAddSmooth)) {
        m_bPointDrag = 1;
        m_mouseDownPosition = TilePoint{x, y};
        result = kResultPoint;
        m_dragStartPoint = referencePoint(*this, m_selectedEdge, m_selectedPoint);
        return true;
    }
    if ((kind == kClickMove && selectAt(x, y)) || (allowWholeTile && isPointInKeyTile(x, y))) {
        m_bDraggingTile = 1;
        m_mouseDownPosition = TilePoint{x, y};
        result = kResultWholeTile;
        m_dragStartPoint = referencePoint(*this, m_selectedEdge, m_selectedPoint);
        return true;
    }
    return false;
}

bool CHeeschBase::tileMouseDrag(float x, float y) {
    m_bLeftAllowedArea = 0;
    if (m_bDraggingTile) {
        m_lastMouse = TilePoint{x, y};
        const float dh = x - m_mouseDownPosition.h - m_regionDragOffset.h;
        const float dv = y - m_mouseDownPosition.v - m_regionDragOffset.v;
        if (!moveTileBy(dh, dv)) return false;
        m_regionDragOffset = TilePoint{x - m_mouseDownPosition.h, y - m_mouseDownPosition.v};
        return true;
    }
    if (m_bPointDrag) {
        x = clampToTwo(x);
        y = clampToTwo(y);
        return dragTo(x - m_mouseDownPosition.h, y - m_mouseDownPosition.v);
    }
    return false;
}

bool CHeeschBase::tileMouseUp() {
    m_bLeftAllowedArea = 0;
    if (!m_bDraggingTile && !m_bPointDrag) return true;
    // Only a release that changed the tile is recorded: plain clicks would
    // otherwise fill the history and push real edits out of it.
    if (m_bDraggingTile) {
        if (m_regionDragOffset.h != 0 || m_regionDragOffset.v != 0)
            pushEditTask(kDragRegionTask, m_selectedEdge, m_selectedPoint, m_mainGlideAxisDirection,
                         m_dragStartPoint.h, m_dragStartPoint.v, m_regionDragOffset.h,
                         m_regionDragOffset.v, pointTypeAt(*this, m_selectedEdge, m_selectedPoint),
                         nullptr);
        m_bPointDrag = 0;
    }
    if (m_bPointDrag) {
        m_bDraggingVertex = 0;
        if (m_bGeometryChanged) updateTile();
        // A new point reshapes the spline of its neighbours, which the drag
        // steps check but the insertion itself does not: a press that leaves
        // the outline crossing itself or outside the allowed area puts no
        // point in.
        if (m_bDragEdited && (!isInsideAllowedArea() || isOutlineSelfIntersecting())) {
            if (pressShape.tile == this && pressShape.shape) {
                pressShape.shape->putBack(*this);
            } else if (m_bSnapshotValid) {
                m_masterTile = m_editSnapshot;
                m_tileOffset = m_editSnapshotOffset;
                m_bGeometryChanged = 1;
                updateTile();
            }
            releasePressShape(*this);
            discardEditSnapshot();
            m_bDragEdited = 0;
            m_bPointDrag = 0;
            m_bDraggingTile = 0;
            return true;
        }
        const TilePoint p = referencePoint(*this, m_selectedEdge, m_selectedPoint);
        const int type = pointTypeAt(*this, m_selectedEdge, m_selectedPoint);
        const bool moved = p.h != m_dragStartPoint.h || p.v != m_dragStartPoint.v;
        if (m_bDragEdited)
            pushEditTask(kAddPointTask, m_selectedEdge, m_selectedPoint, m_mainGlideAxisDirection,
                         m_dragStartPoint.h, m_dragStartPoint.v, p.h, p.v, type, nullptr);
        else if (moved && m_selectedPoint != 0)
            pushEditTask(kDragEdgePointTask, m_selectedEdge, m_selectedPoint,
                         m_mainGlideAxisDirection, m_dragStartPoint.h, m_dragStartPoint.v, p.h,
                         p.v, type, nullptr);
        else if (moved)
            pushEditTask(kDragVertexTask, m_selectedEdge, 0, m_mainGlideAxisDirection,
                         m_dragStartPoint.h, m_dragStartPoint.v, p.h, p.v, type, nullptr);
    }
    releasePressShape(*this);
    m_bPointDrag = 0;
    m_bDraggingTile = 0;
    return true;
}

bool CHeeschBase::tileMouseTogglePoint(float x, float y) { return togglePointType(x, y); }

bool CHeeschBase::tileMouseSetPointType(float x, float y, int kind) {
    if (kind == kClickAddSmooth) return setPointTypeAt(x, y, kSmoothPoint);
    if (kind == kClickAddCorner) return setPointTypeAt(x, y, kCornerPoint);
    return false;
}

int CHeeschBase::findVertexNear(float x, float y, float tolerance) {
    const int n = usedEdgeCount(m_masterTile);
    for (int i = 0; i < n; i++) {
        const TilePoint& v = m_masterTile.edges[i][0];
        if (isNearPoint(v.h, v.v, x, y, tolerance)) return i;
    }
    return -1;
}

bool CHeeschBase::hitTestPointOrEdge(float x, float y, bool refreshBounds) {
    if (refreshBounds) getDisplayCopyBounds(hitTestBounds, hit_tolerance, 0);
    if (x < hitTestBounds[0] || x > hitTestBounds[2] || y < hitTestBounds[1] ||
        y > hitTestBounds[3])
        return false;
    int e = 0, p = 0;
    if (findPointAt(e, p, x, y)) return true;
    return findEdgeAt(x, y, e, p);
}

bool CHeeschBase::pickDotToDotOffset(float x, float y, float tolerance) {
    m_selectedDot = -1;
    m_regionDragOffset = TilePoint{0, 0};
    if (!m_dotToDotOffsets) return false;
    const int n = usedEdgeCount(m_masterTile);
    int i = 0;
    for (int e = 0; e < n; e++) {
        const int count = usedPointCount(m_masterTile, e);
        for (int j = 0; j < count && i < m_numDotToDotOffsets; j++, i++) {
            const TilePoint& p = m_masterTile.edges[e][j];
            const TilePoint& o = m_dotToDotOffsets[i];
            const float lh = p.h + o.h + tolerance / 3, lv = p.v + o.v - tolerance / 3;
            if (!isNearPoint(lh, lv, x, y, tolerance)) continue;
            m_mouseDownPosition = TilePoint{x, y};
            m_dragOrigin = o;
            m_selectedDot = i;
            return true;
        }
    }
    return false;
}

bool CHeeschBase::dragDotToDotOffset(float x, float y) {
    if (!m_dotToDotOffsets || m_selectedDot < 0 || m_selectedDot >= m_numDotToDotOffsets)
        return false;
    m_regionDragOffset = TilePoint{x - m_mouseDownPosition.h, y - m_mouseDownPosition.v};
    m_dotToDotOffsets[m_selectedDot] =
        TilePoint{m_dragOrigin.h + m_regionDragOffset.h, m_dragOrigin.v + m_regionDragOffset.v};
    return true;
}

void CHeeschBase::endDotToDotDrag() { m_selectedDot = -1; }
