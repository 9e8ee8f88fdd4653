// The front end between the free design screen and `main_tool_stack`: undo
// and redo of paint tools, the tools' phase animations, the drawing of the
// paint layer, the picture pasted from the clipboard, and grouping.
#pragma once

#include <cstdint>

class CDrawTool;

// The tool a press made and the drag is shaping, or null.
extern CDrawTool* tool_being_created;
// The selection rectangle kept after its release, or null.
extern CDrawTool* kept_selection;

// undoTool / redoTool of the main tool stack, animated.
bool undoPaintTool();
bool redoPaintTool();
// Frees every tool of the main tool stack.
void clearPaintTools();
// The main tool stack (the current tile for clipping, no mirror copies),
// the tool being created, then the kept selection or, in the select mode,
// the selected tool's handles.
void drawPaintTools();
// The selected tool's handles, in the select mode (views that draw the
// tools elsewhere, such as the tessellation, draw the handles once here).
void drawPaintToolHandles();
bool startToolAnimations();
void stopToolAnimations();
bool tickToolAnimations();
// A picture from the clipboard at (0, 1), pushed with a paint step.  False
// when the clipboard holds no picture or the stack is full.
bool pasteBitmapTool();
// A white picture of width x height BGRA pixels (copied) at (x, y), pushed
// without an undo step, as an imported tile's art is.  A picture of exactly
// 256 x 256 pixels is drawn at twice its pixel size.  False when the stack
// is full or there are no pixels.
bool addBitmapToolFromPixels(float x, float y, int width, int height, const uint8_t* pixels);
// Grouping and ungrouping of the main tool stack.  Both change the number of
// tools, so the undo order is rebuilt from the two histories afterwards.
bool groupPaintTools();
bool ungroupPaintTool();
