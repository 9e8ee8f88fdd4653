// The state of the free design screen (screen mode 0): its tile, its display
// switches and settings, which the numbered commands change and the design
// screen's drawing reads.  All plain globals, as the rest of the shell.
// The switches that lower layers read are declared with them (the drawing's
// in draw/DrawSettings.h, the panes' in ui/DesignPaneSettings.h, the
// developer flags in base/DeveloperFlags.h) and come with this header.
//
// It also keeps whether the document has unsaved changes, so that leaving
// the program can ask before work is lost.
#pragma once

#include <cstdint>

#include "base/DeveloperFlags.h"
#include "draw/DrawSettings.h"
#include "ui/DesignPaneSettings.h"

class CHeeschBase;

// The tile of the design screen; owned, replaced tiles are deleted.
extern CHeeschBase* current_tile;

// What the current left press grabbed: 0 nothing, 1 a paint tool or the
// tile, 2 the tools pane, 3 the animation pane, 4 a tile point being dragged.
extern uint8_t grab_target;
enum { kGrabNothing = 0, kGrabToolOrTile = 1, kGrabToolsPane = 2, kGrabAnimationPane = 3,
       kGrabTilePoint = 4 };

// The paint art must be captured into the art textures before it is next used.
extern bool art_texture_stale;
// Index of the tile copy the design screen shows (reset with every new tile).
extern int shown_copy_index;

extern bool use_offscreen_zoom;
extern bool hide_paint_tools;
extern bool show_edit_markers;
extern bool two_color_pencil_trace;
extern bool colored_edges_tessellation;
extern bool show_associated_tiles;
extern bool label_points;
// Command 401: the drawing's markers show every point of the spline display
// copy.  The same switch as the tessellation drawing's showSplinePoints.
extern bool& show_rendered_tile;
extern bool whole_tiles_only;
extern bool grab_screen_pending;

extern bool hue_cycling_on;
// The demonstration script that command 520 starts (1..9).
extern int demo_script_number;

// ---- unsaved changes -------------------------------------------------------
//
// The document counts as changed when something was pushed on the undo order
// (every tile edit and every paint step is) or when a change was marked
// directly (undo, redo and edits that push no step) since the last time it
// was cleared.  A new tile, an opened file and a saved file clear it.

// Marks a change that pushes no step on the undo order.
void markDocumentModified();
// The document now matches what is on disk (or is a fresh default design).
void clearDocumentModified();
bool documentHasUnsavedChanges();

// Puts every switch above, and those of the included headers, back to its
// initial value (tests); `fill_color`, showRotationFigure and mirrorHands
// keep theirs.  Does not touch `current_tile`.
void resetDesignScreenSwitches();
