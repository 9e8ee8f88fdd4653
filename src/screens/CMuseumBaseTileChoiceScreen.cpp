/*
 * Narrows the general tile choice screen to one row of five shapes. The constructor relabels and
 * hides inherited buttons, buildGrid supplies the files and labels for the grid, and display and
 * keyPressed do their own part around or before the base class's version. The manager's label
 * setting is shared state, changed here for the length of one display.
 */
#include "screens/CMuseumBaseTileChoiceScreen.h"

#include "app/AppMain.h"
#include "app/CommandDispatcher.h"
#include "draw/CTransformColorMaps.h"
#include "screens/CMuseumScreenManager.h"
#include "ui/CMyButton.h"
#include "ui/CTileChoiceGrid.h"
#include "ui/UIStrings.h"

CMuseumBaseTileChoiceScreen::CMuseumBaseTileChoiceScreen(CMuseumScreenManager* manager)
    : CMuseumTileChoiceScreen(manager) {
    getButton(kStepLabel)->setLabel(uiString(2));
    getButton(kPreviousButton)->setVisible(false);
    getButton(kNextButton)->setLabel("2");
    m_category = 1;
    m_bAutoAnimate = false;
    m_bShowTypeLabel = false;
}

void CMuseumBaseTileChoiceScreen::buildGrid(float left, float top, float right, float bottom) {
    // The first five entries of row 0 are given and the rest are null, matching the grid of one
    // row and five columns made below.
    static const char* const kFiles[3][6] = {
        {"triangle.txt", "quadrilateral.txt", "pentagon.txt", "hexagon.txt", "quad_mirror.txt"}};
    static const char* const kLabels[3][6] = {
        {"Triangle", "Quadrilateral", "Pentagon", "Hexagon", "Tiles with Mirrors"}};
    m_gridRows = 1;
    m_gridColumns = 5;
    m_grid = new CTileChoiceGrid(1, 5, 5, left, top, (right - left) / 5, bottom - top, kFiles,
                                 kLabels);
    m_grid->toggleIsometryMarks();
    m_grid->toggleColorCodedEdges();
}

void CMuseumBaseTileChoiceScreen::display(int width, int height, float wl, float wt, float wr,
                                          float wb, float vl, float vt, float vr, float vb) {
    // Base shapes always show their own labels.
    const bool labels = m_manager->getShowTypeLabels();
    // The setting lives in the manager, so it is put back once the base class has drawn; a return
    // in between would leave it off elsewhere.
    m_manager->setShowTypeLabels(false);
    CMuseumTileChoiceScreen::display(width, height, wl, wt, wr, wb, vl, vt, vr, vb);
    m_manager->setShowTypeLabels(labels);
}

int CMuseumBaseTileChoiceScreen::keyPressed(int key, int x, int y, int modifiers) {
    switch (key) {
        case 'n':
        case 129: m_manager->showTileChoiceScreen(); return 1;
        case 'p':
        case 128: processCommand(783, nullptr); return 1;
        case 9:
            if (m_grid) {
                m_grid->advanceCursor();
                requestArtRedraw();
                colorVariants.freeColorTables();
                postRedisplay();
            }
            return 1;
        default: return CMuseumTileChoiceScreen::keyPressed(key, x, y, modifiers);
    }
}

int CMuseumBaseTileChoiceScreen::getSelectedColumn() const {
    if (!m_grid) return 0;
    int row, column;
    m_grid->getSelection(&row, &column);
    // A negative column, with nothing selected, becomes 0, the first shape.
    return column < 0 ? 0 : column;
}
