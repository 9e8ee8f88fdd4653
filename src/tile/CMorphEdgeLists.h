// CMorphEdgeLists: an edge list whose edges are bent, one by one, between
// their own shape and a simpler one: the straight chord between their end
// points, the matching edge of a second tile, or the tile morphed along the
// morph paths.
//
// How far an edge goes is its weight: 1 next to a point of attractor set A
// (the edge is morphed fully), 0 next to a point of set B (it keeps its
// shape), in between by the ratio of the two distances from the mean of its
// end points, shaped by the morph coefficients and never below the minimum
// weight.  With either set empty every edge gets the minimum weight.
//
// The morphed copies are kept beside the edges, made on first read, and
// every virtual reader of CEdgeLists answers from them, so a writer that
// takes a CEdgeLists writes the morphed shapes.  Anything that changes the
// edges themselves (adding, editing, removing) drops the copies; the
// attractors, mode, coefficients and second list are set before the first
// read.  A new minimum weight drops only the copies whose weight it
// changes (all of them once a copy was moved or made along the paths), so
// that a morph animation, which moves only the minimum, remakes only the
// edges it moves.  Many copies are made on several threads at once; each
// is the same as when made alone.
//
// The turning-angle morphs work on at most turtle_morph::MAX_N points.  A
// longer edge (a tile edge of 600 points gives 601) is resampled by arc
// length to that many points, ends kept, before it is morphed; its copy then
// has MAX_N points.  An edge at weight 0 or 1 is never resampled.
#pragma once

#include <memory>

#include "geometry/CEdgesList.h"

class CHeeschBase;
class CMorphPaths;

const int MAX_ATTRACTOR_POINTS = 256;

class CMorphEdgeLists : public CEdgeLists {
public:
    CMorphEdgeLists();
    ~CMorphEdgeLists() override;

    // 0 the turning-angle morph toward the chord, 2 straightening toward
    // evenly spaced chord points, any other value straightening toward each
    // point's foot on the chord.  Overridden by a second list.
    void setMorphMode(int mode) { morphMode = mode; }
    int getMorphMode() const { return morphMode; }
    // The least weight of any edge; drops the morphed copies it changes.
    void setMinMorphWeight(float weight);
    float getMinMorphWeight() const { return minMorphWeight; }
    // The edges of the same patch of a second tile: each edge is morphed
    // toward the second list's edge with the same end points (either way
    // round).  The list takes ownership; null goes back to the mode.
    void setTile2EdgeList(std::unique_ptr<CMorphEdgeLists> list);

    // A point of set A or B; a point already at that place (within 0.00001)
    // in either set is replaced.  Ignored when the set holds
    // MAX_ATTRACTOR_POINTS.
    void addAttractorA(float x, float y);
    void addAttractorB(float x, float y);
    void removeAttractorsAt(float x, float y);
    // Index of the nearest point of the set (the first on a tie) with its
    // distance, or -1 when the set is empty.
    int findNearestAttractorA(float x, float y, float& distance) const;
    int findNearestAttractorB(float x, float y, float& distance) const;
    int getNumberOfAttractorsA() const { return numAttractorsA; }
    int getNumberOfAttractorsB() const { return numAttractorsB; }
    // c0 t^2 + c1 t + c2 with the morph coefficients.
    float shapeMorphWeight(float t) const;
    // The weight of edge i (0 outside the list).
    float getEdgeMorphWeight(int edge) const;

    // Makes every morphed copy by the weights and the mode, or toward the
    // second list when one is set.
    void computeMorphedEdges();
    // Makes every morphed copy from the tile morphed along the paths (the
    // key-tile edge each edge was made from, through its placement).  Edges
    // not made from a tile edge keep their shape.
    void computeMorphedEdgesAlongPaths(CMorphPaths* paths, CHeeschBase& tile);
    void clearMorphedEdges();
    // The morphed copy's points (as getEdgeByIndex).
    int getMorphedEdgePoints(int edge, TilePoint* out, int maxPoints);
    // 1 the unchanged edge, 0 its chord or its partner; -1 outside the list.
    float getEdgeMorphParameter(int edge);

    // The readers of CEdgeLists, on the morphed copies.  transformEdge moves
    // the copy only.
    void transformEdge(const Matrix3x3 m, int edge) override;
    int getEdgePoints(const TilePoint& from, const TilePoint& to, TilePoint* out,
                      int maxPoints) override;
    int getBlockOutline(int block, TilePoint* out, int maxPoints) override;
    int getEdgeByIndex(int edge, TilePoint* out, int maxPoints) override;
    std::unique_ptr<CEdgeLists> newInteriorEdgeLists() override;
    std::unique_ptr<CEdgeLists> newExteriorEdgeLists() override;

protected:
    void edgesChanged() override { clearMorphedEdges(); }

private:
    void ensureMorphedEdges();
    // Makes the copies that are missing, by the weights and the mode.
    void makeMissingMorphedEdges();
    CEdgeRecord* morphByMode(const CEdgeRecord& edge, float w) const;
    CEdgeRecord* morphToTile2(const CEdgeRecord& edge, float w) const;

    TilePoint attractorsA[MAX_ATTRACTOR_POINTS];
    int numAttractorsA;
    TilePoint attractorsB[MAX_ATTRACTOR_POINTS];
    int numAttractorsB;
    int morphMode;
    float minMorphWeight;
    std::unique_ptr<CMorphEdgeLists> pTile2EdgeList;
    CEdgeRecord* MorphedEdges[MAX_EDGES];
    // The weight each copy was made at.
    float MorphedWeights[MAX_EDGES];
    // Edges from here on have no copy.
    int morphedCount;
    // Every edge has its copy.
    bool haveMorphedEdges;
    // Some copy is not what its weight and the mode make (moved by
    // transformEdge, or made along the paths): none can be kept.
    bool copiesMadeOtherwise;
};
