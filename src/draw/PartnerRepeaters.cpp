/*
 * Places one point figure in every copy the tessellation walk visits. Each repeatTile first checks
 * that there is something to draw, then enters the copy's frame through CopyTransformScope and
 * draws in plain tile coordinates. The pencil repeater asks the art layer for the pen point and
 * colour, while the chopsticks repeater holds a fixed edge and point and hands them to
 * PointPartners.
 */
#include "draw/PartnerRepeaters.h"

#include <GL/glew.h>

#include "base/ViewMapping.h"
#include "draw/CArtLayer.h"
#include "draw/CTransformColorMaps.h"
#include "draw/CopyTransformScope.h"
#include "draw/PencilTrace.h"
#include "draw/PointPartners.h"
#include "draw/TextHelpers.h"
#include "draw/TileMirrorMatrices.h"
#include "tile/heesch_base.h"

// ---- CTileArtPencilRepeater ---------------------------------------------------------

CTileArtPencilRepeater::CTileArtPencilRepeater(CArtLayer* art, bool showEdgeMarks, int markEdge)
    : CTileArtRepeater(nullptr, art, 0, nullptr, 0, false),
      m_bShowEdgeMarks(showEdgeMarks),
      m_markEdge(markEdge) {}

void CTileArtPencilRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                        CHeeschBase* tile) {
    (void)block;
    if (!tile || !m_pArt) return;
    float pen[2];
    if (!m_pArt->getPenPoint(pen)) return;  // no tool is being drawn
    CopyTransformScope place(copyMatrix);
    const TilePoint P{pen[0], pen[1]};
    if (m_bShowEdgeMarks) drawPointIsometries(tile, m_markEdge, P);
    float rgb[3] = {0, 0, 0};
    // A negative answer means no usable colour, so black replaces whatever rgb holds by then.
    if (m_pArt->getPenColor(rgb) < 0) rgb[0] = rgb[1] = rgb[2] = 0;
    if (copy != 0) {
        float variant[3];
        // The variant goes to its own array, so the pen's colour stays intact as input while it is
        // worked out.
        colorVariants.getVariantColor(copyColourSlot(tile, copy), rgb, variant);
        rgb[0] = variant[0], rgb[1] = variant[1], rgb[2] = variant[2];
    }
    m_pArt->drawPenPoint(rgb);
    // The pen in the tile's mirror copies, as the art is drawn there.
    m_pArt->drawPenPointMirrors(rgb, tile);
    glColor3f(0, 0, 0);
}

// ---- CTileChopsticksRepeater -------------------------------------------------------

CTileChopsticksRepeater::CTileChopsticksRepeater(bool flag1, bool flag2, bool flag3, int edge,
                                                 int point)
    : m_bFlag1(flag1),
      m_bFlag2(flag2),
      m_bFlag3(flag3),
      m_partnerEdge(edge < 0 ? 0 : edge),
      m_partnerPoint(point < 0 ? 0 : point) {}

void CTileChopsticksRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                         CHeeschBase* tile) {
    (void)block;
    (void)copy;
    if (!pointOnTile(tile)) return;
    CopyTransformScope place(copyMatrix);
    drawPointPartners(tile, m_partnerEdge, m_partnerPoint, markerSize(), false, m_bFlag1, m_bFlag2,
                      m_bFlag3);
}

int CTileChopsticksRepeater::figureParts(CHeeschBase* tile, float parts[kMostPartnerParts][4]) const {
    if (m_bFlag3 || !pointOnTile(tile)) return 0;
    // Edge, point, marker size and flags have to match those repeatTile passes, or the measured
    // parts would not fit the drawing.
    return pointPartnersParts(tile, m_partnerEdge, m_partnerPoint, markerSize(), m_bFlag1, m_bFlag2, parts);
}

bool CTileChopsticksRepeater::pointOnTile(CHeeschBase* tile) const {
    if (!tile) return false;
    // The point was chosen on some tile; this one may have fewer edges or
    // points.
    const CTileGeometry& key = tile->m_masterTile;
    // The edge is tested first because it indexes edgePointCount on the next line. The constructor
    // has already raised negative values to 0.
    if (m_partnerEdge >= key.numberEdges || m_partnerEdge >= MAX_TILE_EDGES) return false;
    return m_partnerPoint < key.edgePointCount[m_partnerEdge] && m_partnerPoint < MAX_POINTS;
}

// Shared by the drawing and the measuring. With view_cm_scale at 50 the size is 30, which is
// halved to 15 for the discs.
float CTileChopsticksRepeater::markerSize() { return 0.6f * view_cm_scale; }
