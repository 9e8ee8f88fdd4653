// Fill paths: one continuous drawing path over the inside of the key tile,
// for a pancake printer or a plotter.  Both kinds are polylines whose render
// path (with its pen flags) is computed here, so drawing, replay, SVG,
// G-code and edge lists work as for any polyline.  Neither is restored from
// a file: their records are plain polyline records the reader passes over.
//
// fillPathTool: a square lattice of points inside the tile, toured by the
// solver program `linkern` (beside the executable).  The solver runs from
// an argument vector in a fresh private temporary folder that is removed
// afterwards, and its tour is read only after it exits with status 0; the
// tour must visit every lattice point once, each edge starting where the
// previous one ended.  Straight runs along a row or column shrink to their
// ends, and the pen lifts on the jumps that cross the tile's outline.
//
// fillPathToolScanLines: horizontal scan lines cut by the outline, every
// inside segment inset, joined line by line into zig-zag runs.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tools/polyLineTool.h"

class CHeeschBase;

class fillPathTool : public polyLineTool {
public:
    static constexpr int kMaxLatticePoints = 5000;

    fillPathTool(float x, float y, const float rgb[3], float width, bool constrain, bool fromCentre);

    bool isLayoutPath() const override { return true; }
    // Every render point as a small disc, when there is a path.
    void drawHandles() override;
    // The path's pen runs (rebuilt from the tour when stale), then the
    // lattice points as dots.
    void drawShape() override;
    // buildTourPath.
    void buildRenderPoints() override;

    // The lattice, the solver's tour and the render path with its pen
    // flags.  1 when a tour was read; 0 otherwise (a refused spacing or
    // tile changes nothing; a failed solver run keeps the lattice, with no
    // path, and says why in a message box).  A lattice cut at 5000 points
    // covers only part of the tile: a message box says so.
    int fillSquareLatticeTSP(CHeeschBase* tile, float spacing);
    // The lattice alone: points of the key tile on a square lattice of the
    // spacing, row by row from the bottom, at most 5000 (then *cutShort is
    // set).  A spacing that is not positive, or no tile, is refused: -1,
    // and nothing changes.  Otherwise the point count.
    int fillSquareLattice(CHeeschBase* tile, float spacing, bool* cutShort = nullptr);
    // Writes the lattice as the TSPLIB problem "tessel.tsp" (EUC_2D, nodes
    // from 0, (coordinate + 1) x 1000 rounded).  False when it cannot be
    // written.
    bool writeTSPFile(const char* path);
    // The same problem text on an open file; false when a write failed.
    bool writeTSPProblem(FILE* file) const;
    // The tour in the solver's edge-list form, as readTSPTour reads it: "n n",
    // then one "from to length" line per edge (the EUC_2D length between the
    // problem's node coordinates), the last edge back to the start.  False
    // without a tour or when a write failed.
    bool writeTour(FILE* file) const;
    // Writes the problem into a fresh private folder, runs the solver there
    // and reads its tour.  False (the reason in lastTourError()) when any
    // step fails; the tour is then unchanged.
    bool solveTour();
    // Reads an edge-list tour of the lattice; false (reason in
    // lastTourError()) and the tour unchanged when the file is missing or
    // the tour does not visit 0..n - 1 once each in linked order.
    bool readTSPTour(const char* path);
    bool readTSPTourText(const std::string& text);
    // The render path from the tour: every lattice point in tour order,
    // those inside a straight run along a row or column left out.
    void buildTourPath();

    // Replaces the lattice (at most 5000 points; more is refused); the tour
    // is dropped.  For callers that make their own points, and tests.
    bool setLatticePoints(const TilePoint* points, int count);
    int getNumLatticePoints() const { return m_numLatticePoints; }
    const TilePoint* getLatticePoints() const { return m_latticePoints; }
    // The tour, or null before one has been read.
    const int* getTour() const { return m_tour[0] >= 0 ? m_tour : nullptr; }
    const std::string& lastTourError() const { return m_tourError; }
    // How many render segments the last TSP pass found crossing the outline.
    int getOutlineHits() const { return m_outlineHits; }

    // The solver program (default: "linkern" in the executable's folder).
    static void setSolverProgram(const std::string& path);
    static std::string solverProgram();
    // The seconds the solver is given (its -t option).
    static constexpr int kSolverSeconds = 3;

    int m_tour[kMaxLatticePoints];
    TilePoint m_latticePoints[kMaxLatticePoints];
    int m_numLatticePoints = 0;

private:
    bool tourError(const std::string& why);
    std::string m_tourError;
    int m_outlineHits = 0;
};

class fillPathToolScanLines : public polyLineTool {
public:
    static constexpr int kMaxScanLines = 500;

    fillPathToolScanLines(float x, float y, const float rgb[3], float width, bool constrain,
                          bool fromCentre);

    bool isLayoutPath() const override { return true; }
    // Each run in the next of red, green, blue and magenta, width 3.
    void drawShape() override;
    void clipToTile(CHeeschBase*) override {}
    // The path exists only after buildScanLineFill.
    void buildRenderPoints() override {}

    // Scan lines d apart from min y + d (at most 499 when more than 500
    // would fit), their crossings with the outline sorted by x, every
    // inside segment inset by 1.5 d (those shorter than 3.15 d dropped),
    // then joined into runs.  A spacing that is not positive, or no tile,
    // is refused: false and nothing changes.
    bool buildScanLineFill(CHeeschBase* tile, float spacing);

    struct Segment {
        TilePoint left, right;
    };
    // The inside segments of a scan line after the inset.
    const std::vector<Segment>& segmentsOfLine(int line) const { return m_segments[(size_t)line]; }
    // The crossings of a scan line, sorted by x (every one kept).
    const std::vector<TilePoint>& crossingsOfLine(int line) const { return m_scanLines[(size_t)line]; }
    int getNumScanLines() const { return m_numScanLines; }

private:
    // Pairs the crossings (0-1, 2-3, ...; an unpaired last one is left
    // out), drops segments shorter than 2.1 x inset and moves the ends of
    // the others inward by the inset.
    void insetScanSegments(float inset);
    // The runs: from the first segment not yet taken, up line by line to a
    // segment with an end within maxJoin of the path's last point.
    void joinScanSegments(float maxJoin);

    std::vector<std::vector<TilePoint>> m_scanLines;
    std::vector<std::vector<Segment>> m_segments;
    int m_numScanLines = 0;
};
