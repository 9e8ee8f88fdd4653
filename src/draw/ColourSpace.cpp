/*
 * Converts colours between red, green, blue bytes and hue, saturation, value floats, and shifts
 * them in the second form. A shift wraps the hue, clamps saturation and value, and converts back
 * to bytes. The entry point for float colours first rounds its channels to bytes, and the hue
 * spread applies it to copies of colour 0. No state is kept between calls.
 */
#include "draw/ColourSpace.h"

#include <cmath>

namespace {

const float kByteToFloat = 1.0f / 255.0f;

unsigned char channelByte(float c) {
    // Truncated; clamped first so that no out-of-range float becomes an int.
    const float scaled = clampColourFloat(c * 255.0f, 0.0f, 255.0f);
    return (unsigned char)(int)scaled;
}

// Rounds to nearest, so that a float made as byte / 255 returns to that byte; 0.5 gives 128 here
// but 127 in channelByte.
unsigned char roundedByte(float c) {
    return (unsigned char)(int)(clampColourFloat(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

float wrapUnitHue(float h) {
    if (!std::isfinite(h)) return 0.0f;
    if (h >= 0.0f && h < 1.0f) return h;
    float w = h - std::floor(h);
    // Beyond 2^24 a float has no fraction left, and a tiny negative value
    // rounds up to 1: both land on 0.
    if (!(w >= 0.0f && w < 1.0f)) w = 0.0f;
    return w;
}

float clampColourFloat(float v, float lo, float hi) {
    if (!(v > lo)) return lo;  // not a number too
    if (v > hi) return hi;
    return v;
}

void rgbToHsv(const unsigned char rgb[3], float hsv[3]) {
    const int R = rgb[0], G = rgb[1], B = rgb[2];
    const float r = R * kByteToFloat, g = G * kByteToFloat, b = B * kByteToFloat;
    int mx = R, mn = R;
    float fmax = r, fmin = r;
    if (G > mx) { mx = G; fmax = g; }
    if (B > mx) { mx = B; fmax = b; }
    if (G < mn) { mn = G; fmin = g; }
    if (B < mn) { mn = B; fmin = b; }
    float h = 0.0f, s = 0.0f;
    if (mx != 0) {
        s = (fmax - fmin) / fmax;
        if (mx != mn) {
            const float f = 1.0f / ((fmax - fmin) * 6.0f);
            if (R == mx)
                h = (g - b) * f;
            else if (G == mx)
                h = (b - r) * f + 1.0f / 3.0f;
            else
                h = (r - g) * f + 2.0f / 3.0f;
            // Red largest with blue above green comes out negative: bytes 255, 0, 128 give about
            // -0.084, stored as 0.916.
            if (h < 0.0f) h += 1.0f;
            if (h >= 1.0f) h -= 1.0f;
        }
    }
    hsv[0] = h;
    hsv[1] = s;
    hsv[2] = fmax;
}

void hsvToRgb(const float hsv[3], unsigned char rgb[3]) {
    const float s = clampColourFloat(hsv[1], 0.0f, 1.0f);
    const float v = std::isfinite(hsv[2]) ? hsv[2] : 0.0f;
    const int s255 = (int)(s * 255.0f + 0.5f);
    float r, g, b;
    if (s255 == 0) {
        r = g = b = v;
    } else {
        float h = hsv[0];
        // A hue of 1 or more becomes 0 instead of wrapping, so 1.25 has to be wrapped beforehand,
        // as shiftedHsvToRgb does; negative hues are wrapped by the next line.
        if (h >= 1.0f || !std::isfinite(h)) h = 0.0f;
        h = wrapUnitHue(h);
        const float h6 = h * 6.0f;
        // Sector and fraction within it: hue 0.25 with s and v at 1 gives i = 1, f = 0.5, q = 0.5,
        // hence bytes 127, 255, 0.
        const int i = (int)h6;
        const float f = h6 - (float)i;
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        switch (i) {
            case 0: r = v; g = t; b = p; break;
            case 1: r = q; g = v; b = p; break;
            case 2: r = p; g = v; b = t; break;
            case 3: r = p; g = q; b = v; break;
            case 4: r = t; g = p; b = v; break;
            default: r = v; g = p; b = q; break;
        }
    }
    rgb[0] = channelByte(r);
    rgb[1] = channelByte(g);
    rgb[2] = channelByte(b);
}

void shiftedHsvToRgb(const float hsv[3], float dh, float ds, float dv, unsigned char rgb[3]) {
    const float shifted[3] = {wrapUnitHue(hsv[0] + dh), clampColourFloat(hsv[1] + ds, 0.0f, 1.0f),
                              clampColourFloat(hsv[2] + dv, 0.0f, 1.0f)};
    hsvToRgb(shifted, rgb);
}

void shiftColorHSV(float rgb[3], float dh, float ds, float dv) {
    unsigned char bytes[3] = {roundedByte(rgb[0]), roundedByte(rgb[1]), roundedByte(rgb[2])};
    float hsv[3];
    rgbToHsv(bytes, hsv);
    shiftedHsvToRgb(hsv, dh, ds, dv, bytes);
    for (int c = 0; c < 3; c++) rgb[c] = bytes[c] / 255.0f;
}

void spreadHues(float colours[][3], int n) {
    if (!colours || n < 2) return;
    const float step = 1.0f / (float)n;
    // Each colour is shifted from colour 0, not from its neighbour, so byte rounding does not
    // build up; n = 4 shifts by 0.25, 0.5 and 0.75.
    for (int i = 1; i < n; i++) {
        for (int c = 0; c < 3; c++) colours[i][c] = colours[0][c];
        shiftColorHSV(colours[i], (float)i * step, 0.0f, 0.0f);
    }
}
