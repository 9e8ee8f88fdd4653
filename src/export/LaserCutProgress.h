// One frame of the laser-cutter animation: the edges cut so far, the edge
// being cut up to the cutting point (or the head moving between edges),
// the beam from the machine through its two mirrors to the head, the glow
// and sparks at the cutting point, the burn spots, and the machine picture
// with its power gauge.
//
// "left" and "bottom" below are the host's view rectangle as it passes it:
// the rail point, where the beam leaves the machine, lies at (left + 3 cm,
// bottom + 2 cm) in view_cm_scale units.  The caller draws in the
// coordinates of the tile copies.
#pragma once

#include "geometry/TilePoint.h"

class CDrawTool;
class CLaserCutAnimation;

// How many edges a frame shows cut (all of them in the finished view).
int laserEdgesCut(const CLaserCutAnimation& animation, bool finishedView);
// The cut edges k0 .. k1 - 1 of the cutting order, in the cut colour or
// their own in the finished view, with their widths.
void drawCutLaserEdges(CLaserCutAnimation& animation, int k0, int k1, bool finishedView);
// drawLaserCutProgress without the first `shownAlready` cut edges, which
// the caller has on the screen already.
void drawLaserCutProgressAfter(CLaserCutAnimation* animation, const float home[2], bool paused,
                               float left, float bottom, CDrawTool* laser, bool finishedView,
                               int shownAlready);
// Draws one frame.  With finishedView the whole cut is drawn in the edges'
// own colours and no head or machine; otherwise the cut edges are cyan
// (mode 1) or black.  While paused the head burns a spot where it stands.
// The laser picture (a CLaserTool, or any picture; null for none) shows
// the power of the colour being cut.  Sets the step of a phase when the
// phase begins.
void drawLaserCutProgress(CLaserCutAnimation* animation, const float home[2], bool paused,
                          float left, float bottom, float right, float top, CDrawTool* laser,
                          bool finishedView);

// The edge's first fraction f, at the length the animation keeps for the
// key (computed when the key is new, which also times the cut at 0.01
// world units per tick and starts it afresh); the end of the strip goes to
// out.  Then the head there, glowing when asked.
void drawPartialLaserEdge(const TilePoint* points, int count, int key, float f,
                          CLaserCutAnimation* animation, bool glow, TilePoint& out,
                          const float rail[2]);
// The head moving from `from` to `to`, fraction f of the way; a move whose
// key is new (and the first move, key -1, at every frame) is timed at
// about 1/30 world unit per tick, and one shorter than 0.002 is skipped.
void drawLaserMove(const TilePoint& from, const TilePoint& to, int key, float f,
                   CLaserCutAnimation* animation, const float rail[2]);
// One line strip through the points.
void drawPolylineStrip(const TilePoint* points, int count);
// The machine picture with the power gauge for the colour.
void drawLaserMachine(CDrawTool* laser, const float rgb[3]);
// The mirrors, and with glow the light, sparks and beam, for the head at
// (x, y).
void drawLaserHead(float x, float y, bool glow, const float rail[2]);
// The gauge's level for the colour cut: 0.4 for exactly red, 1.0 for
// exactly blue, 0 for anything else.
float laserPowerLevel(const float rgb[3]);
// The cut point at fraction f of the polyline whose segment lengths (and
// their total) are given.
TilePoint pointAlongPolyline(const TilePoint* points, int count, const float* lengths,
                             float total, float f, int* wholeSegments);
