#include "screens/MorphPathBuilder.h"

#include "geometry/TilePoint.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/PencilTools.h"

namespace morph_paths {

CToolStack* buildMorphPaths(CHeeschBase* tile, MorphSegment segments[], int& segmentCount) {
    segmentCount = 0;
    if (!tile) return nullptr;
    static TilePoint target[kMaxMorphPaths], source[kMaxMorphPaths];
    TilePoint ends[2 * MAX_TILE_EDGES];
    int perEdge[MAX_TILE_EDGES] = {};
    int edges = 0;
    // The tile answers 0 (and says why) when its edges hold more moving
    // points than the paths can take, and 0 while it morphs.
    const int n = tile->getMorphPathPoints(target, source, kMaxMorphPaths, ends, edges, perEdge);
    int before = 0;
    for (int k = 0; k < edges && k < kMaxMorphSegments; k++) {
        MorphSegment& seg = segments[k];
        seg.p[0][0] = ends[2 * k].h, seg.p[0][1] = ends[2 * k].v, seg.p[0][2] = (float)before;
        before += perEdge[k];
        seg.p[1][0] = ends[2 * k + 1].h, seg.p[1][1] = ends[2 * k + 1].v, seg.p[1][2] = (float)before;
        segmentCount = k + 1;
    }
    if (segmentCount == 0) return nullptr;
    CToolStack* paths = new CToolStack();
    static const float kWhite[3] = {1, 1, 1};
    int k = 0;
    for (int i = 0; i < n && i < kMaxMorphPaths; i++) {
        // The segment of path i: the first whose running count passes i,
        // never beyond the segments in use.
        while (k < segmentCount - 1 && i >= (int)segments[k].p[1][2]) k++;
        morphPathPoly* path = new morphPathPoly(target[i].h, target[i].v, kWhite, 3, false, false);
        path->setP2(source[i].h, source[i].v);
        const MorphSegment& seg = segments[k];
        path->setSegment(TilePoint{seg.p[0][0], seg.p[0][1]}, TilePoint{seg.p[1][0], seg.p[1][1]});
        path->setLockEndPoints(true);
        paths->pushTool(path);
    }
    return paths;
}

}  // namespace morph_paths
