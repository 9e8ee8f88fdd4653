/*
 * Gives the design settings their starting values: paint editing with red of width 1, white fill,
 * and the key tile alone.
 */
#include "ui/DesignPaneSettings.h"

#include "draw/DrawSettings.h"

int tool_mode = 1;
float paint_color[3] = {1, 0, 0};
float line_width = 1.0f;
float fill_color[3] = {1, 1, 1};

bool show_tessellation = false;
bool show_poly_grid = true;
bool show_isomagic_chopsticks = false;
bool show_isomagic_rulers = false;
bool& show_isometry_ribbons = showMoveSymbols;
bool show_triangles = false;
bool tool_animations_on = false;
bool laser_animation_paused = false;
