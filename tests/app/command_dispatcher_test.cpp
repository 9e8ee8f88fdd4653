// The command dispatcher: its table, the clamps of zoom and speed, the
// display switches, the design screen commands, and leaving the program
// with and without unsaved changes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "app/AppMain.h"
#include "app/CUndoStack.h"
#include "base/Clock.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreenState.h"
#include "app/ShellTestFixture.h"
#include "base/ViewMapping.h"
#include "draw/DrawSettings.h"
#include "platform/DialogScript.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

using platform::Answer;
using platform::DialogScript;
using testing_support::ShellTest;

// Sends command ids through processCommand and checks what they leave in the globals, the current
// tile, the undo order, the dialog log and the redraw counter. Questions to the user are answered
// from a queue: a test pushes the answer before the command that asks, and an empty queue counts
// as No. Exits are recorded by the fixture, so a test carries on after one. Whole-tile operations
// run as animations, so those tests tick the clock until the tile is at rest before they read its
// geometry.
class CommandDispatcher : public ShellTest {};

// ---- the table ------------------------------------------------------------------

TEST_F(CommandDispatcher, TableRowsAreOrderedAndDoNotOverlap) {
    int n = 0;
    const CommandEntry* table = commandTable(&n);
    ASSERT_GT(n, 0);
    for (int i = 0; i < n; i++) {
        EXPECT_LE(table[i].first, table[i].last) << "row " << i;
        // Strictly rising ranges mean that an id fits at most one row, so the order of a search
        // cannot change which handler it finds.
        if (i > 0) {
            EXPECT_LT(table[i - 1].last, table[i].first) << "row " << i;
        }
        EXPECT_NE(table[i].label, nullptr);
    }
}

TEST_F(CommandDispatcher, EveryCommandOfTheDesignScreenIsRecognised) {
    const int ids[] = {200, 201, 202, 250, 251, 260, 261, 301, 305, 401, 402, 403, 404, 405, 406,
                       407, 410, 411, 412, 413, 415, 416, 417, 418, 419, 421, 426, 430, 432, 433,
                       434, 435, 436, 437, 438, 439, 440, 441, 442, 443, 447, 448, 449, 450, 451,
                       453, 454, 456, 457, 458, 470, 471, 480, 501, 503, 504, 505, 506, 507, 508,
                       509, 510, 511, 512, 513, 514, 515, 516, 517, 518, 519, 520, 521, 522, 523,
                       525, 550, 555, 561, 601, 609, 650, 700, 701, 702, 703, 704, 705, 706, 707,
                       709, 710, 711, 712, 713, 714, 750, 751, 752, 753, 765, 766, 767, 768, 769, 771,
                       780, 781, 782, 783, 784, 785, 786, 787, 788, 792, 800, 804, 903, 910};
    // This asks for a row in the table and nothing more; what the commands do is left to the tests
    // below.
    for (int id : ids) EXPECT_NE(findCommand(id), nullptr) << id;
}

TEST_F(CommandDispatcher, IdsOutsideTheTableAreNotRouted) {
    // 446, 455 are menu entries that do nothing here; 414, 420, 524
    // and 608..649 gaps, 128..131 key codes, 999 and the ends of the
    // type-code range.
    for (int id : {0, 1, 128, 131, 199, 203, 414, 420, 446, 455, 524, 805, 911, 999, 3019, 6131,
                   7000, -5})
        EXPECT_EQ(findCommand(id), nullptr) << id;
}

TEST_F(CommandDispatcher, TypeCodesFrom3020To6130GoToTheTileFactory) {
    const CommandEntry* first = findCommand(3020);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->first, kFirstTileTypeCode);
    EXPECT_EQ(first->last, kLastTileTypeCode);
    // The same pointer comes back for different codes: the type codes share one row, and its
    // handler has to tell from the id which tile is meant.
    EXPECT_EQ(findCommand(4040), first);
    EXPECT_EQ(findCommand(6130), first);
    EXPECT_NE(first->handler, nullptr);
}

TEST_F(CommandDispatcher, AnUnknownIdChangesNothing) {
    // The redraw counter serves as witness here and in many tests below: a command that was
    // ignored leaves it unchanged.
    const unsigned long before = redisplayRequestCount();
    processCommand(999);
    processCommand(446);
    processCommand(-1);
    EXPECT_EQ(redisplayRequestCount(), before);
    EXPECT_TRUE(exits().empty());
}

TEST_F(CommandDispatcher, OnlyOpenAndExitAreAlwaysAvailable) {
    EXPECT_EQ(isCommandAvailable(751), 1);
    EXPECT_EQ(isCommandAvailable(753), 1);
    // An answer of -1 does not keep a command from running: 450, 702 and type codes get it here
    // and are carried out by processCommand in other tests.
    for (int id : {750, 752, 702, 450, 4040}) EXPECT_EQ(isCommandAvailable(id), -1) << id;
}

// ---- zoom and speed ------------------------------------------------------------------

TEST_F(CommandDispatcher, ZoomIsClampedToItsRangeAndReshapesTheView) {
    struct Case {
        float in, out;
    } cases[] = {{5.0f, 3.0f}, {0.01f, 0.1f}, {3.0f, 3.0f}, {0.1f, 0.1f}, {1.5f, 1.5f}, {-2.0f, 0.1f}};
    // The value travels as a pointer. At zoom 1 the window is 1280 / 512 = 2.5 units wide, so the
    // clamped input 5 shows 7.5 units and the clamped input -2 shows 0.25.
    for (const Case& c : cases) {
        processCommand(450, &c.in);
        EXPECT_FLOAT_EQ(view_zoom, c.out) << c.in;
        EXPECT_FLOAT_EQ(view_right - view_left, 1280 / 512.0f * c.out) << c.in;
    }
}

TEST_F(CommandDispatcher, ZoomResetGoesBackToOneOnlyWhenZoomed) {
    const float two = 2.0f;
    processCommand(450, &two);
    processCommand(451);
    EXPECT_EQ(view_zoom, 1.0f);
    EXPECT_FLOAT_EQ(view_left, -0.75f);
    // Counted after the first reset, so that a redraw from the second one would show.
    const unsigned long before = redisplayRequestCount();
    processCommand(451);  // already 1: nothing happens
    EXPECT_EQ(redisplayRequestCount(), before);
}

TEST_F(CommandDispatcher, SpeedIsClampedFromZeroToFiveWithoutRedraw) {
    struct Case {
        float in, out;
    } cases[] = {{-1.0f, 0.0f}, {7.0f, 5.0f}, {2.5f, 2.5f}, {0.0f, 0.0f}, {5.0f, 5.0f}};
    for (const Case& c : cases) {
        // Taken anew for each value; the speed acts on later waits and changes nothing on the
        // screen by itself.
        const unsigned long before = redisplayRequestCount();
        processCommand(508, &c.in);
        EXPECT_FLOAT_EQ(waitTimeMultiplier, c.out) << c.in;
        EXPECT_EQ(redisplayRequestCount(), before);
    }
}

// ---- switches ------------------------------------------------------------------------

TEST_F(CommandDispatcher, DisplaySwitchesToggleTheirFlag) {
    struct Case {
        int id;
        bool* flag;
        bool redraws;
    } cases[] = {
        {401, &show_rendered_tile, true},     {402, &show_triangles, true},
        {403, &show_associated_tiles, true},  {404, &label_points, true},
        {405, &generic_test_flag, true},      {406, &show_morph_algorithm, true},
        {417, &show_isometry_ribbons, false}, {432, &show_isomagic_chopsticks, false},
        {435, &show_isomagic_rulers, false},  {449, &whole_tiles_only, true},
        {458, &use_offscreen_zoom, true},     {509, &show_poly_grid, true},
        {800, &test_flags[0], true},          {804, &test_flags[4], true},
    };
    // Each command is sent twice: the first call must flip the flag, whatever its value was, and
    // the second must bring it back, so that no row disturbs the next. Whether it redraws is
    // judged on the first call alone.
    for (const Case& c : cases) {
        const bool before = *c.flag;
        const unsigned long redraws = redisplayRequestCount();
        processCommand(c.id);
        EXPECT_EQ(*c.flag, !before) << c.id;
        EXPECT_EQ(redisplayRequestCount() > redraws, c.redraws) << c.id;
        processCommand(c.id);
        EXPECT_EQ(*c.flag, before) << c.id;
    }
    // The same switch is visible under two names, and they must agree after the toggling.
    EXPECT_TRUE(genericTestFlag == generic_test_flag);
}

TEST_F(CommandDispatcher, MarkerAndMoveSymbolSwitchesAreTheDrawingsOwn) {
    // 401 and 417 are the ids that flip show_rendered_tile and show_isometry_ribbons in the table
    // above; here the flags of the drawing code have to follow the same commands.
    const bool spline = showSplinePoints, symbols = showMoveSymbols;
    processCommand(401);
    EXPECT_NE(showSplinePoints, spline);
    processCommand(417);
    EXPECT_NE(showMoveSymbols, symbols);
    processCommand(401);
    processCommand(417);
    EXPECT_EQ(showSplinePoints, spline);
    EXPECT_EQ(showMoveSymbols, symbols);
}

TEST_F(CommandDispatcher, SetAndClearCommandsSetTheirFlag) {
    struct Case {
        int id;
        bool* flag;
        bool value;
    } cases[] = {
        {433, &show_isomagic_chopsticks, true}, {434, &show_isomagic_chopsticks, false},
        {436, &show_isomagic_rulers, true},     {437, &show_isomagic_rulers, false},
        {438, &show_edit_markers, true},        {439, &show_edit_markers, false},
        {440, &two_color_pencil_trace, true},   {441, &two_color_pencil_trace, false},
        {442, &colored_edges_tessellation, true}, {443, &colored_edges_tessellation, false},
        {447, &hide_paint_tools, true},         {448, &hide_paint_tools, false},
        {457, &whole_tiles_only, true},         {456, &whole_tiles_only, false},
        {521, &show_poly_grid, true},           {522, &show_poly_grid, false},
        {780, &grab_screen_pending, true},
    };
    // A handler that toggled would give the right value from one start and the wrong one from the
    // other, so both starts are needed to tell set from toggle.
    for (const Case& c : cases) {
        // From either starting value the command leaves its value.
        for (bool start : {false, true}) {
            *c.flag = start;
            processCommand(c.id);
            EXPECT_EQ(*c.flag, c.value) << c.id << " from " << start;
        }
    }
}

TEST_F(CommandDispatcher, ColourVariantCommandsChooseTheModel) {
    // Cleared before the command, because the flag would stay true from earlier work and prove
    // nothing. It is cleared again before 201 for the same reason.
    art_texture_stale = false;
    processCommand(202);
    EXPECT_TRUE(color_variants_enabled);
    EXPECT_FALSE(color_variants_hsv);
    EXPECT_TRUE(art_texture_stale);
    processCommand(200);
    EXPECT_FALSE(color_variants_enabled);
    art_texture_stale = false;
    processCommand(201);
    EXPECT_TRUE(color_variants_enabled);
    EXPECT_TRUE(color_variants_hsv);
    EXPECT_TRUE(art_texture_stale);
}

TEST_F(CommandDispatcher, ColourSlotsRecaptureOnlyForHsvVariantsOfTheTessellation) {
    struct Case {
        bool hsv, enabled, tessellation, stale;
    } cases[] = {{true, true, true, true},
                 {false, true, true, false},
                 {true, false, true, false},
                 {true, true, false, false}};
    // The first row has all three conditions true and each later row turns one of them off, so the
    // table shows that the capture goes stale when the three hold together.
    for (const Case& c : cases) {
        color_variants_hsv = c.hsv;
        color_variants_enabled = c.enabled;
        show_tessellation = c.tessellation;
        for (int id = 301; id <= 305; id++) {
            art_texture_stale = false;
            processCommand(id);
            EXPECT_EQ(art_texture_stale, c.stale) << id;
        }
    }
}

TEST_F(CommandDispatcher, TessellationSwitchAndItsConditionalForms) {
    show_tessellation = false;
    processCommand(707);  // "off" when already off: nothing
    EXPECT_FALSE(show_tessellation);
    // Cleared after the 707 that had nothing to do, so the stale mark seen below comes from the
    // real change from off to on.
    art_texture_stale = false;
    processCommand(706);
    EXPECT_TRUE(show_tessellation);
    EXPECT_TRUE(art_texture_stale);
    processCommand(706);  // "on" when already on: nothing
    EXPECT_TRUE(show_tessellation);
    processCommand(707);
    EXPECT_FALSE(show_tessellation);
    processCommand(702);
    EXPECT_TRUE(show_tessellation);
    processCommand(702);
    EXPECT_FALSE(show_tessellation);
}

TEST_F(CommandDispatcher, PaintColourAndScriptNumberTakeTheirValues) {
    // 561 reads three floats through its value pointer. Sent without one it must leave the colour
    // alone rather than read from null.
    const float rgb[3] = {0.25f, 0.5f, 0.75f};
    processCommand(561, rgb);
    EXPECT_FLOAT_EQ(paint_color[0], 0.25f);
    EXPECT_FLOAT_EQ(paint_color[1], 0.5f);
    EXPECT_FLOAT_EQ(paint_color[2], 0.75f);
    processCommand(561);  // no value: unchanged
    EXPECT_FLOAT_EQ(paint_color[2], 0.75f);
    for (int id = 601; id <= 609; id++) {
        processCommand(id);
        // 601 selects script 1 and 609 selects script 9.
        EXPECT_EQ(demo_script_number, id - 600);
    }
}

TEST_F(CommandDispatcher, LeavingTheDesignScreenWithUnsavedChangesAsksAndNoStays) {
    ASSERT_TRUE(setTileType(4010));
    current_tile->updateTile();
    Matrix3x3 m;
    // The flip puts a step on the undo order, and that is what makes the document count as
    // changed.
    current_tile->flipTile(true, m, false);  // one edit on the tile's history
    ASSERT_TRUE(documentHasUnsavedChanges());
    screen_mode = kDesignScreenMode;
    // The main menu, the base shapes and the game lead nowhere back to it.
    for (int id : {783, 787, 788}) {
        // Clearing empties the log as well as the queue, so the single entry expected below
        // belongs to this id and not to the one before.
        DialogScript::clear();
        DialogScript::push(Answer::No);
        processCommand(id);
        ASSERT_EQ(DialogScript::log().size(), 1u) << id;
        EXPECT_EQ(DialogScript::log()[0].caption, "Leave Design");
        EXPECT_NE(DialogScript::log()[0].text.find("not saved"), std::string::npos);
        EXPECT_EQ(screen_mode, kDesignScreenMode);
        EXPECT_TRUE(documentHasUnsavedChanges());
    }
    DialogScript::clear();
}

TEST_F(CommandDispatcher, EnteringTheDesignScreenResetsItsViewAndSwitches) {
    screen_mode = kScreenManagerMode;
    const float zoom = 2.0f, speed = 3.0f;
    processCommand(450, &zoom);
    processCommand(508, &speed);
    // Zoom, speed and the four switches are all moved away from their resting values first;
    // otherwise the checks after 784 would pass without any reset.
    colored_edges_tessellation = hide_paint_tools = two_color_pencil_trace = show_tessellation = true;
    processCommand(784);
    EXPECT_EQ(screen_mode, kDesignScreenMode);
    EXPECT_EQ(view_zoom, 1.0f);
    EXPECT_FLOAT_EQ(view_right - view_left, 1280 / 512.0f);
    EXPECT_EQ(waitTimeMultiplier, 1.0f);
    EXPECT_FALSE(colored_edges_tessellation);
    EXPECT_FALSE(hide_paint_tools);
    EXPECT_FALSE(two_color_pencil_trace);
    EXPECT_FALSE(show_tessellation);
}

TEST_F(CommandDispatcher, InScreenModeFourCommandsNobodyTakesReachTheTable) {
    screen_mode = kScreenManagerMode;
    // Set to a known value, since 402 toggles: only from false does a true afterwards show that
    // the command arrived.
    show_triangles = false;
    processCommand(402);
    EXPECT_TRUE(show_triangles);
}

TEST_F(CommandDispatcher, SnapLatticeCommandsAreAccepted) {
    for (int id = 903; id <= 910; id++) {
        // What the test holds each of the eight ids to is a redraw; the lattice they choose is not
        // looked at.
        const unsigned long before = redisplayRequestCount();
        processCommand(id);
        EXPECT_GT(redisplayRequestCount(), before) << id;
    }
}

// ---- unsaved changes and exit ------------------------------------------------------------

TEST_F(CommandDispatcher, PushesOnTheUndoOrderAndDirectMarksMakeTheDocumentChanged) {
    EXPECT_FALSE(documentHasUnsavedChanges());
    undo_order.pushUndoKind(CUndoStack::kTileStep);
    EXPECT_TRUE(documentHasUnsavedChanges());
    clearDocumentModified();
    EXPECT_FALSE(documentHasUnsavedChanges());
    markDocumentModified();
    EXPECT_TRUE(documentHasUnsavedChanges());
    clearDocumentModified();
    // A push on a full undo order still counts as a change.
    for (int i = 0; i < CUndoStack::kMaxSteps; i++) undo_order.pushUndoKind(CUndoStack::kPaintStep);
    // The mark is cleared once the order is full, so that the next push has to set it. A push on a
    // full order need not raise the number of steps, which is why a comparison of step counts
    // could not stand in for the mark.
    clearDocumentModified();
    undo_order.pushUndoKind(CUndoStack::kPaintStep);
    EXPECT_TRUE(documentHasUnsavedChanges());
}

TEST_F(CommandDispatcher, ExitWithNothingUnsavedEndsAtOnceWithoutAQuestion) {
    processCommand(753);
    ASSERT_EQ(exits().size(), 1u);
    EXPECT_EQ(exits()[0], 0);
    EXPECT_TRUE(DialogScript::log().empty());
    // The exit above was only recorded, so the question can still be put to confirmQuit itself:
    // with nothing unsaved it agrees.
    EXPECT_TRUE(confirmQuit());
}

TEST_F(CommandDispatcher, ExitWithUnsavedChangesAsksAndNoKeepsTheProgramRunning) {
    undo_order.pushUndoKind(CUndoStack::kTileStep);
    // The answer has to be queued before the command, because the question is put and answered
    // inside processCommand.
    DialogScript::push(Answer::No);
    processCommand(753);
    EXPECT_TRUE(exits().empty());
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_EQ(DialogScript::log()[0].kind, "message");
    EXPECT_EQ(DialogScript::log()[0].caption, "Exit");
    EXPECT_NE(DialogScript::log()[0].text.find("not saved"), std::string::npos);
    // Still unsaved: the next Exit asks again, and Yes ends the program.
    DialogScript::push(Answer::Yes);
    processCommand(753);
    ASSERT_EQ(exits().size(), 1u);
    EXPECT_EQ(exits()[0], 0);
    // The log was not cleared in between, so it holds both questions.
    EXPECT_EQ(DialogScript::log().size(), 2u);
}

TEST_F(CommandDispatcher, AnUnansweredExitQuestionKeepsTheProgramRunning) {
    markDocumentModified();
    processCommand(753);  // nothing queued: the safe answer is No
    EXPECT_TRUE(exits().empty());
    EXPECT_EQ(DialogScript::log().size(), 1u);
}

TEST_F(CommandDispatcher, TheCloseButtonAsksLikeExit) {
    markDocumentModified();
    // Same course as command 753 in the tests above: No leaves the program running and the changes
    // unsaved, so the second request asks again.
    DialogScript::push(Answer::No);
    requestWindowClose();
    EXPECT_TRUE(exits().empty());
    DialogScript::push(Answer::Yes);
    requestWindowClose();
    EXPECT_EQ(exits().size(), 1u);
    EXPECT_EQ(DialogScript::log().size(), 2u);
}

// ---- tiles ---------------------------------------------------------------------------------

TEST_F(CommandDispatcher, ATypeCodeMakesANewTileAndClearsTheHistory) {
    ASSERT_TRUE(setTileType(4010));
    CHeeschBase* first = current_tile;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTileType(), 4010);

    // The pushed step is the unsaved work that makes the type code ask. The three values after it
    // are set to what a new tile should change or, for the tessellation view, leave alone.
    undo_order.pushUndoKind(CUndoStack::kTileStep);
    show_tessellation = true;
    art_texture_stale = false;
    shown_copy_index = 3;
    ASSERT_TRUE(documentHasUnsavedChanges());
    DialogScript::push(Answer::Yes);
    processCommand(4030);
    EXPECT_EQ(DialogScript::log().size(), 1u);
    ASSERT_NE(current_tile, nullptr);
    EXPECT_EQ(current_tile->getTileType(), 4030);
    EXPECT_TRUE(undo_order.isEmpty());
    EXPECT_EQ(shown_copy_index, 0);
    EXPECT_TRUE(art_texture_stale);
    EXPECT_TRUE(show_tessellation);  // the view switch is not the tile's
    EXPECT_FALSE(documentHasUnsavedChanges());
}

TEST_F(CommandDispatcher, ChoosingATypeWithUnsavedChangesAsksAndNoKeepsTheDesign) {
    ASSERT_TRUE(setTileType(4010));
    CHeeschBase* tile = current_tile;
    tile->updateTile();
    Matrix3x3 m;
    tile->flipTile(true, m, false);  // one edit on the tile's history
    ASSERT_EQ(undo_order.getTop(), 1);
    // A copy of the geometry, to be compared byte by byte below: after a refusal the outline must
    // be the same bits and not merely close.
    const CTileGeometry edited = tile->m_masterTile;

    // No, and a question nobody answers, change nothing.
    for (bool answered : {true, false}) {
        DialogScript::clear();
        if (answered) DialogScript::push(Answer::No);
        const unsigned long redraws = redisplayRequestCount();
        processCommand(4030);
        ASSERT_EQ(DialogScript::log().size(), 1u);
        EXPECT_EQ(DialogScript::log()[0].kind, "message");
        EXPECT_EQ(DialogScript::log()[0].caption, "New Tile");
        EXPECT_NE(DialogScript::log()[0].text.find("not saved"), std::string::npos);
        // The same pointer proves that no replacement was built and swapped in; the type number
        // alone would not, had a tile of the same type been made.
        EXPECT_EQ(current_tile, tile);
        EXPECT_EQ(current_tile->getTileType(), 4010);
        EXPECT_EQ(std::memcmp(&current_tile->m_masterTile.edges, &edited.edges, sizeof edited.edges), 0);
        // The edit is counted twice, in the tile's own history and in the shared undo order, and a
        // refusal must leave both at 1.
        EXPECT_EQ(current_tile->getEditUndoCount(), 1);
        EXPECT_EQ(undo_order.getTop(), 1);
        EXPECT_TRUE(documentHasUnsavedChanges());
        EXPECT_EQ(redisplayRequestCount(), redraws);
    }
    // The same type again would lose the changes too.
    DialogScript::clear();
    // Nothing is queued, so the question counts as answered No and the edited tile stays.
    processCommand(4010);
    EXPECT_EQ(current_tile, tile);
    EXPECT_EQ(DialogScript::log().size(), 1u);

    // Yes switches; the fresh tile holds nothing to lose, so the next choice
    // does not ask.
    DialogScript::clear();
    DialogScript::push(Answer::Yes);
    processCommand(4030);
    ASSERT_NE(current_tile, nullptr);
    EXPECT_EQ(current_tile->getTileType(), 4030);
    EXPECT_TRUE(undo_order.isEmpty());
    EXPECT_FALSE(documentHasUnsavedChanges());
    processCommand(4020);
    EXPECT_EQ(current_tile->getTileType(), 4020);
    // Still the one question from the 4030 above, so the change to 4020 did not ask.
    EXPECT_EQ(DialogScript::log().size(), 1u);
}

TEST_F(CommandDispatcher, CodesThatAreNoTileTypeLeaveTheDesignAlone) {
    ASSERT_TRUE(setTileType(4020));
    CHeeschBase* tile = current_tile;
    undo_order.pushUndoKind(CUndoStack::kTileStep);
    // 3999, 4000, 4130 and 3050 lie inside 3020 to 6130 and so find the tile row, whose handler
    // has to turn them down itself; 6140 lies beyond the range. The unsaved step is there to show
    // that the code is checked before any question is asked.
    for (int code : {3999, 4000, 4130, 6140, 3050}) {
        const unsigned long before = redisplayRequestCount();
        processCommand(code);
        EXPECT_EQ(current_tile, tile) << code;
        EXPECT_EQ(redisplayRequestCount(), before) << code;
    }
    EXPECT_FALSE(undo_order.isEmpty());
    EXPECT_TRUE(documentHasUnsavedChanges());
    EXPECT_TRUE(DialogScript::log().empty()) << "nothing to ask about";
}

TEST_F(CommandDispatcher, EveryBuiltTypeCanBeChosenByItsCode) {
    int built = 0;
    for (int i = 0; i < getHeeschTypeCount(); i++) {
        const HeeschTypeInfo* type = getHeeschTypeInfo(i);
        ASSERT_NE(type, nullptr);
        // A type that cannot be built is sent too and must do no harm; its result is not checked.
        // Each new tile starts unmodified, so the next code goes through without a question. A
        // question would be taken as No and fail the type check.
        processCommand(type->code);
        if (!type->create) continue;
        ASSERT_NE(current_tile, nullptr) << type->code;
        EXPECT_EQ(current_tile->getTileType(), type->code);
        built++;
    }
    EXPECT_GE(built, 3);
}

TEST_F(CommandDispatcher, TheStartupTileIsTheFourFoldTypeOrTheNearestBuiltOne) {
    loadStartupTile("grellow_elephant.txt");
    ASSERT_NE(current_tile, nullptr);
    const HeeschTypeInfo* startup = findHeeschTypeInfo(4040);
    ASSERT_NE(startup, nullptr);
    // The expected type follows from the factory's table: without a create function for 4040 the
    // program falls back to 4010.
    EXPECT_EQ(current_tile->getTileType(), startup->create ? 4040 : 4010);
    EXPECT_FALSE(documentHasUnsavedChanges());
}

TEST_F(CommandDispatcher, AHandedOverTileBringsItsEditsIntoTheUndoOrder) {
    setCurrentTile(nullptr);  // nothing happens
    EXPECT_EQ(current_tile, nullptr);
    // Once setCurrentTile has accepted the tile it is not deleted here, since the fixture deletes
    // current_tile at the end.
    CHeeschBase* fresh = createHeeschTile(4010);
    ASSERT_NE(fresh, nullptr);
    undo_order.pushUndoKind(CUndoStack::kPaintStep);
    DialogScript::push(Answer::Yes);  // the pushed step is unsaved work
    EXPECT_TRUE(setCurrentTile(fresh));
    EXPECT_EQ(current_tile, fresh);
    EXPECT_TRUE(undo_order.isEmpty());  // no edits in its stack
    EXPECT_FALSE(documentHasUnsavedChanges());
}

TEST_F(CommandDispatcher, TileSettingsCommandsChangeTheCurrentTileAndMarkTheDocument) {
    ASSERT_TRUE(setTileType(4010));
    // 410 carries no value; it takes the thickness from this global, just as 411 and 552 take the
    // colour that 561 stored.
    line_width = 4.5f;
    processCommand(410);
    EXPECT_FLOAT_EQ(current_tile->getBorderThickness(), 4.5f);
    EXPECT_TRUE(documentHasUnsavedChanges());
    // Cleared between the two parts, so the colour commands have to mark the document on their
    // own.
    clearDocumentModified();

    const float blue[3] = {0, 0, 1};
    processCommand(561, blue);
    processCommand(411);
    float rgb[3];
    current_tile->getBorderColor(rgb);
    EXPECT_EQ(rgb[2], 1.0f);
    // Red is put into one edge first, so that the zero found after 552 shows the whole colour
    // replaced and not just blue added.
    current_tile->m_edgeColor[2][0] = 1;
    processCommand(552);
    EXPECT_EQ(current_tile->m_edgeColor[2][0], 0.0f);
    EXPECT_EQ(current_tile->m_edgeColor[2][2], 1.0f);
    EXPECT_TRUE(documentHasUnsavedChanges());

    const bool drag = current_tile->getDragAnyVertex();
    processCommand(407);
    EXPECT_NE(current_tile->getDragAnyVertex(), drag);
}

TEST_F(CommandDispatcher, ColourCountChangesOnlyWhenTheTypeAllowsIt) {
    ASSERT_TRUE(setTileType(4010));
    for (int id = 421; id <= 426; id++) {
        const int before = current_tile->m_numberColors;
        // The last digit is the number of colours: 421 asks for 1 and 426 for 6, and the tile's
        // table at that index says whether its type permits it.
        const bool allowed = current_tile->m_allowedColorCounts[id - 420] != 0;
        const unsigned long redraws = redisplayRequestCount();
        art_texture_stale = false;
        processCommand(id);
        if (allowed) {
            EXPECT_EQ(current_tile->m_numberColors, id - 420) << id;
            EXPECT_GT(redisplayRequestCount(), redraws) << id;
            EXPECT_TRUE(art_texture_stale);
        } else {
            EXPECT_EQ(current_tile->m_numberColors, before) << id;
            // A refused count has to pass without a trace, so not even a redraw may be requested.
            EXPECT_EQ(redisplayRequestCount(), redraws) << id;
        }
    }
}

TEST_F(CommandDispatcher, TileCommandsWithoutATileDoNothing) {
    // The fixture deletes the tile after each test, and this one makes none. The ids below would
    // reach a null pointer if their handlers did not look first.
    ASSERT_EQ(current_tile, nullptr);
    for (int id : {407, 410, 411, 415, 421, 424, 550, 555}) processCommand(id);
    EXPECT_FALSE(documentHasUnsavedChanges());
}

// ---- whole-tile operations and the history ------------------------------------------------

namespace {
// Runs animation ticks until the tile's undo or redo animation has finished.
void finishTileAnimations() {
    // The limit keeps a stuck animation from hanging the test run: 2000 ticks of 30 ms are 60
    // seconds on the program's clock, which pass without real waiting.
    for (int i = 0; i < 2000 && current_tile->isEditStackAnimating(); i++) runAnimationTick();
    // In a helper a failed ASSERT leaves the helper and not the test that called it, so the checks
    // after the call still run.
    ASSERT_FALSE(current_tile->isEditStackAnimating());
}
// Returned by value, so a test can keep a position and compare it after the tile has moved on.
TilePoint firstVertex() { return current_tile->m_masterTile.edges[0][0]; }
}  // namespace

TEST_F(CommandDispatcher, ANewTileIsCentredOnTheView) {
    ASSERT_TRUE(setTileType(4020));
    float b[4];
    current_tile->getCopyBounds(0, b);
    // Entries 0 and 2 bound the copy across and entries 1 and 3 down, so each half sum is a
    // middle.
    EXPECT_NEAR((b[0] + b[2]) / 2, (view_left + view_right) / 2, 1e-4);
    EXPECT_NEAR((b[1] + b[3]) / 2, (view_top + view_bottom) / 2, 1e-4);
}

TEST_F(CommandDispatcher, TurningTheTileIsOneStepThatUndoAndRedoAnimate) {
    ASSERT_TRUE(setTileType(4010));
    const TilePoint v0 = firstVertex();
    processCommand(250);
    finishTileAnimations();
    EXPECT_EQ(undo_order.getTop(), 1);
    EXPECT_TRUE(documentHasUnsavedChanges());
    const TilePoint turned = firstVertex();
    // The turn must move the vertex by clearly more than the 1e-4 allowed below, or undo and redo
    // would seem to work without doing anything.
    EXPECT_GT(std::fabs(turned.h - v0.h) + std::fabs(turned.v - v0.v), 1e-3);

    // Treated as saved at this point, with the turn included. Undoing it then departs from the
    // saved state, so the document must count as changed although the undo order is empty.
    clearDocumentModified();
    processCommand(700);
    finishTileAnimations();
    EXPECT_NEAR(firstVertex().h, v0.h, 1e-4);
    EXPECT_NEAR(firstVertex().v, v0.v, 1e-4);
    EXPECT_TRUE(undo_order.isEmpty());
    EXPECT_TRUE(documentHasUnsavedChanges());  // differs from what was saved

    // Redo has to wait until the undo's animation is over, and its own must end before the vertex
    // is read.
    processCommand(701);
    finishTileAnimations();
    EXPECT_NEAR(firstVertex().h, turned.h, 1e-4);
    EXPECT_NEAR(firstVertex().v, turned.v, 1e-4);
    EXPECT_EQ(undo_order.getTop(), 1);

    processCommand(701);  // nothing more to redo
    EXPECT_EQ(undo_order.getTop(), 1);
}

TEST_F(CommandDispatcher, UndoTileReachesPastPaintSteps) {
    ASSERT_TRUE(setTileType(4010));
    const TilePoint v0 = firstVertex();
    processCommand(250);
    finishTileAnimations();
    undo_order.pushUndoKind(CUndoStack::kPaintStep);  // a later paint step
    // The order now holds the tile step with the paint step on top. 711 takes the tile step out
    // from underneath, leaving the paint step at index 0, and 712 adds the tile step again for a
    // total of two.
    processCommand(711);
    finishTileAnimations();
    EXPECT_NEAR(firstVertex().h, v0.h, 1e-4);
    EXPECT_NEAR(firstVertex().v, v0.v, 1e-4);
    ASSERT_EQ(undo_order.getTop(), 1);
    EXPECT_EQ(undo_order.kindAt(0), CUndoStack::kPaintStep);
    processCommand(712);
    finishTileAnimations();
    EXPECT_EQ(undo_order.getTop(), 2);
    EXPECT_EQ(current_tile->getEditUndoCount(), 1);
}

TEST_F(CommandDispatcher, UndoWithAnEmptyOrderDoesNothing) {
    ASSERT_TRUE(setTileType(4010));
    // Counted after the tile was made, which may redraw on its own account.
    const unsigned long before = redisplayRequestCount();
    processCommand(700);
    processCommand(701);
    EXPECT_EQ(redisplayRequestCount(), before);
    EXPECT_FALSE(documentHasUnsavedChanges());
}

TEST_F(CommandDispatcher, CentringTheTileOnTheUnitSquareIsAnUndoableMove) {
    ASSERT_TRUE(setTileType(4010));
    processCommand(412);
    finishTileAnimations();
    float b[4];
    current_tile->getCopyBounds(0, b);
    // In the fixture's 1280 by 730 window the view's centre is (0.5, 0.5) too, which is where a
    // new tile is put. The move therefore changes next to nothing, and yet it must count as one
    // step in both histories.
    EXPECT_NEAR((b[0] + b[2]) / 2, 0.5f, 1e-4);
    EXPECT_NEAR((b[1] + b[3]) / 2, 0.5f, 1e-4);
    EXPECT_EQ(undo_order.getTop(), 1);
    EXPECT_EQ(current_tile->getEditUndoCount(), 1);
}

TEST_F(CommandDispatcher, EditReplayStartsAndStopsAndKillAllStopsIt) {
    ASSERT_TRUE(setTileType(4010));
    // The replay needs at least one edit in the tile's history to play, and the turn provides it.
    processCommand(250);
    finishTileAnimations();
    processCommand(507);
    EXPECT_TRUE(current_tile->isEditReplayRunning());
    processCommand(507);
    EXPECT_FALSE(current_tile->isEditReplayRunning());
    processCommand(507);
    // 20 ticks take the replay 600 ms along, so 510 interrupts it midway. The history must then be
    // whole again and not left at the step the replay had reached.
    for (int i = 0; i < 20; i++) runAnimationTick();
    processCommand(510);
    EXPECT_FALSE(current_tile->isEditReplayRunning());
    EXPECT_EQ(current_tile->getEditUndoCount(), 1);  // the replay put the history back
}
