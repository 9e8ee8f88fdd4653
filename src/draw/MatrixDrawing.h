// Matrices shown as numbers in white boxes (the isometry tools, the puzzle
// game and the animation screen show the matrix of the current move).
#pragma once

// The 3x3 matrix m (row-major) in a grid of three by three cells from
// (x, y), the linear 2x2 part on pink; entries snapped near 0 and 1 and
// written with `precision` decimals.  withInverseLabel writes "Inv" at the
// corner; withDescription adds a box below with the isometry's label.
void drawMatrix3x3(const float m[9], float x, float y, bool withDescription, bool withInverseLabel,
                   int precision);
// The 4x4 OpenGL matrix g (column-major), one stored column per grid row,
// with three decimals.
void drawMatrix4x4(const float g[16], float x, float y);
