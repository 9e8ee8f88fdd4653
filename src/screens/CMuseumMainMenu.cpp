#include "screens/CMuseumMainMenu.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/Assertion.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreenState.h"
#include "base/DataFolder.h"
#include "base/FileHelpers.h"
#include "base/ViewMapping.h"
#include "screens/CMuseumScreenManager.h"
#include "platform/MessageCapture.h"
#include "app/CSlideList.h"
#include "base/CScopedCLocale.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "draw/CAnimationTimer.h"
#include "ui/CLabel.h"
#include "ui/CMyButton.h"
#include "ui/CTextBubble.h"

namespace {

const char kNotice[] = "Tilvano, the tessellation designer, by the Tilvano developers";
const char kWelcome[] = "Welcome to Tilvano! Make a tessellation of your own, or open one.";
const float kBubbleAnchor[2] = {0.65f, 0.45f};
// After the last line the bubble goes on from this one: the first lines
// are shown once.
const int kRepeatFromLine = 4;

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
    mp_paneButtons[kCreateButton]->setWidthHeigth(0, 0);
    setButtonFonts();
    m_bWholeTilesOnly = false;
    m_bShowTypeLabel = false;
    m_bDataUnder = false;
    m_bFromKeyTile = true;
    m_textBubble = new CTextBubble(kBubbleAnchor[0], kBubbleAnchor[1], kWelcome, false);
}

CMuseumMainMenu::~CMuseumMainMenu() { delete m_textBubble; }

int CMuseumMainMenu::readTextLines(const char* path, char (*buffer)[kBubbleLineSize],
                                   int maxLines) {
    FILE* file = path ? std::fopen(path, "r") : nullptr;
    if (!file) return 0;
    CScopedCLocale cLocale;
    int count = 0;
    if (std::fscanf(file, "%d", &count) != 1 || count < 0) count = 0;
    skipLine(file);
    if (count > maxLines) count = maxLines;
    int read = 0;
    while (read < count && std::fgets(buffer[read], 255, file)) read++;
    std::fclose(file);
    return read;
}

// Opens a background slide; a file that cannot be read is said once on
// standard output, never in a message box.
bool CMuseumMainMenu::openSlide(const std::string& path) {
    platform::MessageCapture quiet;
    if (m_manager->openTileFile(path.c_str())) return true;
    std::printf("the main menu cannot show the slide %s: %s\n", path.c_str(),
                quiet.hasMessage() ? quiet.message().c_str() : "not read");
    return false;
}

void CMuseumMainMenu::loadSlidesAndBubble(const char* dataFolder) {
    const std::string folder = dataFolder ? dataFolder : "";
    m_slides.reset(new CSlideList());
    m_slides->loadSlideFolder(folder + "mainMenuSlides");
    const std::string next = m_slides->nextSlide();
    // Opened twice, as a slide shown again: the bubble's line counter then
    // stands at the line after the first.
    if (!next.empty() && openSlide(next)) openSlide(m_slides->currentSlide());
    m_bubbleLineCount = readTextLines((folder + "MainBubbleTxt.txt").c_str(), m_bubbleLines,
                                      kMaxBubbleLines);
    if (m_bubbleLineCount > 0) m_textBubble->setText(m_bubbleLines[0]);
}

void CMuseumMainMenu::openCurrentSlide() {
    if (m_bNoSlideReported) return;
    const std::string path = m_slides ? m_slides->currentSlide() : std::string();
    if (path.empty()) std::printf("the main menu has no readable slide to show\n");
    if (path.empty() || !openSlide(path)) m_bNoSlideReported = true;
}

void CMuseumMainMenu::placeButton(int index, float x, float y, float w, float h) {
    CMyButton* b = getButton(index);
    if (!b) return;
    b->setOrigin(x, y);
    b->setWidthHeigth(w, h);
}

bool CMuseumMainMenu::crowdsAnotherWidget(int index, float margin) const {
    const CMyButton* b = getButton(index);
    if (!b) return false;
    float x = 0, y = 0;
    b->getOrigin(&x, &y);
    for (int i = 0; i < m_numButtons; i++) {
        const CMyButton* o = mp_paneButtons[i];
        if (i == index || !o->isVisible() || o->getWidth() <= 0 || o->getHeight() <= 0) continue;
        float ox = 0, oy = 0;
        o->getOrigin(&ox, &oy);
        if (x < ox + o->getWidth() + margin && ox < x + b->getWidth() + margin &&
            y < oy + o->getHeight() + margin && oy < y + b->getHeight() + margin)
            return true;
    }
    return false;
}

int CMuseumMainMenu::buttonAt(float x, float y) const {
    for (int i = 0; i < m_numButtons; i++)
        if (mp_paneButtons[i]->isVisible() && mp_paneButtons[i]->contains(x, y)) return i;
    return -1;
}

void CMuseumMainMenu::layout(int width, int height) {
    m_windowWidth = width;
    m_windowHeight = height;
    for (int i = 0; i < m_numButtons; i++) mp_paneButtons[i]->setPaneOrigin(m_origin_x, m_origin_y);
    const float u = view_cm_scale, R = m_bounds[2], B = m_bounds[3];
    placeButton(kOpenButton, R - 5.91f * u, B - 4.28f * u, 5 * u, 1.5f * u);
    placeButton(kNoticeLabel, R - 44.16f * u, m_origin_y + 0.25f * u, 43.16f * u, 1.5f * u);
    // In a narrow window the centred notice would run under the File and
    // Edit menus: it then starts right of them, where the other screens
    // write the tile's type.
    if (CLabel* notice = dynamic_cast<CLabel*>(getButton(kNoticeLabel))) {
        const float textLeft = R - 44.16f * u + notice->textOffset(), clear = m_origin_x + 6.5f * u;
        if (textLeft < clear) notice->setOrigin(R - 44.16f * u + clear - textLeft, m_origin_y + 0.25f * u);
    }
    placeButton(kSlideShowButton, R - 12.91f * u, B - 4.28f * u, 6 * u, 3.75f * u);
    placeButton(kCreditsButton, R - 5.91f * u, B - 2.28f * u, 5 * u, 1.5f * u);
    placeButton(kCreateButton, R - 26.66f * u, B - 4.28f * u, 6 * u, 3.75f * u);
    placeButton(kGameButton, R - 19.91f * u, B - 4.28f * u, 6 * u, 3.75f * u);
    placeButton(kExitButton, m_origin_x + u, B - 1.78f * u, 3.75f * u, 1.25f * u);
    // The base layout moves the title label, which here is the explorer
    // button: it goes back to its own place.
    CMuseumScreens::layout(width, height);
    placeButton(kExplorerButton, R - 35.91f * u, B - 4.28f * u, 7.75f * u, 3.75f * u);
    // The row of large buttons needs a window some 41 cm wide: in a
    // narrower one the explorer's button would cover "Exit", and there is
    // no room left in the band under the content.  It then stands in the
    // content's lower left corner, where the background slides show no
    // text (the bubble is at the right, the title at the top, the paused
    // message further right).
    if (crowdsAnotherWidget(kExplorerButton, u / 4))
        placeButton(kExplorerButton, m_viewRect[0] + u / 2, m_viewRect[3] - u / 2 - 3.75f * u,
                    7.75f * u, 3.75f * u);
}

void CMuseumMainMenu::display(int width, int height, float wl, float wt, float wr, float wb,
                              float vl, float vt, float vr, float vb) {
    if (!m_slides) loadSlidesAndBubble(getDataFolder());
    if (!m_manager->getCurrentTile()) openCurrentSlide();
    CHeeschBase* tile = m_manager->getCurrentTile();
    CToolStack* drawing = tile ? m_manager->getCurrentDrawing() : nullptr;
    if (tile) {
        if (tile->m_bGeometryChanged) {
            tile->updateTile();
            if (drawing) drawing->resetClips();
            dropTileDisplayList();
            m_bRedrawArt = true;
        }
        if (m_bStartGrowth) {
            tile->startTessellationGrowth(vl, vt, vr, vb, true, false, 2000, false);
            m_bStartGrowth = false;
            m_bRedrawArt = true;
        }
    }
    // The art goes to the textures before the content is drawn: the
    // capture draws it in the window's own projection and clears the
    // colour buffer around it.
    const bool textured = tile && m_manager->getUseArtTextures();
    if (textured && m_bRedrawArt) {
        renderArtToTextures(tile, drawing, nullptr, false);
        // The textures were the design screen's: it captures its own again.
        art_texture_stale = true;
    }
    beginContent(wl, wt, wr, wb, vl, vt, vr, vb);
    if (tile) {
        if (tile->m_bGrowing) {
            m_bShowOneTile = false;
            if (textured)
                drawTexturedTessellationPlane(tile, drawing);
            else
                drawTessellationPlane(tile, drawing);
        } else if (tile->m_bPencilTrace) {
            m_bShowOneTile = true;
            drawPencilTracePlane(tile);
        }
        glColor3f(1, 1, 1);
        drawTileTitle(tile, m_viewRect);
    }
    m_textBubble->setPosition(vl + kBubbleAnchor[0] * (vr - vl), vt + kBubbleAnchor[1] * (vb - vt));
    m_textBubble->draw();
    drawScreenFrame(wl, wt, wr, wb, vl, vt, vr, vb, nullptr);
    CMuseumScreens::display(width, height, wl, wt, wr, wb, vl, vt, vr, vb);
    m_bViewChanged = false;
}

int CMuseumMainMenu::mouseDown(float x, float y, int modifiers) {
    // A button standing over the content (the explorer's, in a narrow
    // window) takes its presses; the rest of the content skips a slide.
    if (x > m_viewRect[0] && x < m_viewRect[2] && y > m_viewRect[1] && y < m_viewRect[3] &&
        buttonAt(x, y) < 0) {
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

void CMuseumMainMenu::stepSlide(bool next) {
    if (!m_slides) return;
    const std::string path = next ? m_slides->nextSlide() : m_slides->previousSlide();
    if (path.empty()) return;
    if (openSlide(path)) m_bNoSlideReported = false;
    // Two slides have lines of their own.
    const int index = m_slides->getCurrentIndex();
    if (index == 2 || index == 13) {
        m_bubbleLine = index;
        tileChanged();
    }
}

int CMuseumMainMenu::keyPressed(int key, int x, int y, int modifiers) {
    switch (key) {
        case 'a': toggleTileGrowth(); return 1;
        case 129: stepSlide(true); return 1;
        case 128: stepSlide(false); return 1;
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
    if (m_bubbleLine >= 0 && m_bubbleLine < m_bubbleLineCount)
        m_textBubble->setText(m_bubbleLines[m_bubbleLine]);
    m_textBubble->setShowHand(false);
    m_bubbleLine++;
    if (m_bubbleLineCount > 0 && m_bubbleLine >= m_bubbleLineCount) m_bubbleLine = kRepeatFromLine;
}

bool CMuseumMainMenu::idleStep() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return false;
    if (m_bPaused && !m_bPauseLocked) {
        if (!isAnimating()) m_bPaused = false;
        return false;
    }
    bool changed = false;
    if (tile->isEditReplayRunning()) {
        if (!m_bPaused) changed = tile->stepEditReplay();
        if (!changed) changed = tile->stepUndoAnimation();
    } else {
        changed = tile->stepUndoAnimation();
    }
    if (tile->m_bGrowing) {
        if (tile->stepTessellationGrowth()) changed = true;
    } else if (!m_bStartGrowth) {
        // The growth has ended: the background moves on.
        keyPressed(129, 0, 0, 0);
        changed = true;
    }
    if (m_animationTimer) changed = tickAnimationTimer();
    return changed;
}
