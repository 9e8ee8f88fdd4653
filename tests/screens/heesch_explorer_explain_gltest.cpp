// The Zuzeve Zuzeviro explains its tile: under the test clock the walk over
// the edge pairs draws each pair's sentence in turn and carries each edge
// onto its partner, the collecting walk ends with the labels on the type
// name's letters, a held point shows its partner hands while 't' has them
// on, and the tessellated copies show the captured art in their colour
// variants.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/DesignScreenState.h"
#include "base/Clock.h"
#include "base/ViewMapping.h"
#include "draw/ArtTextures.h"
#include "draw/CTransformColorMaps.h"
#include "draw/EdgeExplanations.h"
#include "draw/PointPartners.h"
#include "draw/TileRecordDrawing.h"
#include "screens/CHeeschExplorerScreen.h"
#include "support/ExplorerFixture.h"
#include "support/GLTestWindow.h"
#include "tile/heesch_base.h"
#include "ui/CMyButton.h"

using namespace testing_support;

namespace {

const char kIntroStart[] = "To determine the Heesch type";
const char kCollectText[] = "Now go around the tile collecting the labels to form the Heesch type.";

RGB toRGB(const float c[3]) {
    auto byte = [](float v) { return (unsigned char)std::lround(std::fmin(std::fmax(v, 0.f), 1.f) * 255); };
    return RGB{byte(c[0]), byte(c[1]), byte(c[2])};
}

bool near(const RGB& a, const RGB& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Distance from p to edge e of the record (its points, then the next
// edge's vertex).
float distanceToEdge(const CTileGeometry& record, int e, float x, float y) {
    const int n = recordEdgeCount(record);
    std::vector<TilePoint> line;
    for (int i = 0; i < recordPointCount(record, e); i++) line.push_back(record.edges[e][i]);
    line.push_back(record.edges[(e + 1) % n][0]);
    float best = 1e9f;
    for (size_t i = 0; i + 1 < line.size(); i++) {
        const float ax = line[i].h, ay = line[i].v, dx = line[i + 1].h - ax, dy = line[i + 1].v - ay;
        const float len2 = dx * dx + dy * dy;
        float t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0;
        t = std::fmin(1.f, std::fmax(0.f, t));
        best = std::fmin(best, std::hypot(x - (ax + t * dx), y - (ay + t * dy)));
    }
    return best;
}

class ExplorerExplains : public ExplorerTest {
protected:
    void select(int polygon, int column, int variant) {
        if (polygon != explorer.polygon()) click(explorer.polygonBox(polygon));
        if (column != explorer.column()) click(explorer.columnTab(column));
        if (variant != explorer.variant()) click(explorer.variantBox(variant));
        ASSERT_EQ(explorer.tile()->getTileType(), CHeeschExplorerScreen::typeCode(polygon, column, variant));
    }
    // Pixels of the last read-back inside the world rectangle that match
    // the colour.
    int countNear(const RGB& colour, float x0, float y0, float x1, float y1, int tolerance = 3) {
        int px0, py0, px1, py1;
        worldToPixel(x0, y0, &px0, &py0);
        worldToPixel(x1, y1, &px1, &py1);
        int n = 0;
        for (int py = std::min(py0, py1); py <= std::max(py0, py1); py++)
            for (int px = std::min(px0, px1); px <= std::max(px0, px1); px++)
                n += near(pixel(px, py), colour, tolerance);
        return n;
    }
    // Pixels of the explanation's text box that are not white.
    int textBoxInk() {
        const CRectF& a = explorer.tileArea();
        const float u = view_cm_scale;
        int px0, py0, px1, py1;
        worldToPixel(a.left + u, a.top - 4 * u, &px0, &py0);
        worldToPixel(a.right - u, a.top - 2 * u, &px1, &py1);
        int n = 0;
        for (int py = std::min(py0, py1); py <= std::max(py0, py1); py++)
            for (int px = std::min(px0, px1); px <= std::max(px0, px1); px++) n += pixel(px, py) == kBlack;
        return n;
    }
};

// explainPair's relation of an edge a mirror type derives by reflection.
const int kMirrorRelation = 6;

// The motion of pair k carries its moving edge onto the other edge of the
// pair: at fraction 0 the drawn copy lies on the moving edge, at 1 on the
// partner.
void expectPairLandsOnItsPartner(CHeeschBase* tile, int k) {
    SCOPED_TRACE("pair " + std::to_string(k));
    int e, relation, source;
    ASSERT_TRUE(explainPair(tile, k, e, relation, source));
    const CTileGeometry& record = tile->m_displayTile;
    const int moving = relation == kMirrorRelation ? source : e;
    const int partner = relation == kMirrorRelation ? e : record.associatedEdge[e];
    for (float f : {0.0f, 1.0f}) {
        const auto records =
            captureFeedback([&] { drawEdgeRelationCopy(tile, record, e, relation, source, f); });
        const int onto = f == 0 ? moving : partner;
        int vertices = 0;
        float worst = 0;
        for (const FeedbackRecord& r : records) {
            if (!r.isLine()) continue;
            for (const FeedbackVertex& v : r.vertices) {
                worst = std::fmax(worst, distanceToEdge(record, onto, v.x, v.y));
                vertices++;
            }
        }
        EXPECT_GT(vertices, 0) << "fraction " << f;
        EXPECT_LT(worst, 2e-3f) << "fraction " << f << ": edge " << moving << " onto " << onto;
    }
}

struct WalkCase {
    int polygon, column, variant;
    // What each pair's sentence says, in any order.
    std::vector<const char*> sentences;
};

const char kTranslation[] = "related by translation, so they each get labeled with a T.";
const char kHalfTurn[] = "related to itself by a 1/2 (180 degree) turn, so it is labeled with a C.\n";
const char kQuarterTurn[] = "related by a 1/4 (90 degree) turn, so they each get labeled with a C4.";
const char kGlide1[] = "related by glide reflection, so they each get labeled with a G1. \nSince";
const char kGlide2[] = "related by glide reflection, so they each get labeled with a G2. \nSince";

// A type of every base polygon, and the glide pairs that need subscripts.
const WalkCase kWalks[] = {
    {0, 0, 0, {kHalfTurn, kHalfTurn, kHalfTurn}},                // CCC
    {1, 0, 0, {kTranslation, kTranslation}},                     // TTTT
    {1, 2, 0, {kGlide1, kGlide2}},                               // G1G1G2G2
    {2, 0, 0, {kHalfTurn, kQuarterTurn, kQuarterTurn}},          // CC4C4C4C4
    {3, 0, 0, {kTranslation, kTranslation, kTranslation}},       // TTTTTT
};

}  // namespace

TEST_F(ExplorerExplains, TheWalkExplainsEveryPairAndCollectsTheLabelsIntoTheName) {
    for (const WalkCase& c : kWalks) {
        SCOPED_TRACE("type " + std::to_string(CHeeschExplorerScreen::typeCode(c.polygon, c.column, c.variant)));
        select(c.polygon, c.column, c.variant);
        CHeeschBase* t = explorer.tile();
        const int edges = recordEdgeCount(t->m_masterTile);
        float nx, ny;
        explorer.typeLabelPosition(nx, ny);
        const float u = view_cm_scale;
        const float name[4] = {nx - u / 2, ny - u, nx + 5 * u, ny + u / 3};
        std::vector<RGB> edgeColours;
        for (int e = 0; e < edges; e++) {
            float rgb[3];
            t->getEdgeColor(e, rgb);
            edgeColours.push_back(toRGB(rgb));
        }
        auto labelsOnName = [&] {
            int found = 0;
            for (const RGB& colour : edgeColours)
                found += countNear(colour, name[0], name[1], name[2], name[3]) > 0;
            return found;
        };

        // "Explain Heesch Type": paused on the introduction, the name still
        // without labels.
        explorer.explorerCommand(762);
        EXPECT_TRUE(explorer.isPaused());
        draw();
        ASSERT_NE(explorer.explanationText(), nullptr);
        EXPECT_EQ(std::strncmp(explorer.explanationText(), kIntroStart, std::strlen(kIntroStart)), 0);
        EXPECT_EQ(labelsOnName(), 0);

        // The edge pairs, each paused at its end.
        std::vector<std::string> shown;
        int pair = -1;
        for (int tick = 0; tick < 20000 && t->m_bExplainLabels; tick++) {
            if (explorer.isPaused()) {
                const int whole = t->getExplainLabelStep();
                if (whole > 0) expectPairLandsOnItsPartner(t, whole - 1);
                explorer.explorerKeyboard(' ', 0, 0);
            }
            advanceClock();
            explorer.explorerIdle();
            if (t->m_bExplainLabels && t->m_explainProgress > 0 && t->getExplainPairIndex() != pair) {
                pair = t->getExplainPairIndex();
                draw();
                ASSERT_NE(explorer.explanationText(), nullptr);
                EXPECT_EQ(std::string(explorer.explanationText()), getEdgeRelationText(t));
                EXPECT_GT(textBoxInk(), 100) << "the sentence is drawn";
                shown.push_back(explorer.explanationText());
            }
        }
        ASSERT_FALSE(t->m_bExplainLabels);
        ASSERT_EQ(shown.size(), c.sentences.size());
        std::vector<bool> used(c.sentences.size(), false);
        for (const std::string& s : shown) {
            bool matched = false;
            for (size_t i = 0; i < c.sentences.size() && !matched; i++)
                if (!used[i] && s.find(c.sentences[i]) != std::string::npos) used[i] = matched = true;
            EXPECT_TRUE(matched) << s;
        }

        // The collecting walk runs until it rests near its end.
        ASSERT_TRUE(t->m_bCollectLabels);
        draw();
        EXPECT_STREQ(explorer.explanationText(), kCollectText);
        for (int tick = 0; tick < 20000 && t->m_collectProgress < 0.995f; tick++) {
            if (explorer.isPaused()) explorer.explorerKeyboard(' ', 0, 0);
            advanceClock();
            explorer.explorerIdle();
        }
        EXPECT_TRUE(explorer.isPaused());
        draw();
        EXPECT_EQ(labelsOnName(), edges) << "every label sits on the name";
        // Stopping the explanation takes the labels away again.
        explorer.explorerCommand(762);
        draw();
        EXPECT_EQ(explorer.explanationText(), nullptr);
        EXPECT_EQ(labelsOnName(), 0);
        explorer.explorerKeyboard(' ', 0, 0);
        expectDrawingConventions("explorer explanation");
    }
}

// The explanation has ended once its label collecting has stopped: at 1,
// after space at the last pause (where the labels rest on the name and the
// prompt blinks), or by the button.  Until then, at every pause and at
// that last one too, the button reads "Stop Explanation" (a press there
// stops it); from the first frame after, it reads "Explain Heesch Type"
// exactly as before the walk.
TEST_F(ExplorerExplains, TheButtonReadsStopExplanationUntilTheExplanationHasEnded) {
    select(3, 0, 0);
    CHeeschBase* t = explorer.tile();
    CMyButton* button = explorer.paneButton(2);
    ASSERT_EQ(button->getCommandId(), 762);
    auto caption = [&] {
        float x, y;
        button->getOrigin(&x, &y);
        int x0, y0, x1, y1;
        worldToPixel(x, y, &x0, &y0);
        worldToPixel(x + button->getWidth(), y + button->getHeight(), &x1, &y1);
        std::vector<RGB> out;
        for (int py = std::min(y0, y1); py <= std::max(y0, y1); py++)
            for (int px = std::min(x0, x1); px <= std::max(x0, x1); px++) out.push_back(pixel(px, py));
        return out;
    };
    auto press = [&] {
        float x, y;
        button->getOrigin(&x, &y);
        x += button->getWidth() / 2;
        y += button->getHeight() / 2;
        explorer.explorerMouseDown(x, y, 0);
        explorer.explorerMouseUp(x, y);
        draw();
    };
    draw();
    const std::vector<RGB> explain = caption();
    EXPECT_EQ(button->getLabelState(), 0);

    for (bool stopAtRest : {false, true}) {
        SCOPED_TRACE(stopAtRest ? "stopped by the button at the last pause" : "space at the last pause");
        press();
        ASSERT_TRUE(t->m_bCollectLabels);
        EXPECT_EQ(button->getLabelState(), 1);
        EXPECT_NE(caption(), explain);
        int pauses = 0;
        bool rested = false;
        for (int tick = 0; tick < 40000 && t->m_bCollectLabels; tick++) {
            if (explorer.isPaused()) {
                draw();
                pauses++;
                EXPECT_EQ(button->getLabelState(), 1) << "pause " << pauses;
                EXPECT_NE(caption(), explain) << "pause " << pauses;
                rested = !t->m_bExplainLabels && t->m_collectProgress >= 0.995f;
                if (rested && stopAtRest) {
                    press();
                    break;
                }
                explorer.explorerKeyboard(' ', 0, 0);
            }
            advanceClock();
            explorer.explorerIdle();
        }
        EXPECT_TRUE(rested) << "the walk came to rest on the name";
        EXPECT_GE(pauses, 4);
        ASSERT_FALSE(t->m_bCollectLabels);
        draw();
        EXPECT_EQ(button->getLabelState(), 0);
        EXPECT_EQ(caption(), explain) << "the ended explanation's button reads otherwise than before";
        EXPECT_EQ(explorer.explanationText(), nullptr);
        if (explorer.isPaused()) explorer.explorerKeyboard(' ', 0, 0);
    }
}

TEST_F(ExplorerExplains, AHeldPointShowsItsPartnerHandsWhileTheyAreOn) {
    select(3, 0, 0);  // TTTTTT
    CHeeschBase* t = explorer.tile();
    // A press on the middle of edge 0 puts a point there and holds it.
    const TilePoint a = t->m_masterTile.edges[0][0], b = t->m_masterTile.edges[1][0];
    const TilePoint p{(a.h + b.h) / 2, (a.v + b.v) / 2};
    ASSERT_TRUE(explorer.explorerMouseDown(p.h, p.v, 0));
    explorer.explorerMouseUp(p.h, p.v);
    // The picture with the new point, nothing held.
    draw();
    const std::vector<RGB> before = window().pixels();
    // Pixels that changed from the picture without a press, near a point.
    auto changedNear = [&](const TilePoint& at) {
        int px, py;
        worldToPixel(at.h, at.v, &px, &py);
        int n = 0;
        for (int y = py - 60; y <= py + 60; y++)
            for (int x = px - 60; x <= px + 60; x++)
                if (x >= 0 && y >= 0 && x < GLTestWindow::kWidth && y < GLTestWindow::kHeight)
                    n += pixel(x, y) != before[(size_t)y * GLTestWindow::kWidth + x];
        return n;
    };
    ASSERT_TRUE(explorer.isShowingHands());
    ASSERT_TRUE(explorer.explorerMouseDown(p.h, p.v, 0));
    TilePoint P, Q;
    ASSERT_TRUE(pointPartner(t, t->m_selectedEdge, t->m_selectedPoint, P, Q));
    EXPECT_LT(std::hypot(P.h - p.h, P.v - p.v), 0.01f) << "the point put there is held";
    ASSERT_GT(std::hypot(Q.h - P.h, Q.v - P.v), 0.2f);
    draw();
    const int handsOn = changedNear(Q);
    EXPECT_GT(handsOn, 200) << "a hand holds the partner point";
    EXPECT_TRUE(explorer.explorerKeyboard('t', 0, 0));
    EXPECT_FALSE(explorer.isShowingHands());
    draw();
    EXPECT_LT(changedNear(Q), handsOn / 10) << "'t' puts the hands away";
    explorer.explorerKeyboard('t', 0, 0);
    explorer.explorerMouseUp(p.h, p.v);
    draw();
    EXPECT_LT(changedNear(Q), handsOn / 10) << "released: no hands";
}

TEST_F(ExplorerExplains, TessellatedCopiesShowTheArtInTheirColourVariants) {
    select(1, 0, 0);  // TTTT: two tile colours
    CHeeschBase* t = explorer.tile();
    ASSERT_GE(t->m_numberColors, 2);
    explorer.explorerCommand(702);
    ASSERT_TRUE(explorer.isTessellating());
    // Entering the explorer captures its art again, over the design
    // screen's, which then captures its own again.
    art_texture_stale = false;
    explorer.reset();
    draw();
    EXPECT_TRUE(art_texture_stale);
    ASSERT_TRUE(artTextureHoldsImage(0));
    ASSERT_TRUE(artTextureHoldsImage(1));
    // The art is the yellow disc behind the tile area; copies of colour 1
    // show it in variant 1.
    const float yellow[3] = {1, 1, 0.2f};
    float variant[3];
    colorVariants.getVariantColor(1, yellow, variant);
    const RGB art = toRGB(yellow), other = toRGB(variant);
    ASSERT_FALSE(near(art, other, 20));
    const CRectF& a = explorer.tileArea();
    EXPECT_GT(countNear(art, a.left, a.bottom, a.right, a.top), 500);
    EXPECT_GT(countNear(other, a.left, a.bottom, a.right, a.top), 500);
    explorer.explorerCommand(702);
    expectDrawingConventions("explorer tessellation");
}
