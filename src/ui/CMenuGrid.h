// A drop-down menu of the full-window screens' menu bar ("File", "Edit"):
// a title bar that opens it and up to ten rows of labels with command ids.
// A row whose command is not available is grey and cannot stay hovered.
#pragma once

#include "ui/CGrid.h"

class CMenuGrid : public CGrid {
public:
    static constexpr int kMaxItems = 10;
    static constexpr int kTextSize = 60;
    // Width of one label slot in the labels argument (the longest entry,
    // "Save Laser Cutter Rectangles...", has 31 characters).
    static constexpr int kLabelSlot = 40;

    // labels holds itemCount consecutive slots of 40 characters; at most
    // ten items are kept.
    CMenuGrid(int rows, int columns, float x, float y, float cellWidth, float cellHeight, float titleWidth,
              float titleHeight, int itemCount, const char* title, const char labels[][kLabelSlot],
              const int commandIds[]);
    ~CMenuGrid() override;

    void drawTitleBar() override;
    void drawCell(int row, int column, float cellX, float cellY) override;
    void afterCells() override;
    bool titleBarHit(float x, float y) override;

    bool isOpen() const { return m_bOpen; }
    void open() { m_bOpen = true; }
    void close() { m_bOpen = false; }
    // The command of the hovered row; 0 when none is hovered or its command
    // is not available.
    int getHoveredCommand() const;
    // False for a command reported 0 or -1 by the dispatcher.
    static bool isRowCommandAvailable(int id);
    // Every row can be chosen, whatever the dispatcher says (the menus of
    // the screens that do all their entries).
    void setEveryRowAvailable(bool on) { m_bEveryRowAvailable = on; }
    const char* getItemLabel(int i) const { return i >= 0 && i < m_numItems ? m_labels[i] : ""; }
    int getItemCommand(int i) const { return i >= 0 && i < m_numItems ? m_commandIds[i] : 0; }

    char m_title[kTextSize];
    char m_labels[kMaxItems][kTextSize];
    int m_commandIds[kMaxItems] = {0};
    int m_numItems;
    bool m_bOpen = false;
    bool m_bEveryRowAvailable = false;

private:
    int itemIndex(int row, int column) const;
    bool isRowAvailable(int id) const { return m_bEveryRowAvailable || isRowCommandAvailable(id); }
};
