// The state of the free design screen (screen mode 0): its tile, its display
// switches and settings, which the numbered commands change and the design
// screen's drawing reads.  All plain globals, as the rest of the shell.
//
// It also keeps whether the document has unsaved changes, so that leaving
// the program can ask before work is lost.
#pragma once

#include <cstdint>

class CHeeschBase;

// The tile of the design screen; owned, replaced tiles are deleted.
extern CHeeschBase* current_tile;

// What a left press in the design area does (1 edit paint tools, 2/3 edit
// tile points, 4 delete tile points, 5..21 create a paint tool, 22 pick a colour).
extern int tool_mode;
enum {
    kPaintEditToolMode = 1,
    kSharpPointToolMode = 2,   // tile points; an edge click inserts a corner point
    kCurvedPointToolMode = 3,  // tile points; an edge click inserts a smooth point
    kDeletePointToolMode = 4,
    kFirstCreateToolMode = 5,
    kLastCreateToolMode = 21,
    kColourPickToolMode = 22
};
extern float paint_color[3];
extern float line_width;

// What the current left press grabbed: 0 nothing, 1 a paint tool or the
// tile, 2 the tools pane, 3 the animation pane, 4 a tile point being dragged.
extern uint8_t grab_target;
enum { kGrabNothing = 0, kGrabToolOrTile = 1, kGrabToolsPane = 2, kGrabAnimationPane = 3,
       kGrabTilePoint = 4 };

// The tessellation (true) or the key tile alone (false).
extern bool show_tessellation;
// The paint art must be captured into the art textures before it is next used.
extern bool art_texture_stale;
// Index of the tile copy the design screen shows (reset with every new tile).
extern int shown_copy_index;

extern bool use_offscreen_zoom;
extern bool show_poly_grid;
extern bool color_variants_enabled;
extern bool color_variants_hsv;
extern bool hide_paint_tools;
extern bool show_edit_markers;
extern bool two_color_pencil_trace;
extern bool colored_edges_tessellation;
extern bool show_triangles;
extern bool show_associated_tiles;
extern bool label_points;
// Command 401: the drawing's markers show every point of the spline display
// copy.  The same switch as the tessellation drawing's showSplinePoints.
extern bool& show_rendered_tile;
extern bool show_morph_algorithm;
extern bool show_isomagic_chopsticks;
extern bool show_isomagic_rulers;
extern bool whole_tiles_only;
extern bool grab_screen_pending;
// Command 417: the copy moving into place shows its isometry.  The same
// switch as the tessellation drawing's showMoveSymbols.
extern bool& show_isometry_ribbons;
extern bool generic_test_flag;
// The same switch under the name the tile model and the drawing code use.
extern bool& genericTestFlag;
// Developer flags 0..4 of the "Flag" menu entries.
const int kNumTestFlags = 5;
extern bool test_flags[kNumTestFlags];

extern bool tool_animations_on;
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

// Puts every switch above back to its initial value (tests).  Does not touch
// `current_tile`.
void resetDesignScreenSwitches();
