/*
 * Draws the morph paths with the segments of their edges, and the trail of stored frames up to the
 * tile's current frame offset. It issues OpenGL calls directly, so a context must be current.
 */
#include "screens/MorphPathDrawing.h"

#include <GL/glew.h>

#include "tools/MorphTrailDrawing.h"
#include "tile/heesch_base.h"
#include "tile/heesch_morph_trail.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"

namespace morph_paths {

void drawMorphPaths(CHeeschBase* tile, CToolStack* paths, bool dragging, const MorphSegment* segments,
                    int segmentCount) {
    if (!paths) return;
    paths->drawTools(tile, true, 0, nullptr, nullptr);
    // A negative index means that no path is selected; during a drag the handles are left out.
    const int selected = paths->getSelectedIndex();
    if (selected >= 0 && !dragging)
        if (CDrawTool* path = paths->getTool(selected)) path->drawHandles();
    if (!segments || segmentCount <= 0) return;
    glColor3f(0, 0, 0);
    glLineWidth(1);
    glBegin(GL_LINES);
    for (int k = 0; k < segmentCount && k < kMaxMorphSegments; k++) {
        glVertex2f(segments[k].p[0][0], segments[k].p[0][1]);
        glVertex2f(segments[k].p[1][0], segments[k].p[1][1]);
    }
    glEnd();
}

void drawMorphTrailToCurrentFrame(CHeeschBase* tile) {
    const CTileGeometry* frames[kMaxMorphTrail];
    const int stored = getMorphTrailCount() < kMaxMorphTrail ? getMorphTrailCount() : kMaxMorphTrail;
    // Offsets count from 0, so offset 2 asks for three frames; with two stored, two are taken.
    int count = tile->getMorphFrameOffset() + 1;
    if (count > stored) count = stored;
    // Null entries are skipped, so frames holds its first used pointers without gaps, in trail
    // order.
    int used = 0;
    for (int i = 0; i < count; i++)
        if (const CTileGeometry* e = getMorphTrailEntry(i)) frames[used++] = e;
    drawMorphTrail(frames, used);
}

}  // namespace morph_paths
