// Tile fills.
//
// The inside of a tile outline is compiled once into an OpenGL display list
// (GLU tessellation, or a constrained triangulation when `useGluTessellator`
// is off) and that list is then called once per visible copy of the tile.
// Every compiled vertex carries the texture coordinate (x, 1 - y), so a
// texture bound by the caller covers the unit square of the design view.
//
// The cached fill of the current tile lives in `tileFillList`.  It is built
// from the tile's drawing outline (DrawingOutline.h): the display outline
// without the points that lie within a quarter pixel of the rest at the
// closest zoom, which fills the same pixels at a fraction of the cost for
// every copy.  The outline is made again with every edit, the list only when
// asked for: the copy pictures fill a tile of one colour through the stencil
// and so spare a drag its triangulation.  With the GLU builder its
// triangles are the mesh of FillMesh.h (the same pixels again, in triangles
// a software renderer fills faster) where the triangulation takes the
// outline, GLU's otherwise.  Its name belongs to the builder that compiles
// into it (the one GLU tessellator kept for the whole run), so forgetting the
// fill sets the id to 0 and never frees the name: a freed name could be
// handed to another owner by glGenLists while the builder keeps compiling
// into it.
#pragma once

#include <vector>

#include "geometry/TilePoint.h"

struct CTileGeometry;
class CHeeschBase;

// Fills are built by the GLU tessellator (on, the default) or by a
// triangulation.  Never changed while the program runs; tests switch it.
extern bool useGluTessellator;

// The cached fill list of the current tile's display copy; 0 when no valid
// fill is cached.
extern unsigned int tileFillList;

// Compiles the fill of the whole record (every point of every edge) into the
// shared fill list of the active builder and returns its id; 0 when no list
// could be made or the triangulation refused the outline ("An exception
// occurred. <reason>" on standard output).  The list is the one the cache
// uses: calling this replaces what `tileFillList` shows.
unsigned int makeTileFillList(const CTileGeometry& record);

// When the tile's key tile changed since its last update: re-derives the
// tile (CHeeschBase::updateTile) and forgets the cached fill.
void refreshChangedTile(CHeeschBase* tile);

// Brings `tileFillList` up to date for drawing the tile's copies: refreshes
// a changed tile, then, when the tile says its display is dirty, when no
// list is cached, or when the cached list was built for another tile, makes
// the drawing outline of `m_displayTile` again and compiles its fill into
// the list; clears `m_bDisplayDirty`.  Returns the list (0 when none could
// be built).
unsigned int prepareTileFillList(CHeeschBase* tile);

// Brings the drawing outline up to date as prepareTileFillList does, without
// compiling its fill (the fill list is compiled when first asked for, from
// this outline); true when the drawing outline holds for the tile.
bool prepareTileDrawingOutline(CHeeschBase* tile);

// The drawing outline the cached fill list was built from (for the tile it
// was last prepared for): *points is set to the points, the count returned;
// 0 before any list was prepared.
int getTileDrawingOutline(const TilePoint** points);

// Fills the pixels inside the drawing outline, in the bound texture with
// the fill list's texture coordinates (x, 1 - y), while drawn pixels are
// being marked in the stencil (test on, every fragment setting it to 1):
// the very pixels the fill list fills, by the even-odd rule of the
// outline's points through stencil bit 2 (appendEvenOddTriangles), without
// triangulating the outline.  The pixels filled are left with stencil bit 1 set (a marked
// pixel is one whose bit 1 is set).
void fillDrawingOutlineThroughStencil();

// The indices of the fill list's triangles that hold one of the points or
// pass within `slack` of one (the tile's coordinates); false when the
// list's triangles are not kept (GLU's own), when only the whole list
// gives its pixels.
bool findTileFillTriangles(const TilePoint* points, int count, float slack,
                           std::vector<int>& triangles);
// Those triangles of the fill list as the list draws them: the list's very
// pixels and texels where they lie, at the cost of those triangles only.
void fillTileTriangles(const std::vector<int>& triangles);

// Where each edge's points begin in the drawing outline (*starts, one
// more entry after the last edge holding the count); returns the edges, 0
// before any outline was prepared.
int getTileDrawingOutlineEdges(const int** starts);

// Counts the drawing outlines made: it changes whenever the cached outline
// (and fill) is made again, for whatever tile.
unsigned long tileDrawingOutlineGeneration();

// True when the cached drawing outline (and fill, made now or when asked
// for) is that of the tile as it stands: the tile was the last one prepared
// and has not changed since.
bool tileDrawingOutlineHolds(const CHeeschBase* tile);

// The outline of one copy through that drawing outline, as drawPointOutline
// draws it in the width and colour, from a display list compiled when the
// drawing outline, the width or the colour changed (the tessellation calls
// it for every copy; the line smoothing is the caller's).  dotSize as
// drawPointOutline takes it.
void drawTileDrawingOutline(float width, const float rgb[3], float dotSize = -1);
// The part of that outline that reaches into the box (x0, y0, x1, y1 in the
// tile's coordinates): the sides that meet it and the dots inside it, each
// as drawTileDrawingOutline draws it, so that a picture is drawn again
// where the outline changed (the caller grows the box by the lines' reach
// and keeps the drawing within the part that box covers whole).
void drawTileDrawingOutlineNear(float width, const float rgb[3], float dotSize,
                                const float box[4]);
// The same through the drawing outline's points that differ by more than a
// quarter pixel at pixelsPerUnit (OutlineDetail.h), from a list compiled
// again when the scale changes too: zoomed out, a detailed tile's copies
// cost a fraction of the segments.  No coarser than the drawing outline.
void drawTileDrawingOutlineAtScale(float width, const float rgb[3], float pixelsPerUnit);

// Fills the record in the colour with the given list; with list 0 builds a
// fill just for this call and frees it again (no list is left behind and the
// cached fill is untouched).
void fillTileColored(const CTileGeometry& record, const float rgb[3], unsigned int list);
// The same in an RGBA colour with alpha blending on around it.
void fillTileBlended(const CTileGeometry& record, const float rgba[4], unsigned int list);
// The fill's triangles as red lines (polygon mode line around the call).
void fillTileWireframe(const CTileGeometry& record);
// The fill with 2D texturing on around it; the caller binds the texture.
void fillTileTextured(const CTileGeometry& record);
