// The export repeaters: visitors of the tessellation walk that turn the
// visible copies into export data.  Some collect, into a CEdgeLists, each
// copy's tile edges, a given polygon or the art's pen runs; the others write
// each copy's outline, edges, art or colour label into an open SVG file.
// The export writers build one, pass it to CHeeschBase::tessellate with the
// page's base matrix, then write or post-process what was collected.
//
// Most of them filter the copies by an attribute table (0 not cut, 1 tile
// and art, 2 tile only, 3 art only, 8 partial, 9 whole): with no table
// every copy passes, with one only the attributes a class names.  Copies
// written into a file are wrapped in the group "<g>\n" ... "</g>\n\n".
//
// Everything pointed at is borrowed, the open file included.  Colour texts
// are kept to 9 characters (19 for CTileArtWriteEdgeListRepeater); a colour
// not given is "none" unless a class names a default.  Outline points given
// to the SVG repeaters are kept whole, whatever their number.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "geometry/TilePoint.h"
#include "tile/CTileRepeater.h"

class CEdgeLists;
class CTessAttributeTable;
class CToolStack;

// Adds every edge of each passing copy (attribute 1 or 2), through the
// copy's matrix and tagged with block and copy, taken from the display tile
// or from the tile's own record.
class CTileGenEdgeListRepeater : public CTileRepeater {
public:
    CTileGenEdgeListRepeater(CEdgeLists* edgeLists, CTessAttributeTable* attributes,
                             bool useDisplayTile);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

protected:
    CTessAttributeTable* m_pAttributes;
    CEdgeLists* m_pEdgeLists;
    bool m_bUseDisplayTile;
};

// The box (x0, y0, x1, y1) that the given points (tile space) take through
// each passing copy's matrix (attribute 1 or 2, every copy without a table):
// where a sheet writes those copies.  Empty (x0 > x1) until a copy passes.
class CCopyBoxRepeater : public CTileRepeater {
public:
    CCopyBoxRepeater(const std::vector<TilePoint>& points, CTessAttributeTable* attributes);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

    const float* getBox() const { return m_box; }

protected:
    std::vector<TilePoint> m_points;
    CTessAttributeTable* m_pAttributes;
    float m_box[4];
};

// The display-tile edges of every copy of block 0 only, whatever the
// attributes.
class CGenTileBlockEdgeListRepeater : public CTileGenEdgeListRepeater {
public:
    explicit CGenTileBlockEdgeListRepeater(CEdgeLists* edgeLists);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;
};

// Most points of the polygon CPolyGenEdgeListRepeater keeps.
const int kMaxRepeatedPolygonPoints = 100;

// Each segment of one polygon, through each passing copy's matrix (attribute
// 1 or 2), as two-point edges.  The polygon's first 100 points are copied;
// the rest are dropped with a line on standard output.
class CPolyGenEdgeListRepeater : public CTileRepeater {
public:
    CPolyGenEdgeListRepeater(CEdgeLists* edgeLists, CTessAttributeTable* attributes,
                             const TilePoint* points, int count);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

    int getPointCount() const { return m_numPolyPts; }

protected:
    CTessAttributeTable* m_pAttributes;
    CEdgeLists* m_pEdgeLists;
    TilePoint m_polyPts[kMaxRepeatedPolygonPoints];
    int m_numPolyPts;
};

// The pen runs of every tool of the art stack, in stack order, through each
// passing copy's matrix (attribute 1), red (1, 0, 0) with blue (0, 0, 1) as
// the second colour.  Nothing without a stack.
class CTileArtGenEdgeListRepeater : public CTileRepeater {
public:
    CTileArtGenEdgeListRepeater(CEdgeLists* edgeLists, CToolStack* art,
                                CTessAttributeTable* attributes);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

protected:
    CTessAttributeTable* m_pAttributes;
    CEdgeLists* m_pEdgeLists;
    CToolStack* m_pArt;
};

// Writes, for each passing copy (attribute 1), the label tool of the copy's
// colour index (the stack holds one label per colour index) in a group,
// stroked and filled "#ff0000".  A copy whose colour index has no label in
// the stack is passed over.  Nothing without a stack.
class CTileNumLaserFileLabeler : public CTileArtGenEdgeListRepeater {
public:
    CTileNumLaserFileLabeler(CToolStack* labels, CTessAttributeTable* attributes, FILE* svgFile,
                             float strokeWidth);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

protected:
    FILE* m_svgFile;
    float m_strokeWidth;
};

// Writes, for each passing copy (attribute 1 or 3), a group holding every
// edge of the lists through the copy's matrix (writeEdgeListsSvg with the
// three colours, exterior edges kept).  The colours default to "#ff0000",
// "#0000ff" and "#ffff00".
class CTileArtWriteEdgeListRepeater : public CTileRepeater {
public:
    CTileArtWriteEdgeListRepeater(CEdgeLists* edgeLists, CTessAttributeTable* attributes,
                                  FILE* svgFile, float strokeWidth, const char* color1 = nullptr,
                                  const char* color2 = nullptr, const char* color3 = nullptr);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

    const std::string& getEdgeColor(int i) const { return m_edgeColors[i]; }

protected:
    CTessAttributeTable* m_pAttributes;
    CEdgeLists* m_pEdgeLists;
    FILE* m_svgFile;
    float m_strokeWidth;
    std::string m_edgeColors[3];
};

// Writes, for each passing copy (attribute 1 or 2), a group holding the
// copy's outline in the outline colour: the given points as one closed
// polyline, or the key tile's outline path when none were given; then, when
// there are edge lists and a table and the copy's attribute is 1, every
// edge of the lists (the edge colour, the second colour for blue edges).
class CTileAndArtRepeaterSVG : public CTileRepeater {
public:
    CTileAndArtRepeaterSVG(const TilePoint* outline, int count, CEdgeLists* edgeLists,
                           CTessAttributeTable* attributes, FILE* svgFile, float strokeWidth,
                           const char* edgeColor, const char* secondEdgeColor,
                           const char* outlineColor);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

    int getOutlinePointCount() const { return m_numSvgOutlinePts; }
    const std::string& getColor(int i) const { return m_svgColors[i]; }

protected:
    CTessAttributeTable* m_pAttributes;
    CEdgeLists* m_pEdgeLists;
    FILE* m_svgFile;
    float m_strokeWidth;
    std::vector<TilePoint> m_svgOutlinePts;
    int m_numSvgOutlinePts;
    std::string m_svgColors[3];  // edge, second edge, outline
};

// Writes the copies whose attribute is the wanted one (so nothing without a
// table), and, with a colour index set, only those of that colour index:
// in a group, the edge lists (stroke colour, the fill colour for blue
// edges) or, without lists, every tool of the art stack; then, when outline
// points were given, those as one closed polyline in the stroke colour.
// In G-code mode the file takes printer moves instead: the edge lists of
// each such copy through its matrix (which then leads to millimetres).
class CAttributeArtRepeater : public CTileRepeater {
public:
    CAttributeArtRepeater(CEdgeLists* edgeLists, CTessAttributeTable* attributes,
                          int wantedAttribute, FILE* svgFile, float strokeWidth,
                          const char* strokeColor, const char* fillColor, const TilePoint* outline,
                          int count, CToolStack* art);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

    void setGCodeOutput(bool flag) { m_bGCode = flag; }
    // -1 for copies of any colour index.
    void setColorIndex(int index) { m_colorIndex = index; }
    void setAttributeValue(int value) { m_wantedAttribute = value; }

    int getOutlinePointCount() const { return m_numSvgOutlinePts; }
    const std::string& getStrokeColor() const { return m_svgStrokeColor; }
    const std::string& getFillColor() const { return m_svgFillColor; }

protected:
    CTessAttributeTable* m_pAttributes;
    CEdgeLists* m_pEdgeLists;
    CToolStack* m_pArt;
    FILE* m_svgFile;
    float m_strokeWidth;
    std::string m_svgStrokeColor;
    std::string m_svgFillColor;
    int m_wantedAttribute;
    int m_numSvgOutlinePts;
    std::vector<TilePoint> m_svgOutlinePts;
    int m_colorIndex;
    bool m_bGCode;
};
