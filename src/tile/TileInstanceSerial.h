// TileInstanceSerial: a number that tells one tile object from every other
// made in the process, for drawing caches that remember "the tile" between
// calls.  A tile freed and another made in its place share an address, so
// an address alone would hand the new tile what was kept for the old one.
#pragma once

#include <atomic>
#include <cstdint>

class TileInstanceSerial {
public:
    TileInstanceSerial() : m_value(next()) {}
    TileInstanceSerial(const TileInstanceSerial&) : m_value(next()) {}
    // An assignment copies a tile's content, not its identity.
    TileInstanceSerial& operator=(const TileInstanceSerial&) { return *this; }

    uint64_t value() const { return m_value; }

private:
    static uint64_t next() {
        static std::atomic<uint64_t> last{0};
        return ++last;
    }
    uint64_t m_value;
};
