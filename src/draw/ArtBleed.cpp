#include "draw/ArtBleed.h"

#include <cstring>

std::vector<BleedStep> planBleedPastMask(int side, const std::vector<uint8_t>& inside) {
    std::vector<BleedStep> plan;
    if (side < 1 || inside.size() != (size_t)side * side) return plan;
    // A breadth-first walk outward from every inside pixel at once: each
    // outside pixel is reached first from a nearest inside one, whose value
    // it takes and passes on.
    const size_t count = inside.size();
    std::vector<uint8_t> reached(inside.begin(), inside.end());
    std::vector<int> queue;
    queue.reserve(count);
    for (size_t i = 0; i < count; i++)
        if (reached[i]) queue.push_back((int)i);
    if (queue.empty()) return plan;
    plan.reserve(count - queue.size());
    for (size_t head = 0; head < queue.size(); head++) {
        const int i = queue[head], r = i / side, c = i % side;
        const int next[4][2] = {{r, c - 1}, {r, c + 1}, {r - 1, c}, {r + 1, c}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[0] >= side || n[1] < 0 || n[1] >= side) continue;
            const int j = n[0] * side + n[1];
            if (reached[(size_t)j]) continue;
            reached[(size_t)j] = 1;
            plan.push_back(BleedStep{j, i});
            queue.push_back(j);
        }
    }
    return plan;
}

void applyBleedPlan(unsigned char* pixels, int side, const std::vector<BleedStep>& plan) {
    if (!pixels || side < 1) return;
    const int count = side * side;
    for (const BleedStep& s : plan) {
        if (s.to < 0 || s.to >= count || s.from < 0 || s.from >= count) return;
        std::memcpy(pixels + (size_t)s.to * 4, pixels + (size_t)s.from * 4, 4);
    }
}

void bleedPixelsPastMask(unsigned char* pixels, int side, const std::vector<uint8_t>& inside) {
    if (!pixels) return;
    applyBleedPlan(pixels, side, planBleedPastMask(side, inside));
}
