/*
 * Holds the repeaters, objects whose repeatTile is called once per tile copy with the copy's
 * matrix, block and copy number. Most first ask the attribute table whether the copy takes part;
 * then one group gathers a bounding box or edges into shared edge lists, and the other writes SVG
 * or G-code straight to a file. Outlines and art stay in tile space and are placed by the matrix
 * on each call, so one repeater serves any number of copies. Tables, edge lists, art and files are
 * kept as plain pointers and must stay valid for as long as copies are being repeated.
 */
#include "export/ExportRepeaters.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "export/PancakeGCode.h"
#include "export/SvgEdgeLists.h"
#include "draw/SvgElements.h"
#include "base/CLocalePrintf.h"
#include "export/SvgTilePaths.h"
#include "geometry/CEdgesList.h"
#include "tile/CTessAttributeTable.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"

namespace {

// The colour fields hold 9 characters (19 for the edge-list writer).
const size_t kColorChars = 9;
const size_t kLongColorChars = 19;

// The fallback replaces only a null text; an empty one stays empty. A colour such as #ff0000 has 7
// characters and fits both limits, while a longer text is cut without notice.
std::string colorText(const char* text, const char* fallback, size_t chars) {
    return std::string(text ? text : fallback).substr(0, chars);
}

// No table lets every copy through; a table only the attributes named.
bool passes(const CTessAttributeTable* table, int block, int copy,
            std::initializer_list<int> wanted) {
    if (!table) return true;
    // With {1, 2} wanted, a copy of attribute 3 is turned away, and so is any other value not in
    // the list.
    const int a = table->getAttribute(block, copy);
    return std::find(wanted.begin(), wanted.end(), a) != wanted.end();
}

// Copies the points, so the caller's array may go once the constructor returns. Null or a count of
// zero or less gives an empty outline, which the repeaters read as no outline of their own.
std::vector<TilePoint> keepOutline(const TilePoint* points, int count) {
    if (!points || count <= 0) return {};
    return std::vector<TilePoint>(points, points + count);
}

// The copy's colour index, or -1 for a copy number outside the tile.
int copyColorIndex(const CHeeschBase* tile, int copy) {
    // The range test comes first because the copy number indexes a fixed array in the tile.
    if (!tile || copy < 0 || copy >= kMaxTileCopies) return -1;
    return tile->m_copyColor[copy];
}

void openGroup(FILE* file) { cPrintf(file, "<g>\n"); }
void closeGroup(FILE* file) { cPrintf(file, "</g>\n\n"); }

}  // namespace

// ---- collecting edges -----------------------------------------------------------

CCopyBoxRepeater::CCopyBoxRepeater(const std::vector<TilePoint>& points, CTessAttributeTable* attributes)
    : m_points(points), m_pAttributes(attributes), m_box{1e30f, 1e30f, -1e30f, -1e30f} {}

// Widens one box over all calls. It starts inside out, with minima at 1e30 and maxima at -1e30, so
// the first point sets all four sides. If no copy passes, or there are no points, it stays inside
// out, and a reader must check that the minimum is not above the maximum before using it.
void CCopyBoxRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase*) {
    if (!passes(m_pAttributes, block, copy, {1, 2})) return;
    for (const TilePoint& p : m_points) {
        // The matrix is stored row by row with the shifts in elements 2 and 5. With rows (2, 0, 5)
        // and (0, 2, 1) the point (1, 2) lands on (7, 5).
        const float x = copyMatrix[0] * p.h + copyMatrix[1] * p.v + copyMatrix[2];
        const float y = copyMatrix[3] * p.h + copyMatrix[4] * p.v + copyMatrix[5];
        m_box[0] = std::min(m_box[0], x), m_box[1] = std::min(m_box[1], y);
        m_box[2] = std::max(m_box[2], x), m_box[3] = std::max(m_box[3], y);
    }
}

CTileGenEdgeListRepeater::CTileGenEdgeListRepeater(CEdgeLists* edgeLists,
                                                   CTessAttributeTable* attributes,
                                                   bool useDisplayTile)
    : m_pAttributes(attributes), m_pEdgeLists(edgeLists), m_bUseDisplayTile(useDisplayTile) {}

// The flag picks which of the tile's two forms supplies the edges, the display tile or the master
// tile. Block and copy number go along with the edges, which the polygon repeater below does not
// pass on.
void CTileGenEdgeListRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                          CHeeschBase* tile) {
    if (!tile || !m_pEdgeLists || !passes(m_pAttributes, block, copy, {1, 2})) return;
    m_pEdgeLists->addTileEdges(m_bUseDisplayTile ? tile->m_displayTile : tile->m_masterTile,
                               copyMatrix, block, copy);
}

// The base gets no table, so attributes play no part in this class.
CGenTileBlockEdgeListRepeater::CGenTileBlockEdgeListRepeater(CEdgeLists* edgeLists)
    : CTileGenEdgeListRepeater(edgeLists, nullptr, true) {}

// Replaces the attribute test with a test on the block number: only the copies of block 0 add
// edges, however many blocks the repetition runs through.
void CGenTileBlockEdgeListRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                               CHeeschBase* tile) {
    if (!tile || !m_pEdgeLists || block != 0) return;
    m_pEdgeLists->addTileEdges(tile->m_displayTile, copyMatrix, block, copy);
}

CPolyGenEdgeListRepeater::CPolyGenEdgeListRepeater(CEdgeLists* edgeLists,
                                                   CTessAttributeTable* attributes,
                                                   const TilePoint* points, int count)
    : m_pAttributes(attributes), m_pEdgeLists(edgeLists), m_polyPts{}, m_numPolyPts(0) {
    if (!points || count <= 0) return;
    // The points go into an array of fixed size, so a longer polygon keeps only its first points
    // and the loss is printed. With null or no points the count stays 0.
    if (count > kMaxRepeatedPolygonPoints)
        std::printf("CPolyGenEdgeListRepeater: %d polygon points, keeping %d\n", count,
                    kMaxRepeatedPolygonPoints);
    m_numPolyPts = std::min(count, kMaxRepeatedPolygonPoints);
    std::copy(points, points + m_numPolyPts, m_polyPts);
}

// Adds the stored polygon in place of the tile's own edges, so the tile is not consulted and may
// be null.
void CPolyGenEdgeListRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                          CHeeschBase* tile) {
    (void)tile;
    if (!m_pEdgeLists || !passes(m_pAttributes, block, copy, {1, 2})) return;
    m_pEdgeLists->addPolylineEdges(m_polyPts, m_numPolyPts, copyMatrix);
}

CTileArtGenEdgeListRepeater::CTileArtGenEdgeListRepeater(CEdgeLists* edgeLists, CToolStack* art,
                                                         CTessAttributeTable* attributes)
    : m_pAttributes(attributes), m_pEdgeLists(edgeLists), m_pArt(art) {}

// Stricter than the outline repeaters: only attribute 1 carries art here, so a copy of attribute 2
// adds nothing. Each tool adds its own pen runs, and empty places in the stack are skipped.
void CTileArtGenEdgeListRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                             CHeeschBase* tile) {
    (void)tile;
    if (!m_pArt || !m_pEdgeLists || !passes(m_pAttributes, block, copy, {1})) return;
    const float red[3] = {1, 0, 0}, blue[3] = {0, 0, 1};
    for (int i = 0; i < m_pArt->getToolCount(); i++)
        if (CDrawTool* t = m_pArt->getTool(i))
            t->addPenRunsToEdgeLists(m_pEdgeLists, copyMatrix, red, blue);
}

// ---- writing SVG ----------------------------------------------------------------

CTileNumLaserFileLabeler::CTileNumLaserFileLabeler(CToolStack* labels,
                                                   CTessAttributeTable* attributes, FILE* svgFile,
                                                   float strokeWidth)
    : CTileArtGenEdgeListRepeater(nullptr, labels, attributes),
      m_svgFile(svgFile),
      m_strokeWidth(strokeWidth) {}

// Reuses the base class's art pointer as a stack of labels, one per colour index, and writes a
// single label per copy: colour index 2 takes the third label. The base was given no edge lists,
// so its own collecting would return at once; this override has to do all the work.
void CTileNumLaserFileLabeler::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                          CHeeschBase* tile) {
    if (!m_pArt || !m_svgFile || !passes(m_pAttributes, block, copy, {1})) return;
    // A stack with fewer labels than the tile has colours has none for
    // this copy.
    const int index = copyColorIndex(tile, copy);
    CDrawTool* label =
        index >= 0 && index < m_pArt->getToolCount() ? m_pArt->getTool(index) : nullptr;
    if (!label) return;
    // Opened only once a label is found, so copies without one leave no empty group in the file.
    openGroup(m_svgFile);
    label->writeSvg(m_svgFile, copyMatrix, "#ff0000", "#ff0000", m_strokeWidth);
    closeGroup(m_svgFile);
}

CTileArtWriteEdgeListRepeater::CTileArtWriteEdgeListRepeater(CEdgeLists* edgeLists,
                                                             CTessAttributeTable* attributes,
                                                             FILE* svgFile, float strokeWidth,
                                                             const char* color1, const char* color2,
                                                             const char* color3)
    : m_pAttributes(attributes),
      m_pEdgeLists(edgeLists),
      m_svgFile(svgFile),
      m_strokeWidth(strokeWidth),
      m_edgeColors{colorText(color1, "#ff0000", kLongColorChars),
                   colorText(color2, "#0000ff", kLongColorChars),
                   colorText(color3, "#ffff00", kLongColorChars)} {}

// Writes the same edge lists again for each copy of attribute 1 or 3, placed by the copy's matrix.
// The lists must therefore hold the art in tile space, not edges already moved to a copy.
void CTileArtWriteEdgeListRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                               CHeeschBase* tile) {
    (void)tile;
    if (!m_pEdgeLists || !m_svgFile || !passes(m_pAttributes, block, copy, {1, 3})) return;
    openGroup(m_svgFile);
    writeEdgeListsSvg(m_svgFile, *m_pEdgeLists, copyMatrix, m_edgeColors[0].c_str(),
                      m_edgeColors[1].c_str(), m_edgeColors[2].c_str(), m_strokeWidth, false);
    closeGroup(m_svgFile);
}

CTileAndArtRepeaterSVG::CTileAndArtRepeaterSVG(const TilePoint* outline, int count,
                                               CEdgeLists* edgeLists,
                                               CTessAttributeTable* attributes, FILE* svgFile,
                                               float strokeWidth, const char* edgeColor,
                                               const char* secondEdgeColor,
                                               const char* outlineColor)
    : m_pAttributes(attributes),
      m_pEdgeLists(edgeLists),
      m_svgFile(svgFile),
      m_strokeWidth(strokeWidth),
      m_svgOutlinePts(keepOutline(outline, count)),
      m_numSvgOutlinePts((int)m_svgOutlinePts.size()),
      m_svgColors{colorText(edgeColor, "none", kColorChars),
                  colorText(secondEdgeColor, "none", kColorChars),
                  colorText(outlineColor, "none", kColorChars)} {}

// With a table, attribute 1 gets outline and art, attribute 2 the outline alone, and other copies
// nothing. Without a table every copy gets its outline but none gets art.
void CTileAndArtRepeaterSVG::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                        CHeeschBase* tile) {
    if (!m_svgFile || !passes(m_pAttributes, block, copy, {1, 2})) return;
    openGroup(m_svgFile);
    // No outline given to the constructor means the tile draws its own; otherwise the stored
    // points are drawn, closed, for each copy.
    if (m_numSvgOutlinePts == 0)
        writeTileOutlinePath(tile, copyMatrix, m_svgFile, m_strokeWidth, m_svgColors[2].c_str(),
                             "none");
    else
        writeSvgPolyline(m_svgFile, m_svgOutlinePts.data(), m_numSvgOutlinePts, copyMatrix,
                         m_svgColors[2].c_str(), m_strokeWidth, true);
    // The table is tested again because a null one passes the check above. The second edge colour
    // also serves as the third.
    if (m_pEdgeLists && m_pAttributes && m_pAttributes->getAttribute(block, copy) == 1)
        writeEdgeListsSvg(m_svgFile, *m_pEdgeLists, copyMatrix, m_svgColors[0].c_str(),
                          m_svgColors[1].c_str(), m_svgColors[1].c_str(), m_strokeWidth, false);
    closeGroup(m_svgFile);
}

CAttributeArtRepeater::CAttributeArtRepeater(CEdgeLists* edgeLists, CTessAttributeTable* attributes,
                                             int wantedAttribute, FILE* svgFile, float strokeWidth,
                                             const char* strokeColor, const char* fillColor,
                                             const TilePoint* outline, int count, CToolStack* art)
    : m_pAttributes(attributes),
      m_pEdgeLists(edgeLists),
      m_pArt(art),
      m_svgFile(svgFile),
      m_strokeWidth(strokeWidth),
      m_svgStrokeColor(colorText(strokeColor, "none", kColorChars)),
      m_svgFillColor(colorText(fillColor, "none", kColorChars)),
      m_wantedAttribute(wantedAttribute),
      m_numSvgOutlinePts(0),
      m_svgOutlinePts(keepOutline(outline, count)),
      m_colorIndex(-1),
      m_bGCode(false) {
    // Counted in the body, where the vector is sure to be filled. Members are initialised in the
    // order the class declares them, not in the order of the list above.
    m_numSvgOutlinePts = (int)m_svgOutlinePts.size();
}

// Serves exactly one attribute value and, unlike the repeaters that go through passes, writes
// nothing without a table.
void CAttributeArtRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                       CHeeschBase* tile) {
    if (!m_svgFile || !m_pAttributes) return;
    if (m_pAttributes->getAttribute(block, copy) != m_wantedAttribute) return;
    // A colour index of -1 lets every colour through. With one set, a copy number outside the tile
    // yields -1 and is left out, so only copies of that colour are written.
    if (m_colorIndex != -1 && m_colorIndex != copyColorIndex(tile, copy)) return;
    // Leaves before the first group is opened, because SVG tags and the outline have no place
    // among printer moves. In this mode the art stack is ignored, and without edge lists nothing
    // is written.
    if (m_bGCode) {
        // The copy's art as printer moves; the copy matrix leads to millimetres.
        if (m_pEdgeLists) writeEdgeListsGCode(m_svgFile, *m_pEdgeLists, copyMatrix);
        return;
    }
    const char* stroke = m_svgStrokeColor.c_str();
    const char* fill = m_svgFillColor.c_str();
    openGroup(m_svgFile);
    // Edge lists win over the art stack when both are given. The fill colour then serves as the
    // second and third edge colours; with the stack, each tool receives it as its fill.
    if (m_pEdgeLists) {
        writeEdgeListsSvg(m_svgFile, *m_pEdgeLists, copyMatrix, stroke, fill, fill, m_strokeWidth,
                          false);
    } else if (m_pArt) {
        for (int i = 0; i < m_pArt->getToolCount(); i++)
            if (CDrawTool* t = m_pArt->getTool(i))
                t->writeSvg(m_svgFile, copyMatrix, stroke, fill, m_strokeWidth);
    }
    closeGroup(m_svgFile);
    // Written after the group is closed, so the outline stands beside the art in the file and is
    // drawn over it, in the stroke colour.
    writeSvgPolyline(m_svgFile, m_svgOutlinePts.data(), m_numSvgOutlinePts, copyMatrix, stroke,
                     m_strokeWidth, true);
}
