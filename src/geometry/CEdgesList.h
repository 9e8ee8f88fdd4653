// CEdgeLists: the unique polyline edges of a patch of placed tile copies.
//
// An edge that two neighbouring copies share is stored once, with both
// owners recorded; an edge nothing shares is exterior.  For every placed
// copy a block record keeps which stored edges make up its outline and in
// which direction, so each copy's outline can be rebuilt as one polygon.
//
// Capacities are fixed: MAX_EDGES edges of MAX_EDGE_POINTS points and
// MAX_EDGE_BLOCKS block records.  An addition beyond them prints a line on
// standard output and is refused, leaving the list as it was.
#pragma once

#include "geometry/TilePoint.h"

struct CTileGeometry;

const int MAX_EDGES = 1000;
const int MAX_EDGE_POINTS = 2000;
const int MAX_EDGE_BLOCKS = 200;
const int MAX_BLOCK_EDGES = 6;

struct CEdgeRecord {
    TilePoint points[MAX_EDGE_POINTS];
    unsigned char pointKind[MAX_EDGE_POINTS];
    int pointCount;
    float color[3];
    float lineWidth;
    // Tiling block and copy number of the first and second owner; the
    // second is -1 while the edge is not shared.
    int adjacentBlock[2];
    int adjacentTile[2];
    // Key-tile edge the first owner's edge was made from (-1 for edges not
    // made from a tile edge).
    int sourceEdge;
    // First two rows of the first owner's copy matrix.
    float placement[6];
    float morphParameter;
    bool isExterior;
};

struct CEdgeBlockRecord {
    int blockNumber;
    int tileNumber;
    int numTileEdges;
    int edgeIndex[MAX_BLOCK_EDGES];
    bool isForward[MAX_BLOCK_EDGES];
};

class CEdgeLists {
public:
    CEdgeLists();
    virtual ~CEdgeLists();
    CEdgeLists(const CEdgeLists&) = delete;
    CEdgeLists& operator=(const CEdgeLists&) = delete;

    void setCurrentColor(float r, float g, float b);
    void getCurrentColor(float* r, float* g, float* b) const;
    void setCurrentLineWidth(float width) { currentLineWidth = width; }
    float getCurrentLineWidth() const { return currentLineWidth; }

    int getNumberOfEdges() const { return numEdges; }
    int getNumberOfBlocks() const { return numBlocks; }

    // Adds every edge of one placed copy (the tile record through the copy's
    // matrix), sharing edges already held, then records the copy as a block.
    void addTileEdges(const CTileGeometry& tile, const Matrix3x3 m, int block, int copy);
    // Adds or shares one placed tile edge.
    void addTransformedEdge(const CTileGeometry& tile, int edge, const Matrix3x3 m, int block,
                            int copy);
    // Adds each of the count - 1 segments of the polyline, through the
    // matrix, as its own two-point exterior edge.
    void addPolylineEdges(const TilePoint* points, int count, const Matrix3x3 m);
    // Appends an empty exterior edge in the current colour and width and
    // gives its index, or -1 (with a line on standard output) when the list
    // is full.
    int createNewEdge();
    // Appends one point of the given kind to edge `edge`; an index outside
    // the list is ignored, and a point beyond MAX_EDGE_POINTS is refused with
    // a line on standard output.
    void AddPointToEdge(float x, float y, unsigned char kind, int edge);

    // Index of the edge running from `from` to `to` (end points within
    // 0.001 in x and y), or -1; sameDirection tells which way it is stored.
    // Only edges of count + 1 points are considered unless anyCount is set
    // or count is negative.
    int findEdge(const TilePoint& from, const TilePoint& to, int count, bool& sameDirection,
                 bool anyCount) const;

    // The closed outline of block record `block`: each edge's start vertex
    // and inner points in the tile's direction.  At most maxPoints points are
    // written; an outline that would not fit prints a line, writes nothing
    // and gives 0, as does an index outside the block records.
    virtual int getBlockOutline(int block, TilePoint* out, int maxPoints);
    // Copies the points of edge `edge` (at most maxPoints); returns the count
    // copied, 0 for an index outside the list.
    virtual int getEdgeByIndex(int edge, TilePoint* out, int maxPoints);

    // Copy number and block number of block record i; 0 out of range.
    int getTileNumberOfBlock(int i) const;
    int getBlockNumberOfBlock(int i) const;

    // Read access for the writers; null for an index outside the list.
    const CEdgeRecord* getEdgeRecord(int edge) const;
    const CEdgeBlockRecord* getBlockRecord(int block) const;

protected:
    CEdgeRecord* newLooseEdge(const Matrix3x3 m) const;

    CEdgeRecord* Edges[MAX_EDGES];
    int numEdges;
    float currentColor[3];
    float currentLineWidth;
    int numBlocks;
    CEdgeBlockRecord Blocks[MAX_EDGE_BLOCKS];
    float morphCoefficients[3];
};
