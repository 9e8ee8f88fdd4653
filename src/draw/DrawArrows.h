// Arrow heads, block arrows, highlighted lines, protractor sectors, fans
// and the ruler band of the edge explanations.  Points are TilePoint {h, v};
// u below is view_cm_scale, the world length of one centimetre on screen.
#pragma once

#include "geometry/TilePoint.h"

// Head at `tip` of a line coming from `from`: the corners are the vector
// from the tip towards `from`, scaled to `size` and turned by -25 and +25
// degrees.  GL_TRIANGLES when filled, else a line strip; current colour.
void drawArrowHead(const TilePoint& from, const TilePoint& tip, float size, bool filled);
// The small half head of a glide arrow: corners turned by +110 and +70
// degrees (side 1) or -110 and -70 (otherwise); current colour.
void drawGlideArrowHead(const TilePoint& from, const TilePoint& tip, float size, bool filled,
                        int side);
// Block arrow from tail to tip: the head starts at shaftFraction of the
// length, is widthFraction of the length wide, the shaft half as wide.
void drawBlockArrow(const TilePoint& tip, const TilePoint& tail, float shaftFraction,
                    float widthFraction, bool filled);
// A translucent green band of width 7 under a dashed black line of width 2.
void drawHighlightedLine(const TilePoint& a, const TilePoint& b);
// drawHighlightedLine with a filled arrow head of size u / 2 at b.
void drawHighlightedArrow(const TilePoint& a, const TilePoint& b);
// drawHighlightedLine on the line through a and b, extended by steps of
// b - a until just past the rectangle {x0, y0, x1, y1} on both sides;
// nothing for a step shorter than u / 4.
void drawExtendedHighlightedLine(const TilePoint& a, const TilePoint& b, const float rect[4]);
// The translation arrow of the isometry tools at fraction t of a-b.
void drawIsometryArrow(const TilePoint& a, const TilePoint& b, float t, bool flip);
// An arrow head moving from a to b and turning over on the way (its width
// follows cos(pi s)), with the ribbon it swept; black after.
void drawFlippingArrowHead(const TilePoint& a, const TilePoint& b, float headLength, bool filled,
                           float t);
// Outline of the turn from `start` about `centre` by `degrees`, one point
// per 15 degrees (at most 36), with arrow heads at both ends.
void drawTurnSector(const TilePoint& centre, const TilePoint& start, int degrees, const float rgb[3]);
// The same sector as a protractor: filled when mode is 1, tick marks when
// mode is not 0.  Returns abs(degrees).
int drawAngleSector(const TilePoint& centre, const TilePoint& start, int degrees,
                    const float outline[3], const float fill[4], int mode);
// Fan and outline of the ellipse through p about c (semi-axes |p - c| along
// p - c and 0.6 |p - c| across), n segments (at most 36).
void drawEllipseFan(const TilePoint& c, const TilePoint& p, int n, const float outline[3],
                    const float fill[4]);
// The same with a circle through p.
void drawCircleFan(const TilePoint& c, const TilePoint& p, int n, const float outline[3],
                   const float fill[4]);
// A ruler band of width w along a-b, overhanging by o at both ends, shifted
// by s across, with ticks every u / 2.  normalise keeps the band on the
// same side whichever way a and b are given; direction 1 starts the ticks
// at b; centre puts the band across the line's middle.
void drawRulerBand(const TilePoint& a, const TilePoint& b, float w, float o, float s,
                   const float outline[3], const float fill[4], bool normalise, int direction,
                   bool centre);
