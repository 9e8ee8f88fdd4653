// Step 2 of the guided design: a grid of sample tiles of one base shape,
// one per Heesch type, read from the data folder's "Museum/" files, under a
// preview of the selected tile tessellating the plane, which grows (or
// bursts into place, after ']') when a tile is picked.  'n' or the "3"
// arrow take the chosen tile to the tile edit screen; 'p' or the "1" arrow
// go back to the base shapes.  The base shape screen (step 1) shares all
// of it with its own grid.
#pragma once

#include "screens/CMuseumScreens.h"

class CHeeschBase;
class CTileChoiceGrid;

class CMuseumTileChoiceScreen : public CMuseumScreens {
public:
    enum { kWebLabel = 0, kNextButton, kPreviousButton, kStepLabel, kMatrixLabel, kIsometryLabel,
           kMainButton };

    explicit CMuseumTileChoiceScreen(CMuseumScreenManager* manager);
    ~CMuseumTileChoiceScreen() override;

    void display(int width, int height, float wl, float wt, float wr, float wb, float vl, float vt,
                 float vr, float vb) override;
    int mouseDown(float x, float y, int modifiers) override;
    int mouseDrag(float x, float y) override;
    int mouseUp(float x, float y) override;
    int keyPressed(int key, int x, int y, int modifiers) override;
    void layout(int width, int height) override;
    int isAnimating() override;
    // Makes the grid of the current category over the rectangle.
    virtual void buildGrid(float left, float top, float right, float bottom);

    CHeeschBase* getSelectedTile() const;
    CHeeschBase* takeSelectedTile();
    void dropGrid();
    // The base shape chosen: the base shape screen's selected column + 3.
    static int getChosenCategory(int selectedColumn) { return selectedColumn + 3; }
    void setShapeCategory(int category) { m_category = category; }
    int getShapeCategory() const { return m_category; }
    // The type of the design held beyond this screen (0: none): the grid
    // made next selects the sample of that type when it has one, so that
    // the way back to the design is the selection standing.
    void selectTypeOnceBuilt(int typeCode) { m_typeToSelect = typeCode; }
    bool idleStep();

    CTileChoiceGrid* getGrid() const { return m_grid; }
    const float* getGridRect() const { return m_gridRect; }
    const float* getPreviewRect() const { return m_previewRect; }
    bool getAutoBigBang() const { return m_bAutoBigBang; }
    bool getAutoAnimate() const { return m_bAutoAnimate; }

    // The grid of a category: its shape and its files, row by row (at most
    // 18 names; a category outside 3..7 gives the numbered tiles).
    struct Category {
        int rows, columns, items;
        const char* files[3][6];
    };
    static const Category& categoryTable(int category);

protected:
    // The share (of five) of the content that the preview takes.
    float previewShare() const;
    // The pick of a new cell: animations stop, the art is drawn again, and
    // with auto-animate the growth (or the Big Bang) starts.
    void cellPicked(bool animate);
    void placeGrid(float vl, float vt, float vr, float vb);
    void drawPreview(CHeeschBase* tile);

    int m_gridRows = 1, m_gridColumns = 5;
    CTileChoiceGrid* m_grid = nullptr;
    bool m_bGridPressed = false;
    float m_gridRect[4] = {0, 0, 0, 0};
    float m_previewRect[4] = {0, 0, 0, 0};
    int m_category = 3;
    bool m_bAutoBigBang = false;
    bool m_bAutoAnimate = true;
    bool m_bShowMovingMatrixLabel = false;
    int m_typeToSelect = 0;
};
