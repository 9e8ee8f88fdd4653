#include "screens/CMuseumMainMenu.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/Assertion.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreenState.h"
#include "base/DataFolder.h"
#include "base/FileHelpers.h"
#include "base/Redisplay.h"
#include "base/ViewMapping.h"
#include "screens/CMuseumScreenManager.h"
#include "platform/MessageCapture.h"
#include "app/CSlideList.h"
#include "base/CScopedCLocale.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "draw/AnimationRepeaters.h"
#include "draw/ArtTextures.h"
#include "draw/CAnimationTimer.h"
#include "draw/CopyPictures.h"
#include "draw/TileMoveDrawing.h"
#include "draw/TextHelpers.h"
#include "ui/CLabel.h"
#include "ui/CMyButton.h"
#include "ui/CTextBubble.h"

namespace {

const char kNotice[] = "Tilvano, the tessellation designer, by the Tilvano developers";
const char kWelcome[] = "Welcome to Tilvano! Make a tessellation of your own, or open one.";
const float kBubbleAnchor[2] = {0.65f, 0.45f};
// After the last line the bubble goes on from this one: the first lines
// are shown once.
const int kRepeatFromLine = 4;

const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// Pixels around the moving layer's rectangle of the plane that its lines,
// points and antialiasing may still colour, besides the tile's border.
const int kMovingMarginPixels = 8;

// One layer of the growth's frame: the plane animation's walk drawing
// either only the copies already placed (with their borders) or only the
// copy moving into place (with its hand and its isometry's symbol), which
// the walk draws last.  Both together give the frame of the whole walk.
// A layer given a rectangle draws nothing: the walk takes into it the
// plane's rectangle, found on the processor, that the moving copy would
// cover (as tileMoveBounds finds it), or for the placed layer the one the
// copy placed last covers (`landedOrder`, its growth number).
class GrowthLayer : public CTilePlaneAnimRepeater {
public:
    GrowthLayer(bool moving, CArtLayer* art, int colorCount, const float (*colors)[3], bool textured,
                const unsigned int* texNames, unsigned int fillList, bool outlineKeyTile,
                bool fromKeyTile, bool showMoveIsometry, float* measured = nullptr,
                int landedOrder = -1)
        : CTilePlaneAnimRepeater(art, colorCount, colors, textured, texNames, fillList,
                                 outlineKeyTile, fromKeyTile, showMoveIsometry),
          m_moving(moving),
          m_measured(measured),
          m_landedOrder(landedOrder) {}

protected:
    void drawPlacedCopy(const Matrix3x3 copyMatrix, int block, int copy,
                        CHeeschBase* tile) override {
        if (m_moving) return;
        if (!m_measured) {
            CTilePlaneAnimRepeater::drawPlacedCopy(copyMatrix, block, copy, tile);
            return;
        }
        // The copy standing where it landed: its move's end, from itself
        // to itself.
        float box[4];
        if (tile->getSpiralOrder(block, copy) != m_landedOrder ||
            !tileMoveBounds(tile, copyMatrix, copyMatrix, 1, false, box))
            return;
        addBox(box);
    }
    void drawMovingCopy(CHeeschBase* tile, const Matrix3x3 target, int targetCopy, float t,
                        bool drawHand, bool forceTargetColour) override {
        if (!m_moving) return;
        if (!m_measured) {
            CTilePlaneAnimRepeater::drawMovingCopy(tile, target, targetCopy, t, drawHand,
                                                   forceTargetColour);
            return;
        }
        float box[4];
        if (!tileMoveBounds(tile, m_sourceMatrix, target, t, drawHand, box)) return;
        addBox(box);
    }

private:
    void addBox(const float box[4]) {
        m_measured[0] = std::min(m_measured[0], box[0]), m_measured[1] = std::min(m_measured[1], box[1]);
        m_measured[2] = std::max(m_measured[2], box[2]), m_measured[3] = std::max(m_measured[3], box[3]);
    }

    bool m_moving;
    float* m_measured;
    int m_landedOrder;
};

// Widens the window rectangle r (x0, y0, x1, y1; empty when x1 < x0) to
// hold s.
void uniteRect(int r[4], const int s[4]) {
    if (s[2] < s[0]) return;
    if (r[2] < r[0]) {
        std::copy(s, s + 4, r);
        return;
    }
    r[0] = std::min(r[0], s[0]), r[1] = std::min(r[1], s[1]);
    r[2] = std::max(r[2], s[2]), r[3] = std::max(r[3], s[3]);
}

// The framebuffers a frame is drawn to and read from, put back when done.
struct FramebufferBindings {
    GLint draw = 0, read = 0, readBuffer = GL_BACK, drawBuffer = GL_BACK;
    FramebufferBindings() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
        glGetIntegerv(GL_READ_BUFFER, &readBuffer);
        glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    }
    ~FramebufferBindings() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, (GLuint)draw);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)read);
        glReadBuffer((GLenum)readBuffer);
    }
};

}  // namespace

// The placed copies as they stood in the window (the window's clear colour,
// the white content and the copies), kept while the next copy moves into
// place; and where the moving layer was in the frame last drawn.
struct CMuseumMainMenu::KeptGrowth {
    GLuint framebuffer = 0, texture = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    uint64_t key = 0;
    bool valid = false;
    unsigned long frame = 0;
    // Where the moving layer was in the frame last drawn (window pixels x0,
    // y0, x1, y1; empty when x1 < x0).
    int moving[4] = {0, 0, -1, -1};
    bool movingKnown = false;
    unsigned long partsDrawn = 0;
    // The next frame planned in part: the state it was planned for and the
    // moving layer's pixels then.
    bool planned = false;
    // The part also holds the copy that has just landed: the placed layer
    // is drawn there again and kept.
    bool plannedLanding = false;
    uint64_t plannedKey = 0;
    float plannedShown = 0;
    int plannedMoving[4] = {0, 0, -1, -1};
};

unsigned long CMuseumMainMenu::getFramePartsDrawn() const { return m_kept->partsDrawn; }

CMuseumMainMenu::CMuseumMainMenu(CMuseumScreenManager* manager)
    : CMuseumScreens(manager), m_kept(new KeptGrowth) {
    static const float kWhite[3] = {1, 1, 1};
    struct Row {
        const char* label;
        int command;
    };
    static const Row kRows[] = {
        {"Use Zuzeve Zuzeviro to \ncreate a new tessellation. \n(Advanced level)", 771},
        {"Open Tile...", 751},
        {nullptr, 0},
        {"Slide Show...", 785},
        {"Credits...", 792},
        {"Create Your Own\n Tessellation...", 787},
        {"The Flipping\nTile Game...", 788},
        {"Exit", 753},
    };
    for (const Row& row : kRows) {
        if (!row.label)
            addButton(new CLabel(0, 0, 0.5f, 0.1f, 0, kNotice, 5, kWhite, true, false));
        else
            addButton(new CMyButton(0, 0, 0.5f, 0.1f, row.command, row.label, "", false));
    }
    TV_ASSERT(m_numButtons <= K_MAX_BUTTONS, "CMuseumMainMenu");
    mp_paneButtons[kCreateButton]->setWidthHeigth(0, 0);
    setButtonFonts();
    m_bWholeTilesOnly = false;
    m_bShowTypeLabel = false;
    m_bDataUnder = false;
    m_bFromKeyTile = true;
    m_textBubble = new CTextBubble(kBubbleAnchor[0], kBubbleAnchor[1], kWelcome, false);
}

CMuseumMainMenu::~CMuseumMainMenu() { delete m_textBubble; }

int CMuseumMainMenu::readTextLines(const char* path, char (*buffer)[kBubbleLineSize],
                                   int maxLines) {
    FILE* file = path ? std::fopen(path, "r") : nullptr;
    if (!file) return 0;
    CScopedCLocale cLocale;
    int count = 0;
    if (std::fscanf(file, "%d", &count) != 1 || count < 0) count = 0;
    skipLine(file);
    if (count > maxLines) count = maxLines;
    int read = 0;
    while (read < count && std::fgets(buffer[read], 255, file)) read++;
    std::fclose(file);
    return read;
}

// Opens a background slide; a file that cannot be read is said once on
// standard output, never in a message box.  A slide shown anew moves the
// bubble on to its next line first; one shown again (back from another
// screen) keeps the line it had.
bool CMuseumMainMenu::openSlide(const std::string& path, bool newSlide) {
    if (newSlide) showNextBubbleLine();
    platform::MessageCapture quiet;
    if (m_manager->openTileFile(path.c_str())) return true;
    std::printf("the main menu cannot show the slide %s: %s\n", path.c_str(),
                quiet.hasMessage() ? quiet.message().c_str() : "not read");
    return false;
}

void CMuseumMainMenu::loadSlidesAndBubble(const char* dataFolder) {
    const std::string folder = dataFolder ? dataFolder : "";
    m_slides.reset(new CSlideList());
    m_slides->loadSlideFolder(folder + "mainMenuSlides");
    const std::string next = m_slides->nextSlide();
    // Opened twice, each time as a new slide: the bubble's line counter then
    // stands at the line after the first.
    if (!next.empty() && openSlide(next, true)) openSlide(m_slides->currentSlide(), true);
    m_bubbleLineCount = readTextLines((folder + "MainBubbleTxt.txt").c_str(), m_bubbleLines,
                                      kMaxBubbleLines);
    if (m_bubbleLineCount > 0) m_textBubble->setText(m_bubbleLines[0]);
}

void CMuseumMainMenu::openCurrentSlide() {
    if (m_bNoSlideReported) return;
    const std::string path = m_slides ? m_slides->currentSlide() : std::string();
    if (path.empty()) std::printf("the main menu has no readable slide to show\n");
    if (path.empty() || !openSlide(path, false)) m_bNoSlideReported = true;
}

void CMuseumMainMenu::placeButton(int index, float x, float y, float w, float h) {
    CMyButton* b = getButton(index);
    if (!b) return;
    b->setOrigin(x, y);
    b->setWidthHeigth(w, h);
}

bool CMuseumMainMenu::crowdsAnotherWidget(int index, float margin) const {
    const CMyButton* b = getButton(index);
    if (!b) return false;
    float x = 0, y = 0;
    b->getOrigin(&x, &y);
    for (int i = 0; i < m_numButtons; i++) {
        const CMyButton* o = mp_paneButtons[i];
        if (i == index || !o->isVisible() || o->getWidth() <= 0 || o->getHeight() <= 0) continue;
        float ox = 0, oy = 0;
        o->getOrigin(&ox, &oy);
        if (x < ox + o->getWidth() + margin && ox < x + b->getWidth() + margin &&
            y < oy + o->getHeight() + margin && oy < y + b->getHeight() + margin)
            return true;
    }
    return false;
}

int CMuseumMainMenu::buttonAt(float x, float y) const {
    for (int i = 0; i < m_numButtons; i++)
        if (mp_paneButtons[i]->isVisible() && mp_paneButtons[i]->contains(x, y)) return i;
    return -1;
}

// The layout places the explorer's button in the content's corner when the
// band below it is crowded: the content rectangle comes first.
void CMuseumMainMenu::placeInWindow(int width, int height, float wl, float wt, float wr, float wb,
                                    const float* content) {
    if (content) setViewRect(content[0], content[1], content[2], content[3]);
    CMuseumScreens::placeInWindow(width, height, wl, wt, wr, wb, content);
}

void CMuseumMainMenu::layout(int width, int height) {
    m_pictureSerial++;
    m_windowWidth = width;
    m_windowHeight = height;
    for (int i = 0; i < m_numButtons; i++) mp_paneButtons[i]->setPaneOrigin(m_origin_x, m_origin_y);
    const float u = view_cm_scale, R = m_bounds[2], B = m_bounds[3];
    placeButton(kOpenButton, R - 5.91f * u, B - 4.28f * u, 5 * u, 1.5f * u);
    placeButton(kNoticeLabel, R - 44.16f * u, m_origin_y + 0.25f * u, 43.16f * u, 1.5f * u);
    // In a narrow window the centred notice would run under the File and
    // Edit menus: it then starts right of them, where the other screens
    // write the tile's type.
    if (CLabel* notice = dynamic_cast<CLabel*>(getButton(kNoticeLabel))) {
        const float textLeft = R - 44.16f * u + notice->textOffset(), clear = m_origin_x + 6.5f * u;
        if (textLeft < clear) notice->setOrigin(R - 44.16f * u + clear - textLeft, m_origin_y + 0.25f * u);
    }
    placeButton(kSlideShowButton, R - 12.91f * u, B - 4.28f * u, 6 * u, 3.75f * u);
    placeButton(kCreditsButton, R - 5.91f * u, B - 2.28f * u, 5 * u, 1.5f * u);
    placeButton(kCreateButton, R - 26.66f * u, B - 4.28f * u, 6 * u, 3.75f * u);
    placeButton(kGameButton, R - 19.91f * u, B - 4.28f * u, 6 * u, 3.75f * u);
    placeButton(kExitButton, m_origin_x + u, B - 1.78f * u, 3.75f * u, 1.25f * u);
    // The base layout moves the title label, which here is the explorer
    // button: it goes back to its own place.
    CMuseumScreens::layout(width, height);
    placeButton(kExplorerButton, R - 35.91f * u, B - 4.28f * u, 7.75f * u, 3.75f * u);
    getButton(kExplorerButton)->setFont(kFontHelvetica18);
    if (crowdsAnotherWidget(kExplorerButton, u / 4)) layoutNarrowRow();
}

void CMuseumMainMenu::layoutNarrowRow() {
    // The row of large buttons needs a window some 41 cm wide: in a
    // narrower one the explorer's button would cover "Exit".  The row then
    // closes its gaps to a quarter centimetre, and the explorer's button
    // takes the room left between "Exit" and "Create Your Own
    // Tessellation...", still in the band under the content (over the
    // picture it would hide the slides), its label in a smaller font when
    // that room is short of the label.
    const float u = view_cm_scale, R = m_bounds[2], B = m_bounds[3], gap = u / 4;
    const float top = B - 4.28f * u, height = 3.75f * u;
    float right = R - 5.91f * u - gap;
    for (int i : {kSlideShowButton, kGameButton, kCreateButton}) {
        placeButton(i, right - 6 * u, top, 6 * u, height);
        right -= 6 * u + gap;
    }
    const CMyButton* exit = getButton(kExitButton);
    float exitX = 0, exitY = 0;
    exit->getOrigin(&exitX, &exitY);
    const float left = exitX + exit->getWidth() + gap;
    const float width = std::min(7.75f * u, right - left);
    placeButton(kExplorerButton, right - width, top, width, height);
    CMyButton* explorer = getButton(kExplorerButton);
    char label[CMyButton::kLabelSize];
    explorer->getLabel(label, sizeof label);
    int widest = 0;
    for (const char* line = label; *line;) {
        const size_t n = std::strcspn(line, "\n");
        const std::string text(line, n);
        widest = std::max(widest, glutBitmapLength(glutFontFromNumber(kFontHelvetica18),
                                                   (const unsigned char*)text.c_str()));
        line += n + (line[n] ? 1 : 0);
    }
    explorer->setFont(pixelWidthToWorld(widest) + u / 2 <= width ? kFontHelvetica18 : kFontHelvetica12);
}

void CMuseumMainMenu::drawGrowthLayer(CHeeschBase* tile, CToolStack* drawing, bool textured,
                                      bool moving, float* measured) {
    float colors[8][3];
    const int n = m_manager->getCurrentTileColors(colors);
    buildTileDisplayList(tile);
    unsigned int names[kArtTextureCount];
    if (textured) {
        // The art texture of every colour index, replacing the fill's colour.
        for (int k = 0; k < kArtTextureCount; k++) names[k] = artTextureOrFirst(artTextureNames, k);
        if (!measured) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    }
    const int landedOrder = measured && !moving ? (int)std::floor(tile->m_growthShown) : -1;
    GrowthLayer layer(moving, drawing, n, colors, textured, textured ? names : nullptr,
                      getTileDisplayList(),
                      m_manager->getOutlineKeyTile(), m_bFromKeyTile, m_bShowHands, measured,
                      landedOrder);
    layer.setAnimationStep(tile->m_growthShown, true, true, m_bShowDestinationTile, m_bShowHands);
    tile->tessellate(kIdentity, layer);
    if (!measured) glColor3f(0, 0, 0);
}

bool CMuseumMainMenu::measureMovingLayer(CHeeschBase* tile, CToolStack* drawing, bool textured,
                                         int rect[4], bool landed) {
    // Vector art is kept inside the moving copy through the stencil: without
    // one it may reach past the copy's outline, which the walk measures.
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    if (!textured && drawing && !drawing->isEmpty() && stencilBits <= 0) return false;
    float box[4] = {1e30f, 1e30f, -1e30f, -1e30f};
    drawGrowthLayer(tile, drawing, textured, !landed, box);
    if (box[2] < box[0]) {
        rect[0] = rect[1] = 0, rect[2] = rect[3] = -1;
        return true;
    }
    // The plane's rectangle in window pixels, as the frame maps it.
    GLint viewport[4];
    GLdouble projection[16], modelview[16];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
    for (int c = 0; c < 4; c++) {
        const double p[4] = {box[c & 1 ? 2 : 0], box[c & 2 ? 3 : 1], 0, 1};
        double eye[4], clip[4];
        for (int i = 0; i < 4; i++)
            eye[i] = modelview[i] * p[0] + modelview[4 + i] * p[1] + modelview[8 + i] * p[2] +
                     modelview[12 + i] * p[3];
        for (int i = 0; i < 4; i++)
            clip[i] = projection[i] * eye[0] + projection[4 + i] * eye[1] + projection[8 + i] * eye[2] +
                      projection[12 + i] * eye[3];
        if (!(clip[3] > 0)) return false;
        const double x = viewport[0] + (clip[0] / clip[3] + 1) / 2 * viewport[2];
        const double y = viewport[1] + (clip[1] / clip[3] + 1) / 2 * viewport[3];
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    // Far outside the window the rectangle is no use (and no int).
    const double far = 1e6;
    if (!(x0 > -far && y0 > -far && x1 < far && y1 < far)) return false;
    const int margin = kMovingMarginPixels + (int)std::ceil(std::max(0.0f, tile->m_borderThickness));
    rect[0] = (int)std::floor(x0) - margin, rect[1] = (int)std::floor(y0) - margin;
    rect[2] = (int)std::ceil(x1) + margin, rect[3] = (int)std::ceil(y1) + margin;
    return true;
}

bool CMuseumMainMenu::keepPlacedLayer(const int* rect) {
    KeptGrowth& k = *m_kept;
    if (!(GLEW_VERSION_3_0 || GLEW_ARB_framebuffer_object)) return false;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] <= 0 || viewport[3] <= 0) return false;
    const FramebufferBindings window;
    if (!k.framebuffer) glGenFramebuffers(1, &k.framebuffer);
    if (!k.texture || viewport[2] != k.viewport[2] || viewport[3] != k.viewport[3]) {
        if (!k.texture) glGenTextures(1, &k.texture);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glBindTexture(GL_TEXTURE_2D, k.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, viewport[2], viewport[3], 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, (GLuint)bound);
    }
    std::copy(viewport, viewport + 4, k.viewport);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, k.framebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, k.texture, 0);
    if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    // Read from the buffer the frame is drawn to.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)window.draw);
    if (window.draw == 0) glReadBuffer((GLenum)window.drawBuffer);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    const int r[4] = {rect ? rect[0] : viewport[0], rect ? rect[1] : viewport[1],
                      rect ? rect[2] : viewport[2], rect ? rect[3] : viewport[3]};
    const int tx = r[0] - viewport[0], ty = r[1] - viewport[1];
    glBlitFramebuffer(r[0], r[1], r[0] + r[2], r[1] + r[3], tx, ty, tx + r[2], ty + r[3],
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    return true;
}

void CMuseumMainMenu::layPlacedLayer(const int rect[4]) {
    layPictureOnWindow(m_kept->texture, m_kept->viewport, rect, false);
}

bool CMuseumMainMenu::isGrowthLayered(const CHeeschBase* tile) const {
    return tile && tile->m_bGrowing && !m_bDataUnder && !m_bDataOnTop && !m_bShowMovingOutlines &&
           !m_bShowDestinationTile && (GLEW_VERSION_3_0 || GLEW_ARB_framebuffer_object);
}

uint64_t CMuseumMainMenu::growthKey(CHeeschBase* tile, bool textured, int fewerPlaced) {
    // What the placed layer shows, besides what moves m_pictureSerial: the
    // copies placed, the colours, the window mapping.
    float colors[8][3] = {};
    const int colorCount = m_manager->getCurrentTileColors(colors);
    const float shown = tile->m_growthShown;
    const int placed = shown > 0 && shown < 1e6f ? std::max(0, (int)shown - fewerPlaced) : -1;
    GLint viewport[4];
    GLfloat projection[16], modelview[16];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    const void* tileAddress = tile;
    uint64_t key = hashBytes(1469598103934665603ull, &tileAddress, sizeof tileAddress);
    key = hashBytes(key, &m_pictureSerial, sizeof m_pictureSerial);
    key = hashBytes(key, &placed, sizeof placed);
    key = hashBytes(key, &colorCount, sizeof colorCount);
    key = hashBytes(key, colors, sizeof colors);
    key = hashBytes(key, &textured, sizeof textured);
    key = hashBytes(key, viewport, sizeof viewport);
    key = hashBytes(key, projection, sizeof projection);
    key = hashBytes(key, modelview, sizeof modelview);
    key = hashBytes(key, m_viewRect, sizeof m_viewRect);
    key = hashBytes(key, &tile->m_borderThickness, sizeof tile->m_borderThickness);
    return hashBytes(key, tile->m_borderColor, sizeof tile->m_borderColor);
}

void CMuseumMainMenu::planGrowthFrame() {
    KeptGrowth& k = *m_kept;
    k.planned = false;
    k.plannedLanding = false;
    CHeeschBase* tile = m_manager->getCurrentTile();
    // Only the moving copy may have changed since the frame last drawn,
    // which must be this screen's, drawn in layers, the one before the next.
    if (!isGrowthLayered(tile) || !k.valid || !k.movingKnown || k.frame != currentFrameNumber() ||
        !mayShowFramePart() || m_bStartGrowth || tile->m_bGeometryChanged)
        return;
    const bool textured = m_manager->getUseArtTextures();
    if (textured && m_bRedrawArt) return;
    const uint64_t key = growthKey(tile, textured);
    CToolStack* drawing = m_manager->getCurrentDrawing();
    // The window changes where the moving layer was and where it is now,
    // and where a copy has just landed (the placed layer then differs from
    // the one kept by that copy alone).
    int moving[4], r[4] = {0, 0, -1, -1};
    const bool landing = key != k.key;
    if (landing && (growthKey(tile, textured, 1) != k.key ||
                    !measureMovingLayer(tile, drawing, textured, r, true)))
        return;
    if (!measureMovingLayer(tile, drawing, textured, moving)) return;
    uniteRect(r, moving);
    uniteRect(r, k.moving);
    const GLint* v = k.viewport;
    r[0] = std::max(r[0], (int)v[0]), r[1] = std::max(r[1], (int)v[1]);
    r[2] = std::min(r[2], v[0] + v[2]), r[3] = std::min(r[3], v[1] + v[3]);
    planFramePart(r[0], r[1], std::max(0, r[2] - r[0]), std::max(0, r[3] - r[1]));
    k.planned = true;
    k.plannedLanding = landing;
    k.plannedKey = key;
    k.plannedShown = tile->m_growthShown;
    std::copy(moving, moving + 4, k.plannedMoving);
}

void CMuseumMainMenu::drawGrowth(CHeeschBase* tile, CToolStack* drawing, bool textured,
                                 bool inPart, const int part[4]) {
    KeptGrowth& k = *m_kept;
    if (inPart && k.plannedLanding) {
        // The frame is cut to the rectangle: the placed layer, a copy more
        // than the one kept, is drawn there whole and kept, and the moving
        // copy drawn over it.
        drawGrowthLayer(tile, drawing, textured, false);
        k.key = k.plannedKey;
        k.valid = part[2] > 0 && part[3] > 0 && keepPlacedLayer(part);
        drawGrowthLayer(tile, drawing, textured, true);
        std::copy(k.plannedMoving, k.plannedMoving + 4, k.moving);
        k.movingKnown = k.valid;
        k.partsDrawn++;
    } else if (inPart) {
        // The frame is cut to the rectangle: the placed layer is laid there
        // again and the moving copy drawn over it.
        if (part[2] > 0 && part[3] > 0) layPlacedLayer(part);
        drawGrowthLayer(tile, drawing, textured, true);
        std::copy(k.plannedMoving, k.plannedMoving + 4, k.moving);
        k.movingKnown = true;
        k.partsDrawn++;
    } else {
        drawGrowthLayer(tile, drawing, textured, false);
        k.key = growthKey(tile, textured);
        k.valid = keepPlacedLayer();
        drawGrowthLayer(tile, drawing, textured, true);
        k.movingKnown = k.valid && measureMovingLayer(tile, drawing, textured, k.moving);
    }
    k.frame = currentFrameNumber();
}

bool CMuseumMainMenu::partReachesSurroundings(const int part[4]) const {
    if (m_bPaused || m_colorHuePane || m_optionsPane || m_dataPane || m_thicknessGrid ||
        m_fillColorGrid || m_borderColorGrid)
        return true;
    // World rectangles in window pixels, grown by a quarter centimetre for
    // lines on their edges and the buttons' shadows.
    const float u = view_cm_scale / 4;
    // The frame lies around the content: a part that reaches within a
    // quarter centimetre of the content's border touches it.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    worldToPixel(m_viewRect[0] + u, m_viewRect[1] + u, &x0, &y0);
    worldToPixel(m_viewRect[2] - u, m_viewRect[3] - u, &x1, &y1);
    if (!(part[0] >= std::min(x0, x1) && part[0] + part[2] <= std::max(x0, x1) &&
          part[1] >= std::min(y0, y1) && part[1] + part[3] <= std::max(y0, y1)))
        return true;
    // The buttons wherever they stand.
    for (int i = 0; i < m_numButtons; i++) {
        const CMyButton* b = mp_paneButtons[i];
        if (b->isVisible() && !framePartMissesButton(b)) return true;
    }
    return false;
}

void CMuseumMainMenu::display(int width, int height, float wl, float wt, float wr, float wb,
                              float vl, float vt, float vr, float vb) {
    // A frame planned in part is cut to its rectangle by the shell, the
    // clear and the manager's background included.
    int part[4] = {0, 0, 0, 0};
    bool inPart = framePartPlanned(part);
    const bool planned = m_kept->planned;
    m_kept->planned = false;
    if (!m_slides) loadSlidesAndBubble(getDataFolder());
    if (!m_manager->getCurrentTile()) openCurrentSlide();
    CHeeschBase* tile = m_manager->getCurrentTile();
    CToolStack* drawing = tile ? m_manager->getCurrentDrawing() : nullptr;
    if (tile) {
        if (tile->m_bGeometryChanged) {
            m_pictureSerial++;
            tile->updateTile();
            if (drawing) drawing->resetClips();
            dropTileDisplayList();
            m_bRedrawArt = true;
        }
        if (m_bStartGrowth) {
            tile->startTessellationGrowth(vl, vt, vr, vb, true, false, 2000, false);
            m_bStartGrowth = false;
            m_bRedrawArt = true;
            m_pictureSerial++;
        }
    }
    const bool textured = tile && m_manager->getUseArtTextures();
    // The growth in layers, so that a frame that only moves the next copy
    // can be drawn and shown in part; anything the layers do not draw (the
    // grid data, the moving outlines, the target) takes the plain way.
    const bool layered = isGrowthLayered(tile);
    if (inPart) {
        const KeptGrowth& k = *m_kept;
        const bool holds = layered && planned && k.valid && !(textured && m_bRedrawArt) &&
                           k.frame + 1 == currentFrameNumber() &&
                           k.plannedShown == tile->m_growthShown &&
                           k.plannedKey == growthKey(tile, textured);
        if (!holds) {
            // Something else changed since the plan: the frame is drawn
            // whole after all, from what the cut left out.
            dropFramePart();
            inPart = false;
            glDisable(GL_SCISSOR_TEST);
            glClear(GL_COLOR_BUFFER_BIT);
            glColor3f(1, 1, 1);
            glRectf(wl, wt, wr, wb);
        }
    }
    if (!layered) m_kept->valid = false;
    // The art goes to the textures before the content is drawn: the
    // capture draws it in the window's own projection and clears the
    // colour buffer around it.
    if (textured && m_bRedrawArt) {
        m_pictureSerial++;
        renderArtToTextures(tile, drawing, nullptr, false);
        // The textures were the design screen's: it captures its own again.
        art_texture_stale = true;
    }
    if (inPart && m_kept->plannedLanding) {
        // The placed layer is drawn again in the part: on what a whole
        // frame draws it on, the window's clear colour and white.
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        glRectf(wl, wt, wr, wb);
        beginContent(wl, wt, wr, wb, vl, vt, vr, vb);
    } else if (inPart) {
        // The placed layer laid there holds the content's white.
        setViewRect(vl, vt, vr, vb);
        m_bounds[0] = wl, m_bounds[1] = wt, m_bounds[2] = wr, m_bounds[3] = wb;
    } else {
        beginContent(wl, wt, wr, wb, vl, vt, vr, vb);
    }
    if (tile) {
        if (layered) {
            m_bShowOneTile = false;
            drawGrowth(tile, drawing, textured, inPart, part);
        } else if (tile->m_bGrowing) {
            m_bShowOneTile = false;
            if (textured)
                drawTexturedTessellationPlane(tile, drawing);
            else
                drawTessellationPlane(tile, drawing);
        } else if (tile->m_bPencilTrace) {
            m_bShowOneTile = true;
            drawPencilTracePlane(tile);
        }
        glColor3f(1, 1, 1);
        // The title is written across the content's top, within a band of
        // the window's width.
        const float u = view_cm_scale;
        if (!framePartMisses(wl, m_viewRect[1] - u, wr, m_viewRect[1] + 2 * u, u / 4))
            drawTileTitle(tile, m_viewRect);
    }
    m_textBubble->setPosition(vl + kBubbleAnchor[0] * (vr - vl), vt + kBubbleAnchor[1] * (vb - vt));
    // Text is costly on a software renderer: a part that misses the bubble
    // leaves it out.
    float bubble[4];
    if (!m_textBubble->bounds(bubble) ||
        !framePartMisses(bubble[0], bubble[1], bubble[2], bubble[3], view_cm_scale / 4))
        m_textBubble->draw();
    // A part within the content leaves the frame and the widgets around it
    // as they are.
    if (!inPart || partReachesSurroundings(part)) {
        drawScreenFrame(wl, wt, wr, wb, vl, vt, vr, vb, nullptr);
        CMuseumScreens::display(width, height, wl, wt, wr, wb, vl, vt, vr, vb);
    }
    m_bViewChanged = false;
}

int CMuseumMainMenu::mouseDown(float x, float y, int modifiers) {
    m_pictureSerial++;
    // A button standing over the content (the explorer's, in a narrow
    // window) takes its presses; the rest of the content skips a slide.
    if (x > m_viewRect[0] && x < m_viewRect[2] && y > m_viewRect[1] && y < m_viewRect[3] &&
        buttonAt(x, y) < 0) {
        keyPressed(129, 0, 0, 0);
        return 0;
    }
    return CMuseumScreens::mouseDown(x, y, modifiers);
}

int CMuseumMainMenu::mouseUp(float x, float y) {
    if (m_activeControl == 1 && m_pressedButton >= 0) {
        // The buttons start activities: their codes are commands.
        const int code = mp_paneButtons[m_pressedButton]->mouseUp(x, y);
        m_activeControl = 0;
        m_pressedButton = -1;
        if (code > 0) processCommand(code, nullptr);
        return 1;
    }
    return CMuseumScreens::mouseUp(x, y);
}

void CMuseumMainMenu::stepSlide(bool next) {
    if (!m_slides) return;
    const std::string path = next ? m_slides->nextSlide() : m_slides->previousSlide();
    if (path.empty()) return;
    if (openSlide(path, true)) m_bNoSlideReported = false;
    // Two slides have lines of their own.
    const int index = m_slides->getCurrentIndex();
    if (index == 2 || index == 13) {
        m_bubbleLine = index;
        showNextBubbleLine();
    }
}

int CMuseumMainMenu::keyPressed(int key, int x, int y, int modifiers) {
    m_pictureSerial++;
    switch (key) {
        case 'a': toggleTileGrowth(); return 1;
        case 129: stepSlide(true); return 1;
        case 128: stepSlide(false); return 1;
        case ' ': m_bPaused = !m_bPaused; return 1;
        // The slides are the program's designs, shown and never edited: the
        // keys that edit the design on the other screens (the key tile
        // walked the other way round, brought to its standard place, the
        // colour variants' shifts reset) do nothing here, so that no slide
        // is left changed to ask about.
        case '>':
        case ',':
        case 'd':
            return 1;
        default: return CMuseumScreens::keyPressed(key, x, y, modifiers);
    }
}

int CMuseumMainMenu::isAnimating() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    return tile && tile->m_bGrowing;
}

void CMuseumMainMenu::tileChanged() {
    m_pictureSerial++;
    CMuseumScreens::tileChanged();
    m_bStartGrowth = true;
    m_textBubble->setShowHand(false);
}

void CMuseumMainMenu::showNextBubbleLine() {
    m_pictureSerial++;
    if (m_bubbleLine >= 0 && m_bubbleLine < m_bubbleLineCount)
        m_textBubble->setText(m_bubbleLines[m_bubbleLine]);
    m_bubbleLine++;
    if (m_bubbleLineCount > 0 && m_bubbleLine >= m_bubbleLineCount) m_bubbleLine = kRepeatFromLine;
}

bool CMuseumMainMenu::idleStep() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return false;
    if (m_bPaused && !m_bPauseLocked) {
        if (!isAnimating()) m_bPaused = false;
        return false;
    }
    bool changed = false;
    if (tile->isEditReplayRunning()) {
        if (!m_bPaused) changed = tile->stepEditReplay();
        if (!changed) changed = tile->stepUndoAnimation();
    } else {
        changed = tile->stepUndoAnimation();
    }
    // The tile's own steps change more than the growth's layers.
    if (changed) m_pictureSerial++;
    if (tile->m_bGrowing) {
        if (tile->stepTessellationGrowth()) changed = true;
    } else if (!m_bStartGrowth) {
        // The growth has ended: the background moves on.
        keyPressed(129, 0, 0, 0);
        changed = true;
    }
    if (m_animationTimer) {
        changed = tickAnimationTimer();
        m_pictureSerial++;
    }
    if (changed) planGrowthFrame();
    return changed;
}
