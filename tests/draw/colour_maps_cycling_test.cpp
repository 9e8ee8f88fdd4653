// The shell's colour-variant switches around the global colour variants:
// a new tile sets the map count, and colour cycling turns the hues on every
// tick and gives them back when it stops.
#include <gtest/gtest.h>

#include <cstring>

#include "app/AppMain.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreenState.h"
#include "app/ShellTestFixture.h"
#include "draw/CTransformColorMaps.h"
#include "draw/ColourSpace.h"
#include "tile/heesch_base.h"

using testing_support::ShellTest;

namespace {

// Brings the shell into the state in which command 506 starts the cycling: a tile is set, the
// tessellation is shown and the variants are on in HSV mode. Tests then switch off single
// conditions.
class ColourMapsShell : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(setTileType(4010));
        show_tessellation = true;
        color_variants_hsv = true;
        color_variants_enabled = true;
    }
    void TearDown() override {
        // 506 works as a toggle, so it is sent just while cycling runs. This puts the hues of the
        // global colorVariants back before the next test sees them.
        if (hue_cycling_on) processCommand(506);
        ShellTest::TearDown();
    }
    // The shifts for n maps stand in row n - 1, so four maps use row 3.
    static int row() { return colorVariants.m_numPixelMaps - 1; }
};

}  // namespace

TEST_F(ColourMapsShell, ANewTileSetsTheMapCountToItsColourCountAndDropsTheTables) {
    int tried = 0;
    for (int code : {3020, 4010, 4020, 4040, 6010, 6040, 6130}) {
        unsigned char pixels[6][4 * 4 * 4] = {};
        unsigned char* images[6];
        for (int k = 0; k < 6; k++) images[k] = pixels[k];
        // Tables are built and a hue is moved before the tile changes, so that there is something
        // to drop and to reset. With fewer than two maps no tables would be built.
        if (colorVariants.m_numPixelMaps >= 2)
            colorVariants.applyColourMaps(images, colorVariants.m_numPixelMaps, 4, 4, true);
        colorVariants.addHueShift(1, 0.1f);
        // Codes that are turned down are passed over; the count checked at the end makes sure that
        // at least two got through.
        if (!setTileType(code)) continue;
        tried++;
        ASSERT_NE(current_tile, nullptr);
        EXPECT_EQ(colorVariants.m_numPixelMaps, current_tile->m_numberColors) << code;
        EXPECT_EQ(colorVariants.m_colorMaps[0], nullptr) << code;
        EXPECT_EQ(colorVariants.m_numColors, 0);
        const int n = colorVariants.m_numPixelMaps;
        if (n >= 2) {
            // Variant 1 goes back to one n-th of the hue circle, a third for three colours,
            // without the 0.1 added above.
            EXPECT_FLOAT_EQ(colorVariants.m_hueShift[n - 1][1], 1.0f / (float)n) << "shifts reset";
        }
    }
    EXPECT_GE(tried, 2);
}

TEST_F(ColourMapsShell, CyclingTurnsTheHuesEveryTickAndGivesThemBack) {
    ASSERT_GE(colorVariants.m_numPixelMaps, 2);
    float before[6][6];
    std::memcpy(before, colorVariants.m_hueShift, sizeof before);
    processCommand(506);
    ASSERT_TRUE(hue_cycling_on);
    for (int tick = 0; tick < 3; tick++) {
        // Cleared before each tick, so the flag shows what this tick did and not an earlier one.
        art_texture_stale = false;
        runAnimationTick();
        EXPECT_TRUE(art_texture_stale) << "each tick recaptures the art";
    }
    // Three ticks of 0.005 add 0.015. A sum past 1 starts again at 0, hence the wrapped
    // expectation, and map 0, the art itself, must not turn.
    const int r = row();
    for (int k = 1; k <= r; k++)
        EXPECT_NEAR(colorVariants.m_hueShift[r][k], wrapUnitHue(before[r][k] + 0.015f), 1e-5) << k;
    EXPECT_EQ(colorVariants.m_hueShift[r][0], 0.0f);

    // Without the tessellation shown nothing turns.
    show_tessellation = false;
    const float held = colorVariants.m_hueShift[r][1];
    // Cycling is still switched on here; the hidden tessellation alone has to hold the hues.
    runAnimationTick();
    EXPECT_EQ(colorVariants.m_hueShift[r][1], held);

    processCommand(506);
    EXPECT_FALSE(hue_cycling_on);
    // The comparison is bit for bit, so the hues have to come from a saved copy. Stepping back by
    // the same amounts could leave rounding errors.
    EXPECT_EQ(std::memcmp(before, colorVariants.m_hueShift, sizeof before), 0);
}

TEST_F(ColourMapsShell, CyclingNeedsHsvVariantsAndStopsWithTheAnimations) {
    float before[6][6];
    std::memcpy(before, colorVariants.m_hueShift, sizeof before);
    struct Case {
        const char* name;
        int stopCommand;  // what ends a running cycle
    };
    // 510 ends the cycle by itself. After 202 it takes another 506, and the ticks in between must
    // not spoil the hues that are given back. Both cases compare with the same copy, so the second
    // also shows that the first left nothing behind.
    for (const Case& c : {Case{"kill all animations", 510}, Case{"switch to RGB, then cycling", 202}}) {
        SCOPED_TRACE(c.name);
        // Selects HSV variants, without which 506 would not start the cycling.
        processCommand(201);
        processCommand(506);
        ASSERT_TRUE(hue_cycling_on);
        for (int tick = 0; tick < 5; tick++) runAnimationTick();
        processCommand(c.stopCommand);
        if (c.stopCommand == 202) {
            for (int tick = 0; tick < 5; tick++) runAnimationTick();
            processCommand(506);  // without HSV variants this only stops it
        }
        EXPECT_FALSE(hue_cycling_on);
        EXPECT_EQ(std::memcmp(before, colorVariants.m_hueShift, sizeof before), 0);
    }
    // With RGB steps cycling does not start.
    processCommand(202);
    processCommand(506);
    EXPECT_FALSE(hue_cycling_on);
}
