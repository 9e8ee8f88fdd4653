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

// Panes made of buttons only (the animation pane, the slide strip): a
// press is offered to every widget in index order and the last that takes
// it wins; the release sends the pressed widget's id, a slider's with its
// mapped value (paneSliderValue); motion with a slider pressed sends the
// value on every step.  zoomAllowed: the pane's zoom slider (id 450) sends
// its value.  Both answer whether a widget is still pressed.
bool buttonPaneEvent(CSlidingPane& pane, int button, int state, float x, float y, bool zoomAllowed);
bool buttonPaneMotion(CSlidingPane& pane, float x, float y, bool zoomAllowed);
// The value a slider sends with its command: the zoom slider maps its knob
// onto 3.0 (left end), 1.0 (centre band) and 0.1 (right end); the speed
// slider (508) onto 5.0, 1.0 and 0.0.  False for any other widget or id.
bool paneSliderValue(const CSlidingPane& pane, int index, int id, bool zoomAllowed, float* value);

// The GLUT modifier bits (Shift 1, Ctrl 2) the panes read for the event
// they are handling.  The design screen sets them from the press and keeps
// them for its release (GLUT reports none on a release).
extern int pane_event_modifiers;
void currentShiftControl(bool* shift, bool* control);
