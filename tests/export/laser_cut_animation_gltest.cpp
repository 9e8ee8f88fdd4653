// Frames of the laser-cutter animation in the shared window: cut edges in
// cyan on blue plastic and black otherwise (and in their own colours in
// the finished view), the gauge's power for the colour being cut, the burn
// spot of a paused head, a restarted or new run timing its first edge
// afresh instead of with the lengths of the last run's edge, and detailed
// edges drawn through fewer points looking as drawn through all of them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../bench/FrameTolerance.h"
#include "app/CommandDispatcher.h"
#include "base/DataFolder.h"
#include "app/DesignScreenState.h"
#include "app/LaserAnimationCommands.h"
#include "base/ViewMapping.h"
#include "export/CLaserCutAnimation.h"
#include "export/LaserCutFrameCache.h"
#include "export/LaserCutProgress.h"
#include "draw/OutlineDetail.h"
#include "draw/TileRecordDrawing.h"
#include "geometry/CEdgesList.h"
#include "base/CRectF.h"
#include "support/GLTestWindow.h"
#include "tile/heesch_base.h"
#include "tools/FigureTools.h"
#include "tools/ToolFactory.h"

using namespace testing_support;

namespace {

const std::string kBuildData = TILVANO_BUILD_DATA_FOLDER;
const RGB kCyanPixel{0, 255, 255};

// Horizontal edges at y = 0.5, 0.6, ... from x = 0.2 to 0.2 + length, in the
// colour and width given, as many points as asked.
CEdgeLists* rows(int count, float length, const float rgb[3], float width = 3, int points = 2) {
    CEdgeLists* lists = new CEdgeLists();
    lists->setCurrentColor(rgb[0], rgb[1], rgb[2]);
    lists->setCurrentLineWidth(width);
    for (int e = 0; e < count; e++) {
        const int i = lists->createNewEdge();
        for (int p = 0; p < points; p++)
            lists->AddPointToEdge(0.2f + length * p / (points - 1), 0.5f + 0.1f * e, 0, i);
    }
    return lists;
}

class LaserCutFrames : public GLTest {
protected:
    void frame(CLaserCutAnimation& a, bool paused = false, CDrawTool* laser = nullptr,
               bool finishedView = false) {
        const float home[2] = {view_right, view_top};
        drawLaserCutProgress(&a, home, paused, view_left, view_top, view_right, view_bottom, laser,
                             finishedView);
    }
};

}  // namespace

TEST_F(LaserCutFrames, CutEdgesAreCyanInModeOneBlackOtherwiseAndTheirOwnWhenFinished) {
    const float green[3] = {0, 0.5f, 0};
    struct Case {
        int mode;
        bool finishedView;
        RGB expected;
    };
    const Case cases[] = {{1, false, kCyanPixel}, {2, false, kBlack}, {1, true, RGB{0, 128, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        window().clearToWhite();
        CLaserCutAnimation a(rows(2, 0.6f, green), false);
        a.setMode(c.mode);
        a.restart();
        a.setProgress(2);  // edge 0 cut, the head resting at its end
        frame(a, false, nullptr, c.finishedView);
        readBack();
        EXPECT_EQ(worldPixel(0.4f, 0.5f), c.expected);
        if (!c.finishedView) {
            EXPECT_EQ(worldPixel(0.4f, 0.6f), kWhite) << "edge 1 is not cut yet";
        }
        expectDrawingConventions("laser frame");
    }
}

TEST_F(LaserCutFrames, TheGaugeShowsThePowerOfTheColourBeingCut) {
    std::unique_ptr<CDrawTool> picture(readToolFile((kBuildData + "laser.txt").c_str()));
    CLaserTool* laser = dynamic_cast<CLaserTool*>(picture.get());
    ASSERT_NE(laser, nullptr) << "laser.txt holds the laser picture";
    const float red[3] = {1, 0, 0}, blue[3] = {0, 0, 1}, grey[3] = {0.1f, 0.1f, 0.1f};
    struct Case {
        const float* colour;
        float progress;  // 1.5 cutting edge 0, 0.5 moving to it
        float level;
    };
    const Case cases[] = {{red, 1.5f, 0.4f}, {blue, 1.5f, 1.0f}, {grey, 1.5f, 0}, {blue, 0.5f, 0}};
    int litBefore = -1;
    for (const Case& c : cases) {
        window().clearToWhite();
        CLaserCutAnimation a(rows(1, 0.6f, c.colour), false);
        a.restart();
        a.setProgress(c.progress);
        frame(a, false, laser);
        ASSERT_NE(laser->getGauge(), nullptr);
        EXPECT_FLOAT_EQ(laser->getGauge()->getLevel(), c.level);
        // The lit bars are red inside the gauge's box.
        readBack();
        int lit = 0;
        const float x0 = laser->getLeft(), w = laser->getWidth(), h = laser->getHeight();
        const float y0 = laser->getTop() - h;
        for (int i = 0; i < 200; i++) {
            const RGB p = worldPixel(x0 + w * (0.05f + 0.6f * i / 200), y0 + h * 0.4f);
            lit += p.r > 200 && p.g < 60 && p.b < 60;
        }
        if (c.level == 0) {
            EXPECT_EQ(lit, 0);
        } else {
            EXPECT_GT(lit, litBefore) << c.level;
        }
        litBefore = c.level > 0 ? lit : litBefore;
    }
}

TEST_F(LaserCutFrames, APausedHeadBurnsASpotWhereItCuts) {
    const float black[3] = {0, 0, 0};
    CLaserCutAnimation a(rows(1, 0.6f, black), false);
    a.restart();
    a.setProgress(1.5f);
    frame(a, false);
    // The first frame of the cut times it (0.6 long: 60 ticks) and starts
    // it afresh, one step in.
    EXPECT_NEAR(a.getStep(), 1.0f / 60, 1e-6);
    ASSERT_NEAR(a.getProgress(), 1 + 1.0f / 60, 1e-6);
    EXPECT_EQ(a.getGlowSpotCount(), 0) << "no spot while the head moves on";
    frame(a, true);
    ASSERT_EQ(a.getGlowSpotCount(), 1);
    const laserHotSpotTool* spot = a.getGlowSpot(0);
    EXPECT_NEAR(spot->getX1(), 0.2f + 0.6f / 60, 1e-5);
    EXPECT_NEAR(spot->getY1(), 0.5f, 1e-6);
    const float r = spot->getRadius();
    for (int i = 0; i < 3; i++) frame(a, true);
    EXPECT_EQ(a.getGlowSpotCount(), 1) << "the head has not moved";
    EXPECT_GT(spot->getRadius(), r);
    expectDrawingConventions("paused laser frame");
}

TEST_F(LaserCutFrames, ANewOrRestartedRunTimesItsFirstEdgeAfresh) {
    // Run A ends cutting its edge 0, 0.1 long; run B's edge 0 is 0.6 long.
    const float black[3] = {0, 0, 0};
    CLaserCutAnimation a(rows(1, 0.1f, black), false);
    a.restart();
    a.setProgress(1.5f);
    frame(a);
    EXPECT_NEAR(a.getStep(), 0.1f, 1e-6);
    CLaserCutAnimation b(rows(1, 0.6f, black), false);
    b.restart();
    b.setProgress(1.5f);
    window().clearToWhite();
    frame(b);
    EXPECT_NEAR(b.getStep(), 1.0f / 60, 1e-6) << "B's edge timed by its own length";
    EXPECT_NEAR(b.getProgress(), 1 + 1.0f / 60, 1e-5) << "and started afresh";
    // Half of B's edge is cut: up to x = 0.5.
    readBack();
    EXPECT_EQ(worldPixel(0.35f, 0.5f), kBlack);
    EXPECT_EQ(worldPixel(0.75f, 0.5f), kWhite);
    // A restarted run computes again too.
    a.setStep(0.3f);
    a.restart();
    a.setProgress(1.5f);
    frame(a);
    EXPECT_NEAR(a.getStep(), 0.1f, 1e-6);
    EXPECT_NEAR(a.getProgress(), 1.1f, 1e-5);
}

TEST_F(LaserCutFrames, AShortMoveIsSkippedAndALongOneTimedOnce) {
    const float black[3] = {0, 0, 0};
    CEdgeLists* lists = rows(2, 0.3f, black);
    CLaserCutAnimation a(lists, false);
    a.restart();
    // From the end of edge 0 (0.5, 0.5) to the start of edge 1 (0.2, 0.6).
    a.setProgress(2.5f);
    frame(a);
    const float dist = std::sqrt(0.3f * 0.3f + 0.1f * 0.1f);
    EXPECT_NEAR(a.getStep(), 1.0f / (int)(dist * 30), 1e-6);
    a.setStep(0.2f);
    frame(a);
    EXPECT_FLOAT_EQ(a.getStep(), 0.2f) << "timed when the move begins, not at every frame";
    // A move home of less than 0.002 is skipped.
    CEdgeLists* near = new CEdgeLists();
    const int e = near->createNewEdge();
    near->AddPointToEdge(view_right - 0.3f, view_top, 0, e);
    near->AddPointToEdge(view_right - 0.001f, view_top, 0, e);
    CLaserCutAnimation b(near, false);
    b.restart();
    b.setProgress(2.5f);
    frame(b);
    EXPECT_FLOAT_EQ(b.getProgress(), 3);
    EXPECT_TRUE(b.isFinished());
}

TEST_F(LaserCutFrames, TheScreensCutOnBluePlasticIsCyan) {
    const std::string saved = getDataFolder();
    setDataFolder(kBuildData.c_str());
    ASSERT_TRUE(setTileType(4010));
    current_tile->updateTile();
    laser_material_counter = 0;
    const CRectF view(view_left, view_top, view_right, view_bottom);
    int cyan[3], black[3];
    for (int start = 0; start < 3; start++) {
        processCommand(453);
        CLaserCutAnimation* a = current_tile->m_laserAnimation;
        ASSERT_NE(a, nullptr);
        a->setProgress(a->getEnd());
        window().clearToWhite();
        ASSERT_TRUE(drawLaserAnimationFrame(view));
        readBack();
        // On the material, below the machine and its gauge.
        cyan[start] = black[start] = 0;
        for (int py = 60; py < 660; py++)
            for (int px = 100; px < 1080; px++) {
                cyan[start] += pixel(px, py) == kCyanPixel;
                black[start] += pixel(px, py) == kBlack;
            }
        processCommand(453);
    }
    EXPECT_EQ(cyan[0], 0);
    EXPECT_EQ(cyan[1], 0);
    EXPECT_GT(cyan[2], 1000) << "blue_plastic.txt is the third material";
    EXPECT_GT(black[0], 1000);
    EXPECT_GT(black[1], 1000);
    EXPECT_FALSE(drawLaserAnimationFrame(view));
    EXPECT_EQ(laser_head_drawing, nullptr);
    delete current_tile;
    current_tile = nullptr;
    setDataFolder(saved.c_str());
    expectDrawingConventions("design screen laser frame");
}

TEST_F(LaserCutFrames, AKeptFrameShowsWhatAFrameDrawnAfreshShows) {
    const float blue[3] = {0, 0, 1};
    CLaserCutAnimation a(rows(6, 0.6f, blue, 2, 50), false);
    a.restart();
    const float home[2] = {view_right, view_top};
    const RGB sand{230, 210, 160};
    auto background = [&] {
        glColor3ub(sand.r, sand.g, sand.b);
        glRectf(view_left + 0.1f, view_top + 0.1f, view_right - 0.1f, view_bottom - 0.1f);
        glColor3f(0, 0, 0);
    };
    auto picture = [&] {
        readBack();
        std::vector<RGB> p;
        for (int py = 0; py < GLTestWindow::kHeight; py += 2)
            for (int px = 0; px < GLTestWindow::kWidth; px += 2) p.push_back(pixel(px, py));
        return p;
    };
    CLaserCutFrameCache cache;
    // Through the cut, at moves (the glow's sparks are random): edges
    // finish one after the other, then a restart.  The background is
    // drawn only when the kept picture cannot serve.
    const float progress[] = {0.5f, 2.5f, 4.5f, 4.5f, 8.5f, 12.5f, 2.5f};
    const int kept[] = {0, 1, 2, 2, 4, 6, 1};
    const int backgrounds[] = {1, 0, 0, 0, 0, 0, 1};
    int drawn = 0;
    auto countedBackground = [&] {
        drawn++;
        background();
    };
    for (size_t i = 0; i < sizeof progress / sizeof progress[0]; i++) {
        SCOPED_TRACE(progress[i]);
        a.setProgress(progress[i]);
        window().clearToWhite();
        background();
        drawLaserCutProgress(&a, home, false, view_left, view_top, view_right, view_bottom, nullptr,
                             false);
        const std::vector<RGB> afresh = picture();
        a.setProgress(progress[i]);
        window().clearToWhite();
        drawn = 0;
        cache.drawFrame(&a, home, false, view_left, view_top, view_right, view_bottom, nullptr,
                        countedBackground);
        EXPECT_EQ(cache.cachedEdges(), kept[i]);
        EXPECT_EQ(drawn, backgrounds[i]);
        EXPECT_TRUE(picture() == afresh);
        expectDrawingConventions("kept laser frame");
    }
    // A new view draws afresh.
    drawn = 0;
    cache.drawFrame(&a, home, false, view_left + 0.01f, view_top, view_right, view_bottom, nullptr,
                    countedBackground);
    EXPECT_EQ(drawn, 1);
    cache.release();
    EXPECT_EQ(cache.cachedEdges(), -1);
}

TEST_F(LaserCutFrames, DetailedEdgesLookAsDrawnThroughEveryPoint) {
    // Edges of 600 points: slow and fast waves, a fine zigzag, a closed
    // loop and a straight run, in their own colours and widths.
    struct Edge {
        float colour[3];
        float width;
        int waves;
        float amplitude;
    };
    const Edge shapes[] = {{{0, 0, 0}, 1, 1, 0.05f},     {{1, 0, 0}, 2, 9, 0.02f},
                           {{0, 0, 1}, 3, 40, 0.01f},    {{0, 0.5f, 0}, 1, 300, 0.002f},
                           {{0.5f, 0, 0.5f}, 2, -1, 0},  {{0, 0, 0}, 1.5f, 0, 0}};
    const int kPoints = 600;
    const double kPi = 3.141592653589793;
    CEdgeLists* lists = new CEdgeLists();
    for (size_t k = 0; k < sizeof shapes / sizeof shapes[0]; k++) {
        const Edge& e = shapes[k];
        lists->setCurrentColor(e.colour[0], e.colour[1], e.colour[2]);
        lists->setCurrentLineWidth(e.width);
        const int i = lists->createNewEdge();
        const float y = 0.15f + 0.12f * k;
        for (int p = 0; p < kPoints; p++) {
            const double t = (double)p / (kPoints - 1);
            if (e.waves < 0) {  // a circle, its last point on its first
                lists->AddPointToEdge(1.2f + 0.1f * (float)std::cos(2 * kPi * t),
                                      0.5f + 0.1f * (float)std::sin(2 * kPi * t), 0, i);
            } else {
                lists->AddPointToEdge(0.1f + 0.8f * (float)t,
                                      y + e.amplitude * (float)std::sin(2 * kPi * e.waves * t), 0,
                                      i);
            }
        }
    }
    CLaserCutAnimation a(lists, false);
    a.restart();
    // Every edge through every point, in its colour and width.
    auto everyPoint = [&] {
        for (int i = 0; i < lists->getNumberOfEdges(); i++) {
            const CEdgeRecord* e = lists->getEdgeRecord(i);
            glColor3fv(e->color);
            glLineWidth(e->lineWidth);
            drawPointArray(GL_LINE_STRIP, e->points, e->pointCount);
        }
        glLineWidth(1);
        glColor3f(0, 0, 0);
    };
    // One animation at three zooms in turn: its detail follows the scale.
    for (float zoom : {0.25f, 1.0f, 3.0f}) {
        SCOPED_TRACE(zoom);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0.6f, 0.5f, 0);
        glScalef(zoom, zoom, 1);
        glTranslatef(-0.6f, -0.5f, 0);
        window().clearToWhite();
        everyPoint();
        readBack();
        const std::vector<unsigned char> old = rgbBytes(window().pixels());
        EXPECT_LT(window().countPixels(kWhite), GLTestWindow::kWidth * GLTestWindow::kHeight - 1000)
            << "the edges were drawn";
        window().clearToWhite();
        a.setProgress(a.getEnd());
        frame(a, false, nullptr, true);
        readBack();
        const std::vector<unsigned char> now = rgbBytes(window().pixels());
        const frame_tolerance::Difference d =
            frame_tolerance::compareFrames(old, now, GLTestWindow::kWidth, GLTestWindow::kHeight);
        EXPECT_EQ(d.outOfTolerance, 0) << d.pixels << " pixels differ";
        EXPECT_LT(a.edgeDetail(currentPixelsPerUnit()).pointCount(), kPoints * 6 / 2)
            << "drawn through fewer points";
        glLoadIdentity();
        expectDrawingConventions("detailed laser frame");
    }
}
