#include "app/PaintController.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/AppMain.h"
#include "app/CUndoStack.h"
#include "app/DesignScreen.h"
#include "app/DesignScreenState.h"
#include "base/ViewMapping.h"
#include "draw/FrameCapture.h"
#include "platform/Clipboard.h"
#include "tools/CToolStack.h"
#include "tools/ClosedShapeTools.h"
#include "tools/FigureTools.h"
#include "tools/OvalTools.h"
#include "tools/PaintBucketTool.h"
#include "tools/PencilTools.h"
#include "tools/ShapeTools.h"
#include "tools/InteriorTracePoly.h"
#include "tools/TextTool.h"
#include "tools/ToolFactory.h"
#include "tools/bitmapTool.h"
#include "ui/CToolsPane.h"

CDrawTool* tool_being_created = nullptr;
bool creating_tool = false;
CDrawTool* kept_selection = nullptr;
float outline_color[3] = {0, 0, 0};
std::vector<uint8_t> fill_source_image;

namespace {

void dropKeptSelection() {
    delete kept_selection;
    kept_selection = nullptr;
}

void dropToolBeingCreated() {
    delete tool_being_created;
    tool_being_created = nullptr;
}

}  // namespace

bool setToolMode(int mode) {
    const unsigned m = (unsigned)mode;
    if (m == 0 || m == 3 || m == 6 || m == 20 || m > 22) return false;
    tool_mode = mode;
    return true;
}

CDrawTool* createToolForMode(float x, float y, int mode, const float rgb[3], float width,
                             bool shift, bool ctrl) {
    const float w = std::trunc(width);
    switch (mode) {
        case 5: return new lineTool(x, y, rgb, w, shift, ctrl);
        case 6: return new flatPolytool(x, y, rgb, w, false, false);
        case 7: return new wireRectTool(x, y, rgb, w, shift, ctrl);
        case 8: return new closedPolyStrokeFillTool(x, y, true, true, outline_color, rgb, w, shift, ctrl);
        case 9: return new OvalSpecialPolyTool(x, y, rgb, w, shift, ctrl, 36);
        case 10: return new filledCircleTool(x, y, rgb, w, shift, ctrl);
        case 11: return new pencilTool(x, y, rgb, w, false, false, true);
        case 12: {
            // Shift and Ctrl together colour the tile instead of the art.
            if (shift && ctrl) {
                if (current_tile) setTileFillColors(rgb, current_tile);
                return nullptr;
            }
            // The fill stops at whatever is drawn now: the picture is taken
            // afresh for every click (Ctrl's "capture anew" is what every
            // click does), since the art, the tile and the view may all have
            // changed since the last one.
            captureFillBoundaryImage(true);
            CDrawTool* bucket =
                new paintBucketTool(x, y, rgb, kFillPictureSide, kFillPictureSide,
                                    fill_source_image.empty() ? nullptr : fill_source_image.data());
            art_texture_stale = true;
            return bucket;
        }
        case 13: return new selectionRectTool(x, y, rgb, w, shift, ctrl);
        case 14: return new eyeBallTool(x, y, rgb, w, shift, ctrl);
        case 15: return new spiralTool(x, y, rgb, w, false, false);
        case 16: return new n2FoldTool(x, y, rgb, w, false, false);
        case 17: return new n3FoldTool(x, y, rgb, w, false, false);
        case 18: return new n4FoldTool(x, y, rgb, w, false, false);
        case 19: return new n6FoldTool(x, y, rgb, w, false, false);
        case 20:
            // With Shift, a line traced just inside the tile's outline.  It
            // follows the current tile's slot, so a tile replaced later is
            // never read.
            if (shift) return new InteriorTracePoly(x, y, rgb, w, shift, ctrl, -0.01f, &current_tile);
            return new TextTool(x, y, rgb, w, shift, ctrl, "Hello World", 0.004f);
        case 21: return new laserHotSpotTool(x, y, rgb, w, false, false);
        default: return new lineTool(x, y, rgb, w, false, false);
    }
}

bool toolCreationMouse(int button, int state, float x, float y, int modifiers) {
    if (button != GLUT_LEFT_BUTTON) return true;
    if (state == GLUT_DOWN) {
        dropKeptSelection();
        // A press that arrives while a tool is still being made (its release
        // was lost) replaces that tool.
        dropToolBeingCreated();
        creating_tool = true;
        const bool shift = (modifiers & GLUT_ACTIVE_SHIFT) != 0;
        const bool ctrl = (modifiers & GLUT_ACTIVE_CTRL) != 0;
        tool_being_created = createToolForMode(x, y, tool_mode, paint_color, line_width, shift, ctrl);
        return true;
    }
    creating_tool = false;
    CDrawTool* tool = tool_being_created;
    tool_being_created = nullptr;
    if (!tool) return true;
    if (tool->getType() == kSelectionRectToolType) {
        // Kept aside for a screen grab, never part of the art.
        kept_selection = tool;
        return true;
    }
    // A click on a region already of the paint colour (or with no picture to
    // flood) changes no pixel: no step that Ctrl+Z would seem to skip.
    if (tool->getType() == kPaintBucketToolType && static_cast<paintBucketTool*>(tool)->isEmpty()) {
        delete tool;
        return true;
    }
    if (main_tool_stack.isFull()) {
        delete tool;
        return true;
    }
    // The flat polyline's points are placed in the select mode next.
    if (tool->getType() == kPolyLineToolType && tool_mode == 6) selectToolModeInPane(1);
    main_tool_stack.pushTool(tool);
    undo_order.pushUndoKind(CUndoStack::kPaintStep);
    art_texture_stale = true;
    return true;
}

bool toolCreationDrag(float x, float y) {
    if (creating_tool && tool_being_created) tool_being_created->dragTo(x, y);
    return true;
}

bool toolEditMouse(int button, int state, float x, float y, int modifiers) {
    if (button != GLUT_LEFT_BUTTON) return false;
    const bool press = state == GLUT_DOWN;
    // A grab, from the press (which may itself change a polyline) to the
    // release, is one change of the tool.
    const int before = main_tool_stack.getSelectedIndex();
    if (press) main_tool_stack.beginToolChange(before);
    const bool used = main_tool_stack.toolStackMouseDown(x, y, press,
                                                         (modifiers & GLUT_ACTIVE_SHIFT) != 0,
                                                         (modifiers & GLUT_ACTIVE_CTRL) != 0);
    if (press && used && main_tool_stack.getSelectedIndex() != before)
        main_tool_stack.beginToolChange(main_tool_stack.getSelectedIndex());
    if (!press) recordToolChange();
    return used;
}

namespace {

// A paint-bucket fill poured over art that a change has moved, resized or
// recoloured, or that a removal took a tool from, flows again, as if poured
// now from its own point over the art under it as it stands: the changed
// tool's old place takes the fill where the fill surrounded it, and the
// fill leaves its new place.  Each fill from place `from` up that comes out
// otherwise is replaced within the change's step, so Undo gives back the
// fills as they were and Redo the fills as they flowed again.  Fills are
// poured again from the lowest up, each over those below.
void pourFillsAgainFrom(int from) {
    for (int i = std::max(from, 0); i < main_tool_stack.getToolCount(); i++) {
        if (main_tool_stack.getTool(i)->getType() != kPaintBucketToolType) continue;
        captureFillBoundaryImage(true, i);
        if (fill_source_image.empty()) return;  // nothing could be drawn
        pourFillAgain(main_tool_stack, i, fill_source_image.data(), current_tile);
    }
}

}  // namespace

bool removeSelectedPaintTool() {
    const int place = main_tool_stack.getSelectedIndex();
    if (!undo_order.removeSelectedTool(main_tool_stack)) return false;
    // The fills that lay above it, now a place lower.
    pourFillsAgainFrom(place);
    art_texture_stale = true;
    return true;
}

bool recordToolChange() {
    if (!main_tool_stack.endToolChange()) return false;
    const std::vector<int> places = main_tool_stack.changedToolPlaces();
    if (!places.empty()) pourFillsAgainFrom(places.back() + 1);
    undo_order.pushUndoKind(CUndoStack::kToolChangeStep);
    art_texture_stale = true;
    markDocumentModified();
    return true;
}

bool toolEditDrag(float x, float y) { return main_tool_stack.toolStackMouseDrag(x, y, false, false); }

namespace {

// In the select mode, gives the selected tool (in edit mode) a change.  A
// change that leaves the tool as it was (the colour or width it has
// already) takes no step and leaves the design unmodified.
template <typename Change>
bool changeSelectedTool(Change change) {
    if (tool_mode != kPaintEditToolMode) return false;
    CDrawTool* tool = main_tool_stack.getSelectedTool();
    if (!tool || !tool->isSelected()) return false;
    main_tool_stack.beginToolChange(main_tool_stack.getSelectedIndex());
    change(tool);
    recordToolChange();
    art_texture_stale = true;
    postRedisplay();
    return true;
}

}  // namespace

bool applyColorToSelectedTool() {
    // What shows of the tool takes the colour: a filled shape's fill, a
    // group's members; a picture takes none.
    return changeSelectedTool([](CDrawTool* t) { t->setShownColour(paint_color); });
}

bool applyLineWidthToSelectedTool() {
    return changeSelectedTool([](CDrawTool* t) { t->setShownLineWidth(line_width); });
}

bool selectionGrabRect(const CDrawTool& selection, int windowWidth, int windowHeight,
                       PixelRect* out) {
    CDrawTool& s = const_cast<CDrawTool&>(selection);
    int x = 0, y = 0;
    worldToPixel(s.getLeft(), s.getTop(), &x, &y);
    int width = std::abs(worldWidthToPixels(s.getWidth())) - 1;
    // Rows grow against world y: the length alone counts here.
    int height = (int)(std::fabs(pixels_per_unit_y) * s.getHeight() + 0.4999f);
    // Inside the dashed border.
    x += 1;
    y += 1;
    width -= 1;
    height -= 1;
    // Clipped to the window.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, windowWidth), y1 = std::min(y + height, windowHeight);
    if (x1 - x0 < 1 || y1 - y0 < 1) return false;
    out->x = x0;
    out->y = y0;
    out->width = x1 - x0;
    out->height = y1 - y0;
    return true;
}

bool grabScreenRect() {
    if (!kept_selection) return false;
    PixelRect rect;
    if (!selectionGrabRect(*kept_selection, window_width, window_height, &rect)) return false;
    const std::vector<uint8_t> pixels = readBufferPixels(rect, GL_BACK);
    if (pixels.empty()) return false;
    return putClipboardBitmap(rect.width, rect.height, pixels.data());
}

bool undoPaintTool() { return main_tool_stack.undoTool(false); }

bool redoPaintTool() { return main_tool_stack.redoTool(false); }

bool undoToolChange() { return main_tool_stack.undoToolChange(); }

bool redoToolChange() { return main_tool_stack.redoToolChange(); }

void clearPaintTools() { main_tool_stack.clearTools(); }

void drawPaintTools() {
    main_tool_stack.drawTools(current_tile, false, 0, nullptr, nullptr);
    if (tool_being_created) tool_being_created->draw(false);
    drawPaintToolHandles();
}

void drawPaintToolHandles() {
    if (kept_selection) {
        kept_selection->draw(false);
        return;
    }
    if (tool_mode != kPaintEditToolMode) return;
    CDrawTool* selected = main_tool_stack.getSelectedTool();
    if (selected && selected->isSelected()) selected->drawHandles();
}

bool startToolAnimations() { return main_tool_stack.startAnimations(); }

void stopToolAnimations() { main_tool_stack.stopAnimations(); }

bool tickToolAnimations() { return main_tool_stack.tickAnimations(); }

bool pasteBitmapTool() {
    dropKeptSelection();
    if (main_tool_stack.isFull()) return false;
    static const float white[3] = {1, 1, 1};
    bitmapTool* tool = new bitmapTool(0, 1, white);
    // Either way the picture, or nothing, is then edited in the select mode.
    selectToolModeInPane(kPaintEditToolMode);
    if (!tool->hasPixels()) {
        delete tool;
        return false;
    }
    main_tool_stack.pushTool(tool);
    undo_order.pushUndoKind(CUndoStack::kPaintStep);
    art_texture_stale = true;
    return true;
}

bool addBitmapToolFromPixels(float x, float y, int width, int height, const uint8_t* pixels) {
    if (main_tool_stack.isFull()) return false;
    static const float white[3] = {1, 1, 1};
    bitmapTool* tool = new bitmapTool(x, y, white, width, height, pixels);
    if (!tool->hasPixels()) {
        delete tool;
        return false;
    }
    if (width == 256 && height == 256) tool->setZoom(2.0f);
    main_tool_stack.pushTool(tool);
    art_texture_stale = true;
    return true;
}

bool groupPaintTools() {
    if (!main_tool_stack.groupAllTools()) return false;
    undo_order.rebuildFromStacks(current_tile, &main_tool_stack);
    return true;
}

bool ungroupPaintTool() {
    if (!main_tool_stack.ungroupLastTool()) return false;
    undo_order.rebuildFromStacks(current_tile, &main_tool_stack);
    return true;
}
