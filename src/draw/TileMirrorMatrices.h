// The tile's mirror lines as OpenGL matrices, under which the art and the
// replay's pen are drawn once more in the tile's mirror copies.
#pragma once

class CHeeschBase;

// The reflections in the tile's first and second mirror lines into m1 and
// m2; answers how many the tile has (0, 1 or 2; 0 for no tile).
int tileMirrorMatrices(CHeeschBase* tile, float m1[16], float m2[16]);
