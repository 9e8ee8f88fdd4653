// The edit history inside the tile record.  Only the undoable tasks are
// written; after reading, the stack can be undone back to its first task
// and has nothing to redo.
#include "tile/heesch_stack_file.h"

#include <cmath>
#include <memory>
#include <string>

#include "tile/CRecordReader.h"
#include "base/CScopedCLocale.h"
#include "tile/TileFileChecks.h"
#include "tile/heesch_base.h"

namespace {
const int kLastTaskCode = 9;
const int kRotateTask = 6;
const int kFlipTask = 7;
const int kRegularPolygonTask = 8;
const int kScaleTask = 9;

bool hasArrays(const CTileSnapshot* s) {
    return s && s->points && s->types;
}

int clampTop(int top) {
    if (top < 0) return 0;
    return top < kEditStackSize ? top : kEditStackSize;
}

// Frees every snapshot the stack holds and empties it.
void emptyStack(CHeeschBase& tile) {
    int top = tile.m_editRedoTop > tile.m_editUndoTop ? tile.m_editRedoTop : tile.m_editUndoTop;
    top = clampTop(top);
    for (int i = 0; i < top; i++) {
        delete tile.m_editStack[i].snapshot;
        tile.m_editStack[i].snapshot = nullptr;
    }
    tile.m_editUndoTop = 0;
    tile.m_editRedoTop = 0;
}

std::string taskField(int i, const char* field) {
    return "edit task " + std::to_string(i) + " " + field;
}

// The edge and point a task names must be usable as indexes by whatever
// undoes or redoes it: tasks on a point name a real slot, the others name
// slot -1 (nothing) or a slot; a rotation keeps its angle in the point.
bool checkTaskTarget(CRecordReader& in, int i, int desc, int edge, int point) {
    const bool onPoint = desc == 0 || desc == 1 || desc == 2 || desc == 4 || desc == 5;
    const int lowest = onPoint ? 0 : -1;
    if (edge < lowest || edge >= MAX_TILE_EDGES)
        return in.fail(taskField(i, "edge") + " (" + std::to_string(edge) + ") is outside " +
                       std::to_string(lowest) + ".." + std::to_string(MAX_TILE_EDGES - 1));
    if (desc != kRotateTask && (point < lowest || point >= MAX_POINTS))
        return in.fail(taskField(i, "point") + " (" + std::to_string(point) + ") is outside " +
                       std::to_string(lowest) + ".." + std::to_string(MAX_POINTS - 1));
    return true;
}
// What undoing and redoing the task needs besides its target: a turn or a
// flip restores the glide axis it keeps, which must be one the type can
// have, and a reset to a regular polygon keeps the shape it replaced,
// without which it cannot be undone.
bool checkTaskNeeds(CRecordReader& in, int typeAxis, int i, int desc, int glide,
                    const CTileSnapshot* snapshot, float scaleFactor) {
    const bool restoresAxis = desc == kRotateTask || desc == kFlipTask;
    if (restoresAxis && !tile_file::glideAxisFitsType(glide, typeAxis))
        return in.fail(taskField(i, "glide axis") + " (" + std::to_string(glide) +
                       ") does not fit the tile type");
    if (desc == kRegularPolygonTask && !hasArrays(snapshot))
        return in.fail("edit task " + std::to_string(i) +
                       " (reset to a regular polygon) keeps no shape to undo to");
    // A scale is undone from its snapshot and redone by its factor.
    if (desc == kScaleTask &&
        (!snapshot || !(scaleFactor > 0) || !std::isfinite(scaleFactor)))
        return in.fail(taskField(i, "scale") + " has no snapshot or no positive factor");
    return true;
}
}  // namespace

void writeTileSnapshot(FILE* file, const CTileSnapshot& s) {
    int total = 0;
    for (int e = 0; e < MAX_TILE_EDGES; e++) {
        std::fprintf(file, "%d ", s.counts[e]);
        if (s.counts[e] > 0) total += s.counts[e];
    }
    std::fprintf(file, "/\n");
    if (!hasArrays(&s)) return;
    for (int k = 0; k < total; k++)
        std::fprintf(file, "%.9f %.9f %d \n", s.points[k].h, s.points[k].v, s.types[k]);
}

CTileSnapshot* readTileSnapshot(CRecordReader& in) {
    std::unique_ptr<CTileSnapshot> s(new CTileSnapshot);
    int total = 0;
    for (int e = 0; e < MAX_TILE_EDGES; e++) {
        if (!in.readInt(s->counts[e], 0, MAX_POINTS, "snapshot point count")) return nullptr;
        total += s->counts[e];
    }
    in.skipLine();
    s->points = new TilePoint[total > 0 ? total : 1];
    s->types = new uint8_t[total > 0 ? total : 1];
    // Each slot's points are its edge's from the vertex on, so their kinds
    // follow the rule of a key tile's edge.
    std::string why;
    for (int e = 0, k = 0; e < MAX_TILE_EDGES; e++) {
        for (int j = 0; j < s->counts[e]; j++, k++) {
            int type = 0;
            if (!in.readFloat(s->points[k].h, "snapshot point") ||
                !in.readFloat(s->points[k].v, "snapshot point") ||
                !in.readInt(type, 0, kSplinePoint, "snapshot point type"))
                return nullptr;
            if (!tile_file::pointTypeFitsPlace(j, type, why)) {
                in.fail("snapshot edge " + std::to_string(e) + ": " + why);
                return nullptr;
            }
            s->types[k] = (uint8_t)type;
        }
    }
    // The last point's line end, so that a comment line after the section
    // is found where it begins.
    in.finishLine();
    return s.release();
}

void CHeeschBase::writeEditStack(FILE* file, int /*version*/, int oldestLeftOut) {
    if (!file) return;
    CScopedCLocale cLocale;
    const int top = clampTop(m_editUndoTop);
    // The tasks are edits of the tile before them: any newest ones undo
    // from the tile as it is.
    const int from = oldestLeftOut < 0 ? 0 : oldestLeftOut > top ? top : oldestLeftOut;
    std::fprintf(file, "%d //redo top\n", top - from);
    std::fprintf(file, "%d //undo top\n", top - from);
    for (int i = from; i < top; i++) {
        const CEditTask& t = m_editStack[i];
        std::fprintf(file, "%d %d %d %d %d /%d\n", t.desc, t.edge, t.pointNum, t.mGldir, t.pType,
                     i - from);
        std::fprintf(file, "%.8f %.8f %.8f %.8f\n", t.x1, t.y1, t.x2, t.y2);
        // A snapshot whose arrays could not be made holds nothing to restore.
        if (hasArrays(t.snapshot)) {
            std::fprintf(file, "1 /\n");
            writeTileSnapshot(file, *t.snapshot);
        } else {
            std::fprintf(file, "0 /\n");
        }
    }
}

bool readEditStackSection(CHeeschBase& tile, CRecordReader& in, int /*version*/) {
    emptyStack(tile);
    int redoTop = 0, undoTop = 0;
    in.readInt(redoTop, 0, kEditStackSize, "edit history length");
    in.skipLine();
    in.readInt(undoTop, 0, redoTop, "edit history undo count");
    in.skipLine();
    if (in.failed()) return false;

    // The glide axis the type itself has (the tile's own may have been
    // read from the file already).
    const int typeAxis = redoTop > 0 ? tile_file::typeGlideAxis(tile.getTileType()) : kNoGlideAxis;
    int read = 0;
    for (int i = 0; i < redoTop; i++) {
        CEditTask t{};
        int desc = 0, edge = 0, point = 0, glide = 0, type = 0, flag = 0;
        in.readInt(desc, 0, kLastTaskCode, "edit task code");
        in.readInt(edge, INT32_MIN, INT32_MAX, "edit task edge");
        in.readInt(point, INT32_MIN, INT32_MAX, "edit task point");
        in.readInt(glide, kNoGlideAxis, kXEqsNegYGlide, "edit task glide axis");
        in.readInt(type, 0, kSplinePoint, "edit task point type");
        in.skipLine();
        if (in.failed() || !checkTaskTarget(in, i, desc, edge, point)) break;
        float pos[4];
        in.readFloats(pos, 4, "edit task position");
        in.skipLine();
        in.readInt(flag, INT32_MIN, INT32_MAX, "edit task snapshot flag");
        in.skipLine();
        if (in.failed()) break;
        if (flag != 0) {
            t.snapshot = readTileSnapshot(in);
            if (!t.snapshot) break;
        }
        if (!checkTaskNeeds(in, typeAxis, i, desc, glide, t.snapshot, pos[2])) {
            delete t.snapshot;
            break;
        }
        t.desc = desc;
        t.edge = edge;
        t.pointNum = point;
        t.mGldir = (int8_t)glide;
        t.pType = (uint8_t)type;
        t.x1 = pos[0];
        t.y1 = pos[1];
        t.x2 = pos[2];
        t.y2 = pos[3];
        tile.m_editStack[i] = t;
        read = i + 1;
        // Keep the tops covering what is held, so that a failure below
        // frees it.
        tile.m_editRedoTop = read;
    }
    if (in.failed()) {
        emptyStack(tile);
        return false;
    }
    tile.m_editRedoTop = redoTop;
    tile.m_editUndoTop = undoTop;
    // Last, the whole history is tried both ways on a copy of the tile: a
    // task that would trip a check there is refused now, not at Ctrl+Z.
    std::string why;
    if (!tile_file::editHistoryWalks(tile, why)) {
        in.fail(why);
        emptyStack(tile);
        return false;
    }
    return true;
}

bool CHeeschBase::readEditStack(FILE* file, int version) {
    CScopedCLocale cLocale;
    CRecordReader in(file);
    return readEditStackSection(*this, in, version);
}
