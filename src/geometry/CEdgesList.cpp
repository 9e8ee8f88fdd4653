/*
 * Stores the outlines of placed tile copies as polylines owned by one array, merging edges whose
 * end points and point count agree. Adding a copy sends each tile edge through the matrix and the
 * end-point search, which leads either to a second owner on a stored edge or to a new record,
 * while the copy's block record is filled alongside. Outlines are later rebuilt from those block
 * records by index and direction. Editing steps therefore have to keep indices and directions in
 * step with the records or drop them, as removal does. Changes to points or numbering are
 * announced through edgesChanged so that a derived list can react.
 */
#include "geometry/CEdgesList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/Assertion.h"
#include "base/CRectF.h"
#include "geometry/TileGeometry.h"

namespace {

const char* kSource = "CEdgesList";
// Tolerance for recognising shared end points when copies are added or edges looked up; the
// editing steps take their own tolerance from the caller.
const float kEndTolerance = 0.001f;

// Only the first two rows of the matrix are read, so the mapping is affine. With rows 1 0 5 and 0
// 1 2 the point (1, 1) becomes (6, 3).
TilePoint mapPoint(const Matrix3x3 m, const TilePoint& p) {
    return TilePoint{m[0] * p.h + m[1] * p.v + m[2], m[3] * p.h + m[4] * p.v + m[5]};
}

// Squared distance, compared with the squared tolerance by the editing
// steps (distance at most the tolerance).
bool withinTolerance(const TilePoint& a, const TilePoint& b, float tolerance) {
    const float dx = a.h - b.h, dy = a.v - b.v;
    return dx * dx + dy * dy <= tolerance * tolerance;
}

// Bounds of points as left, top (greatest y), right, bottom (least y);
// false when there are none.
bool widen(const CEdgeRecord& e, bool any, float& minX, float& minY, float& maxX, float& maxY) {
    for (int j = 0; j < e.pointCount; j++) {
        const TilePoint& p = e.points[j];
        // The first point sets all four bounds, so the zeros a caller starts with never stretch
        // the box. Handing the returned flag to the next call lets getExtent run one box over many
        // edges.
        if (!any) {
            minX = maxX = p.h;
            minY = maxY = p.v;
            any = true;
            continue;
        }
        minX = std::min(minX, p.h);
        maxX = std::max(maxX, p.h);
        minY = std::min(minY, p.v);
        maxY = std::max(maxY, p.v);
    }
    return any;
}

}  // namespace

CEdgeLists::CEdgeLists() : numEdges(0), currentLineWidth(1.0f), numBlocks(0), Blocks() {
    for (int i = 0; i < MAX_EDGES; i++) Edges[i] = nullptr;
    currentColor[0] = currentColor[1] = currentColor[2] = 0;
    // With 0, 1, 0 the polynomial gives back the weight t itself, so morphing is linear until
    // other coefficients are set.
    morphCoefficients[0] = 0;
    morphCoefficients[1] = 1;
    morphCoefficients[2] = 0;
}

// The list owns its records: they are made with new when added and freed here or in removeEdge, so
// pointers handed out by getEdgeRecord must not outlive either.
CEdgeLists::~CEdgeLists() {
    for (int i = 0; i < numEdges; i++) delete Edges[i];
}

bool CEdgeLists::pointsMatch(const TilePoint& a, const TilePoint& b) {
    // Each axis is tested alone and the limit itself is excluded, unlike withinTolerance. Points
    // 0.0009 apart in both x and y match, although their distance is about 0.0013.
    return std::fabs(a.h - b.h) < kEndTolerance && std::fabs(a.v - b.v) < kEndTolerance;
}

void CEdgeLists::setCurrentColor(float r, float g, float b) {
    currentColor[0] = r;
    currentColor[1] = g;
    currentColor[2] = b;
}

void CEdgeLists::getCurrentColor(float* r, float* g, float* b) const {
    *r = currentColor[0];
    *g = currentColor[1];
    *b = currentColor[2];
}

void CEdgeLists::setMorphCoefficients(float c0, float c1, float c2) {
    morphCoefficients[0] = c0;
    morphCoefficients[1] = c1;
    morphCoefficients[2] = c2;
}

void CEdgeLists::addTileEdges(const CTileGeometry& tile, const Matrix3x3 m, int block, int copy) {
    const int edges = std::max(0, std::min((int)tile.numberEdges, MAX_TILE_EDGES));
    // addTransformedEdge fills the next block record's entries as it goes;
    // the record is kept only when every edge of the copy was taken, so it
    // never names an edge that was refused.
    bool allHeld = true;
    // The call stands left of && so that it still runs after an earlier refusal; the other way
    // round, the first refused edge would stop the rest of the copy from being added.
    for (int i = 0; i < edges; i++) allHeld = addTransformedEdge(tile, i, m, block, copy) && allHeld;
    // A copy with more edges than a block record can hold still has its edges stored, but gets no
    // record. Raising numBlocks is what makes the entries filled so far visible; until then the
    // next copy overwrites them.
    if (allHeld && edges > 0 && edges <= MAX_BLOCK_EDGES && numBlocks < MAX_EDGE_BLOCKS) {
        CEdgeBlockRecord& b = Blocks[numBlocks];
        b.blockNumber = block;
        b.tileNumber = copy;
        b.numTileEdges = edges;
        numBlocks++;
    }
}

bool CEdgeLists::addTransformedEdge(const CTileGeometry& tile, int edge, const Matrix3x3 m, int block,
                                    int copy) {
    if (numEdges >= MAX_EDGES) {
        std::printf("exceeded edges in CEdgeLists::addTransformedEdge\n");
        return false;
    }
    int edges = tile.numberEdges;
    if (edges > MAX_TILE_EDGES) edges = MAX_TILE_EDGES;
    if (edge < 0 || edge >= edges) return false;
    int n = tile.edgePointCount[edge];
    // An edge with no points of its own is treated as having one, its start vertex, which gives a
    // straight segment to the next vertex.
    if (n < 1) n = 1;
    // The stored edge holds the tile edge's points and the next vertex.
    if (n > MAX_POINTS) n = MAX_POINTS;
    // Leaves room for the closing vertex, so n is at most MAX_EDGE_POINTS - 1 and the record never
    // overflows.
    if (n + 1 > MAX_EDGE_POINTS) n = MAX_EDGE_POINTS - 1;
    // The last edge wraps round to the first vertex: in a tile of 6 edges, edge 5 ends at the
    // start of edge 0.
    const int next = (edge + 1) % edges;
    const TilePoint start = mapPoint(m, tile.edges[edge][0]);
    const TilePoint end = mapPoint(m, tile.edges[next][0]);
    const bool recordInBlock = numBlocks < MAX_EDGE_BLOCKS && edge < MAX_BLOCK_EDGES;

    bool forward = true;
    // Only end points and point count are compared, not the inner points. Neighbours usually run
    // along a common edge in opposite directions: if one stored it from (0, 0) to (1, 0) and this
    // copy goes from (1, 0) to (0, 0), the edge is found with forward false.
    const int i = findEdge(start, end, n, forward, false);
    if (i >= 0) {
        // An edge has room for two owners, so a second slot already taken means a third copy lies
        // on the same edge.
        TV_ASSERT(Edges[i]->adjacentBlock[1] ==-1, kSource);
        Edges[i]->adjacentBlock[1] = block;
        Edges[i]->adjacentTile[1] = copy;
        Edges[i]->isExterior = false;
        if (recordInBlock) {
            Blocks[numBlocks].edgeIndex[edge] = i;
            Blocks[numBlocks].isForward[edge] = forward;
        }
        return true;
    }

    CEdgeRecord* r = new CEdgeRecord();
    r->pointCount = n + 1;
    for (int k = 0; k < 3; k++) r->color[k] = currentColor[k];
    r->lineWidth = currentLineWidth;
    r->adjacentBlock[0] = block;
    r->adjacentBlock[1] = -1;
    r->adjacentTile[0] = copy;
    r->adjacentTile[1] = -1;
    r->sourceEdge = edge;
    for (int k = 0; k < 6; k++) r->placement[k] = m[k];
    r->morphParameter = 1;
    r->isExterior = true;
    bool otherDirection;
    // The exact search failed, so an edge found here joins the same two vertices with a different
    // number of points. Both are kept as separate records without a second owner, but neither
    // counts as exterior, since a neighbour lies on each side.
    const int other = findEdge(start, end, n, otherDirection, true);
    if (other >= 0) {
        Edges[other]->isExterior = false;
        r->isExterior = false;
    }
    for (int j = 0; j < n; j++) {
        r->points[j] = mapPoint(m, tile.edges[edge][j]);
        r->pointKind[j] = tile.pointType[edge][j];
    }
    r->points[n] = end;
    r->pointKind[n] = tile.pointType[next][0];

    Edges[numEdges] = r;
    if (recordInBlock) {
        Blocks[numBlocks].edgeIndex[edge] = numEdges;
        Blocks[numBlocks].isForward[edge] = true;
    }
    numEdges++;
    edgesChanged();
    return true;
}

// An unshared exterior edge of no points in the current colour and width,
// not yet in the list.
CEdgeRecord* CEdgeLists::newLooseEdge(const Matrix3x3 m) const {
    // The record belongs to the caller until it is put into Edges. Without a matrix, the placement
    // becomes the identity rows 1 0 0 and 0 1 0.
    CEdgeRecord* r = new CEdgeRecord();
    r->pointCount = 0;
    for (int k = 0; k < 3; k++) r->color[k] = currentColor[k];
    r->lineWidth = currentLineWidth;
    r->adjacentBlock[0] = r->adjacentBlock[1] = -1;
    r->adjacentTile[0] = r->adjacentTile[1] = -1;
    r->sourceEdge = -1;
    for (int k = 0; k < 6; k++) r->placement[k] = m ? m[k] : (k == 0 || k == 4 ? 1.0f : 0.0f);
    r->morphParameter = 1;
    r->isExterior = true;
    return r;
}

void CEdgeLists::addPolylineEdges(const TilePoint* points, int count, const Matrix3x3 m) {
    for (int j = 0; j + 1 < count; j++) {
        // Capacity is checked per segment, so when the list fills up midway the segments already
        // added stay. The matrix must not be null here, because the points are mapped through it.
        if (numEdges >= MAX_EDGES) {
            std::printf("exceeded edges in CEdgeLists::addPolylineEdges\n");
            return;
        }
        CEdgeRecord* r = newLooseEdge(m);
        r->pointCount = 2;
        r->points[0] = mapPoint(m, points[j]);
        r->points[1] = mapPoint(m, points[j + 1]);
        r->pointKind[0] = r->pointKind[1] = 0;
        Edges[numEdges++] = r;
        edgesChanged();
    }
}

int CEdgeLists::createNewEdge() {
    if (numEdges >= MAX_EDGES) {
        std::printf("exceeded edges in CEdgeLists::createNewEdge\n");
        return -1;
    }
    Edges[numEdges] = newLooseEdge(nullptr);
    edgesChanged();
    return numEdges++;
}

void CEdgeLists::AddPointToEdge(float x, float y, unsigned char kind, int edge) {
    if (edge < 0 || edge >= numEdges) return;
    CEdgeRecord* r = Edges[edge];
    if (r->pointCount >= MAX_EDGE_POINTS) {
        std::printf("CEdgeLists::AddPointToEdge -- exceeding max points \n");
        return;
    }
    r->points[r->pointCount] = TilePoint{x, y};
    r->pointKind[r->pointCount] = kind;
    r->pointCount++;
    edgesChanged();
}

void CEdgeLists::transformEdge(const Matrix3x3 m, int edge) {
    if (edge < 0 || edge >= numEdges) return;
    CEdgeRecord* e = Edges[edge];
    for (int j = 0; j < e->pointCount; j++) e->points[j] = mapPoint(m, e->points[j]);
    edgesChanged();
}

// Calls the virtual transformEdge for each edge, so a derived list's own version is used. Indices
// and directions do not change, which keeps the block records valid.
void CEdgeLists::transformAllEdges(const Matrix3x3 m) {
    for (int i = 0; i < numEdges; i++) transformEdge(m, i);
}

void CEdgeLists::deletePointFromEdge(int index, int edge) {
    if (edge < 0 || edge >= numEdges) return;
    CEdgeRecord* e = Edges[edge];
    if (index < 0 || index >= e->pointCount - 1 || e->pointCount <= 2) {
        std::printf("CEdgeLists::deletePointFromEdge -- error \n");
        return;
    }
    // Counts the points after the removed one: with 5 points and index 1, the 3 points 2 to 4 move
    // to 1 to 3. The ranges overlap, hence memmove, and a kind is one byte, so the count is also
    // its size.
    const int later = e->pointCount - 1 - index;
    std::memmove(&e->points[index], &e->points[index + 1], later * sizeof(TilePoint));
    std::memmove(&e->pointKind[index], &e->pointKind[index + 1], later);
    e->pointCount--;
    edgesChanged();
}

void CEdgeLists::reverseEdge(int edge) {
    if (edge < 0 || edge >= numEdges) return;
    CEdgeRecord* e = Edges[edge];
    std::reverse(e->points, e->points + e->pointCount);
    std::reverse(e->pointKind, e->pointKind + e->pointCount);
    // The copies that use the edge now traverse it the other way.
    for (int b = 0; b < numBlocks; b++)
        for (int k = 0; k < Blocks[b].numTileEdges; k++)
            if (Blocks[b].edgeIndex[k] == edge) Blocks[b].isForward[k] = !Blocks[b].isForward[k];
    edgesChanged();
}

void CEdgeLists::removeEdge(int edge) {
    if (edge < 0 || edge >= numEdges) return;
    delete Edges[edge];
    for (int i = edge; i + 1 < numEdges; i++) Edges[i] = Edges[i + 1];
    numEdges--;
    Edges[numEdges] = nullptr;
    // The records name edges by index: after a removal they would name the
    // wrong edges or none.
    numBlocks = 0;
    edgesChanged();
}

bool CEdgeLists::edgesMatch(int i, int j, float tolerance) const {
    if (i < 0 || i >= numEdges || j < 0 || j >= numEdges) return false;
    const CEdgeRecord& a = *Edges[i];
    const CEdgeRecord& b = *Edges[j];
    const int n = a.pointCount;
    if (b.pointCount != n) return false;
    bool same = true;
    // The forward comparison stops at the first mismatch, then the backward one is tried. With 3
    // points it pairs 0 with 2, 1 with 1 and 2 with 0. Two edges without points match.
    for (int k = 0; k < n && same; k++) same = withinTolerance(a.points[k], b.points[k], tolerance);
    if (same) return true;
    for (int k = 0; k < n; k++)
        if (!withinTolerance(a.points[k], b.points[n - 1 - k], tolerance)) return false;
    return true;
}

void CEdgeLists::removeDuplicateEdges(float tolerance) {
    for (int i = 0; i < numEdges - 1; i++)
        for (int j = i + 1; j < numEdges;) {
            if (edgesMatch(j, i, tolerance))
                removeEdge(j);  // the next edge moves into place j
            else
                j++;
        }
}

bool CEdgeLists::joinTwoEdges(int i, int j, float tolerance) {
    if (i < 0 || i >= numEdges || j < 0 || j >= numEdges || i == j) return false;
    CEdgeRecord* a = Edges[i];
    CEdgeRecord* b = Edges[j];
    if (a->pointCount < 1 || b->pointCount < 1) return false;
    if (a->pointCount + b->pointCount > MAX_EDGE_POINTS) return false;
    const TilePoint aFirst = a->points[0], aLast = a->points[a->pointCount - 1];
    const TilePoint bFirst = b->points[0], bLast = b->points[b->pointCount - 1];
    // Each case turns the edges so that i's last point meets j's first, after which one append
    // serves all four. If the first points meet, only i is reversed; if i's first meets j's last,
    // both are.
    if (withinTolerance(aLast, bFirst, tolerance)) {
    } else if (withinTolerance(aLast, bLast, tolerance)) {
        reverseEdge(j);
    } else if (withinTolerance(aFirst, bLast, tolerance)) {
        reverseEdge(j);
        reverseEdge(i);
    } else if (withinTolerance(aFirst, bFirst, tolerance)) {
        reverseEdge(i);
    } else {
        return false;
    }
    // j's first point is the one shared with i's last.
    const int more = b->pointCount - 1;
    std::memcpy(&a->points[a->pointCount], &b->points[1], more * sizeof(TilePoint));
    std::memcpy(&a->pointKind[a->pointCount], &b->pointKind[1], more);
    a->pointCount += more;
    // Must come after the points are copied, since it frees j. It also drops the block records and
    // reports the change, which covers the points appended to i.
    removeEdge(j);
    return true;
}

void CEdgeLists::joinEdges(float tolerance) {
    // Another pass is needed because a join moves i's end. With edges 0-1, 2-3 and 1-2 on a line,
    // the first pass joins the third to the first, and only then does the result meet the second.
    // Every join removes an edge, so the loop ends.
    for (bool joined = true; joined;) {
        joined = false;
        for (int i = 0; i < numEdges - 1; i++)
            for (int j = i + 1; j < numEdges;) {
                if (joinTwoEdges(i, j, tolerance)) {
                    std::printf("join %d %d\n", i, j);
                    joined = true;  // j now holds the next edge
                } else {
                    j++;
                }
            }
    }
}

void CEdgeLists::removeShortSegments(float tolerance) {
    for (int i = 0; i < numEdges; i++) {
        CEdgeRecord* e = Edges[i];
        // After a deletion j stays put, so the next point is measured against the same kept point.
        // For x = 0, 0.4, 0.8, 1.2, 2 and tolerance 0.5, this leaves 0, 0.8 and 2. The loop bounds
        // guarantee at least 3 points, so the deletion is never refused and the loop advances.
        for (int j = 1; j < e->pointCount - 1;) {
            if (withinTolerance(e->points[j], e->points[j - 1], tolerance))
                deletePointFromEdge(j, i);
            else
                j++;
        }
    }
}

void CEdgeLists::splitLastSegment(float length) {
    for (int i = 0; i < numEdges; i++) {
        CEdgeRecord* e = Edges[i];
        const int n = e->pointCount;
        if (n < 2 || n > MAX_EDGE_POINTS - 1) continue;
        const TilePoint end = e->points[n - 1], before = e->points[n - 2];
        const float dx = before.h - end.h, dy = before.v - end.v;
        const float d = std::sqrt(dx * dx + dy * dy);
        // For a length of 0 or more this also skips a segment of zero length, which keeps the
        // divisions by d below valid.
        if (!(d > length)) continue;
        // The end is copied to the new slot before its old place is overwritten. With the last
        // segment from (0, 0) to (10, 0) and length 3, the inserted point is (7, 0); it keeps the
        // old end's kind.
        e->points[n] = end;
        e->pointKind[n] = e->pointKind[n - 1];
        e->points[n - 1] = TilePoint{end.h + dx / d * length, end.v + dy / d * length};
        e->pointCount = n + 1;
        edgesChanged();
    }
}

int CEdgeLists::findEdge(const TilePoint& from, const TilePoint& to, int count, bool& sameDirection,
                         bool anyCount) const {
    sameDirection = true;
    // The lowest matching index wins. An edge that starts at `from` but ends elsewhere is passed
    // over without being tried backwards.
    for (int i = 0; i < numEdges; i++) {
        const CEdgeRecord* e = Edges[i];
        if (!anyCount && count >= 0 && e->pointCount != count + 1) continue;
        if (e->pointCount < 1) continue;
        const TilePoint& first = e->points[0];
        const TilePoint& last = e->points[e->pointCount - 1];
        if (pointsMatch(from, first)) {
            if (pointsMatch(to, last)) return i;
            continue;
        }
        if (pointsMatch(from, last) && pointsMatch(to, first)) {
            sameDirection = false;
            return i;
        }
    }
    return -1;
}

int CEdgeLists::copyEdgePoints(const CEdgeRecord& record, bool reversed, TilePoint* out,
                               int maxPoints, const char* who) {
    const int n = record.pointCount;
    if (n > maxPoints) {
        std::printf("exceeded max points in CEdgeLists::%s\n", who);
        return 0;
    }
    for (int j = 0; j < n; j++) out[j] = record.points[reversed ? n - 1 - j : j];
    return n;
}

int CEdgeLists::blockOutlineFrom(CEdgeRecord* const* records, int block, TilePoint* out,
                                 int maxPoints, const char* who) const {
    if (block < 0 || block >= numBlocks) return 0;
    const CEdgeBlockRecord& b = Blocks[block];
    int total = 0;
    // This first pass checks every index and record and adds up the size before anything is
    // written; the second pass relies on it and does no checks of its own.
    for (int k = 0; k < b.numTileEdges; k++) {
        const int index = b.edgeIndex[k];
        if (index < 0 || index >= numEdges || !records[index]) return 0;
        const int c = records[index]->pointCount;
        if (c > 1) total += c - 1;
    }
    if (total > maxPoints) {
        std::printf("exceeded max points in CEdgeLists::%s\n", who);
        return 0;
    }
    int n = 0;
    for (int k = 0; k < b.numTileEdges; k++) {
        const CEdgeRecord* e = records[b.edgeIndex[k]];
        const int c = e->pointCount;
        // Each edge leaves out the vertex where the next one begins, so corners appear once: four
        // edges of 3 points give 8 points. A backward edge is read from its last point down to
        // index 1, leaving out its stored first point.
        if (b.isForward[k])
            for (int j = 0; j <= c - 2; j++) out[n++] = e->points[j];
        else
            for (int j = c - 1; j >= 1; j--) out[n++] = e->points[j];
    }
    return n;
}

// The argument is the index of a block record, not the tiling's block number, which
// getBlockNumberOfBlock gives for that index.
int CEdgeLists::getBlockOutline(int block, TilePoint* out, int maxPoints) {
    return blockOutlineFrom(Edges, block, out, maxPoints, "getBlockOutline");
}

int CEdgeLists::getEdgeByIndex(int edge, TilePoint* out, int maxPoints) {
    if (edge < 0 || edge >= numEdges) return 0;
    return copyEdgePoints(*Edges[edge], false, out, maxPoints, "getEdgeByIndex");
}

int CEdgeLists::getEdgePoints(const TilePoint& from, const TilePoint& to, TilePoint* out,
                              int maxPoints) {
    bool sameDirection = true;
    // A count of -1 lifts the point count condition, so the first edge joining the two points is
    // taken whatever its number of points.
    const int i = findEdge(from, to, -1, sameDirection, false);
    if (i < 0) return 0;
    return copyEdgePoints(*Edges[i], !pointsMatch(from, Edges[i]->points[0]), out, maxPoints,
                          "getEdgePoints");
}

int CEdgeLists::getEdgePointsAndKinds(int edge, double (*points)[2], unsigned char* kinds,
                                      int maxPoints) const {
    if (edge < 0 || edge >= numEdges) return 0;
    const CEdgeRecord& e = *Edges[edge];
    if (e.pointCount > maxPoints) {
        std::printf("exceeded max points in CEdgeLists::getEdgePointsAndKinds\n");
        return 0;
    }
    for (int j = 0; j < e.pointCount; j++) {
        points[j][0] = e.points[j].h;
        points[j][1] = e.points[j].v;
        kinds[j] = e.pointKind[j];
    }
    return e.pointCount;
}

void CEdgeLists::getEdgeColor(float rgb[3], int edge) const {
    const float* c = edge >= 0 && edge < numEdges ? Edges[edge]->color : currentColor;
    for (int k = 0; k < 3; k++) rgb[k] = c[k];
}

void CEdgeLists::getEdgeMidpoint(int edge, float& x, float& y) const {
    x = y = 0;
    if (edge < 0 || edge >= numEdges || Edges[edge]->pointCount < 1) return;
    const CEdgeRecord& e = *Edges[edge];
    x = (e.points[0].h + e.points[e.pointCount - 1].h) / 2;
    y = (e.points[0].v + e.points[e.pointCount - 1].v) / 2;
}

void CEdgeLists::getEdgeBounds(CRectF& bounds, int edge) const {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    if (edge >= 0 && edge < numEdges) widen(*Edges[edge], false, minX, minY, maxX, maxY);
    bounds.set(minX, maxY, maxX, minY);
}

void CEdgeLists::getExtent(float& minX, float& minY, float& maxX, float& maxY) const {
    minX = minY = maxX = maxY = 0;
    bool any = false;
    for (int i = 0; i < numEdges; i++) any = widen(*Edges[i], any, minX, minY, maxX, maxY);
}

std::unique_ptr<CEdgeLists> CEdgeLists::copyEdgesWhere(bool exterior, CEdgeRecord* const* records) const {
    std::unique_ptr<CEdgeLists> lists(new CEdgeLists());
    for (int i = 0; i < numEdges; i++) {
        // The flag is read from the stored edge while the points come from the parallel records,
        // so a derived list can pass altered points and keep the same split. Entries with a null
        // record are left out.
        if (Edges[i]->isExterior != exterior || !records[i]) continue;
        // Cannot run out of room, because the new list has the same capacity and receives at most
        // one edge for each stored one.
        const int e = lists->createNewEdge();
        const CEdgeRecord& r = *records[i];
        for (int j = 0; j < r.pointCount; j++) lists->AddPointToEdge(r.points[j].h, r.points[j].v, r.pointKind[j], e);
    }
    return lists;
}

std::unique_ptr<CEdgeLists> CEdgeLists::newInteriorEdgeLists() { return copyEdgesWhere(false, Edges); }

std::unique_ptr<CEdgeLists> CEdgeLists::newExteriorEdgeLists() { return copyEdgesWhere(true, Edges); }

// 0 is also a valid copy number, so the index should be checked against getNumberOfBlocks when the
// difference matters.
int CEdgeLists::getTileNumberOfBlock(int i) const {
    if (i < 0 || i >= numBlocks) return 0;
    return Blocks[i].tileNumber;
}

int CEdgeLists::getBlockNumberOfBlock(int i) const {
    if (i < 0 || i >= numBlocks) return 0;
    return Blocks[i].blockNumber;
}

const CEdgeRecord* CEdgeLists::getEdgeRecord(int edge) const {
    return edge >= 0 && edge < numEdges ? Edges[edge] : nullptr;
}

// The pointer leads into the list's own array: after removeEdge the slot no longer counts as a
// record, and copies added later may overwrite it.
const CEdgeBlockRecord* CEdgeLists::getBlockRecord(int block) const {
    return block >= 0 && block < numBlocks ? &Blocks[block] : nullptr;
}
