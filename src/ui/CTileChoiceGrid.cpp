/*
 * Shows tile files as thumbnails in a grid, reading each when its cell is first drawn, and hands
 * the chosen tile to the caller. drawCell calls loadCellTile, which fills m_cellTiles or marks the
 * cell as failed; getCellMapping then fits the tile's bounds to the cell. The grid owns the tiles
 * in its table until takeSelectedTile gives one away. Selection is handled by CGrid, with presses
 * on surplus cells filtered out first.
 */
#include "ui/CTileChoiceGrid.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "base/DataFolder.h"
#include "base/ViewMapping.h"
#include "draw/DrawShapes.h"
#include "draw/SymmetrySymbols.h"
#include "draw/TextHelpers.h"
#include "draw/TileFill.h"
#include "draw/TileLabels.h"
#include "draw/TileOutline.h"
#include "platform/MessageCapture.h"
#include "tile/heesch_base.h"
#include "ui/CMyButton.h"
#include "ui/DocumentTileReader.h"

namespace {

int clampInt(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Thumbnails fill this share of their cell.
const float kCellFill = 0.72f;

}  // namespace

// Rows and columns are clamped before they reach CGrid, so that the loops below stay inside the
// fixed tables. Missing names stay empty, as the tables are zero initialised.
CTileChoiceGrid::CTileChoiceGrid(int rows, int columns, int itemCount, float x, float y,
                                 float cellWidth, float cellHeight,
                                 const char* const (*fileNames)[kMaxColumns],
                                 const char* const (*labels)[kMaxColumns])
    : CGrid(clampInt(rows, 1, kMaxRows), clampInt(columns, 1, kMaxColumns), itemCount, x, y,
            cellWidth, cellHeight) {
    m_bGridLines = false;
    for (int r = 0; r < m_rows; r++)
        for (int c = 0; c < m_columns; c++) {
            if (fileNames && fileNames[r][c])
                copyWidgetText(m_fileNames[r][c], kNameSize, fileNames[r][c]);
            if (labels && labels[r][c]) copyWidgetText(m_labels[r][c], kNameSize, labels[r][c]);
        }
}

// Goes through the whole table; a tile that was taken has left a null in its cell, so it is not
// deleted here.
CTileChoiceGrid::~CTileChoiceGrid() {
    for (auto& row : m_cellTiles)
        for (CHeeschBase*& tile : row) {
            delete tile;
            tile = nullptr;
        }
}

// Cells are numbered row by row: with 6 columns and 10 items, row 1 column 4 is number 10 and the
// first surplus cell.
bool CTileChoiceGrid::isSurplusCell(int row, int column) const {
    return row * m_columns + column >= m_itemCount;
}

bool CTileChoiceGrid::cellFailed(int row, int column) const {
    return inTable(row, column) && m_failed[row][column];
}

const char* CTileChoiceGrid::getFileName(int row, int column) const {
    return inTable(row, column) ? m_fileNames[row][column] : "";
}

CHeeschBase* CTileChoiceGrid::getCellTile(int row, int column) const {
    return inTable(row, column) ? m_cellTiles[row][column] : nullptr;
}

bool CTileChoiceGrid::loadCellTile(int row, int column, const char* dataFolder) {
    if (!inTable(row, column) || row >= m_rows || column >= m_columns || isSurplusCell(row, column))
        return false;
    // A loaded tile is reused and a failed file is not tried again, which keeps repeated drawing
    // from reading the disk. A cell emptied by takeSelectedTile has neither mark, so its next
    // drawing reads the file afresh.
    if (m_cellTiles[row][column]) return true;
    if (m_failed[row][column]) return false;
    const std::string path = std::string(dataFolder ? dataFolder : "") + "Museum/" +
                             m_fileNames[row][column];
    // A file that cannot be read shows its cell empty and says so once,
    // here.
    std::string error;
    // Collects messages raised while reading; a captured message is printed in preference to the
    // reader's own error text.
    platform::MessageCapture quiet;
    // Counts attempts, so a file that cannot be read is included.
    m_loadCount++;
    std::unique_ptr<CHeeschBase> read = readDocumentTile(path.c_str(), &error);
    if (!read) {
        std::printf("the tile choice cell %s cannot be read: %s\n", path.c_str(),
                    quiet.hasMessage() ? quiet.message().c_str() : error.c_str());
        m_failed[row][column] = true;
        return false;
    }
    // From here the cell's table owns the tile, and the destructor or takeSelectedTile ends that
    // ownership.
    CHeeschBase* tile = read.release();
    tile->setAllowedArea(-4, -4, 4, 4);
    tile->updateTile();
    m_cellTiles[row][column] = tile;
    return true;
}

// Takes the smaller of the two ratios so that the tile fits both ways: a tile of 2 by 1 in a cell
// of 4 by 4 gives min(2, 4) * 0.72 = 1.44. Without a tile it answers false and leaves the outputs
// untouched.
bool CTileChoiceGrid::getCellMapping(int row, int column, float tileCentre[2],
                                     float* scale) const {
    CHeeschBase* tile = getCellTile(row, column);
    if (!tile) return false;
    float b[4];
    tile->getTileBounds(b);
    tileCentre[0] = (b[0] + b[2]) / 2;
    tileCentre[1] = (b[1] + b[3]) / 2;
    // The lower limit avoids a division by zero for a tile without width or height.
    const float w = std::max(b[2] - b[0], 1e-6f), h = std::max(b[3] - b[1], 1e-6f);
    *scale = kCellFill * std::min(m_cellWidth / w, m_cellHeight / h);
    return true;
}

void CTileChoiceGrid::drawCell(int row, int column, float x, float y) {
    const float w = m_cellWidth, h = m_cellHeight, u = view_cm_scale;
    // Surplus cells are painted plain and left before any loading, selection frame or label.
    if (isSurplusCell(row, column)) {
        glColor3f(0.4f, 0.3f, 0.7f);
        glRectf(x, y, x + w, y + h);
        glColor3f(0, 0, 0);
        return;
    }
    glColor3f(1, 1, 1);
    glRectf(x, y, x + w, y + h);
    glColor3f(0.6f, 0.6f, 0.6f);
    glLineWidth(3);
    drawRectLoop(x, y, x + w, y + h);
    glLineWidth(1);
    const bool selected = isSelected(row, column) && m_bShowSelection;
    if (loadCellTile(row, column, getDataFolder())) {
        CHeeschBase* tile = m_cellTiles[row][column];
        // Pending geometry changes must be worked in before getCellMapping measures the bounds.
        if (tile->m_bGeometryChanged) tile->updateTile();
        float centre[2], s;
        getCellMapping(row, column, centre, &s);
        // The transformations apply to the tile in reverse order of the calls: its centre goes to
        // the origin, it is scaled there, then moved to the middle of the cell. Any other order
        // would scale the offsets too.
        glPushMatrix();
        glTranslatef(x + w / 2, y + h / 2, 0);
        glScalef(s, s, 1);
        glTranslatef(-centre[0], -centre[1], 0);
        float fill[3] = {1, 1, 0};
        if (tile->m_bHasFillColors) tile->getFillColor(fill, 0);
        fillTileColored(*tile->getDisplayTile(), fill, 0);
        if (m_bColorCodedEdges) {
            drawColoredEdges(*tile->getDisplayTile(), tile);
        } else {
            float border[3];
            tile->getBorderColor(border);
            drawTileOutline(tile->getBorderThickness(), true, border, tile, false);
        }
        // A selected cell gets its marks drawn twice; with the marks switched off the loop does
        // not run at all.
        const int marks = selected ? 2 : 1;
        for (int k = 0; k < marks && m_bIsometryMarks; k++) {
            drawGlideAxes(tile, false, false);
            drawTranslationArrows(tile, false);
            drawTurnEdgeSymbols(tile, false);
            if (tile->getNumberMirrors() > 0) drawMirrorLines(tile);
        }
        glPopMatrix();
    } else if (m_fileNames[row][column][0]) {
        // An empty cell names the file it could not show.
        glColor3f(0.5f, 0, 0);
        drawMultilineString(m_fileNames[row][column], x + u / 2, y + h / 2, 8, u);
    }
    if (selected) {
        // The frame is inset by a sixth of a unit so that its thick lines stay off the cell's
        // border. The points fill the notches that wide lines leave at the corners.
        const float in = u / 6;
        glColor3f(1, 0, 0);
        glLineWidth(4);
        const float corners[4][2] = {
            {x + in, y + in}, {x + w - in, y + in}, {x + w - in, y + h - in}, {x + in, y + h - in}};
        glBegin(GL_LINE_LOOP);
        for (const auto& p : corners) glVertex2f(p[0], p[1]);
        glEnd();
        glPointSize(4);
        glBegin(GL_POINTS);
        for (const auto& p : corners) glVertex2f(p[0], p[1]);
        glEnd();
        glPointSize(1);
        glLineWidth(1);
    }
    drawLabel(row, column, x, y);
    glColor3f(0, 0, 0);
}

// Runs after the cell's loading, since the type name comes from the tile. With type names on, the
// cell's own label is not used, even if there is no tile.
void CTileChoiceGrid::drawLabel(int row, int column, float x, float y) {
    const float u = view_cm_scale, h = m_cellHeight;
    glColor3f(0, 0, 0);
    CHeeschBase* tile = m_cellTiles[row][column];
    if (m_bShowTypeNames) {
        if (tile) drawHeeschTypeName(tile->getTileType(), x + u / 2, y + h - u / 4, 8, "");
    } else if (m_labels[row][column][0]) {
        drawMultilineString(m_labels[row][column], x + u / 2, y + h - u / 2, 8, u);
    }
}

bool CTileChoiceGrid::mouseDown(float x, float y) {
    int r, c;
    cellAt(x, y, &r, &c);
    // Surplus cells hold nothing to choose.
    if (r < 0 || c < 0 || isSurplusCell(r, c)) return false;
    return CGrid::mouseDown(x, y);
}

// Null also when the selected cell has not been loaded yet or its file failed.
CHeeschBase* CTileChoiceGrid::getSelectedTile() const {
    if (!hasValidSelection()) return nullptr;
    return getCellTile(m_selectedRow, m_selectedColumn);
}

CHeeschBase* CTileChoiceGrid::takeSelectedTile() {
    CHeeschBase* tile = getSelectedTile();
    if (!tile) return nullptr;
    // Clearing the cell passes ownership to the caller and keeps the destructor from deleting the
    // tile.
    m_cellTiles[m_selectedRow][m_selectedColumn] = nullptr;
    const float unit[4] = {0, 0, 1, 1};
    // Receives the movement made by the centring, which the edit history must repeat to stay in
    // line with the tile.
    TilePoint shift;
    tile->centerTileInRect(unit, shift, false);
    // The sample's own shaping steps move with it.
    tile->translateEditHistory(shift.h, shift.v);
    return tile;
}

// Relies on the caller to have a selection, as the indices are used unchecked. With m_y 0, a cell
// height of 2 and row 1, y is 2 + 1 = 3.
void CTileChoiceGrid::getSelectedCellCenter(float* x, float* y) const {
    *x = m_x + (float)m_selectedColumn * m_cellWidth + m_cellWidth / 2;
    *y = m_y + (float)m_selectedRow * m_cellHeight + m_cellHeight / 2;
}

bool CTileChoiceGrid::undoSelectedTile() {
    CHeeschBase* tile = getSelectedTile();
    return tile && tile->undoEditTask(true);
}
