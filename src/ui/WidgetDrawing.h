// Small drawings shared by the widgets: the hue bar of the colour controls
// and the grey rectangle that stands for a control with nothing to show.
// World coordinates; both leave the current colour black.
#pragma once

// A horizontal bar from (x, y) of the given size, cut into `segments`
// equal strips; strip i shows the hue i / segments + offset wrapped into
// [0, 1), at full saturation and value.  Fewer than one segment draws
// nothing.
void drawHueBar(float x, float y, float width, float height, int segments, float offset);
// A filled rectangle from (x, y) of the given size in grey 0.8.
void drawGreyFilledRect(float x, float y, float width, float height);
// The colour of a hue at full saturation and value (hue wrapped into [0, 1)).
void fullHueColour(float hue, float rgb[3]);
// A regular n-gon of radius r about (cx, cy), its first corner at
// startDegrees (90 points down on the screen, 270 up); filled in `fill`
// when fill is not null, then outlined in `outline` when that is not null.
void drawWidgetPolygon(float cx, float cy, float r, int n, float startDegrees, const float fill[3],
                       const float outline[3]);
