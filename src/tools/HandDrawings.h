// The hand drawings that other drawings hold as cursors: six polyline
// drawings read from the data folder once at start-up and kept for the
// program's life.  Each has a hot point, the point of the drawing put on
// the target position (where the hand grips).  A missing or unreadable
// file leaves its drawing absent: its hot point reads (0, 1) and drawing
// it draws nothing.  The sliding hand and the right pincher are lent to
// the drawing code, which draws them (draw/HandSprites.h).
//
// The data generator writes the files from makeHandDrawing, so what the
// program reads is what the shapes below say.
#pragma once

#include "draw/HandSprites.h"
#include "geometry/TilePoint.h"

class CDrawTool;
class polyLineTool;

enum HandDrawing {
    kSlidingHand = 0,
    kSlidingHandLeft,
    kLeftPincher,
    kRightPincher,
    kLeftMirrorHand,
    kRightMirrorHand,
    kHandDrawingCount
};

// The file of each hand drawing in the data folder ("" for no drawing).
const char* handDrawingFileName(HandDrawing which);

// Reads the six drawings from folder + file name, whatever the folder's
// length (the folder ends with its '/').  Drawings already loaded are
// replaced.
void loadHandSprites(const char* folder);
// Frees the drawings (they are then absent).
void unloadHandSprites();
// The drawing, or null when it is absent.
CDrawTool* getHandDrawing(HandDrawing which);

// A new drawing as the data generator writes it (owned by the caller),
// null for no drawing: a black polyline about 0.2 units tall with its hot
// point at the grip; the left hands mirror the right ones.
polyLineTool* makeHandDrawing(HandDrawing which);
