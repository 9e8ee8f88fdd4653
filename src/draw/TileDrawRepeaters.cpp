// The repeaters that draw every visited copy: outlines and markers, clipped
// outlines, block polygons and the numbers-and-matrices overlay.
#include <GL/glew.h>

#include <cstdio>

#include "base/ViewMapping.h"
#include "draw/CopyTransformScope.h"
#include "draw/MatrixDrawing.h"
#include "draw/TextHelpers.h"
#include "draw/TileMarkers.h"
#include "draw/TileMoveDrawing.h"
#include "draw/TileOutline.h"
#include "draw/TileRepeats.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"

// ---- CTileDrawRepeater --------------------------------------------------------

CTileDrawRepeater::CTileDrawRepeater()
    : m_bDrawPoints(false), m_bDrawOutline(true), m_bColorEdges(false), m_bRepeatBlockOnly(false) {}

// The block-only restriction starts off here as in the default constructor, so a new repeater
// outlines the copies of every block.
CTileDrawRepeater::CTileDrawRepeater(bool drawOutline, bool drawPoints, bool colorEdges)
    : m_bDrawPoints(drawPoints),
      m_bDrawOutline(drawOutline),
      m_bColorEdges(colorEdges),
      m_bRepeatBlockOnly(false) {}

// With m_bRepeatBlockOnly set, the plain outline is drawn for block 0 alone, while point markers
// still appear in every block. The copy index plays no part.
void CTileDrawRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                   CHeeschBase* tile) {
    (void)copy;
    if (!tile) return;
    if ((m_bDrawOutline && !m_bColorEdges) || m_bDrawPoints) {
        CopyTransformScope place(copyMatrix);
        if (m_bDrawOutline && (!m_bRepeatBlockOnly || block == 0))
            drawTileOutline(tile->m_borderThickness, false, tile->m_borderColor, tile, false);
        if (m_bDrawPoints) drawPointMarkers(tile->m_masterTile, tile, hit_tolerance, true, false);
    }
    // The coloured edges are mapped point by point rather than under the
    // model-view, so they need no push of their own.
    if (m_bColorEdges && m_bDrawOutline)
        drawColoredEdgesTransformed(copyMatrix, tile->m_displayTile, tile);
}

// ---- CTileClippedRepeater ------------------------------------------------------

CTileClippedRepeater::CTileClippedRepeater(const CRectF& clipRect, CTessAttributeTable* attributes)
    : m_pAttributes(attributes), m_clipRect(clipRect) {}

void CTileClippedRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                      CHeeschBase* tile) {
    (void)block;
    (void)copy;
    if (!tile) return;
    // The current colour is GL state that outlasts this call, so it is set back to black at the
    // end, not to whatever the caller had.
    glColor3f(0.9f, 0, 0);
    drawClippedRecordOutline(copyMatrix, tile->m_displayTile, m_clipRect.left, m_clipRect.bottom,
                             m_clipRect.right, m_clipRect.top);
    glColor3f(0, 0, 0);
}

// ---- CTileBlockOutlineRepeater ------------------------------------------------

CTileBlockOutlineRepeater::CTileBlockOutlineRepeater(int numPts, const TilePoint* points)
    : m_numOutlinePts(0) {
    // A null or empty outline leaves the count at 0, which repeatTile takes as nothing to draw.
    if (!points || numPts <= 0) return;
    if (numPts > kMaxBlockOutlinePoints) {
        std::printf("exceeded points in CTileBlockOutlineRepeater: %d of %d kept\n",
                    kMaxBlockOutlinePoints, numPts);
        // Only the first points are kept, and the loop drawn from them then closes straight from
        // the last kept point to the first.
        numPts = kMaxBlockOutlinePoints;
    }
    // The points are copied, so the caller's array need not outlive the constructor.
    for (int i = 0; i < numPts; i++) m_outlinePts[i] = points[i];
    m_numOutlinePts = numPts;
}

void CTileBlockOutlineRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                           CHeeschBase* tile) {
    (void)block;
    (void)tile;
    // The outline belongs to the whole block, so it is drawn once per block, placed by the matrix
    // of copy 0; the other copies would repeat it elsewhere.
    if (copy != 0 || m_numOutlinePts == 0) return;
    CopyTransformScope place(copyMatrix);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < m_numOutlinePts; i++) glVertex2f(m_outlinePts[i].h, m_outlinePts[i].v);
    glEnd();
}

// ---- CTileGridRepeater ---------------------------------------------------------

CTileGridRepeater::CTileGridRepeater(bool tileNumber, bool blockNumber, bool matrix,
                                     bool stippledOutline, bool inverse, bool isometry)
    : m_bShowTileNumber(tileNumber),
      m_bShowBlockNumber(blockNumber),
      m_bShowMatrix(matrix),
      m_bStippledOutline(stippledOutline),
      m_bShowInverse(inverse),
      m_bShowIsometry(isometry) {}

void CTileGridRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                   CHeeschBase* tile) {
    if (!tile) return;
    glColor3f(0, 0, 0);
    if (m_bStippledOutline) {
        // A white band under a grey dashed line reads on any fill.
        glColor3f(1, 1, 1);
        glLineWidth(3);
        drawVertexPolygonTransformed(copyMatrix, tile->m_masterTile);
        glEnable(GL_LINE_STIPPLE);
        // Bits are used from the lowest up: 4 pixels on, 8 off, 4 on. Repeated, that gives dashes
        // of 8 and gaps of 8, and the white band shows through the gaps.
        glLineStipple(1, 0xF00F);
        // One pixel of grey over three of white leaves a white pixel on either side of each dash.
        glLineWidth(1);
        glColor3f(0.3f, 0.3f, 0.3f);
        drawVertexPolygonTransformed(copyMatrix, tile->m_masterTile);
        glDisable(GL_LINE_STIPPLE);
        glColor3f(0, 0, 0);
    }
    // m_bShowIsometry is not tested because it only changes how a matrix is printed; alone it
    // shows nothing.
    if (!m_bShowTileNumber && !m_bShowBlockNumber && !m_bShowMatrix && !m_bShowInverse) return;

    // The centroid is in the tile's own coordinates: the numbers use it as it is under the copy's
    // transform, the matrix text maps it first.
    const TilePoint c = CHeeschBase::getTileCentroid(tile->m_masterTile);
    if (m_bShowTileNumber || m_bShowBlockNumber) {
        // Two ints take at most 11 characters each, so with the space and the terminator 24 bytes
        // are enough.
        char text[32];
        // The block comes first, then the copy within it: block 3, copy 1 gives "  3  1".
        if (m_bShowTileNumber && m_bShowBlockNumber)
            std::snprintf(text, sizeof text, "%3d %2d", block, copy);
        else if (m_bShowTileNumber)
            std::snprintf(text, sizeof text, "%2d", copy);
        else
            std::snprintf(text, sizeof text, "%3d", block);
        // This transform ends with the enclosing braces, so the matrix text below is drawn outside
        // it.
        CopyTransformScope place(copyMatrix);
        drawMultilineString(text, c.h, c.v, kFontHelvetica18, 0.005f);
    }
    if (!m_bShowMatrix && !m_bShowInverse) return;

    // The third component of 1 lets the matrix's translation act on the point.
    float at[3] = {c.h, c.v, 1};
    transformPoint(copyMatrix, at);
    // The text starts left of and below the mapped centroid: with view_cm_scale 0.1 and a centroid
    // at (1, 1), it starts at (0.7, 0.8).
    const float x = at[0] - 3 * view_cm_scale, y = at[1] - 2 * view_cm_scale;
    // When both are asked for, the copy's own matrix wins and the inverse is not shown.
    if (m_bShowInverse && !m_bShowMatrix) {
        Matrix3x3 inverse;
        invertMatrix(copyMatrix, inverse);
        drawMatrix3x3(inverse, x, y, m_bShowIsometry, true, 2);
    } else {
        drawMatrix3x3(copyMatrix, x, y, m_bShowIsometry, false, 2);
    }
    glColor3f(0, 0, 0);
    glLineWidth(1);
}
