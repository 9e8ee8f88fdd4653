// The walk over every copy the tessellation shows, and what the exporters
// build on it: the copies' edges gathered into one edge list, the paint
// tools' paths written once per copy, the edges the laser-cutter animation
// traces, the copy under a point, and the key tile's outline and copy
// matrices as text.
//
// The walk visits the copies CHeeschBase::tessellate visits, in the same
// order (block 0 first, then ring by ring while copies remain to be
// shown), and hands each visitor the copy's matrix without any base matrix
// and the block's lattice offset.  A tile it cannot walk (more copies per
// block than the copy tables hold, or a zero lattice vector, which would
// lay every block onto block 0) is reported through the assertion handler
// and nothing is visited.
#pragma once

#include <cstdio>

#include "geometry/TilePoint.h"

class CEdgeLists;
class CHeeschBase;
class CToolStack;
struct CTileGeometry;

// Called once per shown copy.  copyMatrix places the copy: the block's
// translation by (offsetX, offsetY) times the copy's own transform.
typedef void (*CopyVisitor)(CHeeschBase* tile, const CTileGeometry* tileGeometry,
                            const Matrix3x3 copyMatrix, int block, int copy, float offsetX,
                            float offsetY, void* userData);

// Visits every copy whose shown number is 0 or more; tileGeometry is passed
// through untouched.  False, nothing visited, when the tile cannot be
// walked (see above).
bool visitTessellationCopies(CHeeschBase* tile, const CTileGeometry* tileGeometry,
                             CopyVisitor visitor, void* userData);

// The visitor of gatherTessellationEdges: the tile geometry's edges through
// the copy matrix, added to the CEdgeLists given as user data.
void addCopyTileEdges(CHeeschBase* tile, const CTileGeometry* tileGeometry,
                      const Matrix3x3 copyMatrix, int block, int copy, float offsetX, float offsetY,
                      void* userData);

// A new list (the caller deletes it) of every shown copy's edges of the
// tile geometry (the key tile's record when null), shared edges once.
CEdgeLists* gatherTessellationEdges(CHeeschBase* tile, const CTileGeometry* tileGeometry);

// What writeCopyToolPathsSvg and addCopyToolPathEdges read from the user
// data.  The colour texts keep at most 15 characters.
struct ToolPathsData {
    Matrix3x3 baseMatrix;
    CToolStack* tools;
    FILE* file;
    char colour[16];
    char alternateColour[16];
    float width;
    CEdgeLists* edges;
};

// Every tool of the stack, in order, through base x copy matrix (the copy
// matrix acts first).  Interior-trace tools get "#ff00ff" as their
// alternate colour, every other tool the given one.
void writeCopyToolPathsSvg(CHeeschBase* tile, const CTileGeometry* tileGeometry,
                           const Matrix3x3 copyMatrix, int block, int copy, float offsetX,
                           float offsetY, void* userData);
// The tools' paths once per shown copy, or once through the base matrix
// alone with keyTileOnly.  Nothing without a tool stack.
void writeToolPathsSvg(CHeeschBase* tile, const CTileGeometry* tileGeometry, CToolStack* tools,
                       const Matrix3x3 baseMatrix, FILE* file, const char* colour,
                       const char* alternateColour, float width, bool keyTileOnly);

// Every vector tool of the stack added to the user data's edge list through
// copy x base matrix (the base matrix acts first, in the key tile's own
// coordinates), red with blue as the alternate colour.
void addCopyToolPathEdges(CHeeschBase* tile, const CTileGeometry* tileGeometry,
                          const Matrix3x3 copyMatrix, int block, int copy, float offsetX,
                          float offsetY, void* userData);

// A new list (the caller deletes it) for the laser-cutter animation: the
// art of every shown copy (width 1), then the tile geometry's edges in blue
// (width 2), then, for a type with mirror lines, the art again reflected in
// the first mirror line.
CEdgeLists* gatherLaserAnimationEdges(CHeeschBase* tile, const CTileGeometry* tileGeometry,
                                      CToolStack* tools);

// The first copy, in block and copy order over block 0 and the five rings
// around it (121 blocks, whether shown or not), whose vertex polygon holds
// (x, y), boundary included.  False when none does.
bool findCopyAtPoint(CHeeschBase* tile, float x, float y, int* outBlock, int* outCopy);

// Whether (x, y) lies inside or on the boundary of the convex polygon of
// `count` points, given in either orientation.
bool pointInConvexPolygon(const TilePoint* points, int count, float x, float y);

// The key tile's point count, every point of every edge as " x  1 - y"
// (y turned downwards) and the first point again.
void writeTileOutlineText(FILE* file, CHeeschBase* tile);
// An empty line, the copy count and each copy's matrix in y-down
// coordinates (F C F with F the flip y -> 1 - y), three rows of three
// entries, entries below 1e-6 in size written as 0, an empty line after
// each matrix.
void writeCopyMatricesText(FILE* file, CHeeschBase* tile);

// Asks for a text file and writes the outline and the copy matrices into
// it whole (a failed write says so in a message box and leaves an old file
// as it was).  1 when written.
int exportTileOutlineText(CHeeschBase* tile);
