#include "screens/CMuseumMainMenu.h"

#include <GL/gl.h>

#include "app/Assertion.h"
#include "app/CommandDispatcher.h"
#include "app/ViewMapping.h"
#include "screens/CMuseumScreenManager.h"
#include "tile/heesch_base.h"
#include "ui/CLabel.h"
#include "ui/CMyButton.h"
#include "ui/CTextBubble.h"

namespace {

const char kNotice[] = "Tilvano, the tessellation designer, by the Tilvano developers";
const char kWelcome[] = "Welcome to Tilvano! Make a tessellation of your own, or open one.";
const float kBubbleAnchor[2] = {0.65f, 0.45f};

}  // namespace

CMuseumMainMenu::CMuseumMainMenu(CMuseumScreenManager* manager) : CMuseumScreens(manager) {
    static const float kWhite[3] = {1, 1, 1};
    struct Row {
        const char* label;
        int command;
    };
    static const Row kRows[] = {
        {"Use Zuzeve Zuzeviro to \ncreate a new tessellation. \n(Advanced level)", 771},
        {"Open Tile...", 751},
        {nullptr, 0},
        {"Slide Show...", 785},
        {"Credits...", 792},
        {"Create Your Own\n Tessellation...", 787},
        {"The Flipping\nTile Game...", 788},
        {"Exit", 753},
    };
    for (const Row& row : kRows) {
        if (!row.label)
            addButton(new CLabel(0, 0, 0.5f, 0.1f, 0, kNotice, 5, kWhite, true, false));
        else
            addButton(new CMyButton(0, 0, 0.5f, 0.1f, row.command, row.label, "", false));
    }
    TV_ASSERT(m_numButtons <= K_MAX_BUTTONS, "CMuseumMainMenu");
    // The explorer is not reached from here.
    mp_paneButtons[kExplorerButton]->setVisible(false);
    mp_paneButtons[kCreateButton]->setWidthHeigth(0, 0);
    for (int i = 0; i < m_numButtons; i++) mp_paneButtons[i]->setFont(8);
    m_bWholeTilesOnly = false;
    m_bShowTypeLabel = false;
    m_textBubble = new CTextBubble(kBubbleAnchor[0], kBubbleAnchor[1], kWelcome, false);
}

CMuseumMainMenu::~CMuseumMainMenu() { delete m_textBubble; }

void CMuseumMainMenu::placeButton(int index, float x, float y, float w, float h) {
    CMyButton* b = getButton(index);
    if (!b) return;
    b->setOrigin(x, y);
    b->setWidthHeigth(w, h);
}

void CMuseumMainMenu::layout(int width, int height) {
    m_windowWidth = width;
    m_windowHeight = height;
    for (int i = 0; i < m_numButtons; i++) mp_paneButtons[i]->setPaneOrigin(m_origin_x, m_origin_y);
    const float u = view_cm_scale, R = m_bounds[2], B = m_bounds[3];
    placeButton(kOpenButton, R - 5.91f * u, B - 4.28f * u, 5 * u, 1.5f * u);
    placeButton(kNoticeLabel, R - 44.16f * u, m_origin_y + 0.25f * u, 43.16f * u, 1.5f * u);
    placeButton(kSlideShowButton, R - 12.91f * u, B - 4.28f * u, 6 * u, 3.75f * u);
    placeButton(kCreditsButton, R - 5.91f * u, B - 2.28f * u, 5 * u, 1.5f * u);
    placeButton(kCreateButton, R - 26.66f * u, B - 4.28f * u, 6 * u, 3.75f * u);
    placeButton(kGameButton, R - 19.91f * u, B - 4.28f * u, 6 * u, 3.75f * u);
    placeButton(kExitButton, m_origin_x + u, B - 1.78f * u, 3.75f * u, 1.25f * u);
    // The base layout moves the title label, which here is the hidden
    // explorer button: it goes back to its own place.
    CMuseumScreens::layout(width, height);
    placeButton(kExplorerButton, R - 35.91f * u, B - 4.28f * u, 7.75f * u, 3.75f * u);
}

void CMuseumMainMenu::display(int width, int height, float wl, float wt, float wr, float wb,
                              float vl, float vt, float vr, float vb) {
    setViewRect(vl, vt, vr, vb);
    m_bounds[0] = wl, m_bounds[1] = wt, m_bounds[2] = wr, m_bounds[3] = wb;
    glColor3f(1, 1, 1);
    glRectf(vl, vt, vr, vb);
    m_textBubble->setPosition(vl + kBubbleAnchor[0] * (vr - vl), vt + kBubbleAnchor[1] * (vb - vt));
    m_textBubble->draw();
    drawScreenFrame(wl, wt, wr, wb, vl, vt, vr, vb, nullptr);
    CMuseumScreens::display(width, height, wl, wt, wr, wb, vl, vt, vr, vb);
    m_bViewChanged = false;
}

int CMuseumMainMenu::mouseDown(float x, float y, int modifiers) {
    if (x > m_viewRect[0] && x < m_viewRect[2] && y > m_viewRect[1] && y < m_viewRect[3]) {
        keyPressed(129, 0, 0, 0);
        return 0;
    }
    return CMuseumScreens::mouseDown(x, y, modifiers);
}

int CMuseumMainMenu::mouseUp(float x, float y) {
    if (m_activeControl == 1 && m_pressedButton >= 0) {
        // The buttons start activities: their codes are commands.
        const int code = mp_paneButtons[m_pressedButton]->mouseUp(x, y);
        m_activeControl = 0;
        m_pressedButton = -1;
        if (code > 0) processCommand(code, nullptr);
        return 1;
    }
    return CMuseumScreens::mouseUp(x, y);
}

int CMuseumMainMenu::keyPressed(int key, int x, int y, int modifiers) {
    switch (key) {
        case 128:
        case 129:
            // The background slides come with the slide list.
            return 1;
        case ' ': m_bPaused = !m_bPaused; return 1;
        default: return CMuseumScreens::keyPressed(key, x, y, modifiers);
    }
}

int CMuseumMainMenu::isAnimating() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    return tile && tile->m_bGrowing;
}

void CMuseumMainMenu::tileChanged() {
    CMuseumScreens::tileChanged();
    m_bStartGrowth = true;
}

bool CMuseumMainMenu::idleStep() {
    if (!m_manager->getCurrentTile()) return false;
    if (m_bPaused && !isAnimating()) m_bPaused = false;
    return false;
}
