/*
 * Builds the icon tools of a palette, one per column, and passes them to the shared cell painter
 * when CGrid::drawGrid calls drawCell. The grid owns the tools and deletes them with itself. The
 * selection is kept in CGrid.
 */
#include "ui/CDrawToolGrid.h"

#include "tools/ClosedShapeTools.h"
#include "tools/OvalTools.h"
#include "tools/PaletteTools.h"
#include "tools/PencilTools.h"
#include "tools/ShapeTools.h"
#include "tools/ToolFactory.h"
#include "tools/bitmapTool.h"
#include "ui/CTileToolGrid.h"

CDrawToolGrid::CDrawToolGrid(int rows, int columns, float x, float y, float cellWidth, float cellHeight)
    : CGrid(rows, columns, rows * columns, x, y, cellWidth, cellHeight) {
    static const float kBlack[3] = {0, 0, 0}, kRed[3] = {1, 0, 0}, kYellow[3] = {1, 1, 0};
    m_tools[kArrowColumn] = new ArrowTool(x, y, kBlack, 1, false, false);
    m_tools[kPolyLineColumn] = new lineTool(x, y, kBlack, 1, false, false);
    m_tools[kPencilColumn] = new pencilTool(x, y, kBlack, 1, false, false, true);
    m_tools[kOvalColumn] = new OvalFillStrokePolyTool(x, y, true, true, kBlack, kRed, 2, false, false);
    m_tools[kRectColumn] = new strokeFillRectTool(x, y, true, true, kBlack, kYellow, 2, false, false);
    // The tool read is kept even when it is no bitmap; only a bitmap has its texture switched off.
    // A null result leaves the column without an icon.
    CDrawTool* bucket = readDataToolFile("bucket.txt");
    // An icon is drawn as it is, not through a texture.
    if (bitmapTool* picture = dynamic_cast<bitmapTool*>(bucket)) picture->setUseTexture(false);
    m_tools[kBucketColumn] = bucket;
}

CDrawToolGrid::~CDrawToolGrid() {
    for (int i = 0; i < m_cellCount; i++) {
        delete m_tools[i];
        m_tools[i] = nullptr;
    }
}

// The range check lets drawCell pass on whatever column the grid was built with, even beyond the
// sixth.
CDrawTool* CDrawToolGrid::toolAt(int column) const {
    return column >= 0 && column < kToolCount ? m_tools[column] : nullptr;
}

// Answers -1 after the selection was cleared with setSelection(-1, -1).
int CDrawToolGrid::getSelectedColumn() const {
    int row = 0, column = 0;
    getSelection(&row, &column);
    return column;
}

void CDrawToolGrid::drawCell(int row, int column, float cellX, float cellY) {
    drawToolPaletteCell(*this, toolAt(column), row, column, cellX, cellY);
}
