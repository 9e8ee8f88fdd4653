// The tile repeaters: small visitors that the tessellation walk
// (CHeeschBase::tessellate and tessellateByBlocks) calls once before the
// walk, once per visible tile copy with the copy's placement, and once after.
// Each class does one thing per copy: draw it in some style, record it for
// later hit tests and lookups, or mark it in an attribute table.
//
// A repeater borrows everything it points at (tile, attribute table) for its
// own life and frees nothing.  Owners build one for a drawing or a lookup, on
// the stack or the heap, hand it to the walk with a base matrix and throw it
// away afterwards (CInverseRepeater is the exception: it keeps its record
// across walks until clear()).
//
// Drawing repeaters work in the current model-view: a copy is drawn by
// multiplying its matrix onto the model-view between a push and a pop, so
// they leave the model-view as they found it; those that set a colour or a
// line width leave them black and 1.
#pragma once

#include "geometry/TilePoint.h"
#include "base/CRectF.h"
#include "tile/CTileRepeater.h"
#include "tile/heesch_base.h"

class CTessAttributeTable;

// ---------------------------------------------------------------------------
// Drawing repeaters
// ---------------------------------------------------------------------------

// Outlines, edge-point markers or coloured edges of every copy.
class CTileDrawRepeater : public CTileRepeater {
public:
    // Outline only.
    CTileDrawRepeater();
    CTileDrawRepeater(bool drawOutline, bool drawPoints, bool colorEdges);

    // Outlines only for the copies of block 0.
    void setRepeatBlockOnly(bool flag) { m_bRepeatBlockOnly = flag; }

    // With outline and coloured edges only the coloured edges are drawn; with
    // points as well the plain outline and the markers come first.
    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

protected:
    bool m_bDrawPoints;
    bool m_bDrawOutline;
    bool m_bColorEdges;
    bool m_bRepeatBlockOnly;
};

// Every copy's display outline in red (0.9, 0, 0), clipped to a rectangle
// (the laser layouts show the tiling cut at the sheet).  The attribute table
// is kept for the owners' use; every visited copy is drawn whatever its mark.
class CTileClippedRepeater : public CTileRepeater {
public:
    CTileClippedRepeater(const CRectF& clipRect, CTessAttributeTable* attributes);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

protected:
    CTessAttributeTable* m_pAttributes;
    CRectF m_clipRect;
};

// Most points a block outline polygon holds: seven edges of 600 points.
const int kMaxBlockOutlinePoints = 7 * 600;

// One polygon (for example the outline of a whole block) drawn once per
// block, under the matrix of the block's copy 0, as a line loop in the
// current colour and width.
class CTileBlockOutlineRepeater : public CTileRepeater {
public:
    // The points are copied; beyond kMaxBlockOutlinePoints they are dropped
    // with a message on standard output.  A negative count or no points
    // gives an empty polygon, which draws nothing.
    CTileBlockOutlineRepeater(int numPts, const TilePoint* points);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

    int getPointCount() const { return m_numOutlinePts; }

protected:
    int m_numOutlinePts;
    TilePoint m_outlinePts[kMaxBlockOutlinePoints];
};

// The "nerd" overlay of the tiling: a stippled vertex polygon per copy, its
// block and copy numbers at its centroid, and its matrix (or the inverse)
// in a box beside it.
class CTileGridRepeater : public CTileRepeater {
public:
    CTileGridRepeater(bool tileNumber, bool blockNumber, bool matrix, bool stippledOutline,
                      bool inverse, bool isometry);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

protected:
    bool m_bShowTileNumber;
    bool m_bShowBlockNumber;
    bool m_bShowMatrix;
    bool m_bStippledOutline;
    bool m_bShowInverse;
    bool m_bShowIsometry;
};

// ---------------------------------------------------------------------------
// The copy record
// ---------------------------------------------------------------------------

// Most copies one CInverseRepeater records; later visits are ignored.
const int kMaxRecordedCopies = 500;

struct BlockAndCopy {
    int block;
    int copy;
};

// Records every visited copy (its matrix, the inverse and its block and
// copy) so that the screens can find the copy under a point or a copy by its
// placement after the walk.  Index i is the i-th copy visited; index 0 is
// the key tile.  The record grows across walks until clear().
class CInverseRepeater : public CTileRepeater {
public:
    CInverseRepeater();

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

    void clear() { m_numRecorded = 0; }
    int getCount() const { return m_numRecorded; }

    // Copy out the record of visit i; nothing is written when i is not a
    // recorded index.
    void getInverseMatrix(int i, Matrix3x3 out) const;
    void getBlockAndTile(int i, int& block, int& copy) const;
    // The matrix of visit i (the inverse of its recorded inverse); the
    // identity for a negative i.  An i at or beyond the count is a caller
    // error: it asserts and gives the identity.
    void getCopyMatrix(int i, Matrix3x3 out) const;
    // First index recorded with that block and copy, or -1.
    int findCopyIndex(int block, int copy) const;
    // The matrix of that copy, or the identity when it was not recorded.
    void getBlockTileMatrix(int block, int copy, Matrix3x3 out) const;
    // First copy from index 1 on (never the key tile) whose linear part
    // equals m's within 0.0001 and whose translation lies within tolerance
    // of m's; out, block and copy are written only on success.
    bool findMatchingCopy(const Matrix3x3 m, float tolerance, Matrix3x3 out, int& block,
                          int& copy) const;
    // First copy from index 1 on for which m x inverse is the identity
    // within 0.001 (first two rows); block and copy written only on success.
    bool findCopyByMatrix(const Matrix3x3 m, int& block, int& copy) const;
    // Index of the first recorded copy whose inverse maps (x, y) into the key
    // tile (CHeeschBase::isPointInKeyTile), or -1 (also for no tile).
    int findCopyAtPoint(float x, float y, CHeeschBase* tile) const;

protected:
    Matrix3x3 m_recordedInverse[kMaxRecordedCopies];
    Matrix3x3 m_recordedMatrix[kMaxRecordedCopies];
    BlockAndCopy m_recordedBlockCopy[kMaxRecordedCopies];
    int m_numRecorded;
};

// ---------------------------------------------------------------------------
// Attribute-marking repeaters
// ---------------------------------------------------------------------------

// Attribute of a copy that lies partly (or wholly) outside the frame, and of
// one wholly inside it.
const int kAttributePartial = 8;
const int kAttributeWhole = 9;

// Made for the block-wise walk, which passes each block's translation and
// copy 0: marks every copy of the block 8 when its display bounds leave the
// frame, else 9 where it is still unmarked (0).  The copy bounds are taken
// on the first visit, so make a new repeater after the tile changes shape.
class CTileFillPartialTileRepeater : public CTileRepeater {
public:
    CTileFillPartialTileRepeater(float minX, float minY, float maxX, float maxY,
                                 CTessAttributeTable* attributes);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

protected:
    float m_frame[4];  // min x, min y, max x, max y
    float m_copyBounds[kMaxTileCopies][4];  // copy i placed in block 0
    CTessAttributeTable* m_pAttributes;
    bool m_bFirstCall;
    int m_numBounds;
};

// Sets the attribute of every visited copy to one value.
class CTileFillVisibleTileRepeater : public CTileRepeater {
public:
    CTileFillVisibleTileRepeater(CTessAttributeTable* attributes, int value);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

protected:
    CTessAttributeTable* m_pAttributes;
    int m_fillValue;
};
