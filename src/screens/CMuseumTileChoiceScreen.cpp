/*
 * Shows the tiles of one category as a grid of cells, with a larger tessellated preview of the
 * selected tile above them. The grid exists only between layouts: layout drops it, and display
 * makes it again from the category table before anything is drawn. A click or the Tab key changes
 * the selection, asks for fresh art and may start an animation, which idleStep advances and
 * drawPreview shows. Growth state lives in the tile and the big bang's in the animation timer, so
 * both the drawing and the stepping look at the tile first and the timer second.
 */
#include "screens/CMuseumTileChoiceScreen.h"

#include <GL/gl.h>

#include "app/AppMain.h"
#include "app/DesignScreenState.h"
#include "base/Assertion.h"
#include "base/DataFolder.h"
#include "base/ViewMapping.h"
#include "draw/CAnimationTimer.h"
#include "draw/CTransformColorMaps.h"
#include "draw/TileRepeats.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "screens/CMuseumScreenManager.h"
#include "tile/heesch_base.h"
#include "ui/CArrowTextButton.h"
#include "ui/CLabel.h"
#include "ui/CMatrixLabel.h"
#include "ui/CMyButton.h"
#include "ui/CTileChoiceGrid.h"
#include "ui/UIStrings.h"

namespace {

// Each entry holds rows, columns, number of items and the file names row by row. The items may
// fall short of the cells: the second entry has 2 x 6 = 12 cells but 11 items, so its last cell
// has no file.
const CMuseumTileChoiceScreen::Category kCategories[] = {
    {1, 5, 5, {{"CCC.txt", "CGG.txt", "CC3C3.txt", "CC4C4.txt", "CC6C6.txt"}}},
    {2, 6, 11,
     {{"TTTT.txt", "CCCC.txt", "C3C3C3C3.txt", "C4C4C4C4.txt", "C3C3C6C6.txt", "G1G1G2G2.txt"},
      {"G1G2G1G2.txt", "TCTC.txt", "TGTG.txt", "CCGG.txt", "CGCG.txt"}}},
    {1, 5, 5, {{"CC4C4C4C4.txt", "CC3C3C6C6.txt", "TCTCC.txt", "CG1G2G1G2.txt", "TCTGG.txt"}}},
    {2, 4, 7,
     {{"TTTTTT.txt", "C3C3C3C3C3C3.txt", "TCCTCC.txt", "TG1G1TG2G2.txt"},
      {"TG1G2TG2G1.txt", "CG1CG2G1G2.txt", "TCCTGG.txt"}}},
    {2, 4, 8,
     {{"4C_prime.txt", "4C3_prime.txt", "4C4_prime.txt", "4C_double_prime.txt"},
      {"4G_prime.txt", "MCMC.txt", "MCCMCC.txt", "MGGMGG.txt"}}},
};
// Any other category: twelve numbered tiles, of which five cells exist.
const CMuseumTileChoiceScreen::Category kNumberedTiles = {
    1, 5, 12, {{"tile_1.txt", "tile_2.txt", "tile_3.txt", "tile_4.txt", "tile_5.txt"}}};
const Matrix3x3 kIdentity3 = {1, 0, 0, 0, 1, 0, 0, 0, 1};

}  // namespace

// Categories 3 to 7 map to entries 0 to 4, so category 5 gives kCategories[2]. A number outside
// that range gets the numbered tiles instead of an index past the table.
const CMuseumTileChoiceScreen::Category& CMuseumTileChoiceScreen::categoryTable(int category) {
    if (category >= 3 && category <= 7) return kCategories[category - 3];
    return kNumberedTiles;
}

// The order of the addButton calls must agree with the indices used in layout and drawPreview:
// drawPreview casts the button at kMatrixLabel to CMatrixLabel without checking its type. The
// positions and sizes given here are placeholders that layout replaces.
CMuseumTileChoiceScreen::CMuseumTileChoiceScreen(CMuseumScreenManager* manager)
    : CMuseumScreens(manager) {
    static const float kWhite[3] = {1, 1, 1};
    static const float kBlack[3] = {0, 0, 0};
    addButton(new CLabel(0, 0, 0.5f, 0.1f, 0, uiString(1), 5, kWhite, true, false));
    addButton(new CArrowTextButton(0, 0, 0.5f, 0.1f, 'n', "3", false));
    addButton(new CArrowTextButton(0, 0, 0.5f, 0.1f, 'p', "1", true));
    addButton(new CLabel(0, 0, 0.5f, 0.1f, 0, uiString(3), 5, kWhite, true, false));
    addButton(new CMatrixLabel(0, 0, 0.5f, 0.1f, 0, "Matrix", 8, kWhite));
    CLabel* isometry = new CLabel(0, 0, 0.5f, 0.1f, 0, "Translate", 5, kBlack, false, false);
    isometry->setVisible(false);
    addButton(isometry);
    addButton(new CMyButton(0, 0, 0.5f, 0.1f, 'm', "Main", "", false));
    TV_ASSERT(m_numButtons <= K_MAX_BUTTONS, "CMuseumTileChoiceScreen");
    setButtonFonts();
    m_bDataUnder = false;
    m_bShowMovingMatrix = false;
    m_bShowMovingLabel = false;
    m_bPaused = false;
}

CMuseumTileChoiceScreen::~CMuseumTileChoiceScreen() { dropGrid(); }

// A null m_grid is the signal for display to build a new one, so the pointer must be cleared along
// with the delete. Calling this with no grid does nothing.
void CMuseumTileChoiceScreen::dropGrid() {
    delete m_grid;
    m_grid = nullptr;
}

CHeeschBase* CMuseumTileChoiceScreen::getSelectedTile() const {
    return m_grid ? m_grid->getSelectedTile() : nullptr;
}

CHeeschBase* CMuseumTileChoiceScreen::takeSelectedTile() {
    return m_grid ? m_grid->takeSelectedTile() : nullptr;
}

// Expects m_grid to be null, as it overwrites the pointer without deleting. If a tile type was
// asked for, cells are loaded row by row until one has that type; cells that fail to load are
// passed over, and without a match the grid keeps its initial selection. Type 0 means no request,
// and no cell is loaded here.
void CMuseumTileChoiceScreen::buildGrid(float left, float top, float right, float bottom) {
    const Category& c = categoryTable(m_category);
    m_gridRows = c.rows;
    m_gridColumns = c.columns;
    m_grid = new CTileChoiceGrid(c.rows, c.columns, c.items, left, top, (right - left) / c.columns,
                                 (bottom - top) / c.rows, c.files, nullptr);
    // Once: a grid made again for a new window keeps the user's own pick.
    const int type = m_typeToSelect;
    m_typeToSelect = 0;
    for (int r = 0; type && r < m_gridRows; r++)
        for (int col = 0; col < m_gridColumns; col++)
            if (m_grid->loadCellTile(r, col, getDataFolder()) && m_grid->getCellTile(r, col)->getTileType() == type) {
                m_grid->setSelection(r, col);
                return;
            }
}

// The preview's share of the view height, in fifths: 3.5 leaves 30% for the grid, 3 leaves 40%.
// Categories 3 and 5 have a single row of cells and need less height than the two-row tables.
float CMuseumTileChoiceScreen::previewShare() const {
    return m_category == 1 || m_category == 3 || m_category == 5 ? 3.5f : 3.0f;
}

// Splits the view rectangle at one height, so the preview ends exactly where the grid begins. With
// vt = 0, vb = 10 and a share of 3.5, the preview runs from 0 to 7 and the grid from 7 to 10.
void CMuseumTileChoiceScreen::placeGrid(float vl, float vt, float vr, float vb) {
    m_gridRect[0] = m_previewRect[0] = vl;
    m_gridRect[1] = m_previewRect[1] = vt;
    m_gridRect[2] = m_previewRect[2] = vr;
    m_gridRect[3] = m_previewRect[3] = vb;
    m_gridRect[1] = vt + (vb - vt) * previewShare() / 5;
    m_previewRect[3] = m_gridRect[1];
    buildGrid(m_gridRect[0], m_gridRect[1], m_gridRect[2], m_gridRect[3]);
}

// Needs a grid, and draws nothing if the selected cell has no mapping.
void CMuseumTileChoiceScreen::drawPreview(CHeeschBase* tile) {
    int row, column;
    m_grid->getSelection(&row, &column);
    float centre[2], s;
    if (!m_grid->getCellMapping(row, column, centre, &s)) return;
    // The preview shows the thumbnail 1.3 times larger about the preview's
    // centre; the tile itself stays where its file put it.
    s *= 1.3f;
    const float* p = m_previewRect;
    const float pcx = (p[0] + p[2]) / 2, pcy = (p[1] + p[3]) / 2;
    // The preview rectangle in tile coordinates, the inverse of the translate, scale, translate
    // below. With a preview from 0 to 8 (middle 4), s = 2 and a centre of 0.5, it spans 0.5 - 4/2
    // = -1.5 to 0.5 + 4/2 = 2.5.
    const float seen[4] = {centre[0] + (p[0] - pcx) / s, centre[1] + (p[1] - pcy) / s,
                           centre[0] + (p[2] - pcx) / s, centre[1] + (p[3] - pcy) / s};
    if (tile->m_bGeometryChanged) tile->updateTile();
    // A requested growth starts here because it needs the rectangle just computed. Clearing the
    // flag keeps the next frame from starting it over.
    if (m_bStartGrowth) {
        tile->startTessellationGrowth(seen[0], seen[1], seen[2], seen[3], true, false, 0, true);
        m_bStartGrowth = false;
    }
    // A growing tile keeps the copies its growth works with; computing them afresh each frame is
    // left to the other modes.
    if (!tile->m_bGrowing) tile->computeVisibleTiles(seen[0], seen[1], seen[2], seen[3], false);
    // Both labels are hidden on every frame and only the growth branch shows them again, so they
    // vanish once the growth ends.
    if (CMyButton* b = getButton(kMatrixLabel)) b->setVisible(false);
    if (CMyButton* b = getButton(kIsometryLabel)) b->setVisible(false);
    const float savedCm = view_cm_scale;
    // Marks drawn inside keep their size on the screen.
    view_cm_scale = savedCm / s;
    glPushMatrix();
    glTranslatef(pcx, pcy, 0);
    glScalef(s, s, 1);
    glTranslatef(-centre[0], -centre[1], 0);
    const bool textured = m_manager->getUseArtTextures();
    if (tile->m_bGrowing) {
        Matrix3x3 move;
        if (textured)
            drawTexturedTessellationPlane(tile, nullptr, &move);
        else
            drawTessellationPlane(tile, nullptr, &move);
        // The moving copy's matrix and isometry, with the options 359 and 360.
        if (auto* matrix = static_cast<CMatrixLabel*>(getButton(kMatrixLabel))) {
            matrix->setMatrix(move);
            matrix->setVisible(m_bShowMovingMatrix);
        }
        if (CMyButton* label = getButton(kIsometryLabel)) {
            char text[128];
            describeIsometry(move, text);
            label->setLabel(text);
            label->setVisible(m_bShowMovingMatrix && m_bShowMovingLabel);
        }
    } else if (m_animationTimer) {
        drawBigBangPlane(tile, nullptr);
    } else if (textured) {
        // This plane has no outline pass of its own, unlike drawStillPlane, so a second walk over
        // the same copies lays the outlines on top.
        drawArtTexturePlane(tile, nullptr);
        CTileDrawRepeater outlines;
        tile->tessellate(kIdentity3, outlines);
        glColor3f(0, 0, 0);
    } else {
        drawStillPlane(tile, nullptr);
    }
    glPopMatrix();
    view_cm_scale = savedCm;
}

void CMuseumTileChoiceScreen::display(int width, int height, float wl, float wt, float wr, float wb,
                                      float vl, float vt, float vr, float vb) {
    if (!m_grid) placeGrid(vl, vt, vr, vb);
    CHeeschBase* tile = getSelectedTile();
    if (!tile) {
        // Drawing the grid reads its cells.
        m_grid->drawGrid();
        tile = getSelectedTile();
    }
    // The tile's colours (no drawing) go to the art textures before the
    // content is drawn: the capture draws in the window's own projection
    // and clears the colour buffer around it.
    if (tile && m_manager->getUseArtTextures() && m_bRedrawArt) {
        // The art is clipped and bled along the tile's outline, so the geometry has to be current
        // first. renderArtToTextures clears m_bRedrawArt, which keeps this from running on every
        // frame.
        if (tile->m_bGeometryChanged) tile->updateTile();
        renderArtToTextures(tile, nullptr, nullptr, false);
        // The textures were the design screen's: it captures its own again.
        art_texture_stale = true;
    }
    beginContent(wl, wt, wr, wb, vl, vt, vr, vb);
    if (tile) drawPreview(tile);
    m_grid->setShowTypeNames(m_manager->getShowTypeLabels());
    m_grid->drawGrid();
    drawScreenFrame(wl, wt, wr, wb, vl, vt, vr, vb, nullptr);
    const float u = view_cm_scale;
    glColor3f(0.4f, 0.3f, 0.7f);
    glRectf(m_previewRect[0], m_previewRect[3] - u / 3, m_previewRect[2], m_previewRect[3]);
    CMuseumScreens::display(width, height, wl, wt, wr, wb, vl, vt, vr, vb);
    // A new window size dropped the grid: it is made for the new size.
    if (!m_grid) placeGrid(vl, vt, vr, vb);
}

// Common end of every pick, by mouse or key. The redraw request makes display render the new
// tile's colours into the art textures. The animation goes through keyPressed, so it starts just
// as if the user had pressed 'b' or '9'.
void CMuseumTileChoiceScreen::cellPicked(bool animate) {
    stopAnimation();
    requestArtRedraw();
    colorVariants.freeColorTables();
    if (animate) keyPressed(m_bAutoBigBang ? 'b' : '9', 0, 0, 0);
}

int CMuseumTileChoiceScreen::mouseDown(float x, float y, int modifiers) {
    // Cleared on each press, not on release, so a drag goes to the grid only if the latest press
    // landed there. The base class's own controls get the press first.
    m_bGridPressed = false;
    if (CMuseumScreens::mouseDown(x, y, modifiers)) return 1;
    if (m_grid && m_grid->mouseDown(x, y)) {
        m_bGridPressed = true;
        // Growth state belongs to the tile, so the stop comes while the old tile is still
        // selected; cellPicked stops again after the change.
        stopAnimation();
        m_grid->selectHoveredCell();
        cellPicked(m_bAutoAnimate);
        postRedisplay();
    }
    return m_bGridPressed;
}

int CMuseumTileChoiceScreen::mouseDrag(float x, float y) {
    if (m_bGridPressed && m_grid) return m_grid->mouseMotion(x, y);
    return CMuseumScreens::mouseDrag(x, y);
}

int CMuseumTileChoiceScreen::mouseUp(float x, float y) { return CMuseumScreens::mouseUp(x, y); }

int CMuseumTileChoiceScreen::keyPressed(int key, int x, int y, int modifiers) {
    switch (key) {
        case 'n':
        case 129: m_manager->showTileEditScreen(); return 1;
        case 'p':
        case 128: m_manager->showBaseTileChoiceScreen(); return 1;
        case 'u':
            if (m_grid) m_grid->undoSelectedTile();
            postRedisplay();
            return 1;
        case 'i':
            if (m_grid) m_grid->toggleIsometryMarks();
            postRedisplay();
            return 1;
        case 'b': toggleAnimationTimer(true, 1, true); return 1;
        case '9': toggleTileGrowth(); return 1;
        case ' ': m_bPaused = !m_bPaused; return 1;
        case ']': m_bAutoBigBang = !m_bAutoBigBang; return 1;
        // The Tab character, not the digit '9' above. It animates the new cell regardless of
        // m_bAutoAnimate, which governs clicks only.
        case 9:
            if (!m_grid) return 1;
            m_grid->advanceCursor();
            cellPicked(true);
            postRedisplay();
            return 1;
        default: return CMuseumScreens::keyPressed(key, x, y, modifiers);
    }
}

// Places are worked out after the base layout has run for the new size. Those measured from R or B
// follow the far edges: with u = 1 and R = 30 the next button spans 26.64 to 28.64, however wide
// the window was before.
void CMuseumTileChoiceScreen::layout(int width, int height) {
    CMuseumScreens::layout(width, height);
    const float u = view_cm_scale, ox = m_origin_x, oy = m_origin_y, R = m_bounds[2],
                B = m_bounds[3];
    const struct {
        int index;
        float x, y, w, h;
    } places[] = {
        {kWebLabel, ox + 3.78f * u, oy - 0.02f * u, 33.5f * u, 1.75f * u},
        {kNextButton, R - 3.36f * u, B - 3.05f * u, 2 * u, u},
        {kPreviousButton, ox + 1.26f * u, B - 3.05f * u, 2 * u, u},
        {kStepLabel, ox + 7.03f * u, B - 1.8f * u, 21.25f * u, u},
        {kMatrixLabel, ox + 1.53f * u, oy + 1.73f * u, 9 * u, 3 * u},
        {kIsometryLabel, ox + 1.53f * u, oy + 5.23f * u, 12.25f * u, 1.75f * u},
        {kMainButton, ox + 0.53f * u, B - 1.3f * u, 3.25f * u, u},
    };
    for (const auto& p : places)
        if (CMyButton* b = getButton(p.index)) {
            b->setOrigin(p.x, p.y);
            b->setWidthHeigth(p.w, p.h);
        }
    // The grid is made again for the new window at the next display.
    dropGrid();
    postRedisplay();
}

int CMuseumTileChoiceScreen::isAnimating() {
    CHeeschBase* tile = getSelectedTile();
    if (m_animationTimer) return 1;
    return tile && (tile->m_bPencilTrace || tile->m_bGrowing);
}

// A pause holds both animations at their current step. It lifts itself once neither is running, so
// that the next animation does not start out paused; that call still returns false. When a growth
// and the timer are both active, only the growth advances, matching the branch drawPreview takes.
bool CMuseumTileChoiceScreen::idleStep() {
    CHeeschBase* tile = getSelectedTile();
    if (!tile) return false;
    if (m_bPaused) {
        if (!m_animationTimer && !tile->m_bGrowing) m_bPaused = false;
        return false;
    }
    if (tile->m_bGrowing) return tile->stepTessellationGrowth();
    return tickAnimationTimer();
}
