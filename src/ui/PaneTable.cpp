/*
 * Places a pane's widgets from a table and runs the press, drag and release of panes made only of
 * buttons and sliders. A press stores the widget's index in the pane, and motion and release go to
 * that widget until the release clears it. Two slider commands carry a value; other ids go out
 * plain.
 */
#include "ui/PaneTable.h"

#include <GL/freeglut.h>

#include "base/Redisplay.h"
#include "base/ViewMapping.h"
#include "ui/CMyButton.h"
#include "ui/CSlidingButtonControl.h"
#include "ui/CSlidingPane.h"
#include "ui/UICommands.h"

void placePaneWidgets(CSlidingPane& pane, const PanePlace places[], int count) {
    const float u = view_cm_scale;
    // Each widget learns the pane origin, even one beyond the end of the table; only those with an
    // entry are moved and sized.
    for (int i = 0; i < pane.getNumButtons(); i++) pane.getButton(i)->setPaneOrigin(pane.m_origin_x, pane.m_origin_y);
    for (int i = 0; i < count && i < pane.getNumButtons(); i++) {
        CMyButton* b = pane.getButton(i);
        b->setOrigin(pane.m_origin_x + places[i].a * u, pane.m_origin_y + places[i].b * u);
        b->setWidthHeigth(places[i].c * u, places[i].d * u);
    }
}

// Holds GLUT modifier bits and must be current before a mouse event is passed on, since
// currentShiftControl reads only this.
int pane_event_modifiers = 0;

namespace {

// Press: the last widget that takes it wins.
void pressWidgets(CSlidingPane& pane, float x, float y) {
    bool shift, control;
    currentShiftControl(&shift, &control);
    // There is no early exit, so a later widget that takes the press replaces an earlier one.
    for (int i = 0; i < pane.m_numButtons; i++) {
        if (pane.mp_paneButtons[i]->mouseDown(x, y, shift, control)) {
            pane.m_activePart = 4;
            pane.m_pressedButton = i;
        }
    }
}

void sendWithValue(const CSlidingPane& pane, int id, bool zoomAllowed) {
    float v = 0;
    if (paneSliderValue(pane, pane.m_pressedButton, id, zoomAllowed, &v))
        sendUICommandValue(id, v);
    else
        sendUICommand(id);
}

}  // namespace

bool buttonPaneEvent(CSlidingPane& pane, int button, int state, float x, float y, bool zoomAllowed) {
    if (button == 0) {
        if (state == 0) {
            pressWidgets(pane, x, y);
        } else if (pane.m_activePart == 4) {
            // The id is fetched while the pressed index still counts; the pane is freed before the
            // command runs.
            const int id = pane.mp_paneButtons[pane.m_pressedButton]->mouseUp(x, y);
            pane.m_activePart = 0;
            sendWithValue(pane, id, zoomAllowed);
        }
    }
    postRedisplay();
    return pane.m_activePart != 0;
}

bool buttonPaneMotion(CSlidingPane& pane, float x, float y, bool zoomAllowed) {
    if (pane.m_activePart == 0) return false;
    const int v = pane.mp_paneButtons[pane.m_pressedButton]->mouseMotion(x, y);
    float value = 0;
    // While dragging, only commands with a value are sent. The release sends its id in either
    // form.
    if (paneSliderValue(pane, pane.m_pressedButton, v, zoomAllowed, &value)) sendUICommandValue(v, value);
    postRedisplay();
    return true;
}

bool paneSliderValue(const CSlidingPane& pane, int index, int id, bool zoomAllowed, float* value) {
    const auto* slider = dynamic_cast<const CSlidingButtonControl*>(pane.getButton(index));
    if (!slider) return false;
    // Without zoomAllowed, 450 has no value: a drag sends nothing and the release sends the plain
    // command.
    if (id == 450 && zoomAllowed) {
        *value = slider->getMappedValue(3.0f, 0.1f, 1.0f);
        return true;
    }
    if (id == 508) {
        *value = slider->getMappedValue(5.0f, 0.0f, 1.0f);
        return true;
    }
    return false;
}

void currentShiftControl(bool* shift, bool* control) {
    *shift = (pane_event_modifiers & GLUT_ACTIVE_SHIFT) != 0;
    *control = (pane_event_modifiers & GLUT_ACTIVE_CTRL) != 0;
}
