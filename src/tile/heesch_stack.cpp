// The tile edit stack: every change the user makes to the key tile's shape
// is one task here.  Tasks are undone and redone at once or as a short
// animation stepped by the animation tick, and the whole history can be
// replayed in a loop.  Each push also records a tile step on the program's
// undo order, which decides whether the next global undo goes to the tile
// or to the paint tools.
//
// Tasks may come from files, so every edge and point number a task carries
// is checked against the key tile as it is now before the task touches it;
// a task that does not fit is passed over (the stack still moves) rather
// than applied to the wrong point.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "base/Assertion.h"
#include "base/Clock.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/CUndoOrder.h"
#include "tile/TileFileChecks.h"
#include "tile/heesch_base.h"
#include "tile/heesch_edit_helpers.h"

using namespace tile_edit;

namespace {
const char* const kSource = "tile source/heesch_stack";

enum TaskCode {
    kAddPoint = 0,
    kDragVertex = 1,
    kDragEdgePoint = 2,
    kDragRegion = 3,
    kDeletePoint = 4,
    kTogglePoint = 5,
    kRotateTile = 6,
    kFlipTile = 7,
    kRegularPolygon = 8,
    kScaleTile = 9,
    kLastTask = kScaleTile
};

// Steps of the animations whose length does not depend on a distance.
const float kRegionUndoStep = 0.025f;
const float kTurnStep = 0.01f;

// The one scratch snapshot of toggleScratchSnapshot.
CTileSnapshot* scratchSnapshot = nullptr;

inline TilePoint lerp(float x1, float y1, float x2, float y2, float f) {
    return TilePoint{x1 + f * (x2 - x1), y1 + f * (y2 - y1)};
}

// Whether the task's edge and point fit the key tile as it is now, for the
// work the step is about to do with them.
bool taskFits(const CHeeschBase& tile, const CEditTask& t, bool undo) {
    const int count = usedPointCount(tile.m_masterTile, t.edge);
    const bool edgeOk = isEdgeInUse(tile, t.edge);
    const bool innerPoint = edgeOk && t.pointNum >= 1 && t.pointNum < count;
    // Inserting after point pointNum - 1 needs that point and room.
    const bool insertable = edgeOk && t.pointNum >= 1 && t.pointNum <= count &&
                            count <= MAX_POINTS - 2;
    switch (t.desc) {
        case kAddPoint:
            return undo ? innerPoint : insertable;
        case kDeletePoint:
            return undo ? insertable : innerPoint;
        case kDragVertex:
            return t.edge >= 0 && t.edge < usedEdgeCount(tile.m_masterTile);
        case kDragEdgePoint:
            return edgeOk && t.pointNum >= 0 && t.pointNum < count;
        case kTogglePoint:
            return innerPoint;
        case kRegularPolygon:
            // Undoing the reset restores the shape it kept; without it there
            // is nothing to go back to.
            return !undo || (t.snapshot && t.snapshot->points && t.snapshot->types);
        default:
            return true;
    }
}

void reportSkipped(const CEditTask& t, bool undo) {
    char name[32];
    CHeeschBase::editTaskName(t.desc, name);
    std::printf("edit stack: %s of \"%s\" skipped, edge %d point %d do not fit the tile\n",
                undo ? "undo" : "redo", name, t.edge, t.pointNum);
}

void setPoint(CHeeschBase& tile, int e, int p, const TilePoint& at) {
    if (TilePoint* q = keyPoint(tile, e, p)) *q = at;
}

void setPointType(CHeeschBase& tile, int e, int p, int type) {
    if (isPointInUse(tile, e, p)) tile.m_masterTile.pointType[e][p] = (uint8_t)type;
}

// Vertex e of the key tile, moved as a vertex drag does: the type's vertex
// rules depend on which vertex is being dragged, so they are applied at once,
// while e is still the selected edge.
void setVertex(CHeeschBase& tile, int e, const TilePoint& at) {
    if (e < 0 || e >= usedEdgeCount(tile.m_masterTile)) return;
    tile.m_masterTile.edges[e][0] = at;
    tile.m_selectedEdge = e;
    tile.m_selectedPoint = 0;
    tile.m_bGeometryChanged = 1;
    tile.updateTile();
}

// Inserts at `at` after point pointNum - 1 of the (independent) edge and puts
// the new point exactly there.
void reinsertPoint(CHeeschBase& tile, const CEditTask& t, float x, float y) {
    tile.m_selectedEdge = t.edge;
    tile.insertPointAt(t.edge, t.pointNum - 1, x, y, t.pType);
    setPoint(tile, t.edge, t.pointNum, TilePoint{x, y});
}

void removeTaskPoint(CHeeschBase& tile, const CEditTask& t) {
    tile.m_selectedEdge = t.edge;
    tile.deletePoint(t.edge, t.pointNum);
}

// Moves the whole key tile so that the task's reference point lands on target.
void moveTileTo(CHeeschBase& tile, const CEditTask& t, const TilePoint& target) {
    // A restored snapshot holds dependent edges by their vertex only.
    if (tile.m_bGeometryChanged) tile.updateTile();
    const TilePoint ref = referencePoint(tile, t.edge, t.pointNum);
    tile.translateTile(&tile.m_masterTile, &tile.m_masterTile, target.h - ref.h, target.v - ref.v);
}

// Every step of the stack (an undo, a redo, a frame of their animation)
// starts from the derived tile, whoever takes it: the picture between two
// ticks, a replay's stop redoing its steps back to back, the reader's trial
// walk and the guard's trial on a copy then all see the same tile.  A step
// taken on a tile with only its independent edges (as a restored snapshot
// leaves it) would meet a shape that no trial met.
void deriveBeforeStep(CHeeschBase& tile) {
    if (tile.m_bGeometryChanged) tile.updateTile();
}

void transformDisplayOff(CHeeschBase& tile) {
    tile.m_artTransformKind = 0;
    tile.m_bRotateArtTexture = 0;
}

void showTurn(CHeeschBase& tile, const CEditTask& t, int degrees) {
    tile.m_artTransformKind = 6;
    tile.m_bRotateArtTexture = 1;
    tile.m_artRotationAxis[0] = 0;
    tile.m_artRotationAxis[1] = 0;
    tile.m_artRotationAxis[2] = 1;
    tile.m_artRotationCentre = TilePoint{t.x1, t.y1};
    tile.m_artRotationDegrees = degrees;
}

void showFlip(CHeeschBase& tile, const CEditTask& t, int degrees) {
    tile.m_artTransformKind = 7;
    tile.m_bRotateArtTexture = 0;
    if (std::fabs(t.x1 - t.x2) >= 0.0000001f) {
        tile.m_artRotationAxis[0] = 1;
        tile.m_artRotationAxis[1] = 0;
        tile.m_artRotationCentre = TilePoint{0, t.y1};
    } else {
        tile.m_artRotationAxis[0] = 0;
        tile.m_artRotationAxis[1] = 1;
        tile.m_artRotationCentre = TilePoint{t.x1, 0};
    }
    tile.m_artRotationAxis[2] = 0;
    tile.m_artRotationDegrees = degrees;
}

// The turn of a rotation task at fraction f: the key tile turned by the
// part of the angle when the type has no glide axis, otherwise (a glide
// axis only turns by eighths) the drawing turns it.
void turnFrame(CHeeschBase& tile, const CEditTask& t, float f) {
    const int a = (int)(t.pointNum * f);
    if (tile.m_mainGlideAxisDirection == kNoGlideAxis) {
        Matrix3x3 m;
        tile.rotateTile(a, m, false, false);
    } else {
        showTurn(tile, t, a);
    }
}

void mirrorOnce(CHeeschBase& tile, const CEditTask& t) {
    tile.mirrorTileInAxisLine(t.x1, t.y1, t.x2, t.y2);
    tile.m_bClockwiseWinding = tile.m_bClockwiseWinding ? 0 : 1;
    tile.updateTile();
}

// The frames of a vertex drag, in either direction: the vertex at fraction f
// of the way from (x1, y1) to (x2, y2), exactly at `end` on the last frame.
void dragVertexFrame(CHeeschBase& tile, const CEditTask& t, float f, bool last,
                     const TilePoint& end) {
    tile.m_selectedEdge = t.edge;
    if (last) {
        setVertex(tile, t.edge, end);
    } else {
        setVertex(tile, t.edge, lerp(t.x1, t.y1, t.x2, t.y2, f));
        tile.m_selectedPoint = 0;
    }
}

// The frames of a region drag, in either direction: the reference point at
// (x1, y1) moved by f times (x2, y2).
void dragRegionFrame(CHeeschBase& tile, const CEditTask& t, float f) {
    const TilePoint target =
        f <= 0 ? TilePoint{t.x1, t.y1} : TilePoint{t.x1 + f * t.x2, t.y1 + f * t.y2};
    moveTileTo(tile, t, target);
}

// One frame of an animated undo, f running from 1 down to 0.  prevF is the
// fraction of the frame before; first marks the first frame.
void backwardFrame(CHeeschBase& tile, const CEditTask& t, float f, float prevF, bool first) {
    tile.m_savedSelection[0] = t.edge;
    tile.m_savedSelection[1] = t.pointNum;
    switch (t.desc) {
        case kAddPoint:
            if (f == 0) {
                removeTaskPoint(tile, t);
                tile.m_savedSelection[0] = -1;
            } else {
                setPoint(tile, t.edge, t.pointNum, lerp(t.x1, t.y1, t.x2, t.y2, f));
            }
            break;
        case kDragVertex:
            dragVertexFrame(tile, t, f, f == 0, TilePoint{t.x1, t.y1});
            break;
        case kDragEdgePoint:
            setPoint(tile, t.edge, t.pointNum,
                     f <= 0 ? TilePoint{t.x1, t.y1} : lerp(t.x1, t.y1, t.x2, t.y2, f));
            break;
        case kDragRegion:
            dragRegionFrame(tile, t, f);
            break;
        case kDeletePoint:
            if (first) {
                reinsertPoint(tile, t, t.x1, t.y1);
            } else {
                setPoint(tile, t.edge, t.pointNum, lerp(t.x2, t.y2, t.x1, t.y1, f));
            }
            break;
        case kTogglePoint:
            setPointType(tile, t.edge, t.pointNum, t.pType);
            break;
        case kRotateTile:
            tile.m_savedSelection[0] = tile.m_savedSelection[1] = -1;
            restoreTileSnapshot(t.snapshot, tile.m_masterTile);
            tile.m_mainGlideAxisDirection = t.mGldir;
            tile.m_bGeometryChanged = 1;
            if (f > 0) {
                tile.updateTile();
                turnFrame(tile, t, f);
            } else {
                transformDisplayOff(tile);
            }
            break;
        case kFlipTile: {
            tile.m_savedSelection[0] = tile.m_savedSelection[1] = -1;
            // The shape flips back once, on the frame that passes the middle.
            if (t.snapshot && prevF > 0.5f && f <= 0.5f) {
                restoreTileSnapshot(t.snapshot, tile.m_masterTile);
                tile.m_mainGlideAxisDirection = t.mGldir;  // the axis before the flip
                tile.m_bClockwiseWinding = tile.m_bClockwiseWinding ? 0 : 1;
                tile.m_bGeometryChanged = 1;
                tile.updateTile();
            }
            if (f <= 0) {
                transformDisplayOff(tile);
            } else {
                const float g = f < 0.5f ? f : 1 - f;
                showFlip(tile, t, (int)(g * 180));
            }
            break;
        }
        default:
            TV_ASSERT(false, kSource);
            break;
    }
}

// One frame of an animated redo, f running from 0 up to 1.
void forwardFrame(CHeeschBase& tile, const CEditTask& t, float f, float prevF, bool first) {
    tile.m_savedSelection[0] = t.edge;
    tile.m_savedSelection[1] = t.pointNum;
    switch (t.desc) {
        case kAddPoint:
            if (first) {
                reinsertPoint(tile, t, t.x1, t.y1);
                if (f >= 1) setPoint(tile, t.edge, t.pointNum, TilePoint{t.x2, t.y2});
            } else if (f >= 1) {
                setPoint(tile, t.edge, t.pointNum, TilePoint{t.x2, t.y2});
            } else {
                setPoint(tile, t.edge, t.pointNum, lerp(t.x1, t.y1, t.x2, t.y2, f));
            }
            break;
        case kDragVertex:
            dragVertexFrame(tile, t, f, f >= 0.999f, TilePoint{t.x2, t.y2});
            break;
        case kDragEdgePoint:
            setPoint(tile, t.edge, t.pointNum,
                     f >= 0.999f ? TilePoint{t.x2, t.y2} : lerp(t.x1, t.y1, t.x2, t.y2, f));
            break;
        case kDragRegion:
            dragRegionFrame(tile, t, f);
            break;
        case kDeletePoint:
            if (f >= 0.999f) {
                removeTaskPoint(tile, t);
                tile.m_savedSelection[0] = -1;
            } else {
                setPoint(tile, t.edge, t.pointNum, lerp(t.x2, t.y2, t.x1, t.y1, f));
            }
            break;
        case kTogglePoint:
            setPointType(tile, t.edge, t.pointNum, t.pType == 0 ? kSmoothPoint : kCornerPoint);
            break;
        case kRotateTile:
            tile.m_savedSelection[0] = tile.m_savedSelection[1] = -1;
            restoreTileSnapshot(t.snapshot, tile.m_masterTile);
            tile.m_mainGlideAxisDirection = t.mGldir;
            tile.m_bGeometryChanged = 1;
            tile.updateTile();
            if (f >= 0.999f) {
                transformDisplayOff(tile);
                Matrix3x3 m;
                tile.rotateTile(t.pointNum, m, false, false);
            } else if (f > 0) {
                turnFrame(tile, t, f);
            }
            break;
        case kFlipTile: {
            tile.m_savedSelection[0] = tile.m_savedSelection[1] = -1;
            // The shape flips once, on the frame that reaches the middle.
            if (prevF < 0.5f && f >= 0.5f) mirrorOnce(tile, t);
            if (f >= 0.999f) {
                transformDisplayOff(tile);
            } else {
                const float g = f <= 0.5f ? f : 1 - f;
                showFlip(tile, t, (int)(g * 180));
            }
            break;
        }
        default:
            TV_ASSERT(false, kSource);
            break;
    }
}
}  // namespace

// ---- snapshots --------------------------------------------------------------------

CTileSnapshot* makeTileSnapshot(const CTileGeometry& source) {
    CTileSnapshot* s = new (std::nothrow) CTileSnapshot;
    if (!s) return nullptr;
    const int n = usedEdgeCount(source);
    int total = 0;
    for (int e = 0; e < n; e++) {
        const int partner = source.associatedEdge[e];
        const bool dependent = partner >= 0 && partner < e;
        int count = usedPointCount(source, e);
        if (count < 1) count = 1;
        s->counts[e] = dependent ? 1 : count;
        total += s->counts[e];
    }
    s->points = new (std::nothrow) TilePoint[total];
    s->types = new (std::nothrow) uint8_t[total];
    if (!s->points || !s->types) {
        delete[] s->points;
        delete[] s->types;
        s->points = nullptr;
        s->types = nullptr;
        return s;
    }
    int k = 0;
    for (int e = 0; e < n; e++)
        for (int j = 0; j < s->counts[e]; j++, k++) {
            s->points[k] = source.edges[e][j];
            s->types[k] = source.pointType[e][j];
        }
    return s;
}

void restoreTileSnapshot(const CTileSnapshot* s, CTileGeometry& target) {
    if (!s || !s->points || !s->types) return;
    const int n = usedEdgeCount(target);
    int k = 0;
    for (int e = 0; e < MAX_TILE_EDGES; e++) {
        int count = s->counts[e];
        if (count < 0) count = 0;
        if (count > MAX_POINTS) count = MAX_POINTS;
        if (e < n && count > 0) {
            target.edgePointCount[e] = count;
            for (int j = 0; j < count; j++) {
                target.edges[e][j] = s->points[k + j];
                target.pointType[e][j] = s->types[k + j];
            }
        }
        k += count;
    }
}

void destroyTileSnapshot(CTileSnapshot* snapshot) { delete snapshot; }

void CHeeschBase::toggleScratchSnapshot() {
    if (scratchSnapshot) {
        restoreTileSnapshot(scratchSnapshot, m_masterTile);
        m_bGeometryChanged = 1;
        destroyTileSnapshot(scratchSnapshot);
        scratchSnapshot = nullptr;
    } else {
        scratchSnapshot = makeTileSnapshot(m_masterTile);
    }
}

// ---- the stack ------------------------------------------------------------------

void CHeeschBase::pushEditTask(int desc, int edge, int pointNum, int mGldir, float x1, float y1,
                               float x2, float y2, int pType,
                               const CTileGeometry* snapshotSource) {
    if (m_editUndoTop < 0) m_editUndoTop = 0;
    if (m_editUndoTop > kEditStackSize) m_editUndoTop = kEditStackSize;
    if (m_editRedoTop < m_editUndoTop) m_editRedoTop = m_editUndoTop;
    if (m_editRedoTop > kEditStackSize) m_editRedoTop = kEditStackSize;
    // The redo entries are dropped.
    freeTaskSnapshots(m_editUndoTop, m_editRedoTop);
    m_editRedoTop = m_editUndoTop;
    const bool lostOldest = m_editUndoTop == kEditStackSize;
    if (lostOldest) {
        // A full stack loses its oldest task.
        destroyTileSnapshot(m_editStack[0].snapshot);
        std::memmove(&m_editStack[0], &m_editStack[1], (kEditStackSize - 1) * sizeof(CEditTask));
        m_editStack[kEditStackSize - 1].snapshot = nullptr;
        m_editUndoTop = kEditStackSize - 1;
    }
    CEditTask& t = m_editStack[m_editUndoTop];
    t.desc = desc;
    t.edge = edge;
    t.pointNum = pointNum;
    t.mGldir = (int8_t)mGldir;
    t.x1 = x1;
    t.y1 = y1;
    t.x2 = x2;
    t.y2 = y2;
    t.pType = (uint8_t)pType;
    // The first entry always keeps the shape the history starts from.  A
    // snapshot stored for the next push (setNextTaskSnapshot) is its own
    // unless the push brings one.
    if (!snapshotSource && m_editUndoTop == 0 && !t.snapshot) snapshotSource = &m_editSnapshot;
    if (snapshotSource) {
        destroyTileSnapshot(t.snapshot);
        t.snapshot = makeTileSnapshot(*snapshotSource);
    }
    m_editUndoTop++;
    m_editRedoTop = m_editUndoTop;
    recordUndoStep(CUndoOrder::kTileStep);
    if (lostOldest) recordHistoryLost(CUndoOrder::kTileStep, m_editUndoTop);
}

void CHeeschBase::setNextTaskSnapshot(const CTileGeometry* source) {
    if (!source || m_editUndoTop < 0 || m_editUndoTop >= kEditStackSize) return;
    CEditTask& t = m_editStack[m_editUndoTop];
    destroyTileSnapshot(t.snapshot);
    t.snapshot = makeTileSnapshot(*source);
}

bool CHeeschBase::popEditTask(CEditTask& task) {
    if (m_editUndoTop < 1 || m_editUndoTop > kEditStackSize) return false;
    m_editUndoTop--;
    task = m_editStack[m_editUndoTop];
    return true;
}

bool CHeeschBase::getEditTask(int index, CEditTask& task) const {
    if (index < 0 || index >= m_editRedoTop || index >= kEditStackSize) return false;
    task = m_editStack[index];
    return true;
}

float CHeeschBase::computeUndoStep(float x1, float y1, float x2, float y2) {
    const float d = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    float steps = d * 250 * waitTimeMultiplier;
    if (!(steps >= 0)) steps = 0;  // not finite: the shortest animation
    if (steps > 1e6f) steps = 1e6f;
    int n = (int)steps;
    if (n < 5) n = 5;
    const float step = 1.0f / n;
    return step < 0.004f ? 0.004f : step;
}

namespace {
// The step of the animation that undoes or redoes a task, in either
// direction; 0 for the kinds that are always applied at once.
float animationStep(CHeeschBase& tile, const CEditTask& t, bool undo) {
    switch (t.desc) {
        case kAddPoint:
        case kDragVertex:
        case kDragEdgePoint:
        case kDeletePoint:
            return tile.computeUndoStep(t.x1, t.y1, t.x2, t.y2);
        case kDragRegion:
            return undo ? kRegionUndoStep : tile.computeUndoStep(0, 0, t.x2, t.y2);
        case kRotateTile:
        case kFlipTile:
            return kTurnStep;
        default:
            return 0;
    }
}
}  // namespace

bool CHeeschBase::undoEditTask(bool immediate) {
    // The edits apply to the tile, not to a morph frame.
    restoreMorphSource();
    finishUndoAnimation();
    if (m_editUndoTop < 1) return false;
    if (m_editUndoTop > kEditStackSize) m_editUndoTop = kEditStackSize;
    deriveBeforeStep(*this);
    // Tried on a copy first: positions from a file that the type's own
    // edits never give can trip a check of the derivation.
    const bool sound = tile_file::editStepIsSound(*this, true);
    m_editUndoTop--;
    CEditTask& t = m_editStack[m_editUndoTop];
    m_bGeometryChanged = 1;
    if (t.desc < 0 || t.desc > kLastTask) {
        TV_ASSERT(false, kSource);
        return false;
    }
    if (!sound || !taskFits(*this, t, true)) {
        reportSkipped(t, true);
        return false;
    }
    // The task stays as it was recorded: a replay must leave the history
    // (and so the file it is saved to) as it found it.  The reader refuses
    // a history whose edge point drags do not end where their points are.
    if (t.desc == kDragVertex) m_selectedEdge = t.edge;
    const float step = immediate ? 0 : animationStep(*this, t, true);
    if (step > 0) {
        m_undoAnimPosition = (float)(m_editUndoTop + 1);
        m_undoAnimStep = -step;
        // Due now: an old deadline (or the 0 of a new tile) can lie "ahead" of
        // a clock near its wrap and would hold the first step until then.
        m_editTimerDeadline = getClock();
    } else {
        switch (t.desc) {
            case kAddPoint:
                removeTaskPoint(*this, t);
                break;
            case kDragVertex:
                setVertex(*this, t.edge, TilePoint{t.x1, t.y1});
                break;
            case kDragEdgePoint:
                setPoint(*this, t.edge, t.pointNum, TilePoint{t.x1, t.y1});
                break;
            case kDragRegion:
                translateTile(&m_masterTile, &m_masterTile, -t.x2, -t.y2);
                break;
            case kDeletePoint:
                reinsertPoint(*this, t, t.x2, t.y2);
                break;
            case kTogglePoint:
                setPointType(*this, t.edge, t.pointNum, t.pType);
                break;
            case kRotateTile:
                m_mainGlideAxisDirection = t.mGldir;
                restoreTileSnapshot(t.snapshot, m_masterTile);
                break;
            case kFlipTile:
                if (t.snapshot) {
                    restoreTileSnapshot(t.snapshot, m_masterTile);
                    m_mainGlideAxisDirection = t.mGldir;  // the axis before the flip
                    m_bClockwiseWinding = m_bClockwiseWinding ? 0 : 1;
                }
                break;
            case kRegularPolygon:
                restoreTileSnapshot(t.snapshot, m_masterTile);
                break;
            case kScaleTile:
                restoreTileSnapshot(t.snapshot, m_masterTile);
                break;
        }
    }
    m_bGeometryChanged = 1;
    if (immediate && t.snapshot) restoreTileSnapshot(t.snapshot, m_masterTile);
    return true;
}

bool CHeeschBase::redoEditTask(bool immediate) {
    // The edits apply to the tile, not to a morph frame.
    restoreMorphSource();
    finishUndoAnimation();
    if (m_editUndoTop < 0) m_editUndoTop = 0;
    if (m_editRedoTop > kEditStackSize) m_editRedoTop = kEditStackSize;
    if (m_editUndoTop >= m_editRedoTop) return false;
    deriveBeforeStep(*this);
    const bool sound = tile_file::editStepIsSound(*this, false);
    CEditTask& t = m_editStack[m_editUndoTop];
    m_editUndoTop++;
    m_bGeometryChanged = 1;
    if (t.desc < 0 || t.desc > kLastTask) {
        TV_ASSERT(false, kSource);
        return false;
    }
    // A quick replay shows only the vertex drags, turns and flips.
    if (m_bQuickReplay && t.desc != kDragVertex && t.desc != kRotateTile && t.desc != kFlipTile)
        immediate = true;
    if (!sound) {
        reportSkipped(t, false);
        return false;
    }
    if (t.snapshot) restoreTileSnapshot(t.snapshot, m_masterTile);
    if (!taskFits(*this, t, false)) {
        reportSkipped(t, false);
        return false;
    }
    if (t.desc == kDragVertex) m_selectedEdge = t.edge;
    const float step = immediate ? 0 : animationStep(*this, t, false);
    if (step > 0) {
        m_undoAnimPosition = (float)(m_editUndoTop - 1);
        m_undoAnimStep = step;
        m_editTimerDeadline = getClock();
    } else {
        switch (t.desc) {
            case kAddPoint:
                reinsertPoint(*this, t, t.x2, t.y2);
                break;
            case kDragVertex:
                setVertex(*this, t.edge, TilePoint{t.x2, t.y2});
                break;
            case kDragEdgePoint:
                setPoint(*this, t.edge, t.pointNum, TilePoint{t.x2, t.y2});
                break;
            case kDragRegion:
                translateTile(&m_masterTile, &m_masterTile, t.x2, t.y2);
                break;
            case kDeletePoint:
                removeTaskPoint(*this, t);
                break;
            case kTogglePoint:
                setPointType(*this, t.edge, t.pointNum,
                             t.pType == 0 ? kSmoothPoint : kCornerPoint);
                break;
            case kRotateTile: {
                Matrix3x3 m;
                m_mainGlideAxisDirection = t.mGldir;
                m_bGeometryChanged = 1;
                rotateTile(t.pointNum, m, false, false);
                break;
            }
            case kFlipTile:
                mirrorTileInAxisLine(t.x1, t.y1, t.x2, t.y2);
                m_bClockwiseWinding = m_bClockwiseWinding ? 0 : 1;
                break;
            case kRegularPolygon:
                resetToRegularPolygon(false);
                break;
            case kScaleTile:
                // The shape before is back from the snapshot.
                if (t.snapshot && t.x2 > 0 && std::isfinite(t.x2))
                    scaleTileAboutCentroid(t.x2, &m_masterTile);
                break;
        }
    }
    m_bGeometryChanged = 1;
    return true;
}

bool CHeeschBase::stepUndoAnimation() {
    const float top = (float)m_editUndoTop;
    const float before = m_undoAnimPosition;
    if (m_undoAnimStep < 0 && m_undoAnimPosition > top && m_editUndoTop >= 0 &&
        m_editUndoTop < kEditStackSize) {
        deriveBeforeStep(*this);
        m_undoAnimPosition += m_undoAnimStep;
        float f = m_undoAnimPosition - top;
        if (f < 0.001f) {
            f = 0;
            m_undoAnimPosition = top;
            m_undoAnimStep = 0;
        }
        backwardFrame(*this, m_editStack[m_editUndoTop], f, before - top, before == top + 1);
        m_bGeometryChanged = 1;
        return true;
    }
    if (m_undoAnimStep > 0 && m_undoAnimPosition < top && m_editUndoTop >= 1 &&
        m_editUndoTop <= kEditStackSize) {
        deriveBeforeStep(*this);
        m_undoAnimPosition += m_undoAnimStep;
        float f = 1 - (top - m_undoAnimPosition);
        if (f > 0.999f) {
            f = 1;
            m_undoAnimPosition = top;
            m_undoAnimStep = 0;
        }
        forwardFrame(*this, m_editStack[m_editUndoTop - 1], f, 1 - (top - before),
                     before == top - 1);
        m_bGeometryChanged = 1;
        return true;
    }
    m_undoAnimStep = 0;
    return false;
}

void CHeeschBase::finishUndoAnimation() {
    // Every animation ends within a few hundred steps; the bound only guards
    // against a position that cannot move.
    for (int guard = 0; m_undoAnimStep != 0 && guard < 100000; guard++) stepUndoAnimation();
    m_undoAnimStep = 0;
}

bool CHeeschBase::tickUndoAnimation() {
    if (m_undoAnimStep == 0 || !hasClockPassed(m_editTimerDeadline)) return false;
    m_editTimerDeadline = deadlineAfter(14);
    stepUndoAnimation();
    if (std::fabs(m_undoAnimPosition - (float)m_editUndoTop) < std::fabs(m_undoAnimStep))
        m_editTimerDeadline = deadlineAfter(100);  // the next step is the last
    return true;
}

void CHeeschBase::freeTaskSnapshots(int from, int to) {
    if (from < 0) from = 0;
    if (to > kEditStackSize) to = kEditStackSize;
    for (int i = from; i < to; i++) {
        destroyTileSnapshot(m_editStack[i].snapshot);
        m_editStack[i].snapshot = nullptr;
    }
}

void CHeeschBase::clearEditStack() {
    freeTaskSnapshots(0, kEditStackSize);
    m_editUndoTop = 0;
    m_editRedoTop = 0;
    // Nothing may go on stepping through entries that are gone.
    m_undoAnimStep = 0;
    m_undoAnimPosition = 0;
    m_bEditReplay = 0;
    m_bQuickReplay = 0;
}

// ---- the history following the tile ---------------------------------------------------

namespace {
// Every point a key tile record holds in the edges a whole-record map moves
// (the diagonal after them in split mode), through f.
template <class PointMap>
void mapRecord(CTileGeometry& t, bool splitMode, PointMap f) {
    int n = usedEdgeCount(t) + (splitMode ? 1 : 0);
    if (n > MAX_TILE_EDGES) n = MAX_TILE_EDGES;
    for (int e = 0; e < n; e++)
        for (int j = 0; j < usedPointCount(t, e); j++) t.edges[e][j] = f(t.edges[e][j]);
}

// The history's positions and kept shapes through a map of the plane:
// `point` maps a place, `vector` a displacement (a region drag keeps the
// tile's whole move).  A scale keeps its factor and a reset to a regular
// polygon its unused positions.
template <class PointMap, class VectorMap>
void mapHistory(CHeeschBase& tile, PointMap point, VectorMap vector) {
    // An undo or redo under way goes on from the mapped tile to the mapped
    // positions: its frames are made from the task's positions and shapes.
    int top = tile.m_editRedoTop > tile.m_editUndoTop ? tile.m_editRedoTop : tile.m_editUndoTop;
    if (top > kEditStackSize) top = kEditStackSize;
    for (int i = 0; i < top; i++) {
        CEditTask& t = tile.m_editStack[i];
        TilePoint p1{t.x1, t.y1}, p2{t.x2, t.y2};
        switch (t.desc) {
            case kDragRegion:
                p1 = point(p1);
                p2 = vector(p2);
                break;
            case kScaleTile:
                p1 = point(p1);
                break;
            case kRegularPolygon:
                break;
            default:
                p1 = point(p1);
                p2 = point(p2);
                break;
        }
        t.x1 = p1.h, t.y1 = p1.v, t.x2 = p2.h, t.y2 = p2.v;
        CTileSnapshot* s = t.snapshot;
        if (!s || !s->points || !s->types) continue;
        for (int e = 0, k = 0; e < MAX_TILE_EDGES; e++)
            for (int j = 0; j < s->counts[e] && j < MAX_POINTS; j++, k++)
                s->points[k] = point(s->points[k]);
    }
    // The shape the next first task keeps, and the tile a replay comes back to.
    mapRecord(tile.m_editSnapshot, tile.m_bSplitMode != 0, point);
    if (tile.m_bEditReplay) mapRecord(tile.m_replaySaved, tile.m_bSplitMode != 0, point);
}
}  // namespace

void CHeeschBase::translateEditHistory(float dh, float dv) {
    mapHistory(
        *this, [=](TilePoint p) { return TilePoint{p.h + dh, p.v + dv}; },
        [](TilePoint d) { return d; });
}

void CHeeschBase::scaleEditHistoryAbout(float factor, float ch, float cv) {
    mapHistory(
        *this,
        [=](TilePoint p) { return TilePoint{ch + factor * (p.h - ch), cv + factor * (p.v - cv)}; },
        [=](TilePoint d) { return TilePoint{factor * d.h, factor * d.v}; });
}

void CHeeschBase::transformEditHistory(const Matrix3x3 m) {
    mapHistory(
        *this,
        [=](TilePoint p) {
            return TilePoint{m[0] * p.h + m[1] * p.v + m[2], m[3] * p.h + m[4] * p.v + m[5]};
        },
        [=](TilePoint d) { return TilePoint{m[0] * d.h + m[1] * d.v, m[3] * d.h + m[4] * d.v}; });
}

// ---- history replay ----------------------------------------------------------------

void CHeeschBase::saveReplayState() {
    m_replaySaved = m_masterTile;
    m_replaySavedUndoTop = m_editUndoTop;
    m_replaySavedRedoTop = m_editRedoTop;
    m_replaySavedWinding = m_bClockwiseWinding;
    m_replaySavedGlideAxis = m_mainGlideAxisDirection;
    m_replaySavedSelection[0] = m_selectedEdge;
    m_replaySavedSelection[1] = m_selectedPoint;
    std::memcpy(m_replaySavedSettled, m_settledVertices, sizeof m_replaySavedSettled);
    m_bReplaySavedSettled = m_bVerticesSettled;
}

void CHeeschBase::restoreReplayState() {
    m_masterTile = m_replaySaved;
    m_editUndoTop = m_replaySavedUndoTop;
    m_editRedoTop = m_replaySavedRedoTop;
    m_bClockwiseWinding = m_replaySavedWinding;
    m_mainGlideAxisDirection = m_replaySavedGlideAxis;
    // The undone steps selected their own vertices; the rules follow the
    // selection, so it comes back with the shape.
    m_selectedEdge = m_replaySavedSelection[0];
    m_selectedPoint = m_replaySavedSelection[1];
    // The shape is the one the replay started from, settled as it was.
    std::memcpy(m_settledVertices, m_replaySavedSettled, sizeof m_settledVertices);
    m_bVerticesSettled = m_bReplaySavedSettled;
    m_bGeometryChanged = 1;
}

void CHeeschBase::startEditReplay(bool immediate) {
    if (m_editRedoTop > 0) {
        m_bEditReplay = 1;
        saveReplayState();
        if (m_editUndoTop <= 0) {
            m_replayDirection = 1;
        } else {
            m_replayDirection = -1;
            if (immediate) {
                while (m_editUndoTop > 0) {
                    undoEditTask(true);
                    updateTile();
                }
                m_replayDirection = 1;
            }
        }
        m_editTimerDeadline = getClock();
    }
    m_bQuickReplay = 0;
}

void CHeeschBase::startQuickEditReplay(bool immediate) {
    startEditReplay(immediate);
    m_bQuickReplay = 1;
    m_editTimerDeadline = deadlineAfter(1000);
}

void CHeeschBase::stopEditReplay() {
    if (m_bEditReplay) {
        restoreReplayState();
        m_bEditReplay = 0;
        m_undoAnimStep = 0;
        m_undoAnimPosition = (float)m_editUndoTop;
        transformDisplayOff(*this);
    }
    m_bQuickReplay = 0;
}

bool CHeeschBase::stepEditReplay() {
    if (!m_bEditReplay || !hasClockPassed(m_editTimerDeadline)) return false;
    if (m_undoAnimStep != 0) {
        m_editTimerDeadline = deadlineAfter(10);
    } else {
        m_editTimerDeadline = deadlineAfter(m_bQuickReplay ? 10 : 100);
        if (m_replayDirection == -1) {
            if (m_editUndoTop <= 0) {
                m_replayDirection = 1;
                m_editTimerDeadline = deadlineAfter(2000);
            } else {
                undoEditTask(false);
            }
        } else if (m_editUndoTop < m_editRedoTop) {
            redoEditTask(false);
        } else {
            m_replayDirection = -1;
            m_editTimerDeadline = deadlineAfter(m_bQuickReplay ? 500 : 2000);
        }
    }
    stepUndoAnimation();
    return true;
}

// ---- queries and debug ------------------------------------------------------------------

bool CHeeschBase::getSelectedPoint(int& edge, int& point) {
    const int n = usedEdgeCount(m_masterTile);
    edge = m_savedSelection[0] >= 0 && m_savedSelection[0] < n ? m_savedSelection[0] : 0;
    const int count = usedPointCount(m_masterTile, edge);
    point = m_savedSelection[1] >= 0 && m_savedSelection[1] < count ? m_savedSelection[1] : 0;
    return true;
}

void CHeeschBase::editTaskName(int desc, char name[]) {
    const char* text;
    switch (desc) {
        case kAddPoint:
            text = "add  point";
            break;
        case kDragVertex:
            text = "drag vertex point";
            break;
        case kDragEdgePoint:
            text = "drag edge point";
            break;
        case kDragRegion:
            text = "drag region";
            break;
        case kDeletePoint:
            text = "delete point";
            break;
        case kTogglePoint:
            text = "toggle point";
            break;
        case kRotateTile:
            text = "rotate tile";
            break;
        case kScaleTile:
            text = "scale tile";
            break;
        default:
            text = "unknow task???";
            break;
    }
    std::strcpy(name, text);
}

void CHeeschBase::printEditStack() {
    const int top = m_editUndoTop < kEditStackSize ? m_editUndoTop : kEditStackSize;
    for (int i = 0; i < top; i++) {
        const CEditTask& t = m_editStack[i];
        char name[32];
        editTaskName(t.desc, name);
        std::printf("%d task: %s, edge = %d, vertex = %d ", i, name, t.edge, t.pointNum);
        std::printf(" (%6.3f, %6.3f)  (%6.3f, %6.3f) type = %d\n", t.x1, t.y1, t.x2, t.y2,
                    t.pType);
    }
    std::printf("\n\n");
}
