// Construction, destruction, accessors, type names, colours, split mode and
// snapshots of the tile object.
#include "tile/heesch_base.h"

#include <cstdio>
#include <cstring>
#include <typeinfo>
#include <utility>

#include "base/Assertion.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/CIPoly.h"
#include "tile/CVertexOrder.h"

namespace {
const char* const kSource = "tile source/heesch_base";

// Corners in edge order; resetVertices copies them as point 0 of edges 0 to 3.
const TilePoint kDefaultSquare[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

struct TypeName {
    int code;
    const char* name;
};

const TypeName kTypeNames[] = {
    {3020, "CCC"},        {3030, "CC4C4"},         {3040, "CGG"},
    {3060, "CC6C6"},      {3070, "CC3C3"},         {3140, "C4*C4C4*C4"},
    {3150, "G1*G2G2*G1"}, {3160, "C*CC*C"},        {3170, "C3*C3C3*C3"},
    {3180, "C*C*C*C*"},   {4010, "TTTT"},          {4020, "CCCC"},
    {4030, "TCTC"},       {4040, "C4C4C4C4"},      {4050, "G1G1G2G2"},
    {4060, "TGTG"},       {4070, "CCGG"},          {4080, "CGCG"},
    {4090, "G1G2G1G2"},   {4110, "C3C3C3C3"},      {4120, "C3C3C6C6"},
    {4140, "MCMC"},       {5010, "CC4C4C4C4"},     {5020, "TCCTC"},
    {5030, "TCTGG"},      {5040, "CG1G2G1G2"},     {5050, "CC3C3C6C6"},
    {6010, "TTTTTT"},     {6020, "TCCTCC"},        {6030, "TCCTGG"},
    {6040, "CG1CG2G1G2"}, {6050, "TG1G1TG2G2"},    {6060, "TG1G2TG2G1"},
    {6110, "C3C3C3C3C3C3"}, {6120, "MCCMCC"},      {6130, "MGGMGG"},
    {6140, "T1T2T3T1T3T2"},
};

// Tests against the array size, not numberEdges, so slots past the tile's last edge, such as the
// split diagonal, also pass.
bool validEdge(int e) { return e >= 0 && e < MAX_TILE_EDGES; }
}  // namespace

int splineSegmentsPerInterval = 6;
bool adaptiveSplineMode = false;
float adaptiveSplineTolerance = 0.023f;
// An optional hook, called by restoreMorphSource when it ends a morph; null means there is nothing
// to call.
void (*morphTrailReleaser)() = nullptr;

CHeeschBase::CHeeschBase() {
    // Key tile: a TTTT square of side 2 about the origin.
    CTileGeometry& t = m_masterTile;
    t.numberEdges = 4;
    // Every slot is filled, not just the four in use, so that a type with more edges starts from
    // defined counts, types and partners.
    for (int i = 0; i < MAX_TILE_EDGES; i++) {
        t.edgePointCount[i] = 1;
        t.edgeType[i] = kTranslationEdge;
        t.pointType[i][0] = kVertexPoint;
        t.associatedEdge[i] = i;
    }
    // Partners must name each other: edge 0 goes with 2 and edge 1 with 3.
    t.associatedEdge[0] = 2;
    t.associatedEdge[1] = 3;
    t.associatedEdge[2] = 0;
    t.associatedEdge[3] = 1;
    resetVertices();
    setAllowedArea(0, 0, 1, 1);
    m_splitOffset = m_tileOffset;
    m_numberColors = 2;
    for (int i = 0; i < kMaxTileCopies; i++) m_copyColor[i] = i % 2;
    for (int i = 0; i < 6; i++) setIdentity(m_edgeTransform[i]);
    Matrix3x3 identity;
    setIdentity(identity);
    for (int i = 0; i < kMaxTileCopies; i++) setCopyMatrix(identity, i);
    for (int b = 0; b < kNumTileBlocks; b++)
        for (int c = 0; c < kMaxTileCopies; c++) m_tileNumber[b][c] = -1;
    m_lastTileVisible = -1;
    m_bOrderLocked = 0;
    CHeeschBase::buildSpiralOrder(100);
    // Copied last, so the display tile starts equal to the finished key tile.
    m_displayTile = m_masterTile;
}

// The vertex order is deleted here and not in releaseHeldData, because resetTo calls that too and
// wants to keep the order object.
CHeeschBase::~CHeeschBase() {
    releaseHeldData();
    delete m_pVertexOrder;
    m_pVertexOrder = nullptr;
}

// Frees the owned data apart from the vertex order. Each pointer is cleared after its release, so
// the destructor can run this again after resetTo has.
void CHeeschBase::releaseHeldData() {
    // Every slot: past the redo top a slot holds nothing or the snapshot kept
    // for the next push (setNextTaskSnapshot).
    for (int i = 0; i < kEditStackSize; i++) {
        delete m_editStack[i].snapshot;
        m_editStack[i].snapshot = nullptr;
    }
    delete[] m_dotToDotOffsets;
    m_dotToDotOffsets = nullptr;
    destroyLaserAnimation(m_laserAnimation);
    m_laserAnimation = nullptr;
}

// Makes this tile a copy of a newly built one of the same dynamic type while keeping ownership
// separate. A tile of another type, or one holding data of its own, is refused and nothing
// changes.
void CHeeschBase::resetTo(const CHeeschBase& fresh) {
    TV_ASSERT(typeid(*this) == typeid(fresh), kSource);
    if (&fresh == this || typeid(*this) != typeid(fresh)) return;
    // No constructor gives a tile snapshots, offsets or an animation: a
    // tile that has them is no fresh tile, and sharing them would free them
    // twice.
    bool holdsData = fresh.m_dotToDotOffsets != nullptr || fresh.m_laserAnimation != nullptr;
    for (int i = 0; i < kEditStackSize && !holdsData; i++)
        holdsData = fresh.m_editStack[i].snapshot != nullptr;
    TV_ASSERT(!holdsData, kSource);
    if (holdsData) return;
    // This has to come before the assignment, which overwrites the pointers and would leak what
    // they own.
    releaseHeldData();
    // The vertex order is this tile's own; it takes the fresh tile's order.
    CVertexOrder* order = m_pVertexOrder;
    *this = fresh;
    // After the assignment this points at the fresh tile's order. It is cleared at once so that
    // two tiles never own the same object; the block below then reuses, creates or deletes this
    // tile's own.
    m_pVertexOrder = nullptr;
    if (fresh.m_pVertexOrder) {
        if (order)
            *order = *fresh.m_pVertexOrder;
        else
            order = new CVertexOrder(*fresh.m_pVertexOrder);
        m_pVertexOrder = order;
    } else {
        delete order;
    }
    // The clock readings a constructor takes, taken now.
    const uint32_t now = getClock();
    m_explainDeadline = now;
    m_growthDeadline = now;
    m_morphDeadline = now;
    m_collectDeadline = now;
    m_traceDeadline = now;
    m_fadeDeadline = now;
}

// ---- virtual operations with their behaviour here --------------------------

void CHeeschBase::getMirrorLine(TilePoint& p0, TilePoint& p1, TilePoint& p2) {
    getVertex(p0, m_mirrorVertex[0]);
    getVertex(p1, m_mirrorVertex[1]);
    getVertex(p2, m_mirrorVertex[2]);
}

// Gives the same three vertices as getMirrorLine here. An index outside the edge array falls back
// to vertex 0 through getVertex.
void CHeeschBase::getSecondMirrorLine(TilePoint& p0, TilePoint& p1, TilePoint& p2) {
    getVertex(p0, m_mirrorVertex[0]);
    getVertex(p1, m_mirrorVertex[1]);
    getVertex(p2, m_mirrorVertex[2]);
}

void CHeeschBase::afterUpdate() {}

// Puts back the tile and offset held from before the morph. Clearing m_bMorphing makes a second
// call do nothing, and the changed flag marks the derived geometry as out of date.
void CHeeschBase::restoreMorphSource() {
    if (!m_bMorphing) return;
    m_masterTile = m_morphSource;
    m_tileOffset = m_morphSourceOffset;
    m_bMorphing = 0;
    m_bGeometryChanged = 1;
    if (morphTrailReleaser) morphTrailReleaser();
}

void CHeeschBase::reservedHook(int, int, int, int, int, int) {}

// The code for TTTT, matching the square that the constructor builds.
int CHeeschBase::getTileType() { return 4010; }

int CHeeschBase::getTypeFlag() { return 0; }

bool CHeeschBase::checkOutline() {
    // No type adds a test: the outline is collected and always accepted.  A
    // full polygon takes no more points.
    m_bOutlineFlag = 0;
    CIPoly poly;
    const int n = m_masterTile.numberEdges;
    for (int e = 0; e < n && validEdge(e); e++)
        for (int j = 0; j < m_masterTile.edgePointCount[e] && j < MAX_POINTS; j++) {
            // The break leaves only the inner loop; each later edge then stops at its first point,
            // since the polygon stays full.
            if (poly.isFull()) break;
            poly.addPoint(m_masterTile.edges[e][j].h + m_tileOffset.h,
                          m_masterTile.edges[e][j].v + m_tileOffset.v);
        }
    if (m_bSplitMode) {
        for (int e = 0; e < n && validEdge(e); e++)
            for (int j = 0; j < m_masterTile.edgePointCount[e] && j < MAX_POINTS; j++) {
                if (poly.isFull()) break;
                poly.addPoint(m_masterTile.edges[e][j].h + m_splitOffset.h,
                              m_masterTile.edges[e][j].v + m_splitOffset.v);
            }
    }
    return false;
}

bool CHeeschBase::setNumberColors(int n) {
    // The range test comes first because n indexes the table of allowed counts. A refused count
    // leaves the number and the copy colours unchanged.
    if (n < 1 || n > 6 || m_allowedColorCounts[n] != 1) return false;
    m_numberColors = n;
    // Colours repeat along the copies: three colours give 0, 1, 2, 0, 1 and so on.
    for (int i = 0; i < kMaxTileCopies; i++) m_copyColor[i] = i % n;
    return true;
}

void CHeeschBase::getVertex(TilePoint& out, int i) {
    if (!validEdge(i)) i = 0;
    out = m_masterTile.edges[i][0];
}

// ---- record set-up -----------------------------------------------------------

void CHeeschBase::resetVertices() {
    m_masterTile.numberEdges = 4;
    m_numBaseVertices = 4;
    for (int i = 0; i < 4; i++) m_baseVertices[i] = kDefaultSquare[i];
    m_tileOffset.h = 0;
    m_tileOffset.v = 0;
    for (int i = 0; i < m_masterTile.numberEdges; i++) m_masterTile.edges[i][0] = m_baseVertices[i];
}

void CHeeschBase::setQuadrilateralRelations(int numEdges, const int types[], const int partners[]) {
    // This also sets numberEdges to 4, which setEdgeRelations does not do.
    resetVertices();
    TV_ASSERT(numEdges == 4, kSource);
    if (numEdges != 4) return;
    setEdgeRelations(4, types, partners);
    m_bGeometryChanged = 1;
}

void CHeeschBase::setEdgeRelations(int numEdges, const int types[], const int partners[]) {
    TV_ASSERT(numEdges >= 1 && numEdges <= MAX_TILE_EDGES, kSource);
    for (int i = 0; i < numEdges && i < MAX_TILE_EDGES; i++) {
        // A count of 1 leaves just the vertex, so any shaping of the edge is dropped.
        m_masterTile.edgePointCount[i] = 1;
        m_masterTile.edgeType[i] = types[i];
        m_masterTile.associatedEdge[i] = partners[i];
    }
}

// Switches between the plain quadrilateral and one split along the diagonal from vertex 0 to
// vertex 2. The diagonal lives in the slot after the last edge and numberEdges is not raised, so
// loops over the edges do not meet it.
void CHeeschBase::toggleSplitMode() {
    if (!m_bSplitMode) {
        TV_ASSERT(m_masterTile.numberEdges == 4, kSource);
        const int n = m_masterTile.numberEdges;
        if (n < 3 || n >= MAX_TILE_EDGES) return;  // no slot for the diagonal
        m_bSplitMode = 1;
        m_splitOffset = m_tileOffset;
        // A diagonal that already has more than one point comes from an earlier split and keeps
        // its shape; only an empty slot gets the straight line.
        if (m_masterTile.edgePointCount[n] <= 1) {
            m_masterTile.edges[n][0] = m_masterTile.edges[0][0];
            m_masterTile.edges[n][1] = m_masterTile.edges[2][0];
            m_masterTile.pointType[n][1] = kFixedPoint;
            m_masterTile.edgePointCount[n] = 2;
        }
    } else {
        m_bSplitMode = 0;
    }
    m_bGeometryChanged = 1;
}

// ---- names -------------------------------------------------------------------

void CHeeschBase::setTitle(const char* text) {
    if (!text) text = "";
    std::strncpy(m_title, text, sizeof m_title - 1);
    // The copy adds no terminator when the text fills the buffer, so longer titles are cut and
    // closed here.
    m_title[sizeof m_title - 1] = 0;
}

// The size includes the terminator, so a buffer of 10 receives at most 9 characters. Without a
// buffer or a positive size nothing is written.
void CHeeschBase::getTitle(char* out, int outSize) const {
    if (!out || outSize <= 0) return;
    std::strncpy(out, m_title, outSize - 1);
    out[outSize - 1] = 0;
}

const char* CHeeschBase::getTypeName() { return getTypeCodeName(getTileType()); }

// Returns a string constant, which the caller must not free. Code 4130 has no table entry and
// gives "NULL" quietly, whereas an unknown code raises the assertion first.
const char* CHeeschBase::getTypeCodeName(int code) {
    for (const TypeName& t : kTypeNames)
        if (t.code == code) return t.name;
    if (code == 4130) return "NULL";
    TV_ASSERT(false, kSource);
    return "NULL";
}

// ---- colours -----------------------------------------------------------------

int CHeeschBase::getEdgeColorIndex(int edge) {
    if (!validEdge(edge)) return 0;
    int slot;
    if (m_masterTile.edgeType[edge] == k2FoldEdge) {
        slot = edge;
    } else {
        int partner = m_masterTile.associatedEdge[edge];
        slot = partner < edge ? partner : edge;
    }
    // For mirror types this replaces the slot found above. Edges swapped by the mirror share a
    // slot: for 6120, 1 goes with 5 and 2 with 4, while edges 0 and 3 keep slot 0.
    if (m_numberMirrors != 0) {
        slot = 0;
        switch (getTileType()) {
            case 3160:
                if (edge == 1 || edge == 2) slot = 1;
                break;
            case 4140:
                if (edge == 1 || edge == 3) slot = 1;
                break;
            case 6120:
                if (edge == 1 || edge == 5) slot = 1;
                if (edge == 2 || edge == 4) slot = 2;
                break;
            case 6130:
                if (edge == 1 || edge == 2 || edge == 4 || edge == 5) slot = 1;
                break;
            default:
                break;
        }
    }
    // A partner index outside the array could have come through above; it falls back to slot 0 so
    // callers can index with the result.
    if (!validEdge(slot)) slot = 0;
    return slot;
}

void CHeeschBase::getEdgeColor(int edge, float rgb[3]) {
    const float* c = m_edgeColor[getEdgeColorIndex(edge)];
    rgb[0] = c[0];
    rgb[1] = c[1];
    rgb[2] = c[2];
}

// Takes a slot, not an edge. In TTTT a colour stored in slot 2 is not seen by getEdgeColor(2),
// which reads slot 0, so convert edges with getEdgeColorIndex first.
void CHeeschBase::setEdgeColor(int slot, const float rgb[3]) {
    if (!validEdge(slot)) return;
    for (int k = 0; k < 3; k++) m_edgeColor[slot][k] = rgb[k];
}

void CHeeschBase::setFillColors(const float colours[][3], int n) {
    TV_ASSERT(n < 7, kSource);
    if (n > MAX_TILE_EDGES) n = MAX_TILE_EDGES;
    for (int i = 0; i < n; i++)
        for (int k = 0; k < 3; k++) m_fillColor[i][k] = colours[i][k];
    m_bHasFillColors = 1;
}

void CHeeschBase::getFillColors(float out[][3], int n) const {
    TV_ASSERT(n <= 7, kSource);
    if (n > MAX_TILE_EDGES) n = MAX_TILE_EDGES;
    for (int i = 0; i < n; i++)
        for (int k = 0; k < 3; k++) out[i][k] = m_fillColor[i][k];
}

void CHeeschBase::getFillColor(float rgb[3], int i) const {
    // An index outside 0 to 6 leaves the caller's array as it was.
    if (i < 0 || i > 6) return;
    for (int k = 0; k < 3; k++) rgb[k] = m_fillColor[i][k];
}

void CHeeschBase::setFillColor(const float rgb[3], int i) {
    if (i < 0 || i > 6) return;
    for (int k = 0; k < 3; k++) m_fillColor[i][k] = rgb[k];
}

void CHeeschBase::getFrameColor(float rgb[3]) const {
    for (int k = 0; k < 3; k++) rgb[k] = m_frameColor[k];
}

void CHeeschBase::setFrameColor(const float rgb[3]) {
    for (int k = 0; k < 3; k++) m_frameColor[k] = rgb[k];
}

void CHeeschBase::getBorderColor(float rgb[3]) const {
    for (int k = 0; k < 3; k++) rgb[k] = m_borderColor[k];
}

void CHeeschBase::setBorderColor(const float rgb[3]) {
    for (int k = 0; k < 3; k++) m_borderColor[k] = rgb[k];
}

void CHeeschBase::setAllowedArea(float minH, float minV, float maxH, float maxV) {
    m_allowedArea[0] = minH;
    m_allowedArea[1] = minV;
    m_allowedArea[2] = maxH;
    m_allowedArea[3] = maxV;
}

// ---- small accessors ---------------------------------------------------------

void CHeeschBase::copyEdgeTransform(int i, Matrix3x3 out) const {
    // Only six transforms exist; any other index gives the identity, so out is filled in either
    // case.
    if (i < 0 || i >= 6) {
        setIdentity(out);
        return;
    }
    for (int k = 0; k < 9; k++) out[k] = m_edgeTransform[i][k];
}

bool CHeeschBase::isEdgeShaped(int i) const {
    if (!validEdge(i)) return false;
    // A straight C edge already has two points, its vertex and its middle, while other straight
    // edges have only the vertex. A different count means the edge has been shaped.
    int straight = m_masterTile.edgeType[i] == k2FoldEdge ? 2 : 1;
    return m_masterTile.edgePointCount[i] != straight;
}

float CHeeschBase::degreesToRadians(int degrees) {
    return (float)(degrees * 3.141592653589793 / 180.0);
}

void CHeeschBase::getTessellationBounds(float out[4]) const {
    for (int k = 0; k < 4; k++) out[k] = m_tessellationBounds[k];
}

void CHeeschBase::setTessellationBounds(float x0, float y0, float x1, float y1) {
    m_tessellationBounds[0] = x0;
    m_tessellationBounds[1] = y0;
    m_tessellationBounds[2] = x1;
    m_tessellationBounds[3] = y1;
}

void CHeeschBase::setSpiralOrder(int block, int copy, int n) {
    if (block < 0 || block >= kNumTileBlocks || copy < 0 || copy >= kMaxTileCopies) return;
    // The number is stored in a byte here but in 16 bits below, so the two agree only for 0 to
    // 255.
    mapBlockTile2Number[block][copy] = (uint8_t)n;
    // The latest call decides the last order number, which the growth animation takes as its end;
    // numbers should therefore be given out in rising order.
    m_lastOrderNumber = (int16_t)n;
}

int CHeeschBase::getSpiralOrder(int block, int copy) const {
    // Indices outside the table answer 255 instead of reading past it.
    if (block < 0 || block >= kNumTileBlocks || copy < 0 || copy >= kMaxTileCopies) return 255;
    return mapBlockTile2Number[block][copy];
}

// ---- snapshots ---------------------------------------------------------------

void CHeeschBase::saveEditSnapshot() {
    m_editSnapshot = m_masterTile;
    m_editSnapshotOffset = m_tileOffset;
    m_bSnapshotSwapped = 0;
    m_bSnapshotValid = 1;
}

// Exchanges the current tile with the saved one, so a second call undoes the first;
// m_bSnapshotSwapped tells which of the two is showing. It needs an earlier saveEditSnapshot.
void CHeeschBase::swapEditSnapshot() {
    std::swap(m_masterTile, m_editSnapshot);
    std::swap(m_tileOffset, m_editSnapshotOffset);
    m_bSnapshotSwapped = m_bSnapshotSwapped ? 0 : 1;
    m_bGeometryChanged = 1;
}

// A second store, separate from the edit snapshot. It keeps the glide axis direction but not the
// tile offset, so restoring leaves the tile where it has been moved to.
void CHeeschBase::backupKeyTile() {
    m_keyTileBackup = m_masterTile;
    m_backupGlideAxis = m_mainGlideAxisDirection;
}

// The backup stays in place and can be restored again. Unlike swapEditSnapshot, this does not set
// m_bGeometryChanged, so that is left to the caller.
void CHeeschBase::restoreKeyTileBackup() {
    m_masterTile = m_keyTileBackup;
    m_mainGlideAxisDirection = m_backupGlideAxis;
}
