/*
 * Builds a dialog from the owner's option lists and arranges its check boxes in one or more
 * columns. The options come first, then the close box, then whatever a subclass appends; the
 * layout and the subclasses rely on this order. Building must precede the first layout, which
 * needs m_closeBoxIndex.
 */
#include "ui/COptionsPane.h"

#include <cstdio>

#include "base/ViewMapping.h"
#include "ui/CCheckBox.h"

COptionsPane::COptionsPane(const char* const labels[], const int ids[], bool ticked, int n, int windowWidth,
                           int windowHeight, int side, int closeId)
    : COptionsPane(labels, ids, ticked, n, windowWidth, windowHeight, side, closeId, 0) {}

COptionsPane::COptionsPane(const char* const labels[], const int ids[], bool ticked, int n, int windowWidth,
                           int windowHeight, int side, int closeId, int reserved)
    : CMyDialogPane(windowWidth, windowHeight, side) {
    build(labels, ids, ticked, n, closeId, reserved);
    layoutPane(windowWidth, windowHeight);
    m_openFraction = kOpen;
    m_bVisible = true;
}

COptionsPane::~COptionsPane() = default;

void COptionsPane::build(const char* const labels[], const int ids[], bool ticked, int n, int closeId,
                         int reserved) {
    // Without labels or ids the pane still gets its close box.
    if (n < 0 || !labels || !ids) n = 0;
    // One place is kept for the close box: with 30 widgets and 5 reserved, 24 options fit.
    const int room = kMaxButtons - 1 - reserved;
    if (n > room) {
        std::printf("An options pane holds at most %d options; %d of %d are left out.\n", room, n - room, n);
        n = room;
    }
    for (int i = 0; i < n; i++) {
        CCheckBox* box = new CCheckBox(0, 0, 0, 0, ids[i], labels[i]);
        box->setChecked(ticked);
        addButton(box);
    }
    CCheckBox* close = new CCheckBox(0, 0, 0, 0, closeId, "");
    close->setChecked(true);
    addButton(close);
    m_closeBoxIndex = n;
    // Taken before a subclass adds its own buttons, so it counts just the options and the close
    // box.
    m_numItems = m_numButtons;
}

void COptionsPane::setColumnRows(int rows) {
    m_columnRows = rows > 0 ? rows : 0;
    layoutPane(0, 0);
}

void COptionsPane::layoutPane(int, int) {
    const float u = view_cm_scale;
    if (m_columnRows > 0 && m_columnRows < m_closeBoxIndex) {
        // A spare row under the longest column, as the single column has.
        const int columns = (m_closeBoxIndex + m_columnRows - 1) / m_columnRows;
        // Ten options in rows of 4 need (10 + 3) / 4 = 3 columns, so the pane is 7 units high and
        // 27 wide; option 9 lands in column 2, row 1, at (18.5, 2.2).
        m_height = u + 1.2f * u * (float)(m_columnRows + 1);
        m_width = 9 * u * (float)columns;
        for (int i = 0; i < m_closeBoxIndex; i++)
            placeButton(i, 0.5f + 9 * (float)(i / m_columnRows), 1 + 1.2f * (float)(i % m_columnRows), 5, 1);
    } else {
        // m_numButtons includes the close box, which takes no row of its own and so leaves one
        // spare.
        m_height = u + 1.2f * u * (float)m_numButtons;
        m_width = 9 * u;
        for (int i = 0; i < m_closeBoxIndex; i++) placeButton(i, 0.5f, 1 + 1.2f * (float)i, 5, 1);
    }
    // Its lower edge, 0.05 + 0.65, meets the title bar's at 0.7 units.
    placeButton(m_closeBoxIndex, 0.2f, 0.05f, 0.65f, 0.65f);
    m_titleBarHeight = 0.7f * u;
}
