/*
 * Turns the animation's progress number into one drawn frame. The whole part of the progress
 * counts phases, which alternate between a move to an edge (even) and the cutting of that edge
 * (odd), and the fraction says how far the phase has come. drawLaserCutProgressAfter splits the
 * number, draws the finished edges and passes the fraction to drawPartialLaserEdge or
 * drawLaserMove. Those two also write back to the animation: the first frame of a phase sets the
 * step by which it advances, from the length to be covered. Drawing a frame is therefore not free
 * of side effects.
 */
#include "export/LaserCutProgress.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "base/ViewMapping.h"
#include "draw/DrawDiscs.h"
#include "draw/OutlineDetail.h"
#include "tools/HandDrawings.h"
#include "draw/TileRecordDrawing.h"
#include "export/CLaserCutAnimation.h"
#include "geometry/CEdgesList.h"
#include "tools/FigureTools.h"

namespace {

// A fraction this small is a whole phase value.
const float kWholePhase = 0.00001f;
// Edges are cut at 0.01 world units per tick and moves made at 1/30; a
// move shorter than this is skipped.
const float kCutPerTick = 0.01f;
const float kMovesPerUnit = 30;
const float kShortestMove = 0.002f;

const float kBlack[3] = {0, 0, 0};
const float kCyan[3] = {0, 1, 1};

// Shifts the picture so that its hot point falls on (x, y). The shift goes to the current matrix,
// so the modelview matrix must be the selected one.
void drawPictureAtHotPoint(HandDrawing which, float x, float y) {
    CDrawTool* picture = getHandDrawing(which);
    if (!picture) return;
    float hot[2];
    picture->getHotPoint(hot);
    glPushMatrix();
    glTranslatef(x - hot[0], y - hot[1], 0);
    picture->draw(false);
    glPopMatrix();
}

// Here k is a place in the cutting order, not an index into the edge list; getEdgeOrder turns one
// into the other. Callers must expect null for a k out of range or when there are no lists.
const CEdgeRecord* orderedEdge(const CLaserCutAnimation& a, int k) {
    if (k < 0 || k >= a.getEdgeCount() || !a.getEdgeLists()) return nullptr;
    return a.getEdgeLists()->getEdgeRecord(a.getEdgeOrder(k));
}

// A missing or empty edge gives the home point, so a move has an end to start from even then.
TilePoint lastPoint(const CEdgeRecord* e, const float home[2]) {
    if (!e || e->pointCount < 1) return TilePoint{home[0], home[1]};
    return e->points[e->pointCount - 1];
}

TilePoint firstPoint(const CEdgeRecord* e, const float home[2]) {
    if (!e || e->pointCount < 1) return TilePoint{home[0], home[1]};
    return e->points[0];
}

}  // namespace

// The comparison is exact: a red of 0.99 gives 0, just as the black passed during moves does.
float laserPowerLevel(const float rgb[3]) {
    if (rgb[0] == 1 && rgb[1] == 0 && rgb[2] == 0) return 0.4f;
    if (rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 1) return 1.0f;
    return 0;
}

void drawPolylineStrip(const TilePoint* points, int count) {
    // Through a vertex array: every cut edge is drawn again at every frame.
    drawPointArray(GL_LINE_STRIP, points, count);
}

void drawLaserMachine(CDrawTool* laser, const float rgb[3]) {
    if (!laser) return;
    // Null for a picture of another kind, which is then drawn without setting a gauge.
    CLaserTool* machine = dynamic_cast<CLaserTool*>(laser);
    const float level = laserPowerLevel(rgb);
    if (machine && !machine->setPowerLevel(level)) {
        // The gauge is made by the picture's first drawing.
        machine->draw(false);
        machine->setPowerLevel(level);
    }
    laser->draw(false);
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

// The second mirror sits one s to the right of the head and one s below it in y, and the first has
// the rail's x at the same height. The beam thus runs along the rail, across to the second mirror
// and diagonally to the head.
void drawLaserHead(float x, float y, bool glow, const float rail[2]) {
    const float s = view_cm_scale;
    drawPictureAtHotPoint(kLeftMirrorHand, rail[0], y - s);
    drawPictureAtHotPoint(kRightMirrorHand, x + s, y - s);
    if (glow) {
        static const float kLight[4] = {1, 1, 1, 1};
        static const float kSparks[4] = {1, 1, 1, 0.4f};
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        drawDiscRGBA(x, y, 0.007f, 16, kLight);
        drawSparks(x, y, 0.015f, 30, kSparks);
        glDisable(GL_BLEND);
        glColor3f(1, 0, 0);
        glLineWidth(4);
        glBegin(GL_LINE_STRIP);
        glVertex2f(rail[0], rail[1]);
        glVertex2f(rail[0], y - s);
        glVertex2f(x + s, y - s);
        // The thick beam stops halfway between the mirror and the head; the thin line below covers
        // the whole diagonal, so the beam narrows towards the cutting point.
        glVertex2f((x + x + s) / 2, (y + y - s) / 2);
        glEnd();
        glLineWidth(1);
        glBegin(GL_LINES);
        glVertex2f(x + s, y - s);
        glVertex2f(x, y);
        glEnd();
        glColor3f(0, 0, 0);
    }
    glLineWidth(1);
}

// Walks the segments until the next one would pass the target length. For lengths 3 and 4 and f =
// 0.5 the target is 3.5: the first segment fits, and the point lies 0.5 / 4 = 0.125 along the
// second. wholeSegments is then 1, which is also the index of the last vertex passed. No points
// give (0, 0), and a target at or beyond the end gives the last point.
TilePoint pointAlongPolyline(const TilePoint* points, int count, const float* lengths,
                             float total, float f, int* wholeSegments) {
    const float target = total * f;
    float done = 0;
    int i = 0;
    for (; i + 1 < count; i++) {
        if (done + lengths[i] > target) break;
        done += lengths[i];
    }
    if (wholeSegments) *wholeSegments = i;
    if (count < 1) return TilePoint{0, 0};
    if (i + 1 >= count) return points[count - 1];
    const float t = lengths[i] > 0 ? (target - done) / lengths[i] : 0;
    return TilePoint{points[i].h + t * (points[i + 1].h - points[i].h),
                     points[i].v + t * (points[i + 1].v - points[i].v)};
}

void drawPartialLaserEdge(const TilePoint* points, int count, int key, float f,
                          CLaserCutAnimation* animation, bool glow, TilePoint& out,
                          const float rail[2]) {
    // True on the first frame of an edge. This must come before the lengths are read below, since
    // it is the call that prepares them for these points.
    if (animation->takeCutKey(key, points, count)) {
        const float total = animation->segmentTotal();
        // A total of 0.5 takes 50 ticks, a step of 0.02. Edges of almost no length get 2 ticks,
        // which keeps the division away from zero.
        const float d = total <= 0.001f ? 2 : total / kCutPerTick;
        animation->setStep(1 / d);
        // Drops whatever fraction was carried over from the move, so that the cut starts one step
        // in. This frame still draws with the f it was given.
        animation->setProgress(std::floor(animation->getProgress()) + animation->getStep());
    }
    int whole = 0;
    out = pointAlongPolyline(points, count, animation->segmentLengths(), animation->segmentTotal(),
                             f, &whole);
    glBegin(GL_LINE_STRIP);
    // Vertices up to the last one passed, then the cut point itself. The test against count
    // matters for an empty edge, where whole is 0 but there is no point 0.
    for (int i = 0; i <= whole && i < count; i++) glVertex2f(points[i].h, points[i].v);
    glVertex2f(out.h, out.v);
    glEnd();
    drawLaserHead(out.h, out.v, glow, rail);
}

void drawLaserMove(const TilePoint& from, const TilePoint& to, int key, float f,
                   CLaserCutAnimation* animation, const float rail[2]) {
    // The first move of a run has no edge before it: it is timed at every
    // frame.
    if (animation->takeMoveKey(key) || key < 0) {
        const float dx = to.h - from.h, dy = to.v - from.v;
        const float dist = std::sqrt(dx * dx + dy * dy);
        if (dist > kShortestMove) {
            // A distance of 0.5 gives 15 ticks. One of 0.02 gives 0.6, cut down to 0, and takes 2
            // ticks instead, so the step is never a division by zero.
            int k = (int)(dist * kMovesPerUnit);
            if (k <= 0) k = 2;
            animation->setStep(1.0f / k);
        } else {
            animation->nextEdge();
        }
    }
    drawLaserHead(from.h + (to.h - from.h) * f, from.v + (to.v - from.v) * f, false, rail);
}

// Two phases go to each edge, so progress 5.3 means phase 5 and two edges cut, with edge 2 under
// the laser. The result is held between 0 and the edge count, since progress may run past the last
// cut for the way home.
int laserEdgesCut(const CLaserCutAnimation& a, bool finishedView) {
    const float p = finishedView ? a.getEnd() : a.getProgress();
    const int n = (int)std::floor(p);
    return std::max(0, std::min(n / 2, a.getEdgeCount()));
}

void drawCutLaserEdges(CLaserCutAnimation& a, int k0, int k1, bool finishedView) {
    const float* cutColour = a.getMode() == 1 ? kCyan : kBlack;
    // A detailed edge holds hundreds of points, most far closer together
    // than a pixel, and the renderer turns every segment of a wide strip
    // into triangles on this thread: each edge goes through the points left
    // within a quarter pixel of it, its ends kept.
    const EdgeListDetail& detail = a.edgeDetail(currentPixelsPerUnit());
    // Only the lower end needs clamping: orderedEdge returns null for a k past the last edge, and
    // the loop skips it.
    for (int k = std::max(0, k0); k < k1; k++) {
        const CEdgeRecord* e = orderedEdge(a, k);
        if (!e) continue;
        glColor3fv(finishedView ? e->color : cutColour);
        glLineWidth(e->lineWidth);
        int count = 0;
        // The reduced points are looked up by list index, as the edge record is, and not by k.
        const TilePoint* points = detail.edge(a.getEdgeOrder(k), count);
        drawPolylineStrip(points, count);
    }
    glLineWidth(1);
    glColor3f(0, 0, 0);
}

// right and top are accepted but do not affect the drawing.
void drawLaserCutProgress(CLaserCutAnimation* animation, const float home[2], bool paused,
                          float left, float bottom, float right, float top, CDrawTool* laser,
                          bool finishedView) {
    (void)right;
    (void)top;
    drawLaserCutProgressAfter(animation, home, paused, left, bottom, laser, finishedView, 0);
}

void drawLaserCutProgressAfter(CLaserCutAnimation* animation, const float home[2], bool paused,
                               float left, float bottom, CDrawTool* laser, bool finishedView,
                               int shownAlready) {
    if (!animation) return;
    CLaserCutAnimation& a = *animation;
    const float s = view_cm_scale;
    const float p = finishedView ? a.getEnd() : a.getProgress();
    const int n = (int)std::floor(p);
    const int edges = a.getEdgeCount();
    const int cut = laserEdgesCut(a, finishedView);
    const float f = p - n;
    const float* cutColour = a.getMode() == 1 ? kCyan : kBlack;
    const float rail[2] = {left + 3 * s, bottom + 2 * s};

    // The edges cut so far.
    drawCutLaserEdges(a, shownAlready, cut, finishedView);
    // Spots cool while the head moves on.
    if (!paused) a.updateGlowSpots(-1, -1, false);

    // Rounding can leave a tiny fraction at a phase boundary; it counts as none, so the head is
    // drawn at rest.
    if (f > kWholePhase) {
        if (n % 2 == 1) {
            // In an odd phase the edges already cut number the same as the index of the one being
            // cut. Past the last edge there is none, and the frame ends here.
            const CEdgeRecord* e = orderedEdge(a, cut);
            if (!e) return;
            glColor3fv(finishedView ? e->color : cutColour);
            glLineWidth(e->lineWidth);
            TilePoint at;
            drawPartialLaserEdge(e->points, e->pointCount, a.getEdgeOrder(cut), f, &a, !paused, at,
                                 rail);
            glLineWidth(1);
            glColor3f(0, 0, 0);
            if (paused) a.updateGlowSpots(at.h, at.v, true);
            a.drawGlowSpots();
            // Drawn a second time because the burn spots have just been painted over the head, and
            // with glow even when paused.
            drawLaserHead(at.h, at.v, true, rail);
            drawLaserMachine(laser, e->color);
        } else {
            // With 3 edges, progress 0.5 moves from home to the start of edge 0, 2.5 from the end
            // of edge 0 to the start of edge 1, and 6.5 from the end of edge 2 back home.
            const TilePoint from = cut == 0 ? TilePoint{home[0], home[1]}
                                            : lastPoint(orderedEdge(a, cut - 1), home);
            const TilePoint to =
                cut < edges ? firstPoint(orderedEdge(a, cut), home) : TilePoint{home[0], home[1]};
            a.drawGlowSpots();
            if (!finishedView) {
                // A move is known by the edge it leaves, so its key changes with each new move and
                // the step is set once. The first has no such edge and passes -1.
                drawLaserMove(from, to, cut > 0 ? a.getEdgeOrder(cut - 1) : -1, f, &a, rail);
                drawLaserMachine(laser, kBlack);
            }
        }
    } else {
        a.drawGlowSpots();
        if (finishedView) return;
        // Between phases the head stands at the end of the last edge cut. Before the first cut and
        // once the end is reached, the machine is drawn without a head.
        if (cut > 0 && a.getProgress() < a.getEnd()) {
            const CEdgeRecord* e = orderedEdge(a, cut - 1);
            const TilePoint at = lastPoint(e, home);
            drawLaserHead(at.h, at.v, !paused, rail);
            drawLaserMachine(laser, e ? e->color : kBlack);
        } else {
            drawLaserMachine(laser, kBlack);
        }
    }
    glColor3f(0, 0, 0);
    glLineWidth(1);
}
