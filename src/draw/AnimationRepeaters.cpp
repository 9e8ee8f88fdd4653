#include "draw/AnimationRepeaters.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Assertion.h"
#include "draw/CopyTransformScope.h"
#include "draw/MovingCopyPictures.h"
#include "draw/OutlineDetail.h"
#include "draw/PencilTrace.h"
#include "draw/TileFill.h"
#include "draw/TileMoveDrawing.h"
#include "draw/TileRecordDrawing.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/CTessAttributeTable.h"
#include "tile/heesch_base.h"

namespace {

const float kTargetGrey[3] = {0.7f, 0.7f, 0.7f};
const float kTargetBlue[3] = {0, 0, 1};
const float kTargetOutlineWidth = 3.0f;

void copyMatrix3(const Matrix3x3 from, Matrix3x3 to) { std::memcpy(to, from, sizeof(Matrix3x3)); }

// The copy's border as the tessellation draws it.
void drawCopyBorder(CHeeschBase* tile) {
    drawTileDrawingOutline(tile->getBorderThickness(), tile->m_borderColor);
}

// The joins of the border (of that thickness) of a copy laid from a
// picture.  A wide line's segments leave notches at their joins that the
// border's dots only half fill; a copy drawn in place has them where the
// next copy's border covers most of them, but a picture is drawn up to a
// quarter of a pixel from where its copies land and is laid in every copy
// of its group, so its notches open into pinholes of the fill inside the
// double border of two copies, the same in each.  Square dots as wide as
// the line close the joins: across the line they reach as far as it does.
void closeLaidBorderJoins(float thickness, const float rgb[3]) {
    const TilePoint* points = nullptr;
    const int count = getTileDrawingOutline(&points);
    const float w = std::fabs(thickness);
    if (count <= 0 || !(w > 1)) return;
    glColor3fv(rgb);
    glPointSize(w);
    drawPointArray(GL_POINTS, points, count);
    glPointSize(1);
    glColor3f(0, 0, 0);
}

// Not smoothed, a line or dot covers the pixels whose centres it covers; a
// picture of `scale` texels a pixel laid where its copy falls shows at each
// pixel the texel nearest its centre, up to half a texel away, so its lines
// and dots are drawn a texel wider (half a texel each side) and cover every
// pixel they cover drawn on the screen.
const float kFineSharpExtra = 1.0f;

// The border of a copy laid from a picture of `scale` texels a pixel.
void drawLaidCopyBorder(CHeeschBase* tile, int scale) {
    if (scale <= 1) {
        drawCopyBorder(tile);
        closeLaidBorderJoins(tile->getBorderThickness(), tile->m_borderColor);
        return;
    }
    const float w = std::fabs(tile->getBorderThickness());
    if (!(w > 0)) return;
    drawTileDrawingOutline(scale * w + kFineSharpExtra, tile->m_borderColor,
                           scale * w / 2 + kFineSharpExtra);
    closeLaidBorderJoins(scale * w + kFineSharpExtra, tile->m_borderColor);
}

}  // namespace

// ---- growth order -----------------------------------------------------------------------

CTilePlaneAnimRepeater::CTilePlaneAnimRepeater(CArtLayer* art, int colorCount,
                                               const float (*colors)[3], bool textured,
                                               const unsigned int* texNames,
                                               unsigned int fillList, bool outlineKeyTile,
                                               bool fromKeyTile, bool showMoveIsometry)
    : CTileArtRepeater(nullptr, art, colorCount, colors, fillList, outlineKeyTile),
      m_sourceCopy(0), m_movingCopy(0), m_visitCount(0), m_step(0), m_placedCount(0),
      m_movingOrder(1), m_sourceMatrix{}, m_targetMatrix{}, m_moveMatrix{}, m_bDrawCopies(true),
      m_bDrawMoving(true), m_bFromKeyTile(fromKeyTile), m_bShowTarget(false),
      m_bShowMoveIsometry(showMoveIsometry), m_texNames{}, m_bTextured(textured),
      m_bMetSource(false), m_bMetTarget(false) {
    setIdentity(m_moveMatrix);
    // These copies have no art textures to show pictures through.
    setSkipRaster(false);
    if (textured) {
        TV_ASSERT(texNames, "draw/TileRepeats");
        // Without names there is nothing to bind: draw in colours instead.
        if (texNames)
            std::memcpy(m_texNames, texNames, sizeof(m_texNames));
        else
            m_bTextured = false;
    }
}

void CTilePlaneAnimRepeater::setAnimationStep(float step, bool drawCopies, bool drawMoving,
                                              bool showTarget, bool showMoveIsometry) {
    m_visitCount = 0;
    // Truncated towards zero; a step beyond any copy count (or no number at
    // all) is held where the conversion to int is defined.
    const float kLimit = 1e6f;
    if (!(step == step)) step = 0;
    if (step > kLimit) step = kLimit;
    if (step < -kLimit) step = -kLimit;
    m_placedCount = (int)step;
    m_movingOrder = m_placedCount + 1;
    m_step = step;
    m_bDrawCopies = drawCopies;
    m_bDrawMoving = drawMoving;
    m_bShowTarget = showTarget;
    m_bShowMoveIsometry = showMoveIsometry;
    // Source and target are found again in the coming walk.
    m_bMetSource = false;
    m_bMetTarget = false;
}

void CTilePlaneAnimRepeater::getMoveMatrix(Matrix3x3 out) const { copyMatrix3(m_moveMatrix, out); }

void CTilePlaneAnimRepeater::noteSource(const Matrix3x3 m, int copy) {
    copyMatrix3(m, m_sourceMatrix);
    m_sourceCopy = copy;
    m_bMetSource = true;
}

void CTilePlaneAnimRepeater::fillPlacedCopy(int colorIndex, bool keyTile) {
    if (!m_fillList) return;
    if (m_bTextured) {
        glColor3f(1, 1, 1);
        glBindTexture(GL_TEXTURE_2D, m_texNames[colorIndex]);
        glEnable(GL_TEXTURE_2D);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glCallList(m_fillList);
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        glColor3f(0, 0, 0);
    } else {
        fillCopy(m_colors[colorIndex]);
    }
    outlineKeyTile(keyTile);
}

void CTilePlaneAnimRepeater::beginPictures(CHeeschBase* tile, bool layLater) {
    // Only textured copies: coloured ones carry their art, drawn through the
    // stencil.
    m_bPictures = m_bTextured && m_fillList && !tile->m_bPencilTrace &&
                  tileDrawingOutlineHolds(tile) && sharedMovingCopyPictures().begin(layLater);
    if (!m_bPictures) return;
    const TilePoint* points = nullptr;
    const int count = getTileDrawingOutline(&points);
    boundingCorners(points, count, m_pictureCorners);
}

void CTilePlaneAnimRepeater::layKeptCopies() {
    if (m_bPictures && !planningPictures()) sharedMovingCopyPictures().layKeptNow();
}

void CTilePlaneAnimRepeater::endPictures() {
    if (m_bPictures) sharedMovingCopyPictures().end();
    m_bPictures = false;
}

bool CTilePlaneAnimRepeater::layCopy(CHeeschBase* tile, uint64_t content,
                                     const std::function<void(int scale)>& draw) {
    if (!m_bPictures || !tileDrawingOutlineHolds(tile)) return false;
    // Room for half the border, its smoothing and the fill's own outline
    // (the display outline the drawing outline leaves out points of).
    const int margin = (int)std::ceil(std::fabs(tile->getBorderThickness())) + 4;
    MovingCopyPictures& pictures = sharedMovingCopyPictures();
    // A smoothed line's fringe would take other widths at a finer scale.
    if (glIsEnabled(GL_LINE_SMOOTH) || glIsEnabled(GL_POINT_SMOOTH))
        return pictures.lay(content, m_pictureCorners, 4, margin, [&] { draw(1); });
    return pictures.layFine(content, m_pictureCorners, 4, margin, draw);
}

bool CTilePlaneAnimRepeater::keepVisit(const Matrix3x3 copyMatrix, int block, int copy) {
    if (!m_bPictures || m_bReplaying) return false;
    Visit v;
    copyMatrix3(copyMatrix, v.matrix);
    v.block = block;
    v.copy = copy;
    m_visits.push_back(v);
    return true;
}

void CTilePlaneAnimRepeater::replayVisits(CHeeschBase* tile) {
    if (m_visits.empty()) return;
    MovingCopyPictures& pictures = sharedMovingCopyPictures();
    m_bReplaying = true;
    // Surveyed, so that copies that share their places within a pixel get
    // pictures drawn at them; then every picture drawn; then laid.
    pictures.setSurveying(true);
    for (const Visit& v : m_visits) repeatTile(v.matrix, v.block, v.copy, tile);
    pictures.setSurveying(false);
    for (bool planning : {true, false}) {
        pictures.setPlanning(planning);
        for (const Visit& v : m_visits) repeatTile(v.matrix, v.block, v.copy, tile);
    }
    m_bReplaying = false;
    m_visits.clear();
}

bool CTilePlaneAnimRepeater::planningPictures() const {
    return m_bPictures && sharedMovingCopyPictures().planning();
}

void CTilePlaneAnimRepeater::drawPlacedCopy(const Matrix3x3 copyMatrix, int block, int copy,
                                            CHeeschBase* tile) {
    if (!m_bColorsReady) setupColors(tile->m_numberColors);
    const bool keyTile = isKeyTile(block, copy);
    CopyTransformScope place(copyMatrix);
    // The key tile's outline of the fill's triangles is a line of one
    // pixel, which a finer picture would draw thinner: that copy is drawn.
    if (m_bPictures && m_bDrawCopies && !(keyTile && m_bOutlineKeyTile)) {
        const int slot = copyColourSlot(tile, copy);
        auto draw = [&](int scale) {
            fillPlacedCopy(slot, keyTile);
            if (m_bDrawMoving) drawLaidCopyBorder(tile, scale);
        };
        const uint64_t content = (uint64_t)m_texNames[slot] << 2 | (keyTile ? 1 : 0);
        if (layCopy(tile, content, draw)) return;
    }
    if (planningPictures()) return;
    layKeptCopies();
    if (m_bDrawCopies) {
        fillPlacedCopy(copyColourSlot(tile, copy), keyTile);
        // Textured copies carry the art in their texture.
        if (!m_bTextured) drawArt(keyTile, tile);
    }
    // Through the points that show at the walk's scale: zoomed out, a
    // detailed tile's hundreds of copies cost a fraction of the segments.
    if (m_bDrawMoving)
        drawTileDrawingOutlineAtScale(tile->getBorderThickness(), tile->m_borderColor, m_pixelsPerUnit);
}

void CTilePlaneAnimRepeater::drawMovingCopy(CHeeschBase* tile, const Matrix3x3 target,
                                            int targetCopy, float t, bool drawHand,
                                            bool forceTargetColour) {
    // A textured copy shows the art of the copy it leaves until it lands
    // (the target's colour is forced in the coloured drawing only).
    if (m_bTextured)
        drawTileMoveTextured(tile, m_sourceCopy, targetCopy, m_sourceMatrix, target, m_moveMatrix,
                             t, drawHand, m_fillList, m_texNames, true, false);
    else
        drawTileMoveColored(tile, m_pArt, m_sourceCopy, targetCopy, m_sourceMatrix, target,
                            m_moveMatrix, t, drawHand, m_fillList, true, m_colors,
                            forceTargetColour, artClipList(tile));
}

void CTilePlaneAnimRepeater::startRepeat(CHeeschBase* tile) {
    // The copies' borders are drawn through the drawing outline of the tile
    // the fill cache was last prepared for: make that this tile.
    prepareTileFillList(tile);
    // Every copy is the key tile moved by an isometry: one scale for all.
    m_pixelsPerUnit = currentPixelsPerUnit();
}

void CTilePlaneAnimRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                        CHeeschBase* tile) {
    if (!m_bColorsReady) setupColors(tile->m_numberColors);
    const int order = tile->getSpiralOrder(block, copy);
    // A copy without a growth number is never placed or moved.
    if (order >= 255) return;
    if ((m_bFromKeyTile && isKeyTile(block, copy)) || (!m_bFromKeyTile && order == m_placedCount))
        noteSource(copyMatrix, copy);
    if (order <= m_placedCount) {
        drawPlacedCopy(copyMatrix, block, copy, tile);
        m_visitCount++;
    } else if (order == m_movingOrder) {
        copyMatrix3(copyMatrix, m_targetMatrix);
        m_movingCopy = copy;
        m_bMetTarget = true;
        m_visitCount++;
        if (m_bShowTarget) {
            CopyTransformScope place(copyMatrix);
            if (m_fillList) fillCopy(kTargetGrey);
            drawTileDrawingOutline(kTargetOutlineWidth, kTargetBlue);
            glColor3f(0, 0, 0);
        }
    }
}

void CTilePlaneAnimRepeater::endRepeat(CHeeschBase* tile) {
    const float fraction = m_step - (float)m_placedCount;
    if (fraction > kMinMoveFraction && m_bDrawMoving && m_bMetSource && m_bMetTarget)
        drawMovingCopy(tile, m_targetMatrix, m_movingCopy, fraction, m_bShowMoveIsometry, false);
}

// ---- visit order ---------------------------------------------------------------------------

CTilePlaneByBlocksAnimRepeater::CTilePlaneByBlocksAnimRepeater(
    CArtLayer* art, int colorCount, const float (*colors)[3], bool textured,
    const unsigned int* texNames, unsigned int fillList, bool outlineKeyTile, bool fromKeyTile,
    bool showMoveIsometry)
    : CTilePlaneAnimRepeater(art, colorCount, colors, textured, texNames, fillList, outlineKeyTile,
                             false, showMoveIsometry) {
    (void)fromKeyTile;
}

void CTilePlaneByBlocksAnimRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                                CHeeschBase* tile) {
    if (!m_bColorsReady) setupColors(tile->m_numberColors);
    if (m_visitCount == m_placedCount) noteSource(copyMatrix, copy);
    if (m_visitCount <= m_placedCount) {
        drawPlacedCopy(copyMatrix, block, copy, tile);
    } else if (m_visitCount == m_movingOrder) {
        copyMatrix3(copyMatrix, m_targetMatrix);
        m_movingCopy = copy;
        m_bMetTarget = true;
        const float fraction = m_step - (float)m_placedCount;
        if (fraction > kMinMoveFraction && m_bDrawMoving && m_bMetSource)
            drawMovingCopy(tile, copyMatrix, copy, fraction, m_bShowMoveIsometry, false);
    } else {
        return;
    }
    m_visitCount++;
}

// ---- Big Bang --------------------------------------------------------------------------------

CBigBangPlaneAnimRepeater::CBigBangPlaneAnimRepeater(CArtLayer* art, int colorCount,
                                                     const float (*colors)[3], bool textured,
                                                     const unsigned int* texNames,
                                                     unsigned int fillList, bool outlineKeyTile,
                                                     bool showBigBangIsometries)
    : CTilePlaneAnimRepeater(art, colorCount, colors, textured, texNames, fillList, outlineKeyTile,
                             false, true),
      m_bShowBigBangIsometries(showBigBangIsometries) {}

void CBigBangPlaneAnimRepeater::startRepeat(CHeeschBase* tile) {
    CTilePlaneAnimRepeater::startRepeat(tile);
    // Every copy moves at once: the walk is kept and replayed at its end,
    // the copies laid from pictures, in one run unless the isometries'
    // hands are drawn between them.
    beginPictures(tile, !m_bShowBigBangIsometries);
}

void CBigBangPlaneAnimRepeater::drawMovingCopy(CHeeschBase* tile, const Matrix3x3 target,
                                               int targetCopy, float t, bool drawHand,
                                               bool forceTargetColour) {
    if (!m_bPictures) {
        CTilePlaneAnimRepeater::drawMovingCopy(tile, target, targetCopy, t, drawHand,
                                               forceTargetColour);
        return;
    }
    // The move as drawTileMoveTextured draws it: the part of the isometry
    // from the source copy onto the target reached at t, with the target's
    // texture and the border; every copy landing with the same turn has
    // turned as far, so most copies share a picture.
    Matrix3x3 D;
    multiplyByInverse(m_sourceMatrix, target, D);
    TilePoint point{0, 0}, vector{0, 0};
    int angle = 0;
    const IsometryKind kind = calculateTransformationFromMatrix(D, point, vector, angle);
    if (kind < kIsometryTranslation || kind > kIsometryRotation) {
        if (planningPictures()) return;
        layKeptCopies();
        CTilePlaneAnimRepeater::drawMovingCopy(tile, target, targetCopy, t, drawHand,
                                               forceTargetColour);
        return;
    }
    // The key tile's texture until the copy has landed, then the target's
    // (a glide's from half way, when it has turned over): the art the copy
    // carries out of the key tile takes its own colour where it lands.
    const bool landed = (kind == kIsometryGlide && t >= 0.5f) || t >= 1;
    const int shown = landed ? targetCopy : m_sourceCopy;
    int slot = 0;
    if (shown >= 0 && shown < kMaxTileCopies) {
        const int k = tile->m_copyColor[shown];
        slot = k >= 0 && k < 6 ? k : 0;
    }
    const unsigned int texture = m_texNames[slot];
    Matrix3x3 partial;
    glPushMatrix();
    multiplyPartialIsometry(kind, point, vector, angle, t, partial);
    GLMatrix4 G;
    toGLMatrix(m_sourceMatrix, G);
    glMultMatrixf(G);
    auto draw = [&](int scale) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glEnable(GL_TEXTURE_2D);
        glCallList(m_fillList);
        glDisable(GL_TEXTURE_2D);
        glColor3f(0, 0, 0);
        glLineWidth(1);
        if (tile->m_borderThickness > 0) drawLaidCopyBorder(tile, scale);
    };
    const bool laid = layCopy(tile, texture, draw);
    glPopMatrix();
    if (planningPictures()) return;
    if (!laid) {
        layKeptCopies();
        CTilePlaneAnimRepeater::drawMovingCopy(tile, target, targetCopy, t, drawHand,
                                               forceTargetColour);
        return;
    }
    copyMatrix3(partial, m_moveMatrix);
    if (drawHand)
        drawIsometryHand(tile, kind, point, vector, angle, m_sourceMatrix, m_sourceCopy, t, true);
    glColor3f(0, 0, 0);
}

void CBigBangPlaneAnimRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                           CHeeschBase* tile) {
    if (keepVisit(copyMatrix, block, copy)) return;
    if (!m_bColorsReady) setupColors(tile->m_numberColors);
    const bool keyTile = isKeyTile(block, copy);
    // The walk visits the key tile first: every move starts there.
    if (keyTile) noteSource(copyMatrix, 0);
    if (!keyTile && m_step != 1.0f) {
        float t = m_step;
        if (m_bShowBigBangIsometries) {
            t = m_step * 1.05f;
            if (t > 1.0f) t = 1.0f;
        }
        if (t > kMinMoveFraction && m_bDrawMoving && m_bMetSource)
            drawMovingCopy(tile, copyMatrix, copy, t, m_bShowBigBangIsometries, true);
        return;
    }
    drawPlacedCopy(copyMatrix, block, copy, tile);
}

void CBigBangPlaneAnimRepeater::drawKeyTile(CHeeschBase* tile) {
    CopyTransformScope place(m_sourceMatrix);
    fillPlacedCopy(0, false);
    if (!m_bTextured) drawArt(false, tile);
    drawCopyBorder(tile);
}

void CBigBangPlaneAnimRepeater::endRepeat(CHeeschBase* tile) {
    replayVisits(tile);
    endPictures();
    // The key tile stays on top of the copies leaving it.
    if (!m_bShowBigBangIsometries && m_bMetSource) drawKeyTile(tile);
}

// ---- pencil trace ---------------------------------------------------------------------------

CPencilTraceAnimRepeater::CPencilTraceAnimRepeater(bool showTracedEdges, bool showPencil,
                                                   bool showEdgeIsometry, bool colorEdgePairs,
                                                   bool drawInCopy)
    : m_bFirstCopy(true), m_bShowTracedEdges(showTracedEdges), m_bShowPencil(showPencil),
      m_bShowEdgeIsometry(showEdgeIsometry), m_bColorEdgePairs(colorEdgePairs),
      m_bDrawInCopy(drawInCopy) {}

void CPencilTraceAnimRepeater::drawTraceInCopy(const Matrix3x3 copyMatrix, CHeeschBase* tile,
                                               float width, const float rgb[3]) {
    if (m_pictures.laying() && !m_bReplaying) {
        TraceVisit v;
        copyMatrix3(copyMatrix, v.matrix);
        v.width = width;
        std::memcpy(v.rgb, rgb, sizeof v.rgb);
        m_visits.push_back(v);
        return;
    }
    PencilTraceOptions options;
    options.edgeColours = m_bColorEdgePairs;
    options.onPartner = m_bDrawInCopy;
    options.measure = m_bFirstCopy;
    options.drawEdges = m_bShowTracedEdges;
    options.drawHand = m_bShowPencil;
    options.drawIndicator = m_bShowEdgeIsometry;
    {
        CopyTransformScope place(copyMatrix);
        m_pictures.copy([&] {
            drawPencilTrace(tile, width, rgb, options);
            // Only the first drawing of the repeater's life moves the pencil
            // on (a picture draws the trace it lays, a copy laid draws none).
            options.measure = false;
            m_bFirstCopy = false;
        });
    }
}

void CPencilTraceAnimRepeater::startRepeat(CHeeschBase* tile) {
    // Edges and pencils the same in every copy, without the indicators'
    // blending, come from one picture for each turn of the copies.
    if (m_bShowTracedEdges && !m_bShowPencil && !m_bShowEdgeIsometry)
        m_pictures.begin(tile, m_bColorEdgePairs ? 3.0f : std::max(3.0f, tile->getBorderThickness()));
}

void CPencilTraceAnimRepeater::endRepeat(CHeeschBase* tile) {
    if (m_pictures.laying() && !m_visits.empty()) {
        m_bReplaying = true;
        for (bool planning : {true, false}) {
            m_pictures.setPlanning(planning);
            for (const TraceVisit& v : m_visits) drawTraceInCopy(v.matrix, tile, v.width, v.rgb);
        }
        m_bReplaying = false;
    }
    m_visits.clear();
    m_pictures.end();
}

void CPencilTraceAnimRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                          CHeeschBase* tile) {
    (void)block;
    (void)copy;
    drawTraceInCopy(copyMatrix, tile, tile->getBorderThickness(), tile->m_borderColor);
}

CPencilTraceAnimAttribRepeater::CPencilTraceAnimAttribRepeater(
    bool showTracedEdges, bool showPencil, bool showEdgeIsometry, bool colorEdgePairs,
    CTessAttributeTable* attributes, const float lineColor[3], float lineWidth, bool drawInCopy)
    : CPencilTraceAnimRepeater(showTracedEdges, showPencil, showEdgeIsometry, colorEdgePairs,
                               drawInCopy),
      m_pAttributes(attributes), m_lineColor{0, 0, 0}, m_lineWidth(lineWidth) {
    if (lineColor) std::memcpy(m_lineColor, lineColor, sizeof m_lineColor);
}

void CPencilTraceAnimAttribRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                                CHeeschBase* tile) {
    if (!m_pAttributes || m_pAttributes->getAttribute(block, copy) != kWholeCopy) return;
    drawTraceInCopy(copyMatrix, tile, m_lineWidth, m_lineColor);
}
