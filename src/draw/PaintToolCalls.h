// The few things the drawing code does with a single paint tool it is
// handed: the tool being drawn over the art in every copy, a hand cursor.
// The paint tools sit above the drawing code, which knows their class by
// name only, so the tools define these (tools/PaintToolCalls.cpp).
#pragma once

class CDrawTool;
class CHeeschBase;

// The whole tool, raster tools included.
void drawPaintTool(CDrawTool* tool);
void clipPaintToolToTile(CDrawTool* tool, CHeeschBase* tile);
void getPaintToolHotPoint(const CDrawTool* tool, float out[2]);
