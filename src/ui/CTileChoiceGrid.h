// A grid of tile thumbnails, one tile file of the data folder's "Museum/"
// folder per cell: the tile filled in its first colour and outlined, with
// its symmetry marks, the selected cell framed in red, and a label (the
// cell's own, or the tile's Heesch type name).  A cell's tile is read the
// first time the cell is drawn; a cell whose file cannot be read is shown
// empty with its file name.  At most 3 rows of 6.
//
// Thumbnails are drawn through a scale that fits the tile into its cell;
// the tiles keep the size and place their files give them.
#pragma once

#include <string>

#include "ui/CGrid.h"

class CHeeschBase;

class CTileChoiceGrid : public CGrid {
public:
    static constexpr int kMaxRows = 3;
    static constexpr int kMaxColumns = 6;
    static constexpr int kNameSize = 24;

    // fileNames and labels are indexed [row][6]; a null table or entry is an
    // empty name.  Rows and columns are kept within the maxima.
    CTileChoiceGrid(int rows, int columns, int itemCount, float x, float y, float cellWidth,
                    float cellHeight, const char* const (*fileNames)[kMaxColumns],
                    const char* const (*labels)[kMaxColumns]);
    ~CTileChoiceGrid() override;

    void drawCell(int row, int column, float x, float y) override;
    void beforeCells() override {}
    // A press on a surplus cell is no pick.
    bool mouseDown(float x, float y) override;

    // Reads the cell's tile (folder: the data folder, ending in '/') when the
    // cell is used and has none; answers whether the cell holds a tile.
    bool loadCellTile(int row, int column, const char* dataFolder);
    CHeeschBase* getCellTile(int row, int column) const;
    bool isSurplusCell(int row, int column) const;
    bool cellFailed(int row, int column) const;
    const char* getFileName(int row, int column) const;

    CHeeschBase* getSelectedTile() const;
    // Gives the selected tile to the caller and empties its cell; the tile
    // is first centred on the unit square.  Null without one.
    CHeeschBase* takeSelectedTile();
    void getSelectedCellCenter(float* x, float* y) const;
    // The centre of the cell's tile in the cell and the scale that fits it
    // there: a thumbnail point p is drawn at centre + scale (p - tileCentre).
    bool getCellMapping(int row, int column, float tileCentre[2], float* scale) const;
    // Undoes the selected tile's last edit at once.
    bool undoSelectedTile();

    void setShowTypeNames(bool on) { m_bShowTypeNames = on; }
    bool getShowTypeNames() const { return m_bShowTypeNames; }
    void toggleIsometryMarks() { m_bIsometryMarks = !m_bIsometryMarks; }
    void toggleColorCodedEdges() { m_bColorCodedEdges = !m_bColorCodedEdges; }
    bool getIsometryMarks() const { return m_bIsometryMarks; }
    bool getColorCodedEdges() const { return m_bColorCodedEdges; }
    // How many cell files were read since the grid was made (for tests).
    int getLoadCount() const { return m_loadCount; }

private:
    bool inTable(int row, int column) const {
        return row >= 0 && row < kMaxRows && column >= 0 && column < kMaxColumns;
    }
    void drawLabel(int row, int column, float x, float y);

    CHeeschBase* m_cellTiles[kMaxRows][kMaxColumns] = {};
    bool m_bShowTypeNames = false;
    bool m_bIsometryMarks = true;
    bool m_bColorCodedEdges = true;
    char m_fileNames[kMaxRows][kMaxColumns][kNameSize] = {};
    char m_labels[kMaxRows][kMaxColumns][kNameSize] = {};
    bool m_failed[kMaxRows][kMaxColumns] = {};
    int m_loadCount = 0;
};
