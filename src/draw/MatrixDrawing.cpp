/*
 * Shows matrices as text in grids whose cells scale with view_cm_scale. Both functions paint in
 * layers, the white box first, then the pink block, the black frame and the numbers, because later
 * drawing covers earlier.
 */
#include "draw/MatrixDrawing.h"

#include <GL/glew.h>

#include <cstdio>

#include "base/ViewMapping.h"
#include "draw/DrawShapes.h"
#include "draw/TextHelpers.h"
#include "geometry/MatrixAndGeomUtilities.h"

void drawMatrix3x3(const float m[9], float x, float y, bool withDescription, bool withInverseLabel,
                   int precision) {
    const float u = view_cm_scale;
    // A negative precision would make printf fall back to six decimals; the upper bound also
    // limits cells to 5.5 u.
    if (precision < 0) precision = 0;
    if (precision > 9) precision = 9;
    // Up to two decimals fit in 2 u; each further one adds half a u, so precision 4 gives 3 u.
    const float cw = precision > 2 ? 2 * u + (precision - 2) * 0.5f * u : 2 * u;
    const float ch = u;
    const float white[3] = {1, 1, 1};
    const float black[3] = {0, 0, 0};
    drawFilledRect(x, y, x + 3 * cw, y + 3 * ch, white);
    if (withInverseLabel) {
        glColor3f(0, 0, 0);
        drawString18("Inv", x, y);
    }
    glColor3f(1, 0.8f, 1);
    drawRectQuad(x, y, x + 2 * cw, y + 2 * ch);
    glColor3f(0, 0, 0);
    drawRectLoop(x, y, x + 3 * cw, y + 3 * ch);
    char text[64];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            std::snprintf(text, sizeof text, "%5.*f", precision, snapUnitValue(m[3 * i + j]));
            drawString18(text, x + (j + 0.2f) * cw, y + (i + 0.7f) * ch);
        }
    if (withDescription) {
        drawFilledRect(x, y + 3 * ch, x + 4 * cw, y + 4 * ch, white);
        char label[100];
        describeIsometry(m, label);
        glColor3f(0, 0, 0);
        drawString18(label, x + 0.01f * cw, y + 3.6f * ch);
        drawRectOutline(x, y + 3 * ch, x + 4 * cw, y + 4 * ch, black);
    }
}

void drawMatrix4x4(const float g[16], float x, float y) {
    const float u = view_cm_scale;
    // Three decimals are fixed here, so the width equals drawMatrix3x3's at precision 3.
    const float cw = 2.5f * u;
    const float ch = u;
    glColor3f(1, 1, 1);
    drawRectQuad(x, y, x + 4 * cw, y + 4 * ch);
    glColor3f(1, 0.8f, 1);
    drawRectQuad(x, y, x + 3 * cw, y + 3 * ch);
    glColor3f(0, 0, 0);
    drawRectLoop(x, y, x + 4 * cw, y + 4 * ch);
    char text[64];
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            // Row i holds g[4 * i] onwards, so an OpenGL translation, g[12] to g[14], appears in
            // the bottom row, outside the pink.
            std::snprintf(text, sizeof text, "%5.3f", snapUnitValue(g[4 * i + j]));
            drawString18(text, x + (j + 0.1f) * cw, y + (i + 0.7f) * ch);
        }
}
