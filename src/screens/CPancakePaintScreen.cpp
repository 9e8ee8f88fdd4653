/*
 * Paints the manager's current drawing on a white griddle that is fitted into the content
 * rectangle. Every display fits the griddle first, and the scale found there sets the snap lattice
 * and, for a new filled oval, the spacing of its spiral. The drawing itself goes through
 * drawTileView between the push and pop of the view transform, while griddle and frame are painted
 * outside it. The export hands over the rectangle of the last fit, so a fit has to come before it.
 */
#include "screens/CPancakePaintScreen.h"

#include <string>

#include "app/TessellationFile.h"
#include "export/DrawingExports.h"

#include <GL/gl.h>

#include "base/ViewMapping.h"
#include "draw/DrawShapes.h"
#include "draw/TextHelpers.h"
#include "screens/CMuseumScreenManager.h"
#include "geometry/CSnapLattice.h"
#include "tools/CToolStack.h"
#include "tools/ClosedShapeTools.h"
#include "tools/OvalTools.h"
#include "tools/PencilTools.h"
#include "tools/polyLineTool.h"
#include "ui/CDrawToolGrid.h"
#include "ui/CColorGrid.h"
#include "ui/CLineThicknessGrid.h"
#include "ui/CMyButton.h"

CPancakePaintScreen::CPancakePaintScreen(CMuseumScreenManager* manager) : CMuseumArtEditScreen(manager) {
    // A new tool may start anywhere in the content, not only in a key tile.
    m_bShowOneTile = true;
    if (CMyButton* step = getButton(kStepLabel)) step->setVisible(false);
}

float CPancakePaintScreen::batterWidth() { return (float)worldWidthToPixels(view_cm_scale / 4); }

// Fits by height when the content is wider in proportion than the griddle (440 / 225, about 1.96),
// otherwise by width, and centres the griddle along the other direction. Content of 880 by 600 has
// the ratio 1.47, so the width decides: the griddle becomes 880 by 450 with 75 above and below, at
// 2 pixels per millimetre.
void CPancakePaintScreen::fitGriddle(float vl, float vt, float vr, float vb) {
    const float w = vr - vl, h = vb - vt;
    m_griddleRect = CRectF(vl, vt, vr, vb);
    // Millimetres count upwards here, top 225 and bottom 0, whereas the screen rectangle's bottom
    // is its top plus the height.
    m_griddleMM = CRectF(0, kGriddleHeightMM, kGriddleWidthMM, 0);
    // The height is tested first so that an empty content rectangle never reaches the division by
    // h.
    if (h > 0 && kGriddleWidthMM / kGriddleHeightMM <= w / h) {
        const float gw = kGriddleWidthMM * h / kGriddleHeightMM;
        m_griddleRect.left = vl + (w - gw) / 2;
        m_griddleRect.right = m_griddleRect.left + gw;
    } else {
        const float gh = kGriddleHeightMM * w / kGriddleWidthMM;
        m_griddleRect.top = vt + (h - gh) / 2;
        m_griddleRect.bottom = m_griddleRect.top + gh;
    }
    // The griddle's own width: the content's would make a millimetre too
    // large whenever the griddle is fitted by its height.
    m_pixelsPerMM = (m_griddleRect.right - m_griddleRect.left) / kGriddleWidthMM;
}

void CPancakePaintScreen::display(int width, int height, float wl, float wt, float wr, float wb, float vl,
                                  float vt, float vr, float vb) {
    m_lastSize[0] = width, m_lastSize[1] = height;
    m_lastWindow[0] = wl, m_lastWindow[1] = wt, m_lastWindow[2] = wr, m_lastWindow[3] = wb;
    setViewRect(vl, vt, vr, vb);
    m_bounds[0] = wl, m_bounds[1] = wt, m_bounds[2] = wr, m_bounds[3] = wb;
    syncOptionsPane();
    // Has to run before the lattice and the white rectangle, which read the scale and the
    // rectangle it sets. At 2 pixels per millimetre the lattice step becomes 40.
    fitGriddle(vl, vt, vr, vb);
    // Snapping, when on, works in 20 mm steps, for the whole program.
    g_snapLattice.initSquare(kSnapStepMM * m_pixelsPerMM);

    const float white[3] = {1, 1, 1};
    // The frame colour covers the whole content first, so it stays visible as the margin on the
    // two sides where the griddle does not reach the edge.
    drawFilledRect(vl, vt, vr, vb, m_frameColor);
    drawFilledRect(m_griddleRect.left, m_griddleRect.top, m_griddleRect.right, m_griddleRect.bottom, white);
    pushViewTransform();
    drawTileView();
    popViewTransform();
    CHeeschBase* tile = m_manager->getCurrentTile();
    CToolStack* drawing = m_manager->getCurrentDrawing();
    const float content[4] = {vl, vt, vr, vb};
    if (m_bShowInstructions) drawPaintInstructions(tile, drawing, content);
    drawScreenFrame(wl, wt, wr, wb, vl, vt, vr, vb, m_frameColor);

    displayWidgetsAndPalette(drawing, width, height, wl, wt, wr, wb, vl, vt, vr, vb);
}

void CPancakePaintScreen::drawTileView() {
    CToolStack* drawing = m_manager->getCurrentDrawing();
    // The drawing alone: no tile, no copies, no raster tools.
    if (drawing) drawing->drawTools(nullptr, true, 0, nullptr, nullptr);
    if (m_newTool) m_newTool->draw(true);
    drawSelectedToolHandles();
    float pen[2], rgb[3];
    // The hand shows only during a replay that can name both a pen position and a pen colour. The
    // tests run from left to right, so both arrays have been asked for before the icon reads them.
    if (m_bShowHands && drawing && drawing->isReplaying() && drawing->getPenPoint(pen) &&
        drawing->getPenColor(rgb) >= 0)
        drawHandIcon(pen[0], pen[1], rgb, batterWidth(), false, false, false);
    glColor3f(0, 0, 0);
}

// Answers a new tool, which the caller must take over, or null when the selected column has no
// batter tool. Without colour grids the outline stays black and the fill red.
CDrawTool* CPancakePaintScreen::createToolAt(int row, int column, float x, float y, bool shift, bool control) {
    (void)row;
    // The column passed in is dropped: the grid's selected column decides which tool is made.
    column = getToolColumn();
    float stroke[3] = {0, 0, 0}, fill[3] = {1, 0, 0};
    if (m_borderColorGrid) m_borderColorGrid->getSelectedColor(stroke);
    if (m_fillColorGrid) m_fillColorGrid->getSelectedColor(fill);
    // Batter runs one width whatever the thickness grid shows.
    const float w = batterWidth();
    switch (column) {
        case CDrawToolGrid::kPolyLineColumn: return new polyLineTool(x, y, stroke, w, shift, control);
        case CDrawToolGrid::kPencilColumn: return new pencilTool(x, y, stroke, w, shift, control, shift);
        case CDrawToolGrid::kOvalColumn:
            return new OvalFillStrokePolyTool(x, y, true, false, stroke, fill, w, shift, control);
        case CDrawToolGrid::kRectColumn:
            return new strokeFillRectTool(x, y, true, false, stroke, fill, w, shift, control);
        // The spiral step is given in millimetres and scaled to the griddle, so 3 mm at 2 pixels
        // per millimetre puts the turns 6 pixels apart.
        case CDrawToolGrid::kBucketColumn:
            // A filled pancake in one stroke: the spiral is part of the outline.
            return new OvalSpiralFillPolyTool(x, y, true, false, stroke, fill, w, shift, control,
                                              kSpiralStepMM * m_pixelsPerMM);
        default: return nullptr;
    }
}

// The bracket key counts as handled even when the file dialog is cancelled, so the base screen
// never sees it.
int CPancakePaintScreen::keyPressed(int key, int x, int y, int modifiers) {
    if (key == ']') {
        exportDrawing();
        return 1;
    }
    return CMuseumArtEditScreen::keyPressed(key, x, y, modifiers);
}

bool CPancakePaintScreen::exportDrawing() {
    std::string path;
    if (!chooseSvgSaveFile(path)) return false;
    exportPancakeDrawing(m_manager->getCurrentDrawing(), m_griddleRect.left, m_griddleRect.top,
                         m_griddleRect.right, m_griddleRect.bottom, path);
    return true;
}
