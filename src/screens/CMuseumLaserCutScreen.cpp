#include "screens/CMuseumLaserCutScreen.h"

#include <GL/freeglut.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/AppMain.h"
#include "base/Clock.h"
#include "app/CommandDispatcher.h"
#include "base/FileHelpers.h"
#include "app/TessellationFile.h"
#include "base/ViewMapping.h"
#include "export/KerfAndOverlays.h"
#include "draw/CIsometryTool.h"
#include "draw/CTileArtRepeater.h"
#include "draw/DrawShapes.h"
#include "draw/SymmetrySymbols.h"
#include "draw/TileOutline.h"
#include "draw/HersheyFont.h"
#include "draw/TextHelpers.h"
#include "draw/TileRepeats.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "platform/PlatformDialogs.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/LaserLayoutArt.h"
#include "screens/LaserLayoutMath.h"
#include "screens/LaserParameters.h"
#include "tile/CTessAttributeTable.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "tools/OvalTools.h"
#include "tools/ToolFactory.h"
#include "ui/COptionsPane.h"
#include "ui/CDrawToolButton.h"
#include "ui/CLabel.h"
#include "ui/CMyButton.h"
#include "ui/CSlidingButtonControl.h"
#include "ui/UIStrings.h"

namespace {

// A positive value is an area the next display turns into the zoom.
double g_pendingTileArea = 0;
// The clock at the last press or the last repeat of a held widget.
unsigned int g_lastButtonRepeat = 0;

const float kWhite[3] = {1, 1, 1};

void fillRect(float x0, float y0, float x1, float y1, float r, float g, float b) {
    glColor3f(r, g, b);
    drawRectQuad(x0, y0, x1, y1);
    glColor3f(0, 0, 0);
}

// The border command that makes a tool of this kind: a border read from a
// file is then the screen's border for the border commands and keys.
int borderKindOf(CDrawTool* tool, int otherwise) {
    switch (tool ? tool->getType() : -1) {
        case kStrokeDoveTailRectToolType: return 489;
        case kWireRectToolType: return 490;
        case kWireCircleToolType: return 491;
        case kOvalSpecialPolyToolType: return 492;
        case kMirrorSpecialPolyToolType: return 493;
        case kPolyLineToolType: return 495;
        default: return otherwise;
    }
}

}  // namespace

// ---- construction ------------------------------------------------------------------------------

// The layout options first, then every border, the sheet each export mode
// writes and the two kinds of fill path: the borders in the first column,
// the sheets and the fill paths in the second.
const int CMuseumLaserCutScreen::kOptionIds[kOptionRows] = {490, 495, 449, 461, 476, 477, 491, 492,
                                                            493, 489, 496, 497, 498, 499, 486, 487};

namespace {
const char* const kOptionLabels[CMuseumLaserCutScreen::kOptionRows] = {
    "Rectangle Border", "Offset Border",  "Whole Tiles Only",        "Remove Dupl. Edges",
    "Sederberg Morph. Alg.", "Linear Morph Alg.", "Circle Border",   "Oval Border",
    "Mirror Border",    "Dovetail Border", "Simple / Bordered Sheet", "Anchored Sheet",
    "Attribute Sheet",  "Kerf Test Sheet", "Solver Fill Path",        "Scan Line Fill Path"};
const int kOptionColumnRows = 10;
}  // namespace

CMuseumLaserCutScreen::CMuseumLaserCutScreen(CMuseumScreenManager* manager) : CMuseumScreens(manager) {
    makeWidgets();
    m_zoom = 1;
    const int u10 = static_cast<int>(10 * view_cm_scale);
    COptionsPane* options = new COptionsPane(kOptionLabels, kOptionIds, false, kOptionRows, u10, u10, 0, 900);
    options->setColumnRows(kOptionColumnRows);
    options->setVisible(false);
    setOptionsPane(options);
    syncOptionsPane();
}

CMuseumLaserCutScreen::~CMuseumLaserCutScreen() {
    delete m_attributeTable;
    delete m_toolGrid;
    delete m_copyRecord;
    delete m_borderTools;
    releaseMorphState();
    delete m_labelTools;
    if (m_bAltMode) leavePancakeBotModeFlag();
    clearPancakeTools();
}

void CMuseumLaserCutScreen::makeWidgets() {
    char web[128], step[128], previous[64];
    getUIString(1, web, sizeof web);
    getUIString(6, step, sizeof step);
    getUIString(8, previous, sizeof previous);
    addButton(new CLabel(0, 0, 0.5f, 0.1f, 0, web, 5, kWhite, true, false));
    addButton(new CMyButton(0, 0, 0.5f, 0.1f, 'p', previous, "", false));
    addButton(new CMyButton(0, 0, 0.5f, 0.1f, 'F', "Export To SVG...", "", false));
    getButton(addButton(new CMyButton(0, 0, 0.5f, 0.1f, 's', "Save to File...", "", false)))->setVisible(false);
    addButton(new CLabel(0, 0, 0.5f, 0.1f, 0, step, 5, kWhite, true, false));
    getButton(addButton(new CLabel(0, 0, 0.5f, 0.1f, 0,
                         "Use the slider to zoom. Type '+' for more copies, type '-' for fewer copies.", 5,
                         kWhite, true, false)))
        ->setVisible(false);
    setZoomSlider(addButton(new CSlidingButtonControl(0, 0, 1.0f, 0.2f, 450, "Slider", 0, 2, 1, true)));
    // The status line: black on the content, as the area text beside it.
    const float black[3] = {0, 0, 0};
    addButton(new CLabel(0, 0, 0.5f, 0.1f, 0, "Tiles ", kFontHelvetica18, black, false, false));
    addButton(new CDrawToolButton(0, 0, 0.5f, 0.1f, 'z', "zoom-", "zoomminus.txt", "zoomminus.txt"));
    addButton(new CDrawToolButton(0, 0, 0.5f, 0.1f, 'Z', "zoom+", "zoomplus.txt", "zoomplus.txt"));
    addButton(new CMyButton(0, 0, 0.5f, 0.1f, 'x', "-", "", false));
    addButton(new CMyButton(0, 0, 0.5f, 0.1f, 'X', "+", "", false));
    addButton(new CMyButton(0, 0, 0.5f, 0.1f, 'h', "-", "", false));
    addButton(new CMyButton(0, 0, 0.5f, 0.1f, 'H', "+", "", false));
    addButton(new CMyButton(0, 0, 0.5f, 0.1f, 900, "Options...", "", false));
    getButton(addButton(new CMyButton(0, 0, 0.5f, 0.1f, 'k', "Cancel Morph", "", false)))->setEnabled(false);
    getButton(addButton(new CMyButton(0, 0, 0.5f, 0.1f, '+', "+ Pancake", "", false)))->setVisible(false);
    getButton(addButton(new CMyButton(0, 0, 0.5f, 0.1f, '-', "- Pancake", "", false)))->setVisible(false);
    addButton(new CMyButton(0, 0, 0.5f, 0.1f, ';', "Center", "", false));
    addButton(new CMyButton(0, 0, 0.5f, 0.1f, 'b', "PancakeBot", "", false));
    setButtonFonts();
}

// ---- layout ---------------------------------------------------------------------------------------

void CMuseumLaserCutScreen::layout(int width, int height) {
    const float s = view_cm_scale;
    // The screens' convention: the bottom band holds the "top" row of buttons.
    const float L = m_origin_x, B = m_origin_y, R = m_bounds[2], T = m_bounds[3];
    static const struct {
        bool right, top;
        float x, y, w, h;
    } kPlaces[kWidgetCount] = {
        {0, 0, 0, 0, 0, 0},                    // the web label: placed below
        // "Export To G-Code..." and its hidden twin are as wide as their text.
        {0, 1, 0.14f, -2.08f, 3.5f, 1.5f},     {1, 1, -7.34f, -1.8f, 6.5f, 1.25f},
        {1, 1, -7.34f, -3.55f, 6.5f, 1.25f},
        // The step text is the screen's title on the frame's top band, right
        // of the tile's type.
        {0, 0, 15.05f, 0.23f, 13.5f, 1.25f},
        // The slider, the status line and "zoom-" stand where the tool grid
        // and the window's edge leave them room: the slider right of the
        // grid, its "-" and "+" (half a unit beyond its ends) clear of the
        // grid and of "Cancel Morph" or "+ Pancake", the status on the line
        // of the tile's area at the content's top (placeStatusLine),
        // "zoom-" beside "zoom+".
        {0, 1, 3.88f, -3.33f, 8, 0.5f},        {0, 1, 22.5f, -3.3f, 3.75f, 0.75f},
        {1, 0, -13.2f, 1.16f, 1.48f, 1.48f},  {0, 1, 4.14f, -2.58f, 1, 1},
        // Each material size reads "-", its value, "+".
        {0, 1, 5.39f, -2.58f, 1, 1},           {0, 1, 10.14f, -2.58f, 1, 1},
        {0, 1, 14.64f, -2.58f, 1, 1},          {0, 1, 10.14f, -1.33f, 1, 1},
        {0, 1, 14.64f, -1.33f, 1, 1},          {0, 1, 23.39f, -1.83f, 3.75f, 1.25f},
        // "+ Pancake" takes the place of "Cancel Morph", which the griddle
        // hides, clear of the slider; both are as wide as their text.
        {0, 1, 27.12f, -3.93f, 4.5f, 1.25f},   {0, 1, 27.12f, -3.93f, 3.75f, 1.25f},
        {0, 1, 19.39f, -1.83f, 3.5f, 1.25f},   {0, 1, 29.64f, -1.83f, 4.25f, 1.25f},
        // "PancakeBot": beside "Center", where a person can reach it.
        {0, 1, 34.14f, -1.83f, 4.25f, 1.25f}};
    for (int i = 1; i < m_numButtons && i < kWidgetCount; i++) {
        CMyButton* b = mp_paneButtons[i];
        const auto& p = kPlaces[i];
        b->setPaneOrigin(L, B);
        b->setOrigin((p.right ? R : L) + p.x * s, (p.top ? T : B) + p.y * s);
        b->setWidthHeigth(p.w * s, p.h * s);
    }
    // Where the row runs into the export button (a window narrower than
    // some 46 cm), "PancakeBot", "Center" and "Options..." close up to its
    // left, a quarter of s apart.
    float next = R - 7.34f * s;
    for (int i : {kPancakeBotButton, kCenterButton, kOptionsButton}) {
        CMyButton* b = mp_paneButtons[i];
        float x = 0, y = 0;
        b->getOrigin(&x, &y);
        if (next - s / 4 - b->getWidth() < x) b->setOrigin(next - s / 4 - b->getWidth(), y);
        b->getOrigin(&x, &y);
        next = x;
    }
    CMuseumScreens::layout(width, height);
    // The web address follows the step text on the top band, centred in
    // what is left of it; a window too narrow to hold it there (some 39 cm)
    // leaves it out.
    if (CLabel* web = dynamic_cast<CLabel*>(mp_paneButtons[kWebLabel])) {
        web->setOrigin(L + 28.75f * s, B + 0.23f * s);
        web->setWidthHeigth(R - L - 29.0f * s, 1.25f * s);
        web->setVisible(web->textOffset() >= s / 4);
    }
    if (m_toolGrid) {
        float x = 0, y = 0;
        mp_paneButtons[kZoomPlus]->getOrigin(&x, &y);
        m_toolGrid->setOrigin(x + 2 * s, y - 2.3f * s);
    }
    placeStatusLine();
}

// ---- the arithmetic ---------------------------------------------------------------------------------

double CMuseumLaserCutScreen::getPendingTileArea() { return g_pendingTileArea; }
void CMuseumLaserCutScreen::setPendingTileArea(double area) { g_pendingTileArea = area; }

double CMuseumLaserCutScreen::getMaterialTileArea() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return 0;
    const double k = materialUnitsPerScreenUnit(m_materialWidth, m_materialRect[2] - m_materialRect[0]);
    return materialTileArea(tile->getVertexPolygonArea(), m_zoom, k);
}

void CMuseumLaserCutScreen::setMaterialTileArea(double area) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return;
    const double k = materialUnitsPerScreenUnit(m_materialWidth, m_materialRect[2] - m_materialRect[0]);
    float zoom = m_zoom;
    if (zoomForTileArea(area, tile->getVertexPolygonArea(), k, &zoom)) setLaserZoom(zoom);
}

void CMuseumLaserCutScreen::stepTileArea(float delta, int step) {
    g_pendingTileArea = steppedTileArea(static_cast<float>(getMaterialTileArea()), delta, step);
}

float CMuseumLaserCutScreen::sliderToZoom(float s) const { return ::sliderToZoom(s, m_sliderMinZoom, m_sliderMaxZoom); }
float CMuseumLaserCutScreen::zoomToSlider(float z) const { return ::zoomToSlider(z, m_sliderMinZoom, m_sliderMaxZoom); }

void CMuseumLaserCutScreen::setLaserZoom(float z) {
    m_zoom = z;
    if (z < m_sliderMinZoom)
        m_sliderMinZoom = z;
    else if (z > m_sliderMaxZoom)
        m_sliderMaxZoom = z;
    static_cast<CSlidingButtonControl*>(mp_paneButtons[kSlider])->setValue(zoomToSlider(z));
    clearAnchors();
}

void CMuseumLaserCutScreen::getViewRect(float out[4]) const {
    const float* r = m_materialRect;
    const float cx = (r[0] + r[2]) / 2, cy = (r[1] + r[3]) / 2;
    const float hw = (r[2] - r[0]) / (2 * m_zoom), hh = (r[3] - r[1]) / (2 * m_zoom);
    out[0] = cx - hw - m_originShift[0];
    out[1] = cy - hh - m_originShift[1];
    out[2] = cx + hw - m_originShift[0];
    out[3] = cy + hh - m_originShift[1];
}

// ---- anchors, centring, options --------------------------------------------------------------------

void CMuseumLaserCutScreen::clearAnchors() { m_numAnchors0 = m_numAnchors1 = m_numMorphAnchors0 = m_numMorphAnchors1 = 0; }

namespace {
// Takes c out of the list; true when it was there.
bool removeAnchor(int* anchors, int& count, int c) {
    bool found = false;
    for (int i = 0; i < count; i++)
        if (anchors[i] == c) {
            for (int j = i + 1; j < count; j++) anchors[j - 1] = anchors[j];
            --count, --i;
            found = true;
        }
    return found;
}
}  // namespace

void CMuseumLaserCutScreen::toggleAnchor(int copyIndex, int set) {
    const bool wasIn0 = removeAnchor(m_anchors0, m_numAnchors0, copyIndex);
    const bool wasIn1 = removeAnchor(m_anchors1, m_numAnchors1, copyIndex);
    if (set == 0 && !wasIn0 && m_numAnchors0 < kMaxAnchors) m_anchors0[m_numAnchors0++] = copyIndex;
    if (set == 1 && !wasIn1 && m_numAnchors1 < kMaxAnchors) m_anchors1[m_numAnchors1++] = copyIndex;
}

void CMuseumLaserCutScreen::anchorsFromAttributes(CTessAttributeTable* table) {
    clearAnchors();
    if (!table || !m_copyRecord) return;
    for (int block = 0; block < kAttributeBlocks; block++)
        for (int copy = 0; copy < kAttributeCopies; copy++) {
            const int a = table->getAttribute(block, copy);
            if (a != 1 && a != 2) continue;
            // A copy the layout does not show has no place to anchor.
            const int i = m_copyRecord->findCopyIndex(block, copy);
            if (i < 0) continue;
            if (a == 2 && m_numAnchors0 < kMaxAnchors) m_anchors0[m_numAnchors0++] = i;
            if (a == 1 && m_numAnchors1 < kMaxAnchors) m_anchors1[m_numAnchors1++] = i;
        }
}

void CMuseumLaserCutScreen::centreLayoutOn(const float c[2]) {
    const float cx = (m_materialRect[0] + m_materialRect[2]) / 2;
    const float cy = (m_materialRect[1] + m_materialRect[3]) / 2;
    m_originShift[0] = cx - c[0];
    m_originShift[1] = cy - c[1];
    clearAnchors();
}

bool CMuseumLaserCutScreen::getTessellationBounds(float bounds[4]) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile || !m_copyRecord || m_copyRecord->getCount() == 0) return false;
    // The laid-out copies' vertices taken back into tile units.
    Matrix3x3 toTile;
    invertMatrix(m_layoutMatrix, toTile);
    bool any = false;
    for (int i = 0; i < m_copyRecord->getCount(); i++) {
        int block = 0, copy = 0;
        m_copyRecord->getBlockAndTile(i, block, copy);
        if (m_attributeTable && m_attributeTable->getAttribute(block, copy) == 0) continue;
        Matrix3x3 m, t;
        m_copyRecord->getCopyMatrix(i, m);
        multiplyMatrix(toTile, m, t);
        float box[4];
        tile->getDisplayCopyBounds(box, 0, 0);
        for (int c = 0; c < 4; c++) {
            TilePoint p{box[c & 1 ? 2 : 0], box[c & 2 ? 3 : 1]};
            transformPoint(t, p);
            if (!any) bounds[0] = bounds[2] = p.h, bounds[1] = bounds[3] = p.v, any = true;
            bounds[0] = std::fmin(bounds[0], p.h), bounds[2] = std::fmax(bounds[2], p.h);
            bounds[1] = std::fmin(bounds[1], p.v), bounds[3] = std::fmax(bounds[3], p.v);
        }
    }
    return any;
}

bool CMuseumLaserCutScreen::isOptionTicked(int command) {
    switch (command) {
        case 489: case 490: case 491: case 492: case 493: case 495: return m_borderTools && m_borderKind == command;
        case 449: return m_bCutWholeTilesOnly;
        case 461: return m_bRemoveDuplicateEdges;
        // 'M' steps the algorithm on to 2 and 3 as well, which no row names.
        case 476: return m_morphAlgorithm == 0;
        case 477: return m_morphAlgorithm == 1;
        case 496: case 497: case 498: case 499: return m_exportMode == command;
        case 486: case 487: return getFillPathKind() == command;
        default: return false;
    }
}

void CMuseumLaserCutScreen::syncOptionsPane() {
    bool states[kOptionRows];
    for (int i = 0; i < kOptionRows; i++) states[i] = isOptionTicked(kOptionIds[i]);
    if (m_optionsPane) m_optionsPane->setButtonStates(states, kOptionRows);
    mp_paneButtons[kPancakeMinus]->setEnabled(getPancakeCount() > 1);
}

int CMuseumLaserCutScreen::doCommand(int id, const void* argument) {
    switch (id) {
        case 449: m_bCutWholeTilesOnly = !m_bCutWholeTilesOnly; break;
        case 461: m_bRemoveDuplicateEdges = !m_bRemoveDuplicateEdges; break;
        case 476: m_morphAlgorithm = 0, m_bSederbergMorph = true; break;
        case 477: m_morphAlgorithm = 1, m_bSederbergMorph = false; break;
        case 496: case 497: case 498: case 499: m_exportMode = id; break;
        case 700: case 701: stepDesignHistory(id == 701); break;
        case 425: addPancakeCopy(); break;
        case 420: removePancakeCopy(); break;
        case 489: case 490: case 491: case 492: case 493: case 494: case 495: setBorder(id); break;
        case 486: case 487: setFillPath(id); break;
        case 450: {
            const float z = sliderToZoom(static_cast<CSlidingButtonControl*>(mp_paneButtons[kSlider])->getValue());
            m_zoom = z;
            clearAnchors();
            break;
        }
        default: return CMuseumScreens::doCommand(id, argument);
    }
    syncOptionsPane();
    postRedisplay();
    return 1;
}

// ---- the tile ----------------------------------------------------------------------------------

void CMuseumLaserCutScreen::tileChanged() {
    // A fill path fills the shape it was made for: not the new tile's.
    if (getFillPath()) removeFillPath();
    clearPancakeTools();
    setLaserZoom(1);
    m_originShift[0] = m_originShift[1] = 0;
    m_rotationDegrees = 0;
    m_bFlipVertical = false;
    delete m_attributeTable;
    m_attributeTable = nullptr;
    clearAnchors();
    m_bTileListDirty = true;
    if (m_bAltMode) {
        // The griddle cuts nothing: the new tile comes without a table.
        enterPancakeBotMode();
        return;
    }
    m_attributeTable = new CTessAttributeTable();
    m_attributeTable->setAttribute(0, 0, 1);
    g_pendingTileArea = 3;
}

// ---- display ----------------------------------------------------------------------------------

const char* CMuseumLaserCutScreen::getStatusText() const { return m_status; }

void CMuseumLaserCutScreen::display(int width, int height, float wl, float wt, float wr, float wb,
                                    float vl, float vt, float vr, float vb) {
    const float s = view_cm_scale;
    setViewRect(vl, vt, vr, vb);
    m_contentRect[0] = vl, m_contentRect[1] = vt, m_contentRect[2] = vr, m_contentRect[3] = vb;
    m_bounds[0] = wl, m_bounds[1] = wt, m_bounds[2] = wr, m_bounds[3] = wb;
    syncOptionsPane();
    mp_paneButtons[kCancelMorphButton]->setEnabled(false);
    fillRect(vl, vt, vr, vb, 0.85f, 0.85f, 0.85f);
    // The content's far edge is its bottom here: the one-s margin goes there.
    fitMaterialRect(m_materialWidth, m_materialHeight, vl, vt, vr, vb, s, m_materialRect);
    fillRect(m_materialRect[0], m_materialRect[1], m_materialRect[2], m_materialRect[3], 1.0f, 1.0f, 0.8f);
    if (g_pendingTileArea > 0) {
        setMaterialTileArea(g_pendingTileArea);
        g_pendingTileArea = 0;
    }
    CHeeschBase* tile = m_manager->getCurrentTile();
    float perimeter = 0;
    m_tiles = 0;
    // The layout and the pancakes show the fill path, which the sheets and
    // the G-code carry; the other screens leave it out of the art.
    LayoutPathsShown fillPath(m_manager->getCurrentDrawing());
    if (tile && m_bAltMode) {
        float view[4];
        buildLayoutMatrix(view);
        // The status line counts the copies the layout would show here too.
        if (tile->m_bGeometryChanged) tile->updateTile();
        tile->computeVisibleTiles(view[0], view[1], view[2], view[3], m_bCutWholeTilesOnly);
        m_tiles = tile->m_lastTileVisible + 1;
        drawPancakeCopies(m_contentRect, tile, m_manager->getCurrentDrawing(), m_layoutMatrix);
    } else if (tile) {
        drawLayout(tile, m_manager->getCurrentDrawing());
        if (m_bOffsetBorderStale) {
            // The offset border follows the outline on the resized material:
            // made again now that the layout is laid on it.
            m_bOffsetBorderStale = false;
            if (m_borderTools && m_borderKind == 495) {
                removeBorder();
                setBorder(495);
            }
        }
        if (m_bColorCodeKeyTile) drawLatticeOverlay(tile);
        if (m_attributeTable) drawAnchorLabels(tile);
        perimeter = tile->getOutlineLength();
        m_tiles = tile->m_lastTileVisible + 1;
        // The caption engraved near the sheet's lower edge, bounded to its array.
        tile->getTitle(m_caption, kCaptionSize);
        m_caption[kCaptionSize - 1] = 0;
        if (!m_bBoxSide && m_caption[0]) {
            const float w = hersheyStringWidth(m_caption, 0.0024f);
            glColor3f(0, 0.5f, 0);
            drawHersheyString(m_caption, (m_materialRect[0] + m_materialRect[2] - w) / 2,
                              m_materialRect[3] - 2 * s, 0.0024f);
            glColor3f(0, 0, 0);
        }
    }
    if (tile) drawAreaText();
    drawBorderTools();
    if (tile && m_bShowRectRepeat && !m_bAltMode) drawTranslationCell(tile);
    drawColourLabels();
    drawScreenFrame(wl, wt, wr, wb, vl, vt, vr, vb, m_frameColor);
    formatLaserStatus(m_status, sizeof m_status, m_tiles, perimeter, m_zoom);
    placeStatusLine();
    glLineWidth(1);
    CMuseumScreens::display(width, height, wl, wt, wr, wb, vl, vt, vr, vb);
    char text[64];
    if (m_rotationDegrees != 0) {
        std::snprintf(text, sizeof text, "%0.2f degrees", m_rotationDegrees);
        drawString18(text, wl + 0.02f, wt + 0.02f + s / 2);
    }
    glColor3f(1, 1, 1);
    float x = 0, y = 0;
    mp_paneButtons[kWidthMinus]->getOrigin(&x, &y);
    // The griddle is measured in centimetres, the laser's material in inches.
    const char* unit = m_bAltMode ? "cm" : "in.";
    std::snprintf(text, sizeof text, "W %.2f %s", m_materialWidth, unit);
    drawString18(text, x + 1.3f * s, y + 0.8f * s);
    mp_paneButtons[kHeightMinus]->getOrigin(&x, &y);
    std::snprintf(text, sizeof text, "H %.2f %s", m_materialHeight, unit);
    drawString18(text, x + 1.3f * s, y + 0.8f * s);
    glColor3f(0, 0, 0);
    if (!m_toolGrid) {
        mp_paneButtons[kZoomPlus]->getOrigin(&x, &y);
        // 0.3 s clear of "zoom+", towards the content: the rows of widgets
        // stand mirrored on this screen, and the grid's cells run downward.
        m_toolGrid = new CLaserToolGrid(1, CLaserToolGrid::kColumns, x + 2 * s, y - 2.3f * s, 2 * s, 2 * s);
    }
    m_toolGrid->drawGrid();
}

// Tile units onto the material: the view rectangle stretched onto it, the
// tile flipped first, then turned, then laid on.
void CMuseumLaserCutScreen::buildLayoutMatrix(float view[4]) {
    getViewRect(view);
    makeRectMap(m_layoutMatrix, view[0], view[1], view[2], view[3], m_materialRect[0], m_materialRect[1],
                m_materialRect[2], m_materialRect[3]);
    m_layoutScale = m_layoutMatrix[0];
    if (m_rotationDegrees != 0 || m_bFlipVertical) {
        const TilePoint v{(view[0] + view[2]) / 2, (view[1] + view[3]) / 2};
        Matrix3x3 t;
        if (m_rotationDegrees != 0) {
            makeRotation(m_rotationMatrix, m_rotationDegrees, v);
            multiplyMatrix(m_layoutMatrix, m_rotationMatrix, t);
            std::memcpy(m_layoutMatrix, t, sizeof t);
        }
        if (m_bFlipVertical) {
            makeReflection(m_flipMatrix, v, TilePoint{v.h, v.v + 0.5f});
            multiplyMatrix(m_layoutMatrix, m_flipMatrix, t);
            std::memcpy(m_layoutMatrix, t, sizeof t);
        }
    }
}

void CMuseumLaserCutScreen::drawLayout(CHeeschBase* tile, CToolStack* drawing) {
    if (m_bTileListDirty || getTileDisplayList() == 0) {
        buildTileDisplayList(tile);
        m_bTileListDirty = false;
    }
    float view[4];
    buildLayoutMatrix(view);
    if (tile->m_bGeometryChanged) tile->updateTile();
    tile->computeVisibleTiles(view[0], view[1], view[2], view[3], m_bCutWholeTilesOnly);
    prepareMorphTile(view);
    float colors[6][3];
    int n = m_manager->getCurrentTileColors(colors);
    if (!m_bShowColors) n = 0;
    if (drawMorphLayout(tile, drawing, view, n, colors)) {
        // drawn as a morph between the anchor sets
    } else if (m_attributeTable) {
        drawAnchorLabels(tile);
        if (m_numAnchors0 > 0 || m_numAnchors1 > 0) mp_paneButtons[kCancelMorphButton]->setEnabled(true);
        // The art and the outline are drawn once into textures at the
        // screen's scale and laid into each copy: a few hundred copies fit
        // the tick so.
        CLaserLayoutArtRepeater art(view, drawing, m_attributeTable, false, n, colors, getTileDisplayList());
        art.setSkipRaster(false);
        art.prepareTextures(tile, m_layoutMatrix, std::fabs(pixels_per_unit_x * m_layoutScale));
        tile->tessellate(m_layoutMatrix, art);
        m_texturedArtCopies = art.getTexturedCopies();
        CLaserClippedOutlineRepeater clipped(
            CRectF(m_materialRect[0], m_materialRect[1], m_materialRect[2], m_materialRect[3]), tile,
            m_layoutOutlineDetail, currentPixelsPerUnit() * std::fabs(m_layoutScale));
        tile->tessellate(m_layoutMatrix, clipped);
    } else {
        if (drawing) {
            CTileArtRepeater art(nullptr, drawing, n, colors, getTileDisplayList(), false);
            art.setSkipRaster(false);
            tile->tessellate(m_layoutMatrix, art);
        }
        CTileDrawRepeater outlines;
        tile->tessellate(m_layoutMatrix, outlines);
    }
    drawMorphTile(view);
    if (!m_copyRecord) m_copyRecord = new CInverseRepeater();
    m_copyRecord->clear();
    tile->tessellate(m_layoutMatrix, *m_copyRecord);
}

// The key copy's edges in their colours where the layout puts it, the
// lattice of the translation vectors from the key tile's first vertex in
// tile units, and the layout's shift drawn from that vertex.
void CMuseumLaserCutScreen::drawLatticeOverlay(CHeeschBase* tile) {
    drawColoredEdgesTransformed(m_layoutMatrix, *tile->getDisplayTile(), tile);
    TilePoint A, B;
    tile->getTranslationVectors(A.h, A.v, B.h, B.v);
    const TilePoint origin = tile->m_masterTile.edges[0][0];
    drawLatticeGrid(origin, A, B, 3, 3);
    glLineWidth(4);
    glBegin(GL_LINES);
    glVertex2f(origin.h, origin.v);
    glVertex2f(origin.h + m_originShift[0], origin.v + m_originShift[1]);
    glEnd();
    glLineWidth(1);
    glColor3f(0, 0, 0);
}

// The rectangle that repeats the tessellation by translation alone, laid
// out, over the lattice vectors of the layout.
void CMuseumLaserCutScreen::drawTranslationCell(CHeeschBase* tile) {
    float r[4];
    if (!tile->getRectangularRepeat(r)) return;
    TilePoint a{r[0], r[1]}, b{r[2], r[3]};
    transformPoint(m_layoutMatrix, a);
    transformPoint(m_layoutMatrix, b);
    drawLatticeVectorsTransformed(m_layoutMatrix, tile, 3.0f, false);
    const float cell[4] = {a.h, a.v, b.h, b.v};
    const float rgba[4] = {1.0f, 0.25f, 0.5f, 0.4f};
    drawTranslucentRect(cell, rgba);
    glColor3f(0, 0, 0);
}

void CMuseumLaserCutScreen::drawAnchorLabels(CHeeschBase* tile) {
    if (!m_copyRecord) return;
    TilePoint c;
    tile->getCopyCentroid(c, 0);
    glColor3f(0, 0, 0);
    for (int set = 0; set < 2; set++) {
        const int count = set == 0 ? m_numAnchors0 : m_numAnchors1;
        const int* anchors = set == 0 ? m_anchors0 : m_anchors1;
        for (int i = 0; i < count; i++) {
            if (anchors[i] < 0 || anchors[i] >= m_copyRecord->getCount()) continue;
            Matrix3x3 m;
            m_copyRecord->getCopyMatrix(anchors[i], m);
            TilePoint p = c;
            transformPoint(m, p);
            drawMultilineString(set == 0 ? "0.0" : "1.0", p.h, p.v, 5, view_cm_scale / 2);
        }
    }
}

// The status line stands on the area text's line at the content's top,
// ending a unit short of the content's right edge: on the grey content in
// black, not across the frame's band.
void CMuseumLaserCutScreen::placeStatusLine() {
    CMyButton* status = mp_paneButtons[kTilesLabel];
    status->setLabel(m_status);
    const float s = view_cm_scale;
    const float width =
        std::fabs(pixelWidthToWorld(glutBitmapLength(GLUT_BITMAP_HELVETICA_18, (const unsigned char*)m_status)));
    const float height = 0.75f * s;
    status->setWidthHeigth(width, height);
    status->setOrigin(m_contentRect[2] - s - width, m_contentRect[1] + 0.6f * s - height / 2);
}

void CMuseumLaserCutScreen::drawAreaText() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    const float s = view_cm_scale;
    const double k = materialUnitsPerScreenUnit(m_materialWidth, m_materialRect[2] - m_materialRect[0]);
    float box[4] = {0, 0, 0, 0};
    tile->getDisplayCopyBounds(box, 0, 0);
    const double w = (box[2] - box[0]) * m_layoutScale * k, h = (box[3] - box[1]) * m_layoutScale * k;
    char text[128];
    glColor3f(0, 0, 0);
    if (m_borderTools && m_borderKind == 495 && !m_bAltMode) {
        // The offset in material units, low in the content where the
        // layout's own texts leave room (the griddle shows no offset border).
        std::snprintf(text, sizeof text, "%0.3f\n", k * m_offsetDistance);
        drawString18(text, m_contentRect[0] + s, m_contentRect[3] - 8 * s);
    }
    if (m_bAltMode)
        std::snprintf(text, sizeof text, "Tile Area:%5.2f cm^2    Width: %5.2f cm   Height %5.2f cm\n",
                      getMaterialTileArea(), w, h);
    else
        std::snprintf(text, sizeof text, "Tile Area:%5.2f in.^2    Width: %5.2f in.   Height %5.2f in.\n",
                      getMaterialTileArea(), w, h);
    glColor3f(0, 0, 0);
    drawString18(text, m_contentRect[0] + s, m_contentRect[1] + 0.6f * s);
}

// The border lies on the material in the screen's coordinates, over the
// layout; its handles show while the handle key has them on.
void CMuseumLaserCutScreen::drawBorderTools() {
    // The offset border follows the laser layout's outline: the griddle's
    // pancakes have none.
    if (!m_borderTools || (m_bAltMode && m_borderKind == 495)) return;
    glColor3f(0, 0, 0);
    for (int i = 0; i < m_borderTools->getToolCount(); i++)
        if (CDrawTool* tool = m_borderTools->getTool(i)) tool->draw(false);
    if (m_bBorderHandles && m_borderTools->getTool(0)) m_borderTools->getTool(0)->drawHandles();
    glLineWidth(1);
    glColor3f(0, 0, 0);
}

bool CMuseumLaserCutScreen::insideContent(float x, float y) const {
    return x > m_contentRect[0] && x < m_contentRect[2] && y > m_contentRect[1] && y < m_contentRect[3];
}

// ---- input ----------------------------------------------------------------------------------------

int CMuseumLaserCutScreen::mouseDown(float x, float y, int modifiers) {
    m_bPanningLayout = m_bPaintingAttributes = m_bToolGridPressed = false;
    m_bDraggingLabel = m_bDraggingBorder = false;
    // The options pane lies over the layout: a press on it is the pane's,
    // never the copy's or the pancake's under it.
    if (m_optionsPane && m_optionsPane->isVisible() && m_optionsPane->containsPoint(x, y)) {
        g_lastButtonRepeat = getClock();
        CMuseumScreens::mouseDown(x, y, modifiers & ~1);
        return 1;
    }
    if (m_bAltMode) return pancakeMouseDown(x, y, modifiers);
    const bool shift = modifiers & 1;
    if (m_toolGrid) {
        int row = 0, column = 0;
        m_toolGrid->getSelection(&row, &column);
        m_laserTool = column;
    }
    // The tool grid stands over the content's edge: a press on it picks a tool.
    int gridRow = -1, gridColumn = -1;
    if (m_toolGrid) m_toolGrid->cellAt(x, y, &gridRow, &gridColumn);
    const bool onGrid = gridRow >= 0 && gridColumn >= 0;
    // The border lies over the layout: a press on its body or a handle
    // moves or reshapes it before the copies under it see the press.
    if (!onGrid && insideContent(x, y) && m_borderTools) {
        CDrawTool* border = m_borderTools->getTool(0);
        if (border && border->mouseDown(x, y, shift, (modifiers & 2) != 0)) {
            m_bDraggingBorder = true;
            postRedisplay();
            return 1;
        }
    }
    if (!onGrid && morphMouseDown(x, y, modifiers)) return 1;
    if (!onGrid && insideContent(x, y) && m_attributeTable && m_copyRecord) {
        const int i = findCopyAtPoint(x, y, m_manager->getCurrentTile(), m_copyRecord);
        if (i >= 0) {
            int block = 0, copy = 0;
            m_copyRecord->getBlockAndTile(i, block, copy);
            if (m_laserTool == 5 || m_laserTool == 6) {
                toggleAnchor(i, m_laserTool - 5);
                postRedisplay();
                return 1;
            }
            if (m_laserTool >= 1 && m_laserTool <= 4) {
                static const int kValue[5] = {0, 1, 2, 3, 0};
                int v = kValue[m_laserTool];
                if (shift && m_attributeTable->getAttribute(block, copy) == v) v = 0;
                m_attributeTable->setAttribute(block, copy, v);
                m_bPaintingAttributes = true;
                m_paintAttribute = v;
                postRedisplay();
                return 1;
            }
        }
    }
    if (m_toolGrid && m_toolGrid->mouseDown(x, y)) {
        m_bToolGridPressed = true;
        m_toolGrid->selectHoveredCell();
        postRedisplay();
        return 1;
    }
    g_lastButtonRepeat = getClock();
    if (CMuseumScreens::mouseDown(x, y, modifiers & ~1)) return 1;
    if (labelMouseDown(x, y)) return 1;
    if (insideContent(x, y)) {
        m_panStartPoint[0] = x, m_panStartPoint[1] = y;
        m_panStartShift[0] = m_originShift[0], m_panStartShift[1] = m_originShift[1];
        m_bPanningLayout = true;
    }
    return 1;
}

int CMuseumLaserCutScreen::mouseDrag(float x, float y) {
    if (m_bAltMode) return pancakeMouseDrag(x, y);
    if (m_bToolGridPressed) return m_toolGrid->mouseMotion(x, y);
    if (m_bDraggingBorder && m_borderTools) {
        if (CDrawTool* border = m_borderTools->getTool(0)) border->mouseDrag(x, y, false, false);
        postRedisplay();
        return 1;
    }
    if (labelMouseDrag(x, y)) return 1;
    if (m_bPanningLayout && insideContent(x, y)) {
        float d[2] = {x - m_panStartPoint[0], y - m_panStartPoint[1]};
        const Matrix3x3* turns[2] = {m_rotationDegrees != 0 ? &m_rotationMatrix : nullptr,
                                     m_bFlipVertical ? &m_flipMatrix : nullptr};
        for (const Matrix3x3* t : turns) {
            if (!t) continue;
            Matrix3x3 inv;
            invertMatrix(*t, inv);
            const float dx = inv[0] * d[0] + inv[1] * d[1], dy = inv[3] * d[0] + inv[4] * d[1];
            d[0] = dx, d[1] = dy;
        }
        m_originShift[0] = m_panStartShift[0] + d[0] / m_zoom;
        m_originShift[1] = m_panStartShift[1] + d[1] / m_zoom;
        clearAnchors();
        postRedisplay();
        return 1;
    }
    if (m_bPaintingAttributes && m_attributeTable && m_copyRecord) {
        const int i = findCopyAtPoint(x, y, m_manager->getCurrentTile(), m_copyRecord);
        if (i >= 0) {
            int block = 0, copy = 0;
            m_copyRecord->getBlockAndTile(i, block, copy);
            m_attributeTable->setAttribute(block, copy, m_paintAttribute);
            postRedisplay();
        }
    }
    return CMuseumScreens::mouseDrag(x, y);
}

int CMuseumLaserCutScreen::mouseUp(float x, float y) {
    if (m_bAltMode) return pancakeMouseUp(x, y);
    if (labelMouseUp(x, y)) return 1;
    return CMuseumScreens::mouseUp(x, y);
}

bool CMuseumLaserCutScreen::repeatHeldButton() {
    const bool morphed = tickMorphTimer();
    if (m_activeControl != 1 || m_pressedButton < kZoomMinus || m_pressedButton > kHeightPlus) return morphed;
    if (!hasClockPassed(g_lastButtonRepeat + 100)) return morphed;
    bool redraw = morphed;
    CMyButton* b = mp_paneButtons[m_pressedButton];
    if (b->isPressed()) {
        keyPressed(b->getCommandId(), 0, 0, 0);
        redraw = true;
    }
    g_lastButtonRepeat = getClock();
    return redraw;
}

int CMuseumLaserCutScreen::keyPressed(int key, int x, int y, int modifiers) {
    if (pancakeKey(key)) return 1;
    if (inspectKey(key, modifiers)) return 1;
    if (key == 'b') {
        if (m_bAltMode)
            leavePancakeBotMode();
        else
            enterPancakeBotMode();
        postRedisplay();
        return 1;
    }
    if (key == ']') {
        exportGCode();
        return 1;
    }
    if (morphKey(key)) return 1;
    if (borderKey(key)) {
        syncOptionsPane();
        postRedisplay();
        return 1;
    }
    // Elsewhere '9' puts a view's zoom back to 1; here the zoom is the size
    // of the tiles to cut, which no stray key changes (it is no step Undo
    // could take back).
    if (key == '9') return 1;
    switch (key) {
        case 129: m_originShift[0] += 0.002f / m_zoom; break;
        case 128: m_originShift[0] -= 0.002f / m_zoom; break;
        case 130: m_originShift[1] -= 0.002f / m_zoom; break;
        case 131: m_originShift[1] += 0.002f / m_zoom; break;
        case 'y': m_zoom = sliderToZoom(static_cast<CSlidingButtonControl*>(mp_paneButtons[kSlider])->getValue()); break;
        case 'z': stepTileArea(-0.1f, 10); break;
        case 'Z': stepTileArea(0.1f, 10); break;
        case 'x': case 'X': case 'h': case 'H': {
            // A request the display has not applied yet stands: the area
            // read now would mix the new size with the old rectangle.
            if (!(g_pendingTileArea > 0)) g_pendingTileArea = getMaterialTileArea();
            const float delta = (key == 'X' || key == 'H') ? 0.25f : -0.25f;
            float& side = (key == 'x' || key == 'X') ? m_materialWidth : m_materialHeight;
            side = steppedMaterialSide(side, delta);
            m_bOffsetBorderStale = true;
            break;
        }
        case '^': case '-': {
            // On an oval border the two keys shape the oval, not the layout.
            auto* oval = m_borderTools ? dynamic_cast<OvalSpecialPolyTool*>(m_borderTools->getTool(0)) : nullptr;
            const float sign = key == '^' ? 1.0f : -1.0f;
            if (oval)
                oval->setShapeRatio(oval->getShapeRatio() + sign * 0.01f);
            else
                m_rotationDegrees += sign;
            break;
        }
        case '!': m_boxSide = (m_boxSide + 1) % 6; break;
        case 'D':
            // The translation cell on or off; the base screen sees the key too.
            doCommand(479, nullptr);
            return CMuseumScreens::keyPressed(key, x, y, modifiers);
        case '>': m_rotationDegrees += 0.001f; break;
        case '<': m_rotationDegrees -= 0.001f; break;
        case 'v': m_bFlipVertical = !m_bFlipVertical; break;
        case 'w': doCommand(449, nullptr); break;
        case 'W': processCommand(900, nullptr); break;
        case ' ': m_bPaused = !m_bPaused; break;
        case 'p': m_manager->showAnimationScreen(false); break;
        case 's': m_manager->doMenuCommand(750, nullptr); break;
        case 'a':
            if (m_attributeTable) {
                delete m_attributeTable;
                m_attributeTable = nullptr;
            } else {
                m_attributeTable = new CTessAttributeTable();
            }
            break;
        case '[': anchorsFromAttributes(m_attributeTable); break;
        case '4': case '5':
            m_morphQ += key == '4' ? -0.01f : 0.01f;
            m_morphQ = m_morphQ < 0.1f ? 0.1f : m_morphQ > 0.9f ? 0.9f : m_morphQ;
            std::printf("q = %.2f\n", m_morphQ);
            break;
        case 'M': m_morphAlgorithm = (m_morphAlgorithm + 1) % 4; break;
        case 'F': exportLaserFile(); break;
        case 'C': {
            CToolStack* drawing = m_manager->getCurrentDrawing();
            if (drawing) {
                // A step like any other stroke: Ctrl+Z takes it back.
                drawing->pushTool(makeCentreMark(0.623f));
                m_manager->recordStep(CUndoOrder::kPaintStep);
            }
            break;
        }
        case '#': {
            // One kerf test sheet, whatever mode the next export uses.
            const int mode = m_exportMode;
            m_exportMode = 499;
            exportLaserFile();
            m_exportMode = mode;
            break;
        }
        case 'q': saveLaserParameters(); break;
        case 'Q': loadLaserParameters(); break;
        default: return CMuseumScreens::keyPressed(key, x, y, modifiers);
    }
    postRedisplay();
    return 1;
}

// ---- the parameter file ---------------------------------------------------------------------------

void CMuseumLaserCutScreen::getParameters(LaserParameters& p, int windowWidth, int windowHeight) {
    p.wholeTiles = m_bCutWholeTilesOnly;
    p.zoom = m_zoom;
    p.hasTileArea = true;
    p.tileArea = getMaterialTileArea();
    p.shift[0] = m_originShift[0], p.shift[1] = m_originShift[1];
    p.hasWindowSize = true;
    p.windowWidth = windowWidth, p.windowHeight = windowHeight;
    p.materialWidth = m_materialWidth, p.materialHeight = m_materialHeight;
    p.degrees = m_rotationDegrees;
    p.flip = m_bFlipVertical;
    p.boxSide = m_bBoxSide ? m_boxSide : -1;
    p.hasTable = m_attributeTable != nullptr;
    if (m_attributeTable) p.table = *m_attributeTable;
    // The screen keeps its border: the parameters only borrow it to write it.
    p.borderFlag = m_borderTools ? 1 : 0;
    if (m_borderTools) p.borderTools = std::shared_ptr<CToolStack>(m_borderTools, [](CToolStack*) {});
    p.hasPancakes = true;
    p.numPancakes = 0;
    for (int i = 0; i < getPancakeCount() && p.numPancakes < LaserParameters::kMaxPancakes; i++)
        if (CIsometryToolRotateSpecial* tool = getPancakeTool(i))
            if (pancakeRecordOf(*tool, p.pancakes[p.numPancakes])) p.numPancakes++;
}

void CMuseumLaserCutScreen::applyParameters(LaserParameters& p) {
    m_bCutWholeTilesOnly = p.wholeTiles;
    setLaserZoom(p.zoom);
    // The area is turned into a zoom against the material in force before
    // the file's material size, as the file was written.
    if (p.hasTileArea) setMaterialTileArea(p.tileArea);
    m_originShift[0] = p.shift[0], m_originShift[1] = p.shift[1];
    m_materialWidth = p.materialWidth, m_materialHeight = p.materialHeight;
    m_rotationDegrees = p.degrees;
    m_bFlipVertical = p.flip;
    if (p.boxSide < 0) {
        m_bBoxSide = false;
    } else {
        m_boxSide = p.boxSide;
        m_bBoxSide = true;
    }
    if (p.hasTable) {
        if (!m_attributeTable) m_attributeTable = new CTessAttributeTable();
        *m_attributeTable = p.table;
    } else {
        delete m_attributeTable;
        m_attributeTable = nullptr;
    }
    // A file's border replaces the screen's; a file without one leaves it.
    if (p.borderFlag == 1 && p.borderTools) {
        delete m_borderTools;
        m_borderTools = new CToolStack();
        while (CDrawTool* tool = p.borderTools->removeBottomTool()) {
            tool->updateBoundingBox();
            tool->setGrabbedByOutline(true);
            m_borderTools->pushTool(tool);
        }
        m_borderKind = borderKindOf(m_borderTools->getTool(0), m_borderKind);
    }
    // The file's pancakes replace the screen's (a file before version 4
    // has none to give and leaves them).
    if (p.hasPancakes) {
        clearPancakeTools();
        for (int i = 0; i < p.numPancakes; i++) {
            addPancakeCopy();
            if (CIsometryToolRotateSpecial* tool = getPancakeTool(i)) applyPancakeRecord(p.pancakes[i], *tool);
        }
    }
    syncOptionsPane();
}

bool CMuseumLaserCutScreen::saveLaserParametersTo(const char* path) {
    LaserParameters p;
    getParameters(p, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    const std::string failure = writeFileReplacing(path, [&](FILE* f) { return writeLaserParameters(f, p); });
    if (failure.empty()) return true;
    std::string text = "The laser cutter parameters could not be written to ";
    text += path;
    text += ": " + failure;
    showMessage("Save Laser Cutter Parameters", text.c_str());
    return false;
}

bool CMuseumLaserCutScreen::loadLaserParametersFrom(const char* path) {
    FILE* file = std::fopen(path, "rb");
    std::string error;
    LaserParameters p;
    bool ok = false;
    if (!file) {
        error = "The file cannot be opened.";
    } else {
        int maxW = glutGet(GLUT_SCREEN_WIDTH), maxH = glutGet(GLUT_SCREEN_HEIGHT);
        if (maxW <= 0) maxW = 16384;
        if (maxH <= 0) maxH = 16384;
        ok = readLaserParameters(file, p, error, maxW, maxH);
        std::fclose(file);
    }
    if (!ok) {
        std::string text = "The laser file ";
        text += path;
        text += " was not read: " + error + " Nothing was changed.";
        showMessage("Load Laser Cutter Parameters", text.c_str());
        return false;
    }
    applyParameters(p);
    if (p.hasWindowSize &&
        (p.windowWidth != glutGet(GLUT_WINDOW_WIDTH) || p.windowHeight != glutGet(GLUT_WINDOW_HEIGHT))) {
        glutReshapeWindow(p.windowWidth, p.windowHeight);
        glutPositionWindow(0, 0);
    }
    postRedisplay();
    return true;
}

bool CMuseumLaserCutScreen::saveLaserParameters() {
    std::string path;
    if (!chooseTxtSaveFile(path, "Save Laser Cutter Parameters", platform::FileKind::Text)) return false;
    return saveLaserParametersTo(path.c_str());
}

bool CMuseumLaserCutScreen::loadLaserParameters() {
    std::string path, name;
    if (!chooseFileToOpen(path, name, platform::FileKind::Text)) return false;
    return loadLaserParametersFrom(path.c_str());
}
