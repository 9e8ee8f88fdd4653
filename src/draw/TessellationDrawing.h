// Drawing the tessellation of a tile: every visible copy of the key tile in
// the blocks of lattice translations around the centre block, filled from
// the cached fill list (with the art texture of its colour) and outlined
// with the tile's border, limited by a growth value.
//
// The walk visits block 0 and then up to seven rings of blocks in the block
// numbering of the tiling layout, moving the model-view matrix along the
// lattice vectors; copy c > 0 of a block is drawn under its copy matrix.  It
// stops before a ring once every copy numbered by computeVisibleTiles (or
// resetToSingleTile) was counted, so the caller numbers the visible copies
// for its view first.
//
// Copies are filled from the cached fill list and outlined through the
// tile's drawing outline (TileFill.h, DrawingOutline.h): on the screen the
// same as the display outline, at a fraction of the points.
//
// Growth g: -1 draws every visible copy; otherwise only the copies whose
// growth order (CHeeschBase::getSpiralOrder) is at most g.
#pragma once

#include "geometry/TilePoint.h"

class CHeeschBase;
class CDrawnShape;
class CopyPictures;

// The tile's art textures, one per tile colour.
const int kMaxArtTextures = 6;

// Called under each drawn copy's matrix.
typedef void (*TessellationCopyFunction)(CHeeschBase* tile, int block, int copy, void* userData);

// Draws the tessellation.  textured: each copy's fill is textured with
// textures[k], k the copy's colour index (m_copyColor) with useCopyColours,
// else 0; the texture environment is the caller's.  Not textured: no fill,
// and the block, copy and growth numbers of every copy are written over it.
// wireframe: the fill's triangles as lines in the current colour.  Every
// copy is outlined with the tile's border thickness and colour (a negative
// thickness outlines the copies of block 0 only).  drawMarkers: afterwards
// the key tile's edges in their colours and its point markers (the display
// copy's points when showSplinePoints is on), at the size hit_tolerance.
// pencilStyle is handed to the pencil-trace pictures of a tile in
// pencil-trace state.
void drawTessellation(CHeeschBase* tile, bool textured, bool wireframe, float growth,
                      const unsigned int textures[], bool useCopyColours, bool drawMarkers,
                      int pencilStyle);
// Only the textured fills drawTessellation draws (no outline, wireframe,
// numbers or growth move), copy by copy in its order: for a caller that
// lays every outline over all fills afterwards, as drawTessellation's own
// outlines would then be covered by those laid over them.
void drawTessellationFills(CHeeschBase* tile, float growth, const unsigned int textures[],
                           bool useCopyColours);

// drawTessellation textured, without wireframe, in the copies' colours when
// useCopyColours, for a screen whose frames must keep up with edits of
// detailed tiles: the copies are laid from pictures of the key tile drawn at
// the screen's scale (CopyPictures.h), each within a pixel along its edges
// of the copy drawn, and drawn again only when what they show changed.  Where
// pictures cannot be used the copies are drawn as drawTessellation draws
// them.
void drawTessellationFromPictures(CHeeschBase* tile, float growth, const unsigned int textures[],
                                  bool useCopyColours, bool drawMarkers);
// The same laid from the given pictures rather than the design screen's:
// each screen keeps its own, so that the pictures of one never stand in for
// another's.
void drawTessellationFromPictures(CHeeschBase* tile, float growth, const unsigned int textures[],
                                  bool useCopyColours, bool drawMarkers, CopyPictures& pictures);

// The same walk without drawing: f runs under the matrix of every copy the
// walk draws.  In block 0 the growth test alone decides.
void drawTessellationWithCallback(CHeeschBase* tile, float growth, TessellationCopyFunction f,
                                  void* userData);

// The paint tool in every copy (raster tools included).
void drawToolInAllCopies(CHeeschBase* tile, float growth, CDrawnShape* tool);
// Every copy's edges in their edge colours over a white outline.
void drawTessellationColoredEdges(CHeeschBase* tile, float growth);
// The pencil trace in every copy, in three walks: the edges drawn so far
// (with the partner edges growing in step), with extraPass the isometry
// indicators to the partner points, then the hands.  pencilStyle nonzero
// draws in the edge colours, else in the tile's border colour and width;
// twoColours shows the edges not yet traced in their colours.
void drawTessellationPencilTrace(CHeeschBase* tile, float growth, int pencilStyle, bool extraPass,
                                 bool twoColours);
// The vertex polygon of every copy (drawVertexPolygonFraction with t):
// dashed 0xCCCC at width 2, or solid at width 3; black or in edge colours.
// Line smoothing is off while it draws.
void drawTessellationPolyGrid(CHeeschBase* tile, float growth, bool edgeColours, bool dashed,
                              float t);

// The same grid with every copy's vertex polygon in one run of lines, each
// moved as drawTessellationFromPictures lays its copy over it (so that every
// copy covers its grid as it does when both are drawn).
void drawTessellationPolyGridFromPictures(CHeeschBase* tile, float growth, bool edgeColours,
                                          bool dashed, float t);

// Index of the vertex V of the copy's record for which V + offset lies
// farthest from c; the first of equal ones, so 0 when all are equal.
int findFarthestVertex(const TilePoint& c, CHeeschBase* tile, int copy, const TilePoint& offset);

// The copy of the next growth order moving into place: copy a (at block
// offset offsetA) carried the fraction t of the way along the isometry
// that maps it onto copy b (at offsetB), found from three of their
// vertices.  A reflection or glide turns it over in space about the mirror
// line, a rotation turns it about its centre, a translation slides it.
// It shows copy a's texture until it lands (t = 1; a glide from t = 0.5,
// once turned over), then copy b's; no fill without a fill list or in the
// pencil-trace state.  With showMoveSymbols the isometry's symbol is drawn
// over it, and with showRotationFigure a turn also shows the n-fold figure
// at its centre.  The model-view matrix is left as it was.
void drawIsometryMovedTile(CHeeschBase* tile, int a, int b, const TilePoint& offsetA,
                           const TilePoint& offsetB, float t, unsigned int fillList,
                           const unsigned int textures[], bool useCopyColours, int pencilStyle);

// The copies the tessellation drawing moves at a growth value: copy A of
// order floor(g), copy B of order floor(g) + 1, the block offsets at which
// the walk met them and t = g - floor(g).  A copy not met keeps -1.
struct GrowthMove {
    int copyA = -1;
    int copyB = -1;
    TilePoint offsetA{0, 0};
    TilePoint offsetB{0, 0};
    float t = 0;
};
// The walk of drawTessellation without drawing; true when both were met.
bool findGrowthMove(CHeeschBase* tile, float growth, GrowthMove& out);

// The n-fold figure of a turn by n degrees about (x, y) (360 / |n| blades),
// growing in as t starts and shrinking away after t = 0.9; nothing for a
// turn of 0 or of more than 360 degrees.
void drawNFoldRotationMark(float x, float y, int n, float t, const float colour1[3],
                           const float colour2[3]);
// How far from (x, y) that figure reaches (0 when it draws nothing).
float nFoldRotationMarkReach(int n, float t);
// The same with the inner and outer radius given (no shrinking at the end).
void drawNFoldRotationMarkSized(float x, float y, int n, float t, const float colour1[3],
                                const float colour2[3], float w, float h);
