// The front end between the free design screen and `main_tool_stack`: a
// press in a drawing mode makes a tool of the mode's kind, the drag shapes
// it and the release pushes it with a paint step on the undo order; presses
// in the select mode edit the stack's tools.  Also undo and redo of paint
// tools, the colour and width of the selected tool, the tools' phase
// animations, the drawing of the paint layer, pixels between the screen,
// the clipboard and picture tools, and grouping.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/DesignPaneSettings.h"

class CDrawTool;

// The tool a press made and the drag is shaping, or null.
extern CDrawTool* tool_being_created;
// A press in a drawing mode is being dragged.
extern bool creating_tool;
// The selection rectangle kept after its release, or null.
extern CDrawTool* kept_selection;
// The outline colour of closed shapes.  (The colour a Shift pick in the
// colour palette gives, `fill_color`, is the tools pane's setting.)
extern float outline_color[3];

// The picture the paint bucket floods: the unit square at 512 pixels per
// unit (four bytes a pixel, blue-green-red-alpha, row 0 at world y 1) with
// the key tile's outline and the art, the background marked apart from
// every drawn colour (captureFillBoundaryImage makes it); empty when none
// could be captured.
extern std::vector<uint8_t> fill_source_image;

// Sets `tool_mode` unless mode is 0, 3, 6, 20 or outside 1..22 (the tools
// pane sets those itself); answers whether it was set.
bool setToolMode(int mode);

// A new tool of the mode's kind at (x, y) in rgb, its width truncated to
// whole pixels; null for a mode that makes nothing (and for the paint
// bucket with Shift and Ctrl, which sets the tile's fill colours instead).
// The paint bucket captures the tile's outline and the art as drawn now and
// fills the region under (x, y) that they bound.
CDrawTool* createToolForMode(float x, float y, int mode, const float rgb[3], float width,
                             bool shift, bool ctrl);

// A press (state 0) or release (state 1) of the left button in a drawing
// mode: the press makes `tool_being_created` (a tool still being made is
// dropped first, as is the kept selection); the release pushes it with a
// paint step, or keeps a selection rectangle aside; a paint bucket that
// filled nothing is dropped without a step.  modifiers: Shift 1, Ctrl 2.
// Other buttons do nothing.  Always true.
bool toolCreationMouse(int button, int state, float x, float y, int modifiers);
// Shapes the tool being created.  Always true.
bool toolCreationDrag(float x, float y);
// The select mode: presses and releases go to the stack's tool editing;
// answers whether the stack took the press.
bool toolEditMouse(int button, int state, float x, float y, int modifiers);
bool toolEditDrag(float x, float y);

// In the select mode, the selected tool takes `paint_color` / `line_width`
// in what shows of it (a filled shape's fill, a group's members:
// CDrawTool::setShownColour, setShownLineWidth) as one tool change step; a
// tool that has them already, or cannot show them (a picture), takes no
// step and the design stays unmodified.  False when no tool is selected.
bool applyColorToSelectedTool();
bool applyLineWidthToSelectedTool();

// undoTool / redoTool of the main tool stack, animated.
bool undoPaintTool();
bool redoPaintTool();
// The selected tool's change begun last (by a grab or a new colour or
// width), when it changed the tool, recorded as a tool change step of the
// undo order; false when nothing changed.
bool recordToolChange();
// The selected tool removed (undone: Redo gives it back), and the fills
// that lay above it poured again over the art without it, within that
// step.  The changes kept by place go, and their steps with them (the
// tools above it move down a place).  False when nothing is selected.
bool removeSelectedPaintTool();
// A tool change step of the undo order taken back / given again.
bool undoToolChange();
bool redoToolChange();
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

// The window pixels a kept selection covers for a screen grab: its box one
// pixel in from the dashed border on every side, clipped to the window.
// False when nothing is left (a box under 2 pixels, or outside the window).
struct PixelRect;
bool selectionGrabRect(const CDrawTool& selection, int windowWidth, int windowHeight,
                       PixelRect* out);
// Puts the back-buffer pixels inside the kept selection on the clipboard;
// false (nothing on the clipboard) when there is no selection, the box is
// too small or the read fails.
bool grabScreenRect();
// Grouping and ungrouping of the main tool stack.  Both change the number of
// tools, so the undo order is rebuilt from the two histories afterwards.
bool groupPaintTools();
bool ungroupPaintTool();
