// The settings of the free design screen that its two panes show and set:
// the tool mode, the paint colour and width, and the display switches with
// a control in a pane.  Plain globals; the design screen and the command
// dispatcher read and change them too.
#pragma once

// What a left press in the design area does (1 edit paint tools, 2/3 edit
// tile points, 4 delete tile points, 5..21 create a paint tool, 22 pick a
// colour, 23 give the copy under the pointer the next growth order number).
extern int tool_mode;
enum {
    kPaintEditToolMode = 1,
    kSharpPointToolMode = 2,   // tile points; an edge click inserts a corner point
    kCurvedPointToolMode = 3,  // tile points; an edge click inserts a smooth point
    kDeletePointToolMode = 4,
    kFirstCreateToolMode = 5,
    kLastCreateToolMode = 21,
    kColourPickToolMode = 22,
    kNumberCopiesToolMode = 23
};
extern float paint_color[3];
extern float line_width;
// The colour a Shift pick in the colour palette gives (the tile's fill).
extern float fill_color[3];

// The tessellation (true) or the key tile alone (false).
extern bool show_tessellation;
extern bool show_poly_grid;
extern bool show_isomagic_chopsticks;
extern bool show_isomagic_rulers;
// Command 417: the copy moving into place shows its isometry.  The same
// switch as the tessellation drawing's showMoveSymbols.
extern bool& show_isometry_ribbons;
// Command 402: the key tile's fill triangles as a wireframe.
extern bool show_triangles;
// Command 504: the animated figure tools (spirals, eyes, pinwheels,
// hexagons) turn.
extern bool tool_animations_on;
// Command 459: the laser-cutter animation holds where it is.
extern bool laser_animation_paused;
