// What the screens that drive the tile morph draw around it: the morph
// paths with the segments their first points lie on, and the trail of the
// stored morph frames.
#pragma once

#include "screens/MorphPathBuilder.h"

class CHeeschBase;
class CToolStack;

namespace morph_paths {

// The paths, the selected one's handles unless a path is being dragged, and
// with segments every segment as a black line.
void drawMorphPaths(CHeeschBase* tile, CToolStack* paths, bool dragging, const MorphSegment* segments = nullptr,
                    int segmentCount = 0);

// The stored morph frames up to the current one: the frame offset from the
// middle frame plus one, at most the number stored.
void drawMorphTrailToCurrentFrame(CHeeschBase* tile);

}  // namespace morph_paths
