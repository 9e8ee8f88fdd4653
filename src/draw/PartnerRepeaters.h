// Two repeaters that show a moving point in every copy of the tessellation:
// the pen of the art replay held by a hand (CTileArtPencilRepeater), and a
// key-tile point with its partner point, the chopsticks
// (CTileChopsticksRepeater).  Both borrow what they point at.
#pragma once

#include "draw/CTileArtRepeater.h"
#include "draw/PointPartners.h"

// The hand holding the pen at the replay's pen point in every copy, in the
// pen's colour turned into the copy's colour variant (copy 0 keeps it), and
// in the tile's mirror copies; with edge marks also the isometry indicators
// of the pen point for edge markEdge (-1 every edge).  The art itself is
// not drawn.  Nothing without an art stack or while no tool is replayed.
class CTileArtPencilRepeater : public CTileArtRepeater {
public:
    CTileArtPencilRepeater(CArtLayer* art, bool showEdgeMarks, int markEdge);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

protected:
    bool m_bShowEdgeMarks;
    int m_markEdge;
};

// The partner points of one key-tile point in every copy
// (drawPointPartners with the three flags: markers, hands, rulers).  A
// negative edge or point becomes 0; an edge or point beyond the tile's
// counts draws nothing.
class CTileChopsticksRepeater : public CTileRepeater {
public:
    CTileChopsticksRepeater(bool flag1, bool flag2, bool flag3, int edge, int point);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;
    // What repeatTile covers in the copy's own frame, its lines' widths
    // left out (the same for every copy), as rectangles (x0, y0, x1, y1) in
    // the parts that lie apart (pointPartnersParts; partnerPartsBox joins
    // them): how many, 0 when it draws nothing, or draws the rulers, which
    // it does not measure.
    int figureParts(CHeeschBase* tile, float parts[kMostPartnerParts][4]) const;

    int edge() const { return m_partnerEdge; }
    int point() const { return m_partnerPoint; }

protected:
    bool pointOnTile(CHeeschBase* tile) const;
    static float markerSize();

    bool m_bFlag1;
    bool m_bFlag2;
    bool m_bFlag3;
    int m_partnerEdge;
    int m_partnerPoint;
};
