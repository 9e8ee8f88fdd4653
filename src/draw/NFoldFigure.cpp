#include "draw/NFoldFigure.h"

#include <GL/glew.h>

#include <cmath>
#include <vector>

namespace {
// The blade's outer edge bulges ahead of its inner edge: the inner radius
// grows as t squared, the outer one along this cubic (which reaches 0.96 at
// t = 1; the last step is pinned to the tip).
const double kBladeCubic = 7.05973551697184476;
const double kBladeQuadratic = 6.737109183398509;
const double kBladeLinear = 0.6409814138329537;
}  // namespace

void drawNFoldFigure(float cx, float cy, float r0, float r1, int steps, int folds,
                     const float colourA[3], const float colourB[3], int startDegrees,
                     int direction) {
    if (folds < 1 || steps < 1 || !colourA || !colourB) return;
    std::vector<float> colours((size_t)(steps + 1) * 3);
    for (int k = 0; k <= steps; k++)
        for (int i = 0; i < 3; i++)
            colours[(size_t)k * 3 + i] = colourA[i] + (colourB[i] - colourA[i]) * k / steps;
    double s = (360.0 / folds + 180.0 / folds) / steps;
    if (direction != 1) s = -s;
    const double toRadians = M_PI / 180.0;
    for (int j = 0; j < folds; j++) {
        const int base = startDegrees + j * 360 / folds;
        glBegin(GL_TRIANGLE_STRIP);
        for (int k = 0; k <= steps; k++) {
            glColor3fv(&colours[(size_t)k * 3]);
            const double t = (double)k / steps;
            const double a = k == steps ? 1.0 : t * t;
            const double angle = (base + k * s) * toRadians;
            const double r = r0 + (r1 - r0) * a;
            glVertex2d(cx + r * std::cos(angle), cy + r * std::sin(angle));
            if (k < steps) {
                const double t1 = (double)(k + 1) / steps;
                const double b =
                    k + 1 == steps ? 1.0
                                   : t1 * ((kBladeCubic - kBladeQuadratic * t1) * t1 + kBladeLinear);
                const double angle1 = (base + (k + 1) * s) * toRadians;
                const double q = r0 + (r1 - r0) * b;
                glVertex2d(cx + q * std::cos(angle1), cy + q * std::sin(angle1));
            }
        }
        glEnd();
    }
    glColor3f(0, 0, 0);
}
