// The mapping between window pixels and world coordinates.
//
// The design view shows the unit square at 512 pixels per world unit in the
// middle of the window, scaled by the zoom; world y grows downward on the
// screen.  Pixel rows count upward from the bottom of the window (OpenGL).
#pragma once

extern int window_width, window_height;
extern int min_window_width, min_window_height;
extern float view_left, view_right, view_top, view_bottom;
extern float view_zoom, view_pan_x, view_pan_y;
extern float pixels_per_unit_x, pixels_per_unit_y, pixel_origin_x, pixel_origin_y;
// World units per centimetre of screen: the length unit of widget layout.
extern float view_cm_scale;
// Pick distance in world units of every hit test (4 pixels).
extern float hit_tolerance;

// Computes the view rectangle for a window of w x h pixels under the
// current zoom and pan, then the pixel mapping, `view_cm_scale` and
// `hit_tolerance`.  Touches no OpenGL state.
void computeViewForWindow(int w, int h);
void updateViewMapping();

void worldToPixel(float x, float y, int* px, int* py);
void pixelToWorld(int px, int py, float* x, float* y);
// A GLUT mouse position (rows counted from the top) to world coordinates.
void windowToWorld(int x, int y, float* wx, float* wy);
float pixelWidthToWorld(int n);
float pixelHeightToWorld(int n);
int worldWidthToPixels(float len);
int worldHeightToPixels(float len);
