/*
 * Forwards drawing, clipping and hot point queries to the given tool, which must not be null.
 */
#include "draw/PaintToolCalls.h"

#include "tools/CDrawTool.h"

void drawPaintTool(CDrawTool* tool) { tool->draw(false); }

void clipPaintToolToTile(CDrawTool* tool, CHeeschBase* tile) { tool->clipToTile(tile); }

void getPaintToolHotPoint(const CDrawTool* tool, float out[2]) { tool->getHotPoint(out); }
