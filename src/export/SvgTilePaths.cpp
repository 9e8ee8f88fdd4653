/*
 * Turns tile outlines and point lists into SVG path data, either as numbered groups or as a clip
 * path. gatherTileOutline flattens the key tile's edges into one closed list of points and kinds,
 * and writePathData maps that list and splits it into straight items and smooth runs. Each run
 * goes to writeSmoothRunSvg, which fits a spline and writes it as cubic segments. The group
 * counter is shared by the whole program, so it has to be reset before each new document.
 */
#include "export/SvgTilePaths.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/CLocalePrintf.h"
#include "tile/heesch_base.h"

namespace {

// Characters after which a path line is broken.
const int kPathLineWidth = 240;

// Groups written since the frame was opened.
int tileGroupsWritten = 0;

// Keeps the length of the current line of path data. Negative results from the formatter are not
// added, and a break comes only after a whole item, so no number is split across lines.
struct PathLine {
    FILE* file;
    int chars;
    // Counts what was written and breaks the line once it is over the width
    // when `test` is set.
    void add(int written, bool test) {
        if (written > 0) chars += written;
        if (test && chars > kPathLineWidth) {
            cPrintf(file, "\n");
            chars = 0;
        }
    }
};

void mapPoint(const Matrix3x3 m, const double in[2], double out[2]) {
    out[0] = m[0] * in[0] + m[1] * in[1] + m[2];
    out[1] = m[3] * in[0] + m[4] * in[1] + m[5];
}

}  // namespace

void resetTileGroupIds() { tileGroupsWritten = 0; }

void writeSmoothRunSvg(FILE* file, const double (*points)[2], int count) {
    if (!points || count < 2) return;
    const int last = count - 1;
    std::vector<SplinePair> xs(count), ys(count);
    // Each axis gets its own spline over the point index, so every interval has length 1 and the
    // formulas below need no division by a knot distance.
    for (int i = 0; i < count; i++) {
        xs[i] = SplinePair{(float)i, (float)points[i][0]};
        ys[i] = SplinePair{(float)i, (float)points[i][1]};
    }
    std::vector<float> mx(count), my(count);
    solveNaturalSpline(xs.data(), last, mx.data());
    solveNaturalSpline(ys.data(), last, my.data());
    // The inner Bezier controls of interval k of the spline with values v
    // and second derivatives M.
    auto controls = [](const double(*p)[2], int axis, const std::vector<float>& M, int k,
                       double& b1, double& b2) {
        // On interval k, with t from 0 to 1, the axis is d + c t + b t^2 + a t^3, whose inner
        // controls are d + c/3 and d + 2c/3 + b/3. For the values 0, 1, 0 the second derivatives
        // are 0, -3, 0, so the first interval has c = 1.5 and controls 0.5 and 1.
        const double d = p[k][axis];
        const double b = M[k] / 2.0;
        const double c = (p[k + 1][axis] - p[k][axis]) - (2.0 * M[k] + M[k + 1]) / 6.0;
        b1 = d + c / 3.0;
        b2 = 2.0 * b1 + b / 3.0 - d;
    };
    PathLine line{file, 0};
    for (int k = 1; k <= last; k++) {
        double x1, x2, y1, y2;
        controls(points, 0, mx, k - 1, x1, x2);
        controls(points, 1, my, k - 1, y1, y2);
        int n = cPrintf(file, " C%0.2f,%0.2f ", x1, y1);
        n += cPrintf(file, " %0.2f,%0.2f ", x2, y2);
        n += cPrintf(file, " %0.2f,%0.2f ", points[k][0], points[k][1]);
        line.add(n, true);
    }
}

namespace {

// The path data from " M" to the last point (and " z " when closed).
void writePathData(const double (*points)[2], const unsigned char* kinds, int count,
                   const Matrix3x3 m, FILE* file, bool closed) {
    PathLine line{file, 0};
    double p[2], previous[2];
    // The first point is read without a test, so count must be at least 1; both callers turn an
    // empty list away.
    mapPoint(m, points[0], p);
    line.add(cPrintf(file, " M%0.2f,%0.2f ", p[0], p[1]), false);
    // The open smooth run, mapped: a run holds at most every point.
    std::unique_ptr<double[][2]> run(new double[count][2]);
    int runCount = 0;
    auto addToRun = [&](const double q[2]) {
        run[runCount][0] = q[0];
        run[runCount][1] = q[1];
        runCount++;
    };
    // The kind of point 0 is not looked at, as it is always the M item. For corner, smooth,
    // smooth, corner, corner the run collects points 0 to 3, which become three C segments, and
    // point 4 is then an L.
    for (int i = 1; i < count; i++) {
        previous[0] = p[0], previous[1] = p[1];
        mapPoint(m, points[i], p);
        if (kinds[i] == kSvgSmoothPointKind) {
            // A run starts from the point before it, which is already in the path; the spline
            // needs it as its first knot, and writeSmoothRunSvg does not write it again.
            if (runCount == 0) addToRun(previous);
            addToRun(p);
        } else if (runCount == 0) {
            line.add(cPrintf(file, " L%0.2f,%0.2f ", p[0], p[1]), true);
        } else {
            addToRun(p);
            writeSmoothRunSvg(file, run.get(), runCount);
            runCount = 0;
        }
    }
    if (closed) cPrintf(file, " z ");
}

// The key tile's record, every edge's points with their kinds and the first
// point again; no kinds for a tile without points.
struct TileOutlinePoints {
    std::unique_ptr<double[][2]> points;
    std::vector<unsigned char> kinds;
    int count() const { return (int)kinds.size(); }
};

TileOutlinePoints gatherTileOutline(CHeeschBase* tile) {
    TileOutlinePoints out;
    if (!tile) return out;
    const CTileGeometry& t = tile->m_masterTile;
    const int edges = std::max(0, std::min((int)t.numberEdges, MAX_TILE_EDGES));
    int total = 0;
    // The clamp must match the one in the copying loop below, or the buffers would not fit what is
    // copied. Edges with 1, 4 and 0 points count as 1 + 4 + 1 = 6, and the closing point makes 7.
    for (int e = 0; e < edges; e++) total += std::max(1, std::min((int)t.edgePointCount[e], MAX_POINTS));
    if (total == 0) return out;
    out.points.reset(new double[total + 1][2]);
    out.kinds.resize(total + 1);
    int k = 0;
    for (int e = 0; e < edges; e++) {
        const int n = std::max(1, std::min((int)t.edgePointCount[e], MAX_POINTS));
        for (int j = 0; j < n; j++, k++) {
            out.points[k][0] = t.edges[e][j].h;
            out.points[k][1] = t.edges[e][j].v;
            out.kinds[k] = t.pointType[e][j];
        }
    }
    out.points[total][0] = out.points[0][0];
    out.points[total][1] = out.points[0][1];
    // The closing point keeps the first point's kind, so when the outline starts at a corner, that
    // corner also ends a smooth run on the last edge.
    out.kinds[total] = out.kinds[0];
    return out;
}

}  // namespace

void writeTilePathGroup(const double (*points)[2], const unsigned char* kinds, int count,
                        const Matrix3x3 m, FILE* file, float width, const char* stroke,
                        const char* fill, bool closed) {
    if (!points || !kinds || count <= 0) return;
    // Counted only after the checks above, so a call that writes nothing does not use up an id.
    tileGroupsWritten++;
    if (tileGroupsWritten == 1)
        cPrintf(file, "<g id=\"tileB\">\n");
    else
        cPrintf(file, "<g id=\"tileB-%d\">\n", tileGroupsWritten);
    cPrintf(file, "<path d = \"");
    writePathData(points, kinds, count, m, file, closed);
    cPrintf(file, "\n \" stroke-width=\"%.3f\" stroke=\"%s\" fill=\"%s\" />\n", width, stroke,
            fill);
    cPrintf(file, "</g>\n");
}

void writeTileOutlinePath(CHeeschBase* tile, const Matrix3x3 m, FILE* file, float width,
                          const char* stroke, const char* fill) {
    const TileOutlinePoints outline = gatherTileOutline(tile);
    if (outline.count() == 0) return;
    writeTilePathGroup(outline.points.get(), outline.kinds.data(), outline.count(), m, file, width, stroke,
                       fill, true);
}

void writeTileClipPath(CHeeschBase* tile, const Matrix3x3 m, FILE* file, const char* id) {
    const TileOutlinePoints outline = gatherTileOutline(tile);
    if (outline.count() == 0) return;
    // The id comes from the caller and the group counter is not touched, so the caller must keep
    // it unique within the document.
    cPrintf(file, "<defs>\n<clipPath id=\"%s\">\n<path d = \"", id);
    writePathData(outline.points.get(), outline.kinds.data(), outline.count(), m, file, true);
    cPrintf(file, "\n \" />\n</clipPath>\n</defs>\n");
}
