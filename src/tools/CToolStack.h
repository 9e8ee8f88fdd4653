// CToolStack: an ordered list of paint tools, drawn from the bottom (index
// 0) up.  The stack owns its tools and destroys them when they are cleared
// or when it is destroyed.
#pragma once

class CDrawTool;
class CHeeschBase;

class CToolStack {
public:
    static constexpr int kMaxTools = 500;

    CToolStack();
    ~CToolStack();
    CToolStack(const CToolStack&) = delete;
    CToolStack& operator=(const CToolStack&) = delete;

    // Puts the tool on top and takes ownership of it; nothing for null.  A
    // full stack keeps nothing more (the tool is destroyed).
    void pushTool(CDrawTool* tool);
    // Destroys every tool.
    void clearTools();

    // Live tools, bottom first.
    int getToolCount() const { return m_count; }
    // Tool i of the live tools, or null outside 0 .. count - 1.
    CDrawTool* getTool(int i) const;
    bool isEmpty() const { return m_count == 0; }

    // Draws every live tool (its `draw` with skipRaster), each followed,
    // when mirrorCount is 1 or 2, by its copies under the OpenGL matrices
    // m1 and, with two mirrors, under m1 then m2 and under m2 alone (those
    // copies drawn whole, raster tools included).  An empty stack draws
    // nothing.  The tile is the one the tools clip to.
    void drawTools(CHeeschBase* tile, bool skipRaster, int mirrorCount, const float* m1,
                   const float* m2);
    // `clipToTile` on every live tool.
    void clipToolsToTile(CHeeschBase* tile);

private:
    CDrawTool* m_toolStack[kMaxTools];
    int m_count;  // live tools
    int m_total;  // stored tools
};
