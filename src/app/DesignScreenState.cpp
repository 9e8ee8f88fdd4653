/*
 * Defines the design screen's globals and works out whether the document has unsaved changes. That
 * answer combines two sources: a flag for changes that push no undo step, and the undo order's
 * push count compared with the count kept at the last clear.
 */
#include "app/DesignScreenState.h"

#include "app/CUndoStack.h"

CHeeschBase* current_tile = nullptr;

uint8_t grab_target = 0;
bool art_texture_stale = true;
int shown_copy_index = 0;

bool use_offscreen_zoom = true;
bool hide_paint_tools = false;
bool show_edit_markers = false;
bool two_color_pencil_trace = false;
bool colored_edges_tessellation = false;
bool show_associated_tiles = false;
bool label_points = false;
// A reference to the drawing's own switch, so the reset below clears it under both names.
bool& show_rendered_tile = showSplinePoints;
bool whole_tiles_only = false;
bool grab_screen_pending = false;

bool hue_cycling_on = false;
int demo_script_number = 1;

namespace {
bool modified_directly = false;
unsigned long pushes_when_clean = 0;
}  // namespace

void markDocumentModified() { modified_directly = true; }

// Both sources are settled together; clearing the flag alone would leave earlier pushes counting
// as changes.
void clearDocumentModified() {
    modified_directly = false;
    pushes_when_clean = undo_order.getPushCount();
}

bool documentHasUnsavedChanges() {
    // Cleared at 12 pushes, the document counts as changed once the count reads 13, even with the
    // flag unset.
    return modified_directly || undo_order.getPushCount() != pushes_when_clean;
}

// Leaves the unsaved-changes flag and the kept push count alone.
void resetDesignScreenSwitches() {
    tool_mode = 1;
    grab_target = 0;
    paint_color[0] = 1;
    paint_color[1] = 0;
    paint_color[2] = 0;
    line_width = 1.0f;
    show_tessellation = false;
    art_texture_stale = true;
    shown_copy_index = 0;
    use_offscreen_zoom = true;
    show_poly_grid = true;
    color_variants_enabled = true;
    color_variants_hsv = true;
    hide_paint_tools = show_edit_markers = two_color_pencil_trace = colored_edges_tessellation = false;
    show_triangles = show_associated_tiles = label_points = show_rendered_tile = false;
    show_isometry_ribbons = true;
    show_morph_algorithm = show_isomagic_chopsticks = show_isomagic_rulers = false;
    whole_tiles_only = grab_screen_pending = generic_test_flag = false;
    for (bool& f : test_flags) f = false;
    tool_animations_on = hue_cycling_on = laser_animation_paused = false;
    demo_script_number = 1;
}
