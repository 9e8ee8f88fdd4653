// The Zuzeve Zuzeviro: the browser of Heesch tile types shown in screen
// mode 1.  The user picks a base polygon, a column of isometries and one of
// its variants; the tile of that type is shown in the tile area, where it is
// reshaped with the mouse, tessellated, grown, morphed and explained, and
// from where "Edit This Tile" and "Create Tile" take it to the free design
// screen.  One global object; the shell's callbacks call it in mode 1.
//
// World coordinates throughout: y grows downward on screen, so a CRectF's
// `top` (its larger y) is its lower edge on screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/CRectF.h"

class CHeeschBase;
class CFileMenu;
class CMyButton;
class filledCircleTool;

class CHeeschExplorerScreen {
public:
    static const int kPolygons = 4;
    static const int kColumns = 6;
    static const int kVariants = 4;
    static const int kPaneButtons = 6;

    CHeeschExplorerScreen();
    ~CHeeschExplorerScreen();
    CHeeschExplorerScreen(const CHeeschExplorerScreen&) = delete;
    CHeeschExplorerScreen& operator=(const CHeeschExplorerScreen&) = delete;

    // Entering mode 1: art to capture again, nothing pressed, not paused,
    // and each example file is tried once more.
    void reset();
    // The whole visible world rectangle, (view_left, view_top, view_right,
    // view_bottom): b < t and b is the window's upper edge.
    void displayExplorer(float l, float b, float r, float t);
    // World coordinates; modifiers bit 0 shift, bit 1 control.  True when used.
    bool explorerMouseDown(float x, float y, int modifiers);
    bool explorerMouseDrag(float x, float y);
    bool explorerMouseUp(float x, float y);
    // The right button opens the File menu under the pointer; its release
    // on an entry chooses it.  True when used.
    bool explorerRightMouseDown(float x, float y);
    bool explorerRightMouseUp(float x, float y);
    // True when the key is one of the explorer's.
    bool explorerKeyboard(int key, int x, int y);
    // The pane buttons' commands (and 501); others go to the dispatcher.
    void explorerCommand(int id);
    // One step per animation tick; posts its own redisplays.  Answers
    // whether anything moved.
    bool explorerIdle();

    // The type table: the Heesch type code of (polygon, column, variant),
    // 0 for none (also for indices outside the table).
    static int typeCode(int polygon, int column, int variant);
    // The caption lines of a column tab (null for a line it does not have).
    static const char* captionLine(int polygon, int column, int line);
    // The count shown in a polygon box.
    static int polygonCount(int polygon);
    // The example tile files, in polygon box order.
    static const char* exampleFileName(int polygon);

    // ---- state the tests read ----------------------------------------------
    int polygon() const { return m_polygon; }
    int column() const { return m_column; }
    int variant() const { return m_variant; }
    int columnCount() const { return m_columnCount; }
    bool isTessellating() const { return m_bTessellating; }
    bool isPaused() const { return m_bPaused; }
    bool isHintShown() const { return m_bHintDrag || m_bHintControl || m_bHintShift; }
    bool isShowingUnitSquare() const { return m_bShowUnitSquare; }
    CHeeschBase* tile() const { return m_tile; }
    CHeeschBase* exampleTile(int i) const { return i >= 0 && i < kPolygons ? m_exampleTiles[i] : nullptr; }
    const CRectF& tileArea() const { return m_tileArea; }
    const CRectF& polygonBox(int i) const { return m_polygonBoxes[i]; }
    const CRectF& columnTab(int i) const { return m_columnTabs[i]; }
    // The box of the i-th drawn variant box (variants with a code, in order).
    const CRectF& variantBox(int i) const { return m_variantBoxes[i]; }
    CMyButton* paneButton(int i) const { return i >= 0 && i < kPaneButtons ? mp_paneButtons[i] : nullptr; }
    // The File menu under "Main Menu" (placed at the first draw).
    const CFileMenu& fileMenu() const { return *m_fileMenu; }
    bool isLayoutPending() const { return m_bLayoutPending; }
    // The text the last draw put in the explanation's text box (null for
    // none), and where the selected variant's type name stands.
    const char* explanationText() const { return m_shownText; }
    void typeLabelPosition(float& x, float& y) const {
        x = m_typeLabelPos[0];
        y = m_typeLabelPos[1];
    }
    bool isShowingHands() const { return m_bShowHands; }
    // Reads the example tiles that are missing and not yet tried since the
    // last reset (drawing does this first).
    void loadExampleTiles();

private:
    void drawExplorer(float l, float b, float r, float t);
    void drawPolygonBoxes(float l, float b, float t, float u);
    void drawIsometryTabs(float L, float B, float R, float T, float u);
    void drawIsometryLabels(float B, float u);
    void drawExampleTiles();
    void drawVariantBoxes(float L, float R, float T, float u);
    void layoutPaneButtons(float L, float B, float R, float u);
    void drawTypePanel(float u);
    void ensureTile(int type);
    void toggleTessellating();
    void toggleGrowth();
    void toggleExplanation();
    void toggleMorph();
    void handOverTile(bool keepShape);
    int variantAtDrawnBox(int box) const;
    // Key 'P': the pane buttons' layout on standard output.
    void dumpButtonLayout() const;
    static void fileMenuCommand(int command, void* context);
    // The File menu's "Export Tile as SVG...": the shown tile on an SVG page.
    void exportShownTile();

    int m_polygon = 0;
    int m_column = 0;
    int m_columnCount = 3;
    int m_variant = 0;
    bool m_bColorsDirty = true;
    int m_colorCount = 0;
    uint8_t m_bDraggingTile = 0;
    bool m_bShowUnitSquare = false;
    bool m_bTessellating = false;
    CHeeschBase* m_tile = nullptr;
    CHeeschBase* m_exampleTiles[kPolygons] = {};
    // Each example file is read at most once per entry into mode 1.
    bool m_exampleTried[kPolygons] = {};
    filledCircleTool* m_circleTool = nullptr;
    float m_typeLabelPos[2] = {0, 0};
    bool m_bHintDrag = true, m_bHintControl = true, m_bHintShift = true;
    bool m_bShowVertexCoords = false;
    bool m_bPaused = false;
    bool m_bBlink = true;
    bool m_bShowHands = true;
    bool m_bHandsMarks = true;
    unsigned int m_blinkDeadline = 0;
    CRectF m_polygonBoxes[kPolygons];
    CRectF m_columnTabs[kColumns];
    CRectF m_variantBoxes[kVariants];
    int m_variantBoxCount = 0;
    CMyButton* mp_paneButtons[kPaneButtons] = {};
    std::unique_ptr<CFileMenu> m_fileMenu;
    int m_numPaneButtons = kPaneButtons;
    bool m_bLayoutPending = true;
    CRectF m_tileArea;
    int m_pressedIndex = -1, m_pressedKind = -1;
    bool m_bPressInside = true;
    float m_lastRect[4] = {0, 0, 0, 0};
    // The sentence of the pair being explained, kept while a pair of no
    // isometry is shown.
    std::string m_pairText;
    const char* m_shownText = nullptr;
};

extern CHeeschExplorerScreen heesch_explorer;

// Command 771: the zoom back to 1, screen mode 1 and a fresh entry.
void enterExplorer();
