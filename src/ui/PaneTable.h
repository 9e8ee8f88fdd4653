// Panes built from a table of widgets: each row places one widget of the
// pane at (a, b) units from the pane's top-left corner with size (c, d)
// units, the unit being `view_cm_scale`.
#pragma once

class CSlidingPane;

struct PanePlace {
    float a, b, c, d;
};

// Gives every widget the pane origin, then the origin and size of its row
// (rows beyond the pane's widgets are ignored).
void placePaneWidgets(CSlidingPane& pane, const PanePlace places[], int count);

// The GLUT modifier bits (Shift 1, Ctrl 2) the panes read for the event
// they are handling.  The design screen sets them from the press and keeps
// them for its release (GLUT reports none on a release).
extern int pane_event_modifiers;
void currentShiftControl(bool* shift, bool* control);
