/*
 * Draws small widget shapes in immediate-mode OpenGL. The hue bar asks the hue conversion for one
 * colour per strip.
 */
#include "ui/WidgetDrawing.h"

#include <GL/gl.h>

#include <cmath>

#include "draw/DrawShapes.h"

void fullHueColour(float hue, float rgb[3]) {
    // Subtracting the floor wraps negatives too: -0.25 becomes 0.75.
    float h = hue - std::floor(hue);
    if (!(h >= 0.0f && h < 1.0f)) h = 0.0f;  // NaN, or a rounding up to 1
    const float h6 = h * 6.0f;
    // The sixth of the colour circle picks the channel that ramps: hue 0.25 gives h6 = 1.5, i = 1,
    // f = 0.5 and so (0.5, 1, 0).
    const int i = (int)h6;
    const float f = h6 - (float)i;
    const float q = 1.0f - f, t = f;
    switch (i) {
        case 0: rgb[0] = 1, rgb[1] = t, rgb[2] = 0; break;
        case 1: rgb[0] = q, rgb[1] = 1, rgb[2] = 0; break;
        case 2: rgb[0] = 0, rgb[1] = 1, rgb[2] = t; break;
        case 3: rgb[0] = 0, rgb[1] = q, rgb[2] = 1; break;
        case 4: rgb[0] = t, rgb[1] = 0, rgb[2] = 1; break;
        default: rgb[0] = 1, rgb[1] = 0, rgb[2] = q; break;
    }
}

void drawHueBar(float x, float y, float width, float height, int segments, float offset) {
    if (segments < 1) return;
    const float step = width / (float)segments;
    glBegin(GL_QUADS);
    for (int i = 0; i < segments; i++) {
        float rgb[3];
        fullHueColour((float)i / (float)segments + offset, rgb);
        glColor3fv(rgb);
        // Computed from i rather than summed up, so rounding does not build up along the bar.
        const float x0 = x + (float)i * step, x1 = x0 + step;
        glVertex2f(x0, y);
        glVertex2f(x1, y);
        glVertex2f(x1, y + height);
        glVertex2f(x0, y + height);
    }
    glEnd();
    glColor3f(0, 0, 0);
}

void drawGreyFilledRect(float x, float y, float width, float height) {
    const float grey[3] = {0.8f, 0.8f, 0.8f};
    drawFilledRect(x, y, x + width, y + height, grey);
}

void drawWidgetPolygon(float cx, float cy, float r, int n, float startDegrees, const float fill[3],
                       const float outline[3]) {
    if (n < 3) return;
    // The fill goes first so that the outline lies on top of it.
    for (int pass = 0; pass < 2; pass++) {
        const float* colour = pass == 0 ? fill : outline;
        if (!colour) continue;
        glColor3fv(colour);
        glBegin(pass == 0 ? GL_POLYGON : GL_LINE_LOOP);
        for (int i = 0; i < n; i++) {
            // 360.0 keeps the division in double; for n = 6 the corners stand 60 degrees apart.
            const double a = (startDegrees + 360.0 * i / n) * M_PI / 180.0;
            glVertex2f(cx + r * (float)std::cos(a), cy + r * (float)std::sin(a));
        }
        glEnd();
    }
    glColor3f(0, 0, 0);
}
