/*
 * Extends the options pane with a snap grid below the boxes. A press goes to the grid first; if
 * the grid takes it, m_bGridPressed sends the following motion and release there too, and
 * otherwise the dialog's own handling applies. The lattice changes on the press, while the command
 * goes out on the release.
 */
#include "ui/COptionsGridPane.h"

#include "base/ViewMapping.h"
#include "geometry/CSnapLattice.h"
#include "ui/CCheckBox.h"
#include "ui/CSnapToGridGrid.h"
#include "ui/UICommands.h"

COptionsGridPane::COptionsGridPane(const char* const labels[], const int ids[], bool ticked, int n,
                                   int windowWidth, int windowHeight, int side)
    : COptionsGridPane(labels, ids, ticked, n, windowWidth, windowHeight, side, 0) {}

COptionsGridPane::COptionsGridPane(const char* const labels[], const int ids[], bool ticked, int n,
                                   int windowWidth, int windowHeight, int side, int reserved)
    : COptionsPane(labels, ids, ticked, n, windowWidth, windowHeight, side, kCloseCommand, reserved) {
    // While the base constructor runs, its layoutPane call reaches only the COptionsPane version,
    // so the grid first comes into being here.
    layoutPane(windowWidth, windowHeight);
    m_openFraction = kOpen;
}

COptionsGridPane::~COptionsGridPane() {
    delete m_snapGrid;
    m_snapGrid = nullptr;
}

void COptionsGridPane::layoutPane(int windowWidth, int windowHeight) {
    // Must run first, because it sets the m_width from which the grid and the height below are
    // computed.
    COptionsPane::layoutPane(windowWidth, windowHeight);
    const float u = view_cm_scale;
    // The grid sits right under the option boxes.
    const float gridTop = m_origin_y + 1.2f * u * (float)m_numItems;
    // With u = 20, six items and a width of 180 this is 20 + 144 + 112.5 + 20 = 296.5.
    m_height = u + 1.2f * u * (float)m_numItems + 2.5f * (m_width / 4) + u;
    // A pointer obtained from getSnapGrid is dangling after this, so fetch it again after each
    // layout or drag step.
    delete m_snapGrid;
    m_snapGrid = new CSnapToGridGrid(3, 3, m_origin_x + m_width / 8, gridTop, m_width / 4, m_width / 4);
    m_snapGrid->setSelection(0, 0);
}

void COptionsGridPane::selectSnapCell(const CSnapLattice& lattice) {
    if (m_snapGrid) m_snapGrid->setSelectionFromLattice(lattice);
}

void COptionsGridPane::drawPane(CHeeschBase* tile) {
    CMyDialogPane::drawPane(tile);
    if (!m_snapGrid) return;
    // The last option box (just before the close box) switches snapping on.
    const CCheckBox* last = dynamic_cast<const CCheckBox*>(getButton(m_closeBoxIndex - 1));
    // If that button is missing or no check box, the cast gives null and the selection stays
    // hidden.
    m_snapGrid->setShowSelection(last && last->isChecked());
    m_snapGrid->drawGrid();
}

bool COptionsGridPane::mouseDown(float x, float y, int modifiers, const float* bounds) {
    m_bGridPressed = false;
    if (m_snapGrid) m_bGridPressed = m_snapGrid->mouseDown(x, y);
    if (m_bGridPressed) {
        if (m_snapGrid->selectHoveredCell()) {
            m_snapGrid->setShowSelection(true);
            int row, column;
            m_snapGrid->getSelection(&row, &column);
            CSnapToGridGrid::applyToLattice(g_snapLattice, row, column);
        }
        // The press counts as taken even when no cell was selected, so it can't fall through to
        // the buttons or start a drag.
        return true;
    }
    return CMyDialogPane::mouseDown(x, y, modifiers, bounds);
}

int COptionsGridPane::mouseUp(float x, float y) {
    if (m_bGridPressed) {
        m_bGridPressed = false;
        sendUICommand(kGridReleaseCommand);
        return 1;
    }
    return CMyDialogPane::mouseUp(x, y);
}

bool COptionsGridPane::mouseMotion(float x, float y) {
    if (m_snapGrid && m_bGridPressed) return m_snapGrid->mouseMotion(x, y);
    return CMyDialogPane::mouseMotion(x, y);
}
