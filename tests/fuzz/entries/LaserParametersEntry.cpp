// The fuzz entry of the laser-cut screen's parameter file: whatever the
// bytes, a refused file gives a reason and leaves the parameters as they
// were; a file that was read holds only values the screen can take, and
// writes back to a file that reads again to the same bytes.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/Assertion.h"
#include "fuzz/FuzzEntries.h"
#include "screens/LaserParameters.h"

namespace fuzz_entry {
namespace {

#define FUZZ_RULE(expr) TV_ASSERT(expr, "fuzz entry")

struct Closer {
    void operator()(FILE* f) const { std::fclose(f); }
};

std::string writeAll(const LaserParameters& p) {
    char* text = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&text, &size);
    if (!f) return std::string();
    FUZZ_RULE(writeLaserParameters(f, p));
    std::fclose(f);
    std::string s(text, size);
    std::free(text);
    return s;
}

bool readAll(const void* data, size_t size, LaserParameters& out, std::string& error) {
    std::vector<char> bytes(static_cast<const char*>(data), static_cast<const char*>(data) + size);
    bytes.push_back(0);  // fmemopen wants a buffer even for no bytes
    std::unique_ptr<FILE, Closer> f(fmemopen(bytes.data(), size, "r"));
    if (!f) return false;
    return readLaserParameters(f.get(), out, error, 4096, 4096);
}

}  // namespace

void laserParameters(const uint8_t* data, size_t size) {
    LaserParameters p;
    p.zoom = 4.5f;
    p.numPancakes = 3;
    std::string error;
    if (!readAll(data, size, p, error)) {
        FUZZ_RULE(!error.empty());
        FUZZ_RULE(p.zoom == 4.5f && p.numPancakes == 3);
        return;
    }
    FUZZ_RULE(std::isfinite(p.zoom) && p.zoom > 0);
    FUZZ_RULE(p.materialWidth >= 0.25f && p.materialHeight >= 0.25f);
    FUZZ_RULE(p.numPancakes >= 0 && p.numPancakes <= LaserParameters::kMaxPancakes);
    FUZZ_RULE(p.boxSide >= -1 && p.boxSide <= 5);
    // What was read writes back (older versions with the window and the
    // area the screen adds), and that reads and writes to the same bytes.
    if (!p.hasWindowSize) p.hasWindowSize = true, p.windowWidth = 1280, p.windowHeight = 730;
    if (!p.hasTileArea) p.hasTileArea = true, p.tileArea = 3;
    const std::string once = writeAll(p);
    LaserParameters again;
    std::string error2;
    FUZZ_RULE(readAll(once.data(), once.size(), again, error2));
    FUZZ_RULE(writeAll(again) == once);
}

}  // namespace fuzz_entry
