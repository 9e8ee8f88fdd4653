#include "app/DesignScreen.h"

#include <GL/glew.h>
#include <GL/freeglut.h>
#include <GL/glx.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/AppMain.h"
#include "app/CUndoStack.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreenState.h"
#include "app/GrowthOrderNumbering.h"
#include "app/LaserAnimationCommands.h"
#include "app/TileAnimationCommands.h"
#include "base/FullScreenFlag.h"
#include "base/ViewMapping.h"
#include "draw/ArtTextures.h"
#include "draw/CHeeschOverlay.h"
#include "draw/CTransformColorMaps.h"
#include "draw/CTileArtRepeater.h"
#include "draw/EdgeExplanations.h"
#include "draw/EnclosingCircle.h"
#include "draw/FrameCapture.h"
#include "draw/PencilTrace.h"
#include "draw/PointPartners.h"
#include "draw/SymmetrySymbols.h"
#include "draw/TessellationDrawing.h"
#include "draw/TileFill.h"
#include "draw/TileLabels.h"
#include "draw/TileMarkers.h"
#include "draw/TileMoveDrawing.h"
#include "draw/TileOutline.h"
#include "draw/TileWipes.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "base/CRectF.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "tools/PaintBucketTool.h"
#include "app/PaintController.h"
#include "ui/CAnimationPane.h"
#include "ui/CFileMenu.h"
#include "ui/CToolsPane.h"
#include "ui/PaneTable.h"

namespace {

// The tile takes at most six fill colours.
constexpr int kMaxFillColours = 6;

// The art drawn as vectors in every visible copy, for a zoomed view that
// does not use the captured art: the paint layer, the copies' outlines,
// then the paint layer of the key tile and its handles.
void drawTessellationDirect(CHeeschBase* tile, const CRectF& drawingRect) {
    if (tile->m_growthShown == -1.0f)
        tile->computeVisibleTiles(drawingRect.left, drawingRect.top, drawingRect.right,
                                  drawingRect.bottom, false);
    Matrix3x3 identity;
    setIdentity(identity);
    if (!hide_paint_tools && !tile->isEditReplayRunning()) {
        CTileArtRepeater art(nullptr, &main_tool_stack, 0, nullptr, 0, false);
        art.setSkipRaster(false);
        tile->tessellate(identity, art);
    }
    CTileDrawRepeater outlines;
    tile->tessellate(identity, outlines);
    if (!hide_paint_tools) drawPaintTools();
}

// The zoomed view draws the art from its capture rather than as vectors.
bool zoomedFromCapture() { return view_zoom != 1.0f && use_offscreen_zoom; }

// The captured art of each tile colour (texture 0 where no variant was
// made), as the copies and the wiped-in key tile show it.
void shownArtTextures(unsigned int textures[kArtTextureCount]) {
    for (int k = 0; k < kArtTextureCount; k++) textures[k] = artTextureOrFirst(artTextureNames, k);
}

// The circular wipe runs: from its lead-in to its end.
bool isWipeRunning(CHeeschBase* tile) { return wipeLeadIn(tile) > 0 || wipeProgress(tile) > 0; }

bool isRotationOrFlipShown(const CHeeschBase* tile) {
    // The edit stack's undo animation of a turn or a flip of a tile with a
    // glide axis shows the motion by turning the drawing (kinds 6 and 7);
    // the key tile itself stays put until the animation ends.
    return tile->m_artTransformKind == 6 || tile->m_artTransformKind == 7;
}

void drawTessellationView(CHeeschBase* tile, const CRectF& view, const CRectF& drawingRect,
                          bool editMarkers) {
    const float shown = tile->m_growthShown;
    // 1. The copies that meet the drawing rectangle get their numbers.  While
    //    a turn is shown, the drawing turns under a square that covers the
    //    rotated view.
    if (shown == -1.0f) {
        if (tile->m_artTransformKind == 6)
            tile->computeVisibleTiles(drawingRect.left, drawingRect.left, drawingRect.right,
                                      drawingRect.right, whole_tiles_only);
        else
            tile->computeVisibleTiles(drawingRect.left, drawingRect.top, drawingRect.right,
                                      drawingRect.bottom, whole_tiles_only);
    }
    // 2. The grid of vertex polygons under the tessellation, in the edge
    //    colours; dashed while the tessellation grows, fades or is traced.
    const bool fading = tile->isFading();
    const bool animating = fading || tile->m_bGrowing || tile->m_bPencilTrace;
    if (fading || show_poly_grid) {
        const bool renumber = whole_tiles_only && shown == -1.0f;
        if (renumber)
            tile->computeVisibleTiles(view.left, view.top, view.right, view.bottom, false);
        drawTessellationPolyGridFromPictures(tile, -1.0f, true, animating,
                                             fading ? tile->m_fadeValue : 1.0f);
        if (renumber)
            tile->computeVisibleTiles(drawingRect.left, drawingRect.top, drawingRect.right,
                                      drawingRect.bottom, true);
    }
    // 3. The copies, their outlines and, in the tile-editing modes, the key
    //    tile's edges and point markers.  Each copy shows the art texture of
    //    its colour (texture 0 where no variant was made).  While the edit
    //    history replays, the copies give way to their symmetry symbols
    //    (drawDesignScreen draws them).
    //    With coloured edges (a demonstration script's switch) every copy
    //    shows only its edges, each in its edge colour.
    if (!tile->isEditReplayRunning()) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        unsigned int textures[kArtTextureCount];
        shownArtTextures(textures);
        if (tile->m_bPencilTrace)
            drawTessellationPencilTrace(tile, shown, editMarkers, show_isomagic_rulers,
                                        two_color_pencil_trace);
        else if (colored_edges_tessellation)
            drawTessellationColoredEdges(tile, shown);
        else if (show_triangles)
            drawTessellation(tile, true, true, shown, textures, color_variants_enabled,
                             editMarkers, 0);
        else
            drawTessellationFromPictures(tile, shown, textures, color_variants_enabled,
                                         editMarkers);
    }
    glDisable(GL_LINE_SMOOTH);
    if (show_morph_algorithm && tile->m_bMorphing) drawMorphTarget(tile, true, true);
    // The second tool stack over every copy.
    for (int i = 0; i < overlay_tool_stack.getToolCount(); i++)
        drawToolInAllCopies(tile, shown, overlay_tool_stack.getTool(i));
    if (!hide_paint_tools) drawPaintToolHandles();
}

// The single tile while its pencil trace runs: the grid, then the trace
// (in two passes, edges and then hands, with the point markers between them
// in the tile-editing modes).
void drawSingleTilePencilTrace(CHeeschBase* tile) {
    glColor3f(0, 0, 0);
    if (show_poly_grid) drawTessellationPolyGrid(tile, -1.0f, true, false, 1.0f);
    PencilTraceOptions o;
    o.edgeColours = isTileEditToolMode(tool_mode) || show_edit_markers;
    o.onPartner = true;
    if (two_color_pencil_trace) {
        drawPencilTraceTwoColor(tile, tile->m_borderThickness, tile->m_borderColor, o);
        return;
    }
    o.drawHand = false;
    drawPencilTrace(tile, tile->m_borderThickness, tile->m_borderColor, o);
    if (isTileEditToolMode(tool_mode)) drawPointMarkers(tile->m_masterTile, tile, hit_tolerance);
    o.measure = false;
    o.drawEdges = false;
    o.drawHand = true;
    drawPencilTrace(tile, tile->m_borderThickness, tile->m_borderColor, o);
}

void drawSingleTileView(CHeeschBase* tile, const CTileGeometry& copy0) {
    glColor3f(0, 0, 0);
    // The paint tools as vectors, under the outline and the markers.
    if (!tile->isEditReplayRunning()) {
        glEnable(GL_LINE_SMOOTH);
        if (zoomedFromCapture()) {
            drawTextureQuad(0, 0, 1, 1, 0, artTextureNames, false);
        } else if (!hide_paint_tools) {
            drawPaintTools();
            art_texture_stale = true;
        }
        glColor3f(0, 0, 0);
    }
    // The unit square the art lives in, while tile points are added or deleted.
    if (tool_mode == kSharpPointToolMode || tool_mode == kDeletePointToolMode)
        drawDashedOutline();
    const bool editing = isTileEditToolMode(tool_mode);
    const bool wipe = isWipeRunning(tile);
    // The key tile's own outline, unless the edit markers below draw its
    // edges, the pencil trace draws it, or the circular wipe reveals it.
    if (tile->m_bPencilTrace) {
        drawSingleTilePencilTrace(tile);
    } else if (!editing && !wipe) {
        glEnable(GL_LINE_SMOOTH);
        drawTileOutline(tile->getBorderThickness(), false, tile->m_borderColor, tile, false);
        overlay_tool_stack.drawTools(tile, false, 0, nullptr, nullptr);
    }
    glDisable(GL_LINE_SMOOTH);
    if (show_associated_tiles) {
        drawCopyOutlines(tile);
        drawCopyNumbers(tile, 0);
        drawLatticeVectors(tile, 2, false);
    }
    if (show_morph_algorithm && tile->m_bMorphing) drawMorphTarget(tile, true, true);
    if (editing) {
        if (show_rendered_tile) {
            drawPointMarkers(tile->m_displayTile, tile, hit_tolerance);
        } else if (!tile->m_bPencilTrace) {
            drawColoredEdges(tile->m_displayTile, tile);
            drawPointMarkers(copy0, tile, hit_tolerance);
        }
        // The key tile's symmetry: turn centres, glide axes, translations.
        drawSymmetrySymbols(tile);
    }
}

void drawPointLabels(CHeeschBase* tile, const CTileGeometry& copy0) {
    if (!label_points) return;
    if (!show_associated_tiles) {
        drawVertexCoordinates(copy0);
        return;
    }
    static CTileGeometry copy;  // large: kept out of the stack
    for (int c = 0; c < tile->m_numTilesNeeded && c < kMaxTileCopies; c++) {
        tile->getCopyTile(copy, c);
        drawVertexCoordinates(copy);
    }
}

// The hands at a point and its partner point: at the point the edit
// history moves while it replays, and at the point being dragged.
void drawIsomagicHands(CHeeschBase* tile) {
    if (!show_isomagic_chopsticks && !show_isomagic_rulers) return;
    const bool edit = isTileEditToolMode(tool_mode);
    const float size = 0.6f * view_cm_scale;
    int edge, point;
    if ((undo_order.isReplaying() || tile->isEditReplayRunning()) && tile->isEditStackAnimating() &&
        tile->getSelectedPoint(edge, point))
        drawPointPartners(tile, edge, point, size, true, edit, show_isomagic_chopsticks,
                          show_isomagic_rulers);
    if (grab_target == kGrabTilePoint && tile->m_selectedEdge >= 0)
        drawPointPartners(tile, tile->m_selectedEdge, tile->m_selectedPoint, size, true, edit,
                          show_isomagic_chopsticks, show_isomagic_rulers);
}

// The overlay shows the tile it was made for: one left over from a
// replaced tile is closed unseen.
void drawHeeschOverlayOf(CHeeschBase* tile) {
    if (!heesch_overlay) return;
    if (heesch_overlay->tile() != tile) {
        closeHeeschOverlay();
        return;
    }
    heesch_overlay->draw();
}

}  // namespace

bool isTileEditToolMode(int mode) {
    return mode == kSharpPointToolMode || mode == kCurvedPointToolMode ||
           mode == kDeletePointToolMode;
}

bool isAnyReplayRunning(bool includeMorph) {
    if (undo_order.isReplaying()) return true;
    if (!current_tile) return false;
    if (current_tile->isEditReplayRunning()) return true;
    return includeMorph && current_tile->m_bMorphing;
}

// ---- panes -------------------------------------------------------------------------

namespace {

// The view mapping the panes were laid out for: a zoom or a new window
// size moves their world rectangle.
float pane_layout_key[4] = {0, 0, 0, 0};

void layoutPanesForView() {
    const float key[4] = {pixels_per_unit_x, pixels_per_unit_y, pixel_origin_x, pixel_origin_y};
    if (std::equal(key, key + 4, pane_layout_key)) return;
    std::copy(key, key + 4, pane_layout_key);
    tools_pane->layoutPane(window_width, window_height);
    animation_pane->layoutPane(window_width, window_height);
}

}  // namespace

CFileMenu& designFileMenu() {
    static CFileMenu menu(kDesignFileMenuEntries, kDesignFileMenuEntryCount);
    return menu;
}

void makeDesignPanes() {
    if (!tools_pane) tools_pane = new CToolsPane(window_width, window_height, 0);
    if (!animation_pane) animation_pane = new CAnimationPane(window_width, window_height, 2);
    layoutPanesForView();
}

void drawDesignScreenPanes(bool tessellate) {
    CHeeschBase* tile = current_tile;
    if (!tile) return;
    makeDesignPanes();
    if (screen_mode != kDesignScreenMode) return;
    // The single tile leaves room for both; over the tessellation and the
    // laser's sheet each opens while the pointer is over it.  While the
    // copies are numbered the tools pane stays open: a click aimed at its
    // "End Numbering" would otherwise land on a copy behind the closed pane.
    if (!tessellate && !tile->m_laserAnimation) {
        tools_pane->slidePane(true);
        animation_pane->slidePane(true);
    } else {
        tools_pane->slidePane(tools_pane->isMouseOver() || tools_pane->hasOpenPalette() ||
                              isNumberingCopies());
        animation_pane->slidePane(animation_pane->isMouseOver());
    }
    glDisable(GL_TEXTURE_2D);
    tools_pane->drawSlidingPane(tile);
    animation_pane->drawSlidingPane(tile);
    // The File menu at the top, right of the tools pane's column; over
    // everything while it is open.  The full screen shows the picture only.
    if (!full_screen_on) {
        const float u = view_cm_scale;
        CFileMenu& menu = designFileMenu();
        menu.place(tools_pane->m_origin_x + tools_pane->m_width + u / 4, view_top + u / 8, 2.5f * u);
        menu.draw();
    }
    glColor3f(0, 0, 0);
}

bool designScreenHover(float wx, float wy) {
    if (tools_pane && tools_pane->hasOpenPalette()) tools_pane->hoverOpenPalette(wx, wy);
    const bool laser = current_tile && current_tile->m_laserAnimation;
    if (!tools_pane || (!show_tessellation && !laser)) return false;
    bool changed = false;
    for (CSlidingPane* pane : {static_cast<CSlidingPane*>(tools_pane), static_cast<CSlidingPane*>(animation_pane)}) {
        if (!pane) continue;
        const bool was = pane->isMouseOver();
        if (pane->trackHover(wx, wy) != was) changed = true;
    }
    if (changed) postRedisplay();
    return changed;
}

bool designPanesSliding() {
    return (tools_pane && tools_pane->isPaneSliding()) ||
           (animation_pane && animation_pane->isPaneSliding());
}

// ---- drawing ---------------------------------------------------------------------

void drawDesignScreen(bool tessellate, const CRectF& view, const CRectF& drawingRect) {
    CHeeschBase* tile = current_tile;
    if (!tile) return;
    if (tile->m_bGeometryChanged) tile->updateTile();
    // While the laser cuts, its frame is all the screen shows.
    if (drawLaserAnimationFrame(view)) return;

    // The art is captured before anything else is drawn: the capture draws
    // it alone into the back buffer.  The tessellation then starts afresh.
    // The circular wipe shows the key tile with its captured art too.
    if (grab_screen_pending ||
        (art_texture_stale && (tessellate || zoomedFromCapture() || isWipeRunning(tile))))
        captureArtTexture();
    if (tessellate) glClear(GL_COLOR_BUFFER_BIT);

    // The record of copy 0 carries the markers and labels of the key tile.
    static CTileGeometry copy0;  // large: kept out of the stack
    tile->getCopyTile(copy0, 0);
    glDisable(GL_LINE_SMOOTH);
    if (show_triangles && !tessellate) fillTileWireframe(tile->m_displayTile);

    glColor3f(0, 0, 0);
    drawTileTypeName(view.left + (view.right - view.left) / 100,
                     view.top + (view.bottom - view.top) / 50, tile);
    glEnable(GL_LINE_SMOOTH);

    // While the edit stack animates the undo of a turn or a flip, the whole
    // drawing turns by the animation's angle about its axis.
    const bool turned = isRotationOrFlipShown(tile);
    if (turned) {
        const TilePoint c = tile->m_artRotationCentre;
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glTranslatef(c.h, c.v, 0);
        glRotatef((float)tile->m_artRotationDegrees, tile->m_artRotationAxis[0],
                  tile->m_artRotationAxis[1], tile->m_artRotationAxis[2]);
        glTranslatef(-c.h, -c.v, 0);
        // Mirror-symmetric art is made for the tile's mirror lines where
        // they are; a turn moves them.
        if (tile->m_artTransformKind == 6 && tile->getUseMirrorForTexture() &&
            tile->getNumberMirrors() > 0)
            art_texture_stale = true;
    }

    const bool editMarkers = isTileEditToolMode(tool_mode) || show_edit_markers;
    if (tessellate && view_zoom != 1.0f && !use_offscreen_zoom)
        drawTessellationDirect(tile, drawingRect);
    else if (tessellate)
        drawTessellationView(tile, view, drawingRect, editMarkers);
    else
        drawSingleTileView(tile, copy0);
    if (tessellate) drawCopyOrderNumbers(tile);
    // While the edit history replays, every copy shows its symmetry.
    if (tile->isEditReplayRunning()) drawTessellationSymmetrySymbols(tile, tile->m_growthShown);
    if (m_bShowEnclosingCircle) {
        float radius = 0;
        drawEnclosingCircle(tile, radius);
    }

    drawIsomagicHands(tile);
    drawPointLabels(tile, copy0);
    if (tile->m_bExplainLabels) animateEdgeRelations(tile, tile->m_explainProgress, true);
    if (turned) {
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
    glDisable(GL_LINE_SMOOTH);
    if (wipeProgress(tile) > 0 && !tessellate) {
        unsigned int textures[kArtTextureCount];
        shownArtTextures(textures);
        drawCircularWipe(tile, view.left, view.top, view.right, view.bottom, wipeProgress(tile),
                         textures);
    }
    drawHeeschOverlayOf(tile);
    glColor3f(0, 0, 0);
    drawTileTitle(tile, view.left, view.top, view.right, view.bottom, true);
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

// ---- art capture -------------------------------------------------------------------

void setZoomForCapture(bool restore) {
    static float savedZoom = 1.0f;
    if (!restore) {
        savedZoom = view_zoom;
        view_zoom = 1.0f;
    } else {
        view_zoom = savedZoom;
    }
    reshapeCallback(window_width, window_height);
}

void captureArtTexture() {
    CHeeschBase* tile = current_tile;
    if (!tile) return;
    glClear(GL_COLOR_BUFFER_BIT);
    const bool zoomed = view_zoom != 1.0f;
    if (zoomed) setZoomForCapture(false);
    // The art alone, at 512 pixels per unit: no handles, no selection.
    glEnable(GL_LINE_SMOOTH);
    if (!hide_paint_tools) {
        main_tool_stack.drawTools(tile, false, 0, nullptr, nullptr);
        if (tool_being_created) tool_being_created->draw(false);
    }
    glDisable(GL_LINE_SMOOTH);
    glColor3f(0, 0, 0);
    glFinish();
    // Mirror-symmetric art makes its variants at its last capture.
    const bool mirrored = tile->getNumberMirrors() > 0 && tile->getUseMirrorForTexture();
    captureArtTextures(tile, false, !mirrored);
    art_texture_stale = false;
    if (mirrored) {
        if (tile->m_artTransformKind == 6)
            mirrorArtTextureRotated(tile);
        else
            mirrorArtTexture(tile);
    }
    // A screen grab asked for reads the art while it is in the back buffer,
    // once.
    if (grab_screen_pending) {
        grabScreenRect();
        grab_screen_pending = false;
    }
    if (zoomed) setZoomForCapture(true);
}

namespace {

// The unit square filled in `background`, the art over it when withArt and
// the key tile's outline in black, read back from the back buffer at 512
// pixels per unit (row 0 at world y 1).  Without smoothing: a pixel is
// either drawn or background, and a one-pixel line stays closed to the fill.
std::vector<uint8_t> readFillBoundary(CHeeschBase* tile, bool withArt, int toolsBelow,
                                      const float background[3]) {
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3fv(background);
    glRectf(0, 0, 1, 1);
    if (withArt && toolsBelow >= 0)
        main_tool_stack.drawToolsBelow(toolsBelow, false, nullptr);
    else if (withArt)
        main_tool_stack.drawTools(tile, false, 0, nullptr, nullptr);
    static const float black[3] = {0, 0, 0};
    drawTileOutline(2, false, black, tile, false);
    glFinish();
    int x = 0, y = 0;
    worldToPixel(0, 1, &x, &y);
    return readBufferPixels(PixelRect{x, y, kFillPictureSide, kFillPictureSide}, GL_BACK);
}

}  // namespace

void captureFillBoundaryImage(bool withArt, int toolsBelow) {
    fill_source_image.clear();
    CHeeschBase* tile = current_tile;
    // Without a window nothing is drawn, so there is nothing to read.
    if (!tile || !glXGetCurrentContext()) return;
    const bool zoomed = view_zoom != 1.0f;
    if (zoomed) setZoomForCapture(false);
    const GLboolean smooth = glIsEnabled(GL_LINE_SMOOTH);
    glDisable(GL_LINE_SMOOTH);
    // Drawn on red and again on blue: what reads the same on both is drawn,
    // the rest is background, kept apart from every paint colour (a red
    // background alone would swallow the red art and a red fill).
    static const float red[3] = {1, 0, 0}, blue[3] = {0, 0, 1};
    const std::vector<uint8_t> onRed = readFillBoundary(tile, withArt, toolsBelow, red);
    const std::vector<uint8_t> onBlue = readFillBoundary(tile, withArt, toolsBelow, blue);
    const size_t pixels = (size_t)kFillPictureSide * kFillPictureSide;
    if (onRed.size() == pixels * 4 && onBlue.size() == pixels * 4) {
        fill_source_image.resize(pixels * 4);
        markFillBackground(onRed.data(), onBlue.data(), fill_source_image.data(), pixels);
    }
    // The next frame is drawn afresh; the art textures are untouched.
    glClear(GL_COLOR_BUFFER_BIT);
    if (smooth) glEnable(GL_LINE_SMOOTH);
    glColor3f(0, 0, 0);
    if (zoomed) setZoomForCapture(true);
}

void setTileFillColors(const float rgb[3], CHeeschBase* tile) {
    if (!tile) return;
    float colours[kMaxFillColours][3];
    int n = tile->m_numberColors;
    if (n < 1) n = 1;
    if (n > kMaxFillColours) n = kMaxFillColours;
    std::copy(rgb, rgb + 3, colours[0]);
    for (int i = 1; i < n; i++) colorVariants.getVariantColor(i, rgb, colours[i]);
    tile->setFillColors(colours, n);
}

void clearArtAndHistory(CHeeschBase* tile) {
    undo_order.clearUndoStack();
    main_tool_stack.clearTools();
    if (tile) tile->clearEditStack();
    art_texture_stale = true;
}

// ---- mouse -------------------------------------------------------------------------

namespace {

bool isTileDragged(const CHeeschBase* tile) {
    return tile && (tile->m_bPointDrag || tile->m_bDraggingTile);
}

// Tool mode 22: the paint colour becomes the colour of the drawn pixel under
// the pointer.  The back buffer holds nothing defined after a swap, so the
// frame is drawn into it first (and not shown); GLUT rows count from the
// top, OpenGL's from the bottom.
void pickPaintColour(int x, int y) {
    if (!glXGetCurrentContext()) return;  // nothing drawn to read
    if (x < 0 || y < 0 || x >= window_width || y >= window_height) return;
    glClear(GL_COLOR_BUFFER_BIT);
    const CRectF view(view_left, view_top, view_right, view_bottom);
    drawDesignScreen(show_tessellation, view, view);
    drawDesignScreenPanes(show_tessellation);
    glFinish();
    unsigned char bgra[4] = {0, 0, 0, 0};
    glReadBuffer(GL_BACK);
    glReadPixels(x, window_height - 1 - y, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, bgra);
    paint_color[0] = bgra[2] / 255.0f;
    paint_color[1] = bgra[1] / 255.0f;
    paint_color[2] = bgra[0] / 255.0f;
}

void pressOnTile(float wx, float wy, int modifiers) {
    CHeeschBase* tile = current_tile;
    const bool shift = (modifiers & GLUT_ACTIVE_SHIFT) != 0;
    const bool ctrl = (modifiers & GLUT_ACTIVE_CTRL) != 0;
    const bool pointModes = tool_mode == kSharpPointToolMode || tool_mode == kCurvedPointToolMode;
    const bool replaying = isAnyReplayRunning(true);
    const bool creating = tool_mode >= kFirstCreateToolMode && tool_mode <= kLastCreateToolMode;
    if (!replaying && tile && (tool_mode == kDeletePointToolMode || (pointModes && ctrl))) {
        // Deletes the point under the pointer; nothing is grabbed.
        tile->tileMouseDown(wx, wy, 0, 2, &grab_target, true);
    } else if (!replaying && tile && pointModes) {
        if (shift) tile->tileMouseTogglePoint(wx, wy, 0, 2, &grab_target);
        // An edge click inserts a smooth point in the curved-point mode and,
        // with Shift, in the sharp-point mode; otherwise a corner point.
        const bool smooth = (tool_mode == kCurvedPointToolMode) != shift;
        tile->tileMouseDown(wx, wy, 0, smooth ? 3 : 1, &grab_target, true);
    } else if (!isAnyReplayRunning(false) && creating) {
        grab_target = toolCreationMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, wx, wy, modifiers)
                          ? kGrabToolOrTile
                          : kGrabNothing;
    } else if (!replaying && tool_mode == kPaintEditToolMode) {
        if (toolEditMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, wx, wy, modifiers)) grab_target = kGrabToolOrTile;
    } else if (tool_mode == kColourPickToolMode) {
        grab_target = kGrabNothing;
    } else if (tool_mode == kNumberCopiesToolMode) {
        numberCopyAt(tile, wx, wy);
        grab_target = kGrabNothing;
    }
}

// A press over a pane open more than 0.6 belongs to it, taken or not.
bool pressOnPane(CSlidingPane* pane, int button, float wx, float wy, uint8_t grab) {
    if (!pane || pane->getOpenFraction() <= 0.6f || !pane->trackHover(wx, wy)) return false;
    if (pane->mouseEvent(button, GLUT_DOWN, wx, wy)) grab_target = grab;
    return true;
}

}  // namespace

bool handleDesignScreenClick(int button, int state, int x, int y, float wx, float wy,
                             int modifiers) {
    if (button != GLUT_LEFT_BUTTON) return false;
    if (state == GLUT_DOWN) {
        // The Heesch overlay takes the presses on its panel while it is
        // shown; its close box closes it once its own handler has returned.
        if (heesch_overlay) {
            bool close = false;
            if (heesch_overlay->mouseDown(wx, wy, modifiers, &close)) {
                if (close) processCommand(413);
                return true;
            }
        }
        if (!full_screen_on && designFileMenu().pressTitle(wx, wy)) {
            postRedisplay();
            return true;
        }
        // The press's modifiers stay for its release, which has none.
        pane_event_modifiers = modifiers;
        // A picker of the tools pane left open by a click takes the next
        // press wherever it lands: it picks a cell or only closes.
        if (tools_pane && tools_pane->hasOpenPalette()) {
            if (tools_pane->mouseEvent(button, GLUT_DOWN, wx, wy)) grab_target = kGrabToolsPane;
            postRedisplay();
            return true;
        }
        if (pressOnPane(tools_pane, button, wx, wy, kGrabToolsPane) ||
            pressOnPane(animation_pane, button, wx, wy, kGrabAnimationPane)) {
            postRedisplay();
            return true;
        }
        if (tool_mode == kColourPickToolMode) pickPaintColour(x, y);
        pressOnTile(wx, wy, modifiers);
        postRedisplay();
        return true;
    }
    // Release.
    if (designFileMenu().release(wx, wy)) {
        postRedisplay();
        return true;
    }
    if (grab_target != kGrabNothing) {
        const bool creating = tool_mode >= kFirstCreateToolMode && tool_mode <= kLastCreateToolMode;
        if (grab_target == kGrabToolsPane || grab_target == kGrabAnimationPane) {
            CSlidingPane* pane = grab_target == kGrabToolsPane ? static_cast<CSlidingPane*>(tools_pane)
                                                               : static_cast<CSlidingPane*>(animation_pane);
            grab_target = kGrabNothing;
            if (pane) pane->mouseEvent(button, GLUT_UP, wx, wy);
        } else if (creating && !isTileDragged(current_tile)) {
            art_texture_stale = true;
            toolCreationMouse(button, GLUT_UP, wx, wy, 0);
            grab_target = kGrabNothing;
        } else if (tool_mode == kDeletePointToolMode && !isTileDragged(current_tile)) {
            grab_target = kGrabNothing;
        } else if (tool_mode == kPaintEditToolMode && !isTileDragged(current_tile)) {
            art_texture_stale = true;
            // The release ends the press whatever the tool answers: a grab
            // left behind would hold back Ctrl+Z.
            toolEditMouse(button, GLUT_UP, wx, wy, 0);
            grab_target = kGrabNothing;
        } else {
            // The end of a tile drag: the edit becomes one task on the tile's
            // edit stack (and one tile step on the undo order).
            art_texture_stale = true;
            grab_target = kGrabNothing;
            if (current_tile) current_tile->tileMouseUp(wx, wy, 0);
        }
    }
    postRedisplay();
    return true;
}

bool designScreenDrag(float wx, float wy) {
    if (designFileMenu().drag(wx, wy)) return true;
    switch (grab_target) {
        case kGrabNothing:
            return false;
        case kGrabToolsPane:
            return tools_pane && tools_pane->mouseMotion(wx, wy);
        case kGrabAnimationPane:
            return animation_pane && animation_pane->mouseMotion(wx, wy);
        default:
            break;
    }
    // Shaping or editing a paint tool changes the art the copies show.
    if (tool_mode >= kFirstCreateToolMode && tool_mode <= kLastCreateToolMode) {
        toolCreationDrag(wx, wy);
        art_texture_stale = true;
        return true;
    }
    if (tool_mode == kPaintEditToolMode && !isTileDragged(current_tile)) {
        toolEditDrag(wx, wy);
        art_texture_stale = true;
        return true;
    }
    return current_tile && current_tile->tileMouseDrag(wx, wy, 0);
}
