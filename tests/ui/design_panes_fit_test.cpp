// The free design screen's two panes at the smallest window the program
// keeps and at larger ones: every widget they draw lies inside the window
// and clear of the others; and the tools pane's "Number Copies" button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/DesignScreenState.h"
#include "base/ViewMapping.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "ui/CAnimationPane.h"
#include "ui/CMyButton.h"
#include "ui/CToolsPane.h"
#include "ui/DesignPaneSettings.h"
#include "ui/WidgetTestHelpers.h"

using widget_tests::CommandRecorder;
using widget_tests::WidgetTest;

namespace {

struct Rect {
    std::string what;
    float x0, y0, x1, y1;  // window pixels, rows from the top
};

Rect pixelRect(const CMyButton* b, const std::string& what) {
    float x, y;
    b->getOrigin(&x, &y);
    int px0, py0, px1, py1;
    worldToPixel(x, y, &px0, &py0);
    worldToPixel(x + b->getWidth(), y + b->getHeight(), &px1, &py1);
    // worldToPixel counts rows from the bottom.
    return Rect{what, (float)std::min(px0, px1), (float)(window_height - std::max(py0, py1)),
                (float)std::max(px0, px1), (float)(window_height - std::min(py0, py1))};
}

std::string label(const CMyButton* b) {
    char text[CMyButton::kLabelSize];
    b->getLabel(text, sizeof text);
    return text;
}

// The widgets a pane draws while its colour-variant panel (if any) is
// closed.
std::vector<Rect> drawnWidgets(const CSlidingPane& pane, bool tools) {
    std::vector<Rect> out;
    for (int i = 0; i < pane.getNumButtons(); i++) {
        if (tools && ((i >= CToolsPane::kFirstHueSlider && i <= CToolsPane::kLastHueSlider) ||
                      i == CToolsPane::kColourCount))
            continue;
        const CMyButton* b = pane.getButton(i);
        out.push_back(pixelRect(b, (tools ? "tools pane " : "animation pane ") + label(b)));
    }
    return out;
}

class DesignPanesFit : public WidgetTest {
protected:
    void TearDown() override { widget_tests::useDefaultView(); }
};

}  // namespace

TEST_F(DesignPanesFit, EveryWidgetLiesInsideTheWindowAndClearOfTheOthers) {
    const struct {
        int width, height;
    } sizes[] = {{1024, 710}, {1280, 730}, {1280, 800}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        computeViewForWindow(s.width, s.height);
        CToolsPane tools(s.width, s.height, 0);
        CAnimationPane animation(s.width, s.height, 2);
        for (const auto& widgets : {drawnWidgets(tools, true), drawnWidgets(animation, false)}) {
            for (const Rect& r : widgets) {
                EXPECT_GE(r.x0, 0) << r.what;
                EXPECT_GE(r.y0, 0) << r.what;
                EXPECT_LE(r.x1, s.width) << r.what;
                EXPECT_LE(r.y1, s.height) << r.what << " ends at row " << r.y1;
            }
            for (size_t i = 0; i < widgets.size(); i++)
                for (size_t j = i + 1; j < widgets.size(); j++) {
                    const Rect &a = widgets[i], &b = widgets[j];
                    const bool meet = a.x0 < b.x1 - 1 && b.x0 < a.x1 - 1 && a.y0 < b.y1 - 1 && b.y0 < a.y1 - 1;
                    EXPECT_FALSE(meet) << a.what << " meets " << b.what;
                }
        }
    }
}

// "Number Copies" sends 428 and reads "End Numbering" while the numbering
// mode is on; under the open colour-variant panel it takes no press.
TEST_F(DesignPanesFit, NumberCopiesSendsItsCommandAndShowsTheModeItStarted) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4040));
    CToolsPane pane(widget_tests::kWindowWidth, widget_tests::kWindowHeight, 0);
    CMyButton* button = pane.getButton(CToolsPane::kNumberCopies);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(label(button), "Number Copies");
    float x, y;
    button->getOrigin(&x, &y);
    x += button->getWidth() / 2;
    y += button->getHeight() / 2;
    CommandRecorder rec;
    ASSERT_TRUE(pane.mouseEvent(0, 0, x, y));
    pane.mouseEvent(0, 1, x, y);
    EXPECT_EQ(rec.ids(), std::vector<int>{428});
    const int saved = tool_mode;
    tool_mode = kNumberCopiesToolMode;
    pane.updateControlStates(tile.get());
    EXPECT_EQ(button->getLabelState(), 1);
    tool_mode = kPaintEditToolMode;
    pane.updateControlStates(tile.get());
    EXPECT_EQ(button->getLabelState(), 0);
    tool_mode = saved;
    pane.m_bHuePanelOpen = true;
    rec.clear();
    pane.m_pressedButton = -1;
    pane.mouseEvent(0, 0, x, y);
    EXPECT_NE(pane.m_pressedButton, CToolsPane::kNumberCopies);
    pane.mouseEvent(0, 1, -100, -100);
    EXPECT_TRUE(rec.ids().empty() || rec.ids() == std::vector<int>{0});
}
