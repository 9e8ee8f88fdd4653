#include "tile/TileFileChecks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "base/Assertion.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

namespace tile_file {
namespace {

// Trials in progress: a step taken inside one is not tried again.
int g_trials = 0;
struct InTrial {
    InTrial() { g_trials++; }
    ~InTrial() { g_trials--; }
};

std::string describe(const tv::AssertionFailure& f) {
    return std::string("\"") + f.expression + "\" in " + f.source + " line " +
           std::to_string(f.line);
}

// The tiles the trials run on.  A trial runs on a tile of the original's
// type as a new tile of that type would be, with the original's key tile
// copied in.  Making a new object for each trial (some 300 KB, zeroed, and
// mapped afresh by the allocator at that size) took most of the time a
// long history took to read and an edit step to check; so for each type
// tried, one fresh tile as its constructor left it and one scratch tile are
// kept, and the scratch tile is set back to the fresh one for every trial.
class KeptTiles {
public:
    // The fresh tile of the type; null when the code makes no tile.
    const CHeeschBase* fresh(int code) {
        Kept* k = keep(code);
        return k ? k->fresh.get() : nullptr;
    }

    // The scratch tile of the type, set back to the fresh one; null while
    // it is in use (a trial inside a trial) and when the code makes no tile.
    CHeeschBase* take(int code) {
        Kept* k = keep(code);
        if (!k || k->inUse) return nullptr;
        k->scratch->resetTo(*k->fresh);
        k->inUse = true;
        return k->scratch.get();
    }

    void giveBack(int code) {
        const auto it = m_kept.find(code);
        if (it != m_kept.end()) it->second.inUse = false;
    }

private:
    struct Kept {
        std::unique_ptr<CHeeschBase> fresh;
        std::unique_ptr<CHeeschBase> scratch;
        bool inUse = false;
    };

    Kept* keep(int code) {
        const auto it = m_kept.find(code);
        if (it != m_kept.end()) return &it->second;
        Kept k;
        k.fresh.reset(createHeeschTile(code));
        if (k.fresh) k.scratch.reset(createHeeschTile(code));
        if (!k.scratch) return nullptr;
        return &(m_kept[code] = std::move(k));
    }

    std::map<int, Kept> m_kept;
};

KeptTiles g_kept;

// A copy of everything the derivation and the edit stack read, with the
// tasks borrowed (snapshots included): release() must run before it dies.
// It is the kept scratch tile, or a tile of its own inside another trial.
class TrialCopy {
public:
    explicit TrialCopy(CHeeschBase& tile)
        : m_code(tile.getTileType()), m_tile(g_kept.take(m_code)) {
        if (m_tile) {
            m_kept = true;
            tile.copyKeyTileTo(*m_tile);
        } else {
            m_owned.reset(tile.cloneTile());
            m_tile = m_owned.get();
        }
        if (!m_tile) return;
        CHeeschBase& c = *m_tile;
        c.m_mainGlideAxisDirection = tile.m_mainGlideAxisDirection;
        c.m_bClockwiseWinding = tile.m_bClockwiseWinding;
        c.m_bEdge1Flag = tile.m_bEdge1Flag;
        c.m_bUseMirrorForTexture = tile.m_bUseMirrorForTexture;
        c.m_numberColors = tile.m_numberColors;
        c.m_selectedEdge = tile.m_selectedEdge;
        c.m_selectedPoint = tile.m_selectedPoint;
        c.m_bSplitMode = tile.m_bSplitMode;
        c.m_splitVertex = tile.m_splitVertex;
        // The vertex rules keep a settled vertex where it was, so the copy
        // derives to the very tile the original derived to.
        for (int i = 0; i < MAX_TILE_EDGES; i++) c.m_settledVertices[i] = tile.m_settledVertices[i];
        c.m_bVerticesSettled = tile.m_bVerticesSettled;
        c.m_bGeometryChanged = 1;
    }
    ~TrialCopy() {
        release();
        if (m_kept) g_kept.giveBack(m_code);
    }
    TrialCopy(const TrialCopy&) = delete;
    TrialCopy& operator=(const TrialCopy&) = delete;
    CHeeschBase* get() const { return m_tile; }

    void borrowTasks(const CHeeschBase& tile) {
        for (int i = 0; i < kEditStackSize; i++) m_tile->m_editStack[i] = tile.m_editStack[i];
        m_tile->m_editUndoTop = tile.m_editUndoTop;
        m_tile->m_editRedoTop = tile.m_editRedoTop;
        m_borrowed = true;
    }

private:
    void release() {
        if (!m_tile || !m_borrowed) return;
        m_tile->finishUndoAnimation();
        for (int i = 0; i < kEditStackSize; i++) m_tile->m_editStack[i].snapshot = nullptr;
        m_tile->m_editUndoTop = 0;
        m_tile->m_editRedoTop = 0;
        m_borrowed = false;
    }

    const int m_code;
    CHeeschBase* m_tile = nullptr;
    std::unique_ptr<CHeeschBase> m_owned;
    bool m_kept = false;
    bool m_borrowed = false;
};

// Every point of the key tile's edges is a finite number: points far out
// can derive to infinities or NaN, which no file can hold.
bool keyTileIsFinite(const CHeeschBase& tile) {
    const CTileGeometry& t = tile.m_masterTile;
    const int edges = t.numberEdges < 0 ? 0 : std::min(t.numberEdges, MAX_TILE_EDGES);
    for (int e = 0; e < edges; e++) {
        const int count = std::max(0, std::min(t.edgePointCount[e], MAX_POINTS));
        for (int j = 0; j < count; j++)
            if (!std::isfinite(t.edges[e][j].h) || !std::isfinite(t.edges[e][j].v)) return false;
    }
    return true;
}

// Whether the trial so far is sound: no check tripped, a shape left.
bool sound(const tv::CountedChecks& checks, const CHeeschBase& tile) {
    return checks.failures() == 0 && keyTileIsFinite(tile);
}

std::string failureText(const tv::CountedChecks& checks) {
    return checks.failures() != 0 ? describe(checks.first()) : "points that are not numbers";
}

// An edge point drag ends where it put its point, and is undone from
// there; undoing the tasks after it brings the point back up to the
// rounding of the undone arithmetic and of the file's decimals.
const float kDragEndTolerance = 1e-5f;
const int kDragEdgePointTask = 2;

// Whether the task the next undo takes, when it is an edge point drag,
// finds its point where the drag left it.  A history that says otherwise
// would put the point somewhere else on a redo than it was.
bool nextUndoStartsWhereItEnded(const CHeeschBase& tile, std::string& why) {
    const int top = tile.m_editUndoTop;
    if (top < 1 || top > kEditStackSize) return true;
    const CEditTask& t = tile.m_editStack[top - 1];
    const CTileGeometry& g = tile.m_masterTile;
    if (t.desc != kDragEdgePointTask || t.edge < 0 || t.edge >= std::min(g.numberEdges, MAX_TILE_EDGES) ||
        t.pointNum < 0 || t.pointNum >= std::min(g.edgePointCount[t.edge], MAX_POINTS))
        return true;
    const TilePoint now = g.edges[t.edge][t.pointNum];
    if (std::fabs(now.h - t.x2) <= kDragEndTolerance && std::fabs(now.v - t.y2) <= kDragEndTolerance)
        return true;
    why = "edit task " + std::to_string(top - 1) +
          " (an edge point drag) does not end where its point is";
    return false;
}

// One step of the walk as the program takes it: the task, its animation
// to the end, and the derivation the next picture makes.
bool step(CHeeschBase& tile, bool undo, bool immediate) {
    const bool moved = undo ? tile.undoEditTask(immediate) : tile.redoEditTask(immediate);
    tile.finishUndoAnimation();
    tile.updateTile();
    return moved;
}

}  // namespace

bool edgeRelationFitsType(const CTileGeometry& typeTile, int edge, int edgeType, int partner,
                          std::string& why) {
    if (edge < 0 || edge >= typeTile.numberEdges) {
        why = "edge " + std::to_string(edge) + " is not an edge of the type";
        return false;
    }
    if (edgeType != typeTile.edgeType[edge]) {
        why = "edge " + std::to_string(edge) + " has edge type " + std::to_string(edgeType) +
              ", its tile type has " + std::to_string(typeTile.edgeType[edge]);
        return false;
    }
    if (partner != typeTile.associatedEdge[edge]) {
        why = "edge " + std::to_string(edge) + " has partner edge " + std::to_string(partner) +
              ", its tile type has " + std::to_string(typeTile.associatedEdge[edge]);
        return false;
    }
    return true;
}

bool pointTypeFitsPlace(int index, int pointType, std::string& why) {
    const bool fits = index == 0 ? pointType >= kVertexPoint && pointType <= k6FoldCentrePoint
                                 : pointType == kCornerPoint || pointType == kSmoothPoint ||
                                       pointType == kFixedPoint;
    if (!fits)
        why = "point type " + std::to_string(pointType) + " cannot stand at point " +
              std::to_string(index) + " of an edge";
    return fits;
}

bool glideAxisFitsType(int axis, int typeAxis) {
    if (axis == kNoGlideAxis) return typeAxis == kNoGlideAxis;
    return axis >= kXEqsZeroGlide && axis <= kXEqsNegYGlide;
}

int typeGlideAxis(int code) {
    const CHeeschBase* fresh = g_kept.fresh(code);
    if (fresh) return fresh->m_mainGlideAxisDirection;
    const std::unique_ptr<CHeeschBase> made(createHeeschTile(code));
    return made ? made->m_mainGlideAxisDirection : kNoGlideAxis;
}

bool tileDerivesCleanly(CHeeschBase& tile, std::string& why) {
    return workIsSound(tile, [](CHeeschBase&) {}, why);
}

bool workIsSound(CHeeschBase& tile, const std::function<void(CHeeschBase&)>& work,
                 std::string& why) {
    InTrial trial;
    TrialCopy copy(tile);
    if (!copy.get()) {
        why = "the tile type cannot be made";
        return false;
    }
    tv::CountedChecks checks;
    CHeeschBase& c = *copy.get();
    c.updateTile();
    if (sound(checks, c)) {
        work(c);
        c.m_bGeometryChanged = 1;
        c.updateTile();
    }
    if (sound(checks, c)) return true;
    why = "its points do not fit its type (" + failureText(checks) + ")";
    return false;
}

bool editHistoryWalks(CHeeschBase& tile, std::string& why) {
    if (tile.m_editRedoTop <= 0) return true;
    InTrial trial;
    const int undoTop = tile.m_editUndoTop;
    const int redoTop = tile.m_editRedoTop;
    // From where the file stands: down to the first task, up to the last
    // and back, so that every task goes both ways; once at once and once
    // animated, each on its own copy of the tile as read.
    for (const bool immediate : {true, false}) {
        TrialCopy copy(tile);
        if (!copy.get()) {
            why = "the tile type cannot be made";
            return false;
        }
        copy.borrowTasks(tile);
        CHeeschBase& c = *copy.get();
        tv::CountedChecks checks;
        c.updateTile();
        // Steps that would leave points that are not numbers are passed
        // over when they are taken (editStepIsSound); here only a tripped
        // check refuses the history.
        for (int i = 0; i < undoTop && checks.failures() == 0; i++) {
            if (immediate && !nextUndoStartsWhereItEnded(c, why)) return false;
            step(c, true, immediate);
        }
        for (int i = 0; i < redoTop && checks.failures() == 0; i++) step(c, false, immediate);
        for (int i = undoTop; i < redoTop && checks.failures() == 0; i++) step(c, true, immediate);
        if (checks.failures() != 0) {
            why = "a task of its edit history cannot be " +
                  std::string(immediate ? "undone or redone" : "undone or redone as an animation") +
                  " on the tile (" + describe(checks.first()) + ")";
            return false;
        }
    }
    return true;
}

bool editStepIsSound(CHeeschBase& tile, bool undo) {
    if (g_trials > 0) return true;
    if (undo ? tile.m_editUndoTop < 1 : tile.m_editUndoTop >= tile.m_editRedoTop) return true;
    InTrial trial;
    for (const bool immediate : {true, false}) {
        TrialCopy copy(tile);
        if (!copy.get()) return true;  // nothing to try on; the step goes ahead
        copy.borrowTasks(tile);
        CHeeschBase& c = *copy.get();
        tv::CountedChecks checks;
        if (c.m_bGeometryChanged) c.updateTile();
        step(c, undo, immediate);
        if (!sound(checks, c)) return false;
    }
    return true;
}

}  // namespace tile_file
