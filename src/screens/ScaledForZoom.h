// Divides a global length (a hit tolerance, the handle size) by the view
// zoom for one operation and puts it back on every way out, so that what
// the pointer picks keeps its size on the screen whatever the zoom.
#pragma once

class ScaledForZoom {
public:
    ScaledForZoom(float& value, float zoom) : m_value(value), m_kept(value) {
        if (zoom > 0) m_value = m_kept / zoom;
    }
    ~ScaledForZoom() { m_value = m_kept; }
    ScaledForZoom(const ScaledForZoom&) = delete;
    ScaledForZoom& operator=(const ScaledForZoom&) = delete;

private:
    float& m_value;
    const float m_kept;
};
