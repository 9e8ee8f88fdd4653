// The start view and the slide view without a window: where the widgets go,
// what a press and a release send, the developer keys and the layout dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/CInfoPages.h"
#include "app/ShellTestFixture.h"
#include "base/ViewMapping.h"
#include "screens/CScreenStateView.h"
#include "screens/CSlideStateView.h"
#include "ui/CMyButton.h"

namespace {

// Drives a start view through its press, drag, release and key handlers without a window, and
// checks what it sends and how its state changes. The fixture points the view's command sink at a
// recorder that appends each id to one static list, which the tests then read back in order. Setup
// empties that list, so no test sees another's commands, and lays the view out before the test
// body presses anything. The frame colour is global too, so it is saved before each test and
// restored after it.
std::vector<int>& sentCommands() {
    static std::vector<int> ids;
    return ids;
}
void recordCommand(int id, const void*) { sentCommands().push_back(id); }

class StartView : public testing_support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        sentCommands().clear();
        for (int i = 0; i < 4; i++) m_savedBackdrop[i] = start_view_backdrop[i];
        m_view.m_commandSink = recordCommand;
        // Nothing is displayed here, so the layout is run by hand; centre() reads the places and
        // sizes it gives the buttons.
        m_view.layout(window_width, window_height);
    }
    void TearDown() override {
        for (int i = 0; i < 4; i++) start_view_backdrop[i] = m_savedBackdrop[i];
        ShellTest::TearDown();
    }
    // The middle of widget i.
    void centre(int i, float* x, float* y) const {
        const CMyButton* b = m_view.getButton(i);
        *x = b->m_x + b->m_width / 2;
        *y = b->m_y + b->m_height / 2;
    }
    // The window's right and bottom edges in world units.
    float rightEdge() const { return view_right; }
    float bottomEdge() const { return view_bottom; }

    CScreenStateView m_view;
    float m_savedBackdrop[4];
};

// The stream sets the text pointer and size only on a flush or close, so the string is built after
// fclose. The buffer belongs to the caller and is freed once copied.
std::string dumpOf(CScreenStateView& view) {
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    view.dumpLayout(out);
    std::fclose(out);
    std::string s(text, size);
    std::free(text);
    return s;
}

}  // namespace

TEST_F(StartView, WidgetsArePlacedFromTheRightAndBottomEdges) {
    const float u = view_cm_scale;
    const struct {
        int index, id;
        // Button 4, for example, starts 5.91 u left of the right edge and is 5 u wide, which
        // leaves a gap of 0.91 u.
        float x, y, w, h;  // in u, x from the right edge (Exit: from the left), y above the bottom
    } cases[] = {
        {0, 771, 33.66f, 4.28f, 6, 3.75f}, {1, 751, 5.91f, 4.28f, 5, 1.5f}, {3, 785, 12.91f, 4.28f, 6, 3.75f},
        {4, 792, 5.91f, 2.28f, 5, 1.5f},   {5, 787, 26.66f, 4.28f, 6, 3.75f}, {6, 788, 19.91f, 4.28f, 6, 3.75f},
        {7, 753, 1, 1.78f, 3.75f, 1.25f},
    };
    // Fatal, because the loop dereferences each button and getButton gives null for an index past
    // the last.
    ASSERT_EQ(m_view.getNumButtons(), 8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const CMyButton* b = m_view.getButton(c.index);
        EXPECT_EQ(b->getCommandId(), c.id);
        const float x = c.index == 7 ? view_left + c.x * u : rightEdge() - c.x * u;
        EXPECT_NEAR(b->m_x, x, 1e-4f);
        EXPECT_NEAR(b->m_y, bottomEdge() - c.y * u, 1e-4f);
        EXPECT_NEAR(b->m_width, c.w * u, 1e-4f);
        EXPECT_NEAR(b->m_height, c.h * u, 1e-4f);
        EXPECT_EQ(b->getFont(), 8);
    }
    EXPECT_FALSE(m_view.getButton(0)->isVisible());
}

TEST_F(StartView, TheHiddenButtonTakesNoPress) {
    float x, y;
    centre(0, &x, &y);
    EXPECT_FALSE(m_view.mouseDown(x, y));
    EXPECT_EQ(m_view.getPressedButton(), -1);
    // The refused press left no button pressed, so this release has nothing to send.
    EXPECT_FALSE(m_view.mouseUp(x, y));
    EXPECT_TRUE(sentCommands().empty());
}

TEST_F(StartView, AReleaseOnTheButtonSendsItsIdAndOutsideSendsZero) {
    float x, y;
    centre(4, &x, &y);
    ASSERT_TRUE(m_view.mouseDown(x, y));
    EXPECT_EQ(m_view.getPressedButton(), 4);
    EXPECT_TRUE(m_view.mouseDrag(x, y));
    // The release returns false even though it sends 792, so only the recorded list tells whether
    // a command went out.
    EXPECT_FALSE(m_view.mouseUp(x, y));
    // Pressed on "Credits...", released in the middle of the window.
    ASSERT_TRUE(m_view.mouseDown(x, y));
    EXPECT_TRUE(m_view.mouseDrag(0.5f, 0.5f));
    EXPECT_FALSE(m_view.mouseUp(0.5f, 0.5f));
    // The release on the button gave 792 and the one outside gave 0: an abandoned press is still
    // reported, as id 0.
    EXPECT_EQ(sentCommands(), (std::vector<int>{792, 0}));
    EXPECT_EQ(m_view.getPressedButton(), -1);
    // A release with nothing pressed sends nothing.
    EXPECT_FALSE(m_view.mouseUp(x, y));
    EXPECT_EQ(sentCommands().size(), 2u);
}

TEST_F(StartView, ColourKeysStepTheFrameUnclamped) {
    // Red starts at 0.2, and four steps of 0.05 bring it to 0.4. The check is absolute, so it
    // relies on the colour being restored after each test.
    for (int i = 0; i < 4; i++) EXPECT_TRUE(m_view.keyPressed('R'));
    EXPECT_NEAR(start_view_backdrop[0], 0.4f, 1e-5f);
    const struct {
        int key, component;
        float change;
    } cases[] = {{'r', 0, -0.05f}, {'g', 1, -0.05f}, {'G', 1, 0.05f}, {'b', 2, -0.05f},
                 {'B', 2, 0.05f},  {'l', 3, -0.05f}, {'L', 3, 0.05f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Read afresh for each row, so a row checks only its own step and not the sum of the
        // earlier ones.
        const float before = start_view_backdrop[c.component];
        EXPECT_TRUE(m_view.keyPressed(c.key));
        EXPECT_NEAR(start_view_backdrop[c.component], before + c.change, 1e-5f);
    }
    // The 'l' and 'L' rows cancel out, leaving 0.8; five more steps give 1.05, past 1.
    for (int i = 0; i < 5; i++) m_view.keyPressed('L');
    EXPECT_GT(start_view_backdrop[3], 1.0f);
    EXPECT_FALSE(m_view.keyPressed('x'));
}

TEST_F(StartView, MOpensTheFreeDesignScreenAndEMakesTheButtonsEditable) {
    EXPECT_TRUE(m_view.keyPressed('m'));
    EXPECT_EQ(sentCommands(), std::vector<int>{784});
    EXPECT_TRUE(m_view.keyPressed('E'));
    for (int i = 0; i < m_view.getNumButtons(); i++) EXPECT_TRUE(m_view.getButton(i)->isLayoutEdit());
}

TEST_F(StartView, TheLayoutDumpWritesOffsetsFromTheRightAndBottomEdges) {
    // The dump is source text matched character for character, so a change to its spacing,
    // spelling or two decimals must be repeated here. Its numbers are the layout's offsets in
    // units of view_cm_scale.
    const std::string dump = dumpOf(m_view);
    EXPECT_NE(dump.find("mp_paneButtons[4]->setOrigin(m_origin_x + m_width - 5.91 * view_cm_scale , "
                        " m_origin_y - m_height - 2.28 * view_cm_scale);\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("mp_paneButtons[4]->setWidthHeigth(5.00 * view_cm_scale , 1.50 * view_cm_scale);"
                        "//Credits... \n\n"),
              std::string::npos);
    // "Exit" is placed from the left edge.
    EXPECT_NE(dump.find("mp_paneButtons[7]->setOrigin(1.00 * view_cm_scale + m_origin_x ,"
                        " m_origin_y - m_height - 1.78 * view_cm_scale);\n"),
              std::string::npos);
    // The label is cut to its first 15 characters.
    EXPECT_NE(dump.find("//Create Your Own \n"), std::string::npos);
}

TEST_F(StartView, NAddsButtonsUpToTenAndRefusesMore) {
    // Eight buttons exist, so two presses add numbers 8 and 9 and three add nothing; the key
    // counts as handled each time.
    for (int i = 0; i < 5; i++) EXPECT_TRUE(m_view.keyPressed('N'));
    EXPECT_EQ(m_view.getNumButtons(), CScreenStateView::kMaxButtons);
    char label[32];
    m_view.getButton(9)->getLabel(label, sizeof label);
    EXPECT_STREQ(label, "button #9");
    EXPECT_EQ(m_view.getButton(8)->getCommandId(), 0);
    EXPECT_EQ(m_view.getButton(10), nullptr);
    // Laid out again, the added buttons keep their places.
    m_view.layout(window_width + 10, window_height);
    EXPECT_EQ(m_view.getButton(9)->m_width, 0.5f);
}

TEST_F(StartView, TheSlideViewHasNoButtonsAndItsKeysWorkBeforeItsFirstDisplay) {
    CSlideStateView slides;
    EXPECT_EQ(slides.getNumButtons(), 0);
    EXPECT_EQ(slides.controlsPane(), nullptr);
    // No strip yet: nothing to print or to edit.
    EXPECT_FALSE(slides.keyPressed('p'));
    EXPECT_FALSE(slides.keyPressed('~'));
    EXPECT_TRUE(slides.isControlsPaneShown());
    // Unlike 'p' and '~', this key works without a strip, because it only flips the shown flag.
    EXPECT_TRUE(slides.keyPressed('h'));
    EXPECT_FALSE(slides.isControlsPaneShown());
    // A press brings the strip back and is not taken.
    EXPECT_FALSE(slides.mouseDown(0.5f, 0.5f));
    EXPECT_TRUE(slides.isControlsPaneShown());
    EXPECT_FALSE(slides.mouseUp(0.5f, 0.5f));
    EXPECT_FALSE(slides.keyPressed('q'));
}

TEST_F(StartView, CreditsOnTheStartViewShowTheCreditPages) {
    // The toggle takes no argument, so the mode is set before it is called.
    screen_mode = kStartViewMode;
    toggleInfoPages();
    ASSERT_TRUE(info_pages_shown);
    ASSERT_NE(info_pages, nullptr);
    EXPECT_NE(std::string(info_pages->folder()).find("credit_info/"), std::string::npos) << info_pages->folder();
    toggleInfoPages();
    EXPECT_FALSE(info_pages_shown);
}
