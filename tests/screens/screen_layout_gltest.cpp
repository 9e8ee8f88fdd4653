// Every full-window screen a user meets (the main menu, the steps of the
// guided flow, the animation screen, the game, the morph editor, the
// laser-cut screen in both its modes) and the Zuzeve Zuzeviro, drawn at the
// smallest window the program keeps and at a large one: no two widgets'
// rectangles meet, no text runs over another text, and a text drawn on a
// widget stays within it.  The widgets are taken from their own
// rectangles, the texts from where OpenGL puts their characters.
#include <GL/glew.h>
#include <GL/glu.h>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppMain.h"
#include "base/DataFolder.h"
#include "base/ViewMapping.h"
#include "platform/DialogScript.h"
#include "screens/CHeeschExplorerScreen.h"
#include "screens/CMuseumAnimationScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CMuseumScreens.h"
#include "support/GLTestWindow.h"
#include "support/TextRuns.h"
#include "tile/heesch_base.h"
#include "ui/CColorGrid.h"
#include "ui/CFileMenu.h"
#include "ui/CLabel.h"
#include "ui/CMenuGrid.h"
#include "ui/CMyButton.h"

using namespace testing_support;

namespace {

struct WindowSize {
    int width, height;
};
// The smallest window the program keeps and a large one.  The large one
// reaches past the test window: what is measured there is where OpenGL
// places things, not pixels read back.
const WindowSize kSizes[] = {{1024, 710}, {1600, 1000}};

const std::string kData = TILVANO_BUILD_DATA_FOLDER;
const std::string kDesign = kData + "mainMenuSlides/01_fish.txt";

struct Box {
    std::string what;
    PixelRect rect;
};

// A world rectangle (left, top, right, bottom; top the smaller y) in pixels.
PixelRect pixelRect(float l, float t, float r, float b) {
    int x0, y0, x1, y1;
    worldToPixel(l, t, &x0, &y0);
    worldToPixel(r, b, &x1, &y1);
    return PixelRect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) out += c == '\n' ? ' ' : c;
    return out + "\"";
}

// A button's rectangle.  A label shows only its text, which is measured
// with the other texts: its rectangle is no widget's place on the screen.
void addButton(std::vector<Box>& boxes, const CMyButton* b, const std::string& owner) {
    if (!b || !b->isVisible() || b->getWidth() <= 0 || b->getHeight() <= 0) return;
    if (dynamic_cast<const CLabel*>(b)) return;
    float x, y;
    b->getOrigin(&x, &y);
    char label[CMyButton::kLabelSize];
    b->getLabel(label, sizeof label);
    boxes.push_back(Box{owner + "widget " + quoted(label), pixelRect(x, y, x + b->getWidth(), y + b->getHeight())});
}

void addTitleBar(std::vector<Box>& boxes, const CGrid* g, const std::string& what) {
    if (!g || !g->hasTitleBar()) return;
    float r[4];
    g->getTitleBarRect(r);
    boxes.push_back(Box{what, pixelRect(r[0], r[1], r[2], r[3])});
}

std::string describe(const PixelRect& r) {
    std::ostringstream s;
    s << "[" << r.x0 << ".." << r.x1 << " x " << r.y0 << ".." << r.y1 << "]";
    return s.str();
}

// What stands where it should not: widgets or texts reaching out of the
// window, widgets that meet, texts over texts and texts that cross a
// widget's edge.  Text drawn again over itself (a shadow, a second pass)
// counts once.
std::vector<std::string> collisions(const WindowSize& s, const std::vector<Box>& widgets,
                                    const std::vector<TextRun>& texts) {
    std::vector<std::string> found;
    const PixelRect window{0, 0, s.width, s.height};
    for (const Box& w : widgets)
        if (!w.rect.inside(window)) found.push_back(w.what + " " + describe(w.rect) + " reaches out of the window");
    for (const TextRun& t : texts)
        if (!t.box.inside(window)) found.push_back("text " + quoted(t.text) + " " + describe(t.box) + " reaches out of the window");
    for (size_t i = 0; i < widgets.size(); i++)
        for (size_t j = i + 1; j < widgets.size(); j++)
            if (widgets[i].rect.overlaps(widgets[j].rect))
                found.push_back(widgets[i].what + " " + describe(widgets[i].rect) + " meets " + widgets[j].what + " " +
                                describe(widgets[j].rect));
    for (const TextRun& t : texts)
        for (const Box& w : widgets)
            if (t.box.overlaps(w.rect) && !t.box.inside(w.rect, 1))
                found.push_back("text " + quoted(t.text) + " " + describe(t.box) + " crosses the edge of " + w.what +
                                " " + describe(w.rect));
    for (size_t i = 0; i < texts.size(); i++)
        for (size_t j = i + 1; j < texts.size(); j++) {
            const TextRun &a = texts[i], &b = texts[j];
            if (!a.box.overlaps(b.box)) continue;
            const bool again = a.text == b.text && std::abs(a.box.x0 - b.box.x0) <= 2 &&
                               std::abs(a.box.y0 - b.box.y0) <= 2;
            if (!again)
                found.push_back("text " + quoted(a.text) + " " + describe(a.box) + " runs over text " +
                                quoted(b.text) + " " + describe(b.box));
        }
    return found;
}

// The view of a window of this size, as the program's reshape sets it.
void viewFor(const WindowSize& s) { testing_support::viewWindowOfSize(s.width, s.height); }

struct ScreenCase {
    const char* name;
    // Brings the manager to the screen (the fish design current).
    std::function<void(CMuseumScreenManager&)> show;
};

void openDesign(CMuseumScreenManager& m) { ASSERT_TRUE(m.openTileFile(kDesign.c_str())); }

const ScreenCase kScreens[] = {
    {"main menu", [](CMuseumScreenManager& m) { m.showMainMenu(); }},
    {"base shape choice", [](CMuseumScreenManager& m) { m.showBaseTileChoiceScreen(); }},
    {"tile type choice",
     [](CMuseumScreenManager& m) {
         m.showBaseTileChoiceScreen();
         m.showTileChoiceScreen();
     }},
    {"tile edit",
     [](CMuseumScreenManager& m) {
         openDesign(m);
         m.showTileEditScreen();
     }},
    {"art edit",
     [](CMuseumScreenManager& m) {
         openDesign(m);
         m.showArtEditScreen();
     }},
    {"animation",
     [](CMuseumScreenManager& m) {
         openDesign(m);
         m.showAnimationScreen(false);
     }},
    {"laser cut",
     [](CMuseumScreenManager& m) {
         openDesign(m);
         m.showLaserCutScreen();
     }},
    {"PancakeBot layout",
     [](CMuseumScreenManager& m) {
         openDesign(m);
         m.showLaserCutScreen();
         m.getScreen(CMuseumScreenManager::kLaserCutScreen)->keyPressed('b', 0, 0, 0);
     }},
    {"morph editor",
     [](CMuseumScreenManager& m) {
         openDesign(m);
         m.showMorphEditorScreen();
     }},
    {"game", [](CMuseumScreenManager& m) { m.showIsometryScreen(); }},
};

class ScreenLayout : public DataFolderGLTest {
protected:
    void SetUp() override {
        DataFolderGLTest::SetUp();
        setDataFolder(kData.c_str());
        platform::DialogScript::enable();
        platform::DialogScript::clear();
        screen_mode = kScreenManagerMode;
    }
    void TearDown() override {
        platform::DialogScript::clear();
        screen_mode = kDesignScreenMode;
        window().resetState();
        DataFolderGLTest::TearDown();
    }

    // The screen drawn as the program draws it at this window size; the
    // texts of the last pass are measured.
    void drawScreen(CMuseumScreenManager& m, const WindowSize& s, TextRunRecorder& texts) {
        viewFor(s);
        for (int pass = 0; pass < 3; pass++) {
            texts.clear();
            window().clearToWhite();
            m.drawCurrentScreen(s.width, s.height, view_left, view_top, view_right, view_bottom);
            if (CHeeschBase* tile = m.getCurrentTile())
                if (tile->m_bGrowing) tile->stopTessellationGrowth();
        }
        glFinish();
    }
    static std::vector<Box> widgetsOf(CMuseumScreenManager& m) {
        std::vector<Box> boxes;
        CMuseumScreens* s = m.getScreen(m.getCurrentScreenId());
        for (int i = 0; i < s->getButtonCount(); i++) addButton(boxes, s->getButton(i), "");
        addTitleBar(boxes, m.getFileMenu(), "the File menu");
        addTitleBar(boxes, m.getEditMenu(), "the Edit menu");
        addTitleBar(boxes, s->getFillColorGrid(), "the fill colour palette");
        return boxes;
    }
};

TEST_F(ScreenLayout, EveryScreenKeepsItsWidgetsAndTextsApart) {
    for (const ScreenCase& c : kScreens) {
        for (const WindowSize& s : kSizes) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(s.width) + " x " + std::to_string(s.height));
            CMuseumScreenManager m;
            c.show(m);
            TextRunRecorder texts;
            drawScreen(m, s, texts);
            ASSERT_FALSE(texts.runs().empty());
            for (const std::string& f : collisions(s, widgetsOf(m), texts.runs())) ADD_FAILURE() << f;
        }
    }
}

// "Output Screen" stands on the frame at every size, not over the
// animation's picture (at 1024 pixels it stood in the content's corner).
TEST_F(ScreenLayout, OutputScreenStandsOnTheFrameAtEverySize) {
    for (const WindowSize& s : kSizes) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        CMuseumScreenManager m;
        openDesign(m);
        m.showAnimationScreen(false);
        TextRunRecorder texts;
        drawScreen(m, s, texts);
        const CMyButton* b = m.getScreen(m.getCurrentScreenId())->getButton(CMuseumAnimationScreen::kOutputButton);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible());
        float x, y;
        b->getOrigin(&x, &y);
        const float* c = m.getContentRect();
        const PixelRect button = pixelRect(x, y, x + b->getWidth(), y + b->getHeight());
        const PixelRect content = pixelRect(c[0], c[1], c[2], c[3]);
        EXPECT_FALSE(button.overlaps(content)) << "'Output Screen' " << describe(button) << " over the picture "
                                               << describe(content);
    }
}

TEST_F(ScreenLayout, TheExplorerKeepsItsBoxesButtonsAndTextsApart) {
    for (const WindowSize& s : kSizes) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        screen_mode = kExplorerMode;
        CHeeschExplorerScreen explorer;
        viewFor(s);
        TextRunRecorder texts;
        for (int pass = 0; pass < 2; pass++) {
            texts.clear();
            window().clearToWhite();
            explorer.displayExplorer(view_left, view_top, view_right, view_bottom);
        }
        glFinish();
        std::vector<Box> boxes;
        for (int i = 0; i < CHeeschExplorerScreen::kPaneButtons; i++)
            addButton(boxes, explorer.paneButton(i), "the explorer's ");
        auto addRect = [&boxes](const CRectF& r, const std::string& what) {
            boxes.push_back(Box{what, pixelRect(r.left, r.bottom, r.right, r.top)});
        };
        for (int i = 0; i < CHeeschExplorerScreen::kPolygons; i++) addRect(explorer.polygonBox(i), "polygon box " + std::to_string(i));
        for (int i = 0; i < explorer.columnCount(); i++) addRect(explorer.columnTab(i), "column tab " + std::to_string(i));
        addTitleBar(boxes, &explorer.fileMenu().grid(), "the explorer's File menu");
        ASSERT_FALSE(texts.runs().empty());
        for (const std::string& f : collisions(s, boxes, texts.runs())) ADD_FAILURE() << f;
        screen_mode = kScreenManagerMode;
    }
}

}  // namespace

// A click that comes before a screen's first frame (a slow machine draws
// late) finds the controls where that frame draws them: "Main", clicked
// where the screen's frame puts it, leads to the main menu.
TEST_F(ScreenLayout, AClickBeforeAScreensFirstFrameFindsItsControlsWhereTheFrameDrawsThem) {
    const WindowSize& s = kSizes[0];
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(c.name);
        // Where the screen's frame draws "Main".
        float x = 0, y = 0;
        bool found = false;
        {
            CMuseumScreenManager drawn;
            TextRunRecorder texts;
            c.show(drawn);
            drawScreen(drawn, s, texts);
            CMuseumScreens* screen = drawn.getScreen(drawn.getCurrentScreenId());
            for (int i = 0; i < screen->getButtonCount() && !found; i++) {
                const CMyButton* b = screen->getButton(i);
                char label[CMyButton::kLabelSize];
                b->getLabel(label, sizeof label);
                if (!b->isVisible() || std::string(label) != "Main") continue;
                b->getOrigin(&x, &y);
                x += b->getWidth() / 2, y += b->getHeight() / 2;
                found = true;
            }
        }
        if (!found) continue;  // the main menu
        // The program's frame, the screen shown, and the click at once ("Main"
        // goes through the dispatcher to the program's own manager).
        CMuseumScreenManager& m = screenManager();
        m.showMainMenu();
        TextRunRecorder texts;
        drawScreen(m, s, texts);
        c.show(m);
        ASSERT_NE(m.getCurrentScreenId(), CMuseumScreenManager::kMainMenuScreen);
        m.mouseDown(x, y, 0);
        m.mouseUp(x, y);
        EXPECT_EQ(m.getCurrentScreenId(), CMuseumScreenManager::kMainMenuScreen);
    }
}
