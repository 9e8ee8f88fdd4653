// The n-fold pinwheel, the figure of the n-fold paint tools and of the
// rotation marks.
#pragma once

// An n-fold pinwheel of `folds` curved blades about (cx, cy), each a
// triangle strip of `steps` steps from radius r0 out to r1, shaded from
// colour A at the hub to colour B at the tip.  Blade j starts at
// startDegrees + j x 360 / folds (whole degrees); the blades sweep
// counter-clockwise when direction is 1, clockwise otherwise.  Fewer than
// one fold or one step draws nothing.
void drawNFoldFigure(float cx, float cy, float r0, float r1, int steps, int folds,
                     const float colourA[3], const float colourB[3], int startDegrees,
                     int direction);
// The farthest from the hub any vertex of such a figure lies (its blades'
// curve reaches past r1 on the way out).
float nFoldFigureReach(float r0, float r1, int steps);
