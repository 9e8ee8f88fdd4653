// The colour variants of the tile art: with n tile colours (2, 3, 4 or 6)
// the painted art is shown in n versions, the copies of colour k showing
// variant k.  This object keeps the settings that make the variants (the
// map count, hue, saturation and value shifts per variant, the fixed
// colours that are exempt from shifting, the "Reverse B & W" switch) and the
// colour tables built from the captured art.
//
// The settings are part of the document: the colour-variant block of the
// tessellation file, written by writeColourMaps and read by readColourMaps.
// The tables are never stored; they are rebuilt from the art.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class CTransformColorMaps {
public:
    enum {
        kMaxMaps = 6,
        kMaxFixedColors = 256,
        // Entries of one colour table.
        kColorTableSize = 262145,
        // The block this program writes.
        kColourBlockVersion = 26
    };

    CTransformColorMaps();
    ~CTransformColorMaps();
    CTransformColorMaps(const CTransformColorMaps&) = delete;
    CTransformColorMaps& operator=(const CTransformColorMaps&) = delete;

    // Number of distinct colours in the colour table (array 0 of m_colorMaps).
    int m_numColors;
    // Row r: entry 0 the colour's key (0xRRGGBB), entry k the key it becomes
    // in variant k.  Rows in use: m_numFixedColors (black and white at first).
    int m_fixedColors[kMaxFixedColors][kMaxMaps];
    int m_numFixedColors;
    // Array 0: the distinct colour keys in ascending order; array k: what
    // key i becomes in variant k.  Allocated on first use, null until then.
    int* m_colorMaps[kMaxMaps];
    // Row n - 1 is used with n maps; entry k belongs to variant k.  Hue
    // shifts lie in [0, 1), saturation and value shifts in [-1, 1].
    float m_hueShift[kMaxMaps][kMaxMaps];
    float m_saturationShift[kMaxMaps][kMaxMaps];
    float m_valueShift[kMaxMaps][kMaxMaps];
    // The hue shifts as they were when colour cycling began.
    float m_hueShiftBackup[kMaxMaps][kMaxMaps];
    // Number of maps n, 0..6 (the unshifted art counts as map 0).
    int m_numPixelMaps;
    // The variant arrays were last built in HSV mode (true) or RGB mode.
    bool m_useHSV;
    // With exactly two maps, black and white swap in variant 1.
    bool m_reverseBlackWhite;

    // resetColourShifts, then the map count (the tables are kept).
    void setNumPixelMaps(int n);
    // Every row r = 1..6 spreads its r variants evenly over the hue circle
    // (entry i = i / r), saturation and value shifts 0; reverse flag off.
    void resetColourShifts();
    // Shift of map `which` in the current row moved by d: hues wrap into
    // [0, 1), saturation and value are clamped to [-1, 1].  A map outside
    // 0..5, or no current row, changes nothing.
    void addHueShift(int which, float d);
    void addSaturationShift(int which, float d);
    void addValueShift(int which, float d);
    bool getReverseBlackWhite() const { return m_reverseBlackWhite; }
    void setReverseBlackWhite(bool on) { m_reverseBlackWhite = on; }
    // Index of the fixed colour whose key is that of rgb (floats 0..1), or -1.
    int findFixedColor(const float rgb[3]) const;
    // Frees the colour tables; the colour and map counts become 0.
    void freeColorTables();

    // The settings (map count, shifts, fixed colours, reverse flag) of
    // another object; the tables stay as they are.
    void copySettingsFrom(const CTransformColorMaps& other);

    // The colour-variant block as of `version` (the program writes 26; the
    // fixed colours and the reverse flag go out only above version 24).
    bool writeColourMaps(FILE* file, int version = kColourBlockVersion) const;
    // Reads the block of a file of `version`: nothing below 5; the map
    // count and its one row for 5..14; map count and all 21 shift lines
    // from 15; the fixed colours and the reverse flag too from 25.  The
    // shifts are reset first.  The settings change only when the whole
    // block was read; otherwise false with the reason in lastReadError().
    // Map counts 0..6 and 0..256 fixed colours with 24-bit keys are
    // accepted, shifts must be finite numbers: hues are wrapped into
    // [0, 1), saturation and value clamped to [-1, 1].
    bool readColourMaps(FILE* file, int version);
    const std::string& lastReadError() const { return m_readError; }

    // ---- the variants themselves ----------------------------------------------------
    // Colour cycling: the hue of every variant of the current row moves on
    // by 0.005, staying in [0, 1).  save/restore keep the hues as they were
    // when cycling began.
    void cycleHues();
    void saveHueShifts();
    void restoreHueShifts();
    // Adds the colour (floats 0..1) to the fixed colours, keeping itself in
    // every variant, or removes it when it is one already.  At most 256.
    void toggleFixedColor(const float rgb[3]);
    // What rgb becomes in variant k of the last built tables; black when
    // the colour is not in the table or table k is not built.
    void getVariantColor(int k, const float rgb[3], float out[3]) const;
    // Index of a colour key in the colour table, or -1.
    int findColor(int key) const;

    // images[0] is the captured art and images[1..n-1] receive its variants,
    // each width x height pixels of four bytes blue, green, red, fourth.
    // Every distinct colour of image 0 goes into the colour table (the
    // fourth bytes of image 0 are cleared), the variants of all colours
    // are built anew (hue, saturation and value shifts when useHSV, else
    // RGB steps), and each variant pixel is the variant of its source
    // colour.  A map count outside 2..6 or a missing image writes nothing.
    // When the tables cannot be allocated the variants become copies of
    // image 0.
    void applyColourMaps(unsigned char* const images[], int n, int width, int height, bool useHSV);
    // The same for the w x h pixels from column x0 of row y0 (the rectangle
    // is clipped to the images), leaving the fixed colours as they stand.
    void applyColourMapsInRect(unsigned char* const images[], int n, int width, int height,
                               bool useHSV, int x0, int y0, int w, int h);
    // Rebuilds the variants of the colour table for the current map count
    // in one of the three ways: every other colour than black and white
    // becomes a grey in every variant (the grey form) ...
    void buildGreyVariants();
    // ... by the shifts of the current row, fixed colours keeping theirs ...
    void buildHsvVariants();
    // ... or by stepping each byte 256 / n per variant.
    void buildRgbStepVariants();

private:
    // Keeps a key in the colour table: sorted insert; a full table drops it.
    // The key's index, -1 when dropped.
    int insertColor(unsigned key);
    int bisectColor(unsigned key) const;
    // The tables 0..n-1 at full size; false (nothing collected) when one
    // cannot be allocated.
    bool allocateTables(int n);
    void applyInRect(unsigned char* const images[], int n, int width, int height, bool useHSV,
                     int x0, int y0, int w, int h, bool setBlackWhite);
    // The runs of one colour within a row met while collecting, in pixel
    // order, with their table indices (-1 when dropped from a full table),
    // so that mapping writes each run without looking at the source again;
    // the capacity is kept from capture to capture.
    struct ColourRun {
        int index;
        int length;
    };
    std::vector<ColourRun> m_runs;

private:
    void addClampedShift(float table[kMaxMaps][kMaxMaps], const char* name, int which, float d);

    std::string m_readError;
};

// The key 0xRRGGBB of a colour of three floats 0..1 (each rounded to a byte).
int colorKeyFromRgb(const float rgb[3]);

// The program's colour variants, built before main runs.
extern CTransformColorMaps colorVariants;

// Tests refuse table allocations through this hook: it is asked before
// each colour table (0 the colour keys, k variant k) is allocated and
// answers false to make it fail.  Null restores plain allocation.
using ColourTableAllocationHook = bool (*)(int table);
void setColourTableAllocationHook(ColourTableAllocationHook hook);
