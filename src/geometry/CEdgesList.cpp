#include "geometry/CEdgesList.h"

#include <cmath>
#include <cstdio>

#include "app/Assertion.h"
#include "tile/TileGeometry.h"

namespace {

const char* kSource = "CEdgesList";
const float kEndTolerance = 0.001f;

bool endsMatch(const TilePoint& a, const TilePoint& b) {
    return std::fabs(a.h - b.h) < kEndTolerance && std::fabs(a.v - b.v) < kEndTolerance;
}

TilePoint mapPoint(const Matrix3x3 m, const TilePoint& p) {
    return TilePoint{m[0] * p.h + m[1] * p.v + m[2], m[3] * p.h + m[4] * p.v + m[5]};
}

}  // namespace

CEdgeLists::CEdgeLists() : numEdges(0), currentLineWidth(1.0f), numBlocks(0) {
    for (int i = 0; i < MAX_EDGES; i++) Edges[i] = nullptr;
    currentColor[0] = currentColor[1] = currentColor[2] = 0;
    morphCoefficients[0] = 0;
    morphCoefficients[1] = 1;
    morphCoefficients[2] = 0;
}

CEdgeLists::~CEdgeLists() {
    for (int i = 0; i < numEdges; i++) delete Edges[i];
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

void CEdgeLists::addTileEdges(const CTileGeometry& tile, const Matrix3x3 m, int block, int copy) {
    int edges = tile.numberEdges;
    if (edges > MAX_TILE_EDGES) edges = MAX_TILE_EDGES;
    for (int i = 0; i < edges; i++) addTransformedEdge(tile, i, m, block, copy);
    if (numBlocks < MAX_EDGE_BLOCKS) {
        CEdgeBlockRecord& b = Blocks[numBlocks];
        b.blockNumber = block;
        b.tileNumber = copy;
        b.numTileEdges = edges < MAX_BLOCK_EDGES ? edges : MAX_BLOCK_EDGES;
        numBlocks++;
    }
}

void CEdgeLists::addTransformedEdge(const CTileGeometry& tile, int edge, const Matrix3x3 m, int block,
                                    int copy) {
    if (numEdges >= MAX_EDGES) {
        std::printf("exceeded edges in CEdgeLists::addTransformedEdge\n");
        return;
    }
    int edges = tile.numberEdges;
    if (edges > MAX_TILE_EDGES) edges = MAX_TILE_EDGES;
    if (edge < 0 || edge >= edges) return;
    int n = tile.edgePointCount[edge];
    if (n < 1) n = 1;
    // The stored edge holds the tile edge's points and the next vertex.
    if (n > MAX_POINTS) n = MAX_POINTS;
    if (n + 1 > MAX_EDGE_POINTS) n = MAX_EDGE_POINTS - 1;
    const int next = (edge + 1) % edges;
    const TilePoint start = mapPoint(m, tile.edges[edge][0]);
    const TilePoint end = mapPoint(m, tile.edges[next][0]);
    const bool recordInBlock = numBlocks < MAX_EDGE_BLOCKS && edge < MAX_BLOCK_EDGES;

    bool forward = true;
    const int i = findEdge(start, end, n, forward, false);
    if (i >= 0) {
        TV_ASSERT(Edges[i]->adjacentBlock[1] ==-1, kSource);
        Edges[i]->adjacentBlock[1] = block;
        Edges[i]->adjacentTile[1] = copy;
        Edges[i]->isExterior = false;
        if (recordInBlock) {
            Blocks[numBlocks].edgeIndex[edge] = i;
            Blocks[numBlocks].isForward[edge] = forward;
        }
        return;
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
}

// An unshared exterior edge of no points in the current colour and width,
// not yet in the list.
CEdgeRecord* CEdgeLists::newLooseEdge(const Matrix3x3 m) const {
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
    }
}

int CEdgeLists::createNewEdge() {
    if (numEdges >= MAX_EDGES) {
        std::printf("exceeded edges in CEdgeLists::createNewEdge\n");
        return -1;
    }
    Edges[numEdges] = newLooseEdge(nullptr);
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
}

int CEdgeLists::findEdge(const TilePoint& from, const TilePoint& to, int count, bool& sameDirection,
                         bool anyCount) const {
    sameDirection = true;
    for (int i = 0; i < numEdges; i++) {
        const CEdgeRecord* e = Edges[i];
        if (!anyCount && count >= 0 && e->pointCount != count + 1) continue;
        if (e->pointCount < 1) continue;
        const TilePoint& first = e->points[0];
        const TilePoint& last = e->points[e->pointCount - 1];
        if (endsMatch(from, first)) {
            if (endsMatch(to, last)) return i;
            continue;
        }
        if (endsMatch(from, last) && endsMatch(to, first)) {
            sameDirection = false;
            return i;
        }
    }
    return -1;
}

int CEdgeLists::getBlockOutline(int block, TilePoint* out, int maxPoints) {
    if (block < 0 || block >= numBlocks) return 0;
    const CEdgeBlockRecord& b = Blocks[block];
    int total = 0;
    for (int k = 0; k < b.numTileEdges; k++) {
        const int c = Edges[b.edgeIndex[k]]->pointCount;
        if (c > 1) total += c - 1;
    }
    if (total > maxPoints) {
        std::printf("exceeded max points in CEdgeLists::getBlockOutline\n");
        return 0;
    }
    int n = 0;
    for (int k = 0; k < b.numTileEdges; k++) {
        const CEdgeRecord* e = Edges[b.edgeIndex[k]];
        const int c = e->pointCount;
        if (b.isForward[k])
            for (int j = 0; j <= c - 2; j++) out[n++] = e->points[j];
        else
            for (int j = c - 1; j >= 1; j--) out[n++] = e->points[j];
    }
    return n;
}

int CEdgeLists::getEdgeByIndex(int edge, TilePoint* out, int maxPoints) {
    if (edge < 0 || edge >= numEdges) return 0;
    const CEdgeRecord* e = Edges[edge];
    const int n = e->pointCount < maxPoints ? e->pointCount : maxPoints;
    for (int j = 0; j < n; j++) out[j] = e->points[j];
    return n;
}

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

const CEdgeBlockRecord* CEdgeLists::getBlockRecord(int block) const {
    return block >= 0 && block < numBlocks ? &Blocks[block] : nullptr;
}
