// CLaserCutAnimation: the state of the laser-cutter animation, which shows
// the head cutting a tessellation's edges one after the other.
//
// Its position is one float: phase 2k is the head's move to the start of
// the k-th edge of the cutting order (from the home point for k = 0), phase
// 2k + 1 the cut of that edge, phase 2E (E edges) the move back home; the
// fraction is how far into the phase it is.  It is finished at 2E + 1.
//
// The drawing (drawLaserCutProgress, export/LaserCutProgress.h) sets the
// step of every phase when the phase begins: an edge's segment lengths are
// computed once, when its cut begins, and kept here with the edge's key, as
// is the key of the last move timed.  Both keys belong to the animation and
// start afresh with it and with restart, so a new run never times its first
// edge with the lengths of another run's last one.
//
// Burn spots grow where the head dwells while the animation is paused and
// shrink back to small marks afterwards (updateGlowSpots).
#pragma once

#include <vector>

#include "draw/EdgeListDrawing.h"
#include "geometry/TilePoint.h"

class CEdgeLists;
class laserHotSpotTool;

const int MAX_GLOW_SPOTS = 250;
// The cutting order covers at most this many edges, the edge lists' limit.
const int kLaserEdgeOrderSize = 1000;

class CLaserCutAnimation {
public:
    // Takes ownership of the edges (null is an empty list).  With
    // randomOrder the first E entries of the cutting order are a random
    // permutation of the edges, otherwise edge k is cut k-th.  Progress 0,
    // step 0.025, end 2E + 1, mode 2, no spots.
    CLaserCutAnimation(CEdgeLists* edges, bool randomOrder);
    ~CLaserCutAnimation();
    CLaserCutAnimation(const CLaserCutAnimation&) = delete;
    CLaserCutAnimation& operator=(const CLaserCutAnimation&) = delete;

    // Back to the start: progress 0, end 2E + 1, deadline 0, and the keys of
    // the edge and the move being timed forgotten.
    void restart();
    // Advances the progress by the step (at most to the end) once the
    // deadline has passed, and sets the next deadline 30 ms (scaled by the
    // speed) ahead.  True when it advanced.
    bool tick();
    bool isFinished() const { return m_progress >= m_end; }
    // Skips the rest of the phase: the next whole progress, at most the end.
    void nextEdge();
    // Steps outside (0.000001, 1) become 0.5.
    void setStep(float step);

    float getProgress() const { return m_progress; }
    void setProgress(float progress) { m_progress = progress; }
    float getStep() const { return m_step; }
    float getEnd() const { return m_end; }
    int getMode() const { return m_mode; }
    // Mode 1 draws the cut edges in cyan, any other in black.
    void setMode(int mode) { m_mode = mode; }
    // The edges never change once the animation has them.
    const CEdgeLists* getEdgeLists() const { return m_edges; }
    // The edges at the level of detail of the pixel scale (pixels per unit
    // of their points; EdgeListDetail keeps every point at 0), made again
    // only when the scale differs from the last call's.
    const EdgeListDetail& edgeDetail(float pixelsPerUnit);
    int getEdgeCount() const { return m_edgeCount; }
    // The edge cut in phase 2k + 1; -1 for k outside the order.
    int getEdgeOrder(int k) const;

    // The burn spots at (x, y): burning grows the last spot when it lies
    // there (or when all 250 are in use) or adds one of radius 0.005; then
    // every other spot shrinks by 0.001 of area, down to a small mark.
    void updateGlowSpots(float x, float y, bool burning);
    void drawGlowSpots();
    int getGlowSpotCount() const { return m_numGlowSpots; }
    // Spot i, null outside 0 .. count - 1.
    const laserHotSpotTool* getGlowSpot(int i) const;

    // ---- the timing the drawing keeps here --------------------------------
    // When `key` is not the key of the edge whose lengths are held, computes
    // the segment lengths of the edge's points and keeps them under the
    // key; true when they were computed now.  The table has room for an
    // edge of the most points an edge list holds.
    bool takeCutKey(int key, const TilePoint* points, int count);
    const float* segmentLengths() const { return m_segmentLengths.data(); }
    float segmentTotal() const { return m_segmentTotal; }
    int cutKey() const { return m_cutKey; }
    // True when `key` differs from the key of the last move timed (which it
    // then becomes).
    bool takeMoveKey(int key);
    int moveKey() const { return m_moveKey; }

private:
    CEdgeLists* m_edges;
    float m_progress = 0;
    float m_end = 1;
    float m_step = 0.025f;
    unsigned int m_deadline = 0;
    int m_edgeOrder[kLaserEdgeOrderSize];
    int m_mode = 2;
    laserHotSpotTool* m_glowSpots[MAX_GLOW_SPOTS] = {};
    int m_numGlowSpots = 0;
    int m_edgeCount = 0;

    int m_cutKey = -1;
    std::vector<float> m_segmentLengths;
    float m_segmentTotal = 0;
    int m_moveKey = -1;

    EdgeListDetail m_detail;
    float m_detailScale = 0;
    bool m_detailMade = false;
};

// The segment lengths |p[i+1] - p[i]| for i = 0 .. count - 2 into lengths
// (room for count - 1); returns their sum (0 for fewer than two points).
float computeSegmentLengths(const TilePoint* points, int count, float* lengths);
