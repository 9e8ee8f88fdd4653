/*
 * Keeps the view rectangle and the linear mapping between world units and pixels that is derived
 * from it. computeViewForWindow sets the rectangle from window size, zoom and pan, then
 * updateViewMapping derives scales and origins, which the conversions read. After a change to the
 * rectangle the mapping must be updated before converting.
 */
#include "base/ViewMapping.h"

int window_width = 1280, window_height = 730;
int min_window_width = 1024, min_window_height = 710;
float view_left = 0, view_right = 1, view_top = 0, view_bottom = 1;
float view_zoom = 1.0f, view_pan_x = 0, view_pan_y = 0;
float pixels_per_unit_x = 512, pixels_per_unit_y = -512, pixel_origin_x = 0, pixel_origin_y = 0;
float view_cm_scale = 0.01f;
float hit_tolerance = 0.02f;

void computeViewForWindow(int w, int h) {
    window_width = w;
    window_height = h;
    const int hx = (w - 512) / 2;
    const int hy = (h - 512) / 2;
    // For w = 1280, hx is 384, so the view runs from -0.75 to 1.75 and the unit square sits in the
    // middle.
    view_left = -hx / 512.0f;
    view_bottom = 1 + hy / 512.0f;
    view_right = view_left + w / 512.0f;
    view_top = view_bottom - h / 512.0f;
    if (view_zoom != 1.0f) {
        float c = (view_left + view_right) / 2;
        // Scaled about the centre: zoom 0.5 turns -0.75..1.75 into -0.125..1.125, so smaller
        // values magnify.
        view_left = c + (view_left - c) * view_zoom;
        view_right = c + (view_right - c) * view_zoom;
        c = (view_top + view_bottom) / 2;
        view_top = c + (view_top - c) * view_zoom;
        view_bottom = c + (view_bottom - c) * view_zoom;
    }
    if (view_zoom < 1.0f) {
        view_left += view_pan_x;
        view_right += view_pan_x;
        view_top += view_pan_y;
        view_bottom += view_pan_y;
    } else {
        view_pan_x = 0;
        view_pan_y = 0;
    }
    updateViewMapping();
    // Must follow updateViewMapping, which sets view_cm_scale; at 512 pixels per unit this gives 4
    // / 512 = 0.0078125.
    hit_tolerance = view_cm_scale * 0.1411111111111111f;
}

void updateViewMapping() {
    pixels_per_unit_x = window_width / (view_right - view_left);
    // Negative while view_top is less than view_bottom, which turns the downward world y into
    // upward rows.
    pixels_per_unit_y = window_height / (view_top - view_bottom);
    pixel_origin_x = window_width - view_right * pixels_per_unit_x;
    pixel_origin_y = window_height - view_top * pixels_per_unit_y;
    view_cm_scale = 28.346456692913385f / pixels_per_unit_x;
}

void worldToPixel(float x, float y, int* px, int* py) {
    *px = (int)(pixels_per_unit_x * x + pixel_origin_x);
    *py = (int)(pixels_per_unit_y * y + pixel_origin_y);
}

void pixelToWorld(int px, int py, float* x, float* y) {
    *x = (px - pixel_origin_x) / pixels_per_unit_x;
    *y = (py - pixel_origin_y) / pixels_per_unit_y;
}

void windowToWorld(int x, int y, float* wx, float* wy) { pixelToWorld(x, window_height - y, wx, wy); }

float pixelWidthToWorld(int n) { return n / pixels_per_unit_x; }
// Carries the sign of the y scale: a positive n gives a negative length in the usual view.
float pixelHeightToWorld(int n) { return n / pixels_per_unit_y; }
int worldWidthToPixels(float len) { return (int)(pixels_per_unit_x * len + 0.4999f); }
int worldHeightToPixels(float len) { return (int)(pixels_per_unit_y * len + 0.4999f); }
