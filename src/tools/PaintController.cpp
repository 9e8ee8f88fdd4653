/*
 * Passes the design screen's paint commands to main_tool_stack and keeps two tools outside it: the
 * one being dragged out and a selection kept after release. Pictures enter by one path: the
 * stack's limit is checked, the tool is built, and only a tool that holds pixels is pushed; any
 * other is deleted here. A push marks the art texture stale.
 */
#include "tools/PaintController.h"

#include "app/CUndoStack.h"
#include "app/DesignScreenState.h"
#include "tools/CToolStack.h"
#include "tools/bitmapTool.h"

CDrawTool* tool_being_created = nullptr;
CDrawTool* kept_selection = nullptr;

namespace {

// The pointer is cleared with the delete because drawPaintToolHandles draws whatever it points to.
void dropKeptSelection() {
    delete kept_selection;
    kept_selection = nullptr;
}

}  // namespace

bool undoPaintTool() { return main_tool_stack.undoTool(false); }

bool redoPaintTool() { return main_tool_stack.redoTool(false); }

void clearPaintTools() { main_tool_stack.clearTools(); }

void drawPaintTools() {
    main_tool_stack.drawTools(current_tile, false, 0, nullptr, nullptr);
    if (tool_being_created) tool_being_created->draw(false);
    drawPaintToolHandles();
}

void drawPaintToolHandles() {
    // A kept selection replaces the handles in every tool mode, so this test comes before the mode
    // test.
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
    // Dropped before the limit test, so even a paste that fails removes the kept selection.
    dropKeptSelection();
    if (main_tool_stack.getToolCount() >= CToolStack::kMaxTools) return false;
    static const float white[3] = {1, 1, 1};
    bitmapTool* tool = new bitmapTool(0, 1, white);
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
    if (main_tool_stack.getToolCount() >= CToolStack::kMaxTools) return false;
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
    // A refused grouping returns before the rebuild and leaves the undo order untouched.
    if (!main_tool_stack.groupAllTools()) return false;
    undo_order.rebuildFromStacks(current_tile, &main_tool_stack);
    return true;
}

bool ungroupPaintTool() {
    if (!main_tool_stack.ungroupLastTool()) return false;
    undo_order.rebuildFromStacks(current_tile, &main_tool_stack);
    return true;
}
