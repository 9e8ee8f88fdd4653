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
//
// Block records name edges by index.  A copy whose edges were not all taken
// gets no record, and removing or joining edges drops every record, so no
// record ever names an edge that is not there.
//
// The six virtual operations (transformEdge, getEdgePoints, getBlockOutline,
// getEdgeByIndex, newInteriorEdgeLists, newExteriorEdgeLists) are those a
// morph list answers from its morphed copies, so that every reader taking a
// CEdgeLists sees the morphed shapes.
#pragma once

#include <memory>

#include "geometry/TilePoint.h"

struct CTileGeometry;
class CRectF;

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
    // Shapes a morph weight t into c0 t^2 + c1 t + c2 (read by morph lists).
    void setMorphCoefficients(float c0, float c1, float c2);

    int getNumberOfEdges() const { return numEdges; }
    int getNumberOfBlocks() const { return numBlocks; }

    // ---- adding ----------------------------------------------------------
    // Adds every edge of one placed copy (the tile record through the copy's
    // matrix), sharing edges already held, then records the copy as a block
    // when every one of its edges is held and a record is free.
    void addTileEdges(const CTileGeometry& tile, const Matrix3x3 m, int block, int copy);
    // Adds or shares one placed tile edge; false when it was refused (the
    // list is full, or there is no such edge).
    bool addTransformedEdge(const CTileGeometry& tile, int edge, const Matrix3x3 m, int block,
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

    // ---- editing (an edge index outside the list is ignored) --------------
    // Every point of the edge through the first two rows of m.
    virtual void transformEdge(const Matrix3x3 m, int edge);
    // transformEdge for every edge (a morph list's copies for a morph list).
    void transformAllEdges(const Matrix3x3 m);
    // Removes point `index` unless it is the last one or the edge has two
    // points or fewer (then a line on standard output, nothing changed).
    void deletePointFromEdge(int index, int edge);
    // The edge runs the other way; block records follow it.
    void reverseEdge(int edge);
    // Frees the edge, moves the later ones down one place and drops every
    // block record.
    void removeEdge(int edge);
    // Same point count and every point within the tolerance of its
    // counterpart, the other edge taken forwards or backwards.
    bool edgesMatch(int i, int j, float tolerance) const;
    // Keeps the earlier edge of every matching pair.
    void removeDuplicateEdges(float tolerance);
    // Joins edge j onto edge i where an end of one lies within the tolerance
    // of an end of the other (reversing either as needed) and removes j;
    // edge i keeps its colour, width, owners and flags.  False, nothing
    // changed, when no ends meet or the joined edge would not fit.
    bool joinTwoEdges(int i, int j, float tolerance);
    // Joins edges end to end until no two meet ("join i j" for each join).
    void joinEdges(float tolerance);
    // Removes every inner point within the tolerance of the point before it;
    // first and last points stay.
    void removeShortSegments(float tolerance);
    // Where an edge's last segment is longer than `length`, inserts a point
    // that far before its end point.
    void splitLastSegment(float length);

    // ---- queries ----------------------------------------------------------
    // Index of the edge running from `from` to `to` (end points within
    // 0.001 in x and y), or -1; sameDirection tells which way it is stored.
    // Only edges of count + 1 points are considered unless anyCount is set
    // or count is negative.
    int findEdge(const TilePoint& from, const TilePoint& to, int count, bool& sameDirection,
                 bool anyCount) const;
    // The points of the edge joining `from` and `to` (either way, any point
    // count), in the order from `from`; 0 when none joins them.
    virtual int getEdgePoints(const TilePoint& from, const TilePoint& to, TilePoint* out,
                              int maxPoints);
    // The closed outline of block record `block`: each edge's start vertex
    // and inner points in the tile's direction.  0 for an index outside the
    // block records.
    virtual int getBlockOutline(int block, TilePoint* out, int maxPoints);
    // Copies the points of edge `edge`; 0 for an index outside the list.
    virtual int getEdgeByIndex(int edge, TilePoint* out, int maxPoints);
    // The points as pairs of doubles and their kinds; 0 outside the list.
    int getEdgePointsAndKinds(int edge, double (*points)[2], unsigned char* kinds,
                              int maxPoints) const;
    // Every copy above writes at most maxPoints points: a result that would
    // not fit prints a line, writes nothing and gives 0.

    // The edge's colour, or the current colour for an index outside the list.
    void getEdgeColor(float rgb[3], int edge) const;
    // The mean of the edge's first and last point; (0, 0) outside the list.
    void getEdgeMidpoint(int edge, float& x, float& y) const;
    // left = least x, top = greatest y, right = greatest x, bottom = least y
    // of the edge's points; all 0 for an edge outside the list or without
    // points.  getExtent is the same over every edge.
    void getEdgeBounds(CRectF& bounds, int edge) const;
    void getExtent(float& minX, float& minY, float& maxX, float& maxY) const;

    // Copy number and block number of block record i; 0 out of range.
    int getTileNumberOfBlock(int i) const;
    int getBlockNumberOfBlock(int i) const;

    // Read access for the writers; null for an index outside the list.
    const CEdgeRecord* getEdgeRecord(int edge) const;
    const CEdgeBlockRecord* getBlockRecord(int block) const;

    // ---- splitting ----------------------------------------------------------
    // New lists holding a copy of every edge that is shared (interior) or
    // not (exterior), in the new list's colour and width, all exterior.
    virtual std::unique_ptr<CEdgeLists> newInteriorEdgeLists();
    virtual std::unique_ptr<CEdgeLists> newExteriorEdgeLists();

protected:
    // Called after anything that changes the stored edges' points or
    // numbering, so a derived list can drop what it made from them.
    virtual void edgesChanged() {}

    // End points match when both |dx| and |dy| are below 0.001.
    static bool pointsMatch(const TilePoint& a, const TilePoint& b);
    CEdgeRecord* newLooseEdge(const Matrix3x3 m) const;
    // The shared bodies of the virtual readers, over records parallel to
    // Edges (the edges themselves or copies made from them).
    int blockOutlineFrom(CEdgeRecord* const* records, int block, TilePoint* out, int maxPoints,
                         const char* who) const;
    static int copyEdgePoints(const CEdgeRecord& record, bool reversed, TilePoint* out,
                              int maxPoints, const char* who);
    std::unique_ptr<CEdgeLists> copyEdgesWhere(bool exterior, CEdgeRecord* const* records) const;

    CEdgeRecord* Edges[MAX_EDGES];
    int numEdges;
    float currentColor[3];
    float currentLineWidth;
    int numBlocks;
    CEdgeBlockRecord Blocks[MAX_EDGE_BLOCKS];
    float morphCoefficients[3];
};
