/*
 * Runs a press, drag and release menu on top of a CMenuGrid. pressTitle or openAt opens the grid,
 * drag moves the hover, and release closes it, returns it to the title position last given to
 * place, and sends the chosen command to the sink or to processCommand. Call place before the
 * first draw, since the constructor builds the grid at the origin.
 */
#include "ui/CFileMenu.h"

#include <algorithm>
#include <cstring>

#include "base/CommandSink.h"
#include "base/ViewMapping.h"

const FileMenuEntry kDesignFileMenuEntries[kDesignFileMenuEntryCount] = {
    {"Save File", 750},
    {"Save File As...", 752},
    {"Open File...", 751},
    {"Export Tile as SVG...", 801},
    {"Write Laser Cutter File...", 454},
    {"Save Laser Cutter Rectangles...", 470},
    {"Open Laser Cutter Rectangles...", 471},
    {"Exit", 753},
};

const FileMenuEntry kFileMenuEntries[kFileMenuEntryCount] = {
    {"Save File", 750}, {"Save File As...", 752}, {"Open File...", 751}, {"Export Tile as SVG...", 801}, {"Exit", 753},
};

const FileMenuEntry kExplorerFileMenuEntries[kExplorerFileMenuEntryCount] = {
    {"Open File...", 751}, {"Export Tile as SVG...", 801}, {"Exit", 753},
};

namespace {

struct MenuTexts {
    char labels[CMenuGrid::kMaxItems][CMenuGrid::kLabelSlot] = {};
    int ids[CMenuGrid::kMaxItems] = {0};
    int count = 0;
    MenuTexts(const FileMenuEntry* entries, int n) {
        count = std::max(0, std::min(n, (int)CMenuGrid::kMaxItems));
        for (int i = 0; i < count; i++) {
            // The slots start zeroed and the last byte is not written, so a label cut to
            // kLabelSlot - 1 characters still ends in a null.
            std::strncpy(labels[i], entries[i].label, CMenuGrid::kLabelSlot - 1);
            ids[i] = entries[i].command;
        }
    }
};

// Wide enough for the longest entry in the menus' 18-point font.
constexpr float kCellWidthCm = 10.5f;
constexpr float kTitleWidthCm = 2.5f;

}  // namespace

CFileMenu::CFileMenu(const FileMenuEntry* entries, int count) {
    const MenuTexts t(entries, count);
    const float u = view_cm_scale;
    m_grid.reset(new CMenuGrid(t.count, 1, 0, 0, kCellWidthCm * u, u, kTitleWidthCm * u, u, t.count, "File",
                               t.labels, t.ids));
    m_grid->setEveryRowAvailable(true);
}

CFileMenu::~CFileMenu() = default;

// A null sink sends the commands to processCommand again. The context is handed over untouched, so
// it must stay valid for as long as an entry can be chosen.
void CFileMenu::setCommandSink(void (*sink)(int, void*), void* context) {
    m_sink = sink;
    m_sinkContext = context;
}

// CGrid::setOrigin takes the top of the title bar, hence the subtraction. It also resets the bar's
// x, so setTitleBarX has to come second.
void CFileMenu::placeCells(float cellsX, float cellsY, float titleX) {
    m_grid->setOrigin(cellsX, cellsY - m_grid->m_titleHeight);
    m_grid->setTitleBarX(titleX);
}

void CFileMenu::place(float x, float y, float titleWidth, bool leftwards) {
    const float u = view_cm_scale;
    m_grid->setCellSize(kCellWidthCm * u, u);
    m_grid->setTitleBarSize(titleWidth, u);
    m_titleX = x;
    m_titleY = y;
    m_bLeftwards = leftwards;
    if (isOpen()) return;  // an open menu stays where it opened
    const float cellsWidth = kCellWidthCm * u;
    // With x 20, a title 2.5 wide and cells 10.5 wide, leftwards gives 12, so title and cells both
    // end at 22.5.
    const float cellsX = leftwards ? x + titleWidth - cellsWidth : x;
    placeCells(cellsX, y + u, x);
}

void CFileMenu::draw() {
    m_grid->drawTitleBar();
    if (isOpen()) m_grid->drawGrid();
}

bool CFileMenu::pressTitle(float x, float y) {
    if (!m_grid->titleBarHit(x, y)) return false;
    m_grid->open();
    return true;
}

void CFileMenu::openAt(float x, float y) {
    m_grid->titleBarHit(x, y);  // nothing hovered yet
    const float gap = view_cm_scale / 10;
    placeCells(x + gap, y + gap, x + gap);
    m_grid->open();
}

bool CFileMenu::drag(float x, float y) {
    if (!isOpen()) return false;
    m_grid->mouseMotion(x, y);
    return true;
}

bool CFileMenu::release(float x, float y) {
    if (!isOpen()) return false;
    // The hover is refreshed at the release point, in case no motion was reported there, and the
    // command is read before the menu closes.
    m_grid->mouseMotion(x, y);
    const int command = m_grid->getHoveredCommand();
    m_grid->close();
    // This has to follow close, because place does not move an open menu.
    place(m_titleX, m_titleY, m_grid->m_titleWidth, m_bLeftwards);
    if (command != 0) {
        if (m_sink)
            m_sink(command, m_sinkContext);
        else
            processCommand(command, nullptr);
    }
    return true;
}

void CFileMenu::entryRect(int i, float rect[4]) const {
    rect[0] = m_grid->m_x;
    rect[1] = m_grid->m_y + (float)i * m_grid->m_cellHeight;
    rect[2] = rect[0] + m_grid->m_cellWidth;
    rect[3] = rect[1] + m_grid->m_cellHeight;
}
