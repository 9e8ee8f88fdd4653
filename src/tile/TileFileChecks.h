// Checks of a tile read from a file against the rules of its type, shared
// by the tile record reader and the import of the earlier programs' files.
//
// A type fixes its edge relations (every edge's type and partner) and
// whether it has a glide axis; the points of a key tile have the kinds the
// editing code gives them.  A file that says otherwise would make the
// derivation of the dependent edges, or an undo, trip an internal check, so
// the readers refuse it with the reason these checks give.
#pragma once

#include <functional>
#include <string>

class CHeeschBase;
struct CTileGeometry;

namespace tile_file {

// Whether edge `edge` of a file may have this edge type and partner: the
// type's own key tile (`typeTile`, as its constructor made it) says.
bool edgeRelationFitsType(const CTileGeometry& typeTile, int edge, int edgeType, int partner,
                          std::string& why);

// Whether point `index` of an edge may be of this kind: a vertex kind for
// point 0, a corner, smooth or fixed point after it.
bool pointTypeFitsPlace(int index, int pointType, std::string& why);

// One of the four glide axes, or none (-1) for a type without a glide axis
// only (a type with one relies on it); typeAxis is the axis the type's
// constructor set.
bool glideAxisFitsType(int axis, int typeAxis);

// The main glide axis a new tile of the type has; kNoGlideAxis for a code
// that makes no tile.
int typeGlideAxis(int code);

// Whether the tile's key tile derives its dependent edges without tripping
// an internal check and with every point a finite number.  Tried on a copy:
// the tile is not changed.
bool tileDerivesCleanly(CHeeschBase& tile, std::string& why);

// Whether `work` done to the tile, then the derivation, trips no check and
// leaves finite points.  Tried on a copy: the tile is not changed.
bool workIsSound(CHeeschBase& tile, const std::function<void(CHeeschBase&)>& work,
                 std::string& why);

// Whether every task of the tile's edit history can be undone and redone,
// at once and as an animation, without tripping an internal check.  Tried
// on a copy that borrows the tasks: the tile is not changed.
bool editHistoryWalks(CHeeschBase& tile, std::string& why);

// Whether the next undo (or redo) of the tile's edit stack, at once or as
// an animation, carries out without tripping a check and leaves finite
// points.  Tried on a copy of
// the tile; the edit stack passes over a step that would not.  Inside the
// trials above (and its own) it answers true at once, so that they see the
// failures themselves.
bool editStepIsSound(CHeeschBase& tile, bool undo);

}  // namespace tile_file
