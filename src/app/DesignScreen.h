// The free design screen (screen mode 0): its drawing and what a left press,
// a drag and a release in its design area do to the design screen's tile.
//
// The screen has no objects of its own: its state is the globals of
// app/DesignScreenState.h, and the tile it shows and edits is
// `current_tile`.  The GLUT callbacks (app/AppMain.h) call these in mode 0.
#pragma once

class CRectF;
class CHeeschBase;

// Draws the screen: the tessellation of the tile (tessellate) or the key
// tile alone, the edit markers of the key tile in the tile-editing tool
// modes, the labels the display switches ask for.  view is the window's
// view rectangle, drawingRect the part of it the copies are placed in.
void drawDesignScreen(bool tessellate, const CRectF& view, const CRectF& drawingRect);

// Captures the paint art into the art textures: the art is drawn alone at
// zoom 1 into the back buffer, read back (made mirror-symmetric when the
// tile uses its mirror lines for the art) and the stale mark cleared.
void captureArtTexture();
// false: keeps the zoom and sets it to 1; true: brings the kept zoom back.
// Either way the view mapping follows at once.
void setZoomForCapture(bool restore);

// The flood-fill source of the paint bucket, `fill_source_image`: the unit
// square with the paint art when withArt and the key tile's outline in
// black, read back at zoom 1 with every background pixel marked apart from
// the drawn colours (markFillBackground); the art textures are untouched.
// Empty without a tile or a window to draw in.  With `toolsBelow` at 0 or
// more the art is only the live tools under that place, each whole: the
// art a fill at that place was poured over.
void captureFillBoundaryImage(bool withArt, int toolsBelow = -1);
// The tile's fill colours: colour 0 is rgb, colour i its colour variant i.
void setTileFillColors(const float rgb[3], CHeeschBase* tile);
// Empties the undo order, the main paint tool stack and the tile's edit
// stack (before a tile is handed back to the screens).
void clearArtAndHistory(CHeeschBase* tile);

// The panes (made on the first drawing) slide open while the pointer is
// over them in the tessellation view: the passive motion tracks that.
// Answers whether a pane's hover state changed.
bool designScreenHover(float wx, float wy);
// The last step of the screen's drawing: the tools pane (left) and the
// animation pane (right), made on the first call.  Over the single tile
// both slide open; over the tessellation each opens while the pointer is
// over it.
void drawDesignScreenPanes(bool tessellate);
// The File menu drawn at the top of the screen, right of the tools pane
// (the right button's popup menu holds the same entries).
class CFileMenu;
CFileMenu& designFileMenu();
// Makes the tools pane and the animation pane when missing (the first
// drawing does) and lays them out for the current view.
void makeDesignPanes();
// A pane is between open and closed: the screen needs another frame.
bool designPanesSliding();

// A left press (state GLUT_DOWN) or release (GLUT_UP) in the design area.
// (x, y) is the GLUT window position, (wx, wy) the world point under it,
// modifiers the GLUT modifier bits of the press (Shift 1, Ctrl 2).  Presses
// in the tile-editing tool modes grab or delete the tile's points; the
// release of a grab records the edit.  Answers whether the event was used.
bool handleDesignScreenClick(int button, int state, int x, int y, float wx, float wy,
                             int modifiers);

// Mouse motion with a button held: moves what the press grabbed.  Answers
// whether anything changed.
bool designScreenDrag(float wx, float wy);

// A replay runs that presses on the tile must not disturb: the undo order's
// history replay or the tile's edit replay, and with includeMorph also the
// tile's morph.
bool isAnyReplayRunning(bool includeMorph);

// The tool modes in which a press edits the tile's points.
bool isTileEditToolMode(int mode);
