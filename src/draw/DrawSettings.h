// Display switches read by the drawing code.  Plain globals that the
// command dispatcher flips; nothing else writes them.
#pragma once

// Point markers drawn after the tessellation: every point of the spline
// display copy (on) or the key tile's own points (off).  Off at start.
extern bool showSplinePoints;
// The copy moving into place during the growth shows its isometry symbol.
// On at start.
extern bool showMoveSymbols;
// A moving copy that turns also shows the n-fold figure at its centre.
// On at start.
extern bool showRotationFigure;
// Hands drawn in icons, bubbles and replays lean the other way, for
// left-handed use.  Off at start.
extern bool mirrorHands;
// The art textures hold the colour variants of the paint art (commands
// 200..202); in HSV (on) or RGB.  Both on at start.
extern bool color_variants_enabled;
extern bool color_variants_hsv;
// Command 406: a morphing tile's overlay also shows the morph's target.
// Off at start.
extern bool show_morph_algorithm;
