// The free design screen's laser-cutter animation (command 453): the tile's
// visible copies, whole ones only, cut out of a sheet of material by the
// laser head, edge by edge.  The screen keeps two pictures while it runs:
// the material (from the data folder, a new one of the three at each
// start) and the laser machine with its power gauge.
#pragma once

class CDrawTool;
class CRectF;

// The material picture under the cut and the machine picture; null when
// not loaded (or their files are missing).
extern CDrawTool* laser_material_drawing;
extern CDrawTool* laser_head_drawing;
// Picks the next material: 0 "pict.txt", 1 "maple.txt", 2 "blue_plastic.txt".
extern int laser_material_counter;

// The material files in the order the counter picks them.
const char* laserMaterialFileName(int counter);

// Command 453: stops a running animation, otherwise starts one on the
// design screen's tile for the current view.  Whole tiles only stays on
// after the animation stops.
void toggleLaserAnimation();
// Stops a running animation: it is deleted with its edges and spots, and the
// material picture goes, so that the next start takes the next material.
void stopLaserAnimation();
// Command 459 (and space on the design screen while the laser cuts): a
// running animation holds where it is (`laser_animation_paused`), or goes
// on; nothing without one.  A start and a stop clear the pause.  While it
// holds, the frame says so (kLaserPausedText).
extern const char* const kLaserPausedText;
void toggleLaserAnimationPause();
// The animation tick: advances a running animation; true when it moved,
// and while it is paused, when the burn spots grow where the head dwells.
bool tickLaserAnimation();
// While the tile has an animation, the frame is the material, the cut
// (the finished design first under the generic test flag), the machine and,
// while paused, kLaserPausedText near the window's lower edge:
// true (the screen draws its panes over it, nothing else).  Otherwise
// deletes the pictures left loaded and answers false.
bool drawLaserAnimationFrame(const CRectF& view);
