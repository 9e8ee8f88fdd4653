#include "draw/ArtBleed.h"

#include <cstring>

void ArtBleedPlan::plan(int side, const std::vector<uint8_t>& inside) {
    m_steps.clear();
    m_runs.clear();
    if (side < 1 || inside.size() != (size_t)side * side) return;
    const int count = side * side;
    m_reached.assign(inside.begin(), inside.end());
    m_steps.reserve((size_t)count);
    // A breadth-first walk outward from every shown pixel at once: the
    // shown pixels in their order, then the pixels the steps reach in the
    // order they are reached.  Each outside pixel is reached first from a
    // nearest shown one, whose value it takes and passes on.
    const auto spread = [&](int i) {
        const int r = i / side, c = i % side;
        const int next[4] = {c > 0 ? i - 1 : -1, c + 1 < side ? i + 1 : -1, r > 0 ? i - side : -1,
                             r + 1 < side ? i + side : -1};
        for (int j : next) {
            if (j < 0 || m_reached[(size_t)j]) continue;
            m_reached[(size_t)j] = 1;
            m_steps.push_back(Step{j, i});
        }
    };
    for (int i = 0; i < count; i++)
        if (inside[(size_t)i]) spread(i);
    for (size_t head = 0; head < m_steps.size(); head++) spread(m_steps[head].to);
    if (m_steps.empty()) return;
    // A step's value comes from a shown pixel at the end of its chain of
    // steps; found for every step, the steps can be taken in pixel order,
    // where neighbours mostly take neighbouring or the same shown pixels.
    m_source.assign((size_t)count, -1);
    for (const Step& s : m_steps) {
        const int from = m_source[(size_t)s.from];
        m_source[(size_t)s.to] = from >= 0 ? from : s.from;
    }
    for (int i = 0; i < count; i++) {
        const int from = m_source[(size_t)i];
        if (from < 0) continue;
        if (!m_runs.empty()) {
            Run& r = m_runs.back();
            if (r.to + r.length == i) {
                if (r.length == 1 && (from == r.from || from == r.from + 1)) {
                    r.stride = from - r.from;
                    r.length++;
                    continue;
                }
                if (r.length > 1 && from == r.from + r.stride * r.length) {
                    r.length++;
                    continue;
                }
            }
        }
        m_runs.push_back(Run{i, from, 1, 1});
    }
}

void ArtBleedPlan::apply(unsigned char* pixels) const {
    if (!pixels) return;
    for (const Run& r : m_runs) {
        unsigned char* to = pixels + (size_t)r.to * 4;
        const unsigned char* from = pixels + (size_t)r.from * 4;
        if (r.stride == 1) {
            std::memcpy(to, from, (size_t)r.length * 4);
        } else {
            for (int k = 0; k < r.length; k++) std::memcpy(to + (size_t)k * 4, from, 4);
        }
    }
}

void bleedPixelsPastMask(unsigned char* pixels, int side, const std::vector<uint8_t>& inside) {
    if (!pixels) return;
    ArtBleedPlan plan;
    plan.plan(side, inside);
    plan.apply(pixels);
}
