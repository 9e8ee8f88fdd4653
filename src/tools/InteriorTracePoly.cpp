/*
 * Draws a polyline whose path comes from a tile instead of from its own points. At each build
 * traced() picks the tile, buildRenderPoints takes its offset ring, closes it and hands it to
 * finishRenderPath. A render point count of 0 marks the path stale, which is how changeOffset gets
 * a new trace. Tile and slot pointers are borrowed and not freed here.
 */
#include "tools/InteriorTracePoly.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdio>

#include "draw/TextHelpers.h"
#include "geometry/OffsetTile.h"
#include "tile/heesch_base.h"
#include "tools/ToolFactory.h"

InteriorTracePoly::InteriorTracePoly(float x, float y, const float rgb[3], float width,
                                     bool constrain, bool fromCentre, float offset,
                                     CTileGeometry* tileOutline)
    : polyLineTool(x, y, rgb, width, constrain, fromCentre), m_offset(offset),
      m_tileOutline(tileOutline) {
    std::snprintf(m_name, sizeof m_name, "%s", "Interior Trace");
    m_type = kInteriorTraceToolType;
    m_bSelected = 1;
}

// The cast picks the outline constructor, since a bare nullptr would fit both pointer types.
InteriorTracePoly::InteriorTracePoly(float x, float y, const float rgb[3], float width,
                                     bool constrain, bool fromCentre, float offset,
                                     CHeeschBase* const* tileSlot)
    : InteriorTracePoly(x, y, rgb, width, constrain, fromCentre, offset, (CTileGeometry*)nullptr) {
    m_tileSlot = tileSlot;
}

// A slot takes precedence even while it is empty: the answer is then null, with no fallback to the
// outline.
const CTileGeometry* InteriorTracePoly::traced() const {
    if (m_tileSlot) return *m_tileSlot ? &(*m_tileSlot)->m_masterTile : nullptr;
    return m_tileOutline;
}

// The same kind of source is passed on, so a copy of a slot trace follows the slot too.
CDrawTool* InteriorTracePoly::duplicate() {
    return copyRecordInto(
        m_tileSlot ? new InteriorTracePoly(0, 0, m_color, m_lineWidth, false, false, m_offset, m_tileSlot)
                   : new InteriorTracePoly(0, 0, m_color, m_lineWidth, false, false, m_offset, m_tileOutline));
}

// Floats are compared exactly. The centre counts only for a turned trace, since at rotation 0 it
// has no effect.
bool InteriorTracePoly::sameAs(CDrawTool& other) {
    const auto* trace = dynamic_cast<const InteriorTracePoly*>(&other);
    if (!trace) return false;
    auto same3 = [](const float* a, const float* b) { return std::equal(a, a + 3, b); };
    // The path is traced from the tile: the points of the record (which a
    // press on the line adds to) show nothing, and no file restores them.
    return trace->m_offset == m_offset && trace->m_tileSlot == m_tileSlot &&
           trace->m_tileOutline == m_tileOutline && same3(trace->m_color, m_color) &&
           trace->m_lineWidth == m_lineWidth && trace->m_rotation == m_rotation &&
           (m_rotation == 0 || (trace->m_centre[0] == m_centre[0] && trace->m_centre[1] == m_centre[1])) &&
           trace->m_bOutline == m_bOutline && trace->m_bFill == m_bFill &&
           same3(trace->m_outlineColor, m_outlineColor) && same3(trace->m_fillColor, m_fillColor);
}

void InteriorTracePoly::changeOffset(float delta) {
    m_offset += delta;
    m_numRenderPoints = 0;
}

void InteriorTracePoly::drawIcon(float x, float y, float w, float h) {
    glColor3f(0, 0, 0);
    drawString12("Interior", x + w / 6, y + h / 2);
}

void InteriorTracePoly::buildRenderPoints() {
    if ((int)m_renderPoints.size() < kMaxTracePoints + 1) allocRenderArrays(kMaxTracePoints + 1);
    int n = 0;
    if (const CTileGeometry* outline = traced())
        n = offsetTileOutline(*outline, m_offset, m_renderPoints.data(), kMaxTracePoints);
    // Clamping first leaves room for the closing point: 5999 points fill indexes 0 to 5998 and the
    // copy of the first goes to 5999.
    n = std::max(0, std::min(n, kMaxTracePoints));
    if (n > 0) m_renderPoints[(size_t)n++] = m_renderPoints[0];
    std::fill(m_renderTypes.begin(), m_renderTypes.begin() + n, (unsigned char)0);
    std::fill(m_penDown.begin(), m_penDown.end(), (unsigned char)1);
    m_bSelected = 1;
    finishRenderPath(n);
}
