// A table of equal cells with an optional title bar: the base of every
// chooser (palettes, line widths, menus, tool palettes, snap patterns).
// It maps a point to a cell, keeps a selected and a hovered cell and draws
// the skeleton; subclasses paint the cells.  World coordinates, y growing
// downwards: rows run down from (x, y), columns to the right.
//
// A press (mouseDown) only hovers a cell; the owner calls
// selectHoveredCell on release and reads the selection when it changed.
#pragma once

#include <cstdio>

class CGrid {
public:
    // Without a title bar.
    CGrid(int rows, int columns, int itemCount, float x, float y, float cellWidth, float cellHeight);
    // With a title bar at (x, y); the cells start at y + titleHeight.
    CGrid(int rows, int columns, int itemCount, float x, float y, float cellWidth, float cellHeight,
          float titleWidth, float titleHeight);
    virtual ~CGrid();

    virtual void setOrigin(float x, float y);
    virtual void drawTitleBar();
    virtual void drawCell(int row, int column, float cellX, float cellY);
    virtual void beforeCells() {}
    virtual void afterCells() {}
    virtual void writeExtra(FILE* file) { (void)file; }
    virtual void readExtra(FILE* file) { (void)file; }
    // The cell under the point; -1, -1 (or -1 and a column) when none.
    virtual void cellAt(float x, float y, int* row, int* column);
    // Hovers the cell under the point; false (nothing changes) when none.
    virtual bool mouseDown(float x, float y);
    // Hovers the selected cell, then answers whether the point lies in the
    // title bar.
    virtual bool titleBarHit(float x, float y);
    // True when the hovered cell changed.
    virtual bool mouseMotion(float x, float y);
    virtual int defaultQuery13() { return 0; }
    virtual int defaultQuery14(int) { return 0; }

    void drawGrid();
    void getSelection(int* row, int* column) const {
        *row = m_selectedRow;
        *column = m_selectedColumn;
    }
    // Each value is taken only when it lies in -1 .. count - 1 of its axis.
    void setSelection(int row, int column);
    bool hasValidSelection() const;
    bool selectHoveredCell();
    // The next cell in reading order, after the last item the first.
    void advanceCursor();
    void getHovered(int* row, int* column) const {
        *row = m_hoveredRow;
        *column = m_hoveredColumn;
    }
    void getOrigin(float* x, float* y) const {
        *x = m_x;
        *y = m_y;
    }
    void setNumberColumns(int n);
    void setCellSize(float width, float height) {
        m_cellWidth = width;
        m_cellHeight = height;
    }
    void setTitleBarSize(float width, float height) {
        m_titleWidth = width;
        m_titleHeight = height;
    }
    void setShowSelection(bool on) { m_bShowSelection = on; }
    bool isShowingSelection() const { return m_bShowSelection; }
    int getRows() const { return m_rows; }
    int getColumns() const { return m_columns; }
    int getItemCount() const { return m_itemCount; }
    float getCellWidth() const { return m_cellWidth; }
    float getCellHeight() const { return m_cellHeight; }
    bool hasTitleBar() const { return m_bHasTitleBar; }
    // left, top, right, bottom of the title bar (top the smaller y).
    void getTitleBarRect(float rect[4]) const;
    // Moves the title bar sideways alone (the cells stay): a menu whose
    // cells are wider than the room beside its title opens leftwards.
    void setTitleBarX(float x) { m_titleBarX = x; }
    bool isHovered(int row, int column) const { return row == m_hoveredRow && column == m_hoveredColumn; }
    bool isSelected(int row, int column) const {
        return row == m_selectedRow && column == m_selectedColumn;
    }

    int m_rows;
    int m_columns;
    int m_selectedRow = 0, m_selectedColumn = 0;
    int m_hoveredRow = -1, m_hoveredColumn = -1;
    float m_x, m_y;
    float m_cellHeight;
    float m_cellWidth;
    bool m_bGridLines = true;
    float m_titleBarX, m_titleBarBottom;
    bool m_bHasTitleBar;
    float m_titleWidth, m_titleHeight;
    int m_itemCount;
    bool m_bShowSelection = true;

private:
    CGrid(const CGrid&) = delete;
    CGrid& operator=(const CGrid&) = delete;
};
