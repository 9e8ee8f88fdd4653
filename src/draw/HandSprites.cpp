#include "draw/HandSprites.h"

#include <GL/glew.h>

#include "draw/PaintToolCalls.h"

namespace {

CDrawTool* lent_sliding_hand = nullptr;
CDrawTool* lent_pincher = nullptr;

void hotPointOf(const CDrawTool* d, TilePoint& out) {
    out = TilePoint{0, 1};
    if (d) {
        float p[2];
        getPaintToolHotPoint(d, p);
        out = TilePoint{p[0], p[1]};
    }
}

}  // namespace

void setHandSprites(CDrawTool* slidingHand, CDrawTool* pincher) {
    lent_sliding_hand = slidingHand;
    lent_pincher = pincher;
}

void getSlidingHandHotPoint(TilePoint& out) { hotPointOf(lent_sliding_hand, out); }

void drawSlidingHand() {
    if (lent_sliding_hand) drawPaintTool(lent_sliding_hand);
}

void getPincherHotPoint(TilePoint& out) { hotPointOf(lent_pincher, out); }

void drawPincher() {
    if (lent_pincher) drawPaintTool(lent_pincher);
}

void drawPincherAt(float x, float y) {
    if (!lent_pincher) return;
    TilePoint h;
    getPincherHotPoint(h);
    glPushMatrix();
    glTranslatef(x - h.h, y - h.v, 0);
    drawPincher();
    glPopMatrix();
}
