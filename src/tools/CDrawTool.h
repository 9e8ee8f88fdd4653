// CDrawTool: the base of every paint tool.
//
// A tool is a shape drawn in world coordinates of the design view; tools are
// kept in a CToolStack and drawn bottom first.  The tessellation drawing
// draws a tool in every copy of the tile through `draw`; pixel-based tools
// (`m_bRaster`) are left out when the caller asks to skip them.
//
// The base draws nothing: each tool class draws its own shape.
#pragma once

class CHeeschBase;

class CDrawTool {
public:
    CDrawTool() = default;
    virtual ~CDrawTool() = default;

    // Draws the tool; nothing when skipRaster is set and the tool is a
    // pixel-based one.
    virtual void draw(bool skipRaster) { (void)skipRaster; }
    // Clips the tool's render path to the tile outline; nothing for tools
    // without a path.
    virtual void clipToTile(CHeeschBase* tile) { (void)tile; }

    void getHotPoint(float out[2]) const {
        out[0] = m_hotPoint[0];
        out[1] = m_hotPoint[1];
    }
    bool isRaster() const { return m_bRaster != 0; }

    float m_hotPoint[2] = {0, 0};
    unsigned char m_bRaster = 0;

private:
    CDrawTool(const CDrawTool&) = delete;
    CDrawTool& operator=(const CDrawTool&) = delete;
};
