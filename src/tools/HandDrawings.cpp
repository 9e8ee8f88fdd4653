/*
 * Makes the six cursor drawings from small point tables, and keeps the loaded ones in one static
 * array that owns them. makeHandDrawing turns a table into a new polyline for the caller, while
 * loadHandSprites fills the array from files and getHandDrawing hands out borrowed pointers into
 * it. Loading and unloading both end by lending the sliding hand and right pincher again, so the
 * drawing code follows the array. A pointer got earlier is dead after the next load or unload.
 */
#include "tools/HandDrawings.h"

#include <string>

#include "tools/CDrawTool.h"
#include "tools/ToolFactory.h"
#include "tools/polyLineTool.h"

namespace {

// Indexed by HandDrawing, so the order must follow the enum.
const char* const kHandFiles[kHandDrawingCount] = {
    "sliding_hand.txt", "sliding_hand_left.txt", "left_pincher.txt",
    "right_pincher.txt", "left_mirror_hand.txt", "right_mirror_hand.txt"};

CDrawTool* handDrawings[kHandDrawingCount] = {};

// The drawing code draws the sliding hand and the right pincher from
// whatever is loaded now.
void lendHandSprites() { setHandSprites(handDrawings[kSlidingHand], handDrawings[kRightPincher]); }

// The shapes on a 10 x 10 grid (y up), drawn at kGrid units per step.
// Flag 1 marks a curve point.
struct GridPoint {
    float x, y;
    unsigned char curve;
};
const float kGrid = 0.02f;

// A mitten seen from above, thumb and fingers closing on the grip.
const GridPoint kSlidingHandShape[] = {
    {3, 10, 0}, {3, 6.5f, 1}, {1.5f, 5.5f, 1}, {0.5f, 4, 1}, {1, 3, 1},   {2.2f, 3.4f, 1},
    {3, 4.4f, 0}, {3.2f, 2, 1}, {4.4f, 0.5f, 1}, {6.4f, 0.5f, 1}, {7.5f, 2, 1}, {7.6f, 6, 1},
    {7, 10, 0}};
const TilePoint kSlidingHandGrip = {2.4f, 3.8f};

// Tweezers: two prongs joined at the top, the grip between the tips.
const GridPoint kPincherShape[] = {
    {4.6f, 0.5f, 0}, {3, 8, 0}, {3.4f, 10, 1}, {5, 10.4f, 1}, {6.6f, 10, 1}, {7, 8, 0},
    {5.4f, 0.5f, 0}};
const TilePoint kPincherGrip = {5, 0.5f};

// An open hand held upright, fingers up, the wrist at the grip.
const GridPoint kMirrorHandShape[] = {
    {3.5f, 0, 0}, {3.2f, 3, 1}, {1, 5, 1},    {0.6f, 5.8f, 1}, {1.4f, 6, 1}, {3, 5, 0},
    {2.6f, 8.8f, 1}, {3.3f, 9.2f, 1}, {3.8f, 6.6f, 0}, {4.4f, 9.8f, 1}, {5.1f, 9.8f, 1},
    {5.3f, 6.6f, 0}, {6.1f, 9.4f, 1}, {6.8f, 9, 1},  {6.6f, 6.2f, 0}, {7.8f, 8, 1},
    {8.4f, 7.6f, 1}, {7.6f, 4, 1},  {6.8f, 2.8f, 1}, {6.5f, 0, 0}};
const TilePoint kMirrorHandGrip = {5, 0};

// Expects at most 32 points, the size of the local arrays. Mirroring reflects x about 5, the
// middle of the grid, for points and grip alike: the sliding hand's grip at 2.4 becomes 7.6, so
// the hot point moves from 0.048 to 0.152.
polyLineTool* makeFromGrid(const GridPoint* shape, int count, const TilePoint& grip,
                           bool mirrored) {
    const float black[3] = {0, 0, 0};
    auto* tool = new polyLineTool(0, 0, black, 2, false, false);
    TilePoint points[32];
    unsigned char flags[32];
    for (int i = 0; i < count && i < 32; i++) {
        const float x = mirrored ? 10 - shape[i].x : shape[i].x;
        points[i] = TilePoint{x * kGrid, shape[i].y * kGrid};
        flags[i] = shape[i].curve;
    }
    tool->setPointsAndFlags(count < 32 ? count : 32, false, points, flags);
    // The tool was constructed at (0, 0), so its two ends are set here from the scaled points.
    tool->setP1(points[0].h, points[0].v);
    tool->m_p2[0] = points[count - 1].h;
    tool->m_p2[1] = points[count - 1].v;
    tool->m_hotPoint[0] = (mirrored ? 10 - grip.h : grip.h) * kGrid;
    tool->m_hotPoint[1] = grip.v * kGrid;
    tool->deselect();
    return tool;
}

template <size_t N>
polyLineTool* makeFromGrid(const GridPoint (&shape)[N], const TilePoint& grip, bool mirrored) {
    return makeFromGrid(shape, (int)N, grip, mirrored);
}

}  // namespace

const char* handDrawingFileName(HandDrawing which) {
    return which >= 0 && which < kHandDrawingCount ? kHandFiles[which] : "";
}

void loadHandSprites(const char* folder) {
    const std::string base = folder ? folder : "";
    for (int i = 0; i < kHandDrawingCount; i++) {
        delete handDrawings[i];
        handDrawings[i] = readToolFile((base + kHandFiles[i]).c_str());
    }
    // Lent only after the loop: until this call the drawing code can still hold pointers to the
    // drawings deleted above.
    lendHandSprites();
}

void unloadHandSprites() {
    for (CDrawTool*& d : handDrawings) {
        delete d;
        // Nulled so that the lending below passes null and a second unload deletes nothing.
        d = nullptr;
    }
    lendHandSprites();
}

CDrawTool* getHandDrawing(HandDrawing which) {
    return which >= 0 && which < kHandDrawingCount ? handDrawings[which] : nullptr;
}

polyLineTool* makeHandDrawing(HandDrawing which) {
    switch (which) {
    case kSlidingHand:
        return makeFromGrid(kSlidingHandShape, kSlidingHandGrip, false);
    case kSlidingHandLeft:
        return makeFromGrid(kSlidingHandShape, kSlidingHandGrip, true);
    // The tweezers are symmetric about x = 5, so mirroring them only reverses the direction of the
    // path.
    case kLeftPincher:
        return makeFromGrid(kPincherShape, kPincherGrip, true);
    case kRightPincher:
        return makeFromGrid(kPincherShape, kPincherGrip, false);
    case kLeftMirrorHand:
        return makeFromGrid(kMirrorHandShape, kMirrorHandGrip, true);
    case kRightMirrorHand:
        return makeFromGrid(kMirrorHandShape, kMirrorHandGrip, false);
    default:
        return nullptr;
    }
}
