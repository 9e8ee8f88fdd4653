// A tile copy drawn part of the way along the isometry that carries one
// copy of the tessellation onto another (the plane animations fly copies
// into place this way), with the sliding hand (HandSprites.h) carrying it,
// the dashed outline of the unit square, and the isometry between two
// copies found from their vertices.
//
// Moves: a reflection or a glide turns the copy over in space about the
// mirror line (by t x 180 degrees), a rotation turns it about its centre by
// t x the angle, a translation slides it by t x the vector.  The move
// drawings leave the model-view matrix as they found it on every path, a
// pair of matrices that is no isometry included (that fails the assertion
// "false" and draws nothing).
#pragma once

#include "geometry/TilePoint.h"

class CHeeschBase;
class CArtLayer;
struct CTileGeometry;

// The unit square as a white line loop of width 3 under a black dashed one
// of width 1 (stipple 1, 0xF0F0); stipple off afterwards.
void drawDashedOutline();

// One line loop through the record's vertices (the first point of each
// edge), each mapped by m, in the current colour and width.
void drawVertexPolygonTransformed(const Matrix3x3 m, const CTileGeometry& record);

// Multiplies the part of the isometry reached at t onto the model-view
// matrix and gives its plane part (kind, point, vector and angle as
// calculateTransformationFromMatrix gives them; for a reflection the vector
// is the mirror line's direction).  Another kind fails the assertion
// "false" and multiplies nothing (partial is then the identity).
bool multiplyPartialIsometry(int kind, const TilePoint& point, const TilePoint& vector, int angle,
                             float t, Matrix3x3 partial);

// The isometry's symbol and, with drawHand, the sliding hand carried along
// it, for the copy placed by `source` (kind, point, vector and angle as
// calculateTransformationFromMatrix gives them).
void drawIsometryHand(CHeeschBase* tile, int kind, const TilePoint& point, const TilePoint& vector,
                      int angle, const Matrix3x3 source, int sourceCopy, float t, bool drawHand);

// The rectangle of the plane (x0, y0, x1, y1, before the model-view the
// move is drawn under) that a move drawing below covers with the same
// arguments: the moving copy's display outline (its fill and art lie
// within), and with drawHand its isometry's symbol and the hand.  Lines
// and their smoothing reach past it by their widths, in pixels, which the
// caller adds.  False when the move draws nothing.
bool tileMoveBounds(CHeeschBase* tile, const Matrix3x3 source, const Matrix3x3 target, float t,
                    bool drawHand, float box[4]);

// The copy placed by `source` moved the fraction t of the way to where
// `target` places it, filled with the art texture of the source copy's
// colour (the target's from t = 1, from t = 0.5 for a glide, or always with
// forceTargetTexture) and outlined with the tile's border.  moveOut (when
// given) receives the plane part of the move reached at t.
void drawTileMoveTextured(CHeeschBase* tile, int sourceCopy, int targetCopy,
                          const Matrix3x3 source, const Matrix3x3 target, Matrix3x3 moveOut,
                          float t, bool drawHand, unsigned int fillList,
                          const unsigned int textures[6], bool useCopyColours,
                          bool forceTargetTexture);

// The same filled in colours[k] instead of a texture, with the art stack's
// tools (and their mirror copies) drawn on the moving copy when one is
// given, kept inside the shape of artClipList when that is not 0 (see
// FillStencilClip: the stencil must be zero outside it).  moveOut (when
// given) receives the whole isometry.
void drawTileMoveColored(CHeeschBase* tile, CArtLayer* art, int sourceCopy, int targetCopy,
                         const Matrix3x3 source, const Matrix3x3 target, Matrix3x3 moveOut,
                         float t, bool drawHand, unsigned int fillList, bool useCopyColours,
                         const float colours[6][3], bool forceTargetColour,
                         unsigned int artClipList = 0);

// The isometry taking the key tile placed by A onto the key tile placed by
// B, classified from three of its vertices (the first three that are not
// nearly collinear); a turn beyond +-179 degrees is a half turn (180).
// Answers the kind (classifyIsometry's), -1 for a tile of fewer than three
// vertices.
int fitIsometryBetweenCopies(CHeeschBase* tile, const Matrix3x3 A, const Matrix3x3 B,
                             TilePoint& point, TilePoint& second, int& angle);
