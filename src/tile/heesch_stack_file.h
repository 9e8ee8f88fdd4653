// The edit history section of the tile record: the undoable tasks of a
// tile's edit stack with their snapshots.
#pragma once

#include <cstdio>

class CHeeschBase;
class CRecordReader;
struct CTileSnapshot;

// A snapshot as its counts line and one line per stored point; the snapshot
// must have its arrays.
void writeTileSnapshot(FILE* file, const CTileSnapshot& snapshot);
// A new snapshot from the counts line and its points, or null (the reason
// kept in `in`) on a malformed or cut-short snapshot.  Each slot holds
// 0..MAX_POINTS points (a slot with none restores nothing).
CTileSnapshot* readTileSnapshot(CRecordReader& in);

// Reads the section into tile's edit stack, which is emptied first; on a
// failure the stack is left empty and the reason kept in `in`.
bool readEditStackSection(CHeeschBase& tile, CRecordReader& in, int version);
