#include "draw/NFoldFigure.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// The blade's outer edge bulges ahead of its inner edge: the inner radius
// grows as t squared, the outer one along this cubic (which reaches 0.96 at
// t = 1; the last step is pinned to the tip).
const double kBladeCubic = 7.05973551697184476;
const double kBladeQuadratic = 6.737109183398509;
const double kBladeLinear = 0.6409814138329537;
// Where a blade's two sides stand between the radii (0 at r0, 1 at r1) at
// step k of `steps`: the hub side rises as a square, the tip side bulges.
double hubSide(int k, int steps) {
    const double t = (double)k / steps;
    return k == steps ? 1.0 : t * t;
}
double tipSide(int k, int steps) {
    const double t = (double)k / steps;
    return k == steps ? 1.0 : t * ((kBladeCubic - kBladeQuadratic * t) * t + kBladeLinear);
}

}  // namespace

float nFoldFigureReach(float r0, float r1, int steps) {
    double reach = std::max(std::fabs(r0), std::fabs(r1));
    for (int k = 0; k <= steps && steps >= 1; k++) {
        reach = std::max(reach, std::fabs(r0 + (r1 - r0) * hubSide(k, steps)));
        if (k >= 1) reach = std::max(reach, std::fabs(r0 + (r1 - r0) * tipSide(k, steps)));
    }
    return (float)reach;
}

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
            const double angle = (base + k * s) * toRadians;
            const double r = r0 + (r1 - r0) * hubSide(k, steps);
            glVertex2d(cx + r * std::cos(angle), cy + r * std::sin(angle));
            if (k < steps) {
                const double angle1 = (base + (k + 1) * s) * toRadians;
                const double q = r0 + (r1 - r0) * tipSide(k + 1, steps);
                glVertex2d(cx + q * std::cos(angle1), cy + q * std::sin(angle1));
            }
        }
        glEnd();
    }
    glColor3f(0, 0, 0);
}
