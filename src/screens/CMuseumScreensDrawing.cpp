// The drawing services of the screen base: the view transform, the key
// tile alone in the unit square, the tessellation planes with their data
// overlay and outlines, and the art rendered into the art textures.
#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <vector>

#include "draw/AnimationRepeaters.h"
#include "draw/ArtBleed.h"
#include "draw/ArtTextures.h"
#include "draw/CAnimationTimer.h"
#include "draw/CTileArtRepeater.h"
#include "draw/CopyPictures.h"
#include "draw/CopyTransformScope.h"
#include "draw/DrawShapes.h"
#include "draw/TileFill.h"
#include "draw/TileRepeats.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "draw/FillStencilClip.h"
#include "draw/FrameCapture.h"
#include "base/ViewMapping.h"
#include "draw/TessellationDrawing.h"
#include "draw/TextHelpers.h"
#include "platform/Clipboard.h"
#include "platform/PictureHooks.h"
#include "screens/TessellationContent.h"
#include "draw/TileMoveDrawing.h"
#include "draw/TileOutline.h"
#include "export/KerfAndOverlays.h"
#include "base/CRectF.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CMuseumScreens.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "tools/PaintBucketTool.h"
#include "tools/bitmapTool.h"
#include "ui/CMyButton.h"

void CMuseumScreens::drawRepeatParallelogram(CHeeschBase* tile, const float rgb[3]) {
    if (!tile) return;
    // The tile fills four corners; the outline closes on the first one.
    TilePoint corners[4];
    if (!tile->getRepeatParallelogram(corners)) return;
    glLineWidth(1);
    glColor3f(rgb[0], rgb[1], rgb[2]);
    glBegin(GL_LINE_LOOP);
    for (const TilePoint& p : corners) glVertex2f(p.h, p.v);
    glEnd();
    glColor3f(0, 0, 0);
}

void CMuseumScreens::drawPausedMessage(float x, float y) {
    drawStringBox("Animation paused, press space bar to resume.", x, y, 8, true);
}

void CMuseumScreens::drawTileView() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return;
    float colors[8][3];
    const int n = m_manager->getCurrentTileColors(colors);
    // The key tile's own fill in colour 0: the unit square around it stays
    // the background, as it is around every copy of the tessellation.
    buildTileDisplayList(tile);
    if (n > 0) fillTileColored(tile->m_displayTile, colors[0], m_tileDisplayList);
    glColor3f(0, 0, 0);
    if (CToolStack* drawing = m_manager->getCurrentDrawing()) {
        // The art ends at the tile's outline, as in every copy of the
        // tessellation (and on every sheet and pancake), and its tools are
        // drawn as the art textures hold them, smoothed lines and all: a
        // fill's edge follows the strokes as they were when it was poured
        // (renderArtToTextures), and a stroke drawn thinner here would leave
        // a rim of the colour under the fill along it.
        clearFillClipStencil();
        FillStencilClip inside(m_tileDisplayList);
        const GLboolean smooth = glIsEnabled(GL_LINE_SMOOTH);
        glEnable(GL_LINE_SMOOTH);
        drawing->drawToolsWithMirrors(tile, nullptr);
        if (!smooth) glDisable(GL_LINE_SMOOTH);
    }
    glColor3f(0, 0, 0);
    if (n == 0) drawDashedOutline();
    drawTileOutline(tile->getBorderThickness(), false, tile->m_borderColor, tile, false);
    drawRepeatParallelogram(tile, tile->m_borderColor);
}

void CMuseumScreens::drawTessellationWithDrawing(CHeeschBase* tile, CToolStack* drawing,
                                                 const float rect[4]) {
    if (!tile) return;
    tile->computeVisibleTiles(rect[0], rect[1], rect[2], rect[3], false);
    glColor3f(0, 0, 0);
    drawTessellation(tile, true, false, -1.0f, nullptr, false, false, 0);
    if (drawing)
        for (int i = 0; i < drawing->getToolCount(); i++)
            if (drawing->shows(drawing->getTool(i))) drawToolInAllCopies(tile, -1.0f, drawing->getTool(i));
    glColor3f(0, 0, 0);
}

bool CMuseumScreens::copyRectRepeatToClipboard(const float offset[2]) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    float r[4];
    if (!tile || !tile->getRectangularRepeat(r)) return false;
    if (offset) r[0] += offset[0], r[2] += offset[0], r[1] += offset[1], r[3] += offset[1];
    // 512 pixels per unit, drawn in the back buffer: it must fit the window.
    const int w = (int)std::lround((r[2] - r[0]) * 512), h = (int)std::lround((r[3] - r[1]) * 512);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (w < 1 || h < 1 || w > viewport[2] || h > viewport[3]) {
        std::printf("the translation rectangle (%d x %d pixels) does not fit the window\n", w, h);
        return false;
    }
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // World y grows downward, as on the screen.
    gluOrtho2D(r[0], r[2], r[3], r[1]);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glViewport(0, 0, w, h);
    glClear(GL_COLOR_BUFFER_BIT);
    drawTessellationWithDrawing(tile, m_manager->getCurrentDrawing(), r);
    const std::vector<uint8_t> pixels = readBufferPixels(PixelRect{0, 0, w, h}, GL_BACK);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    return !pixels.empty() && putClipboardBitmap(w, h, pixels.data());
}

namespace {

// The art's pixels some copy of a tile with this key outline shows: those
// inside the outline, also where it reaches past the unit square and the
// art repeats.
std::vector<uint8_t> artPixelsShown(const std::vector<TilePoint>& outline) {
    float low[2] = {0, 0}, high[2] = {0, 0};
    for (size_t i = 0; i < outline.size(); i++) {
        const float p[2] = {outline[i].h, outline[i].v};
        for (int a = 0; a < 2; a++) {
            if (i == 0 || p[a] < low[a]) low[a] = p[a];
            if (i == 0 || p[a] > high[a]) high[a] = p[a];
        }
    }
    std::vector<uint8_t> shown;
    for (int dx = -1; dx <= 1; dx++)
        for (int dy = -1; dy <= 1; dy++) {
            // A repeat wholly beside the unit square covers no pixel centre.
            if (low[0] + dx >= 1 || high[0] + dx <= 0 || low[1] + dy >= 1 || high[1] + dy <= 0) continue;
            std::vector<TilePoint> moved(outline);
            for (TilePoint& p : moved) p.h += (float)dx, p.v += (float)dy;
            const std::vector<uint8_t> inside = fillPixelsInside(moved);
            if (shown.empty()) shown.assign(inside.size(), 0);
            for (size_t i = 0; i < inside.size(); i++) shown[i] |= inside[i];
        }
    return shown;
}

bool sameOutline(const std::vector<TilePoint>& a, const std::vector<TilePoint>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].h != b[i].h || a[i].v != b[i].v) return false;
    return true;
}

// The bleed of the last outline planned for.  The shown pixels, and so the
// walk, follow from the key outline alone, which a drag of the art leaves
// as it is: the plan is made again only when the outline changes.
struct KeptBleedPlan {
    ArtBleedPlan plan;
    std::vector<TilePoint> outline;
    bool made = false;

    const ArtBleedPlan& planFor(CHeeschBase* tile) {
        std::vector<TilePoint> now = fillClipOutline(tile);
        if (!made || !sameOutline(now, outline)) {
            plan.plan(kArtTextureSize, artPixelsShown(now));
            outline.swap(now);
            made = true;
        }
        return plan;
    }
};

KeptBleedPlan keptBleedPlan;

}  // namespace

void CMuseumScreens::bleedArtPastTile(CHeeschBase* tile, unsigned char* const images[], int count) {
    if (!tile || !images || count < 1) return;
    // One walk of the mask serves every colour variant of the art.
    const ArtBleedPlan& plan = keptBleedPlan.planFor(tile);
    for (int k = 0; k < count; k++) plan.apply(images[k]);
}

void CMuseumScreens::renderArtToTextures(CHeeschBase* tile, CToolStack* drawing, CDrawTool* extraTool,
                                         bool outline, int toolsBelow) {
    glClear(GL_COLOR_BUFFER_BIT);
    float colors[8][3];
    const int n = m_manager->getCurrentTileColors(colors);
    if (m_bArtBackground && n > 0) {
        glColor3f(colors[0][0], colors[0][1], colors[0][2]);
        glRectf(0, 0, 1, 1);
    }
    glEnable(GL_LINE_SMOOTH);
    glColor3f(0, 0, 0);
    if (drawing && tile && toolsBelow >= 0) {
        drawing->drawToolsBelow(toolsBelow, false, tile->getNumberMirrors() > 0 ? tile : nullptr);
    } else if (drawing && tile) {
        if (tile->getNumberMirrors() > 0)
            drawing->drawToolsWithMirrors(tile, m_toolInProgress);
        else
            drawing->drawTools(tile, false, 0, nullptr, nullptr);
    }
    if (extraTool) extraTool->draw(false);
    if (outline && tile) {
        glDisable(GL_LINE_SMOOTH);
        const float black[3] = {0, 0, 0};
        drawTileOutline(1, false, black, tile, false);
    }
    glColor3f(0, 0, 0);
    glFinish();
    // The bleed is made before the textures are uploaded, so that each is
    // uploaded once.
    if (outline || !tile)
        captureArtTextures(tile, false, true);
    else
        captureArtTextures(tile, false, true,
                           [&](unsigned char* const images[], int count) { bleedArtPastTile(tile, images, count); });
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_LINE_SMOOTH);
    glLineWidth(1);
    m_bRedrawArt = false;
}

std::vector<uint8_t> CMuseumScreens::readViewRectPixels(int& width, int& height) const {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    worldToPixel(m_viewRect[0], m_viewRect[1], &x0, &y0);
    worldToPixel(m_viewRect[2], m_viewRect[3], &x1, &y1);
    // Pixel rows count from the bottom, world y from the top.
    const PixelRect rect{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    width = rect.width;
    height = rect.height;
    if (rect.width < 1 || rect.height < 1) return {};
    // The picture the user sees: the frame last shown.
    return readBufferPixels(rect, GL_FRONT);
}

bool CMuseumScreens::copyViewRectToClipboard() {
    int w = 0, h = 0;
    const std::vector<uint8_t> pixels = readViewRectPixels(w, h);
    return !pixels.empty() && putClipboardBitmap(w, h, pixels.data());
}

bool CMuseumScreens::takeViewRectPicture(const int numbers[2]) {
    int w = 0, h = 0;
    const std::vector<uint8_t> pixels = readViewRectPixels(w, h);
    if (pixels.empty()) return false;
    // The hook has nothing to do with the picture yet; the numbers are its
    // business once it does.
    (void)numbers;
    pictureTaken(w, h, pixels.data());
    return true;
}

// ---- planes ------------------------------------------------------------------------------

void CMuseumScreens::buildTileDisplayList(CHeeschBase* tile) {
    m_tileDisplayList = tile ? prepareTileFillList(tile) : 0;
}

namespace {

const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// The art texture of every colour index (a colour whose variant was not
// made shows the art as painted), set to replace the fill's colour.
void useArtTextures(unsigned int names[kArtTextureCount]) {
    for (int k = 0; k < kArtTextureCount; k++) names[k] = artTextureOrFirst(artTextureNames, k);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
}

// What the grid of vertex polygons shows: the key tile's vertices and
// every copy the walk visits, with its matrix.
uint64_t vertexGridContent(CHeeschBase* tile) {
    const CTileGeometry& key = tile->m_masterTile;
    const int n = std::max(0, std::min((int)key.numberEdges, (int)MAX_TILE_EDGES));
    uint64_t hash = hashBytes(tessellation_content::kEmpty, &n, sizeof n);
    for (int e = 0; e < n; e++) hash = hashBytes(hash, &key.edges[e][0], sizeof(TilePoint));
    return tessellation_content::addCopies(hash, tile, false);
}

}  // namespace

void CMuseumScreens::drawTessellationPlane(CHeeschBase* tile, CToolStack* drawing, bool textured,
                                           Matrix3x3* moveMatrix) {
    if (!tile) return;
    if (m_bDataUnder) drawDataOverlay(tile);
    const float grey[3] = {0.7f, 0.7f, 0.7f}, red[3] = {1, 0, 0};
    if (m_bShowMovingOutlines) drawTessellationOutlines(tile, grey);
    // The art textures are the caller's to render before the content: their
    // capture clears the colour buffer.
    float colors[8][3];
    const int n = m_manager->getCurrentTileColors(colors);
    buildTileDisplayList(tile);
    unsigned int names[kArtTextureCount];
    if (textured) useArtTextures(names);
    CTilePlaneAnimRepeater plane(drawing, n, colors, textured, textured ? names : nullptr, m_tileDisplayList,
                                 m_manager->getOutlineKeyTile(), m_bFromKeyTile, m_bShowHands);
    plane.setAnimationStep(tile->m_growthShown, true, true, m_bShowDestinationTile, m_bShowHands);
    tile->tessellate(kIdentity, plane);
    Matrix3x3 move;
    plane.getMoveMatrix(move);
    if (moveMatrix) std::copy(move, move + 9, *moveMatrix);
    glColor3f(0, 0, 0);
    if (m_bShowMovingOutlines) {
        // The whole tiling carried by the moving copy's isometry.
        const CopyTransformScope carried(move);
        drawTessellationOutlines(tile, red);
    }
    if (m_bDataOnTop) drawDataOverlay(tile);
}

void CMuseumScreens::drawDataOverlay(CHeeschBase* tile) {
    drawTileGridOverlay(tile, m_bShowTileNumber, m_bShowBlockNumber, m_bShowTileMatrices, m_bShowPolyGrid,
                        m_bShowInverseMatrices, m_bShowIsometryLabels);
}

void CMuseumScreens::drawWithDataOverlay(CHeeschBase* tile, const std::function<void()>& plane) {
    if (!m_bDataOnTop) drawDataOverlay(tile);
    plane();
    if (m_bDataOnTop) drawDataOverlay(tile);
}

void CMuseumScreens::drawTileGridOverlay(CHeeschBase* tile, bool tileNumbers, bool blockNumbers, bool matrices,
                                         bool polyGrid, bool inverseMatrices, bool isometryLabels) {
    if (!tile) return;
    CTileGridRepeater grid(tileNumbers, blockNumbers, matrices, polyGrid, inverseMatrices, isometryLabels);
    // The grid alone is kept as a picture while it shows the same copies:
    // it draws its lines in its own colours, widths and dashes, over
    // whatever lies under them.  The numbers and matrices are drawn.
    if (polyGrid && !tileNumbers && !blockNumbers && !matrices && !inverseMatrices)
        m_gridPicture.show(vertexGridContent(tile), [&] { tile->tessellate(kIdentity, grid); });
    else
        tile->tessellate(kIdentity, grid);
    if (m_bShowTileBlocks) drawBlockOutlines(tile);
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

void CMuseumScreens::drawTessellationOutlines(CHeeschBase* tile, const float rgb[3]) {
    if (!tile) return;
    float keptColour[3];
    std::copy(tile->m_borderColor, tile->m_borderColor + 3, keptColour);
    const float keptWidth = tile->m_borderThickness;
    std::copy(rgb, rgb + 3, tile->m_borderColor);
    tile->m_borderThickness = 2.0f;
    CTileDrawRepeater outlines(true, false, m_bColorCodeEdges);
    tile->tessellate(kIdentity, outlines);
    std::copy(keptColour, keptColour + 3, tile->m_borderColor);
    tile->m_borderThickness = keptWidth;
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

void CMuseumScreens::pushViewTransform() {
    m_savedCmScale = view_cm_scale;
    computeViewMatrices();
    GLMatrix4 g;
    toGLMatrix(m_tileToView, g);
    glPushMatrix();
    glMultMatrixf(g);
    view_cm_scale *= m_viewToTile[0];
}

void CMuseumScreens::popViewTransform() {
    view_cm_scale = m_savedCmScale;
    glPopMatrix();
}

void CMuseumScreens::mapPointerTransform(float x, float y, float* outX, float* outY) const {
    const Matrix3x3& m = m_pointerTransform;
    const float px = m[0] * x + m[1] * y + m[2], py = m[3] * x + m[4] * y + m[5];
    *outX = px;
    *outY = py;
}

void CMuseumScreens::setPointerTransform(const Matrix3x3 m) { std::copy(m, m + 9, m_pointerTransform); }

void CMuseumScreens::rectFromCorners(CRectF& out) const {
    const float* r = m_viewRect;
    out.set(r[0], r[3], r[2], r[1]);
}

void CMuseumScreens::drawBigBangPlane(CHeeschBase* tile, CToolStack* drawing) {
    if (!tile || !m_animationTimer) return;
    const float* v = m_tileViewRect;
    tile->computeVisibleTiles(v[0], v[1], v[2], v[3], m_bWholeTilesOnly);
    float colors[8][3];
    const int n = m_manager->getCurrentTileColors(colors);
    const bool textured = m_manager->getUseArtTextures();
    buildTileDisplayList(tile);
    drawWithDataOverlay(tile, [&] {
        CBigBangPlaneAnimRepeater bang(drawing, n, colors, textured, artTextureNames, m_tileDisplayList,
                                       m_manager->getOutlineKeyTile(), m_bShowBigBangIsometries);
        bang.setAnimationStep(m_animationTimer->getValue(), true, true, false, m_bShowBigBangIsometries);
        tile->tessellate(kIdentity, bang);
    });
    glColor3f(0, 0, 0);
}

void CMuseumScreens::drawStillPlane(CHeeschBase* tile, CToolStack* drawing) {
    if (!tile) return;
    float colors[8][3];
    const int n = m_manager->getCurrentTileColors(colors);
    buildTileDisplayList(tile);
    CTileArtRepeater art(nullptr, drawing, n, colors, n > 0 ? m_tileDisplayList : 0,
                         m_manager->getOutlineKeyTile());
    tile->tessellate(kIdentity, art);
    CTileDrawRepeater outlines;
    tile->tessellate(kIdentity, outlines);
    glColor3f(0, 0, 0);
}

void CMuseumScreens::drawPencilTracePlane(CHeeschBase* tile) {
    if (!tile) return;
    drawWithDataOverlay(tile, [&] {
        // With one copy only, the partner edges grow with the traced ones:
        // no neighbouring copy draws them.
        CPencilTraceAnimRepeater trace(true, false, m_bShowIsometryRulers, m_bColorCodeEdges, m_bShowOneTile);
        tile->tessellate(kIdentity, trace);
        if (m_bShowHands) {
            CPencilTraceAnimRepeater pencils(false, true, false, false, false);
            tile->tessellate(kIdentity, pencils);
        }
    });
    glColor3f(0, 0, 0);
}

void CMuseumScreens::drawTileTitle(CHeeschBase* tile, const float rect[4]) {
    if (!tile || !m_bShowTitle) return;
    char title[256];
    tile->getTitle(title, sizeof title);
    if (!title[0]) return;
    glColor3f(0, 0, 0);
    drawCenteredString(title, (rect[0] + rect[2]) / 2, rect[1] + view_cm_scale, 8, true);
}

void CMuseumScreens::placeWidgets(const WidgetPlace places[], int count) {
    const float u = view_cm_scale;
    const float ox = m_origin_x, oy = m_origin_y, R = m_bounds[2], B = m_bounds[3];
    for (int i = 0; i < m_numButtons && i < count; i++) {
        CMyButton* b = mp_paneButtons[i];
        const WidgetPlace& p = places[i];
        b->setPaneOrigin(ox, oy);
        b->setOrigin((p.fromFarX ? R : ox) + p.x * u, (p.fromFarY ? B : oy) + p.y * u);
        b->setWidthHeigth(p.w * u, p.h * u);
    }
}

void CMuseumScreens::drawButtonCount(int button, int count, float drop) {
    CMyButton* b = getButton(button);
    if (!b || count <= 0) return;
    float x = 0, y = 0;
    b->getOrigin(&x, &y);
    glColor3f(0, 0, 0);
    // At the button's right end, clear of its word, which starts at its left.
    drawIntRightAligned(count, x + b->getWidth() - view_cm_scale / 8, y + b->getHeight() - drop, 0);
}

// ---- textured planes ---------------------------------------------------------------

void CMuseumScreens::drawArtTexturePlane(CHeeschBase* tile, CToolStack* drawing) {
    if (!tile) return;
    float colors[8][3];
    const int n = m_manager->getCurrentTileColors(colors);
    buildTileDisplayList(tile);
    unsigned int names[kArtTextureCount];
    useArtTextures(names);
    CTileArtTextureRepeater plane(drawing, n, colors, names, m_tileDisplayList,
                                  m_manager->getOutlineKeyTile());
    tile->tessellate(kIdentity, plane);
    glColor3f(0, 0, 0);
}

void CMuseumScreens::drawTexturedTessellationPlane(CHeeschBase* tile, CToolStack* drawing,
                                                   Matrix3x3* moveMatrix) {
    drawTessellationPlane(tile, drawing, true, moveMatrix);
}

void CMuseumScreens::drawTranslationLattice(CHeeschBase* tile) {
    if (!tile) return;
    TilePoint A, B;
    tile->getTranslationVectors(A.h, A.v, B.h, B.v);
    drawLatticeGrid(tile->m_masterTile.edges[0][0], A, B, 3, 3);
    float r[4];
    if (!tile->getRectangularRepeat(r)) return;
    tile->getLatticeCellBounds(r);
    drawRectLoop(r[0], r[1], r[2], r[3]);
}
