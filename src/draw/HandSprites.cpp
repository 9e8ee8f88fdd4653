/*
 * Keeps two borrowed drawing pointers and passes hot point, box and draw requests on to them,
 * testing for null at each call. setHandSprites replaces both pointers together and frees nothing.
 */
#include "draw/HandSprites.h"

#include <GL/glew.h>

#include "draw/CDrawnShape.h"

namespace {

CDrawnShape* lent_sliding_hand = nullptr;
CDrawnShape* lent_pincher = nullptr;

void hotPointOf(const CDrawnShape* d, TilePoint& out) {
    out = TilePoint{0, 1};
    if (d) {
        float p[2];
        d->getHotPoint(p);
        out = TilePoint{p[0], p[1]};
    }
}

}  // namespace

void setHandSprites(CDrawnShape* slidingHand, CDrawnShape* pincher) {
    lent_sliding_hand = slidingHand;
    lent_pincher = pincher;
}

void getSlidingHandHotPoint(TilePoint& out) { hotPointOf(lent_sliding_hand, out); }

void drawSlidingHand() {
    if (lent_sliding_hand) lent_sliding_hand->draw(false);
}

bool getSlidingHandBox(float box[4]) {
    if (!lent_sliding_hand) return false;
    lent_sliding_hand->getShapeBox(box);
    return true;
}

void getPincherHotPoint(TilePoint& out) { hotPointOf(lent_pincher, out); }

void drawPincher() {
    if (lent_pincher) lent_pincher->draw(false);
}

void drawPincherAt(float x, float y) {
    if (!lent_pincher) return;
    TilePoint h;
    getPincherHotPoint(h);
    glPushMatrix();
    // Shifts the drawing by target minus hot point: a hot point of (2, 3) and a target of (10, 10)
    // give a shift of (8, 7).
    glTranslatef(x - h.h, y - h.v, 0);
    drawPincher();
    glPopMatrix();
}
