/*
 * Writes edge lists as SVG, either edge by edge as polylines, chords or path groups, or by linking
 * the exterior edges into outlines. The edge writers share one loop for choosing edges and stroke
 * colours, while the path writer has its own. For outlines, orderOutsideEdges sorts the edges end
 * to end and reports where each chain stops, and outsideChains uses those stops to cut the flat
 * point list into separate closed rings.
 */
#include "export/SvgEdgeLists.h"

#include <memory>
#include <utility>

#include "draw/SvgElements.h"
#include "base/CLocalePrintf.h"
#include "export/SvgTilePaths.h"
#include "geometry/CEdgesList.h"
#include "tile/CMorphEdgeLists.h"
#include "geometry/OffsetTile.h"

namespace {

// A polyline of the edge-list writers: width with three decimals.
void writeEdgePolyline(FILE* file, const TilePoint* points, int count, const Matrix3x3 m,
                       const char* stroke, float width, bool closed) {
    writeSvgPolylineElement(file, points, count, m, stroke, width, 3, closed);
}

// A missing record counts as not exterior. This tests the second adjacent block, whereas
// orderOutsideEdges goes by the record's isExterior flag.
bool isExteriorEdge(const CEdgeLists& lists, int edge) {
    const CEdgeRecord* r = lists.getEdgeRecord(edge);
    return r && r->adjacentBlock[1] == -1;
}

// Only exact blue (0, 0, 1) is replaced, by one of two strokes depending on whether the edge is
// exterior. Any other colour, even a nearly equal blue, gets the plain stroke.
const char* strokeOfEdge(const CEdgeLists& lists, int edge, const char* stroke,
                         const char* sharedBlueStroke, const char* exteriorBlueStroke) {
    float c[3];
    lists.getEdgeColor(c, edge);
    if (c[0] == 0.0f && c[1] == 0.0f && c[2] == 1.0f)
        return isExteriorEdge(lists, edge) ? exteriorBlueStroke : sharedBlueStroke;
    return stroke;
}

// Writes each chosen edge's points (all, or its chord) as a polyline.
void writeEdgePolylines(FILE* file, CEdgeLists& lists, const Matrix3x3 m, const char* stroke,
                        const char* sharedBlueStroke, const char* exteriorBlueStroke, float width,
                        bool interiorOnly, bool chordsOnly) {
    std::vector<TilePoint> points(MAX_EDGE_POINTS);
    for (int e = 0; e < lists.getNumberOfEdges(); e++) {
        if (interiorOnly && isExteriorEdge(lists, e)) continue;
        int n = lists.getEdgeByIndex(e, points.data(), (int)points.size());
        if (n <= 0) continue;
        if (chordsOnly) {
            // The chord keeps the first and last points: an edge of seven points is written from
            // points[0] to points[6]. A single point gives a line of zero length.
            points[1] = points[n - 1];
            n = 2;
        }
        writeEdgePolyline(file, points.data(), n, m,
                          strokeOfEdge(lists, e, stroke, sharedBlueStroke, exteriorBlueStroke),
                          width, false);
    }
}

}  // namespace

void writeEdgeListsSvg(FILE* file, CEdgeLists& lists, const Matrix3x3 m, const char* stroke,
                       const char* sharedBlueStroke, const char* exteriorBlueStroke, float width,
                       bool interiorOnly) {
    cPrintf(file, "<g>\n");
    writeEdgePolylines(file, lists, m, stroke, sharedBlueStroke, exteriorBlueStroke, width,
                       interiorOnly, false);
    cPrintf(file, "</g>\n\n");
}

// Unlike writeEdgeListsSvg, this writes no group element around the polylines, so a caller that
// wants one has to supply it.
void writeEdgeListChordsSvg(FILE* file, CEdgeLists& lists, const Matrix3x3 m, const char* stroke,
                            const char* sharedBlueStroke, const char* exteriorBlueStroke,
                            float width, bool interiorOnly) {
    writeEdgePolylines(file, lists, m, stroke, sharedBlueStroke, exteriorBlueStroke, width,
                       interiorOnly, true);
}

void writeOffsetTileOutlineSvg(FILE* file, const CTileGeometry& tile, const Matrix3x3 m,
                               const char* stroke, float width, float offset) {
    const std::vector<TilePoint> points = offsetTileOutline(tile, offset);
    writeEdgePolyline(file, points.data(), (int)points.size(), m, stroke, width, true);
}

// The second and third strokes are ignored: each edge written gets the first stroke, whatever its
// colour or position. Point kinds travel beside the points, which the polyline writers do not pass
// on.
void writeEdgeListsPathSvg(FILE* file, CEdgeLists& lists, const Matrix3x3 m, const char* stroke,
                           const char* secondStroke, const char* thirdStroke, float width,
                           bool interiorOnly) {
    (void)secondStroke;
    (void)thirdStroke;
    cPrintf(file, "<g>\n");
    std::unique_ptr<double[][2]> points(new double[MAX_EDGE_POINTS][2]);
    std::vector<unsigned char> kinds(MAX_EDGE_POINTS);
    for (int e = 0; e < lists.getNumberOfEdges(); e++) {
        if (interiorOnly && isExteriorEdge(lists, e)) continue;
        const int n = lists.getEdgePointsAndKinds(e, points.get(), kinds.data(), MAX_EDGE_POINTS);
        writeTilePathGroup(points.get(), kinds.data(), n, m, file, width, stroke, "none", false);
    }
    cPrintf(file, "</g>\n\n");
}

// Links exterior edges greedily: starting from the first, it looks for an unused edge that touches
// the current tail, turning it round if needed, and starts a new chain when none does. The points
// are then copied in that order. Returns the number of points including the closing one, or 0 when
// there are none.
int orderOutsideEdges(CEdgeLists& lists, std::vector<TilePoint>& outPoints, bool firstPointsOnly,
                      bool useMorphedEdges, std::vector<unsigned char>* outKinds,
                      std::vector<int>* chainEnds) {
    outPoints.clear();
    if (outKinds) outKinds->clear();
    if (chainEnds) chainEnds->clear();

    struct Entry {
        // Points into the lists, so they must not change while the entries are in use. The index
        // is kept because sorting moves the entries, and the morphed points are looked up by the
        // edge's original number.
        const CEdgeRecord* edge;
        int index;
        bool reversed;
    };
    std::vector<Entry> entries;
    for (int e = 0; e < lists.getNumberOfEdges(); e++) {
        const CEdgeRecord* r = lists.getEdgeRecord(e);
        if (r && r->isExterior && r->pointCount > 0) entries.push_back(Entry{r, e, false});
    }
    const int n = (int)entries.size();
    if (n == 0) return 0;

    auto near = [](const TilePoint& a, const TilePoint& b) {
        const float dx = a.h - b.h, dy = a.v - b.v;
        // The limit is on the squared distance, so ends up to about 0.032 units apart count as
        // touching.
        return dx * dx + dy * dy < 0.001f;
    };
    std::vector<int> ends;
    for (int i = 0; i + 1 < n; i++) {
        const CEdgeRecord& e = *entries[i].edge;
        const TilePoint tail = entries[i].reversed ? e.points[0] : e.points[e.pointCount - 1];
        int found = -1;
        bool reversed = false;
        // All remaining edges are tried by their first point before any is tried by its last, so
        // an edge that fits without turning wins over one that must be reversed.
        for (int j = i + 1; j < n && found < 0; j++)
            if (near(entries[j].edge->points[0], tail)) found = j;
        for (int j = i + 1; j < n && found < 0; j++)
            if (near(entries[j].edge->points[entries[j].edge->pointCount - 1], tail))
                found = j, reversed = true;
        if (found < 0) {
            // ends holds the number of edges placed so far. Entry i + 1 then starts the next
            // chain, unreversed.
            ends.push_back(i + 1);
            continue;
        }
        // Entries up to i are settled; the swap puts the match directly behind them and leaves the
        // unused edges after it.
        std::swap(entries[i + 1], entries[found]);
        entries[i + 1].reversed = reversed;
    }
    ends.push_back(n);

    CMorphEdgeLists* morph = dynamic_cast<CMorphEdgeLists*>(&lists);
    const bool morphed = useMorphedEdges && !firstPointsOnly && morph;
    // Morphed points come without kinds, so outKinds stays empty in that mode. Asking for first
    // points only switches the morphing off.
    const bool wantKinds = outKinds && !morphed;
    std::vector<TilePoint> morphPoints(morphed ? MAX_EDGE_POINTS : 0);
    size_t nextEnd = 0;
    for (int p = 0; p < n; p++) {
        const CEdgeRecord& e = *entries[p].edge;
        const bool rev = entries[p].reversed;
        if (firstPointsOnly) {
            const int k = rev ? e.pointCount - 1 : 0;
            outPoints.push_back(e.points[k]);
            if (wantKinds) outKinds->push_back(e.pointKind[k]);
        } else if (morphed) {
            const int c = morph->getMorphedEdgePoints(entries[p].index, morphPoints.data(),
                                                      (int)morphPoints.size());
            if (rev)
                for (int j = c - 1; j >= 1; j--) outPoints.push_back(morphPoints[j]);
            else
                for (int j = 0; j <= c - 2; j++) outPoints.push_back(morphPoints[j]);
        } else {
            const int c = e.pointCount;
            if (rev) {
                // Each edge leaves out its final point, because the next edge in the chain begins
                // there. Four points give 0, 1, 2 forwards and 3, 2, 1 reversed; a single-point
                // edge adds nothing.
                for (int j = c - 1; j >= 1; j--) {
                    outPoints.push_back(e.points[j]);
                    if (wantKinds) outKinds->push_back(e.pointKind[j]);
                }
            } else {
                for (int j = 0; j <= c - 2; j++) {
                    outPoints.push_back(e.points[j]);
                    if (wantKinds) outKinds->push_back(e.pointKind[j]);
                }
            }
        }
        // Turns the chain's end from a count of edges into a count of points. A chain that added
        // no points repeats the previous value.
        if (nextEnd < ends.size() && ends[nextEnd] == p + 1) {
            if (chainEnds) chainEnds->push_back((int)outPoints.size());
            nextEnd++;
        }
    }
    if (outPoints.empty()) {
        if (chainEnds) chainEnds->clear();
        return 0;
    }
    // One closing point is added for the whole list, a copy of its very first point. It lies after
    // the last chain end, so with several chains it does not close each of them.
    outPoints.push_back(outPoints[0]);
    if (wantKinds && !outKinds->empty()) outKinds->push_back((*outKinds)[0]);
    return (int)outPoints.size();
}

std::vector<std::vector<TilePoint>> outsideChains(CEdgeLists& lists, bool useMorphedEdges) {
    std::vector<TilePoint> points;
    std::vector<int> ends;
    std::vector<std::vector<TilePoint>> chains;
    orderOutsideEdges(lists, points, false, useMorphedEdges, nullptr, &ends);
    int from = 0;
    for (int end : ends) {
        end = std::min(end, (int)points.size());
        // Fewer than three points enclose no area, so such a chain is dropped, but from still
        // moves past it. Each chain kept is closed with its own first point: ends 4 and 9 give
        // rings of 5 and 6 points.
        if (end - from >= 3) {
            std::vector<TilePoint> chain(points.begin() + from, points.begin() + end);
            chain.push_back(chain.front());
            chains.push_back(std::move(chain));
        }
        from = end;
    }
    return chains;
}
