// The decorative figure tools: a quarter sector, an eye, n-fold pinwheels,
// a colour hexagon, a row of level bars, the laser picture with its gauge,
// a place holder and the laser hot spot.  Each stores the record of its
// base only (the base tool record; the picture record for the laser), so
// a tool read back starts from its constructor's settings.
//
// The laser hot spot is a passing effect of the laser-cutter animation: it
// has no type id of its own (it would read back as a line), so the tool
// stack leaves it out of the drawings it writes (isLeftOutOfFiles).
#pragma once

#include "tools/CDrawTool.h"
#include "tools/bitmapTool.h"

class spiralTool : public CDrawTool {
public:
    spiralTool(float x, float y, const float rgb[3], float width, bool constrain, bool fromCentre);
    void drawShape() override;
    void drawIcon(float x, float y, float w, float h) override;

protected:
    // A quarter sector in fixed colours, one pixel wide.
    unsigned shownParts() const override { return 0; }
};

class eyeBallTool : public CDrawTool {
public:
    eyeBallTool(float x, float y, const float rgb[3], float width, bool constrain, bool fromCentre);
    void drawShape() override;
    void drawIcon(float x, float y, float w, float h) override;

protected:
    // The pupil in its own colour; the white and the black rim fixed, the
    // rim as wide as the tool's lines.
    unsigned shownParts() const override { return kOwnColourFill | kLineWidth; }
};

class nFoldTool : public CDrawTool {
public:
    nFoldTool(float x, float y, const float rgb[3], float width, bool constrain, bool fromCentre);
    int getFoldCount() const { return m_folds; }
    void drawShape() override;
    void drawIcon(float x, float y, float w, float h) override;

protected:
    // Blades shaded from white to its own colour; no line.
    unsigned shownParts() const override { return kOwnColourFill; }
    nFoldTool(float x, float y, const float rgb[3], float width, bool constrain, bool fromCentre,
              int folds, int type);
    int m_folds = 4;
};

class n2FoldTool : public nFoldTool {
public:
    n2FoldTool(float x, float y, const float rgb[3], float width, bool constrain, bool fromCentre);
};
class n3FoldTool : public nFoldTool {
public:
    n3FoldTool(float x, float y, const float rgb[3], float width, bool constrain, bool fromCentre);
};
class n4FoldTool : public nFoldTool {
public:
    n4FoldTool(float x, float y, const float rgb[3], float width, bool constrain, bool fromCentre);
};
class n6FoldTool : public nFoldTool {
public:
    n6FoldTool(float x, float y, const float rgb[3], float width, bool constrain, bool fromCentre);
};

class colorHexTool : public CDrawTool {
public:
    colorHexTool(float x, float y, const float rgb[3], float width, bool constrain, bool fromCentre);
    void drawShape() override;
    void drawIcon(float x, float y, float w, float h) override;

protected:
    // The colour wheel's fixed colours; no line.
    unsigned shownParts() const override { return 0; }
};

class powerRectsTool : public CDrawTool {
public:
    powerRectsTool(float x, float y, const float rgb[3], float width, bool constrain,
                   bool fromCentre);
    // Clamped to 0..1.
    void setLevel(float level);
    void drawShape() override;
    // No icon.
    void drawIcon(float, float, float, float) override {}
    float getLevel() const { return m_level; }
    int getBarCount() const { return m_bars; }

protected:
    // The lit bars in its own colour, every bar outlined in black as wide
    // as the tool's lines.
    unsigned shownParts() const override { return kOwnColourFill | kLineWidth; }

private:
    float m_level = 0.6f;
    int m_bars = 20;
};

class CLaserTool : public bitmapTool {
public:
    // The clipboard's picture (none when it holds none).
    CLaserTool(float x, float y, const float rgb[3]);
    // No picture: the form a reader fills from the record.
    struct NoPicture {};
    CLaserTool(const float rgb[3], NoPicture);
    ~CLaserTool() override;
    // Passes the level on to the gauge; false when there is none yet.
    bool setPowerLevel(float level);
    // The picture, then its gauge (made at the first draw, kept in place).
    void draw(bool skipRaster) override;
    const powerRectsTool* getGauge() const { return m_gauge; }

private:
    powerRectsTool* m_gauge = nullptr;
};

class placeHolderTool : public CDrawTool {
public:
    placeHolderTool(float x, float y, const float rgb[3], float width, bool constrain,
                    bool fromCentre);
    void drawShape() override;
    void drawIcon(float x, float y, float w, float h) override;

protected:
    // Nothing drawn.
    unsigned shownParts() const override { return 0; }
};

// The glowing disc of the laser-cutter animation.  It stores the line
// tool's id, so written into a tool list it reads back as a line.
class laserHotSpotTool : public CDrawTool {
public:
    laserHotSpotTool(float x, float y, const float rgb[3], float width, bool constrain,
                     bool fromCentre);
    // A hot spot with all that its record holds and its radii (a reader
    // would make a line of the record).
    CDrawTool* duplicate() override;
    // The same record and radii.
    bool sameAs(CDrawTool& other) override;
    // r >= 1 is ignored; the largest radius grows to r.
    void setRadius(float r);
    float getRadius() const { return m_radius; }
    float getLargestRadius() const { return m_largestRadius; }
    bool isAt(float x, float y) const { return m_p1[0] == x && m_p1[1] == y; }
    // A translucent disc shaded from the pale centre to a rim that darkens
    // and turns opaque as the current radius falls below the largest.
    void drawShape() override;
    void drawIcon(float x, float y, float w, float h) override;
    // The rim colour (RGBA) for the current and largest radius.
    void rimColour(float out[4]) const;

protected:
    // A disc shaded in colours of its own.
    unsigned shownParts() const override { return 0; }

private:
    float m_largestRadius = 0;
    float m_radius = 0;
};

// True for tools that are never written into a drawing (the laser hot spot).
bool isLeftOutOfFiles(const CDrawTool* tool);
