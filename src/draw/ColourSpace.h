// Colour-space helpers: hue, saturation and value of byte colours, and the
// hue shifts that derive the tile colours of the copies from one another.
// All values are floats in [0, 1]; bytes are red, green, blue.
#pragma once

// Bytes red, green, blue to hue, saturation and value.  Greys and black get
// hue 0 and saturation 0 (black also value 0).
void rgbToHsv(const unsigned char rgb[3], float hsv[3]);

// The inverse of rgbToHsv.  Each channel byte is truncated, not rounded, so
// a round trip may come back one below.  Any input is safe: a hue outside
// [0, 1) is brought into it, saturation is clamped to [0, 1], channels to
// 0..255, and a value that is not a number gives 0.
void hsvToRgb(const float hsv[3], unsigned char rgb[3]);

// Shifts an RGB float colour in place by (dh, ds, dv): saturation and value
// clamped to [0, 1], the hue wrapped into [0, 1).
void shiftColorHSV(float rgb[3], float dh, float ds, float dv);

// The bytes of a hue, saturation and value shifted by (dh, ds, dv), with
// the same wrapping and clamping as shiftColorHSV.
void shiftedHsvToRgb(const float hsv[3], float dh, float ds, float dv, unsigned char rgb[3]);

// Colours 1..n-1 become colour 0 shifted in hue by i / n.
void spreadHues(float colours[][3], int n);

// A hue brought into [0, 1) by arithmetic (never by a loop, so a huge value
// costs no more than a small one); a value that is not finite gives 0.
float wrapUnitHue(float h);

// A float clamped to [lo, hi]; not a number gives lo.
float clampColourFloat(float v, float lo, float hi);
