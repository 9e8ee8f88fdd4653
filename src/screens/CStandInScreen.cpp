/*
 * Shows a titled tessellation with one button, relying on CMuseumScreens for the widgets.
 * display() stores the window bounds that layout() reads to place the button.
 */
#include "screens/CStandInScreen.h"

#include <GL/gl.h>

#include "base/ViewMapping.h"
#include "draw/TessellationDrawing.h"
#include "draw/TextHelpers.h"
#include "screens/CMuseumScreenManager.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "ui/CLabel.h"
#include "ui/CMyButton.h"

CStandInScreen::CStandInScreen(CMuseumScreenManager* manager, const char* name)
    : CMuseumScreens(manager) {
    // The name is copied, cut to the array's size if need be, before the label is made from the
    // copy.
    copyWidgetText(m_name, sizeof m_name, name);
    static const float kBlack[3] = {0, 0, 0};
    m_titleLabel = addButton(new CLabel(0, 0, 1, 1, 0, m_name, 8, kBlack, true, false));
    m_mainButton = addButton(new CMyButton(0, 0, 1, 1, 'm', "Main", "", false));
}

void CStandInScreen::layout(int width, int height) {
    CMuseumScreens::layout(width, height);
    const float u = view_cm_scale;
    if (CMyButton* main = getButton(m_mainButton)) {
        // m_bounds[3] is the bottom edge: with u = 0.1, the left at 0 and the bottom at 2, the
        // button's origin is (0.1, 1.822).
        main->setOrigin(m_bounds[0] + u, m_bounds[3] - 1.78f * u);
        main->setWidthHeigth(3.75f * u, 1.25f * u);
    }
}

void CStandInScreen::display(int width, int height, float wl, float wt, float wr, float wb,
                             float vl, float vt, float vr, float vb) {
    setViewRect(vl, vt, vr, vb);
    // Set before the base class's display() runs, so that the bounds used for placing widgets are
    // those of this frame.
    m_bounds[0] = wl, m_bounds[1] = wt, m_bounds[2] = wr, m_bounds[3] = wb;
    const float content[4] = {vl, vt, vr, vb};
    drawTessellationWithDrawing(m_manager->getCurrentTile(), m_manager->getCurrentDrawing(), content);
    drawScreenFrame(wl, wt, wr, wb, vl, vt, vr, vb, m_frameColor);
    CMuseumScreens::display(width, height, wl, wt, wr, wb, vl, vt, vr, vb);
}
