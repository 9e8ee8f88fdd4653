// The "chopsticks": a point of the key tile shown with its partner point on
// the related edge (and its mirror images), each held by a hand, with the
// point's marker and the isometry mark between point and partner.  While a
// point is dragged the hands move together, showing how the edge relation
// carries every point of an edge onto its partner.
#pragma once

#include "geometry/TilePoint.h"

class CHeeschBase;

// The partner point of point `point` of edge `edge` of the key tile: its
// image by the isometry that carries the edge onto its partner edge (a C
// edge onto itself end for end).  False for a point or edge out of range
// or an edge of no isometry.
bool pointPartner(CHeeschBase* tile, int edge, int point, TilePoint& P, TilePoint& Q);

// Draws, for point `point` of edge `edge` of the key tile: with hands the
// two hands holding P and its partner Q (and one at each mirror image of
// P); with markers the point markers of size `markerSize` at P and Q; with
// rulers the isometry indicator between P and Q in the edge colour.  With
// throughCopies the same again under the matrix of every other copy of the
// block.  A point or edge out of range draws nothing.
void drawPointPartners(CHeeschBase* tile, int edge, int point, float markerSize,
                       bool throughCopies, bool markers, bool hands, bool rulers);

// The rectangle (x0, y0, x1, y1) that drawPointPartners covers without
// throughCopies and rulers, its lines' widths left out: from the very
// vertices of its markers and hands, drawn nowhere.  False when it draws
// nothing.
bool pointPartnersBounds(CHeeschBase* tile, int edge, int point, float markerSize, bool markers,
                         bool hands, float box[4]);

// The most parts pointPartnersParts measures.
const int kMostPartnerParts = 5;
// The same rectangle in parts that lie apart (P and Q may lie a tile
// apart): one about P with its marker and hand, one about Q with its
// marker and hand, and one about the hand at each mirror image of P, each
// from the very vertices drawn there.  Answers how many (0 when it draws
// nothing); together they cover all that pointPartnersBounds covers.
int pointPartnersParts(CHeeschBase* tile, int edge, int point, float markerSize, bool markers,
                       bool hands, float parts[kMostPartnerParts][4]);
// The rectangle `count` parts make together: pointPartnersBounds's from
// pointPartnersParts's.  False when there are none.
bool partnerPartsBox(const float parts[][4], int count, float box[4]);

// The same in every copy of the tessellation the growth shows (hands and
// rulers, no markers).
void drawTessellationPointPartners(CHeeschBase* tile, float growth, int edge, int point);
