#include "draw/ArtBleed.h"

#include <cstring>

void ArtBleedPlan::plan(int side, const std::vector<uint8_t>& inside) {
    m_steps.clear();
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
}

void ArtBleedPlan::apply(unsigned char* pixels) const {
    if (!pixels) return;
    for (const Step& s : m_steps) std::memcpy(pixels + (size_t)s.to * 4, pixels + (size_t)s.from * 4, 4);
}

void bleedPixelsPastMask(unsigned char* pixels, int side, const std::vector<uint8_t>& inside) {
    if (!pixels) return;
    ArtBleedPlan plan;
    plan.plan(side, inside);
    plan.apply(pixels);
}
