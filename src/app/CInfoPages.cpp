#include "app/CInfoPages.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/AppMain.h"
#include "app/ScreenHost.h"
#include "base/DataFolder.h"
#include "base/ViewMapping.h"
#include "draw/TextHelpers.h"
#include "tools/CDrawTool.h"
#include "tools/bitmapTool.h"
#include "tools/ToolFactory.h"

CInfoPages* info_pages = nullptr;

CInfoPages::CInfoPages(int pageCount) : m_folder{} { setInfoFolder("game_info", pageCount); }

CInfoPages::~CInfoPages() { dropDrawings(); }

void CInfoPages::dropDrawings() {
    delete m_pageDrawing;
    m_pageDrawing = nullptr;
    delete m_frameDrawing;
    m_frameDrawing = nullptr;
    m_pageReported = m_frameReported = false;
    m_damaged.clear();
}

void CInfoPages::setInfoFolder(const char* name, int pageCount) {
    const std::string n = std::string(name ? name : "").substr(0, kMaxFolderName);
    const int written = std::snprintf(m_folder, sizeof m_folder, "%s%s/", getDataFolder(), n.c_str());
    if (written < 0 || written >= (int)sizeof m_folder) m_folder[0] = '\0';
    m_pageCount = pageCount > 0 ? pageCount : 1;
    if (m_page >= m_pageCount) m_page = 0;
    dropDrawings();
}

void CInfoPages::nextInfoPage() {
    delete m_pageDrawing;
    m_pageDrawing = nullptr;
    m_pageReported = false;
    m_damaged.clear();
    m_page = (m_page + 1) % m_pageCount;
}

void CInfoPages::previousInfoPage() {
    delete m_pageDrawing;
    m_pageDrawing = nullptr;
    m_pageReported = false;
    m_damaged.clear();
    m_page = (m_page + m_pageCount - 1) % m_pageCount;
}

void CInfoPages::pageFileName(int page, char out[16]) {
    std::snprintf(out, 16, "screen%02d.txt", (page + 1) % 100);
}

CDrawTool* CInfoPages::load(const char* file, bool& reported) {
    if (!m_folder[0] || m_damaged.count(file)) return nullptr;
    const std::string path = std::string(m_folder) + file;
    FILE* probe = std::fopen(path.c_str(), "r");
    if (!probe) {
        // Looked for again at every draw (it may yet appear), said once.
        if (!reported) std::printf("info page missing: %s\n", path.c_str());
        reported = true;
        return nullptr;
    }
    std::fclose(probe);
    // The tool file reader says why a damaged file was refused; it is not
    // read again until the page or the folder changes.
    CDrawTool* tool = readToolFile(path.c_str());
    reported = tool == nullptr;
    if (!tool) m_damaged.insert(file);
    return tool;
}

void CInfoPages::loadDrawings() {
    char name[16];
    pageFileName(m_page, name);
    if (!m_pageDrawing) m_pageDrawing = load(name, m_pageReported);
    if (!m_frameDrawing) m_frameDrawing = load("screen00.txt", m_frameReported);
}

namespace {

// A picture is shown pixel for pixel (drawn directly, not as a texture),
// its lower-left corner on screen placed so that it is centred: world y
// grows downward, and the pixels are drawn upward from that corner.
void drawCentred(CDrawTool* d, float left, float top, float right, float bottom) {
    if (d->getType() == kBitmapToolType) {
        bitmapTool* picture = static_cast<bitmapTool*>(d);
        picture->setUseTexture(false);
        const float w = picture->getPixelWidth() / std::fabs(pixels_per_unit_x);
        const float h = picture->getPixelHeight() / std::fabs(pixels_per_unit_y);
        picture->setP1((left + right) / 2 - w / 2, (top + bottom) / 2 + h / 2);
    } else {
        d->updateBoundingBox();
        d->centreIn(left, top, right, bottom);
    }
    d->draw(false);
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

}  // namespace

void CInfoPages::drawInfoPages(float left, float top, float right, float bottom) {
    loadDrawings();
    if (m_frameDrawing) drawCentred(m_frameDrawing, left, top, right, bottom);
    if (m_pageDrawing) drawCentred(m_pageDrawing, left, top, right, bottom);
    if (m_frameDrawing) {
        glColor3f(0, 0, 0);
        char number[16];
        std::snprintf(number, sizeof number, "%d", m_page + 1);
        // The frame is centred in the rectangle: its lower edge on screen
        // (its largest y) lies half its height below the middle.
        const float frameTop = (top + bottom) / 2 + m_frameDrawing->getHeight() / 2;
        drawString12(number, (left + right) / 2, frameTop - view_cm_scale / 4);
    }
}

// ---- the shell's overlay -------------------------------------------------------

void chooseInfoPages() {
    if (!info_pages) info_pages = new CInfoPages(1);
    if (screen_mode == kScreenManagerMode)
        info_pages->setInfoFolder(screenHost().isMainMenuShown() ? "credit_info" : "game_info", 1);
    // The start view's "Credits..." button asks for the credits too.
    if (screen_mode == kStartViewMode) info_pages->setInfoFolder("credit_info", 1);
}

void toggleInfoPages() {
    info_pages_shown = !info_pages_shown;
    if (info_pages_shown) {
        chooseInfoPages();
    } else {
        delete info_pages;
        info_pages = nullptr;
    }
    postRedisplay();
}

void drawInfoPagesOverlay(float left, float top, float right, float bottom) {
    if (!info_pages_shown) return;
    if (!info_pages) info_pages = new CInfoPages(1);
    info_pages->drawInfoPages(left, top, right, bottom);
}

bool infoPagesArrowKey(bool next) {
    if (!info_pages_shown || !info_pages) return false;
    if (next)
        info_pages->nextInfoPage();
    else
        info_pages->previousInfoPage();
    postRedisplay();
    return true;
}

namespace {
// The press that closed the overlay: its release belongs to no one.
bool release_pending = false;
}  // namespace

bool infoPagesLeftPress() {
    if (!info_pages_shown || !info_pages) return false;
    toggleInfoPages();
    release_pending = true;
    return true;
}

bool infoPagesLeftRelease() {
    const bool take = release_pending;
    release_pending = false;
    return take;
}
