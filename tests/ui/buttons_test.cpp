// Presses, motions and releases of the buttons at world points, their
// layout-edit mode and picture loading.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/DataFolder.h"
#include "support/TestSupport.h"
#include "tools/ToolFactory.h"
#include "tools/bitmapTool.h"
#include "ui/CCheckBox.h"
#include "ui/CDrawToolButton.h"
#include "ui/CHueCheckBox.h"
#include "ui/CLabel.h"
#include "ui/CMatrixLabel.h"
#include "ui/CMyButton.h"
#include "ui/CRadioGroupBtns.h"
#include "ui/CSlidingButtonControl.h"
#include "ui/WidgetTestHelpers.h"

using widget_tests::WidgetTest;

namespace {

// A fraction outside 0 to 1 is a point off the button: fx = 2 on the button below gives x = 1 + 2
// * 0.4 = 1.8, past its right edge at 1.4.
struct Step {
    char kind;  // 'd' press, 'm' motion, 'u' release
    float fx, fy;  // as fractions of the button's size from its top-left corner
};

}  // namespace

class Buttons : public WidgetTest {};

// Only the place of the release decides the answer, so leaving and coming back still gives the id.
// While a press is held a motion answers 1 inside or outside, and isPressed turns on and off with
// contains.
TEST_F(Buttons, ReleaseInsideAnswersTheIdOutsideZeroAndPressedFollowsThePointer) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int result;
    };
    const std::vector<Case> cases = {
        {"press and release inside", {{'d', 0.5f, 0.5f}, {'u', 0.5f, 0.5f}}, 42},
        {"release outside", {{'d', 0.5f, 0.5f}, {'m', 2, 0.5f}, {'u', 2, 0.5f}}, 0},
        {"leave and come back", {{'d', 0.5f, 0.5f}, {'m', 2, 2}, {'m', 0.9f, 0.1f}, {'u', 0.9f, 0.1f}}, 42},
        {"borders count as inside", {{'d', 0, 0}, {'u', 1, 1}}, 42},
        {"just beyond the bottom edge", {{'d', 0.5f, 0.5f}, {'u', 0.5f, 1.01f}}, 0},
    };
    for (const Case& c : cases) {
        CMyButton b(1, 2, 0.4f, 0.1f, 42, "Go", nullptr, false);
        // Neither the id nor 0, so a case whose steps held no release would fail.
        int result = -1;
        for (const Step& s : c.steps) {
            const float x = 1 + s.fx * 0.4f, y = 2 + s.fy * 0.1f;
            if (s.kind == 'd') {
                EXPECT_TRUE(b.mouseDown(x, y, false, false)) << c.name;
            }
            if (s.kind == 'm') {
                EXPECT_EQ(b.mouseMotion(x, y), 1) << c.name;
                EXPECT_EQ(b.isPressed(), b.contains(x, y)) << c.name;
            }
            if (s.kind == 'u') result = b.mouseUp(x, y);
        }
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_FALSE(b.isPressed()) << c.name;
    }
}

// Visible and enabled are checked separately, and either one being off refuses the press without
// marking the button pressed. The last call shows that the two extra flags don't stop a press.
TEST_F(Buttons, HiddenAndDisabledButtonsTakeNoPress) {
    CMyButton b(0, 0, 1, 1, 7, "x", nullptr, false);
    b.setVisible(false);
    EXPECT_FALSE(b.mouseDown(0.5f, 0.5f, false, false));
    b.setVisible(true);
    b.setEnabled(false);
    EXPECT_FALSE(b.mouseDown(0.5f, 0.5f, false, false));
    EXPECT_FALSE(b.isPressed());
    b.setEnabled(true);
    EXPECT_TRUE(b.mouseDown(0.5f, 0.5f, true, true));
}

// The button stores at most 255 characters of its label and 39 of its second label, each followed
// by a terminator. Null counts as empty text, both in the constructor and in setLabel.
TEST_F(Buttons, LabelsAreCutAndAlwaysTerminated) {
    const std::string longText(400, 'a');
    CMyButton b(0, 0, 1, 1, 1, longText.c_str(), longText.c_str(), false);
    // Larger than the stored label, so the cut at 255 is the button's own and not caused by this
    // buffer.
    char out[300];
    b.getLabel(out, sizeof out);
    EXPECT_EQ(std::strlen(out), 255u);
    EXPECT_EQ(std::strlen(b.m_secondLabel), 39u);
    // Four bytes hold three characters and the terminator. The array starts without a terminator,
    // so getLabel has to write one.
    char small[4] = {'x', 'x', 'x', 'x'};
    b.getLabel(small, 4);
    EXPECT_STREQ(small, "aaa");
    b.setLabel(nullptr);
    b.getLabel(out, sizeof out);
    EXPECT_STREQ(out, "");
    CMyButton none(0, 0, 1, 1, 1, nullptr, nullptr, false);
    EXPECT_STREQ(none.m_label, "");
    // The line count is taken at construction only.
    CMyButton three(0, 0, 1, 1, 1, "a\nb\nc", nullptr, false);
    EXPECT_EQ(three.getLineCount(), 3);
    three.setLabel("one");
    EXPECT_EQ(three.getLineCount(), 3);
}

// In layout editing a press takes hold of a handle: one at the top-left corner moves the button,
// one just outside the bottom-right corner resizes it. Positions are in units of u() counted from
// the pane's origin, so this button starts at (2, 3) with size 4 by 1.
TEST_F(Buttons, LayoutEditMovesAndResizesInQuarterUnitsAndAnswersNoCommand) {
    // A quarter unit is both the side of a handle and the step that positions and sizes snap to.
    const float q = u() / 4;
    CMyButton b(1 + 2 * u(), 1 + 3 * u(), 4 * u(), u(), 9, "Edit", nullptr, false);
    b.setPaneOrigin(1, 1);
    b.toggleLayoutEdit();
    // The move handle is half-open: its right and bottom edges are outside.
    EXPECT_EQ(b.hitLayoutHandle(b.m_x, b.m_y), CMyButton::kGrabMove);
    EXPECT_EQ(b.hitLayoutHandle(b.m_x + q, b.m_y), CMyButton::kGrabNone);
    EXPECT_EQ(b.hitLayoutHandle(b.m_x + b.m_width + q / 2, b.m_y + b.m_height + q / 2), CMyButton::kGrabResize);
    // The middle of the button, which takes a press in normal use, is no handle and refuses it
    // here.
    EXPECT_FALSE(b.mouseDown(b.m_x + b.m_width / 2, b.m_y + b.m_height / 2, false, false));

    ASSERT_TRUE(b.mouseDown(b.m_x + q / 2, b.m_y + q / 2, false, false));
    // The corner goes to the pointer itself and then to the nearest quarter: 5.1 gives 5 and 0.9
    // gives 1. The offset of q/2 at which the handle was grabbed is not kept; with it, 0.775 would
    // have snapped to 0.75.
    EXPECT_EQ(b.mouseMotion(1 + 5.1f * u(), 1 + 0.9f * u()), 1);
    EXPECT_NEAR(b.getLayoutX(), 5.0f, 1e-4);
    EXPECT_NEAR(b.getLayoutY(), 1.0f, 1e-4);
    // A release that ends a move answers 0, so arranging buttons never sets off their commands.
    EXPECT_EQ(b.mouseUp(b.m_x, b.m_y), 0);

    ASSERT_TRUE(b.mouseDown(b.m_x + b.m_width + q / 2, b.m_y + b.m_height + q / 2, false, false));
    // The size is the distance from the top-left corner to the pointer, snapped: 2.3 gives 2.25
    // and 0.6 gives 0.5.
    b.mouseMotion(b.m_x + 2.3f * u(), b.m_y + 0.6f * u());
    EXPECT_NEAR(b.getLayoutWidth(), 2.25f, 1e-4);
    EXPECT_NEAR(b.getLayoutHeight(), 0.5f, 1e-4);
    // Both insets are measured from the button's left and top edges: 10 - 5 = 5 and 8 - 1 = 7. The
    // new size, 2.25 by 0.5, does not enter.
    EXPECT_NEAR(b.getLayoutRightInset(10 * u()), 5.0f, 1e-4);
    EXPECT_NEAR(b.getLayoutBottomInset(8 * u()), 7.0f, 1e-4);
    b.toggleLayoutEdit();
    // This point lies in the area of the move handle, yet after the second toggle it is an
    // ordinary press and the release answers the id again.
    EXPECT_TRUE(b.mouseDown(b.m_x + 0.1f * u(), b.m_y + 0.1f * u(), false, false));
    EXPECT_EQ(b.mouseUp(b.m_x + 0.1f * u(), b.m_y + 0.1f * u()), 9);
}

TEST_F(Buttons, ASnappedLengthOfFiftyUnitsOrMoreTripsTheAssertion) {
    // Collects failed assertions while it is alive, so the test can go on after one and look at
    // it.
    testing_support::AssertionRecorder recorder;
    EXPECT_NEAR(CMyButton::snapLayoutLength(49.0f), 49.0f, u() / 4);
    EXPECT_EQ(recorder.count(), 0u);
    CMyButton::snapLayoutLength(60.0f);
    // Compares the text of the asserted expression, so rewording that assertion means changing
    // this string too.
    EXPECT_TRUE(recorder.sawExpression("n * dx < 50"));
}

// The box flips at the release, not at the press, and only if the release is inside. While
// pressed, the cross shows the opposite of isChecked.
TEST_F(Buttons, CheckBoxFlipsOnceAndTheCrossShowsTheStateAReleaseGives) {
    CCheckBox box(0, 0, 2, 0.1f, 5, "Snap");
    EXPECT_EQ(box.getFont(), 7);
    EXPECT_FALSE(box.showsCross());
    ASSERT_TRUE(box.mouseDown(0.5f, 0.05f, false, false));
    EXPECT_TRUE(box.showsCross());
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(box.mouseUp(0.5f, 0.05f), 5);
    EXPECT_TRUE(box.isChecked());
    EXPECT_TRUE(box.showsCross());
    // Pressed again: the cross disappears, showing the unticked state to come.
    ASSERT_TRUE(box.mouseDown(0.5f, 0.05f, false, false));
    EXPECT_FALSE(box.showsCross());
    // Released outside: no flip, no command.
    EXPECT_EQ(box.mouseUp(3, 3), 0);
    EXPECT_TRUE(box.isChecked());

    // The hue variant must keep the click behaviour of the plain check box.
    CHueCheckBox hue(0, 0, 2, 0.1f, 427, "Hue", 100);
    ASSERT_TRUE(hue.mouseDown(1, 0.05f, false, false));
    EXPECT_EQ(hue.mouseUp(1, 0.05f), 427);
    EXPECT_TRUE(hue.isChecked());
}

TEST_F(Buttons, RadioGroupAnswersIdPlusIndexWithTheFifthCircleGivingIdPlusFive) {
    // The labels are 1, 2, 3, 4 and 6, and the answer is the id plus the label less one, so the
    // last circle gives 421 + 5 = 426 and 425 is not used.
    const int expected[5] = {421, 422, 423, 424, 426};
    for (int i = 0; i < 5; i++) {
        CRadioGroupBtns group(0, 0, 6.5f * u(), 0.75f * u(), 421, "12346");
        // The selected circle takes no press, so the selection has to be on another one first:
        // count 2 when circle 0 is tested, count 1 for the rest.
        group.setSelectedCount(i == 0 ? 2 : 1);  // something other than circle i
        float cx, cy;
        group.circleRect(i).getCenter(&cx, &cy);
        ASSERT_TRUE(group.mouseDown(cx, cy, false, false)) << i;
        EXPECT_EQ(group.mouseMotion(cx, cy), 1);
        EXPECT_TRUE(group.isPressed());
        EXPECT_EQ(group.mouseUp(cx, cy), expected[i]) << i;
        EXPECT_EQ(group.getSelectedIndex(), i);
        // The release also ends the hover; -1 means no circle.
        EXPECT_EQ(group.getHoveredIndex(), -1);
    }
}

TEST_F(Buttons, RadioGroupIgnoresTheSelectedCircleUnavailableCirclesAndReleasesElsewhere) {
    CRadioGroupBtns group(0, 0, 6.5f * u(), 0.75f * u(), 421, "12346");
    // Takes the count, not the index: 6 is the label of the fifth circle, index 4. A count without
    // a circle leaves the selection alone.
    group.setSelectedCount(6);
    EXPECT_EQ(group.getSelectedIndex(), 4);
    group.setSelectedCount(5);  // no circle stands for 5
    EXPECT_EQ(group.getSelectedIndex(), 4);
    float cx, cy;
    group.circleRect(4).getCenter(&cx, &cy);
    EXPECT_FALSE(group.mouseDown(cx, cy, false, false));
    // The press was refused, so the release that follows answers 0 and changes nothing. Callers
    // may pass on a release without knowing whether the press was taken.
    EXPECT_EQ(group.mouseUp(cx, cy), 0);
    EXPECT_EQ(group.getSelectedIndex(), 4);

    // The flags go by count, so the 0 at place 3 switches off circle 2.
    const unsigned char flags[7] = {0, 1, 1, 0, 1, 0, 1};
    group.setAvailableCounts(flags);
    EXPECT_FALSE(group.isAvailable(2));
    group.circleRect(2).getCenter(&cx, &cy);
    EXPECT_FALSE(group.mouseDown(cx, cy, false, false));
    EXPECT_EQ(group.mouseUp(cx, cy), 0);

    // Pressed on circle 1, released off it: nothing changes.
    group.circleRect(1).getCenter(&cx, &cy);
    ASSERT_TRUE(group.mouseDown(cx, cy, false, false));
    // One u below the centre is outside a group only 0.75u high, so the circle is no longer
    // pressed.
    group.mouseMotion(cx, cy + u());
    EXPECT_FALSE(group.isPressed());
    EXPECT_EQ(group.mouseUp(cx, cy + u()), 0);
    EXPECT_EQ(group.getSelectedIndex(), 4);
}

// Values near the middle, 1, are pulled onto it: 0.951 and 1.049 are caught, 0.94 and 1.06 are
// not. Values past the ends are held at 0 and 2.
TEST_F(Buttons, SliderWithSnapToCentreCatchesValuesCloseToTheMiddle) {
    struct Case {
        float raw;
        float value;
    };
    const Case cases[] = {{0.94f, 0.94f}, {0.951f, 1.0f}, {1.0f, 1.0f}, {1.049f, 1.0f},
                          {1.06f, 1.06f}, {-0.5f, 0.0f},  {2.7f, 2.0f}};
    for (const Case& c : cases) {
        CSlidingButtonControl s(1, 1, 0.5f, 0.1f, 450, "", 0, 2, 0.2f, true);
        const float kx = s.knobX();
        ASSERT_TRUE(s.mouseDown(kx, 1, false, false));
        // Turns the raw value into a pointer position on a track of length 0.5: 0.94 lies at x =
        // 1.235. The y of 1.3 is far below the slider, since a drag that has begun follows x
        // alone.
        EXPECT_EQ(s.mouseMotion(1 + c.raw / 2 * 0.5f, 1.3f), 450);
        EXPECT_NEAR(s.getValue(), c.value, 1e-4) << c.raw;
        // The release answers the id wherever it happens, here far off the slider.
        EXPECT_EQ(s.mouseUp(5, 5), 450);
    }
    CSlidingButtonControl plain(1, 1, 0.5f, 0.1f, 450, "", 0, 2, 0.2f, false);
    plain.mouseDown(plain.knobX(), 1, false, false);
    plain.mouseMotion(1 + 0.98f / 2 * 0.5f, 1);
    EXPECT_NEAR(plain.getValue(), 0.98f, 1e-4);
    // Only the knob takes a press; a disabled slider still does.
    plain.setEnabled(false);
    // The knob takes a press 0.0125 from its centre but not 0.0156.
    EXPECT_FALSE(plain.mouseDown(plain.knobX() + 0.5f / 32, 1, false, false));
    EXPECT_TRUE(plain.mouseDown(plain.knobX() + 0.5f / 40, 1, false, false));
}

// The zoom slider's signs: a press on the minus (u/2 before the track's
// start) or the plus (u/2 after its end), u/4 above the track, moves the
// value a tenth of the range, kept in the range and caught by the middle;
// a slider without steps leaves its signs to the picture.
TEST_F(Buttons, SliderSignsStepTheValueWhenStepsAreOn) {
    const float x = 1, y = 1, w = 0.5f, sy = y - u() / 4;
    struct Case {
        const char* what;
        float start;
        float px;
        float value;
        bool stepped;
    };
    // A step is a tenth of the range, 0.2. 0.82 + 0.2 = 1.02 is near enough to be caught at 1, and
    // 1.95 + 0.2 is held at 2 and still counts as a step. From 2 the plus changes nothing, so no
    // step is reported, though the press is taken.
    const Case cases[] = {{"plus from the middle", 1.0f, x + w + u() / 2, 1.2f, true},
                          {"minus from the middle", 1.0f, x - u() / 2, 0.8f, true},
                          {"minus back into the middle", 1.2f, x - u() / 2, 1.0f, true},
                          {"plus caught by the middle", 0.82f, x + w + u() / 2 + u() / 4, 1.0f, true},
                          {"plus at the end", 1.95f, x + w + u() / 2, 2.0f, true},
                          {"plus past the end", 2.0f, x + w + u() / 2, 2.0f, false},
                          {"minus past the start", 0.0f, x - u() / 2 - u() / 4, 0.0f, false}};
    for (const Case& c : cases) {
        CSlidingButtonControl s(x, y, w, 0.1f, 450, "", 0, 2, c.start, true);
        s.setSignsStep(true);
        ASSERT_TRUE(s.mouseDown(c.px, sy, false, false)) << c.what;
        EXPECT_NEAR(s.getValue(), c.value, 1e-4) << c.what;
        // Reading the flag also clears it, so the caller must keep the answer if it needs it
        // twice.
        EXPECT_EQ(s.takeSignStep(), c.stepped) << c.what;
        EXPECT_FALSE(s.takeSignStep()) << c.what << ": a step is told once";
        // Moving on the sign drags nothing; the release answers the id.
        EXPECT_EQ(s.mouseMotion(c.px + u(), sy), 0) << c.what;
        EXPECT_NEAR(s.getValue(), c.value, 1e-4) << c.what;
        EXPECT_EQ(s.mouseUp(c.px, sy), 450) << c.what;
    }
    // Beside the signs, and on the signs of a slider without steps: no press.
    CSlidingButtonControl s(x, y, w, 0.1f, 450, "", 0, 2, 1, true);
    s.setSignsStep(true);
    EXPECT_FALSE(s.mouseDown(x - u() / 2, y + u(), false, false));
    EXPECT_FALSE(s.mouseDown(x + w / 4, sy, false, false));
    CSlidingButtonControl inert(x, y, w, 0.1f, 450, "", 0, 2, 1, true);
    EXPECT_FALSE(inert.mouseDown(x + w + u() / 2, sy, false, false));
    EXPECT_FLOAT_EQ(inert.getValue(), 1.0f);
    // After a sign's press the knob drags as before.
    ASSERT_TRUE(s.mouseDown(x + w + u() / 2, sy, false, false));
    s.mouseUp(x + w + u() / 2, sy);
    // The knob has moved with the step to 1.2, so the press has to ask knobX for its present
    // place.
    ASSERT_TRUE(s.mouseDown(s.knobX(), y, false, false));
    // A quarter along the track of range 0 to 2 is 0.5.
    EXPECT_EQ(s.mouseMotion(x + w * 0.25f, y), 450);
    EXPECT_NEAR(s.getValue(), 0.5f, 1e-4);
}

// From 0.95 to 1.05 the mapped value is exactly the middle one. Outside this band each side is
// mapped on its own: 0.475 is halfway from 0 to 0.95, so it gives 0.1 + 0.5 * 0.9 = 0.55.
TEST_F(Buttons, SliderMappingHasANeutralBandAndRoundTrips) {
    CSlidingButtonControl s(0, 0, 1, 0.1f, 450, "", 0, 2, 1, true);
    struct Case {
        float value;
        float mapped;
    };
    // Zoom-like mapping: 0.1 at the left end, 1 in the middle, 3 at the right.
    const Case cases[] = {{0, 0.1f}, {0.95f, 1}, {1, 1}, {1.05f, 1}, {2, 3}, {0.475f, 0.55f}};
    for (const Case& c : cases) {
        s.setValue(c.value);
        EXPECT_NEAR(s.getMappedValue(0.1f, 3, 1), c.mapped, 1e-4) << c.value;
    }
    // setMappedValue has to undo the mapping on both sides of the band. The mapped value 1 matches
    // a whole band of positions, so the check compares mapped values and not slider values.
    for (float v : {0.1f, 0.4f, 1.0f, 2.0f, 3.0f}) {
        s.setMappedValue(0.1f, 3, 1, v);
        EXPECT_NEAR(s.getMappedValue(0.1f, 3, 1), v, 1e-4) << v;
    }
}

// Line height follows the font number: 0.75u for 8 and 0.5u for 7. A new matrix label begins with
// the entries 1 and 0, as an identity matrix does.
TEST_F(Buttons, LabelsTakeNoPressAndMatrixLabelsAnswerNothing) {
    const float black[3] = {0, 0, 0};
    CLabel label(0, 0, 1, 1, 12, "Text", 8, black, true, false);
    EXPECT_FALSE(label.mouseDown(0.5f, 0.5f, false, false));
    EXPECT_NEAR(label.lineHeight(), 0.75f * u(), 1e-6);
    CLabel small(0, 0, 1, 1, 12, "Text", 7, black, false, false);
    EXPECT_NEAR(small.lineHeight(), u() / 2, 1e-6);
    CMatrixLabel matrix(0, 0, 1, 1, 13, "", 7, black);
    EXPECT_FALSE(matrix.mouseDown(0.5f, 0.5f, false, false));
    EXPECT_EQ(matrix.mouseMotion(0.5f, 0.5f), 0);
    EXPECT_EQ(matrix.mouseUp(0.5f, 0.5f), 0);
    EXPECT_EQ(matrix.getMatrix()[0], 1);
    EXPECT_EQ(matrix.getMatrix()[1], 0);
}

// The data folder is shared by the whole program. Each test points it at a temporary folder and
// TearDown puts the old one back, even after a failed assertion.
class PictureButtons : public WidgetTest {
protected:
    void SetUp() override {
        // Must be called here because this override replaces the base one; it sets up the view
        // that the pixel-to-world sizes below depend on.
        WidgetTest::SetUp();
        m_oldFolder = getDataFolder();
        // The slash is needed because file names are appended directly to the folder.
        m_folder = testing_support::tempPath("picture_buttons") + "/";
        ::mkdir(m_folder.c_str(), 0755);
        setDataFolder(m_folder.c_str());
    }
    void TearDown() override { setDataFolder(m_oldFolder.c_str()); }
    // Takes ownership of the tool and deletes it on return, so callers can pass a new one straight
    // in. A failed ASSERT leaves this helper only, not the test that called it.
    void writeTool(const char* name, CDrawTool* tool) {
        std::unique_ptr<CDrawTool> owned(tool);
        ASSERT_TRUE(writeToolFile((m_folder + name).c_str(), tool, kToolRecordVersion));
    }
    std::string m_folder, m_oldFolder;
};

TEST_F(PictureButtons, OnlyAPictureToolCountsAsAPicture) {
    const float black[3] = {0, 0, 0};
    std::vector<uint8_t> pixels(12 * 8 * 4, 0x80);
    writeTool("picture.txt", new bitmapTool(0, 0, black, 12, 8, pixels.data()));
    // A well-formed tool file of another kind: it can be read, but must not be accepted as a
    // picture.
    writeTool("group.txt", createToolByType(kGroupToolType, 0, 0, black, 1, false, false));
    std::FILE* f = std::fopen((m_folder + "damaged.txt").c_str(), "w");
    // Two short lines and no more, to stand for a file that breaks off early.
    std::fputs("26\n16\n", f);
    std::fclose(f);

    struct Case {
        const char* first;
        const char* second;
        bool hasFirst, hasSecond;
    };
    // The two pictures are judged separately, and a missing, damaged or null name just leaves that
    // picture null. In the second case only the second picture loads.
    const Case cases[] = {{"picture.txt", "picture.txt", true, true}, {"group.txt", "picture.txt", false, true},
                          {"missing.txt", nullptr, false, false},     {"damaged.txt", "group.txt", false, false},
                          {nullptr, nullptr, false, false}};
    for (const Case& c : cases) {
        CDrawToolButton b(0.1f, 0.2f, 0.3f, 0.4f, 77, "", c.first, c.second);
        EXPECT_EQ(b.getPicture() != nullptr, c.hasFirst) << (c.first ? c.first : "null");
        EXPECT_EQ(b.getSecondPicture() != nullptr, c.hasSecond) << (c.first ? c.first : "null");
        // Only the first picture sets the size. With the second one alone the button keeps the 0.3
        // by 0.4 it was given.
        if (c.hasFirst) {
            EXPECT_NEAR(b.getWidth(), pixelWidthToWorld(12), 1e-6);
            // pixelHeightToWorld has the opposite sign to the button's height, hence the minus.
            EXPECT_NEAR(b.getHeight(), -pixelHeightToWorld(8), 1e-6);
        } else {
            EXPECT_FLOAT_EQ(b.getWidth(), 0.3f);
            EXPECT_FLOAT_EQ(b.getHeight(), 0.4f);
        }
    }
}
