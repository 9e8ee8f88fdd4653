// CDrawnShape: a single paint tool as the drawing code sees it, drawn over
// the art in every copy or as a hand cursor.  The paint tools live above the
// drawing code; each of them (tools/CDrawTool) is such a shape.
#pragma once

class CHeeschBase;

class CDrawnShape {
public:
    virtual ~CDrawnShape() = default;

    // The whole shape; raster tools are left out with skipRaster.
    virtual void draw(bool skipRaster) = 0;
    virtual void clipToTile(CHeeschBase* tile) = 0;
    // The point the shape is held by (two floats).
    virtual void getHotPoint(float out[2]) const = 0;
    // The rectangle of the plane the shape covers (x0, y0, x1, y1), its
    // lines' widths left out.
    virtual void getShapeBox(float box[4]) = 0;
};
