// The colour table of the captured art and the variants built from it.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "draw/CTransformColorMaps.h"
#include "draw/ColourSpace.h"

namespace {

ColourTableAllocationHook allocationHook = nullptr;

const int kBlackKey = 0x000000;
const int kWhiteKey = 0xFFFFFF;

// The colour key of a pixel (bytes blue, green, red, fourth).
inline unsigned pixelKey(const unsigned char* p) {
    return (unsigned)p[0] | ((unsigned)p[1] << 8) | ((unsigned)p[2] << 16);
}

// The four bytes of a variant entry as a pixel; the fourth byte is not
// significant (the art is drawn without blending) and is made opaque.
inline uint32_t pixelPattern(int entry) {
    const unsigned char bytes[4] = {(unsigned char)(entry & 0xFF),
                                    (unsigned char)((entry >> 8) & 0xFF),
                                    (unsigned char)((entry >> 16) & 0xFF), 0xFF};
    uint32_t pattern;
    std::memcpy(&pattern, bytes, 4);
    return pattern;
}

// `count` pixels from p written with the pattern, four bytes at a time.
inline void fillPixels(unsigned char* p, uint32_t pattern, int count) {
    for (int i = 0; i < count; i++) std::memcpy(p + (size_t)i * 4, &pattern, 4);
}

inline int keyFromBytes(const unsigned char rgb[3]) { return (rgb[0] << 16) | (rgb[1] << 8) | rgb[2]; }

inline void bytesFromKey(int key, unsigned char rgb[3]) {
    rgb[0] = (unsigned char)((key >> 16) & 0xFF);
    rgb[1] = (unsigned char)((key >> 8) & 0xFF);
    rgb[2] = (unsigned char)(key & 0xFF);
}

bool mapCountUsable(int n) { return n >= 2 && n <= CTransformColorMaps::kMaxMaps; }

// The tables of every map of the current count exist, so variants can be built.
bool variantTablesReady(const CTransformColorMaps& c) {
    if (!mapCountUsable(c.m_numPixelMaps)) return false;
    for (int k = 0; k < c.m_numPixelMaps; k++)
        if (!c.m_colorMaps[k]) return false;
    return true;
}

// Bisection over the first `count` keys of an ascending table (unsigned
// order): the key's index, or -1 with `at` the index where it belongs.
int searchTable(const int* table, int count, unsigned key, int& at) {
    int lo = 0, hi = count - 1, mid = 0;
    while (lo <= hi) {
        mid = (lo + hi) / 2;
        const unsigned v = (unsigned)table[mid];
        if (v == key) return mid;
        if (v > key)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    at = hi < mid ? mid : mid + 1;
    return -1;
}

}  // namespace

void setColourTableAllocationHook(ColourTableAllocationHook hook) { allocationHook = hook; }

// ---- hue cycling and the fixed colours ---------------------------------------------

void CTransformColorMaps::cycleHues() {
    const int n = m_numPixelMaps;
    if (n < 1 || n > kMaxMaps) return;
    for (int k = 1; k < n; k++) {
        float& h = m_hueShift[n - 1][k];
        h += 0.005f;
        if (h >= 1.0f) h -= 1.0f;
        h = wrapUnitHue(h);  // a value set from outside the range stays in it too
    }
}

void CTransformColorMaps::saveHueShifts() { std::memcpy(m_hueShiftBackup, m_hueShift, sizeof m_hueShift); }

void CTransformColorMaps::restoreHueShifts() { std::memcpy(m_hueShift, m_hueShiftBackup, sizeof m_hueShift); }

void CTransformColorMaps::toggleFixedColor(const float rgb[3]) {
    const int found = findFixedColor(rgb);
    if (found >= 0) {
        for (int i = found; i + 1 < m_numFixedColors && i + 1 < kMaxFixedColors; i++)
            std::memcpy(m_fixedColors[i], m_fixedColors[i + 1], sizeof m_fixedColors[i]);
        m_numFixedColors--;
        return;
    }
    if (m_numFixedColors < 0 || m_numFixedColors >= kMaxFixedColors) return;
    const int key = colorKeyFromRgb(rgb);
    for (int k = 0; k < kMaxMaps; k++) m_fixedColors[m_numFixedColors][k] = key;
    m_numFixedColors++;
}

void CTransformColorMaps::getVariantColor(int k, const float rgb[3], float out[3]) const {
    out[0] = out[1] = out[2] = 0.0f;
    if (k < 0 || k >= kMaxMaps || !m_colorMaps[0] || !m_colorMaps[k]) return;
    const int i = findColor(colorKeyFromRgb(rgb));
    if (i < 0) return;
    unsigned char bytes[3];
    bytesFromKey(m_colorMaps[k][i], bytes);
    for (int c = 0; c < 3; c++) out[c] = bytes[c] / 255.0f;
}

// ---- the colour table ----------------------------------------------------------------

int CTransformColorMaps::bisectColor(unsigned key) const {
    int at;
    return searchTable(m_colorMaps[0], m_numColors, key, at);
}

int CTransformColorMaps::findColor(int key) const {
    if (!m_colorMaps[0]) return -1;
    if (m_numColors > 20) return bisectColor((unsigned)key);
    for (int i = 0; i < m_numColors; i++)
        if (m_colorMaps[0][i] == key) return i;
    return -1;
}

int CTransformColorMaps::insertColor(unsigned key) {
    int* table = m_colorMaps[0];
    int at;
    const int found = searchTable(table, m_numColors, key, at);
    if (found >= 0) return found;
    if (m_numColors >= kColorTableSize) return -1;  // full: the colour maps to entry 0
    std::memmove(table + at + 1, table + at, sizeof(int) * (size_t)(m_numColors - at));
    table[at] = (int)key;
    m_numColors++;
    return at;
}

bool CTransformColorMaps::allocateTables(int n) {
    for (int k = 0; k < n; k++) {
        if (m_colorMaps[k]) continue;
        if (allocationHook && !allocationHook(k)) return false;
        // Full size once, reused by every later capture with this map count.
        m_colorMaps[k] = new (std::nothrow) int[kColorTableSize]();
        if (!m_colorMaps[k]) return false;
        if (k == 0) m_numColors = 0;
    }
    return true;
}

// ---- building the variants -------------------------------------------------------------

void CTransformColorMaps::buildHsvVariants() {
    if (!variantTablesReady(*this)) return;
    const int n = m_numPixelMaps;
    const int fixedCount = m_numFixedColors < kMaxFixedColors ? m_numFixedColors : kMaxFixedColors;
    const int row = n - 1;
    for (int i = 0; i < m_numColors; i++) {
        const int key = m_colorMaps[0][i];
        int fixed = -1;
        for (int f = 0; f < fixedCount; f++)
            if (m_fixedColors[f][0] == key) {
                fixed = f;
                break;
            }
        if (fixed >= 0) {
            for (int k = 1; k < n; k++) m_colorMaps[k][i] = m_fixedColors[fixed][k];
            continue;
        }
        unsigned char bytes[3];
        bytesFromKey(key, bytes);
        float hsv[3];
        rgbToHsv(bytes, hsv);
        for (int k = 1; k < n; k++) {
            unsigned char out[3];
            shiftedHsvToRgb(hsv, m_hueShift[row][k], m_saturationShift[row][k], m_valueShift[row][k],
                            out);
            m_colorMaps[k][i] = keyFromBytes(out);
        }
    }
}

void CTransformColorMaps::buildRgbStepVariants() {
    if (!variantTablesReady(*this)) return;
    const int n = m_numPixelMaps;
    const unsigned step = (unsigned)(256 / n) & 0xFF;
    for (int i = 0; i < m_numColors; i++) {
        const int key = m_colorMaps[0][i];
        for (int k = 1; k < n; k++) {
            if (key == kBlackKey || key == kWhiteKey) {
                m_colorMaps[k][i] = key;
                continue;
            }
            const unsigned add = (unsigned)k * step;
            unsigned char bytes[3];
            bytesFromKey(key, bytes);
            for (int c = 0; c < 3; c++) bytes[c] = (unsigned char)((bytes[c] + add) & 0xFF);
            m_colorMaps[k][i] = keyFromBytes(bytes);
        }
    }
}

void CTransformColorMaps::buildGreyVariants() {
    if (!variantTablesReady(*this)) return;
    const int n = m_numPixelMaps;
    for (int i = 0; i < m_numColors; i++) {
        const int key = m_colorMaps[0][i];
        int grey = key;
        if (key != kBlackKey && key != kWhiteKey) {
            unsigned char bytes[3];
            bytesFromKey(key, bytes);
            const float level = 0.11f * bytes[2] + 0.59f * bytes[1] + 0.3f * bytes[0];
            const int g = (int)clampColourFloat(level, 0.0f, 255.0f);
            grey = (g << 16) | (g << 8) | g;
        }
        for (int k = 1; k < n; k++) m_colorMaps[k][i] = grey;
    }
}

// ---- applying the maps to the art ------------------------------------------------------

void CTransformColorMaps::applyColourMaps(unsigned char* const images[], int n, int width,
                                          int height, bool useHSV) {
    applyInRect(images, n, width, height, useHSV, 0, 0, width, height, true);
}

void CTransformColorMaps::applyColourMapsInRect(unsigned char* const images[], int n, int width,
                                                int height, bool useHSV, int x0, int y0, int w,
                                                int h) {
    applyInRect(images, n, width, height, useHSV, x0, y0, w, h, false);
}

void CTransformColorMaps::applyInRect(unsigned char* const images[], int n, int width, int height,
                                      bool useHSV, int x0, int y0, int w, int h,
                                      bool setBlackWhite) {
    // One map is the art itself: nothing to build (a step of 256 / n would
    // also divide by zero at 0 maps).
    if (!images || !mapCountUsable(n) || width <= 0 || height <= 0) return;
    for (int k = 0; k < n; k++)
        if (!images[k]) return;
    // The rectangle within the images; an empty one writes nothing.
    long long left = x0, top = y0, right = (long long)x0 + w, bottom = (long long)y0 + h;
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (right > width) right = width;
    if (bottom > height) bottom = height;
    if (left >= right || top >= bottom) return;

    // A new map count starts a new colour table.
    if (n != m_numPixelMaps) {
        m_numColors = 0;
        freeColorTables();
        m_numPixelMaps = n;
    }
    const size_t rowBytes = (size_t)width * 4;
    if (!allocateTables(n)) {
        std::printf("bad news in CTransformColorMaps\n");
        // No mapping without a table: every copy still shows the art.
        for (int k = 1; k < n; k++)
            for (long long y = top; y < bottom; y++) {
                const size_t at = (size_t)y * rowBytes + (size_t)left * 4;
                std::memcpy(images[k] + at, images[0] + at, (size_t)(right - left) * 4);
            }
        return;
    }

    // Collect the colours, a run of one colour within a row at a time: one
    // comparison a pixel, one table search a run.
    unsigned char* const source = images[0];
    const int colorsBefore = m_numColors;
    // At most one run a pixel: reserved once, so recording never reallocates.
    bool recordRuns = true;
    m_runs.clear();
    try {
        m_runs.reserve((size_t)(right - left) * (size_t)(bottom - top));
    } catch (const std::bad_alloc&) {
        recordRuns = false;  // the mapping searches again instead
    }
    bool first = true;
    unsigned previous = 0;
    int previousIndex = 0;
    for (long long y = top; y < bottom; y++) {
        unsigned char* p = source + (size_t)y * rowBytes + (size_t)left * 4;
        long long x = left;
        while (x < right) {
            const unsigned key = pixelKey(p);
            int length = 0;
            do {
                p[3] = 0;
                p += 4;
                x++;
                length++;
            } while (x < right && pixelKey(p) == key);
            if (first || key != previous) previousIndex = insertColor(key);
            first = false;
            previous = key;
            if (recordRuns) m_runs.push_back(ColourRun{previousIndex, length});
        }
    }
    // An added colour moves the indices found before it: each run is looked
    // up again at its first pixel.
    if (recordRuns && m_numColors != colorsBefore) {
        size_t run = 0;
        first = true;
        for (long long y = top; y < bottom; y++) {
            const unsigned char* p = source + (size_t)y * rowBytes + (size_t)left * 4;
            for (long long x = left; x < right; run++) {
                const unsigned key = pixelKey(p);
                if (first || key != previous) previousIndex = bisectColor(key);
                first = false;
                previous = key;
                m_runs[run].index = previousIndex;
                p += (size_t)m_runs[run].length * 4;
                x += m_runs[run].length;
            }
        }
    }

    if (setBlackWhite) {
        const bool reverse = m_reverseBlackWhite && n == 2;
        m_fixedColors[0][1] = reverse ? kWhiteKey : kBlackKey;
        m_fixedColors[1][1] = reverse ? kBlackKey : kWhiteKey;
    }

    // Rebuilt on every call: new colours, the mode and shift edits all show.
    m_numPixelMaps = n;
    m_useHSV = useHSV;
    if (useHSV)
        buildHsvVariants();
    else
        buildRgbStepVariants();

    const long long rowWidth = right - left;
    if (!recordRuns) {
        // No room for the runs: every pixel is looked up by itself.
        for (long long y = top; y < bottom; y++) {
            const size_t rowStart = (size_t)y * rowBytes + (size_t)left * 4;
            for (long long x = 0; x < rowWidth; x++) {
                int index = bisectColor(pixelKey(source + rowStart + (size_t)x * 4));
                if (index < 0) index = 0;  // dropped from a full table
                for (int k = 1; k < n; k++)
                    fillPixels(images[k] + rowStart + (size_t)x * 4,
                               pixelPattern(m_colorMaps[k][index]), 1);
            }
        }
        return;
    }
    // Variant by variant, row by row, run by run.
    for (int k = 1; k < n; k++) {
        const int* variant = m_colorMaps[k];
        size_t run = 0;
        for (long long y = top; y < bottom; y++) {
            unsigned char* out = images[k] + (size_t)y * rowBytes + (size_t)left * 4;
            for (long long x = 0; x < rowWidth; run++) {
                const ColourRun& r = m_runs[run];
                const int index = r.index < 0 ? 0 : r.index;  // dropped from a full table
                fillPixels(out, pixelPattern(variant[index]), r.length);
                out += (size_t)r.length * 4;
                x += r.length;
            }
        }
    }
}
