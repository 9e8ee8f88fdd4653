// How a Heesch type is read off a tile: the label of every edge (T, C, C3,
// G1, ...) in a box beside it, the walk over the edge pairs that moves each
// edge onto its partner by the isometry relating them, the sentence that
// explains the current pair, the walk that collects the labels into the
// type name, and the small captions of the screens (the tile's title, a
// button's caption, the symbol of a rotation centre).
//
// Positions are world units (y grows downward on the screen); u below is
// view_cm_scale.  Edge data come from the key tile unless a record is
// given.  Every drawing leaves the colour black, the line width 1 and
// stipple off.
#pragma once

#include <string>

#include "geometry/TilePoint.h"
#include "geometry/TileGeometry.h"

class CHeeschBase;
struct CTileGeometry;

// The record's vertex polygon as a white loop of width 4, then each chord
// V(i)-V(i+1) dashed (0x0FFF) at width 3 in edge i's colour.
void drawEdgeChords(CHeeschBase* tile, const CTileGeometry& record);
// A regular n-gon of radius r about (x, y) from startAngle (degrees) in steps
// of 360 / n, filled white and/or outlined black.
void drawLabelSquare(float x, float y, float r, int n, bool filled, float startAngle,
                     bool outlined);
// The label of edge `edge` of the key tile, one u off the middle of its
// chord (on the same side for every edge): with the box, a white square of
// radius u outlined black; with the text, the label in the edge colour.
// The text position goes to textPosition (may be null).
void drawEdgeLabel(CHeeschBase* tile, int edge, TilePoint* textPosition, bool withBox,
                   bool withText);
// The labels in the order of the type name: label i belongs to edge
// (i + the tile's label offset) mod numberEdges; every box is drawn, the
// text only from label `count` on.  positions (room for MAX_TILE_EDGES)
// receives the text positions in the same order.
void drawEdgeLabels(CHeeschBase* tile, TilePoint positions[], int count);

// The label-collecting walk at progress p (0..1): the labels travel one by
// one from their boxes to the letters of the type name drawn in white at
// (x, y), a hand pointing at the moving one.
void drawCollectLabels(CHeeschBase* tile, float p, float x, float y);
// Which label of n moves at progress p, and how far (0..1) it has come:
// s = trunc(p / (1 / n)) kept below n, so a walk resting at p = 1 shows the
// last label arrived (g = 1) rather than a label past the last.
void collectLabelStep(float p, int n, int& s, float& g);

// The k-th edge (from 0) whose partner index is not below its own, or which
// is marked 6 in reflectionKind (may be null); -1 when there is no such
// edge among the record's edges.
int explainPairEdge(const CTileGeometry& record, int k, const int* reflectionKind);
// The edges a mirror type derives by reflection: kind[e] = 6 and source[e]
// the edge mirrored onto e; kind 0 and source -1 elsewhere.
void mirrorEdgePairs(CHeeschBase* tile, int kind[MAX_TILE_EDGES], int source[MAX_TILE_EDGES]);
// Pair k of the explain-labels walk of the tile's display copy: its edge e,
// the relation (the edge type, or 6 for an edge that mirrors `source`).
// False past the last pair.
bool explainPair(CHeeschBase* tile, int k, int& e, int& relation, int& source);
// The sentence that explains the pair the explain-labels walk shows
// (CHeeschBase::getExplainPairIndex); empty past the last pair and for
// edges of no isometry.
std::string getEdgeRelationText(CHeeschBase* tile);

// The isometry that carries edge e of the record onto its partner edge
// (onto `source` reversed for a mirror edge, see edgeRelationMotion):
// kind 0 translation by `vector`; 3 a turn by `degrees` (counter-clockwise
// with y up) about `point`; 1 reflection, 2 glide along the axis through
// `point` in direction `axis` (unit) by `vector`.
struct EdgeMotion {
    int kind = -1;
    TilePoint point{0, 0};
    TilePoint vector{0, 0};
    TilePoint axis{1, 0};
    float degrees = 0;
};
// The motion of edge `from` onto edge `to`: orientation-preserving moves
// (translations and turns) carry V(from) onto V(to + 1); a glide or a
// mirror carries V(from) onto V(to) when `sameDirection`, else onto
// V(to + 1).  False for edges out of the record's range.
bool edgeRelationMotion(const CTileGeometry& record, int from, int to, bool reversing,
                        bool sameDirection, EdgeMotion& out);
// The motion at fraction f as a matrix (a reflection or glide turned over
// in space is seen from above: at f = 1 it is the reflection).
void edgeMotionMatrix(const EdgeMotion& m, float f, Matrix3x3 out);
// Multiplies the motion at fraction f onto the model-view; a reflection or
// glide turns about its axis in space.
void applyEdgeMotion(const EdgeMotion& m, float f);
// The copy of the explained edge of pair relation `relation` (an edge
// type, or 6 for a mirror edge whose source is `source`) moved the
// fraction f of the way onto its partner, at width 3 in the edge colour.
void drawEdgeRelationCopy(CHeeschBase* tile, const CTileGeometry& record, int e, int relation,
                          int source, float f);

// The explain-labels picture at progress p (pair units): the chords, the
// current pair's edge, its isometry symbol and its copy on the way to the
// partner; a finished pair rests in its end position.  withLabels adds the
// labels of the pairs explained so far.
void animateEdgeRelations(CHeeschBase* tile, float p, bool withLabels);

// The tile's title centred between x0 and x1, at y0 + u/2 (below) or
// y1 - u/10, black in a white box; nothing for an empty title.
void drawTileTitle(CHeeschBase* tile, float x0, float y0, float x1, float y1, bool below);
// The text from (x + u/4, y + 0.9u) in the GLUT bitmap font, each "\n"
// moving 0.6u down.
void drawButtonCaption(const char* text, float x, float y, void* glutFont);
// The symbol of an n-fold rotation centre (n = 2..6): a light blue disc of
// radius r2 outlined black, with n half-circle arcs of radius r2 / 2 as a
// pinwheel, one every 360 / n degrees.  Other n assert and draw nothing.
void drawRotationCentres(float x, float y, int n, float r1, float r2);
