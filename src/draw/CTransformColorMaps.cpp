/*
 * Keeps the settings for the colour variants, lets them be adjusted, and writes and reads them as
 * a text block. The shift tables are triangular: with n maps row n - 1 is current, and the add
 * methods change that row alone. Reading fills a staged object and commits it through
 * copySettingsFrom, so a failed read leaves the settings as they were. The colour tables are owned
 * here and freed by the destructor, but are not part of the copied or stored settings.
 */
#include "draw/CTransformColorMaps.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "draw/ColourSpace.h"
#include "tile/CRecordReader.h"
#include "base/CScopedCLocale.h"

CTransformColorMaps colorVariants;

namespace {

const int kBlack = 0x000000;
const int kWhite = 0xFFFFFF;

// Arithmetic, not a loop: a huge value from a file must not spin.
float wrapHue(float h) { return wrapUnitHue(h); }

// NaN fails both tests and comes back unchanged, so it has to be kept out beforehand, as
// addClampedShift does with isfinite.
float clampUnit(float v) {
    if (v >= 1.0f) return 1.0f;
    if (v < -1.0f) return -1.0f;
    return v;
}

// Three maps use row 2. With no maps the result is -1, which usableMap rejects.
int rowOf(const CTransformColorMaps& c) { return c.m_numPixelMaps - 1; }

// The map number is checked against the table size, not the current count: with three maps, which
// = 5 passes and addresses an entry of row 2 past those in use. The row is checked as well because
// m_numPixelMaps is public and can be set directly.
bool usableMap(const CTransformColorMaps& c, int which) {
    const int row = rowOf(c);
    return which >= 0 && which < CTransformColorMaps::kMaxMaps && row >= 0 &&
           row < CTransformColorMaps::kMaxMaps;
}

// One shift line: hue, saturation and value, the rest of the line dropped.
bool readShiftLine(CRecordReader& in, float& hue, float& saturation, float& value) {
    // Read into a local array first, so the three outputs stay untouched when the line cannot be
    // read.
    float v[3];
    if (!in.readFloats(v, 3, "colour shift")) return false;
    in.skipLine();
    hue = wrapHue(v[0]);
    saturation = clampUnit(v[1]);
    value = clampUnit(v[2]);
    return true;
}

}  // namespace

// Packs red, green and blue into one integer, a byte each. The clamp keeps a channel from carrying
// into its neighbour, and adding 0.5 rounds: (1, 0.5, 0) gives 255, 128 and 0, so 0xFF8000.
int colorKeyFromRgb(const float rgb[3]) {
    int key = 0;
    for (int i = 0; i < 3; i++) {
        float c = rgb[i];
        if (!(c > 0)) c = 0;  // NaN too
        if (c > 1) c = 1;
        key = key * 256 + (int)(c * 255 + 0.5f);
    }
    return key;
}

CTransformColorMaps::CTransformColorMaps()
    : m_numColors(0), m_numFixedColors(2), m_colorMaps{}, m_numPixelMaps(0), m_useHSV(true),
      m_reverseBlackWhite(false) {
    std::memset(m_fixedColors, 0, sizeof m_fixedColors);
    for (int k = 0; k < kMaxMaps; k++) {
        // Black and white are entered in all six columns, so both stay themselves in each variant.
        m_fixedColors[0][k] = kBlack;
        m_fixedColors[1][k] = kWhite;
    }
    // The tables are zeroed first because resetColourShifts writes only the entries i < r of each
    // row.
    std::memset(m_hueShift, 0, sizeof m_hueShift);
    std::memset(m_saturationShift, 0, sizeof m_saturationShift);
    std::memset(m_valueShift, 0, sizeof m_valueShift);
    std::memset(m_hueShiftBackup, 0, sizeof m_hueShiftBackup);
    resetColourShifts();
}

CTransformColorMaps::~CTransformColorMaps() { freeColorTables(); }

// Shifts already made are lost even when the count stays the same. The count is clamped, so 9
// becomes 6.
void CTransformColorMaps::setNumPixelMaps(int n) {
    resetColourShifts();
    if (n < 0) n = 0;
    if (n > kMaxMaps) n = kMaxMaps;
    m_numPixelMaps = n;
}

void CTransformColorMaps::resetColourShifts() {
    for (int r = 1; r <= kMaxMaps; r++) {
        const float step = 1.0f / (float)r;
        for (int i = 0; i < r; i++) {
            // Row r - 1 is spaced by 1 / r: for r = 4 it holds 0, 0.25, 0.5 and 0.75. Rows for
            // other counts are filled too, so they are ready when the count changes.
            m_hueShift[r - 1][i] = (float)i * step;
            m_saturationShift[r - 1][i] = 0;
            m_valueShift[r - 1][i] = 0;
        }
    }
    m_reverseBlackWhite = false;
}

void CTransformColorMaps::addHueShift(int which, float d) {
    if (!usableMap(*this, which) || !std::isfinite(d)) return;
    float& h = m_hueShift[rowOf(*this)][which];
    // Hue is a circle, so it wraps where the other shifts clamp: 0.9 moved by 0.2 becomes 0.1.
    h = wrapHue(h + d);
}

void CTransformColorMaps::addSaturationShift(int which, float d) {
    addClampedShift(m_saturationShift, "m_saturationShift", which, d);
}

void CTransformColorMaps::addValueShift(int which, float d) {
    addClampedShift(m_valueShift, "m_valueShift", which, d);
}

void CTransformColorMaps::addClampedShift(float table[kMaxMaps][kMaxMaps], const char* name,
                                          int which, float d) {
    if (!usableMap(*this, which) || !std::isfinite(d)) return;
    float& shift = table[rowOf(*this)][which];
    shift += d;
    // Printed before the clamp, so the trace shows the raw sum: 0.95 moved by 0.1 prints 1.050 and
    // is stored as 1.
    std::printf("%s[%d] = %.3f, dx = %.2f\n", name, which, shift, d);
    shift = clampUnit(shift);
}

// Compares rounded keys, not floats, so colours that differ by less than a byte step can match.
// The first match wins, and the second loop bound guards the array because the count is public.
int CTransformColorMaps::findFixedColor(const float rgb[3]) const {
    const int key = colorKeyFromRgb(rgb);
    for (int i = 0; i < m_numFixedColors && i < kMaxFixedColors; i++)
        if (m_fixedColors[i][0] == key) return i;
    return -1;
}

void CTransformColorMaps::freeColorTables() {
    // The reference makes the null land in the member itself, so a second call deletes only null
    // pointers, which is harmless.
    for (int*& table : m_colorMaps) {
        delete[] table;
        table = nullptr;
    }
    m_numColors = 0;
    // With the map count at 0 there is no current row, so the add methods do nothing until a count
    // is set again. Shifts and fixed colours are kept.
    m_numPixelMaps = 0;
}

// The hue backup, m_useHSV and the last read error are left alone, as are the tables and
// m_numColors.
void CTransformColorMaps::copySettingsFrom(const CTransformColorMaps& other) {
    if (&other == this) return;
    m_numPixelMaps = other.m_numPixelMaps;
    std::memcpy(m_hueShift, other.m_hueShift, sizeof m_hueShift);
    std::memcpy(m_saturationShift, other.m_saturationShift, sizeof m_saturationShift);
    std::memcpy(m_valueShift, other.m_valueShift, sizeof m_valueShift);
    std::memcpy(m_fixedColors, other.m_fixedColors, sizeof m_fixedColors);
    m_numFixedColors = other.m_numFixedColors;
    m_reverseBlackWhite = other.m_reverseBlackWhite;
}

// ---- the colour-variant block ------------------------------------------------------

bool CTransformColorMaps::writeColourMaps(FILE* file, int version) const {
    if (!file) return false;
    // Holds the C locale while writing, so decimals get a point and not a comma whatever the
    // user's locale.
    CScopedCLocale cLocale;
    std::fprintf(file, "%d /\n", m_numPixelMaps);
    for (int r = 0; r < kMaxMaps; r++)
        for (int j = 0; j <= r; j++) {
            // A hue just below a whole turn would be written "1.000000",
            // which reads back as 0: it is written as the 0 it is read as.
            const float hue = m_hueShift[r][j] >= 0.9999995f ? 0.0f : m_hueShift[r][j];
            std::fprintf(file, "%.6f %.6f %.6f /\n", hue, m_saturationShift[r][j],
                         m_valueShift[r][j]);
        }
    if (version > 24) {
        int n = m_numFixedColors;
        // The count is public, so it is clamped before it is written and used as the loop bound.
        if (n < 0) n = 0;
        if (n > kMaxFixedColors) n = kMaxFixedColors;
        std::fprintf(file, "%d//num fixed colors\n", n);
        std::fprintf(file, m_reverseBlackWhite ? "1 //b & w?\n" : "0 //b & w?\n");
        for (int i = 0; i < n; i++) {
            for (int k = 0; k < kMaxMaps; k++) std::fprintf(file, "%d ", m_fixedColors[i][k]);
            std::fprintf(file, "\n");
        }
    }
    // Reports errors the stream has seen so far. Output still in the buffer can fail later, so the
    // caller should also check the flush or close.
    return !std::ferror(file);
}

bool CTransformColorMaps::readColourMaps(FILE* file, int version) {
    m_readError.clear();
    CScopedCLocale cLocale;
    CRecordReader in(file);
    // Read into a copy of the settings; this object changes only at the end.
    CTransformColorMaps staged;
    // Starting from the current settings keeps whatever the version does not store: versions 15 to
    // 24 leave the fixed colours alone, and below 5 the map count stays too. The shifts and the
    // reverse flag are then reset in all cases.
    staged.copySettingsFrom(*this);
    staged.resetColourShifts();

    if (version >= 15) {
        // Results of the single reads are not tested here; a failure is remembered by the reader
        // and picked up by the one check at the end.
        in.readInt(staged.m_numPixelMaps, 0, kMaxMaps, "colour map count");
        in.skipLine();
        for (int r = 0; r < kMaxMaps; r++)
            for (int j = 0; j <= r; j++)
                readShiftLine(in, staged.m_hueShift[r][j], staged.m_saturationShift[r][j],
                              staged.m_valueShift[r][j]);
        if (version >= 25) {
            int fixed = 0, reverse = 0;
            in.readInt(fixed, 0, kMaxFixedColors, "fixed colour count");
            in.skipLine();
            in.readInt(reverse, INT32_MIN, INT32_MAX, "reverse black and white");
            in.skipLine();
            // Stops at the first failure, so a broken block does not run through up to 256 more
            // rows.
            for (int i = 0; i < fixed && !in.failed(); i++) {
                for (int k = 0; k < kMaxMaps; k++)
                    in.readInt(staged.m_fixedColors[i][k], 0, kWhite, "fixed colour");
                in.skipLine();
            }
            staged.m_numFixedColors = fixed;
            staged.m_reverseBlackWhite = reverse != 0;
        }
    } else if (version >= 5) {
        int n = 0;
        in.readInt(n, 0, kMaxMaps, "colour map count");
        in.skipLine();
        staged.m_numPixelMaps = n;
        // With n = 0 the loop does not run, so row n - 1 is not touched.
        for (int j = 0; j < n; j++)
            readShiftLine(in, staged.m_hueShift[n - 1][j], staged.m_saturationShift[n - 1][j],
                          staged.m_valueShift[n - 1][j]);
    }
    if (in.failed()) {
        m_readError = "colour variants: " + in.error();
        return false;
    }
    // The only point where this object's settings change, reached after the whole block was read.
    copySettingsFrom(staged);
    return true;
}
