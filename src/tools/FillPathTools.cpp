/*
 * Fills the inside of a tile with one pen path, in two ways. The first tool lays a square lattice
 * over the tile, has an external travelling-salesman program order the points, checks the tour it
 * wrote and turns it into a path; the second cuts the tile with horizontal scan lines and links
 * the pieces into zigzags. Both leave their result in the render arrays set up by
 * allocRenderArrays and hand the point count to finishRenderPath. In the first tool a tour is a
 * list of indices into the lattice, so a new lattice has to drop the old tour, and m_tour[0] == -1
 * stands for having none.
 */
#include "tools/FillPathTools.h"

#include <GL/glew.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/ViewMapping.h"
#include "draw/DrawDiscs.h"
#include "platform/PlatformDialogs.h"
#include "platform/RunProgram.h"
#include "base/CScopedCLocale.h"
#include "tile/heesch_base.h"
#include "tools/ToolFactory.h"

namespace {

const char* const kCaption = "Fill path";
// Used twice: as the file name in the temporary folder and as the NAME entry inside the problem.
const char* const kProblemName = "tessel.tsp";
const char* const kTourName = "nodeFile.txt";
// A tour of 5000 edges takes well under this.
const long kMostTourFileBytes = 1 << 20;

// The string is made at the first call, so it exists whenever it is asked for. Empty means that no
// other program has been set.
std::string& solverOverride() {
    static std::string path;
    return path;
}

// Whitespace-separated whole numbers, one at a time.
class NumberReader {
public:
    explicit NumberReader(const std::string& text) : m_text(text) {}
    // False at the end of the text and also for a word that is not wholly a number: "12x" stops
    // strtol at the x. In that second case out has already been changed.
    bool next(long& out) {
        while (m_at < m_text.size() && std::isspace((unsigned char)m_text[m_at])) m_at++;
        if (m_at >= m_text.size()) return false;
        const size_t start = m_at;
        while (m_at < m_text.size() && !std::isspace((unsigned char)m_text[m_at])) m_at++;
        const std::string word = m_text.substr(start, m_at - start);
        char* end = nullptr;
        // strtol reports overflow through errno but does not clear it, so a stale value would make
        // a good number look bad.
        errno = 0;
        out = std::strtol(word.c_str(), &end, 10);
        return errno == 0 && end && *end == '\0' && end != word.c_str();
    }
    // Skips whitespace first, so a final newline still counts as the end.
    bool atEnd() {
        while (m_at < m_text.size() && std::isspace((unsigned char)m_text[m_at])) m_at++;
        return m_at >= m_text.size();
    }

private:
    // A reference, so the text must outlive the reader.
    const std::string& m_text;
    size_t m_at = 0;
};

}  // namespace

// ---- fillPathTool --------------------------------------------------------------------

fillPathTool::fillPathTool(float x, float y, const float rgb[3], float width, bool constrain,
                           bool fromCentre)
    : polyLineTool(x, y, rgb, width, constrain, fromCentre) {
    std::snprintf(m_name, sizeof m_name, "%s", "FILL_PATH");
    m_type = kFillPathToolType;
    m_bVectorTool = 1;
    // Room for a full lattice from the start; buildTourPath enlarges the arrays only if they are
    // found too small.
    allocRenderArrays(kMaxLatticePoints);
    std::fill(m_tour, m_tour + kMaxLatticePoints, -1);
    std::fill(m_latticePoints, m_latticePoints + kMaxLatticePoints, TilePoint{0, 0});
    m_numLatticePoints = 0;
}

// An empty path brings back the default, linkern in the program folder.
void fillPathTool::setSolverProgram(const std::string& path) { solverOverride() = path; }

std::string fillPathTool::solverProgram() {
    if (!solverOverride().empty()) return solverOverride();
    return platform::programFolder() + "linkern";
}

// A refused call changes nothing. An accepted one also drops the tour and the render path, since
// both were made from the old points.
bool fillPathTool::setLatticePoints(const TilePoint* points, int count) {
    if (count < 0 || count > kMaxLatticePoints || (count > 0 && !points)) return false;
    std::copy(points, points + count, m_latticePoints);
    m_numLatticePoints = count;
    m_tour[0] = -1;
    m_numRenderPoints = 0;
    return true;
}

// Returns the number of points kept, or -1 when the tile or spacing is refused; 0 is a valid
// result. The lattice starts one spacing inside the lower bounds: a tile spanning 0 to 1 both ways
// with spacing 0.25 gives x = 0.25, 0.5, 0.75, 1 and y from 0.25 to 1.25, and isPointInKeyTile
// decides which of these stay.
int fillPathTool::fillSquareLattice(CHeeschBase* tile, float spacing, bool* cutShort) {
    if (cutShort) *cutShort = false;
    if (!tile || !(spacing > 0) || !std::isfinite(spacing)) return -1;
    float bounds[4];
    tile->getCopyBounds(0, bounds);
    // Counts as wide as the loops can ever need: the lattice stops at 5000
    // points, and a spacing far below the tile's size must not overflow.
    const double columns = std::min(1.0e7, std::floor((bounds[2] - bounds[0]) / (double)spacing));
    const double rows = std::min(1.0e7, std::floor((bounds[3] - bounds[1]) / (double)spacing));
    int count = 0;
    bool full = false;
    float y = bounds[1] + spacing;
    for (long i = 0; i <= (long)rows && !full; i++) {
        float x = bounds[0] + spacing;
        for (long j = 0; j < (long)columns; j++) {
            if (tile->isPointInKeyTile(x, y)) {
                // Tested only once a further inside point turns up, so a tile that takes exactly
                // kMaxLatticePoints is not reported as cut short.
                if (count >= kMaxLatticePoints) {
                    full = true;
                    break;
                }
                m_latticePoints[count++] = TilePoint{x, y};
            }
            x += spacing;
        }
        y += spacing;
    }
    if (cutShort) *cutShort = full;
    m_numLatticePoints = count;
    m_tour[0] = -1;
    m_numRenderPoints = 0;
    return count;
}

namespace {

// A lattice point's coordinate in the problem: (coordinate + 1) x 1000, rounded.
int problemCoordinate(float c) { return (int)((c + 1) * 1000 + 0.5f); }

}  // namespace

// fclose comes first in the test so that the file is closed even after a failed write; its own
// result counts because buffered text may only reach the disk then.
bool fillPathTool::writeTSPFile(const char* path) {
    FILE* file = path ? std::fopen(path, "w") : nullptr;
    if (!file) return false;
    const bool ok = writeTSPProblem(file);
    return std::fclose(file) == 0 && ok;
}

bool fillPathTool::writeTSPProblem(FILE* file) const {
    if (!file) return false;
    CScopedCLocale c;
    std::fprintf(file, "NAME : %s\n", kProblemName);
    std::fprintf(file, "COMMENT : Tilvano fill problem\n");
    std::fprintf(file, "TYPE : TSP\n");
    std::fprintf(file, "DIMENSION : %d\n", m_numLatticePoints);
    std::fprintf(file, "EDGE_WEIGHT_TYPE : EUC_2D\n");
    std::fprintf(file, "NODE_COORD_SECTION\n");
    // Nodes are numbered from 0, matching the indices kept in m_tour. A first point at (0.25,
    // -0.5) is written as 0, 1250, 500.
    for (int i = 0; i < m_numLatticePoints; i++)
        std::fprintf(file, "%3d %7d %7d\n", i, problemCoordinate(m_latticePoints[i].h),
                     problemCoordinate(m_latticePoints[i].v));
    std::fprintf(file, "EOF\n");
    return !std::ferror(file);
}

// Writes the layout that readTSPTourText accepts: a line with both counts, then from, to and
// length for each edge. Without a tour it writes nothing and returns false.
bool fillPathTool::writeTour(FILE* file) const {
    const int n = m_numLatticePoints;
    if (!file || m_tour[0] < 0 || n <= 0) return false;
    CScopedCLocale c;
    std::fprintf(file, "%d %d\n", n, n);
    for (int i = 0; i < n; i++) {
        // The remainder closes the loop: the tour 0 2 1 gives the edges 0-2, 2-1 and 1-0.
        const int from = m_tour[i], to = m_tour[(i + 1) % n];
        const TilePoint& a = m_latticePoints[from];
        const TilePoint& b = m_latticePoints[to];
        // EUC_2D: the distance between the problem's whole-number coordinates, rounded.
        const double dx = problemCoordinate(a.h) - problemCoordinate(b.h);
        const double dy = problemCoordinate(a.v) - problemCoordinate(b.v);
        // Points (0, 0) and (0.003, 0.004) become (1000, 1000) and (1003, 1004), so their edge has
        // length 5.
        std::fprintf(file, "%d %d %d\n", from, to, (int)(std::sqrt(dx * dx + dy * dy) + 0.5));
    }
    return !std::ferror(file);
}

// Returns false so that a caller can record the reason and fail in one statement.
bool fillPathTool::tourError(const std::string& why) {
    m_tourError = why;
    return false;
}

// Writes the lattice as a problem file, runs the solver on it and reads the tour back. On failure
// m_tourError holds the reason and m_tour is left as it was.
bool fillPathTool::solveTour() {
    m_tourError.clear();
    platform::PrivateTempFolder folder("tilvano-tour");
    if (folder.path().empty()) return tourError("no temporary folder can be made for the tour solver");
    if (!writeTSPFile(folder.file(kProblemName).c_str()))
        return tourError("the problem file for the tour solver cannot be written");
    const std::string program = solverProgram();
    const std::string seconds = std::to_string(kSolverSeconds);
    // The solver gets bare file names together with the folder's path, while this code opens the
    // same files through folder.file(), so both sides must use the same two constants.
    const platform::ProgramRun run = platform::runProgram(
        {program, "-t", seconds, "-o", kTourName, kProblemName}, folder.path());
    if (!run.started) return tourError("the tour solver " + program + " cannot be run");
    if (!run.succeeded()) {
        char why[80];
        if (run.exited)
            std::snprintf(why, sizeof why, "the tour solver failed (exit status %d)", run.status);
        else
            std::snprintf(why, sizeof why, "the tour solver was stopped before it finished");
        return tourError(why);
    }
    return readTSPTour(folder.file(kTourName).c_str());
}

bool fillPathTool::readTSPTour(const char* path) {
    FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) return tourError("the tour file is missing");
    std::string text;
    char buf[4096];
    size_t got;
    bool tooLong = false;
    while ((got = std::fread(buf, 1, sizeof buf, file)) > 0) {
        text.append(buf, got);
        // Checked after each block, so a runaway file costs at most one buffer more than the
        // limit.
        if ((long)text.size() > kMostTourFileBytes) {
            tooLong = true;
            break;
        }
    }
    // Has to be asked before fclose, after which the stream may no longer be used.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (tooLong) return tourError("the tour file is too long");
    if (failed) return tourError("the tour file cannot be read");
    return readTSPTourText(text);
}

// Accepts only a closed tour through the whole lattice, collected in a local vector so that a bad
// text leaves m_tour untouched. For three points, "3 3", "0 2 5", "2 1 4", "1 0 3" gives the tour
// 0 2 1: each edge starts where the last ended, and the final one returns to 0. The lengths are
// checked for sign and then dropped.
bool fillPathTool::readTSPTourText(const std::string& text) {
    m_tourError.clear();
    NumberReader numbers(text);
    const int n = m_numLatticePoints;
    long nodes = 0, edges = 0;
    if (!numbers.next(nodes) || !numbers.next(edges)) return tourError("the tour file has no counts line");
    // This also bounds the copy into m_tour below, as the lattice holds at most kMaxLatticePoints.
    if (nodes != n) return tourError("the tour has another number of points than the lattice");
    if (edges != n) return tourError("the tour has another number of edges than points");
    std::vector<int> tour((size_t)n);
    std::vector<char> seen((size_t)n, 0);
    long previousTo = -1;
    for (int i = 0; i < n; i++) {
        long from = 0, to = 0, length = 0;
        if (!numbers.next(from) || !numbers.next(to) || !numbers.next(length))
            return tourError("the tour is cut short");
        if (from < 0 || from >= n || to < 0 || to >= n) return tourError("the tour names a point outside the lattice");
        if (length < 0) return tourError("the tour holds a negative length");
        // With n edges and no start repeated, every point is visited exactly once, so no later
        // test for missed points is needed.
        if (seen[(size_t)from]) return tourError("the tour visits a point twice");
        if (i > 0 && from != previousTo) return tourError("a tour edge does not start where the previous one ended");
        seen[(size_t)from] = 1;
        tour[(size_t)i] = (int)from;
        previousTo = to;
    }
    if (n > 0 && previousTo != tour[0]) return tourError("the tour does not return to its start");
    if (!numbers.atEnd()) return tourError("the tour file goes on after the tour");
    // Checked whole: now the tour changes.
    std::copy(tour.begin(), tour.end(), m_tour);
    // With an empty lattice the copy moves nothing, so an old first entry would still claim a
    // tour.
    if (n == 0) m_tour[0] = -1;
    // Makes drawShape build the path again from the new tour.
    m_numRenderPoints = 0;
    return true;
}

void fillPathTool::buildRenderPoints() { buildTourPath(); }

// Copies the tour into the render arrays, leaving out points in the middle of a straight
// horizontal or vertical run: (1,1), (2,1), (3,1), (3,2) becomes (1,1), (3,1), (3,2). The first
// and last points always stay. Without a tour the path is empty.
void fillPathTool::buildTourPath() {
    const int count = m_tour[0] >= 0 ? m_numLatticePoints : 0;
    if ((int)m_renderPoints.size() < std::max(count, 1)) allocRenderArrays(std::max(count, kMaxLatticePoints));
    auto at = [&](int j) -> const TilePoint& {
        const int k = m_tour[j];
        // The tour was checked when read; a point outside it cannot be reached.
        return m_latticePoints[k >= 0 && k < m_numLatticePoints ? k : 0];
    };
    int kept = 0;
    for (int j = 0; j < count; j++) {
        const TilePoint& p = at(j);
        if (kept > 0 && j < count - 1) {
            const TilePoint& before = at(j - 1);
            const TilePoint& after = at(j + 1);
            // Exact comparison works for points from fillSquareLattice: a row shares one y, and
            // each row adds up its x values by the same steps from the same start.
            if ((p.h == before.h && p.h == after.h) || (p.v == before.v && p.v == after.v)) continue;
        }
        m_renderPoints[(size_t)kept] = p;
        m_renderTypes[(size_t)kept] = 0;
        kept++;
    }
    finishRenderPath(kept);
}

// Returns 1 when a path was made, otherwise 0. A lattice cut short only brings a message and the
// work goes on. If the solver fails, the new lattice stays without a tour, so drawShape shows the
// points alone.
int fillPathTool::fillSquareLatticeTSP(CHeeschBase* tile, float spacing) {
    bool cutShort = false;
    if (fillSquareLattice(tile, spacing, &cutShort) < 0) {
        std::printf("fill path: the spacing %g is refused\n", (double)spacing);
        return 0;
    }
    if (cutShort) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "The fill path holds at most %d points, so it covers only part of the tile. "
                      "A larger spacing covers all of it.",
                      kMaxLatticePoints);
        showMessage(kCaption, text);
    }
    if (!solveTour()) {
        const std::string text = "No fill path was made: " + m_tourError + ".";
        showMessage(kCaption, text.c_str());
        return 0;
    }
    // Must precede the crossing test, whose flags belong to the merged render segments and not to
    // the lattice steps.
    buildTourPath();
    const int n = std::min(m_numRenderPoints, (int)m_renderPoints.size());
    // One flag per render segment.
    std::vector<uint8_t> crossing((size_t)std::max(n - 1, 0), 0);
    m_outlineHits = n > 1 ? tile->markOutlineCrossings(m_renderPoints.data(), n, crossing.data()) : 0;
    std::printf("tile edge hits = %d\n", m_outlineHits);
    // A point's pen flag governs the segment that leaves it. With four points and crossing flags
    // 0, 1, 0 the pens are 1, 0, 1, 1, so the pen is up from the second point to the third; the
    // last point has no segment and gets 1.
    for (int i = 0; i < n; i++) m_penDown[(size_t)i] = (i < n - 1 && crossing[(size_t)i]) ? 0 : 1;
    return 1;
}

// Marks the points of the merged path, so lattice points dropped from straight runs get no disc.
void fillPathTool::drawHandles() {
    if (m_numRenderPoints <= 1) return;
    const int n = std::min(m_numRenderPoints, (int)m_renderPoints.size());
    for (int i = 0; i < n; i++)
        drawOutlinedDisc(m_renderPoints[(size_t)i].h, m_renderPoints[(size_t)i].v, view_cm_scale / 12, 12, false);
}

void fillPathTool::drawShape() {
    // A tour that was read but not yet turned into a path is built here, at the first draw.
    if (m_numRenderPoints == 0 && m_tour[0] >= 0) buildTourPath();
    if (m_numRenderPoints > 1) drawPenRuns();
    glPointSize(2);
    glBegin(GL_POINTS);
    for (int i = 0; i < m_numLatticePoints; i++) glVertex2f(m_latticePoints[i].h, m_latticePoints[i].v);
    glEnd();
    glPointSize(1);
}

// ---- fillPathToolScanLines -----------------------------------------------------------

fillPathToolScanLines::fillPathToolScanLines(float x, float y, const float rgb[3], float width,
                                             bool constrain, bool fromCentre)
    : polyLineTool(x, y, rgb, width, constrain, fromCentre) {
    std::snprintf(m_name, sizeof m_name, "%s", "FILL_PATH");
    // The same type id and name as fillPathTool, so neither tells the two tools apart.
    m_type = kFillPathToolType;
    m_bVectorTool = 1;
    allocRenderArrays(fillPathTool::kMaxLatticePoints);
    m_numScanLines = 0;
}

// Collects the outline crossings of each scan line, then shortens the inside pieces and links
// them; each step reads what the one before stored. A tile 1 high with spacing 0.3 gets three
// lines, at 0.3, 0.6 and 0.9 above its lower bound. A refused tile or spacing returns false and
// leaves the former path.
bool fillPathToolScanLines::buildScanLineFill(CHeeschBase* tile, float spacing) {
    if (!tile || !(spacing > 0) || !std::isfinite(spacing)) return false;
    const float d = spacing;
    float bounds[4];
    tile->getCopyBounds(0, bounds);
    const double fit = std::floor((bounds[3] - bounds[1]) / (double)d);
    // Limited while still a double, since a tiny spacing can give a quotient too large for an int.
    // The result stays within the kMaxScanLines entries of m_scanLines.
    int n = fit > kMaxScanLines ? kMaxScanLines - 1 : (int)std::max(0.0, fit);
    // One crossing at most per outline segment.
    std::vector<TilePoint> crossings((size_t)MAX_TILE_EDGES * ::MAX_POINTS + 1);
    m_scanLines.assign(kMaxScanLines, {});
    // Each line reaches one spacing past the bounds on both sides, so it starts and ends outside
    // them and its crossings, taken from the left, alternate between entering and leaving.
    TilePoint from{bounds[0] - d, bounds[1] + d}, to{bounds[2] + d, bounds[1] + d};
    for (int i = 0; i < n; i++) {
        const int found = tile->intersectSegmentWithOutline(from, to, crossings.data());
        std::vector<TilePoint>& line = m_scanLines[(size_t)i];
        line.assign(crossings.begin(), crossings.begin() + std::max(0, found));
        // insetScanSegments pairs neighbouring crossings, which is only right once they run from
        // left to right.
        std::stable_sort(line.begin(), line.end(),
                         [](const TilePoint& a, const TilePoint& b) { return a.h < b.h; });
        from.v += d;
        to.v += d;
    }
    m_numScanLines = n;
    insetScanSegments(1.5f * d);
    joinScanSegments(2 * d);
    return true;
}

void fillPathToolScanLines::insetScanSegments(float inset) {
    m_segments.assign((size_t)m_numScanLines, {});
    for (int i = 0; i < m_numScanLines; i++) {
        const std::vector<TilePoint>& line = m_scanLines[(size_t)i];
        // Pairs only: an odd last crossing has no partner.
        for (size_t k = 0; k + 1 < line.size(); k += 2) {
            Segment s{line[k], line[k + 1]};
            // Keeps at least a tenth of the inset after both ends have moved in. With inset 0.15 a
            // piece from 0 to 1 becomes 0.15 to 0.85, while one 0.3 wide is dropped, being under
            // 0.315.
            if (s.right.h - s.left.h < 2.1f * inset) continue;
            s.left.h += inset;
            s.right.h -= inset;
            m_segments[(size_t)i].push_back(s);
        }
    }
}

void fillPathToolScanLines::joinScanSegments(float maxJoin) {
    size_t total = 0;
    for (const auto& line : m_segments) total += line.size();
    // Every segment is taken once and adds two points, so append cannot run past the arrays.
    const size_t need = std::max<size_t>(total * 2, fillPathTool::kMaxLatticePoints);
    if (m_renderPoints.size() < need) allocRenderArrays((int)need);
    std::vector<std::vector<char>> taken(m_segments.size());
    for (size_t i = 0; i < m_segments.size(); i++) taken[i].assign(m_segments[i].size(), 0);
    int count = 0;
    auto append = [&](const TilePoint& p, unsigned char pen) {
        m_renderPoints[(size_t)count] = p;
        m_renderTypes[(size_t)count] = 0;
        m_penDown[(size_t)count] = pen;
        count++;
    };
    for (;;) {
        int line = -1, index = -1;
        for (size_t i = 0; i < m_segments.size() && line < 0; i++)
            for (size_t k = 0; k < m_segments[i].size(); k++)
                if (!taken[i][k]) {
                    line = (int)i, index = (int)k;
                    break;
                }
        if (line < 0) break;
        taken[(size_t)line][(size_t)index] = 1;
        append(m_segments[(size_t)line][(size_t)index].left, 1);
        // Pen up after the right end for now; it is set down again if the run goes on.
        append(m_segments[(size_t)line][(size_t)index].right, 0);
        for (size_t next = (size_t)line + 1; next < m_segments.size(); next++) {
            const TilePoint last = m_renderPoints[(size_t)count - 1];
            auto near = [&](const TilePoint& p) { return std::hypot(p.h - last.h, p.v - last.v) <= maxJoin; };
            int found = -1;
            bool leftNear = false;
            // The first segment with an end in reach wins, not the nearest one, and its left end
            // is tried before its right.
            for (size_t k = 0; k < m_segments[next].size() && found < 0; k++) {
                if (taken[next][k]) continue;
                const Segment& s = m_segments[next][k];
                if (near(s.left)) found = (int)k, leftNear = true;
                else if (near(s.right)) found = (int)k, leftNear = false;
            }
            // A run does not jump over a scan line: with nothing in reach on the next one it ends,
            // and the outer loop starts another.
            if (found < 0) break;
            const Segment& s = m_segments[next][(size_t)found];
            taken[next][(size_t)found] = 1;
            // Turns the lift stored after the previous segment into a drawn link to this one.
            m_penDown[(size_t)count - 1] = 1;
            append(leftNear ? s.left : s.right, 1);
            append(leftNear ? s.right : s.left, 0);
        }
    }
    finishRenderPath(count);
}

// Draws each run in the next of four colours, so that pen lifts can be seen. Pens 1, 1, 1, 0, 1, 0
// give three red segments, a gap and one green segment.
void fillPathToolScanLines::drawShape() {
    const int n = std::min(m_numRenderPoints, (int)m_renderPoints.size());
    if (n < 2) return;
    static const float kRunColours[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}};
    int colour = 0;
    glLineWidth(3);
    glColor3fv(kRunColours[colour]);
    glBegin(GL_LINES);
    for (int i = 1; i < n; i++) {
        if (m_penDown[(size_t)i - 1]) {
            glVertex2f(m_renderPoints[(size_t)i - 1].h, m_renderPoints[(size_t)i - 1].v);
            glVertex2f(m_renderPoints[(size_t)i].h, m_renderPoints[(size_t)i].v);
        } else {
            colour = (colour + 1) % 4;
            glColor3fv(kRunColours[colour]);
        }
    }
    glEnd();
    // Puts back line width 1 and black, so that the run colours do not carry over into later
    // drawing.
    glLineWidth(1);
    glColor3f(0, 0, 0);
}
