// CHeeschBase: the tile model.  One object holds one tile of one Heesch type:
// the key tile record, its whole copies (morph target and source, spline
// display copy, edit snapshot, backup), the editing state of the current
// drag, the colours, the tiling tables of one translation block and of the
// visible tessellation, the tile edit stack and the animation state.
//
// Every Heesch type derives from this class and fills in the edge relations,
// copy transforms and vertex rules through the virtual operations.  The
// object is large and of fixed size; it allocates nothing for its geometry.
//
// Geometry-changed protocol: every operation that changes the key tile sets
// m_bGeometryChanged; readers of derived data (dependent edges, copy
// transforms, bounds, lattice vectors, the display copy) call updateTile
// first when it is set, and updateTile clears it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "base/Clock.h"
#include "geometry/TilePoint.h"
#include "geometry/TileGeometry.h"
#include "tile/TileInstanceSerial.h"

class CTileRepeater;
class CMorphPaths;
class CVertexOrder;
class CLaserCutAnimation;

// Deletes a laser-cutter animation, which a tile owns while it runs (see
// m_laserAnimation).  The animation belongs to the export code, above the
// tile, which knows its class by name only; export/CLaserCutAnimation.cpp
// defines this.
void destroyLaserAnimation(CLaserCutAnimation* animation);

// Blocks of the tiling layout: block 0 and 7 rings around it.
const int kNumTileBlocks = 225;
const int kNumTileRings = 7;
// Tile copies in one translation block, at most.
const int kMaxTileCopies = 18;
// Entries of the tile edit stack.
const int kEditStackSize = 300;

// A compact copy of a tile record's points, owned by an edit stack entry:
// dependent edges keep their vertex only, every other edge is stored whole.
// Both arrays hold the sum of the counts and are owned (new[] / delete[]).
struct CTileSnapshot {
    TilePoint* points = nullptr;
    uint8_t* types = nullptr;
    int32_t counts[MAX_TILE_EDGES] = {};

    CTileSnapshot() = default;
    ~CTileSnapshot() {
        delete[] points;
        delete[] types;
    }
    CTileSnapshot(const CTileSnapshot&) = delete;
    CTileSnapshot& operator=(const CTileSnapshot&) = delete;
};

// One entry of the tile edit stack.
struct CEditTask {
    int32_t desc;     // task code 0..8
    int32_t edge;     // edge of the point concerned (-1 or 0 where none)
    int32_t pointNum; // index of the point; for a rotation the angle in degrees
    int8_t mGldir;    // main glide axis at the time of the push
    float x1, y1;     // position 1
    float x2, y2;     // position 2
    uint8_t pType;    // point type of the point concerned
    CTileSnapshot* snapshot;  // owned; the shape before the task, or null
};

// Spline settings shared by the whole program (the screens' keys change them).
extern int splineSegmentsPerInterval;    // 6; kept in 4..20 by the keys
extern bool adaptiveSplineMode;          // off
extern float adaptiveSplineTolerance;    // 0.023; kept in 0.001..0.1

// Called by restoreMorphSource to free the morph trail kept by the morph
// animation; null while no morph module is linked in.
extern void (*morphTrailReleaser)();

// Where the pencil of the pencil trace is.  ordinal: the current independent
// edge's place among the independent edges; edge: its edge index;
// lastDrawn: the ordinal of the last edge fully drawn (-1 none); colorSlot:
// the edge's colour slot; (x, y): the pencil point; passedPoint: the display
// point the pencil has passed, -1 on a vertex; shown: whether the pencil is
// drawn (not before the first edge nor after the last).
struct PencilTracePosition {
    int ordinal = 0;
    int edge = 0;
    int lastDrawn = -1;
    int colorSlot = 0;
    float x = 0, y = 0;
    int passedPoint = -1;
    bool shown = false;
};

class CHeeschBase {
public:
    CHeeschBase();

    // ---- virtual operations, in the order of the table --------------------
    virtual void getMirrorLine(TilePoint& p0, TilePoint& p1, TilePoint& p2);
    virtual void getSecondMirrorLine(TilePoint& p0, TilePoint& p1, TilePoint& p2);
    virtual bool getMirrorPartnerPoint(int edge, int index, int& outEdge, int& outIndex);
    virtual ~CHeeschBase();
    virtual void getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v);
    virtual void updateTile();
    virtual void getTileSize(float rect[4]);
    virtual void getTileBounds(float rect[4]);
    virtual void getHalfTileBounds(int copy, float rect[4]);
    virtual void afterUpdate();
    virtual bool deletePointAt(float x, float y);
    virtual void getTileCenter(TilePoint& centre);
    virtual void constrainVertices();
    virtual bool isMirrorEdge(int edge);
    virtual void restoreMorphSource();
    virtual void reservedHook(int a, int b, int c, int d, int e, int f);
    virtual bool canEditEdge(int edge);
    virtual int getTileType();
    virtual int getTypeFlag();
    virtual bool checkOutline();
    virtual bool selectAt(float x, float y);
    virtual bool moveTileBy(float dh, float dv);
    // rect may be null.
    virtual bool getRectangularRepeat(float* rect);
    virtual void buildSpiralOrder(int blocks);
    virtual void computeCopyTransforms();
    virtual bool setNumberColors(int n);
    virtual void getInverseEdgeTransform(Matrix3x3 out, int edge, int point, int canonicalEdge,
                                         int canonicalPoint);
    virtual bool getMirrorPartnerIndex(int edge, int index, int& outEdge, int& outIndex);
    virtual void applySpecialEdges(CTileGeometry& tile);
    virtual void levelFirstEdge();
    virtual void getVertex(TilePoint& out, int i);
    virtual int getGlideAxes(TilePoint starts[], TilePoint ends[], TilePoint offsets[]);
    virtual bool getRepeatParallelogram(TilePoint corners[4]);

    // ---- record, names, colours, snapshots --------------------------------
    CTileGeometry* getDisplayTile() { return &m_displayTile; }
    void resetVertices();
    void setQuadrilateralRelations(int numEdges, const int types[], const int partners[]);
    // Edges 0..numEdges-1 become straight, with these isometry types and
    // partner edges.
    void setEdgeRelations(int numEdges, const int types[], const int partners[]);
    void toggleSplitMode();
    void setTitle(const char* text);
    // out holds outSize characters (the title holds at most 255).
    void getTitle(char* out, int outSize = 256) const;
    const char* getTypeName();
    static const char* getTypeCodeName(int code);
    int getEdgeColorIndex(int edge);
    void getEdgeColor(int edge, float rgb[3]);
    void setEdgeColor(int slot, const float rgb[3]);
    void setFillColors(const float colours[][3], int n);
    void getFillColors(float out[][3], int n) const;
    void getFillColor(float rgb[3], int i) const;
    void setFillColor(const float rgb[3], int i);
    void getFrameColor(float rgb[3]) const;
    void setFrameColor(const float rgb[3]);
    void getBorderColor(float rgb[3]) const;
    void setBorderColor(const float rgb[3]);
    float getBorderThickness() const { return m_borderThickness; }
    void setBorderThickness(float t) { m_borderThickness = t; }
    void setAllowedArea(float minH, float minV, float maxH, float maxV);
    bool getSnapToGrid() const { return m_bSnapToGrid != 0; }
    void setSnapToGrid(bool on) { m_bSnapToGrid = on ? 1 : 0; }
    bool getDragAnyVertex() const { return m_bDragAnyVertex != 0; }
    void setDragAnyVertex(bool on) { m_bDragAnyVertex = on ? 1 : 0; }
    bool getUseMirrorForTexture() const { return m_bUseMirrorForTexture != 0; }
    void setUseMirrorForTexture(bool on) { m_bUseMirrorForTexture = on ? 1 : 0; }
    int getNumberMirrors() const { return m_numberMirrors; }
    int getIsohedralNumber() const { return m_isohedralNumber; }
    int getEdgeNumber(int i) const { return (i >= 0 && i < 6) ? m_edgeNumber[i] : 0; }
    int getLabelEdgeOffset() const { return m_labelEdgeOffset; }
    void copyEdgeTransform(int i, Matrix3x3 out) const;
    bool isEdgeShaped(int i) const;
    static float degreesToRadians(int degrees);
    void getTessellationBounds(float out[4]) const;
    void setTessellationBounds(float x0, float y0, float x1, float y1);
    void setSpiralOrder(int block, int copy, int n);
    int getSpiralOrder(int block, int copy) const;
    void saveEditSnapshot();
    void swapEditSnapshot();
    void discardEditSnapshot() { m_bSnapshotValid = 0; }
    void backupKeyTile();
    void restoreKeyTileBackup();
    int getEditUndoCount() const { return m_editUndoTop; }
    int getEditRedoCount() const { return m_editRedoTop - m_editUndoTop; }
    bool isEditStackAnimating() const { return m_undoAnimStep != 0; }
    bool isEditReplaying() const { return m_bQuickReplay != 0; }
    bool isFading() const { return m_fadeStep != 0; }

    // ---- outline tests -----------------------------------------------------
    // Whether two segments of the display outline cross.
    bool isOutlineSelfIntersecting();
    // Whether two display points that are not neighbours within one edge lie
    // closer than 0.01.
    bool hasNearCoincidentPoints();
    // Twice the signed vertex-polygon area is at least 0.02 in size.
    bool hasEnoughArea();
    // Signed area of the key tile's vertex polygon, positive counter-clockwise.
    double getVertexPolygonArea();
    // Every placed key-tile point (point + m_tileOffset) lies in m_allowedArea;
    // the first one outside sets m_bLeftAllowedArea.
    bool isInsideAllowedArea();

    // ---- dependent edges ---------------------------------------------------
    void deriveTEdge(CTileGeometry& tile, int src, int dst);
    void deriveCEdge(CTileGeometry& tile, int edge);
    void deriveC3Edge(CTileGeometry& tile, int src, int dst);
    void deriveC4Edge(CTileGeometry& tile, int src, int dst);
    void deriveC6Edge(CTileGeometry& tile, int src, int dst);
    void deriveGEdge(CTileGeometry& tile, int src, int dst);
    // Linear part of the glide carrying edge src onto edge dst, the vector
    // from vertex src to vertex dst and vertex src; the key tile when tile is
    // null.
    void getGlideReflection(int src, int dst, float& m0, float& m1, float& m3, float& m4,
                            float& dh, float& dv, TilePoint& vertex,
                            const CTileGeometry* tile = nullptr);
    // That glide as one matrix.
    void getGlideMatrix(int src, int dst, Matrix3x3 m, const CTileGeometry* tile = nullptr);
    void deriveMirrorEdge(CTileGeometry& tile, int src, int dst, float x0, float y0, float x1,
                          float y1);
    static void getAxisReflection(float x0, float y0, float x1, float y1, float& m0, float& m1,
                                  float& m3, float& m4);
    // constrainVertices as every update applies it.  Applied again to a
    // shape whose vertices have not moved since (the last update, or the
    // read of a file), the rules move a vertex that keeps them only by a
    // float rounding: such a vertex stays where it is, so that a shape read
    // from a file is not moved by its own rules on the way to the screen.
    void applyVertexRules();
    // Marks the key tile's vertices as they are now as settled (a read).
    void settleVertices();
    void symmetrizeFirstEdge();
    int getGlideAxisBetween(int src, int dst, int copy);

    // ---- vertex rules and default shapes of the tile types -----------------
    // (defined in heesch_vertex_rules.cpp)  Indices are vertex numbers of the
    // key tile, taken modulo numberEdges; every result is stored as float.
    // A GlideAxis code names an axis direction and the reflection in a line of
    // that direction: 0 (0, 1) and (x, y) -> (-x, y); 1 (1, 0) and (x, -y);
    // 2 (1, 1) and (y, x); 3, -1 and any other value (-1, 1) and (-y, -x).
    static int swapGlideAxis(int code);
    static void glideAxisDirection(int code, float& a, float& b);
    static void glideAxisReflection(int code, float& m0, float& m1, float& m3, float& m4);
    // Vj = its projection onto the line through Vi along the code's axis.
    void projectOntoAxisLine(int i, int j, int code);
    // Vi = its projection onto the perpendicular bisector of Vj and Vk.
    void projectOntoBisector(int i, int j, int k);
    // Vj = mirror image of Vi in the line through Vk along the code's axis.
    void reflectVertexAcrossAxis(int i, int j, int k, int code);
    // Keeps Vk - Vj = Vl - Vi: moves Vj when moveJ is set, else Vk.
    void keepTranslationPair(int i, int j, int k, int l, bool moveJ);
    // Vc = Va turned about Vb, or about the centre point of edge a when a == b.
    void rotateVertexAbout(int a, int b, int c, int degrees);
    // Projects Vb onto the axis line through Va, then keeps Vc - Vd = Vb - Va.
    void keepTranslationAlongAxis(int a, int b, int c, int d, int code, bool flag);
    // The isometry with the linear part of the code's reflection that carries
    // the point a onto the point c.
    static void makeGlideMatrix(Matrix3x3 m, int code, const TilePoint& a, const TilePoint& c);
    // Vl = the glide of the code that carries Vi onto Vk, applied to Vj.
    void placeByGlide(int code, int i, int j, int k, int l);
    // The default square 0.35..0.65 turned about (0.5, 0.5); asserts four
    // edges.  The triangle and hexagon: regular, radius 0.2 about (0.5, 0.5).
    void setDefaultSquare(int angleDegrees);
    void setDefaultTriangle(int angleDegrees);
    void setDefaultHexagon(int angleDegrees);
    // The colouring menu offers exactly these colour counts.
    void setAllowedColorCounts(std::initializer_list<int> counts);

    // ---- regular shapes and outline queries (heesch_shapes.cpp) -----------
    // The display outline is the closed chain of m_displayTile's points,
    // edge after edge.
    // Rebuilds the tile as a regular polygon on its levelled first edge,
    // centred in the unit square; pushes an undoable task when asked.
    void resetToRegularPolygon(bool pushTask);
    // A quadrilateral becomes the square on vertex 0 sized by vertex 2.
    void squareUpQuadrilateral();
    // Odd number of display-outline crossings on a ray to the right, inside
    // the bounds of copy 0 only.
    bool isPointInKeyTile(float x, float y);
    // flags[i] = 1 when polyline segment i crosses the outline; answers how
    // many are flagged.  flags holds count - 1 entries.
    int markOutlineCrossings(const TilePoint points[], int count, uint8_t flags[]);
    float getOutlineLength();
    // Crossings of p-q with the outline, in outline order.  out must hold as
    // many points as the outline has segments.
    int intersectSegmentWithOutline(const TilePoint& p, const TilePoint& q, TilePoint out[]);
    // The axis of the glide between glide edge `edge` and its partner.
    void getGlideAxis(int edge, TilePoint& start, TilePoint& end);
    // The label of an edge read from the type name ("T", "G1", "C4*"...);
    // unused places are 0.
    void getEdgeLabel(char label[3], int edge);
    // Key-tile points that mark rotation centres, with the order of each
    // turn; points and orders hold six entries.
    int getRotationCentres(TilePoint points[], int orders[]);

    // ---- the tile record (heesch_record.cpp, heesch_stack_file.cpp) -------
    // Writes the whole tile record in the layout of `version`; the edit
    // history leaves out its `oldestLeftOut` oldest undoable tasks (a
    // document whose undo order no longer reaches them).
    void writeTile(FILE* file, int version, int oldestLeftOut = 0);
    // Reads the record after its type line into this tile.  Answers false,
    // with a message already shown, on a malformed or truncated record; the
    // tile is then half-read and should be thrown away (readTileFile does).
    bool readTileBody(FILE* file, int version);
    void writeEditStack(FILE* file, int version, int oldestLeftOut = 0);
    // Replaces the edit stack by the one in the file; false (stack left
    // empty) on a malformed section.
    bool readEditStack(FILE* file, int version);

    // ---- point editing (heesch_points.cpp) ---------------------------------
    // Positions are world coordinates compared with the stored key-tile
    // points directly; the pick distance is the global hit_tolerance.
    // First inner point (never a vertex) near (x, y), in edge then point order.
    bool findPointAt(int& edge, int& index, float x, float y);
    // First display-outline segment near (x, y), as a key-tile segment index.
    bool findEdgeAt(float x, float y, int& edge, int& segment);
    // The independent point that owns a point of the outline.
    void canonicalPoint(int edge, int index, int& outEdge, int& outIndex);
    // The point on the related edge; (-1, -1) for a vertex.
    void getPartnerPoint(int edge, int index, int& outEdge, int& outIndex);
    // Inserts a point after the segment's start on the independent edge that
    // owns the segment and sets up the drag mapping for it.
    void insertPointAt(int edge, int segment, float x, float y, int pointType);
    // Deletes a point and its symmetric partner; false when it may not go.
    bool deletePoint(int edge, int index);
    // Removes one point of one edge (1 <= index < count).
    void removePointAt(int edge, int index);
    bool deleteMirrorPartnerPoint(int edge, int index);
    void straightenAllEdges();
    // Corner <-> smooth for the point under (x, y), pushed as an edit task.
    bool togglePointType(float x, float y);
    bool setPointTypeAt(float x, float y, int type);
    // Which edges are mirror images of which (kind 6), for the explanation.
    void getMirrorEdgePairs(int kind[], int source[]);
    bool getEdgeChordMidpoint(TilePoint& out, int edge);

    // ---- vertex and point dragging (heesch_drag.cpp) ------------------------
    // Mouse-down on the tile: grabs a vertex, a point or a new point, or asks
    // for a whole-tile drag (m_bDraggingTile).
    bool startEdit(float x, float y, bool allowInsert, bool smooth);
    bool beginPointDrag(float x, float y, bool allowInsert, bool smooth);
    // One motion step with the total displacement since mouse-down; a refused
    // step leaves the last accepted shape.
    bool dragTo(float dh, float dv);
    bool movePoint(float dh, float dv);
    bool moveVertex(float dh, float dv);
    bool hitRegionHandle(float x, float y);
    bool scaleByRegionHandle(float dh, float dv);

    // ---- whole-tile operations (heesch_whole.cpp) ---------------------------
    // rect is min h, min v, max h, max v.
    void centerTileInRect(const float rect[4], TilePoint& shift, bool asTask);
    bool scaleTile(float factor, Matrix3x3 out, bool flag);
    bool rotateTile(int degrees, Matrix3x3 out, bool pushTask, bool animate);
    void flipTile(bool vertical, Matrix3x3 out, bool animate);
    // A new tile of the same type with a copy of the key tile (caller owns it),
    // or null when the type cannot be made.
    CHeeschBase* cloneTile();
    // What cloneTile copies (the key tile, the base vertices, the offset),
    // into `copy`, a tile of the same type.
    void copyKeyTileTo(CHeeschBase& copy) const;
    // Makes this tile what `fresh` is, a tile of the same type as its
    // constructor left it (owning at most its vertex order); what this tile
    // owned is freed.  A tile set back this way stands in for a new one, so
    // that a trial on a copy need not map and zero an object of this size.
    void resetTo(const CHeeschBase& fresh);
    void scaleTileAboutFirstVertex(float factor);
    void scaleTileAbout(float factor, float ch, float cv);
    void scaleDownFrom256();
    void constrainToGlideDirection(float originH, float originV, TilePoint& point);
    void snapToEightDirections(float originH, float originV, TilePoint& point);
    // Whole-record transforms: dst = src first when src is given.
    void halfTurnTile(const CTileGeometry* src, CTileGeometry* dst, float ch, float cv);
    void quarterTurnTile(const CTileGeometry* src, CTileGeometry* dst, float ch, float cv,
                         int degrees);
    void rotateTileByAngle(const CTileGeometry* src, CTileGeometry* dst, float ch, float cv,
                           float degrees);
    void scaleTileAboutCentroid(float factor, CTileGeometry* tile);
    // The key tile scaled about the mean of its vertices as one edit task
    // (the arrow keys).  Refused, and nothing changes, when a growing tile
    // would leave the allowed area or a shrinking one would drop below the
    // smallest area a drag may leave.  Answers whether the tile changed.
    bool scaleTileStep(float factor);
    // On the key tile: reflection in the vertical line through c when h2 == ch,
    // else in the horizontal one.
    void mirrorTileInAxisLine(float ch, float cv, float h2, float v2);
    void reflectTileInLine(const CTileGeometry* src, CTileGeometry* dst, float x0, float y0,
                           float x1, float y1);
    void glideTileAlongLine(const CTileGeometry* src, CTileGeometry* dst, float x0, float y0,
                            float x1, float y1);
    void glideTileByEdges(const CTileGeometry* src, CTileGeometry* dst, int a, int b);
    void makeEdgesMonotone(CTileGeometry* tile);

    // ---- tile edit stack (heesch_stack.cpp) ----------------------------------
    // Task codes: 0 add point, 1 drag vertex, 2 drag edge point, 3 drag region,
    // 4 delete point, 5 toggle point, 6 rotate tile, 7 flip tile, 8 reset to a
    // regular polygon.  Every push also records a tile step on undo_order.
    void pushEditTask(int desc, int edge, int pointNum, int mGldir, float x1, float y1, float x2,
                      float y2, int pType, const CTileGeometry* snapshotSource);
    void setNextTaskSnapshot(const CTileGeometry* source);
    // Takes the top task off the undo count; the entry stays for redo.  The
    // snapshot pointer of the copy is borrowed.
    bool popEditTask(CEditTask& task);
    bool getEditTask(int index, CEditTask& task) const;
    // Immediate, or started as an animation that tickUndoAnimation steps.
    bool undoEditTask(bool immediate);
    bool redoEditTask(bool immediate);
    bool stepUndoAnimation();
    void finishUndoAnimation();
    // Called on every animation tick; answers whether it stepped.
    bool tickUndoAnimation();
    float computeUndoStep(float x1, float y1, float x2, float y2);
    void clearEditStack();
    void freeTaskSnapshots(int from, int to);
    bool isEditStackEmpty() const { return m_editUndoTop == 0; }
    // The edit history mapped as the key tile was mapped outside it (a fit
    // to the screen, a scale or move that is no task of its own): every
    // task's positions and kept shapes follow, so that each undo shows the
    // tile as it was at that step at the size and place shown, and each redo
    // gives back the tile shown before its undo.  Each form maps points with
    // the arithmetic of its map of the key tile (translateTile,
    // scaleTileAbout, transformTile).  A reset to a regular polygon is redone
    // centred in the unit square wherever its shape before it went.
    void translateEditHistory(float dh, float dv);
    void scaleEditHistoryAbout(float factor, float ch, float cv);
    void transformEditHistory(const Matrix3x3 m);
    // History replay: back to the first task, forward to the last, and again.
    void startEditReplay(bool immediate);
    void startQuickEditReplay(bool immediate);
    void stopEditReplay();
    bool stepEditReplay();
    void saveReplayState();
    void restoreReplayState();
    bool isReplayAtSavedTop() const { return m_editUndoTop == m_replaySavedUndoTop; }
    bool isEditReplayRunning() const { return m_bEditReplay != 0; }
    // The point the edit animation moves, (0, 0) when none.
    bool getSelectedPoint(int& edge, int& point);
    // name holds at least 32 characters.
    static void editTaskName(int desc, char name[]);
    void printEditStack();
    void toggleScratchSnapshot();

    // ---- tile mouse handlers (heesch_mouse.cpp) -----------------------------
    // Click kinds: 0 move, 1 add corner, 2 delete, 3 add smooth.  result: 0 a
    // point was deleted, 4 a vertex or point grabbed, 1 the whole tile.
    bool tileMouseDown(float x, float y, int kind, uint8_t& result, bool allowWholeTile);
    bool tileMouseDrag(float x, float y);
    // Records the drag as one edit task; a press and release that changed
    // nothing records none.  Always true.
    bool tileMouseUp();
    bool tileMouseTogglePoint(float x, float y);
    bool tileMouseSetPointType(float x, float y, int kind);
    int findVertexNear(float x, float y, float tolerance);
    bool hitTestPointOrEdge(float x, float y, bool refreshBounds);
    // The same handlers in the form the shell's screens call them: the extra
    // value is not used and the press result goes through a pointer, which is
    // written only when the press takes something.
    bool tileMouseDown(float x, float y, int, int kind, uint8_t* result, bool allowWholeTile) {
        uint8_t r = 0;
        if (!tileMouseDown(x, y, kind, r, allowWholeTile)) return false;
        if (result) *result = r;
        return true;
    }
    bool tileMouseDrag(float x, float y, int) { return tileMouseDrag(x, y); }
    bool tileMouseUp(float, float, int) { return tileMouseUp(); }
    bool tileMouseTogglePoint(float x, float y, int, int, uint8_t*) {
        return tileMouseTogglePoint(x, y);
    }
    bool pickDotToDotOffset(float x, float y, float tolerance);
    bool dragDotToDotOffset(float x, float y);
    void endDotToDotDrag();

    // ---- tile animations (heesch_animate.cpp) -------------------------------
    // Each animation has a start, a stop and a step; a step does nothing and
    // answers false before its deadline, and answers true when it ran.
    // Waits are scaled by waitTimeMultiplier except where marked plain.
    void startExplainLabels(bool loop);
    void stopExplainLabels();
    bool stepExplainLabels();
    // The pair number while a pair rests after its movement, else 0.
    int getExplainLabelStep() const;
    // The pair whose sentence is shown.
    int getExplainPairIndex() const;
    // Edge pairs to explain: a C edge pairs with itself; a mirror type has 3
    // (4 for the two types with two mirror-related pairs of C edges).
    int getExplainStepCount();
    // Numbers the copies meeting the rectangle and orders them (random or
    // spiral); the first copy shows after startDelay ms (plain).
    void startTessellationGrowth(float x0, float y0, float x1, float y1, bool playOnce,
                                 bool whollyInside, int startDelay, bool accelerate);
    void stopTessellationGrowth();
    bool stepTessellationGrowth();
    // Shown copies over ordered copies while growing (1 when none is
    // ordered), else 1.
    float getGrowthFraction() const;
    void startCollectLabels();
    void stopCollectLabels();
    bool stepCollectLabels();
    void startPencilTrace(bool playOnce, bool backward, int startDelay);
    void stopPencilTrace();
    bool stepPencilTrace();
    bool isPencilTraceFinished() const;
    // Where the pencil is; sets the step size from the current edge's
    // length.  False for a tile without edges.
    bool getPencilTracePosition(struct PencilTracePosition& out);
    // The independent edges (partner index not below their own), in order.
    int getIndependentEdges(int out[MAX_TILE_EDGES]) const;
    void startFade(bool fadeIn);
    bool stepFade();
    // ---- tile morph (heesch_morph.cpp) --------------------------------------
    // The key tile straightens into the chords between its vertices and bends
    // back over m_morphFrameCount frames; every frame is written into the key
    // tile, so every drawing shows it.  m_morphSource keeps the tile.
    void startMorph(bool startAtMiddle, bool quarterFrames, bool playOnce);
    // One frame forward when due; the paths (optional) place the inner points,
    // the second stack's polylines are turtle targets.  True when a frame was
    // applied.
    bool stepMorph(CMorphPaths* pathStack, CMorphPaths* pathStackB);
    // One frame toward the tile or the polygon (m_bMorphTowardTile).
    bool stepMorphToward();
    bool isMorphFinished() const;
    int getMorphFrameOffset() const;
    // 1 at the tile, 0 at the polygon.
    float getMorphParameter() const;
    // f (clamped to 0..1): 0 the tile, 1 the polygon.
    void setMorphFrameFraction(float f);
    // The display record of the tile morphed at t (1 the tile, 0 the
    // polygon); end any running morph first.  The key tile is left as it was.
    void getLinearMorphGeometry(CTileGeometry& out, float t);
    void getTurtleMorphGeometry(CTileGeometry& out, float t, CMorphPaths* targets);
    void getPathMorphGeometry(CTileGeometry& out, CMorphPaths* pathStack, float t);
    // The straight (target) and tile (source) places of every inner point of
    // the independent edges, each array holding `room` points, and two end
    // points per edge in ends (2 x MAX_TILE_EDGES points).  Answers the inner
    // point count, 0 while a morph runs or when the points do not fit.  With
    // innerPerEdge (MAX_TILE_EDGES entries) also each independent edge's
    // count of inner points, in the order of ends.
    int getMorphPathPoints(TilePoint target[], TilePoint source[], int room, TilePoint ends[],
                           int& edgeCount, int innerPerEdge[] = nullptr);
    // For each independent edge, its points and the next vertex on the chord
    // by arc length, at points[k x roomPerEdge]; answers the edge count, 0
    // while a morph runs or when an edge does not fit.
    int getStraightEdgePoints(TilePoint points[], int roomPerEdge, int counts[]);
    void applyMorphFrame(CMorphPaths* pathStack, CMorphPaths* pathStackB);

    // ---- spline display copy ----------------------------------------------
    void makeSplineEdges();
    void printSplineStats();

    // ---- copies, bounds, lattice ------------------------------------------
    void getCopyTile(CTileGeometry& out, int which);
    int getCopyVertices(TilePoint out[], int which);
    void getCopyBounds(int which, float rect[4]);
    void getBlockBounds(float rect[4]);
    void getDisplayCopyBounds(float rect[4], float margin, int which);
    void getCopyCentroid(TilePoint& out, int which);
    static TilePoint getTileCentroid(const CTileGeometry& tile);
    int getDisplayOutline(bool forward, TilePoint out[], int max);
    int getDisplayOutlineRun(int a, int b, bool forward, TilePoint out[], int max);
    void getLatticeCellBounds(float rect[4]);

    // ---- whole-record transforms used by the copies -----------------------
    // dst = src (when they differ), then every point moved by (dh, dv); marks
    // the geometry changed.
    void translateTile(const CTileGeometry* src, CTileGeometry* dst, float dh, float dv);
    void translateTileCopy(const CTileGeometry* src, CTileGeometry* dst, float dh, float dv);
    // dst = src when src is given, then every point p = matrix p.
    void transformTile(const Matrix3x3 matrix, const CTileGeometry* src, CTileGeometry* dst);

    // ---- tiling layout and walk --------------------------------------------
    void computeVisibleTiles(float x0, float y0, float x1, float y1, bool whollyInside);
    // Takes one copy out of those shown (numbered): the copies numbered
    // after it move up one, so the walk still visits every copy left, in
    // the same order.  Nothing for a copy not shown.
    void hideVisibleCopy(int block, int copy);
    void resetToSingleTile();
    void tessellate(const Matrix3x3 base, CTileRepeater& repeater);
    void tessellateByBlocks(const Matrix3x3 base, CTileRepeater& repeater);
    void setCopyMatrix(const Matrix3x3 m, int which);
    void getCopyTransform(Matrix3x3 out, int which);
    void getEdgeMatrix(Matrix3x3 out, int which);
    void printCopyMatrices();
    void printEdgeTransforms();
    void resetMapBlockTile2Number();
    void buildVisibleSpiralOrder();
    void buildRandomTileOrder(int ignored);
    void clearOrderNumber(int n);
    void dumpMapBlockTile2Number();
    void dumpTileNumbers();
    void toggleCopyVisible(int block, int copy);
    void resetCopyVisible();
    // Lattice coordinates (i, j) of a block: it lies at i vect1 + j vect2.
    static bool getBlockLatticePosition(int block, int& i, int& j);

    // ====================================================================
    // Fields, in declaration order.
    // ====================================================================
    int32_t m_isohedralNumber = -1;
    uint8_t m_bEdge1Flag = 0;
    uint8_t m_bAllowRegularPolygon = 0;
    int32_t m_numTilesNeeded = 4;
    CTileGeometry m_masterTile{};
    CTileGeometry m_morphTarget{};
    CTileGeometry m_morphSource{};
    CTileGeometry m_displayTile{};
    TilePoint m_editSnapshotOffset{};
    CTileGeometry m_editSnapshot{};
    CVertexOrder* m_pVertexOrder = nullptr;  // owned
    TilePoint m_baseVertices[MAX_TILE_EDGES]{};
    int16_t m_numBaseVertices = 4;
    TilePoint m_tileOffset{};
    TilePoint m_regionAnchor{};
    TilePoint m_regionHandle{};
    uint8_t m_bKeepAspect = 0;
    float m_allowedArea[4] = {0, 0, 1, 1};
    uint8_t m_bSnapshotSwapped = 0;
    uint8_t m_bSnapshotValid = 0;
    char m_title[256] = {};
    char m_soundFileName[256] = {};
    float m_dragMatrix[4] = {1, 0, 0, 1};
    uint8_t m_bGeometryChanged = 1;
    uint8_t m_bDraggingVertex = 0;
    uint8_t m_bDraggingPoint = 0;
    uint8_t m_bLeftAllowedArea = 0;
    uint8_t m_oldFileFlag = 1;
    int32_t m_selectedEdge = 0;
    int32_t m_selectedPoint = 0;
    TilePoint m_dragOrigin{};
    int32_t m_mainGlideAxisDirection = kNoGlideAxis;
    uint8_t m_bSplitMode = 0;
    uint8_t m_bOutlineFlag = 0;
    TilePoint m_splitOffset{};
    int32_t m_splitVertex = 0;
    int32_t m_numberMirrors = 0;
    uint8_t m_bUseMirrorForTexture = 1;
    int32_t m_mirrorVertex[3] = {0, 0, 0};
    uint8_t m_bMorphing = 0;
    int32_t m_morphFrameCount = 0;
    int32_t m_morphFrame = 0;
    int32_t m_morphMode = 1;
    TilePoint m_morphSourceOffset{};
    int32_t m_numberColors = 2;
    int32_t m_copyColor[kMaxTileCopies] = {};
    float m_tessellationBounds[4] = {0, 0, 0, 0};
    // morph display flags
    uint8_t m_bTurtleMorph = 0;
    uint8_t m_bChordTarget = 0;
    uint8_t m_bMorphPlayOnce = 0;
    uint8_t m_bMorphDone = 0;
    // mouse-handler state
    TilePoint m_mouseDownPosition{};
    TilePoint m_lastMouse{};
    uint8_t m_tileDragApplied = 0;
    TilePoint m_regionDragOffset{};
    uint8_t m_bDraggingTile = 0;
    uint8_t m_bPointDrag = 0;
    // tiling of the visible tessellation
    int16_t m_tileNumber[kNumTileBlocks][kMaxTileCopies];
    int16_t m_lastTileVisible = -1;
    int16_t m_lastOrderNumber = -1;
    uint8_t m_bOrderLocked = 0;
    uint8_t mapBlockTile2Number[kNumTileBlocks][kMaxTileCopies];
    GLMatrix4 m_copyMatrix[kMaxTileCopies];
    uint8_t m_bDisplayDirty = 1;
    uint8_t m_bDragAnyVertex = 0;
    float m_borderThickness = 2.0f;
    float m_borderColor[3] = {0, 0, 0};
    CTileGeometry m_keyTileBackup{};
    int32_t m_backupGlideAxis = kNoGlideAxis;
    // explain-labels state
    uint8_t m_bExplainLabels = 0;
    float m_explainProgress = 0;
    float m_explainSteps = 0;
    uint8_t m_bExplainLoop = 0;
    uint32_t m_explainDeadline = getClock();
    // growth state
    float m_growthShown = -1.0f;
    uint8_t m_bGrowing = 0;
    uint8_t m_bGrowthRandom = 0;
    float m_growthRate = 0;
    uint32_t m_growthDeadline = getClock();
    uint8_t m_bGrowthPlayOnce = 0;
    uint8_t m_bGrowthAccelerate = 0;
    // morph timing
    uint32_t m_morphDeadline = getClock();
    uint8_t m_bMorphTowardTile = 0;
    // Edge labels built from the type name; a first byte 0 means not built.
    // The byte after them is kept clear as their terminator.
    char m_edgeLabels[MAX_TILE_EDGES][3] = {};
    char m_edgeLabelsEnd = 0;
    uint8_t m_bSnapToGrid = 0;
    // tile edit stack
    CEditTask m_editStack[kEditStackSize] = {};
    int32_t m_editUndoTop = 0;
    int32_t m_editRedoTop = 0;
    uint8_t m_bDragEdited = 0;
    TilePoint m_dragStartPoint{};
    // edit animation and replay state
    float m_undoAnimPosition = 0;
    float m_undoAnimStep = 0;
    uint32_t m_editTimerDeadline = 0;
    uint8_t m_bEditReplay = 0;
    int32_t m_replayDirection = 0;
    CTileGeometry m_replaySaved{};
    int32_t m_replaySavedUndoTop = 0;
    int32_t m_replaySavedRedoTop = 0;
    uint8_t m_replaySavedWinding = 0;
    int32_t m_replaySavedGlideAxis = kNoGlideAxis;
    // The selection the vertex rules follow, put back with the shape.
    int32_t m_replaySavedSelection[2] = {0, 0};
    // The vertices as the last update (or a read) left them, and whether
    // there are such; with the copies a replay puts back.
    TilePoint m_settledVertices[MAX_TILE_EDGES]{};
    bool m_bVerticesSettled = false;
    TilePoint m_replaySavedSettled[MAX_TILE_EDGES]{};
    bool m_bReplaySavedSettled = false;
    uint8_t m_bQuickReplay = 0;
    uint8_t m_edgeNumber[6] = {1, 2, 3, 4, 5, 6};
    uint8_t m_allowedColorCounts[MAX_TILE_EDGES] = {0, 1, 1, 0, 1, 0, 0};
    uint8_t m_bClockwiseWinding = 1;
    // art texture state
    uint8_t m_artTransformKind = 0;
    uint8_t m_bRotateArtTexture = 0;
    float m_artRotationAxis[3] = {0, 0, 1};
    TilePoint m_artRotationCentre{};
    int32_t m_artRotationDegrees = 0;
    uint8_t m_bArtTextureFlag = 0;
    // design-screen animation values
    float m_screenAnimValue1 = 0;
    float m_screenAnimValue2 = 0;
    // collect-labels state
    uint8_t m_bCollectLabels = 0;
    uint32_t m_collectDeadline = getClock();
    float m_collectProgress = 0;
    int32_t m_labelEdgeOffset = 0;
    // Carries each independent edge onto the dependent edge of this index.
    Matrix3x3 m_edgeTransform[6];
    float m_edgeColor[MAX_TILE_EDGES][3] = {{1, 0, 0},     {0, 1, 0},     {0, 0, 1},
                                            {0.9f, 0.9f, 0}, {0, 0.9f, 0.9f}, {0.9f, 0, 0.9f},
                                            {1, 1, 1}};
    int32_t m_savedSelection[2] = {-1, -1};
    // pencil-trace state
    float m_traceEdgeFraction = 0;
    float m_traceStep = 0;
    int32_t m_tracePhaseCount = 0;
    uint32_t m_traceDeadline = getClock();
    int32_t m_tracePhase = 0;
    uint8_t m_bTraceForward = 0;
    uint8_t m_bTraceFastBack = 0;
    uint8_t m_bTracePlayOnce = 0;
    uint8_t m_bTraceFinished = 0;
    uint8_t m_bPencilTrace = 0;
    // fade state
    float m_fadeValue = 1.0f;
    float m_fadeStep = 0;
    uint32_t m_fadeDeadline = getClock();
    // Backward steps counted for the fast backward trace of thick borders.
    int32_t m_traceBackSteps = 0;
    uint8_t m_bEdgeListFlag = 0;
    int32_t m_animationKind = 0;
    TilePoint* m_dotToDotOffsets = nullptr;  // owned, new[]
    int32_t m_numDotToDotOffsets = 0;
    int32_t m_selectedDot = -1;
    uint8_t m_copyVisible[kNumTileBlocks][kMaxTileCopies] = {};
    uint8_t m_bMoveNeighbourVertex = 1;
    uint8_t m_bHasFillColors = 0;
    float m_fillColor[MAX_TILE_EDGES][3] = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1},
                                            {1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
    float m_frameColor[3] = {0.7f, 0.9f, 0.7f};
    uint8_t m_bMorphEdge[MAX_TILE_EDGES] = {1, 1, 1, 1, 1, 1, 1};
    uint8_t m_bVertexSolverOn = 0;
    uint8_t m_bMorphPathMode = 0;
    // The laser-cutter animation of the design screen, owned; whoever
    // clears the pointer deletes it.
    CLaserCutAnimation* m_laserAnimation = nullptr;
    // This object's own number: resetTo copies a tile's content but keeps it.
    TileInstanceSerial m_instance;

private:
    CHeeschBase(const CHeeschBase&) = delete;
    // Member by member, for resetTo only, which looks after the owned
    // pointers.
    CHeeschBase& operator=(const CHeeschBase&) = default;
    // Frees the edit stack's snapshots, the dot-to-dot offsets and the laser
    // animation, and clears their pointers.
    void releaseHeldData();
};

// ---- free helpers of the tile model -------------------------------------

// |x1 - x0| < tol and |y1 - y0| < tol.
bool isNearPoint(float x0, float y0, float x1, float y1, float tol);
// Squared distance from (x, y) to the line through p0 and p1 below tol^2.
bool isNearLine(float x, float y, float x0, float y0, float x1, float y1, float tol);
// Inside the segment's box grown by tol, and isNearLine.
bool isNearSegment(float x, float y, float x0, float y0, float x1, float y1, float tol);
// p0 + t (p1 - p0), t the projection parameter of p.
void footOfPerpendicular(float x0, float y0, float x1, float y1, float px, float py,
                         TilePoint& out);
// n points on the circle about (ch, cv), the angle starting at startDegrees
// and advancing by 360 / n whole degrees, kept below 360.
void makeRegularPolygon(float ch, float cv, float r, int n, TilePoint out[], int startDegrees);
// Reflection through the origin along the line direction (dh, dv), then the
// translation (dh, dv).
void glidePoints(float originH, float originV, TilePoint points[], int n, float dh, float dv);
// 90 turns clockwise, 270 or -90 counter-clockwise (on the screen) about
// (ch, cv); other angles are refused.
void quarterTurnPoints(int degrees, float ch, float cv, TilePoint points[], int n);

// The point on the chord p0-p1 that divides it in the ratio of the distances
// of p from p0 and from p1.
void pointAlongChord(float x0, float y0, float x1, float y1, float px, float py, TilePoint& out);

// Edit-stack snapshots: the independent edges of a record whole, a dependent
// edge by its vertex only.  An allocation failure gives a snapshot without
// arrays, which restores nothing.
CTileSnapshot* makeTileSnapshot(const CTileGeometry& source);
// Counts, points and types of every edge below target.numberEdges; the
// dependent edges are then re-derived by the next updateTile.
void restoreTileSnapshot(const CTileSnapshot* snapshot, CTileGeometry& target);
void destroyTileSnapshot(CTileSnapshot* snapshot);

// a + rand() mod (b - a + 1); seeds the generator with the time on first use.
int randomInRange(int a, int b);

// ---- spline smoothing ------------------------------------------------------

// One sample of a spline series: t increasing, the value at t.
struct SplinePair {
    float t;
    float y;
};

// Natural cubic spline through series[0..last]: its second derivatives.
void solveNaturalSpline(const SplinePair series[], int last, float second[]);
// The spline's value at t, on the last interval starting at or before t.
float evalNaturalSpline(const SplinePair series[], int count, const float second[], float t);
// Predicts the uniform sampler's output for one edge of a record.
int countSplinePoints(const CTileGeometry& tile, int edge, int segments);
// Copies the points, replacing every run of smooth points (with the point
// before and after it) by spline points of type kSplinePoint.  Every input
// point is kept; at most maxOut points are written: spline points that would
// not leave room for the remaining input points are left out.  Answers the
// number written (also in countOut).
int splineSmoothRuns(const TilePoint in[], const uint8_t typesIn[], int count, TilePoint out[],
                     uint8_t typesOut[], int& countOut, int segments, int maxOut);
