/*
 * Runs a tile object's walk over a view, records it, and tests whether the recorded copies tile
 * the plane. checkTiling computes the visible copies first, since the walk checks compare the
 * record with the tile's own numbering. It then turns the visits into placed copies with world
 * outlines, which the cover and edge tests share, and ends with the lattice area. Messages pass
 * through one Failures collector, which must be finished after the last test. outlineIsSimple
 * stands apart: it looks at the key tile's outline alone and stops at the first bad pair of
 * segments.
 */
#include "support/TilingCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "geometry/MatrixAndGeomUtilities.h"
#include "support/RecordingRepeater.h"
#include "tile/CTileRepeater.h"
#include "tile/heesch_base.h"

namespace testing_support {
namespace {

using Visit = RepeaterVisit;

// Collects failures, at most a few lines per kind plus a count of the rest.
class Failures {
public:
    // The collector writes straight into the caller's vector through a reference, so that vector
    // must outlive it.
    Failures(std::vector<std::string>& out, int maxPerKind) : m_out(out), m_max(maxPerKind) {}
    // The count goes on rising after the limit is reached, because finish() derives the number of
    // withheld messages from it. With a limit of 8, the eleventh message of a kind is not stored
    // but still makes the count 11.
    void add(const std::string& kind, const std::string& text) {
        int& n = m_counts[kind];
        if (n < m_max) m_out.push_back(kind + ": " + text);
        n++;
    }
    // Call once, after the last add(): 11 failures against a limit of 8 give "... and 3 more", and
    // a second call would append that line again. A kind that stays within the limit gets no extra
    // line.
    void finish() {
        for (const auto& kc : m_counts)
            if (kc.second > m_max) {
                std::ostringstream s;
                s << kc.first << ": ... and " << (kc.second - m_max) << " more";
                m_out.push_back(s.str());
            }
    }

private:
    std::vector<std::string>& m_out;
    int m_max;
    std::map<std::string, int> m_counts;
};

// The arguments arrive as doubles, integers included, so the format must use %g and not %d.
// Arguments beyond those the format names are ignored, and text past 255 characters is cut off.
std::string fmt(const char* format, double a = 0, double b = 0, double c = 0, double d = 0,
                double e = 0, double f = 0) {
    char buf[256];
    std::snprintf(buf, sizeof buf, format, a, b, c, d, e, f);
    return buf;
}

std::string copyName(int block, int copy) {
    std::ostringstream s;
    s << "block " << block << " copy " << copy;
    return s.str();
}

// Treats the matrix as two rows of an affine map: m[2] and m[5] are the translation, and the third
// row is not used.
TilePoint apply(const Matrix3x3 m, const TilePoint& p) {
    return TilePoint{m[0] * p.h + m[1] * p.v + m[2], m[3] * p.h + m[4] * p.v + m[5]};
}

// Where a point lies against the key tile's outline: within the tolerance of
// it, or else inside or outside it.  The segments are filed by horizontal
// bands (grown by the tolerance), so that a point meets only the segments of
// its own band: every segment within the tolerance of it, and every segment
// that a ray from it along x can cross.
class OutlineIndex {
public:
    // Keeps a reference to the outline, which must therefore outlive the index and stay unchanged.
    // An empty outline leaves no bands at all, so place() has to answer before it looks one up.
    OutlineIndex(const std::vector<TilePoint>& outline, float tol) : m_outline(outline), m_tol(tol) {
        if (outline.empty()) return;
        polygonBounds(outline.data(), (int)outline.size(), m_box);
        m_v0 = m_box[1] - tol;
        const float height = m_box[3] + tol - m_v0;
        // About one band per four points, between 1 and 256: 100 points give 25 bands, and 3
        // points still give one.
        m_bands.resize(std::max<size_t>(1, std::min<size_t>(256, outline.size() / 4)));
        m_bandHeight = height > 0 ? height / m_bands.size() : 1;
        for (size_t k = 0; k < outline.size(); k++) {
            const TilePoint& a = outline[k];
            // The last point is joined to the first, which closes the chain without a repeated
            // point.
            const TilePoint& b = outline[k + 1 < outline.size() ? k + 1 : 0];
            // A segment goes into each band that its grown height range touches. A steep one is
            // filed several times, so place() can read a single band and still find it.
            const size_t first = band(std::min(a.v, b.v) - tol);
            const size_t last = band(std::max(a.v, b.v) + tol);
            for (size_t i = first; i <= last; i++) m_bands[i].push_back(k);
        }
    }

    enum Place { kOutside, kInside, kOnOutline };

    // A hit on the outline is answered at once, whatever the crossings so far. The inside flag
    // means something only after the whole band has been read, since each crossing flips it.
    Place place(const TilePoint& p) const {
        // Besides being quick, this exit covers the empty outline, for which band() would have no
        // valid index to return.
        if (m_outline.empty() || p.h < m_box[0] - m_tol || p.h > m_box[2] + m_tol ||
            p.v < m_box[1] - m_tol || p.v > m_box[3] + m_tol)
            return kOutside;
        bool inside = false;
        const size_t n = m_outline.size();
        for (size_t k : m_bands[band(p.v)]) {
            const TilePoint& a = m_outline[k];
            const TilePoint& b = m_outline[k + 1 < n ? k + 1 : 0];
            if (nearSegment(p, a, b)) return kOnOutline;
            // Half-open in y, so that a ray through a vertex counts it once.
            if ((a.v > p.v) == (b.v > p.v)) continue;
            // Counts crossings to the right of the point. In the unit square, (0.5, 0.5) meets the
            // right side at h = 1, which flips the flag, and the left side at h = 0, which does
            // not, so it is inside. The division cannot be by zero, because the test above skips
            // segments whose ends have equal v.
            if (a.h + (p.v - a.v) * (b.h - a.h) / (b.v - a.v) > p.h) inside = !inside;
        }
        return inside ? kInside : kOutside;
    }

private:
    size_t band(float v) const {
        const float f = (v - m_v0) / m_bandHeight;
        // Written as a negated comparison so that NaN also lands in band 0. Values below the first
        // band must be caught before the cast, as a negative float has no defined size_t value.
        if (!(f > 0)) return 0;
        return std::min(m_bands.size() - 1, (size_t)f);
    }

    bool nearSegment(const TilePoint& p, const TilePoint& a, const TilePoint& b) const {
        if (p.h < std::min(a.h, b.h) - m_tol || p.h > std::max(a.h, b.h) + m_tol ||
            p.v < std::min(a.v, b.v) - m_tol || p.v > std::max(a.v, b.v) + m_tol)
            return false;
        const float dh = b.h - a.h, dv = b.v - a.v;
        const float len2 = dh * dh + dv * dv;
        // Position of the nearest point along the segment, 0 at a and 1 at b, clamped on the next
        // line to stay between the ends. A segment of zero length uses t = 0 and is measured as
        // the point a.
        float t = len2 > 0 ? ((p.h - a.h) * dh + (p.v - a.v) * dv) / len2 : 0;
        t = std::max(0.0f, std::min(1.0f, t));
        const float qh = a.h + t * dh - p.h, qv = a.v + t * dv - p.v;
        return qh * qh + qv * qv < m_tol * m_tol;
    }

    const std::vector<TilePoint>& m_outline;
    float m_tol;
    float m_box[4] = {0, 0, 0, 0};
    float m_v0 = 0, m_bandHeight = 1;
    std::vector<std::vector<size_t>> m_bands;
};

struct PlacedCopy {
    int block, copy;
    Matrix3x3 m, inverse;
    bool mirrored;
    std::vector<TilePoint> outline;  // closed chain, world coordinates
    float box[4];
};

bool boxContains(const float box[4], const TilePoint& p, float grow) {
    return p.h >= box[0] - grow && p.h <= box[2] + grow && p.v >= box[1] - grow &&
           p.v <= box[3] + grow;
}

// The comparisons include equality, so boxes that merely share a border meet even with a grow of
// 0. Neighbouring tiles depend on that.
bool boxesMeet(const float a[4], const float b[4], float grow) {
    return a[0] <= b[2] + grow && b[0] <= a[2] + grow && a[1] <= b[3] + grow && b[1] <= a[3] + grow;
}

}  // namespace

std::string TilingCheckResult::report() const {
    std::ostringstream s;
    for (const std::string& f : failures) s << f << "\n";
    s << "copies visited " << copiesVisited << ", blocks " << blocksVisited << ", samples tested "
      << samplesTested << ", inner copies " << innerCopies << ", edges matched " << edgesMatched
      << ", cell area " << cellArea << ", tile area " << tileArea;
    return s.str();
}

TilingCheckResult checkTiling(CHeeschBase& tile, const TilingCheckOptions& o) {
    TilingCheckResult result;
    Failures fail(result.failures, o.maxMessagesPerKind);
    const float x0 = o.view[0], y0 = o.view[1], x1 = o.view[2], y1 = o.view[3];

    tile.computeVisibleTiles(x0, y0, x1, y1, false);
    // With an identity base matrix the recorded matrices are plain world placements and can be
    // compared directly with the lattice positions.
    Matrix3x3 identity;
    setIdentity(identity);
    RecordingRepeater rec;
    tile.tessellate(identity, rec);
    const std::vector<Visit>& visits = rec.visits;
    result.copiesVisited = (int)visits.size();

    // ---- the walk --------------------------------------------------------------
    if (rec.events.empty() || rec.events.front() != 's' ||
        std::count(rec.events.begin(), rec.events.end(), 's') != 1)
        fail.add("walk", "startRepeat must come once, before every visit");
    if (rec.events.empty() || rec.events.back() != 'e' ||
        std::count(rec.events.begin(), rec.events.end(), 'e') != 1)
        fail.add("walk", "endRepeat must come once, after every visit");
    // m_lastTileVisible is an index counted from zero, so a last number of 11 goes with 12 visits.
    if ((int)visits.size() != tile.m_lastTileVisible + 1)
        fail.add("walk", fmt("%g copies visited but %g were numbered", (double)visits.size(),
                             tile.m_lastTileVisible + 1.0));
    float v1h = 0, v1v = 0, v2h = 0, v2v = 0;
    tile.getTranslationVectors(v1h, v1v, v2h, v2v);
    // Limited to the size of the table C below. The area test at the end uses the tile's own
    // unlimited number instead.
    const int copies = std::min(tile.m_numTilesNeeded, kMaxTileCopies);
    Matrix3x3 C[kMaxTileCopies];
    for (int c = 0; c < copies; c++) tile.getCopyTransform(C[c], c);
    int blocks = 0;
    for (size_t k = 0; k < visits.size(); k++) {
        const Visit& v = visits[k];
        // This must come before m_tileNumber and C are indexed with the visit's values. A bad
        // visit is reported and skipped here but stays in the record, so later loops that index by
        // block test the range again.
        if (v.block < 0 || v.block >= kNumTileBlocks || v.copy < 0 || v.copy >= copies) {
            fail.add("walk", "visit outside the tables: " + copyName(v.block, v.copy));
            continue;
        }
        if (tile.m_tileNumber[v.block][v.copy] != (int)k)
            fail.add("walk", copyName(v.block, v.copy) +
                                 fmt(" visited as number %g but numbered %g", (double)k,
                                     tile.m_tileNumber[v.block][v.copy]));
        if (k > 0) {
            const Visit& p = visits[k - 1];
            // Pairs of block and copy must strictly increase: (2, 3) may be followed by (3, 0),
            // but neither by (2, 1) nor by (2, 3) again. This also catches a copy that is visited
            // twice.
            if (v.block < p.block || (v.block == p.block && v.copy <= p.copy))
                fail.add("walk", copyName(v.block, v.copy) + " visited after " +
                                     copyName(p.block, p.copy));
        }
        // Counts runs of equal block numbers, which is the number of distinct blocks as long as
        // the order check above holds.
        if (k == 0 || visits[k - 1].block != v.block) blocks++;
        int i, j;
        CHeeschBase::getBlockLatticePosition(v.block, i, j);
        Matrix3x3 T, expected;
        setIdentity(T);
        // The block's place is i steps of the first lattice vector plus j of the second. With
        // vectors (1, 0) and (0.5, 1), i = 2 and j = -1 give (1.5, -1).
        T[2] = i * v1h + j * v2h;
        T[5] = i * v1v + j * v2v;
        multiplyMatrix(T, C[v.copy], expected);
        // Rounding grows with the number of lattice steps, so the tolerance does too: i = 3 and j
        // = -4 allow 8e-4.
        const float tol = 1e-4f * (1 + std::abs(i) + std::abs(j));
        if (!matricesNearlyEqual(expected, v.m, tol))
            fail.add("walk", copyName(v.block, v.copy) +
                                 fmt(" placed at (%g, %g) instead of the lattice place (%g, %g)",
                                     v.m[2], v.m[5], expected[2], expected[5]));
    }
    result.blocksVisited = blocks;

    // Display outline of the key tile, as one closed chain.
    const CTileGeometry& d = tile.m_displayTile;
    const int nEdges = std::min(std::max(d.numberEdges, 0), MAX_TILE_EDGES);
    // Sized for the largest possible outline, then cut down to the number of points actually
    // written.
    std::vector<TilePoint> outline(MAX_TILE_EDGES * MAX_POINTS);
    outline.resize(tile.getDisplayOutline(true, outline.data(), (int)outline.size()));
    // Running totals of the edge point counts: counts 3, 2, 4 give 0, 3, 5, 9, so edge 1 holds
    // outline points 3 and 4. The outline must list the edges in order, each without its end
    // point, which is the start of the next edge.
    std::vector<int> edgeStart(nEdges + 1, 0);
    for (int e = 0; e < nEdges; e++) edgeStart[e + 1] = edgeStart[e] + d.edgePointCount[e];

    // Every copy of every block whose display bounds meet the view is visited.
    {
        std::vector<std::vector<bool>> seen(kNumTileBlocks, std::vector<bool>(kMaxTileCopies));
        for (const Visit& v : visits)
            if (v.block >= 0 && v.block < kNumTileBlocks && v.copy >= 0 && v.copy < kMaxTileCopies)
                seen[v.block][v.copy] = true;
        std::vector<std::array<float, 4>> copyBounds(copies);
        // Bounds are taken for block 0 alone. Blocks differ by a translation, so the loop below
        // shifts these boxes instead of asking again for each block.
        for (int c = 0; c < copies; c++) tile.getDisplayCopyBounds(copyBounds[c].data(), 0, c);
        for (int b = 0; b < kNumTileBlocks; b++) {
            int i, j;
            CHeeschBase::getBlockLatticePosition(b, i, j);
            for (int c = 0; c < copies; c++) {
                const float* r = copyBounds[c].data();
                const float dx = i * v1h + j * v2h, dy = i * v1v + j * v2v;
                // The walk sums block translations step by step in floats, so a
                // copy that only grazes the view edge may fall either side of it.
                const float slack = 1e-4f * (1 + std::abs(i) + std::abs(j));
                // A copy is demanded only if it reaches into the view by more than the slack on
                // both axes. Visits to copies outside the view are not reported here.
                const bool meets = r[0] + dx < x1 - slack && r[2] + dx > x0 + slack &&
                                   r[1] + dy < y1 - slack && r[3] + dy > y0 + slack;
                if (meets && !seen[b][c])
                    fail.add("walk", copyName(b, c) + " meets the view but was not visited");
            }
        }
    }

    // The block-wise walk.
    {
        RecordingRepeater byBlocks;
        tile.tessellateByBlocks(identity, byBlocks);
        // Collapses the copy visits to one entry per block: blocks 0, 0, 1, 1, 4 become 0, 1, 4.
        std::vector<int> expectedBlocks;
        for (const Visit& v : visits)
            if (expectedBlocks.empty() || expectedBlocks.back() != v.block)
                expectedBlocks.push_back(v.block);
        // With different lengths the two lists cannot be compared entry by entry, so the mismatch
        // is reported once and the details are skipped.
        if (byBlocks.visits.size() != expectedBlocks.size()) {
            fail.add("blocks", fmt("the block-wise walk visited %g blocks instead of %g",
                                   (double)byBlocks.visits.size(), (double)expectedBlocks.size()));
        } else {
            for (size_t k = 0; k < expectedBlocks.size(); k++) {
                const Visit& v = byBlocks.visits[k];
                int i, j;
                CHeeschBase::getBlockLatticePosition(v.block, i, j);
                const float dx = i * v1h + j * v2h, dy = i * v1v + j * v2v;
                const float tol = 1e-4f * (1 + std::abs(i) + std::abs(j));
                // The translation has a tolerance, but the rest of the matrix must be exactly the
                // identity, since a block is moved without rotation or mirroring.
                if (v.block != expectedBlocks[k] || v.copy != 0 ||
                    std::fabs(v.m[2] - dx) > tol || std::fabs(v.m[5] - dy) > tol ||
                    v.m[0] != 1 || v.m[4] != 1 || v.m[1] != 0 || v.m[3] != 0)
                    fail.add("blocks", fmt("block-wise visit %g is block %g copy %g at (%g, %g)",
                                           (double)k, v.block, v.copy, v.m[2], v.m[5]));
            }
        }
    }

    // ---- the placed copies -------------------------------------------------------
    std::vector<PlacedCopy> placed;
    placed.reserve(visits.size());
    // Longest box side among the placed copies. The edge test uses it as a bound on how far a
    // neighbour can reach.
    float maxSize = 0;
    for (const Visit& v : visits) {
        PlacedCopy p;
        p.block = v.block;
        p.copy = v.copy;
        copyMatrix(v.m, p.m);
        invertMatrix(v.m, p.inverse);
        // A negative determinant means the copy is flipped: a matrix that negates h alone gives
        // -1, while a pure rotation gives 1.
        p.mirrored = v.m[0] * v.m[4] - v.m[1] * v.m[3] < 0;
        p.outline.resize(outline.size());
        for (size_t k = 0; k < outline.size(); k++) p.outline[k] = apply(v.m, outline[k]);
        if (!p.outline.empty()) {
            polygonBounds(p.outline.data(), (int)p.outline.size(), p.box);
            maxSize = std::max(maxSize, std::max(p.box[2] - p.box[0], p.box[3] - p.box[1]));
        }
        placed.push_back(std::move(p));
    }

    // ---- cover: every sample in exactly one copy ------------------------------
    // The copies are placed by isometries, so a sample's distance from a
    // copy's outline is that of its preimage from the key tile's outline.
    const OutlineIndex keyOutline(outline, o.tolerance);
    const float insetX = (x1 - x0) * o.insetFraction, insetY = (y1 - y0) * o.insetFraction;
    // At least two samples per side keep the division by n - 1 valid. With the default options the
    // samples run from -0.4 to 1.4 in steps of 0.045.
    const int n = std::max(o.samplesPerSide, 2);
    std::vector<const PlacedCopy*> holders;
    for (int sy = 0; sy < n; sy++)
        for (int sx = 0; sx < n; sx++) {
            const TilePoint s{x0 + insetX + (x1 - x0 - 2 * insetX) * sx / (n - 1),
                              y0 + insetY + (y1 - y0 - 2 * insetY) * sy / (n - 1)};
            // Samples on (or within the tolerance of) an outline are not tested.
            bool onOutline = false;
            holders.clear();
            for (const PlacedCopy& p : placed) {
                if (!boxContains(p.box, s, o.tolerance)) continue;
                const OutlineIndex::Place at = keyOutline.place(apply(p.inverse, s));
                if (at == OutlineIndex::kOnOutline) {
                    // One nearby outline is enough to drop the sample. Close to a shared border,
                    // rounding could put it in both copies or in neither and report a false
                    // overlap or gap.
                    onOutline = true;
                    break;
                }
                if (at == OutlineIndex::kInside) holders.push_back(&p);
            }
            if (onOutline) continue;
            result.samplesTested++;
            // No holder is a gap and two or more are an overlap. They are separate kinds, so many
            // messages of one cannot crowd out the other.
            if (holders.size() != 1) {
                std::string who;
                for (const PlacedCopy* h : holders) who += " [" + copyName(h->block, h->copy) + "]";
                fail.add(holders.empty() ? "cover (gap)" : "cover (overlap)",
                         fmt("sample (%g, %g) lies in %g copies", s.h, s.v, (double)holders.size()) +
                             who);
            }
        }
    // Without this, a run in which no sample was tested would pass the cover check without having
    // shown anything.
    if (result.samplesTested == 0) fail.add("cover", "no sample could be tested");

    // ---- edges: every edge of an inner copy has its partner ------------------
    auto edgePoints = [&](const PlacedCopy& p, int e, std::vector<TilePoint>& out) {
        out.clear();
        for (int k = edgeStart[e]; k < edgeStart[e + 1]; k++) out.push_back(p.outline[k]);
        // Adds the end point, which is stored as the first point of the next edge; the modulo
        // takes the last edge back to point 0. With counts 3, 2, 4, edge 2 is points 5 to 8 and
        // then point 0.
        out.push_back(p.outline[edgeStart[(e + 1) % nEdges]]);
    };
    auto near = [&](const TilePoint& a, const TilePoint& b) {
        return std::fabs(a.h - b.h) <= o.tolerance && std::fabs(a.v - b.v) <= o.tolerance;
    };
    std::vector<TilePoint> mine, theirs;
    for (const PlacedCopy& p : placed) {
        // A copy is inner if its box, grown by maxSize, still fits in the view, so a neighbour
        // touching it must lie in the view as well. With a maxSize of 0.3 and the default view,
        // the box has to lie between -0.2 and 1.2 on both axes.
        const bool inner = p.box[0] - maxSize >= x0 && p.box[2] + maxSize <= x1 &&
                           p.box[1] - maxSize >= y0 && p.box[3] + maxSize <= y1;
        if (!inner) continue;
        result.innerCopies++;
        for (int e = 0; e < nEdges; e++) {
            edgePoints(p, e, mine);
            float ebox[4];
            polygonBounds(mine.data(), (int)mine.size(), ebox);
            bool matched = false;
            for (const PlacedCopy& q : placed) {
                if (&q == &p || !boxesMeet(ebox, q.box, o.tolerance)) continue;
                // Two copies of the same orientation run along their common border in opposite
                // directions, so A, B, C has to match the other's C, B, A. If just one is
                // mirrored, the directions agree.
                const bool reversed = p.mirrored == q.mirrored;
                for (int f = 0; f < nEdges && !matched; f++) {
                    // Equal counts are also what makes the indexing of theirs by the length of
                    // mine valid below.
                    if (d.edgePointCount[f] != d.edgePointCount[e]) continue;
                    edgePoints(q, f, theirs);
                    bool same = true;
                    const size_t m = mine.size();
                    for (size_t k = 0; k < m && same; k++)
                        same = near(mine[k], reversed ? theirs[m - 1 - k] : theirs[k]);
                    matched = same;
                }
                if (matched) break;
            }
            if (matched)
                result.edgesMatched++;
            else
                fail.add("edges", fmt("edge %g of ", e) + copyName(p.block, p.copy) +
                                      fmt(" (from (%g, %g) to (%g, %g)) meets no partner edge",
                                          mine.front().h, mine.front().v, mine.back().h,
                                          mine.back().v));
        }
    }
    if (result.innerCopies == 0 && o.requireInnerCopies)
        fail.add("edges", "no copy has all its neighbours in the view: use a larger view");

    // ---- lattice cell area ------------------------------------------------------
    result.cellArea = std::fabs((double)v1h * v2v - (double)v1v * v2h);
    result.tileArea = outline.size() >= 3 ? std::fabs(polygonArea(outline.data(), (int)outline.size()))
                                          : 0;
    const double expectedArea = result.tileArea * tile.m_numTilesNeeded;
    // The tolerance is relative: four copies of area 0.5 need a cell of 2, give or take 0.002 by
    // default. The small floor keeps the limit above zero when the expected area is zero.
    if (std::fabs(result.cellArea - expectedArea) > o.areaTolerance * std::max(expectedArea, 1e-9))
        fail.add("lattice", fmt("the lattice cell has area %g but %g copies of area %g need %g",
                                result.cellArea, tile.m_numTilesNeeded, result.tileArea,
                                expectedArea));

    fail.finish();
    return result;
}

namespace {
// Works in double, unlike the float test in OutlineIndex, since the gaps compared here can be
// around a millionth of the outline's length.
double distanceToSegment(const TilePoint& p, const TilePoint& a, const TilePoint& b) {
    const double dh = (double)b.h - a.h, dv = (double)b.v - a.v;
    const double len2 = dh * dh + dv * dv;
    double t = len2 > 0 ? (((double)p.h - a.h) * dh + ((double)p.v - a.v) * dv) / len2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(a.h + t * dh - p.h, a.v + t * dv - p.v);
}

// Twice the signed area of the triangle a, b, p; its sign tells on which side of the line through
// a and b the point lies. For (0, 0), (1, 0) and (0, 1) it is +1, and it is 0 when the three are
// in line.
double turn(const TilePoint& a, const TilePoint& b, const TilePoint& p) {
    return ((double)b.h - a.h) * ((double)p.v - a.v) - ((double)b.v - a.v) * ((double)p.h - a.h);
}
}  // namespace

::testing::AssertionResult outlineIsSimple(CHeeschBase& tile, double gapFraction,
                                           double mergeFraction) {
    if (tile.m_bGeometryChanged) tile.updateTile();
    std::vector<TilePoint> all(MAX_TILE_EDGES * MAX_POINTS);
    all.resize(tile.getDisplayOutline(true, all.data(), (int)all.size()));
    auto apart = [](const TilePoint& a, const TilePoint& b) {
        return std::hypot((double)a.h - b.h, (double)a.v - b.v);
    };
    double length = 0;
    // Includes the closing segment. Taking both limits as fractions of this length makes the
    // result independent of the tile's size: a length of 4 gives a gap of 4e-6 and a merge
    // distance of 4e-5 by default.
    for (size_t k = 0; k < all.size(); k++) length += apart(all[k], all[(k + 1) % all.size()]);
    const double gap = gapFraction * length, merge = mergeFraction * length;
    // Points are compared with the last one kept, so a run of tiny steps shrinks to its first
    // point. A tiny segment left in would put the segments on either side of it, which are not
    // neighbours, within the gap of each other.
    std::vector<TilePoint> pts;
    for (const TilePoint& p : all)
        if (pts.empty() || apart(p, pts.back()) >= merge) pts.push_back(p);
    while (pts.size() > 1 && apart(pts.back(), pts.front()) < merge) pts.pop_back();
    const size_t n = pts.size();
    if (n < 3) return ::testing::AssertionFailure() << "the outline has " << n << " points";
    auto segment = [&](size_t k) {
        std::ostringstream s;
        s << "segment " << k << " (" << pts[k].h << ", " << pts[k].v << ")-(" << pts[(k + 1) % n].h
          << ", " << pts[(k + 1) % n].v << ")";
        return s.str();
    };

    // Segments filed in a grid of cells (each in every cell its box, grown
    // by the gap, meets); only segments that share a cell can meet.
    float box[4];
    polygonBounds(pts.data(), (int)n, box);
    // About as many cells as segments: 100 points give a 10 by 10 grid. The lower limit on the
    // cell size below avoids dividing by zero when the outline is flat in one direction.
    const int cells = std::max(1, (int)std::sqrt((double)n));
    const double cellW = std::max((box[2] - box[0]) / (double)cells, 1e-12);
    const double cellH = std::max((box[3] - box[1]) / (double)cells, 1e-12);
    auto cellOf = [&](double x, double x0, double w) {
        // Growing by the gap can push a coordinate outside the outline's box; clamping files it in
        // the border cell.
        return std::max(0, std::min(cells - 1, (int)std::floor((x - x0) / w)));
    };
    std::vector<std::vector<size_t>> grid((size_t)cells * cells);
    for (size_t k = 0; k < n; k++) {
        const TilePoint &a = pts[k], &b = pts[(k + 1) % n];
        const int c0 = cellOf(std::min(a.h, b.h) - gap, box[0], cellW);
        const int c1 = cellOf(std::max(a.h, b.h) + gap, box[0], cellW);
        const int r0 = cellOf(std::min(a.v, b.v) - gap, box[1], cellH);
        const int r1 = cellOf(std::max(a.v, b.v) + gap, box[1], cellH);
        for (int r = r0; r <= r1; r++)
            for (int c = c0; c <= c1; c++) grid[(size_t)r * cells + c].push_back(k);
    }
    for (const std::vector<size_t>& cell : grid)
        for (size_t x = 0; x < cell.size(); x++)
            for (size_t y = x + 1; y < cell.size(); y++) {
                // Sorting the pair leaves two forms of neighbour to recognise: consecutive
                // numbers, and 0 with n - 1 across the closing point. A pair that shares several
                // cells is simply tested again.
                const size_t i = std::min(cell[x], cell[y]), j = std::max(cell[x], cell[y]);
                const TilePoint &a0 = pts[i], &a1 = pts[(i + 1) % n];
                const TilePoint &b0 = pts[j], &b1 = pts[(j + 1) % n];
                if (j == i + 1 || (i == 0 && j == n - 1)) {
                    // Neighbours: the far end of each must not lie back along
                    // the other.
                    const TilePoint& shared = j == i + 1 ? a1 : a0;
                    const TilePoint& p = j == i + 1 ? a0 : a1;
                    const TilePoint& r = j == i + 1 ? b1 : b0;
                    // Positive when the two segments leave their shared point at less than a right
                    // angle. At wider angles the shared point is the nearest one, so neither can
                    // lie back along the other.
                    const double dot = ((double)p.h - shared.h) * ((double)r.h - shared.h) +
                                       ((double)p.v - shared.v) * ((double)r.v - shared.v);
                    // Measured both ways, because the far end of the shorter segment is the one
                    // that comes close. From (0, 0), segments to (1, 0) and (2, 0) have a distance
                    // of 0 for the first end but 1 for the second.
                    if (dot > 0 && (distanceToSegment(p, shared, r) < gap ||
                                    distanceToSegment(r, shared, p) < gap))
                        return ::testing::AssertionFailure()
                               << segment(i) << " and " << segment(j) << " run along each other";
                    // Neighbours share a point, so the distance test below would fail them without
                    // exception.
                    continue;
                }
                // Strict signs mean that the ends of each segment lie on opposite sides of the
                // other. An end lying exactly on the other segment gives 0 here and is caught by
                // the distance instead.
                const bool cross = turn(a0, a1, b0) * turn(a0, a1, b1) < 0 &&
                                   turn(b0, b1, a0) * turn(b0, b1, a1) < 0;
                // For segments that do not cross, the smallest distance occurs at one of the four
                // ends. Crossing segments can have all their ends far apart, which is why both
                // tests are needed.
                const double d =
                    std::min(std::min(distanceToSegment(b0, a0, a1), distanceToSegment(b1, a0, a1)),
                             std::min(distanceToSegment(a0, b0, b1), distanceToSegment(a1, b0, b1)));
                if (cross || d < gap)
                    return ::testing::AssertionFailure()
                           << segment(i) << (cross ? " crosses " : " touches ") << segment(j) << " ("
                           << d << " apart, the outline is " << length << " long)";
            }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult tilingIsSound(CHeeschBase& tile, const TilingCheckOptions& options) {
    TilingCheckResult r = checkTiling(tile, options);
    // The report goes with success too, so the counts are there when a caller expected the check
    // to fail.
    if (r.ok()) return ::testing::AssertionSuccess() << r.report();
    return ::testing::AssertionFailure() << "the tiling of type " << tile.getTileType()
                                         << " is not sound:\n"
                                         << r.report();
}

}  // namespace testing_support
