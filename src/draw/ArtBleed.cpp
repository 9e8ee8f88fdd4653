#include "draw/ArtBleed.h"

#include <cstring>

void bleedPixelsPastMask(unsigned char* pixels, int side, const std::vector<uint8_t>& inside) {
    if (!pixels || side < 1 || inside.size() != (size_t)side * side) return;
    // A breadth-first walk outward from every inside pixel at once: each
    // outside pixel is reached first from a nearest inside one, whose value
    // it takes and passes on.
    const size_t count = inside.size();
    std::vector<uint8_t> reached(inside.begin(), inside.end());
    std::vector<int> queue;
    queue.reserve(count);
    for (size_t i = 0; i < count; i++)
        if (reached[i]) queue.push_back((int)i);
    if (queue.empty()) return;
    for (size_t head = 0; head < queue.size(); head++) {
        const int i = queue[head], r = i / side, c = i % side;
        const int next[4][2] = {{r, c - 1}, {r, c + 1}, {r - 1, c}, {r + 1, c}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[0] >= side || n[1] < 0 || n[1] >= side) continue;
            const int j = n[0] * side + n[1];
            if (reached[(size_t)j]) continue;
            reached[(size_t)j] = 1;
            std::memcpy(pixels + (size_t)j * 4, pixels + (size_t)i * 4, 4);
            queue.push_back(j);
        }
    }
}
