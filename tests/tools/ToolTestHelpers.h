// Helpers of the paint tool tests: records written to and read from memory,
// and small tools with a shape that can be picked.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/CScopedCLocale.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "tools/ToolFactory.h"

namespace tool_tests {

// What `write` prints into a memory stream.
inline std::string writeToString(const std::function<void(FILE*)>& write) {
    char* buffer = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&buffer, &size);
    {
        CScopedCLocale c;
        write(f);
    }
    std::fclose(f);
    std::string out(buffer, size);
    std::free(buffer);
    return out;
}

// Runs `read` on a stream over the text (an empty text gives an empty stream).
template <typename R>
R readFromString(const std::string& text, const std::function<R(FILE*)>& read) {
    std::string copy = text.empty() ? std::string(" ") : text;
    FILE* f = fmemopen(&copy[0], text.empty() ? 0 : copy.size(), "r");
    if (!f) f = std::tmpfile();
    CScopedCLocale c;
    R result = read(f);
    std::fclose(f);
    return result;
}

// The tools section of the stack.
inline std::string sectionOf(CToolStack& s) {
    return writeToString([&](FILE* f) { EXPECT_TRUE(s.writeToolStack(f)); });
}

inline bool readSection(CToolStack& s, const std::string& text) {
    return readFromString<bool>(text,
                                [&](FILE* f) { return s.readToolStack(f, kToolRecordVersion); });
}

// Reads a damaged section into a stack holding the tool `makeTool` gives:
// the read fails with a reason and leaves the stack as it was, or whatever
// it read is whole and writes back as it reads.
inline void expectCleanFailureOrStableRead(const std::string& text, CDrawTool* (*makeTool)(),
                                           const std::string& what) {
    CToolStack t;
    t.pushTool(makeTool());
    const std::string before = sectionOf(t);
    if (readSection(t, text)) {
        const std::string again = sectionOf(t);
        CToolStack u;
        EXPECT_TRUE(readSection(u, again)) << what;
        EXPECT_EQ(sectionOf(u), again) << what;
    } else {
        EXPECT_STRNE(t.lastReadError(), "") << what;
        EXPECT_EQ(sectionOf(t), before) << what;
    }
}

// A tool whose whole box is its shape: a click inside picks it.
class BoxTool : public CDrawTool {
public:
    BoxTool(float x1, float y1, float x2, float y2) : CDrawTool(x1, y1, nullptr, 1, false, false) {
        setP2(x2, y2);
        updateBoundingBox();
    }
    int hitShape(float, float) override { return 0; }
};

// BGRA pixels with a pattern that no two neighbours share.
inline std::vector<uint8_t> patternPixels(int w, int h, unsigned seed = 1) {
    std::vector<uint8_t> p((size_t)w * h * 4);
    unsigned v = seed;
    for (size_t i = 0; i < p.size(); i++) {
        v = v * 1103515245u + 12345u;
        // Runs of equal bytes keep the stream small, as in real pictures.
        p[i] = (uint8_t)((i / 64) % 7 == 0 ? (v >> 16) : (i / 256) * 37);
    }
    return p;
}

}  // namespace tool_tests
