// The fuzz entry of the laser rectangle file: whatever the bytes, a refused
// file gives a reason and leaves what the reader was given as it was; a
// file that was read holds a zoom the view can take and two wire
// rectangles of finite corners, and writes back to a file that reads again
// to the same bytes.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/Assertion.h"
#include "app/CommandDispatcher.h"
#include "app/LaserRectangleFile.h"
#include "fuzz/FuzzEntries.h"
#include "tools/CDrawTool.h"
#include "tools/ToolFactory.h"

namespace fuzz_entry {
namespace {

#define FUZZ_RULE(expr) TV_ASSERT(expr, "fuzz entry")

struct Closer {
    void operator()(FILE* f) const { std::fclose(f); }
};

std::string writeAll(const LaserRectangles& r) {
    char* text = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&text, &size);
    if (!f) return std::string();
    FUZZ_RULE(writeLaserRectangles(f, r.zoom, r.first.get(), r.second.get()));
    std::fclose(f);
    std::string s(text, size);
    std::free(text);
    return s;
}

bool readAll(const void* data, size_t size, LaserRectangles& out, std::string& error) {
    std::vector<char> bytes(static_cast<const char*>(data), static_cast<const char*>(data) + size);
    bytes.push_back(0);  // fmemopen wants a buffer even for no bytes
    std::unique_ptr<FILE, Closer> f(fmemopen(bytes.data(), size, "r"));
    if (!f) return false;
    return readLaserRectangles(f.get(), out, error);
}

bool isFiniteRectangle(CDrawTool* t) {
    return t && t->getType() == kWireRectToolType && std::isfinite(t->m_p1[0]) &&
           std::isfinite(t->m_p1[1]) && std::isfinite(t->m_p2[0]) && std::isfinite(t->m_p2[1]);
}

}  // namespace

void laserRectangles(const uint8_t* data, size_t size) {
    LaserRectangles r;
    r.zoom = 2.5f;
    std::string error;
    if (!readAll(data, size, r, error)) {
        FUZZ_RULE(!error.empty());
        FUZZ_RULE(r.zoom == 2.5f && !r.first && !r.second);
        return;
    }
    FUZZ_RULE(std::isfinite(r.zoom) && r.zoom >= kMinViewZoom && r.zoom <= kMaxViewZoom);
    FUZZ_RULE(isFiniteRectangle(r.first.get()) && isFiniteRectangle(r.second.get()));
    const std::string once = writeAll(r);
    LaserRectangles again;
    std::string error2;
    FUZZ_RULE(readAll(once.data(), once.size(), again, error2));
    FUZZ_RULE(writeAll(again) == once);
}

}  // namespace fuzz_entry
