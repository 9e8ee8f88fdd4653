// Palette cells that show a tool as an icon rather than paint: the select
// arrow, the sharp and curved point modes of tile editing, the cut mode and
// the colour gauge.  They carry only the base fields.
#pragma once

#include "tools/CDrawTool.h"

class ArrowTool : public CDrawTool {
public:
    ArrowTool(float x, float y, const float rgb[3], float width, bool constrain, bool fromCentre);
    void drawShape() override;
    void drawIcon(float x, float y, float w, float h) override;
};

class TackTool : public CDrawTool {
public:
    TackTool(float x, float y, const float rgb[3], float width, bool constrain, bool fromCentre);
    void drawShape() override;
    void drawIcon(float x, float y, float w, float h) override;
    // Where the hand of the icon is drawn: the origin of a transform
    // translated here and scaled by 0.6 (the far x side when mirrored).
    static void handPlacement(float x, float y, float w, float h, bool mirrored, float out[2]);
};

class CurvedTackTool : public CDrawTool {
public:
    CurvedTackTool(float x, float y, const float rgb[3], float width, bool constrain,
                   bool fromCentre);
    void drawShape() override;
    void drawIcon(float x, float y, float w, float h) override;
};

// Always black with width 1, whatever it is given.
class ScissorsTool : public CDrawTool {
public:
    ScissorsTool(float x, float y, const float rgb[3], float width, bool constrain, bool fromCentre);
    void drawShape() override;
    void drawIcon(float x, float y, float w, float h) override;
};

class ColorThermometerTool : public CDrawTool {
public:
    ColorThermometerTool(float x, float y, const float rgb[3], float width, bool constrain,
                         bool fromCentre);
    void drawIcon(float x, float y, float w, float h) override;

protected:
    // Only an icon: nothing drawn in a drawing.
    unsigned shownParts() const override { return 0; }
};
