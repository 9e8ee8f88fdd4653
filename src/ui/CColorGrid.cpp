/*
 * Fills the global 256-colour palette at start-up and shows it as a grid for choosing and adding
 * colours. The palette is shared by all grids, so a colour added through one appears in the
 * others, whereas the selection and the next user slot belong to each grid. Cells reach their
 * colour through paletteIndex, which turns a row and column into an entry or -1. Whatever changes
 * the grid's size or origin must also place the title bar again, because its position is stored
 * and not derived when drawing.
 */
#include "ui/CColorGrid.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/ViewMapping.h"
#include "draw/DrawShapes.h"
#include "draw/TextHelpers.h"
#include "draw/CTransformColorMaps.h"
#include "ui/WidgetDrawing.h"

unsigned char color_palette[kPaletteSize][3];

namespace {

const unsigned int kListedColours[] = {
    // 0..9: the static colours of the system palette, white first.
    0xffffff, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080, 0xc0dcc0, 0xa6caf0,
    // 10..19: a grey ramp.
    0x141414, 0x282828, 0x414141, 0x636262, 0x757575, 0x8a8a8a, 0xa0a0a0, 0xbebebe, 0xd2d2d2, 0xe6e6e6,
    // 20..24: the start of the orange ramp.
    0xdd8d01, 0xeea709, 0xf3c429, 0xffde6f, 0xfffeaf};
const unsigned int kLastColours[] = {0xfffbf0, 0xa0a0a4, 0x808080, 0xff0000, 0x00ff00,
                                     0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0x000000};

// Unpacks 0xRRGGBB into bytes: 0xc0dcc0 becomes 192, 220, 192.
void setEntry(int i, unsigned int rgb) {
    color_palette[i][0] = (unsigned char)(rgb >> 16);
    color_palette[i][1] = (unsigned char)(rgb >> 8);
    color_palette[i][2] = (unsigned char)rgb;
}

// Entries 25..245: 17 hues, each a ramp of 13 shades from dark through
// full colour to pale.
void fillRamps() {
    // The 17 x 13 = 221 entries written from here end at 245, just before the ten last colours at
    // 246. Changing either loop count would leave a gap or overrun them.
    int i = 25;
    for (int hue = 0; hue < 17; hue++) {
        float base[3];
        fullHueColour((float)hue / 17.0f + 0.02f, base);
        // Shades 0 to 6 scale the hue from 0.3 to full strength, and shades 7 to 12 move it
        // towards white in steps of 0.13, up to 0.78. A channel at 1 has 0.65 in shade 3, stored
        // as 166; a channel at 0 has 0.78 in shade 12, stored as 199.
        for (int shade = 0; shade < 13; shade++) {
            unsigned char rgb[3];
            for (int k = 0; k < 3; k++) {
                float c;
                if (shade < 7)
                    c = base[k] * (0.3f + 0.7f * (float)shade / 6.0f);
                else
                    c = base[k] + (1.0f - base[k]) * 0.13f * (float)(shade - 6);
                rgb[k] = (unsigned char)std::lround(std::min(std::max(c, 0.0f), 1.0f) * 255.0f);
            }
            std::memcpy(color_palette[i++], rgb, 3);
        }
    }
}

// A static object whose constructor fills the palette during start-up, before main runs.
struct PaletteInit {
    PaletteInit() { resetColorPalette(); }
} g_paletteInit;

}  // namespace

void resetColorPalette() {
    for (int i = 0; i < 25; i++) setEntry(i, kListedColours[i]);
    fillRamps();
    for (int i = 0; i < 10; i++) setEntry(246 + i, kLastColours[i]);
}

CColorGrid::CColorGrid(int rows, int columns, float x, float y, float cellWidth, float cellHeight,
                       float titleWidth, float titleHeight)
    : CGrid(rows, columns, rows * columns, x, y, cellWidth, cellHeight, titleWidth, titleHeight) {
    // This start cell exists only in a grid of 32 rows or more; with 16 rows the clamp makes it
    // (15, 1).
    m_selectedRow = 31;
    m_selectedColumn = 1;
    clampSelection();
    placeTitleBar();
}

CColorGrid::~CColorGrid() = default;

void CColorGrid::clampSelection() {
    // The inner max keeps the upper limit at 0 for a grid without rows or columns, so the
    // selection never turns negative.
    m_selectedRow = std::min(std::max(m_selectedRow, 0), std::max(m_rows - 1, 0));
    m_selectedColumn = std::min(std::max(m_selectedColumn, 0), std::max(m_columns - 1, 0));
}

void CColorGrid::placeTitleBar() {
    // A title wider than the cells gives a negative offset and sticks out equally on both sides.
    // Eight columns of width 1 under a title of width 4 give an offset of 2.
    m_titleBarX = m_x + ((float)m_columns * m_cellWidth - m_titleWidth) / 2;
    m_titleBarBottom = m_y + (float)m_rows * m_cellHeight + m_titleHeight;
}

void CColorGrid::setOrigin(float x, float y) {
    CGrid::setOrigin(x, y);
    placeTitleBar();
}

void CColorGrid::setLayout(int rows, int columns, float x, float y, float cellWidth, float cellHeight,
                           float titleWidth, float titleHeight, bool popUp) {
    m_rows = rows;
    m_columns = columns;
    m_itemCount = rows * columns;
    m_cellWidth = cellWidth;
    m_cellHeight = cellHeight;
    m_titleWidth = titleWidth;
    m_titleHeight = titleHeight;
    m_x = x;
    // y grows downwards, so a pop-up grid starts its full height above the given edge: 16 rows of
    // 0.5 with y = 20 start at 12.
    m_y = popUp ? y - (float)rows * cellHeight : y;
    // The row and column are kept, not the colour: cell (2, 1) is entry 17 with 8 columns but
    // entry 33 with 16.
    clampSelection();
    placeTitleBar();
}

int CColorGrid::paletteIndex(int row, int column) const {
    // A column past the edge would otherwise run on into the next row. Rows are limited only by
    // the palette's end: with 16 columns (15, 15) is entry 255, and (16, 0) gives -1.
    if (row < 0 || column < 0 || column >= m_columns) return -1;
    const long i = (long)row * m_columns + column;
    return i < kPaletteSize ? (int)i : -1;
}

void CColorGrid::getSelectedColor(float rgb[3]) const {
    const int i = paletteIndex(m_selectedRow, m_selectedColumn);
    for (int k = 0; k < 3; k++) rgb[k] = i < 0 ? 0.0f : (float)color_palette[i][k] / 255.0f;
}

bool CColorGrid::findPaletteColour(const float rgb[3], int* row, int* column) const {
    for (int i = 0; i < kPaletteSize; i++) {
        bool same = true;
        // One byte step is about 0.0039, so the tolerance absorbs rounding without accepting a
        // neighbouring value. Of equal entries the lowest wins: 0x808080 is found at 7, not at
        // 248.
        for (int k = 0; k < 3 && same; k++) same = std::fabs((float)color_palette[i][k] / 255.0f - rgb[k]) <= 0.001f;
        if (same) {
            // At least one column, to avoid dividing by zero. With 8 columns entry 37 is row 4,
            // column 5.
            const int columns = std::max(m_columns, 1);
            *row = i / columns;
            *column = i % columns;
            return true;
        }
    }
    return false;
}

void CColorGrid::addPaletteColour(const float rgb[3]) {
    int row, column;
    if (findPaletteColour(rgb, &row, &column)) {
        setSelection(row, column);
        return;
    }
    // The slot is a public member, so it is brought back into range before it is used as an index.
    if (m_nextUserSlot < kFirstUserColour || m_nextUserSlot > kLastUserColour) m_nextUserSlot = kFirstUserColour;
    for (int k = 0; k < 3; k++) {
        const float c = std::min(std::max(rgb[k], 0.0f), 1.0f);  // also NaN to 0
        // The conversion cuts off decimals, so the 0.01 keeps a product such as 50.9999 from being
        // stored as 50 instead of 51.
        color_palette[m_nextUserSlot][k] = (unsigned char)(int)(c * 255.0f + 0.01f);
    }
    const int columns = std::max(m_columns, 1);
    setSelection(m_nextUserSlot / columns, m_nextUserSlot % columns);
    // The slot advances only after the selection has used it. After entry 200 the next new colour
    // overwrites entry 20.
    if (++m_nextUserSlot > kLastUserColour) m_nextUserSlot = kFirstUserColour;
}

void CColorGrid::drawCell(int row, int column, float cellX, float cellY) {
    const int i = paletteIndex(row, column);
    if (i < 0) return;
    float rgb[3];
    for (int k = 0; k < 3; k++) rgb[k] = (float)color_palette[i][k] / 255.0f;
    const float x1 = cellX + m_cellWidth, y1 = cellY + m_cellHeight;
    drawFilledRect(cellX, cellY, x1, y1, rgb);
    if (isHovered(row, column)) {
        const float white[3] = {1, 1, 1}, black[3] = {0, 0, 0};
        // A thin black line over a wide white one shows up on dark and light cells alike, and the
        // width is left at 1 for later drawing.
        glLineWidth(3);
        drawRectOutline(cellX, cellY, x1, y1, white);
        glLineWidth(1);
        drawRectOutline(cellX, cellY, x1, y1, black);
    }
}

void CColorGrid::drawTitleBar() {
    CGrid::drawTitleBar();
    const float u = view_cm_scale;
    float r[4], rgb[3];
    getTitleBarRect(r);
    getSelectedColor(rgb);
    // Paints over the base's title bar, so the mark, the frame and the small polygon must follow
    // it.
    drawFilledRect(r[0], r[1], r[2], r[3], rgb);
    if (colorVariants.findFixedColor(rgb) > 0) {
        glColor3f(0, 0, 0);
        drawString12("f", r[2] - u / 2, r[3] - u / 8);
    }
    const float white[3] = {1, 1, 1}, black[3] = {0, 0, 0};
    glLineWidth(3);
    drawRectOutline(r[0], r[1], r[2], r[3], white);
    glLineWidth(1);
    drawRectOutline(r[0], r[1], r[2], r[3], black);
    drawWidgetPolygon(r[2] - u / 5 - u / 20, r[1] + u / 5 + u / 20, u / 5, 3, 270, white, black);
}
