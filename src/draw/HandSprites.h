// The hand cursors that drawings hold: the sliding hand that carries a
// tile into place and the pincher.  Each has a hot point, the point of the
// drawing put on the target position (where the hand grips).
//
// They are polyline drawings that tools/HandDrawings.h reads from the data
// folder and lends here.  A hand not lent is absent: its hot point reads
// (0, 1) and drawing it draws nothing.
#pragma once

#include "geometry/TilePoint.h"

class CDrawnShape;

// The drawings to use from now on (null for absent); the lender keeps them
// alive until it lends others.
void setHandSprites(CDrawnShape* slidingHand, CDrawnShape* pincher);

// The sliding hand's hot point, or (0, 1) when it is absent.
void getSlidingHandHotPoint(TilePoint& out);
void drawSlidingHand();
// The rectangle the sliding hand covers in its own frame (x0, y0, x1, y1, its
// line's width left out); false when it is absent and draws nothing.
bool getSlidingHandBox(float box[4]);
// The pincher's hot point, or (0, 1) when it is absent.
void getPincherHotPoint(TilePoint& out);
void drawPincher();
// The pincher with its hot point on (x, y); nothing when absent.
void drawPincherAt(float x, float y);
