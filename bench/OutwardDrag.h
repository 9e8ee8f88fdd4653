// A drag of one tile point as the mouse handlers see it, for the benchmarks:
// a press on the point, then motion events that move it outward from the
// tile's centre, alternately 0.0001 and 0.0002 away from where it was pressed.
// The steps are shorter than the spacing of the edge points, so that no edge
// folds over: every step stands and does the whole work of an accepted step.
#pragma once

#include <cmath>
#include <cstdint>

#include "app/DesignScreenState.h"
#include "tile/heesch_base.h"

class OutwardDrag {
public:
    // Presses on `at`; false when no tile point was grabbed.
    bool press(CHeeschBase& tile, const TilePoint& at) {
        uint8_t result = 0;
        if (!tile.tileMouseDown(at.h, at.v, 0, result, false) || result != kGrabTilePoint)
            return false;
        TilePoint c;
        tile.getCopyCentroid(c, 0);
        const float oh = at.h - c.h, ov = at.v - c.v;
        const float len = std::sqrt(oh * oh + ov * ov);
        m_at = at;
        m_direction = len > 0 ? TilePoint{oh / len, ov / len} : TilePoint{1, 0};
        return true;
    }
    // One motion event; whether the step stood.
    bool step(CHeeschBase& tile) {
        m_distance = m_distance == 0.0001f ? 0.0002f : 0.0001f;
        return tile.tileMouseDrag(m_at.h + m_distance * m_direction.h,
                                  m_at.v + m_distance * m_direction.v);
    }

private:
    TilePoint m_at{0, 0}, m_direction{1, 0};
    float m_distance = 0.0001f;
};
