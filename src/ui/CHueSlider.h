// The hue, saturation and value control of one colour variant (ids
// 301..305 for variants 1..5): a hue bar with the hue mark in its top
// third, and knobs for the saturation and value shifts in the rows below.
// Dragging changes the global colour variants' shifts and answers the id
// on every motion.  A variant beyond those in use shows a grey rectangle
// and takes no press.
//
#pragma once

#include "base/CRectF.h"
#include "ui/CMyButton.h"

class CHueSlider : public CMyButton {
public:
    enum { kDragNone = -1, kDragHue = 0, kDragSaturation = 1, kDragValue = 2 };

    CHueSlider(float x, float y, float w, float h, int id, const char* label, int segments);

    void drawButton() override;
    bool mouseDown(float x, float y, bool modifier1, bool modifier2) override;
    int mouseMotion(float x, float y) override;

    int getVariant() const { return m_variant; }
    int getDragMode() const { return m_dragMode; }
    // Whether the variant is one of those in use.
    bool isVariantInUse() const;
    // Hue, saturation and value shifts of the variant (0 when not in use).
    float hueShift() const;
    float saturationShift() const;
    float valueShift() const;
    // Recomputes the three knob rectangles from the shifts.
    void placeKnobs();
    float knobHalfWidth() const;

    float m_dragStartX = 0;
    int m_hueSegments;
    float m_savedShift = 0;
    int m_variant;
    int m_dragMode = kDragNone;
    float m_knobHalfWidth = 0;
    CRectF m_knobH, m_knobS, m_knobV;
};
