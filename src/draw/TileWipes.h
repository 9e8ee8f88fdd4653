// The two stencil wipes that reveal the key tile within the view rectangle
// (x0, y0)-(x1, y1) at a progress p in 0..1: the circular wipe grows a disc
// from the centre in which the poly grid appears copy by copy; the square
// wipe paints everything outside a shrinking square white.  Both end with
// the tile's outline and the key tile textured with textures[0] (when a
// texture and a fill are there).  They leave the stencil test off, the
// colour black and the line width 1.
#pragma once

class CHeeschBase;

// Segments of the circular wipe's disc.
const int kWipeDiscSegments = 20;

void drawCircularWipe(CHeeschBase* tile, float x0, float y0, float x1, float y1, float p,
                      const unsigned int textures[]);
void drawSquareWipe(CHeeschBase* tile, float x0, float y0, float x1, float y1, float p,
                    const unsigned int textures[]);
